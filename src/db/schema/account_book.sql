-- The tables and views of one account book. See docs/schema.md for their
-- meaning. Tokens (expanded per engine before the script runs):
--   ${key}            surrogate integer key assigned by the database
--   name ${text:N}    case-insensitive text of at most N characters
--   ${text}           case-insensitive text without a size limit
--   ${datetime}       a date with time, ISO "YYYY-MM-DD HH:MM:SS"

-- System tables ---------------------------------------------------------

-- The schema version of the book: one row per upgrade step that ran (and
-- one for the version a book was made with or recognised as).
CREATE TABLE Sys_Schema_Version (
  id ${key},
  version INTEGER NOT NULL,
  step ${text:100},
  applied ${datetime},
  program_version ${text:20}
);

CREATE TABLE Sys_user (
  id ${key},
  User_name ${text:50} NOT NULL,
  password ${text:255},
  telephone ${text:50},
  email ${text:50},
  User_Group ${text:50},
  Remark ${text:255},
  type INTEGER NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX ux_Sys_user_name ON Sys_user (User_name);
CREATE INDEX ix_Sys_user_group ON Sys_user (User_Group);

CREATE TABLE Sys_Operation_Table (
  id ${key},
  Action_Name ${text:50} NOT NULL,
  Action_Title ${text:50},
  Form_Name ${text:50} NOT NULL,
  Parent_Model ${text:50},
  Parent_ID ${text:50},
  isControl INTEGER
);
CREATE INDEX ix_Sys_Operation_form_action ON Sys_Operation_Table (Form_Name, Action_Name);

CREATE TABLE Sys_user_Operation (
  id ${key},
  User_name ${text:50} NOT NULL,
  Action_id INTEGER NOT NULL
);
CREATE UNIQUE INDEX ux_Sys_user_Operation ON Sys_user_Operation (Action_id, User_name);
CREATE INDEX ix_Sys_user_Operation_user ON Sys_user_Operation (User_name);

CREATE TABLE temp_User_Operation (
  id INTEGER NOT NULL PRIMARY KEY,
  action_name ${text:50},
  action_title ${text:50},
  form_name ${text:50},
  parent_model ${text:50},
  parent_id ${text:50},
  isControl INTEGER,
  user_name ${text:50},
  img_no INTEGER
);

CREATE TABLE Sys_ID_Autoincrement (
  id ${key},
  tablename ${text:50} NOT NULL,
  fieldname ${text:50} NOT NULL,
  CurrID ${text:50}
);
CREATE UNIQUE INDEX ux_Sys_ID_Autoincrement ON Sys_ID_Autoincrement (tablename, fieldname);

CREATE TABLE Sys_Status_Describe_head (
  id ${key},
  paramentname ${text:225} NOT NULL,
  TableName ${text:50} NOT NULL,
  FieldName ${text:50} NOT NULL,
  isSystem_Param INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_Sys_Status_Describe_head ON Sys_Status_Describe_head (TableName, FieldName);
CREATE INDEX ix_Sys_Status_Describe_head_name ON Sys_Status_Describe_head (paramentname);

CREATE TABLE Sys_Status_Describe (
  id ${key},
  ParamentName ${text:225} NOT NULL,
  StatusValue ${text:20} NOT NULL,
  StatusName ${text:20},
  blank1_Str ${text:50},
  blank2_Str ${text:50},
  blank3_Int NUMERIC(18,2),
  blank4_Int NUMERIC(18,2),
  blank5_Int NUMERIC(18,2),
  blank6_Int NUMERIC(18,2)
);
CREATE UNIQUE INDEX ux_Sys_Status_Describe ON Sys_Status_Describe (ParamentName, StatusValue);

CREATE TABLE Sys_Corp (
  id ${key},
  Corp_name ${text:100},
  Corp_telephone ${text:50},
  Corp_address ${text:255},
  Tax_no ${text:50},
  Bank_code ${text:100},
  Linkman_name ${text:50},
  Linkman_telephone ${text:50},
  Linkman_email ${text:100},
  -- The firm's own look on its printouts: its logo (PNG), its name and
  -- address in English for clients abroad (printed under the Chinese ones
  -- on quotations and purchase orders when Print_English is 1), its payment
  -- terms and the footer every document carries.
  Logo ${blob},
  English_name ${text:100},
  English_address ${text:255},
  Print_English INTEGER DEFAULT 0 CHECK (Print_English IN (0, 1)),
  Payment_terms ${text:255},
  Footer_note ${text:255}
);

-- Master data ------------------------------------------------------------

CREATE TABLE Client_group (
  id ${key},
  Class_name ${text:50},
  Parent_id INTEGER NOT NULL DEFAULT -1,
  ico_no INTEGER DEFAULT 0,
  CorpType INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX ix_Client_group_parent ON Client_group (Parent_id);

CREATE TABLE Provider_group (
  id ${key},
  Class_name ${text:50},
  Parent_id INTEGER NOT NULL DEFAULT -1,
  ico_no INTEGER DEFAULT 0,
  CorpType INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX ix_Provider_group_parent ON Provider_group (Parent_id);

CREATE TABLE goods_group (
  id ${key},
  Class_name ${text:50},
  Class_Size ${text:50},
  Class_Unit ${text:20},
  Parent_id INTEGER NOT NULL DEFAULT -1,
  ico_no INTEGER DEFAULT 0
);
CREATE INDEX ix_goods_group_parent ON goods_group (Parent_id);

CREATE TABLE Client (
  ID ${key},
  Corp_code ${text:20},
  Linkman_name ${text:20},
  LinkMan_mobile ${text:20},
  LinkMan_Telephone ${text:20},
  Linkman_foreign_telephone ${text:30},
  Linkman_Fax ${text:20},
  Linkman_Email ${text:50},
  Linkman_postalcode ${text:10},
  Linkman_country ${text:20},
  Corp_name ${text:50},
  corp_Telephone ${text:50},
  Corp_address ${text:255},
  China_Linkman_name ${text:20},
  QQ ${text:50},
  GroupClass INTEGER,
  remark ${text:255},
  recipients ${text:50}
);
CREATE INDEX ix_Client_code ON Client (Corp_code);
CREATE INDEX ix_Client_group ON Client (GroupClass);

CREATE TABLE Provider (
  ID ${key},
  Corp_code ${text:20},
  remark ${text:255},
  provider_name ${text:50},
  provider_mobile ${text:50},
  provider_Fax ${text:50},
  provider_QQ ${text:50},
  provider_Telephone ${text:50},
  provider_Linkman1 ${text:50},
  provider_Linkman2 ${text:50},
  provider_Linkman1_Tel ${text:50},
  provider_Linkman2_Tel ${text:50},
  provider_BankUserName ${text:50},
  provider_BankNo1 ${text:50},
  provider_BankNo2 ${text:50},
  provider_Send_Tel ${text:50},
  provider_Receipt_Tel ${text:50},
  provider_Corp_Name ${text:255},
  provider_Corp_Address ${text:255},
  GroupClass INTEGER
);
CREATE INDEX ix_Provider_code ON Provider (Corp_code);
CREATE INDEX ix_Provider_group ON Provider (GroupClass);

CREATE TABLE unit (
  id ${key},
  unit_code ${text:10},
  Unit_name ${text:20},
  remark ${text:255}
);
CREATE INDEX ix_unit_code ON unit (unit_code);

CREATE TABLE goods (
  id ${key},
  code ${text:20} NOT NULL,
  Goods_name ${text:100},
  Goods_model ${text:100},
  Goods_size ${text:100},
  Goods_unit ${text:10},
  Average_price NUMERIC(18,4),
  Default_price NUMERIC(18,4),
  Mix_storage_count INTEGER,
  Max_storage_count INTEGER,
  remark ${text:255},
  Keyin_person ${text:50},
  Keyin_time ${datetime},
  Update_time ${datetime},
  Goods_class INTEGER,
  PicturePath ${text:255},
  purchase_price NUMERIC(18,4),
  Default_Qty NUMERIC(18,0),
  Default_TotalPrice NUMERIC(18,2),
  Corp_Goods_Code ${text:50},
  Provide_corp ${text:20}
);
CREATE UNIQUE INDEX ux_goods_code ON goods (code);
CREATE INDEX ix_goods_class ON goods (Goods_class);
CREATE INDEX ix_goods_provider ON goods (Provide_corp);
CREATE INDEX ix_goods_unit ON goods (Goods_unit);

-- Quotations and their receipts ----------------------------------------

CREATE TABLE Quotation_Head (
  id ${key},
  BillNo ${text:20} NOT NULL,
  ClientNo ${text:20},
  Link_man ${text:30},
  telephon ${text:50},
  Rummery ${text:100},
  Country ${text:20},
  Order_Date ${datetime},
  Send_Date ${datetime},
  PayOver_Date ${datetime},
  Keyin_Date ${datetime},
  Keyin_User ${text:50},
  isPigeonhole INTEGER DEFAULT 0 CHECK (isPigeonhole IN (0, 1)),
  IsDelete INTEGER DEFAULT 0 CHECK (IsDelete IN (0, 1)),
  isPay INTEGER CHECK (isPay IN (0, 1)),
  Freight NUMERIC(18,2),
  earnest NUMERIC(18,2),
  preferential NUMERIC(18,2),
  Remark ${text:255},
  Add_ClientName ${text:50},
  state INTEGER DEFAULT 1 CHECK (state IN (0, 1)),
  -- Totals kept by the triggers of account_book_triggers_*.sql in the same
  -- transaction as every change of the lines and receipts: the value of the
  -- goods lines, their margin, and the amount received.
  Goods_Sum NUMERIC(18,2) DEFAULT 0,
  Gain_Sum NUMERIC(18,2) DEFAULT 0,
  Paid_Sum NUMERIC(18,2) DEFAULT 0
);
CREATE UNIQUE INDEX ux_Quotation_Head_BillNo ON Quotation_Head (BillNo);
CREATE INDEX ix_Quotation_Head_ClientNo ON Quotation_Head (ClientNo);
CREATE INDEX ix_Quotation_Head_Keyin_Date ON Quotation_Head (Keyin_Date);

CREATE TABLE Quotation_Detail (
  id ${key},
  HeadNo ${text:20} NOT NULL,
  GoodsNo ${text:20},
  QTY NUMERIC(18,4),
  Price NUMERIC(18,2),
  Total_Price NUMERIC(18,2),
  purchase_Price NUMERIC(18,2),
  Gain_Money NUMERIC(18,2),
  Remark ${text:255},
  SortNo INTEGER
);
-- Covers the sums of Query_Quotation_Head_list: they read the index only.
CREATE INDEX ix_Quotation_Detail_HeadNo ON Quotation_Detail (HeadNo, Total_Price, Gain_Money);
CREATE UNIQUE INDEX ux_Quotation_Detail_goods ON Quotation_Detail (HeadNo, GoodsNo);
CREATE INDEX ix_Quotation_Detail_GoodsNo ON Quotation_Detail (GoodsNo);

CREATE TABLE Receipt_Head (
  id ${key},
  QuotationNo ${text:50} NOT NULL,
  BillNo ${text:50} NOT NULL,
  TotalPrice NUMERIC(18,2),
  BillType INTEGER,
  keyin_User ${text:50},
  keyin_Date ${datetime},
  remark ${text:50},
  state INTEGER CHECK (state IN (0, 1))
);
CREATE UNIQUE INDEX ux_Receipt_Head_BillNo ON Receipt_Head (BillNo);
CREATE INDEX ix_Receipt_Head_QuotationNo ON Receipt_Head (QuotationNo, TotalPrice);
CREATE INDEX ix_Receipt_Head_keyin_Date ON Receipt_Head (keyin_Date);

CREATE TABLE Receipt_Detail (
  id ${key},
  HeadNo ${text:50} NOT NULL,
  GoodsClassName ${text:100},
  GoodsClassSize ${text:100},
  GoodsClassUnit ${text:50},
  QTY NUMERIC(18,4),
  Price NUMERIC(18,2),
  Total_Price NUMERIC(18,2),
  Remark ${text:50}
);
CREATE INDEX ix_Receipt_Detail_HeadNo ON Receipt_Detail (HeadNo);

-- Order forms and the forms derived from them -----------------------------

CREATE TABLE Orvane_Order_Form_head (
  ID ${key},
  Order_Form_Code ${text:20} NOT NULL,
  corp_code ${text:20},
  Order_Date ${datetime},
  Send_Date ${datetime},
  Contract_No ${text:30},
  Link_man ${text:30},
  User_name ${text:50},
  Remark_WorkForm ${text:255},
  Remark_ShipmentForm ${text:255},
  Keyin_Date ${datetime},
  PayOver_Date ${datetime},
  isPigeonhole INTEGER DEFAULT 0 CHECK (isPigeonhole IN (0, 1)),
  IsDelete INTEGER DEFAULT 0 CHECK (IsDelete IN (0, 1)),
  isPay INTEGER CHECK (isPay IN (0, 1)),
  earnest NUMERIC(18,2),
  preferential NUMERIC(18,2),
  telephon ${text:50},
  Gain_Customer_Name ${text:50}
);
CREATE UNIQUE INDEX ux_Orvane_Order_Form_head_code ON Orvane_Order_Form_head (Order_Form_Code);
CREATE INDEX ix_Orvane_Order_Form_head_corp ON Orvane_Order_Form_head (corp_code);

CREATE TABLE Orvane_Order_Form_Detail (
  ID ${key},
  Head_Code ${text:20} NOT NULL,
  Goods_Code ${text:20},
  Goods_Type INTEGER,
  Goods_name INTEGER,
  Colour INTEGER,
  QTY NUMERIC(18,4),
  Goods_Unit INTEGER,
  Model_Size ${text:50},
  Model_DiJiao ${text:50},
  Model_Lock_Position INTEGER,
  Glass_Technics ${text:50},
  Glass_Type INTEGER,
  Glass_Type2 INTEGER,
  Lock_Size INTEGER,
  Lock_Install_Condition INTEGER,
  Lock_Fittings ${text:255},
  Goods_Status INTEGER DEFAULT 0,
  Remark_WorkForm ${text:255},
  Remark_ShipmentForm ${text:255},
  Price NUMERIC(18,2),
  Total_Price NUMERIC(18,2)
);
CREATE UNIQUE INDEX ux_Orvane_Order_Form_Detail_code ON Orvane_Order_Form_Detail (Head_Code, Goods_Code);

CREATE TABLE Orvane_Work_Form_Head (
  id ${key},
  Work_Form_Code ${text:20} NOT NULL,
  Order_Form_Code ${text:20},
  Goods_Type INTEGER,
  KeyIn_Date ${datetime},
  KeyIn_Person ${text:50},
  Remark ${text:255}
);
CREATE UNIQUE INDEX ux_Orvane_Work_Form_Head_code ON Orvane_Work_Form_Head (Work_Form_Code);
CREATE INDEX ix_Orvane_Work_Form_Head_order ON Orvane_Work_Form_Head (Order_Form_Code);

CREATE TABLE Orvane_Work_Form_Detail (
  id ${key},
  head_Code ${text:20} NOT NULL,
  Order_Form_Code ${text:20},
  goods_code ${text:20}
);
CREATE INDEX ix_Orvane_Work_Form_Detail_head ON Orvane_Work_Form_Detail (head_Code);
CREATE INDEX ix_Orvane_Work_Form_Detail_order ON Orvane_Work_Form_Detail (Order_Form_Code);

CREATE TABLE Orvane_Ware_Out_Form_Head (
  id ${key},
  Ware_Out_Form_Code ${text:20} NOT NULL,
  KeyIn_Date ${datetime},
  KeyIn_Person ${text:50}
);
CREATE UNIQUE INDEX ux_Orvane_Ware_Out_Form_Head_code ON Orvane_Ware_Out_Form_Head (Ware_Out_Form_Code);

CREATE TABLE Orvane_Ware_Out_Form_Detail (
  id ${key},
  head_code ${text:20} NOT NULL,
  DetailNames ${text},
  Fittings ${text}
);
CREATE INDEX ix_Orvane_Ware_Out_Form_Detail_head ON Orvane_Ware_Out_Form_Detail (head_code);

CREATE TABLE Orvane_Shipment_Form_Head (
  id ${key},
  Shipment_Form_Code ${text:20} NOT NULL,
  KeyIn_Date ${datetime},
  KeyIn_Person ${text:50},
  RecivePerson_Telephone ${text:50}
);
CREATE UNIQUE INDEX ux_Orvane_Shipment_Form_Head_code ON Orvane_Shipment_Form_Head (Shipment_Form_Code);

CREATE TABLE Orvane_Shipment_Form_Detail (
  id ${key},
  goods_id INTEGER,
  head_code ${text:20} NOT NULL,
  goods_code ${text:20}
);
CREATE INDEX ix_Orvane_Shipment_Form_Detail_head ON Orvane_Shipment_Form_Detail (head_code);

-- Price tables: the same columns, so that a client's table is a copy of the
-- default row (the copy names its columns). Keyed by the client code. Prices
-- keep two decimals: a price sheet quotes cents.

CREATE TABLE base_Orvane_Price_Table (
  Corp_code ${text:20} NOT NULL PRIMARY KEY,
  A101 NUMERIC(18,2), A102 NUMERIC(18,2), A103 NUMERIC(18,2),
  A_Remark ${text},
  B101 NUMERIC(18,2), B102 NUMERIC(18,2), B103 NUMERIC(18,2),
  B201 NUMERIC(18,2), B202 NUMERIC(18,2), B203 NUMERIC(18,2),
  B_Remark ${text},
  C101 NUMERIC(18,2), C102 NUMERIC(18,2), C103 NUMERIC(18,2),
  C201 NUMERIC(18,2), C202 NUMERIC(18,2), C203 NUMERIC(18,2),
  C_Remark ${text},
  D101 NUMERIC(18,2), D102 NUMERIC(18,2), D103 NUMERIC(18,2), D104 NUMERIC(18,2),
  D201 NUMERIC(18,2), D202 NUMERIC(18,2), D203 NUMERIC(18,2), D204 NUMERIC(18,2),
  D_Remark ${text},
  E101 NUMERIC(18,2), E102 NUMERIC(18,2), E103 NUMERIC(18,2),
  E201 NUMERIC(18,2), E202 NUMERIC(18,2), E203 NUMERIC(18,2),
  E_Remark ${text},
  All_Remark ${text}
);

CREATE TABLE base_Orvane_Customer_price_Table (
  Corp_code ${text:20} NOT NULL PRIMARY KEY,
  A101 NUMERIC(18,2), A102 NUMERIC(18,2), A103 NUMERIC(18,2),
  A_Remark ${text},
  B101 NUMERIC(18,2), B102 NUMERIC(18,2), B103 NUMERIC(18,2),
  B201 NUMERIC(18,2), B202 NUMERIC(18,2), B203 NUMERIC(18,2),
  B_Remark ${text},
  C101 NUMERIC(18,2), C102 NUMERIC(18,2), C103 NUMERIC(18,2),
  C201 NUMERIC(18,2), C202 NUMERIC(18,2), C203 NUMERIC(18,2),
  C_Remark ${text},
  D101 NUMERIC(18,2), D102 NUMERIC(18,2), D103 NUMERIC(18,2), D104 NUMERIC(18,2),
  D201 NUMERIC(18,2), D202 NUMERIC(18,2), D203 NUMERIC(18,2), D204 NUMERIC(18,2),
  D_Remark ${text},
  E101 NUMERIC(18,2), E102 NUMERIC(18,2), E103 NUMERIC(18,2),
  E201 NUMERIC(18,2), E202 NUMERIC(18,2), E203 NUMERIC(18,2),
  E_Remark ${text},
  All_Remark ${text}
);

-- Expenses ---------------------------------------------------------------

CREATE TABLE payout (
  id ${key},
  paytime ${datetime},
  subject ${text:50},
  totalprice NUMERIC(18,2),
  remark ${text:50}
);
CREATE INDEX ix_payout_subject ON payout (subject, paytime);
CREATE INDEX ix_payout_paytime ON payout (paytime);

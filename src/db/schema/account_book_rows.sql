-- Starting rows of a new account book that need no values from outside.
-- The users, running numbers and guarded operations are written by the
-- program (Installation), which also hashes the super user's password.

-- Root categories: the first row of each table, so its id is 1.
INSERT INTO Client_group (Class_name, Parent_id, ico_no, CorpType) VALUES ('全部客户', -1, 0, 0);
INSERT INTO Provider_group (Class_name, Parent_id, ico_no, CorpType) VALUES ('全部供应商', -1, 0, 0);
INSERT INTO goods_group (Class_name, Class_Size, Class_Unit, Parent_id, ico_no) VALUES ('全部商品', '', '', -1, 0);

-- The firm's own record, filled in by the company-information window.
INSERT INTO Sys_Corp (Corp_name, Corp_telephone, Corp_address, Tax_no, Bank_code, Linkman_name, Linkman_telephone, Linkman_email)
VALUES ('', '', '', '', '', '', '', '');

-- The default price table: one row, its cells empty.
INSERT INTO base_Orvane_Price_Table (Corp_code) VALUES ('');

-- Parameters and the columns bound to them. System parameters (1) are
-- hidden from the parameter editor: the program relies on their codes.
INSERT INTO Sys_Status_Describe_head (paramentname, TableName, FieldName, isSystem_Param) VALUES
  ('收据类型', 'Receipt_Head', 'BillType', 1),
  ('费用名目', 'payout', 'subject', 1),
  ('付款状态', 'Orvane_Order_Form_head', 'isPay', 1),
  ('货品名称', 'Orvane_Order_Form_Detail', 'Goods_name', 0),
  ('计量单位', 'Orvane_Order_Form_Detail', 'Goods_Unit', 0),
  ('货品系列', 'Orvane_Order_Form_Detail', 'Goods_Type', 0),
  ('锁具-型号', 'Orvane_Order_Form_Detail', 'Lock_Size', 0),
  ('型材颜色', 'Orvane_Order_Form_Detail', 'Colour', 0),
  ('货品规格-锁位', 'Orvane_Order_Form_Detail', 'Model_Lock_Position', 0),
  ('玻璃-品种1', 'Orvane_Order_Form_Detail', 'Glass_Type', 0),
  ('玻璃-品种2', 'Orvane_Order_Form_Detail', 'Glass_Type2', 0),
  ('锁具-安装情况', 'Orvane_Order_Form_Detail', 'Lock_Install_Condition', 0),
  ('产品跟踪', 'Orvane_Order_Form_Detail', 'Goods_Status', 0);

INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName) VALUES
  ('收据类型', '0', '订金收据'),
  ('收据类型', '1', '收款收据'),
  ('费用名目', '0', '运输费'),
  ('费用名目', '1', '工资'),
  ('费用名目', '2', '日杂费'),
  ('费用名目', '3', '汇款'),
  ('付款状态', '0', '未付清'),
  ('付款状态', '1', '已经付清余额'),
  ('产品跟踪', '0', '待生产'),
  ('产品跟踪', '1', '生产中'),
  ('产品跟踪', '2', '已完工'),
  ('产品跟踪', '3', '已出货');

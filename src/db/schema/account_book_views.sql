-- The views of one account book (they follow the tables of account_book.sql).
-- See docs/schema.md for what each column means.

-- One row per client, under the names the documents use for the customer.
CREATE VIEW customer_provider AS
SELECT c.ID AS id,
       c.Corp_code AS corp_code,
       c.Linkman_name AS boss_name,
       COALESCE(NULLIF(c.LinkMan_mobile, ''), NULLIF(c.LinkMan_Telephone, ''),
                c.Linkman_foreign_telephone) AS Boss_mobile,
       c.Corp_name AS corp_name,
       c.Corp_address AS corp_address,
       c.GroupClass AS GroupClass
FROM Client c;

-- One row per goods row, whether or not its unit and supplier exist.
-- Codes of units and suppliers are not unique: the first row counts.
CREATE VIEW Query_Goods_With_Corp_Unit AS
SELECT g.*,
       (SELECT u.Unit_name FROM unit u WHERE u.unit_code = g.Goods_unit
        ORDER BY u.id LIMIT 1) AS Unit_name,
       (SELECT p.provider_name FROM Provider p WHERE p.Corp_code = g.Provide_corp
        ORDER BY p.ID LIMIT 1) AS provider_name,
       (SELECT p.Corp_code FROM Provider p WHERE p.Corp_code = g.Provide_corp
        ORDER BY p.ID LIMIT 1) AS Corp_code
FROM goods g;

-- One row per quotation with its totals. The sums of the lines and receipts
-- are kept in Quotation_Head (Goods_Sum, Gain_Sum, Paid_Sum) by triggers, so
-- reading the list is one pass over the heads. The kept sums are rounded
-- already; only the figures computed here are rounded (amounts have two
-- decimals, so "> 0.005" is "more than nothing").
CREATE VIEW Query_Quotation_Head_list AS
SELECT h.id, h.BillNo, h.ClientNo, h.Link_man, h.telephon, h.Rummery, h.Country,
       h.Order_Date, h.Send_Date, h.PayOver_Date, h.Keyin_Date, h.Keyin_User,
       h.isPigeonhole, h.IsDelete, h.isPay, h.Freight, h.earnest, h.preferential,
       h.Remark, h.Add_ClientName, h.state,
       COALESCE(h.Goods_Sum, 0) AS sum_Goods_Price,
       ROUND(COALESCE(h.Goods_Sum, 0) + COALESCE(h.Freight, 0) - COALESCE(h.preferential, 0), 2) AS Total_Price,
       COALESCE(h.Paid_Sum, 0) AS sum_payed_money,
       ROUND(COALESCE(h.Goods_Sum, 0) + COALESCE(h.Freight, 0) - COALESCE(h.preferential, 0) - COALESCE(h.Paid_Sum, 0), 2) AS Leave_money,
       CASE
         WHEN COALESCE(h.Goods_Sum, 0) + COALESCE(h.Freight, 0) - COALESCE(h.preferential, 0) > 0.005
              AND COALESCE(h.Paid_Sum, 0) <= 0 THEN '未收款'
         WHEN COALESCE(h.Goods_Sum, 0) + COALESCE(h.Freight, 0) - COALESCE(h.preferential, 0) - COALESCE(h.Paid_Sum, 0) > 0.005
              THEN '部分收款'
         ELSE '已收清'
       END AS isPayAll,
       CASE WHEN h.state = 1 THEN '单据生效' ELSE '单据失效' END AS state_desc,
       ROUND(COALESCE(h.Gain_Sum, 0) - COALESCE(h.preferential, 0), 2) AS total_Gain_Money,
       COALESCE(h.Gain_Sum, 0) AS sum_Gain_Money,
       ROUND(COALESCE(h.Goods_Sum, 0) - COALESCE(h.Gain_Sum, 0), 2) AS sum_goods_cost_price
FROM Quotation_Head h;

-- The quotation as the printouts need it: the quotation with its totals,
-- the firm's own data (Sys_Corp) and the client's data (first client row
-- with the quotation's client code).
-- The firm as its printouts show it, in one row (the firm's first record):
-- every document's statement joins it (LEFT JOIN Query_Firm firm ON 1 = 1),
-- so the heading, logo, terms and footer come from one place. The English
-- name and address are given only while the firm asks for them.
CREATE VIEW Query_Firm AS
SELECT f.Corp_name AS Sys_Corp_name,
       f.Corp_telephone AS Sys_Corp_telephone,
       f.Corp_address AS Sys_Corp_address,
       f.Tax_no AS Sys_Tax_no,
       f.Bank_code AS Sys_Bank_code,
       f.Linkman_name AS Sys_Linkman_name,
       f.Linkman_telephone AS Sys_Linkman_telephone,
       f.Linkman_email AS Sys_Linkman_email,
       f.Logo AS Sys_Corp_Logo,
       f.Payment_terms AS Sys_Payment_terms,
       f.Footer_note AS Sys_Footer_note,
       CASE WHEN f.Print_English = 1 THEN f.English_name END AS Sys_Heading_English_name,
       CASE WHEN f.Print_English = 1 THEN f.English_address END AS Sys_Heading_English_address
FROM Sys_Corp f
WHERE f.id = (SELECT MIN(f2.id) FROM Sys_Corp f2);

CREATE VIEW Query_tmp AS
SELECT q.*,
       firm.*,
       c.Linkman_name AS Client_Linkman_name,
       c.LinkMan_mobile AS Client_mobile,
       c.LinkMan_Telephone AS Client_telephone,
       c.Linkman_foreign_telephone AS Client_foreign_telephone,
       c.Linkman_Fax AS Client_fax,
       c.Linkman_Email AS Client_email,
       c.Linkman_postalcode AS Client_postalcode,
       c.Linkman_country AS Client_country,
       c.Corp_name AS Client_corp_name,
       c.Corp_address AS Client_address,
       c.recipients AS Client_recipients
FROM Query_Quotation_Head_list q
LEFT JOIN Client c ON c.ID = (SELECT MIN(c2.ID) FROM Client c2 WHERE c2.Corp_code = q.ClientNo)
LEFT JOIN Query_Firm firm ON 1 = 1;

-- The lines of order forms with their head and the names of their
-- parameter codes.
CREATE VIEW Query_Order_form_GoodsAll AS
SELECT d.ID, d.Head_Code, d.Goods_Code, d.Goods_Type, d.Goods_name, d.Colour, d.QTY,
       d.Goods_Unit, d.Model_Size, d.Model_DiJiao, d.Model_Lock_Position,
       d.Glass_Technics, d.Glass_Type, d.Glass_Type2, d.Lock_Size,
       d.Lock_Install_Condition, d.Lock_Fittings, d.Goods_Status,
       d.Remark_WorkForm, d.Remark_ShipmentForm, d.Price, d.Total_Price,
       h.Order_Form_Code, h.corp_code, h.Order_Date, h.Send_Date, h.Contract_No,
       h.Link_man, h.User_name, h.Remark_WorkForm AS head_Remark_WorkForm,
       h.Remark_ShipmentForm AS head_Remark_ShipmentForm, h.Keyin_Date,
       h.PayOver_Date, h.isPay, h.earnest, h.preferential, h.telephon,
       h.Gain_Customer_Name,
       (SELECT v.StatusName FROM Sys_Status_Describe v, Sys_Status_Describe_head b
        WHERE v.ParamentName = b.paramentname AND b.TableName = 'Orvane_Order_Form_Detail'
          AND b.FieldName = 'Goods_name' AND v.StatusValue = CAST(d.Goods_name AS VARCHAR(20))) AS Goods_name_desc,
       (SELECT v.StatusName FROM Sys_Status_Describe v, Sys_Status_Describe_head b
        WHERE v.ParamentName = b.paramentname AND b.TableName = 'Orvane_Order_Form_Detail'
          AND b.FieldName = 'Goods_Unit' AND v.StatusValue = CAST(d.Goods_Unit AS VARCHAR(20))) AS Goods_Unit_desc,
       (SELECT v.StatusName FROM Sys_Status_Describe v, Sys_Status_Describe_head b
        WHERE v.ParamentName = b.paramentname AND b.TableName = 'Orvane_Order_Form_Detail'
          AND b.FieldName = 'Goods_Type' AND v.StatusValue = CAST(d.Goods_Type AS VARCHAR(20))) AS Goods_Type_desc,
       (SELECT v.StatusName FROM Sys_Status_Describe v, Sys_Status_Describe_head b
        WHERE v.ParamentName = b.paramentname AND b.TableName = 'Orvane_Order_Form_Detail'
          AND b.FieldName = 'Lock_Size' AND v.StatusValue = CAST(d.Lock_Size AS VARCHAR(20))) AS Lock_Size_desc,
       (SELECT v.StatusName FROM Sys_Status_Describe v, Sys_Status_Describe_head b
        WHERE v.ParamentName = b.paramentname AND b.TableName = 'Orvane_Order_Form_head'
          AND b.FieldName = 'isPay' AND v.StatusValue = CAST(h.isPay AS VARCHAR(20))) AS isPay_desc
FROM Orvane_Order_Form_Detail d
JOIN Orvane_Order_Form_head h ON h.Order_Form_Code = d.Head_Code;

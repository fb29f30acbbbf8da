-- The totals of Quotation_Head (Goods_Sum, Gain_Sum, Paid_Sum) follow every
-- change of the quotation's lines and receipts in the same transaction, so
-- that every writer keeps them right. SQLite form; the PostgreSQL form is
-- account_book_triggers_postgresql.sql. A trigger ends at a line "END;".

CREATE TRIGGER tr_Quotation_Head_totals_insert AFTER INSERT ON Quotation_Head
BEGIN
  UPDATE Quotation_Head SET
    Goods_Sum = (SELECT ROUND(COALESCE(SUM(d.Total_Price), 0), 2) FROM Quotation_Detail d WHERE d.HeadNo = NEW.BillNo),
    Gain_Sum = (SELECT ROUND(COALESCE(SUM(d.Gain_Money), 0), 2) FROM Quotation_Detail d WHERE d.HeadNo = NEW.BillNo),
    Paid_Sum = (SELECT ROUND(COALESCE(SUM(r.TotalPrice), 0), 2) FROM Receipt_Head r WHERE r.QuotationNo = NEW.BillNo)
  WHERE id = NEW.id;
END;

CREATE TRIGGER tr_Quotation_Head_totals_renumber AFTER UPDATE OF BillNo ON Quotation_Head
BEGIN
  UPDATE Quotation_Head SET
    Goods_Sum = (SELECT ROUND(COALESCE(SUM(d.Total_Price), 0), 2) FROM Quotation_Detail d WHERE d.HeadNo = NEW.BillNo),
    Gain_Sum = (SELECT ROUND(COALESCE(SUM(d.Gain_Money), 0), 2) FROM Quotation_Detail d WHERE d.HeadNo = NEW.BillNo),
    Paid_Sum = (SELECT ROUND(COALESCE(SUM(r.TotalPrice), 0), 2) FROM Receipt_Head r WHERE r.QuotationNo = NEW.BillNo)
  WHERE id = NEW.id;
END;

CREATE TRIGGER tr_Quotation_Detail_totals_insert AFTER INSERT ON Quotation_Detail
BEGIN
  UPDATE Quotation_Head SET
    Goods_Sum = ROUND(COALESCE(Goods_Sum, 0) + COALESCE(NEW.Total_Price, 0), 2),
    Gain_Sum = ROUND(COALESCE(Gain_Sum, 0) + COALESCE(NEW.Gain_Money, 0), 2)
  WHERE BillNo = NEW.HeadNo;
END;

CREATE TRIGGER tr_Quotation_Detail_totals_delete AFTER DELETE ON Quotation_Detail
BEGIN
  UPDATE Quotation_Head SET
    Goods_Sum = ROUND(COALESCE(Goods_Sum, 0) - COALESCE(OLD.Total_Price, 0), 2),
    Gain_Sum = ROUND(COALESCE(Gain_Sum, 0) - COALESCE(OLD.Gain_Money, 0), 2)
  WHERE BillNo = OLD.HeadNo;
END;

CREATE TRIGGER tr_Quotation_Detail_totals_update AFTER UPDATE OF HeadNo, Total_Price, Gain_Money ON Quotation_Detail
BEGIN
  UPDATE Quotation_Head SET
    Goods_Sum = ROUND(COALESCE(Goods_Sum, 0) - COALESCE(OLD.Total_Price, 0), 2),
    Gain_Sum = ROUND(COALESCE(Gain_Sum, 0) - COALESCE(OLD.Gain_Money, 0), 2)
  WHERE BillNo = OLD.HeadNo;
  UPDATE Quotation_Head SET
    Goods_Sum = ROUND(COALESCE(Goods_Sum, 0) + COALESCE(NEW.Total_Price, 0), 2),
    Gain_Sum = ROUND(COALESCE(Gain_Sum, 0) + COALESCE(NEW.Gain_Money, 0), 2)
  WHERE BillNo = NEW.HeadNo;
END;

CREATE TRIGGER tr_Receipt_Head_totals_insert AFTER INSERT ON Receipt_Head
BEGIN
  UPDATE Quotation_Head SET Paid_Sum = ROUND(COALESCE(Paid_Sum, 0) + COALESCE(NEW.TotalPrice, 0), 2)
  WHERE BillNo = NEW.QuotationNo;
END;

CREATE TRIGGER tr_Receipt_Head_totals_delete AFTER DELETE ON Receipt_Head
BEGIN
  UPDATE Quotation_Head SET Paid_Sum = ROUND(COALESCE(Paid_Sum, 0) - COALESCE(OLD.TotalPrice, 0), 2)
  WHERE BillNo = OLD.QuotationNo;
END;

CREATE TRIGGER tr_Receipt_Head_totals_update AFTER UPDATE OF QuotationNo, TotalPrice ON Receipt_Head
BEGIN
  UPDATE Quotation_Head SET Paid_Sum = ROUND(COALESCE(Paid_Sum, 0) - COALESCE(OLD.TotalPrice, 0), 2)
  WHERE BillNo = OLD.QuotationNo;
  UPDATE Quotation_Head SET Paid_Sum = ROUND(COALESCE(Paid_Sum, 0) + COALESCE(NEW.TotalPrice, 0), 2)
  WHERE BillNo = NEW.QuotationNo;
END;

-- The totals of Quotation_Head (Goods_Sum, Gain_Sum, Paid_Sum) follow every
-- change of the quotation's lines and receipts in the same transaction, so
-- that every writer keeps them right. PostgreSQL form; the SQLite form is
-- account_book_triggers_sqlite.sql. Lines and receipts add and subtract
-- their own amounts (an update of the head row waits for a concurrent
-- writer and then adds to its result); a new or renumbered head sums what
-- already points to it.

CREATE OR REPLACE FUNCTION qm_quotation_head_totals() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.Goods_Sum := (SELECT ROUND(COALESCE(SUM(d.Total_Price), 0), 2) FROM Quotation_Detail d WHERE d.HeadNo = NEW.BillNo);
  NEW.Gain_Sum := (SELECT ROUND(COALESCE(SUM(d.Gain_Money), 0), 2) FROM Quotation_Detail d WHERE d.HeadNo = NEW.BillNo);
  NEW.Paid_Sum := (SELECT ROUND(COALESCE(SUM(r.TotalPrice), 0), 2) FROM Receipt_Head r WHERE r.QuotationNo = NEW.BillNo);
  RETURN NEW;
END $$;

CREATE TRIGGER tr_Quotation_Head_totals BEFORE INSERT OR UPDATE OF BillNo ON Quotation_Head
FOR EACH ROW EXECUTE FUNCTION qm_quotation_head_totals();

CREATE OR REPLACE FUNCTION qm_quotation_detail_totals() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    UPDATE Quotation_Head SET
      Goods_Sum = ROUND(COALESCE(Goods_Sum, 0) - COALESCE(OLD.Total_Price, 0), 2),
      Gain_Sum = ROUND(COALESCE(Gain_Sum, 0) - COALESCE(OLD.Gain_Money, 0), 2)
    WHERE BillNo = OLD.HeadNo;
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    UPDATE Quotation_Head SET
      Goods_Sum = ROUND(COALESCE(Goods_Sum, 0) + COALESCE(NEW.Total_Price, 0), 2),
      Gain_Sum = ROUND(COALESCE(Gain_Sum, 0) + COALESCE(NEW.Gain_Money, 0), 2)
    WHERE BillNo = NEW.HeadNo;
  END IF;
  RETURN NULL;
END $$;

CREATE TRIGGER tr_Quotation_Detail_totals AFTER INSERT OR DELETE OR UPDATE OF HeadNo, Total_Price, Gain_Money
ON Quotation_Detail FOR EACH ROW EXECUTE FUNCTION qm_quotation_detail_totals();

CREATE OR REPLACE FUNCTION qm_receipt_head_totals() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    UPDATE Quotation_Head SET Paid_Sum = ROUND(COALESCE(Paid_Sum, 0) - COALESCE(OLD.TotalPrice, 0), 2)
    WHERE BillNo = OLD.QuotationNo;
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    UPDATE Quotation_Head SET Paid_Sum = ROUND(COALESCE(Paid_Sum, 0) + COALESCE(NEW.TotalPrice, 0), 2)
    WHERE BillNo = NEW.QuotationNo;
  END IF;
  RETURN NULL;
END $$;

CREATE TRIGGER tr_Receipt_Head_totals AFTER INSERT OR DELETE OR UPDATE OF QuotationNo, TotalPrice
ON Receipt_Head FOR EACH ROW EXECUTE FUNCTION qm_receipt_head_totals();

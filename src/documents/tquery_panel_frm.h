#pragma once

#include <QDialog>
#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qm::ui {
class DateEdit;
class FilterCondition;
}

namespace qm {

class TForm_Quotation_List;
class Tfrm_GainBill_list;

/// The document query panel (单据查询): search conditions for one kind of
/// document. Kind 5 opens the quotation list filtered by them; the panel
/// stays open for the next search. Enter anywhere searches.
class TQuery_Panel_Frm : public QDialog
{
    Q_OBJECT

public:
    explicit TQuery_Panel_Frm(QWidget *parent = nullptr);

    /// The document kind, set by the opener before showing (0: none).
    int Kind = 0;

    /// What showing the panel does: hides the unused date ranges, refuses a
    /// missing kind (message, then the panel closes) and sets the title.
    /// Returns whether the panel may stay open.
    bool prepare();
    /// The 查询 button.
    void search();
    /// Puts the panel's conditions into the grid filter of `list`.
    void applyConditions(TForm_Quotation_List &list) const;
    /// Puts the panel's conditions into the grid filter of the order-form list.
    void applyConditions(Tfrm_GainBill_list &list) const;

    QLabel *titleLabel() const { return mTitle; }
    QLineEdit *hotelEdit() const { return mHotel; }
    QLineEdit *clientEdit() const { return mClient; }
    QLineEdit *telephoneEdit() const { return mTelephone; }
    ui::DateEdit *dateFrom() const { return mFrom; }
    ui::DateEdit *dateTo() const { return mTo; }
    QWidget *orderDateRange() const { return mOrderRange; }
    QWidget *sendDateRange() const { return mSendRange; }
    QPushButton *searchButton() const { return mSearch; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The panel's conditions, the hotel and client texts on the given columns.
    QVector<ui::FilterCondition> conditions(const QString &hotelField, const QString &clientField) const;

    QLabel *mTitle;
    QLineEdit *mHotel;
    QLineEdit *mClient;
    QLineEdit *mTelephone;
    ui::DateEdit *mFrom;
    ui::DateEdit *mTo;
    QWidget *mOrderRange;
    QWidget *mSendRange;
    QPushButton *mSearch;
};

} // namespace qm

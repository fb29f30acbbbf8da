#pragma once

#include "finance/customerpricetable.h"
#include "ui/actionmanager.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace qm::ui {
class AmountEdit;
class MemoEdit;
}

namespace qm {

class RecordFieldBinder;

/// The price table window (客户报价单) over the default table or one client's
/// table: an editing area of the groups A to E with their cells and
/// remarks, beside a picture of the printed sheet that shows where each cell
/// prints; 获取默认值, 保存, 清空, 打印, and a save question on closing.
///
/// The opener sets the mode and the client code and calls load() (which
/// refuses a client mode without a code) before showing the window;
/// openWindow() does all three.
class TBase_CustomerPrice_Frm : public QDialog
{
    Q_OBJECT

public:
    explicit TBase_CustomerPrice_Frm(QWidget *parent = nullptr);
    ~TBase_CustomerPrice_Frm() override;

    // Set by the opener before load().
    CustomerPriceTable::Mode Mode = CustomerPriceTable::Mode::ClientTable;
    QString ClientCode;
    QString ClientName; ///< handed over by the openers; shown in the title

    /// Opens the table of the chosen mode (creating a client's table from the
    /// default on its first opening). Throws qm::Error "请指定一个客户!" for
    /// the client mode without a code.
    void load();

    /// Creates the window for `mode` and `code`, loads it and shows it modally.
    static void openWindow(CustomerPriceTable::Mode mode, const QString &code, const QString &name = QString());

    ui::ActionManager &actions() { return mActions; }
    CustomerPriceTable *priceTable() const { return mTable.get(); }
    /// The editor of a cell (A101 ...) or remark (A_Remark ...).
    QWidget *fieldEditor(const QString &field) const;
    QToolButton *setAsDefaultButton() const { return mSetAsDefault; }
    QLabel *guidePicture() const { return mGuide; }
    /// Closes as 关闭 does, asking about unsaved changes.
    void closeWindow();

    void reject() override;

private:
    QWidget *buildEditingArea();
    QWidget *buildGuide();
    void showRow();
    void setCell(const QString &field, const QVariant &value);
    void setAsDefault();
    void save();
    void empty();
    void print();

    std::unique_ptr<CustomerPriceTable> mTable;
    ui::ActionManager mActions{this};
    QHash<QString, ui::AmountEdit *> mCells;
    QHash<QString, ui::MemoEdit *> mRemarks;
    QToolButton *mSetAsDefault;
    QLabel *mGuide;
    QLabel *mClientLabel;
    bool mClosing = false;
};

} // namespace qm

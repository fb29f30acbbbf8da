#pragma once

#include "masterdata/partnerkind.h"
#include "ui/actionmanager.h"
#include "ui/statusline.h"

#include <QDialog>

class QLineEdit;

namespace qm::ui {
class MemoEdit;
}

namespace qm {

class PartnerRecords;
class RecordFieldBinder;

/// The editor of one client or supplier: its fields, in groups, edit the
/// list's current row directly. 保存 sends the list's pending changes, 取消
/// drops them, and closing with changes asks whether to save them.
class PartnerEditWindow : public QDialog
{
    Q_OBJECT

public:
    PartnerEditWindow(const PartnerKind &kind, PartnerRecords &records, QWidget *parent = nullptr);

    ui::ActionManager &actions() { return mActions; }
    /// False once the user discarded the row (取消, or No at the close prompt).
    bool isKept() const { return mKept; }
    /// The code under which the editor last saved its row, empty when it saved none.
    const QString &savedCode() const { return mSavedCode; }
    /// The editor bound to `column` (the second of a column shown twice: `which` 1).
    QWidget *fieldEditor(const QString &column, int which = 0) const;
    /// Closes the editor as its button 关闭 does (asking about unsaved changes).
    void closeEditor();

    void reject() override;

    /// The line that says what was saved and when.
    ui::StatusLine *statusLine() const { return mStatus; }
protected:
    void showEvent(QShowEvent *event) override;

private:
    void save();
    void saveRow();
    void cancelChanges();
    /// Asks about unsaved changes; false when saving failed (the editor stays open).
    bool settleChanges();
    void print();
    /// 单价表: saves the client, then opens its price table.
    void openPriceTable();

    const PartnerKind &mKind;
    PartnerRecords &mRecords;
    ui::ActionManager mActions{this};
    ui::StatusLine *mStatus = nullptr;
    RecordFieldBinder *mBinder;
    bool mKept = true;
    bool mClosing = false;
    QString mSavedCode;
};

} // namespace qm

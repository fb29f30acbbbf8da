#pragma once

#include "db/bufferedtable.h"
#include "ui/actionmanager.h"

#include <QDialog>
#include <QVector>

class QLineEdit;

namespace qm {

class Connection;

/// The firm's own data (form name SYS_CurrCorpInfo_Frm): eight fields over
/// the one row of Sys_Corp, read-only until 修改. 保存 sends the changes,
/// 取消修改 drops them; closing after 修改 saves without asking.
class TSYS_CurrCorpInfo_Frm : public QDialog
{
    Q_OBJECT

public:
    explicit TSYS_CurrCorpInfo_Frm(Connection &connection, QWidget *parent = nullptr);
    /// The window on the open account book.
    explicit TSYS_CurrCorpInfo_Frm(QWidget *parent = nullptr);

    ui::ActionManager &actions() { return mActions; }
    /// The field bound to `column` of Sys_Corp (any letter case), or nullptr.
    QLineEdit *field(const QString &column) const;
    /// Whether the shown data changed since it was last read or saved.
    bool isChanged() const { return mChanged; }

    void done(int result) override;

private:
    void fillFields();
    void setEditing(bool editing);
    void fieldEdited(int index);

    void edit();
    void save();
    void cancel();

    BufferedTable mCorp;
    ui::ActionManager mActions{this};
    QVector<QLineEdit *> mFields;
    bool mChanged = false;
};

} // namespace qm

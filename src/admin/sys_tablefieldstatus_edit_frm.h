#pragma once

#include <QDialog>

class QLineEdit;

namespace qm {

/// Asks for the name of a new parameter value (form name
/// Sys_TableFieldStatus_Edit_Frm): its code, read-only, and its name.
/// 确定 needs a name.
class TSys_TableFieldStatus_Edit_Frm : public QDialog
{
    Q_OBJECT

public:
    explicit TSys_TableFieldStatus_Edit_Frm(const QString &code, QWidget *parent = nullptr);

    QLineEdit *codeEdit() const { return mCode; }
    QLineEdit *nameEdit() const { return mName; }
    /// The name typed, without surrounding blanks.
    QString name() const;

    void accept() override;

private:
    QLineEdit *mCode;
    QLineEdit *mName;
};

} // namespace qm

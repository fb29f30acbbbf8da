#pragma once

#include "db/bufferedtable.h"
#include "ui/actionmanager.h"

#include <QDialog>
#include <QImage>
#include <QVector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class Connection;

/// The firm's own data (form name SYS_CurrCorpInfo_Frm) over the one row of
/// Sys_Corp: name, address, bank, contact, the English name and address
/// (printed on quotations and purchase orders when asked for), payment
/// terms, the printouts' footer and the logo, read-only until 修改. 保存
/// sends the changes, 取消修改 drops them; closing after 修改 saves without asking.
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
    /// The logo as the window holds it (null when there is none).
    QImage logo() const;
    QCheckBox *printEnglishBox() const { return mPrintEnglish; }
    QLabel *logoPreview() const { return mLogoPreview; }

    /// "选择标志图片...": a picture file becomes the logo (PNG, at most 600 px wide).
    void chooseLogo();
    /// "清除标志".
    void clearLogo();

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillFields();
    void showLogo();
    void setCorpValue(const QString &column, const QVariant &value);
    void setEditing(bool editing);
    void fieldEdited(int index);

    void edit();
    void save();
    void cancel();

    BufferedTable mCorp;
    ui::ActionManager mActions{this};
    QVector<QLineEdit *> mFields;
    QCheckBox *mPrintEnglish = nullptr;
    QLabel *mLogoPreview = nullptr;
    QPushButton *mChooseLogo = nullptr;
    QPushButton *mClearLogo = nullptr;
    bool mChanged = false;
};

} // namespace qm

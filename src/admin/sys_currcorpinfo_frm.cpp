/*
 * Shows and edits the firm's record in Sys_Corp through a BufferedTable: one line edit per
 * kColumns entry, a check box for the English heading, and a logo preview with choose and clear
 * buttons. Every edit goes through setCorpValue into row 0 of the buffer and sets mChanged.
 * Nothing reaches the database until save() applies the buffered updates, while cancel() drops
 * them and refills the widgets. setEditing switches the widgets and the save and cancel actions
 * together, and done() reads the enabled save action as the sign that editing is under way.
 */
#include "admin/sys_currcorpinfo_frm.h"

#include "admin/firmlogo.h"
#include "admin/sys_viewpicture_frm.h"
#include "admin/unsavedchanges.h"
#include "app/error.h"
#include "db/datamodule.h"
#include "ui/dialogs.h"
#include "ui/headerband.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// One editable column of Sys_Corp: its name, the caption shown in the form, and the longest text
// the field accepts.
struct CorpColumn
{
    const char *column;
    const char *caption;
    int length;
};

// The order matters: mFields is built in this order, and fillFields and fieldEdited use the same
// index into both.
const CorpColumn kColumns[] = {
    {"Corp_name", "单位名称", 100},
    {"Corp_telephone", "单位电话", 50},
    {"Corp_address", "单位地址", 255},
    {"Tax_no", "税务登记号", 50},
    {"Bank_code", "开户银行及帐号", 100},
    {"Linkman_name", "联系人名称", 50},
    {"Linkman_telephone", "联系人电话", 50},
    {"Linkman_email", "联系人电子邮件", 100},
    {"English_name", "英文名称", 100},
    {"English_address", "英文地址", 255},
    {"Payment_terms", "付款条件", 255},
    {"Footer_note", "页脚说明", 255},
};

const QString kLogo = QStringLiteral("Logo");
const QString kPrintEnglish = QStringLiteral("Print_English");

} // namespace

TSYS_CurrCorpInfo_Frm::TSYS_CurrCorpInfo_Frm(QWidget *parent)
    : TSYS_CurrCorpInfo_Frm(mainConnection(), parent)
{
}

TSYS_CurrCorpInfo_Frm::TSYS_CurrCorpInfo_Frm(Connection &connection, QWidget *parent)
    : QDialog(parent)
    , mCorp(connection, QStringLiteral("Sys_Corp"))
{
    setObjectName(QStringLiteral("SYS_CurrCorpInfo_Frm"));
    setWindowTitle(QStringLiteral("使用单位信息"));
    mActions.addAction(QStringLiteral("Action_Edit"), QStringLiteral("修改"), [this] { edit(); });
    mActions.addAction(QStringLiteral("Action_Save"), QStringLiteral("保存"), [this] { save(); });
    mActions.addAction(QStringLiteral("Action_Cancel"), QStringLiteral("取消修改"), [this] { cancel(); });

    auto *layout = new QVBoxLayout(this);
    auto *band = new ui::HeaderBand(QStringLiteral("使用单位信息"), this);
    for (QAction *action : mActions.actions())
        band->addAction(action);
    band->addStretch();
    layout->addWidget(band);
    auto *form = new QFormLayout;
    for (const CorpColumn &c : kColumns) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(c.column));
        edit->setMaxLength(c.length);
        edit->setMinimumWidth(360);
        // This is the index the edit will have in mFields, captured so the slot knows which column
        // to write; e.g. the third edit gets 2 and writes Corp_address.
        const int index = int(mFields.size());
        // textEdited fires on typing only, so filling the fields with setText does not mark the
        // data changed.
        connect(edit, &QLineEdit::textEdited, this, [this, index] { fieldEdited(index); });
        form->addRow(QString::fromUtf8(c.caption), edit);
        mFields << edit;
    }
    mPrintEnglish = new QCheckBox(QStringLiteral("报价单和采购单的抬头加印英文名称和地址"), this);
    mPrintEnglish->setObjectName(kPrintEnglish);
    // clicked, not toggled, so the setChecked call in fillFields does not mark the data changed.
    connect(mPrintEnglish, &QCheckBox::clicked, this, [this](bool on) { setCorpValue(kPrintEnglish, on ? 1 : 0); });
    form->addRow(QString(), mPrintEnglish);

    // The logo: a preview (a click shows it whole) and the commands to choose or clear it.
    auto *logoRow = new QHBoxLayout;
    mLogoPreview = new QLabel(this);
    mLogoPreview->setObjectName(QStringLiteral("logoPreview"));
    mLogoPreview->setFixedSize(240, 80);
    mLogoPreview->setAlignment(Qt::AlignCenter);
    mLogoPreview->setFrameShape(QFrame::StyledPanel);
    mLogoPreview->setStyleSheet(QStringLiteral("QLabel { background: white; color: #808080; }"));
    mLogoPreview->setToolTip(QStringLiteral("单击查看标志图片"));
    // The window filters the preview's events so that releasing the mouse on it opens the viewer
    // (see eventFilter).
    mLogoPreview->installEventFilter(this);
    mChooseLogo = new QPushButton(QStringLiteral("选择标志图片..."), this);
    mClearLogo = new QPushButton(QStringLiteral("清除标志"), this);
    connect(mChooseLogo, &QPushButton::clicked, this, [this] { chooseLogo(); });
    connect(mClearLogo, &QPushButton::clicked, this, [this] { clearLogo(); });
    auto *logoButtons = new QVBoxLayout;
    logoButtons->addWidget(mChooseLogo);
    logoButtons->addWidget(mClearLogo);
    logoButtons->addStretch();
    logoRow->addWidget(mLogoPreview);
    logoRow->addLayout(logoButtons);
    logoRow->addStretch();
    form->addRow(QStringLiteral("标志图片"), logoRow);
    layout->addLayout(form);
    layout->addStretch();

    // Reads the table with no filter or parameters, ordered by id; only row 0 is ever shown or
    // written.
    mCorp.open(QString(), QVariantMap(), QStringLiteral("id"));
    mChanged = false;
    fillFields();
    setEditing(false);
}

QLineEdit *TSYS_CurrCorpInfo_Frm::field(const QString &column) const
{
    for (QLineEdit *edit : mFields) {
        if (edit->objectName().compare(column, Qt::CaseInsensitive) == 0)
            return edit;
    }
    return nullptr;
}

void TSYS_CurrCorpInfo_Frm::fillFields()
{
    for (int i = 0; i < mFields.size(); ++i) {
        const QString column = QString::fromLatin1(kColumns[i].column);
        // With no row, every field is blank.
        mFields[i]->setText(mCorp.rowCount() > 0 ? mCorp.value(0, column).toString() : QString());
    }
    // Ticked only when the stored value is exactly 1, the value the check box writes.
    mPrintEnglish->setChecked(mCorp.rowCount() > 0 && mCorp.value(0, kPrintEnglish).toInt() == 1);
    showLogo();
}

QImage TSYS_CurrCorpInfo_Frm::logo() const
{
    // FirmLogo::toImage turns the stored bytes into an image. A null image means there is no logo
    // to show, view or clear.
    return mCorp.rowCount() > 0 ? FirmLogo::toImage(mCorp.value(0, kLogo).toByteArray()) : QImage();
}

void TSYS_CurrCorpInfo_Frm::showLogo()
{
    const QImage image = logo();
    if (image.isNull()) {
        mLogoPreview->setPixmap(QPixmap());
        mLogoPreview->setText(QStringLiteral("没有标志图片"));
        return;
    }
    // Scaled to fit six pixels inside the label's contents, keeping the proportions; e.g. a
    // 600×100 image in a 232×72 box becomes 232×39.
    mLogoPreview->setPixmap(QPixmap::fromImage(
        image.scaled(mLogoPreview->contentsRect().size() - QSize(6, 6), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TSYS_CurrCorpInfo_Frm::setCorpValue(const QString &column, const QVariant &value)
{
    if (mCorp.rowCount() == 0)
        mCorp.appendRow(); // a book without its firm record gets one
    // Every change goes to row 0. mChanged is what cancel() checks before dropping the buffered
    // updates.
    mCorp.setValue(0, column, value);
    mChanged = true;
}

void TSYS_CurrCorpInfo_Frm::chooseLogo()
{
    auto &dialogs = ui::Dialogs::current();
    const QString file = dialogs.openFileName(
        QStringLiteral("选择标志图片"),
        QStringLiteral("所有图片格式 (*.png *.jpg *.jpeg *.bmp *.gif *.webp *.tif *.tiff *.svg);;PNG (*.png);;JPEG (*.jpg *.jpeg)"));
    if (file.isEmpty())
        return;
    // A file that FirmLogo cannot take raises Error; its message is shown, and the stored logo
    // stays as it was.
    try {
        setCorpValue(kLogo, FirmLogo::fromFile(file));
    } catch (const Error &e) {
        dialogs.information(e.message());
        return;
    }
    showLogo();
}

void TSYS_CurrCorpInfo_Frm::clearLogo()
{
    // Without a logo there is nothing to clear, so the data is not marked changed.
    if (logo().isNull())
        return;
    // A null value of byte-array type replaces the stored logo.
    setCorpValue(kLogo, QVariant(QMetaType(QMetaType::QByteArray)));
    showLogo();
}

bool TSYS_CurrCorpInfo_Frm::eventFilter(QObject *watched, QEvent *event)
{
    // This acts only on the preview, only on release, and only when a logo exists. The event is
    // consumed, so the label does nothing more with it.
    if (watched == mLogoPreview && event->type() == QEvent::MouseButtonRelease && !logo().isNull()) {
        // A modal viewer built on the stack from the current logo, with a file name to offer.
        TSys_ViewPicture_Frm viewer(logo(), QStringLiteral("使用单位的标志图片"), QStringLiteral("标志.png"), this);
        ui::Dialogs::current().execModal(&viewer);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TSYS_CurrCorpInfo_Frm::setEditing(bool editing)
{
    for (QLineEdit *edit : qAsConst(mFields))
        edit->setReadOnly(!editing);
    mPrintEnglish->setEnabled(editing);
    mChooseLogo->setEnabled(editing);
    mClearLogo->setEnabled(editing);
    // The enabled state of Save doubles as the editing flag that done() reads.
    mActions.action(QStringLiteral("Action_Save"))->setEnabled(editing);
    mActions.action(QStringLiteral("Action_Cancel"))->setEnabled(editing);
}

void TSYS_CurrCorpInfo_Frm::fieldEdited(int index)
{
    setCorpValue(QString::fromLatin1(kColumns[index].column), mFields[index]->text());
}

void TSYS_CurrCorpInfo_Frm::edit()
{
    setEditing(true);
    // Focus goes to the first field, Corp_name.
    mFields.constFirst()->setFocus();
}

void TSYS_CurrCorpInfo_Frm::save()
{
    // Sends the buffered changes. If this throws, mChanged and the editing state stay as they
    // were.
    mCorp.applyUpdates();
    mChanged = false;
    setEditing(false);
}

void TSYS_CurrCorpInfo_Frm::cancel()
{
    // Without changes the buffer is left alone; fillFields still rereads it so the widgets match.
    if (mChanged)
        mCorp.cancelUpdates();
    mChanged = false;
    fillFields();
    setEditing(false);
}

void TSYS_CurrCorpInfo_Frm::done(int result)
{
    // While editing, closing first runs the save action. Only if that fails is the user asked
    // whether to close without saving, and a no keeps the window open.
    if (mActions.action(QStringLiteral("Action_Save"))->isEnabled()
        && !mActions.runAction(QStringLiteral("Action_Save")) && !confirmCloseWithoutSaving())
        return;
    QDialog::done(result);
}

} // namespace qm

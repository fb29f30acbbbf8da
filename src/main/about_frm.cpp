/*
 * Shows a fixed-size About dialog: the skin's about picture spanning three grid rows on the left,
 * the product name in the title font and the version from SoftwareInfo on the right, and one OK
 * button labelled 确定 that accepts.
 */
#include "main/about_frm.h"

#include "app/loginstate.h"
#include "main/skin.h"
#include "ui/stylecontrol.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace qm {

TAbout_Frm::TAbout_Frm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("About_Frm"));
    setWindowTitle(QStringLiteral("关于"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(skin::aboutPicture()));
    auto *product = new QLabel(QStringLiteral("产品名称：") + SoftwareInfo().ProductName, this);
    auto *version = new QLabel(QStringLiteral("软件版本：") + SoftwareInfo().Version, this);
    product->setObjectName(QStringLiteral("Label_ProductName"));
    version->setObjectName(QStringLiteral("Label_Version"));
    // Only the product name gets the title font; the version label keeps the default font.
    QFont bold = ui::Public_StyleControl().titleFont();
    product->setFont(bold);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->setHorizontalSpacing(20);
    layout->addWidget(picture, 0, 0, 3, 1);
    layout->addWidget(product, 0, 1);
    layout->addWidget(version, 1, 1);
    // The empty third row takes the spare height, so the two labels stay at the top beside the
    // picture.
    layout->setRowStretch(2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace qm

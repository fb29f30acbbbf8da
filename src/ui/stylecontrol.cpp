/*
 * Builds the application's single look. A lazily created instance picks a CJK font family once and
 * derives the base, bold, small and caption fonts from it. It then fills a table of named cell
 * styles that grids and labels fetch by name. applyApplicationLook installs the Fusion style, a
 * blue palette, the base font and a stylesheet for the widgets the palette does not reach. kBand
 * and kSelection are shared by the palette and the cell styles, so selections and bands match in
 * both.
 */
#include "ui/stylecontrol.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace qm::ui {

namespace {

// Returns the first of the listed families that is installed, trying them in order. When none is
// present it returns the application's current font family. It runs once, from the constructor.
QString chooseFamily()
{
    const QStringList families = QFontDatabase::families();
    for (const QString &wanted : {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                                  QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("SimSun")}) {
        if (families.contains(wanted))
            return wanted;
    }
    return QApplication::font().family();
}

/// The screen's fallback for emoji (Debian's fonts-noto-color-emoji).
const char *const kEmojiFamily = "Noto Color Emoji";

// kBand colours buttons and the Header and Indicator styles. kBandDark becomes the palette's Mid
// role.
const QColor kBand(0xDD, 0xEC, 0xFE);
const QColor kBandDark(0x9E, 0xBE, 0xF5);
const QColor kSelection(0x31, 0x6A, 0xC5);

/// Widget rules of the look that the palette cannot give.
const char *kStyleSheet = R"(
QFrame#HeaderBand {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #E3EFFF, stop:1 #AFD2FF);
    border-bottom: 1px solid #6593CF;
}
QLabel#HeaderBandTitle { color: #15428B; }
QToolButton { padding: 3px 8px; }
QScrollBar:horizontal { height: 14px; background: #E4ECF7; border: none; margin: 0; }
QScrollBar:vertical { width: 14px; background: #E4ECF7; border: none; margin: 0; }
QScrollBar::handle:horizontal { background: #7FA6DD; min-width: 30px; border-radius: 4px; margin: 3px 1px; }
QScrollBar::handle:vertical { background: #7FA6DD; min-height: 30px; border-radius: 4px; margin: 1px 3px; }
QScrollBar::handle:hover { background: #4F7FC8; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QToolButton:hover { background: #FFE7A2; border: 1px solid #FFBD69; border-radius: 2px; }
QToolButton:pressed { background: #FFAB3F; border: 1px solid #FB8C3C; }
QHeaderView::section {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #F9FCFF, stop:1 #C6DDF7);
    border: 0px; border-right: 1px solid #9EB6CE; border-bottom: 1px solid #9EB6CE;
    padding: 3px 4px; color: #15428B;
}
QTableView, QTreeView { gridline-color: #D5E0EE; selection-background-color: #316AC5; }
QFrame#GridFooter, QFrame#GridFilterBar { background: #D6E3F7; border-top: 1px solid #9EB6CE; }
QGroupBox { border: 1px solid #9EB6CE; border-radius: 3px; margin-top: 0.8em; padding-top: 0.6em; }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 10px; padding: 0 4px; color: #15428B; }
)";

} // namespace

TPublic_StyleControl &TPublic_StyleControl::instance()
{
    // A function-local static is built on the first call; C++ makes that first initialisation
    // thread-safe, and the object lives until the program exits.
    static TPublic_StyleControl control;
    return control;
}

TPublic_StyleControl &Public_StyleControl() { return TPublic_StyleControl::instance(); }

TPublic_StyleControl::TPublic_StyleControl()
    : mFamily(chooseFamily())
{
    // mFamily is already set here by the initializer list, which applicationFont needs.
    const QFont base = applicationFont();
    QFont bold = base;
    bold.setBold(true);
    QFont small = base;
    // The small font is nine tenths of the base size: the 10-point base gives 9 points.
    small.setPointSizeF(base.pointSizeF() * 0.9);
    // Captions use the family alone, without the emoji fallback, and are sized in pixels rather
    // than points.
    QFont itemCaption(mFamily);
    itemCaption.setPixelSize(15);
    itemCaption.setBold(true);

    mStyles.insert(QStringLiteral("Content"), {Qt::white, Qt::black, base});
    mStyles.insert(QStringLiteral("ContentEven"), {QColor(0xF3, 0xF7, 0xFD), Qt::black, base});
    mStyles.insert(QStringLiteral("Header"), {kBand, QColor(0x15, 0x42, 0x8B), base});
    mStyles.insert(QStringLiteral("Footer"), {QColor(0xD6, 0xE3, 0xF7), Qt::black, base});
    mStyles.insert(QStringLiteral("Indicator"), {kBand, Qt::black, base});
    mStyles.insert(QStringLiteral("Selection"), {kSelection, Qt::white, base});
    mStyles.insert(QStringLiteral("Inactive"), {QColor(0xC1, 0xD2, 0xEE), Qt::black, base});
    mStyles.insert(QStringLiteral("Preview"), {Qt::white, QColor(0x1F, 0x4E, 0x99), small});
    mStyles.insert(QStringLiteral("Highlight"), {QColor(0xFF, 0xF4, 0xC8), QColor(0x80, 0x00, 0x00), bold});
    mStyles.insert(QStringLiteral("Hint"), {Qt::white, Qt::gray, base});
    mStyles.insert(QStringLiteral("Error"), {Qt::white, Qt::red, base});
    mStyles.insert(QStringLiteral("ItemCaption"), {Qt::transparent, Qt::black, itemCaption});
    mStyles.insert(QStringLiteral("ItemCaptionHot"), {Qt::transparent, QColor(255, 128, 0), itemCaption});
}

CellStyle TPublic_StyleControl::cellStyle(const QString &name) const
{
    // The Content style is also the default, so an unknown name yields a white background, black
    // text and the base font.
    return mStyles.value(name, mStyles.value(QStringLiteral("Content")));
}

QFont TPublic_StyleControl::applicationFont() const
{
    QFont font(mFamily);
    // Emoji and symbols the CJK font lacks come from the emoji font rather
    // than showing as boxes (on screen only: printouts keep their own fonts).
    if (QFontDatabase::families().contains(QLatin1String(kEmojiFamily)))
        font.setFamilies({mFamily, QLatin1String(kEmojiFamily)});
    // Every derived font starts from these 10 points; titleFont raises it to 15.
    font.setPointSize(10);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont TPublic_StyleControl::titleFont() const
{
    QFont font = applicationFont();
    font.setPointSize(15);
    font.setBold(true);
    return font;
}

void TPublic_StyleControl::applyApplicationLook(QApplication &app) const
{
    // The palette is taken from Fusion's standard palette, so any role not set below keeps
    // Fusion's value.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = app.style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(0xE9, 0xF0, 0xFA));
    palette.setColor(QPalette::Button, kBand);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xF3, 0xF7, 0xFD));
    palette.setColor(QPalette::Highlight, kSelection);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::Mid, kBandDark);
    app.setPalette(palette);
    app.setFont(applicationFont());
    // The stylesheet sits on top of the palette and overrides it for the widgets it names, such as
    // scroll bars, header sections and group boxes.
    app.setStyleSheet(QString::fromLatin1(kStyleSheet));
}

} // namespace qm::ui

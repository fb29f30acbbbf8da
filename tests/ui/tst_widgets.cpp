// The look and the small editors: style repository, header band, date
// editor with clear and today, memo with a length limit.
#include "ui/application.h"
#include "ui/actionmanager.h"
#include "ui/dateedit.h"
#include "ui/headerband.h"
#include "ui/memoedit.h"
#include "ui/stylecontrol.h"

#include <QAction>
#include <QDateEdit>
#include <QFontDatabase>
#include <QLabel>
#include <QStyle>
#include "ui/application.h"

#include <QTest>
#include <QToolButton>

using namespace qm::ui;

class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void lookUsesAnInstalledCjkFont()
    {
        const QString family = Public_StyleControl().fontFamily();
        QVERIFY(QFontDatabase::families().contains(family));
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Noto Serif CJK SC"))
                || QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC")));
        QVERIFY(family.contains(QLatin1String("CJK")));
        Public_StyleControl().applyApplicationLook(*qApp);
        QCOMPARE(QApplication::font().family(), family);
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(0x31, 0x6A, 0xC5));
        QVERIFY(qApp->styleSheet().contains(QLatin1String("HeaderBand")));
        // Chinese glyphs come from the font itself, not a fallback box.
        QVERIFY(QFontMetrics(QApplication::font()).inFont(QChar(0x8BA2)));
    }

    void qtOwnDialogsSpeakChinese()
    {
        QVERIFY(qm::Application::installQtTranslations(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
    }

    void namedCellStyles()
    {
        const TPublic_StyleControl &styles = Public_StyleControl();
        QCOMPARE(styles.cellStyle(QStringLiteral("ItemCaptionHot")).foreground, QColor(255, 128, 0));
        QCOMPARE(styles.cellStyle(QStringLiteral("ItemCaption")).font.pixelSize(), 15);
        QVERIFY(styles.cellStyle(QStringLiteral("ItemCaption")).font.bold());
        QCOMPARE(styles.cellStyle(QStringLiteral("Error")).foreground, QColor(Qt::red));
        QCOMPARE(styles.cellStyle(QStringLiteral("无此样式")).background, styles.cellStyle(QStringLiteral("Content")).background);
        QVERIFY(styles.cellStyleNames().contains(QStringLiteral("Highlight")));
    }

    void headerBandShowsTitleAndRunsActions()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("Form_Quotation_List"));
        ActionManager actions(&window);
        int added = 0;
        QAction *add = actions.addAction(QStringLiteral("Action_Add"), QStringLiteral("添加"), [&] { ++added; });
        HeaderBand band(QStringLiteral("订货单"), &window);
        QToolButton *button = band.addAction(add);
        band.addStretch();
        QCOMPARE(band.titleLabel()->text(), QStringLiteral("订货单"));
        QCOMPARE(button->text(), QStringLiteral("添加"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(added, 1);
        // The title is not squeezed: the band asks for room for all of it.
        QVERIFY(band.sizeHint().width() >= band.titleLabel()->fontMetrics().horizontalAdvance(QStringLiteral("订货单")));
    }

    void dateEditClearsAndSetsToday()
    {
        DateEdit edit;
        QVERIFY(edit.isEmpty());
        QList<QDate> changes;
        connect(&edit, &DateEdit::dateChanged, this, [&](const QDate &d) { changes << d; });
        QTest::mouseClick(edit.todayButton(), Qt::LeftButton);
        QCOMPARE(edit.date(), QDate::currentDate());
        QCOMPARE(edit.editor()->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QTest::mouseClick(edit.clearButton(), Qt::LeftButton);
        QVERIFY(!edit.date().isValid());
        QCOMPARE(edit.editor()->text().trimmed(), QString());
        QCOMPARE(changes, (QList<QDate>{QDate::currentDate(), QDate()}));
        edit.setDate(QDate(2024, 5, 31));
        QCOMPARE(edit.date(), QDate(2024, 5, 31));
        QCOMPARE(edit.clearButton()->text(), QStringLiteral("清除"));
        QCOMPARE(edit.todayButton()->text(), QStringLiteral("今天"));
    }

    void memoKeepsItsLimit()
    {
        MemoEdit memo;
        memo.setMaxLength(5);
        memo.setText(QStringLiteral("第一行\n第二行"));
        QCOMPARE(memo.text(), QStringLiteral("第一行\n第"));
        QTest::keyClicks(&memo, QStringLiteral("x"));
        QCOMPARE(memo.text().size(), 5);
        memo.setMaxLength(0);
        memo.setText(QStringLiteral("第一行\n第二行"));
        QCOMPARE(memo.text(), QStringLiteral("第一行\n第二行"));
        QVERIFY(memo.sizeHint().height() >= 3 * memo.fontMetrics().lineSpacing());
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"

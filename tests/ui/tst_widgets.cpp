// The look and the small editors: style repository, header band, date
// editor with clear and today, memo with a length limit, the amount editor.
#include "app/error.h"
#include "support/scripteddialogs.h"
#include "ui/amountedit.h"
#include "ui/application.h"
#include "ui/actionmanager.h"
#include "ui/dateedit.h"
#include "ui/headerband.h"
#include "ui/lengthlimit.h"
#include "ui/memoedit.h"
#include "ui/stylecontrol.h"

#include <QAction>
#include <QDateEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QFontDatabase>
#include <QRawFont>
#include <QScrollBar>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <QStyle>
#include "ui/application.h"

#include <QTest>
#include <QToolButton>

using namespace qm::ui;

class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    // The chosen family must be installed and a CJK family. Applying the look sets it as the
    // application font together with a fixed highlight colour and a style sheet that styles
    // HeaderBand.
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
        // Emoji come from the installed emoji font, the screen's fallback.
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")));
        // The application font lists the CJK family first and the emoji family second, so the
        // emoji family serves only characters the first one lacks.
        QCOMPARE(QApplication::font().families(), (QStringList{family, QStringLiteral("Noto Color Emoji")}));
        const QRawFont emoji = QRawFont::fromFont(QFont(QStringLiteral("Noto Color Emoji")));
        QCOMPARE(emoji.familyName(), QStringLiteral("Noto Color Emoji"));
        QVERIFY(emoji.supportsCharacter(char32_t(0x1F600)));
        // The main family has no glyph for U+1F600, which is why the second family in the list is
        // needed.
        QVERIFY(!QRawFont::fromFont(QFont(family)).supportsCharacter(char32_t(0x1F600)));
    }

    void qtOwnDialogsSpeakChinese()
    {
        // Returns true only when Qt's own translations were loaded. The two lookups below then
        // check that Qt's own strings come back in Chinese.
        QVERIFY(qm::Application::installQtTranslations(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
    }

    // The real message boxes, answered by keys: Esc never drops work and a
    // destructive question is answered 否 by Enter as well as by Esc.
    void questionKeys_data()
    {
        // The answer column holds the SaveChoice as an int for "save", and 1 or 0 for the yes/no
        // kinds.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("buttons");
        const QStringList saveButtons{QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("取消")};
        const QStringList yesNo{QStringLiteral("是"), QStringLiteral("否")};
        QTest::newRow("save, Esc keeps the window") << "save" << int(Qt::Key_Escape) << int(Dialogs::SaveChoice::Cancel) << saveButtons;
        QTest::newRow("save, Enter saves") << "save" << int(Qt::Key_Return) << int(Dialogs::SaveChoice::Save) << saveButtons;
        QTest::newRow("destructive, Enter is 否") << "destructive" << int(Qt::Key_Return) << 0 << yesNo;
        QTest::newRow("destructive, Esc is 否") << "destructive" << int(Qt::Key_Escape) << 0 << yesNo;
        QTest::newRow("plain question, Enter is 是") << "yesno" << int(Qt::Key_Return) << 1 << yesNo;
    }
    // The zero-delay timer fires once the message box's own event loop runs, that is, after the
    // ask call has opened the box and is blocking. pressed proves a box actually appeared.
    void questionKeys()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(int, answer);
        QFETCH(QStringList, buttons);
        QtDialogs dialogs;
        QStringList shownButtons;
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton *b : box->buttons())
                shownButtons << b->text();
            QTest::keyClick(box, Qt::Key(key));
            pressed = true;
        });
        int result = -1;
        if (kind == QLatin1String("save"))
            result = int(dialogs.askSave(QStringLiteral("要保存此次修改吗？"), QString()));
        else if (kind == QLatin1String("destructive"))
            result = dialogs.confirmDestructive(QStringLiteral("确定要删除吗？"), QString()) ? 1 : 0;
        else
            result = dialogs.question(QStringLiteral("是否继续？"), QString()) ? 1 : 0;
        QVERIFY(pressed);
        QCOMPARE(result, answer);
        // Both lists are sorted, so only the set of button captions is compared, not their order.
        shownButtons.sort();
        buttons.sort();
        QCOMPARE(shownButtons, buttons);
    }

    // A scroll bar's handle stands out from its track and sits where the
    // view is: at the right end when scrolled fully right.
    void scrollBarHandleShowsThePosition()
    {
        // With range 0–300 and page step 100, the handle spans about 100 / (300 + 100), a quarter
        // of the groove. At value 300, x = 390 should fall on the handle and x = 10 on the track.
        // At value 0 the two swap, which the last check reverses.
        Public_StyleControl().applyApplicationLook(*qApp);
        QScrollBar bar(Qt::Horizontal);
        bar.resize(400, 16);
        bar.setRange(0, 300);
        bar.setPageStep(100);
        bar.setValue(300);
        bar.show();
        const QImage picture = bar.grab().toImage();
        const QColor right = picture.pixelColor(390, 8);
        const QColor left = picture.pixelColor(10, 8);
        // Handle and track differ clearly in lightness; the darker handle is on the right.
        QVERIFY2(left.lightness() - right.lightness() > 40,
                 qPrintable(QStringLiteral("left %1, right %2").arg(left.name(), right.name())));
        bar.setValue(0);
        const QImage atStart = bar.grab().toImage();
        QVERIFY(atStart.pixelColor(10, 8).lightness() + 40 < atStart.pixelColor(390, 8).lightness());
    }

    void namedCellStyles()
    {
        // An unknown style name falls back to a default whose background matches "Content", not to
        // an empty style.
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
        // addAction registers a named QAction whose trigger runs the lambda. The band's tool
        // button shows that action's text and triggers it when clicked.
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
        // A new DateEdit holds no date. Today and then clear emit dateChanged twice: today's date
        // first, then an invalid QDate.
        DateEdit edit;
        QVERIFY(edit.isEmpty());
        QList<QDate> changes;
        connect(&edit, &DateEdit::dateChanged, this, [&](const QDate &d) { changes << d; });
        QTest::mouseClick(edit.todayButton(), Qt::LeftButton);
        QCOMPARE(edit.date(), QDate::currentDate());
        // Shown dates use the yyyy-MM-dd form. After clear, the editor text trims to empty.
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

    void dateEditTakesATypedDate()
    {
        // Typed key by key, into an empty editor and into one holding a date.
        for (const QDate &start : {QDate(), QDate(2019, 11, 30)}) {
            // Three spellings of one date, typed into an empty editor and into one already holding
            // a date. Each must settle on Return and show the same normalised text.
            for (const QString &typed : {QStringLiteral("2024-05-01"), QStringLiteral("2024-5-1"), QStringLiteral("20240501")}) {
                DateEdit edit;
                edit.setDate(start);
                // Home puts the cursor at the start, so the typed keys do not land after an
                // existing date's text.
                QTest::keyClick(edit.editor(), Qt::Key_Home);
                QTest::keyClicks(edit.editor(), typed);
                QTest::keyClick(edit.editor(), Qt::Key_Return);
                QVERIFY2(edit.date() == QDate(2024, 5, 1), qPrintable(typed + QLatin1Char(' ') + edit.editor()->text()));
                QCOMPARE(edit.editor()->text(), QStringLiteral("2024-05-01"));
            }
        }
    }

    // What a typed amount becomes: the value held to the scale and the text
    // the field then shows, or the refusal naming the field.
    void amountTexts_data()
    {
        // A shown value starting with '[' is the refusal message expected instead of a text.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("noNegatives");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown"); // or the refusal
        const QString number = QStringLiteral("[运费]必须是数字（可带一个小数点）");
        QTest::newRow("money, three places") << "C" << 2 << true << "8000.745" << QVariant(8000.75) << "8,000.75";
        QTest::newRow("group separators dropped") << "C" << 2 << true << " 8,000.745 " << QVariant(8000.75) << "8,000.75";
        // 1.005 is stored in binary just below 1.005, yet it must round up to 1.01. So rounding
        // follows the typed decimal digits, not the nearest double.
        QTest::newRow("binary just under a half") << "C" << 2 << true << "1.005" << QVariant(1.01) << "1.01";
        QTest::newRow("whole") << "C" << 2 << true << "12" << QVariant(12.0) << "12.00";
        QTest::newRow("empty") << "C" << 2 << true << "" << QVariant() << "";
        QTest::newRow("negative allowed") << "C" << 2 << false << "-2.345" << QVariant(-2.35) << "-2.35";
        QTest::newRow("negative refused") << "C" << 2 << true << "-2.345" << QVariant() << "[运费]不能是负数";
        // -0.001 rounds to zero and shows as 0.00, without a minus sign.
        QTest::newRow("nearly nothing") << "C" << 2 << false << "-0.001" << QVariant(0.0) << "0.00";
        QTest::newRow("letter") << "C" << 2 << true << "12a" << QVariant() << number;
        QTest::newRow("two points") << "C" << 2 << true << "1.2.3" << QVariant() << number;
        QTest::newRow("a point alone") << "C" << 2 << true << "." << QVariant() << number;
        QTest::newRow("exponent") << "C" << 2 << true << "1e3" << QVariant() << number;
        QTest::newRow("too large") << "C" << 2 << true << "12345678901234567" << QVariant() << "[运费]超出范围";
        // At scale 4, 3.00005 rounds to 3.0001. Trailing zeros after the point are dropped, so
        // 2.50000 shows as 2.5 and 1,200 as 1,200.
        QTest::newRow("quantity, five places") << "C" << 4 << true << "3.00005" << QVariant(3.0001) << "3.0001";
        QTest::newRow("quantity without trailing zeros") << "C" << 4 << true << "2.50000" << QVariant(2.5) << "2.5";
        QTest::newRow("quantity, whole") << "C" << 4 << true << "1,200" << QVariant(1200.0) << "1,200";
        QTest::newRow("German money") << "de_DE" << 2 << true << "8.000,745" << QVariant(8000.75) << "8.000,75";
        // In de_DE "," is the decimal point, so "8,000.75" puts a group separator after it and is
        // refused.
        QTest::newRow("C text in German") << "de_DE" << 2 << true << "8,000.75" << QVariant() << number;
    }
    void amountTexts()
    {
        QFETCH(QString, locale);
        QFETCH(int, scale);
        QFETCH(bool, noNegatives);
        QFETCH(QString, typed);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        const AmountFormat format(scale, noNegatives, QLocale(locale));
        // For refusal rows, parse must throw qm::Error carrying the message, with the field name
        // in brackets.
        if (shown.startsWith(QLatin1Char('['))) {
            try {
                format.parse(typed, QStringLiteral("运费"));
                QFAIL("the text was taken");
            } catch (const qm::Error &error) {
                QCOMPARE(error.message(), shown);
            }
            return;
        }
        const QVariant held = format.parse(typed, QStringLiteral("运费"));
        // Empty text holds a null value and shows as empty text.
        QCOMPARE(held.isNull(), value.isNull());
        if (!value.isNull())
            QCOMPARE(held.toDouble(), value.toDouble());
        QCOMPARE(format.text(held), shown);
        // The shown text reads back as the same value, and a number held again stays as it is.
        QCOMPARE(format.parse(shown, QStringLiteral("运费")), held);
        QCOMPARE(format.hold(held, QStringLiteral("运费")), held);
    }

    void amountEditHoldsWhatIsTyped()
    {
        qm::test::ScriptedDialogsScope dialogs;
        AmountEdit edit(QStringLiteral("单价"));
        edit.setFormat(AmountFormat(2, true, QLocale::c()));
        QVariant settled;
        connect(&edit, &AmountEdit::valueSettled, this, [&](const QVariant &v) { settled = v; });
        // While typing only what may become an amount gets in: a letter,
        // a minus sign and a second point are kept out.
        QTest::keyClicks(&edit, QStringLiteral("-1x2,3.4.5y6"));
        QCOMPARE(edit.text(), QStringLiteral("12,3.456"));
        // settle drops the group separator and rounds to two places: 123.456 becomes 123.46. It
        // emits valueSettled with the held value.
        QVERIFY(edit.settle());
        QCOMPARE(edit.text(), QStringLiteral("123.46"));
        QCOMPARE(settled.toDouble(), 123.46);
        QCOMPARE(edit.value().toDouble(), 123.46);
        // Return leaves the field as well.
        edit.clear();
        QTest::keyClicks(&edit, QStringLiteral("0.125"));
        // Return settles as well: 0.125 rounds to 0.13.
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(edit.text(), QStringLiteral("0.13"));
        // A text put in around the keyboard is refused with the field's name.
        edit.setText(QStringLiteral("abc"));
        QVERIFY(!edit.isAmount());
        QVERIFY(!edit.settle());
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("[单价]必须是数字（可带一个小数点）")});
        QCOMPARE(edit.text(), QStringLiteral("abc"));
        QVERIFY_THROWS_EXCEPTION(qm::Error, edit.value());
        edit.setValue(QVariant(8000.7));
        // setValue formats with a group separator and two decimal places.
        QCOMPARE(edit.text(), QStringLiteral("8,000.70"));
    }

    void memoKeepsItsLimit()
    {
        MemoEdit memo;
        // A newline counts as one character, so the limit of 5 keeps "第一行\n第". Typing more leaves
        // it at 5, and a limit of 0 means no limit.
        memo.setMaxLength(5);
        memo.setText(QStringLiteral("第一行\n第二行"));
        QCOMPARE(memo.text(), QStringLiteral("第一行\n第"));
        QTest::keyClicks(&memo, QStringLiteral("x"));
        QCOMPARE(memo.text().size(), 5);
        memo.setMaxLength(0);
        memo.setText(QStringLiteral("第一行\n第二行"));
        QCOMPARE(memo.text(), QStringLiteral("第一行\n第二行"));
        // The memo asks for room for at least three lines.
        QVERIFY(memo.sizeHint().height() >= 3 * memo.fontMetrics().lineSpacing());
    }

    // A limited field shows its limit and says once when typed or pasted
    // text is cut; a character a validator refuses is no cut.
    void cutTextIsTold()
    {
        // Watches every limited field in the application. A field with a limit gets the "最多 N 个字"
        // tooltip, and the unlimited one gets none.
        LengthLimit::watchApplication(qApp);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *typed = new QLineEdit(&window);
        typed->setMaxLength(5);
        auto *label = new QLabel(QStringLiteral("客户名称:"), &window);
        // A field with a buddy label is named in the cut message by the label's text, without its
        // colon. Fields without one are called 此处.
        label->setBuddy(typed);
        auto *pasted = new QLineEdit(&window);
        pasted->setMaxLength(4);
        auto *amount = new AmountEdit(QStringLiteral("金额"), &window);
        amount->setMaxLength(6);
        auto *free = new QLineEdit(&window);
        // An initializer_list of QWidget pointers lets the differently typed widgets share one
        // loop.
        for (QWidget *w : std::initializer_list<QWidget *>{label, typed, pasted, amount, free})
            layout->addWidget(w);
        // Shown so the tooltips raised on a cut can appear.
        window.show();
        QCOMPARE(typed->toolTip(), QStringLiteral("最多 5 个字"));
        QVERIFY(free->toolTip().isEmpty());

        QTest::keyClicks(typed, QStringLiteral("abcdef"));
        QCOMPARE(typed->text(), QStringLiteral("abcde"));
        QCOMPARE(QToolTip::text(), QStringLiteral("客户名称最多 5 个字，多出的部分没有录入"));
        // Once: a second cut leaves whatever tip is up.
        QToolTip::showText(QPoint(0, 0), QStringLiteral("别的提示"));
        // A second cut in the same field shows nothing, so the tip put up by hand stays.
        QTest::keyClicks(typed, QStringLiteral("g"));
        QCOMPARE(QToolTip::text(), QStringLiteral("别的提示"));

        QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
        pasted->paste();
        QCOMPARE(pasted->text(), QStringLiteral("1234"));
        QCOMPARE(QToolTip::text(), QStringLiteral("此处最多 4 个字，多出的部分没有录入"));
        QToolTip::hideText();

        QToolTip::showText(QPoint(0, 0), QStringLiteral("别的提示"));
        // "x" is refused by the amount filter, which is not a cut, so the tip stays. "34567" after
        // "12" makes 7 characters, one over the limit of 6, and that cut is told.
        QTest::keyClicks(amount, QStringLiteral("12x"));
        QCOMPARE(amount->text(), QStringLiteral("12"));
        QCOMPARE(QToolTip::text(), QStringLiteral("别的提示"));
        QTest::keyClicks(amount, QStringLiteral("34567"));
        QCOMPARE(amount->text().size(), 6);
        QCOMPARE(QToolTip::text(), QStringLiteral("此处最多 6 个字，多出的部分没有录入"));
        QToolTip::hideText();

        MemoEdit memo;
        memo.setMaxLength(3);
        QCOMPARE(memo.toolTip(), QStringLiteral("最多 3 个字"));
        memo.show();
        // MemoEdit gets the same limit tooltip and cut message as the line edits.
        QTest::keyClicks(&memo, QStringLiteral("abcd"));
        QCOMPARE(memo.text(), QStringLiteral("abc"));
        QCOMPARE(QToolTip::text(), QStringLiteral("此处最多 3 个字，多出的部分没有录入"));
    }
};

// QTEST_MAIN creates the QApplication these widgets need. The moc include compiles the Q_OBJECT
// class in this file.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"

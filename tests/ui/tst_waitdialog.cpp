// The wait dialog: the 60-byte GBK cut, the dot cycle, its look; and the
// GBK measure it uses.
#include "ui/gbktext.h"
#include "ui/waitdialog.h"

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace qm::ui;

class TestWaitDialog : public QObject
{
    Q_OBJECT

private slots:
    // GBK counts ASCII as one byte, and Chinese and full-width punctuation as two. For example,
    // 第1页 is 2 + 1 + 2 = 5. A character outside GBK, here an emoji, counts as one, as the "not in
    // gbk" row expects.
    void gbkBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("ascii") << QStringLiteral("abc 123") << 7;
        QTest::newRow("chinese") << QStringLiteral("正在执行更新") << 12;
        QTest::newRow("mixed") << QStringLiteral("第1页") << 5;
        QTest::newRow("full-width punctuation") << QStringLiteral("，。") << 4;
        QTest::newRow("not in gbk") << QStringLiteral("😀") << 1;
        QTest::newRow("empty") << QString() << 0;
    }
    void gbkBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QCOMPARE(GbkText::byteLength(text), bytes);
    }

    // 35 Chinese characters make 70 bytes, so the cut keeps 30 of them (60 bytes) and adds "...".
    // "A" plus 34 Chinese characters is 69 bytes: keeping 60 would split the 30th character, so 1
    // + 29 × 2 = 59 bytes are kept.
    void cutsAt60BytesWithoutSplittingACharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString chinese35 = QString(35, QChar(0x6570)); // 数 x35 = 70 bytes
        QTest::newRow("70 bytes of Chinese") << chinese35 << QString(30, QChar(0x6570)) + QStringLiteral("...");
        QTest::newRow("70 bytes of ascii") << QString(70, QLatin1Char('a')) << QString(60, QLatin1Char('a')) + QStringLiteral("...");
        // One ASCII byte first: byte 60 would fall inside a Chinese character, so the cut comes one byte earlier.
        QTest::newRow("cut one byte earlier") << QStringLiteral("A") + chinese35.left(34)
                                              << QStringLiteral("A") + QString(29, QChar(0x6570)) + QStringLiteral("...");
        // Text of exactly 60 bytes is not cut and gets no ellipsis.
        QTest::newRow("exactly 60 bytes stays") << QString(30, QChar(0x6570)) << QString(30, QChar(0x6570));
        QTest::newRow("short") << QStringLiteral("正在读取权限列表，请稍候") << QStringLiteral("正在读取权限列表，请稍候");
    }
    // ShowWait and HideWait drive a single shared dialog reached through instance(). The label
    // always shows the cut message followed by the current dots.
    void cutsAt60BytesWithoutSplittingACharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        ShowWait(text);
        TceDialog_RuntimeInfo_Frm &dialog = TceDialog_RuntimeInfo_Frm::instance();
        QCOMPARE(dialog.message(), message);
        // 60 kept bytes plus the three one-byte dots of the ellipsis give the bound of 63.
        QVERIFY(GbkText::byteLength(dialog.message()) <= 63);
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("Label_RunInfo"));
        QCOMPARE(label->text(), message + dialog.dots());
        // The whole text fits the window, dots included.
        QVERIFY(label->geometry().right() < dialog.width());
        // Room is measured with five dots, the longest the cycle reaches, so the label never clips
        // mid-cycle.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(message + QStringLiteral(".....")));
        HideWait();
        QVERIFY(!dialog.isVisible());
    }

    // The dots are stepped by calling advanceDots directly rather than waiting on the 500 ms
    // timer. Sorting by length makes the check independent of where the cycle stood from earlier
    // tests.
    void dotsCycleFromOneToFive()
    {
        ShowWait(QStringLiteral("正在执行更新"));
        TceDialog_RuntimeInfo_Frm &dialog = TceDialog_RuntimeInfo_Frm::instance();
        QVERIFY(dialog.timer()->isActive());
        QCOMPARE(dialog.timer()->interval(), 500);
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("Label_RunInfo"));
        // Wherever the cycle stands, five ticks go once round it.
        QStringList seen;
        for (int i = 0; i < 5; ++i) {
            dialog.advanceDots();
            seen << dialog.dots();
            QCOMPARE(label->text(), QStringLiteral("正在执行更新") + dialog.dots());
        }
        std::sort(seen.begin(), seen.end(), [](const QString &a, const QString &b) { return a.size() < b.size(); });
        QCOMPARE(seen, (QStringList{QStringLiteral("."), QStringLiteral(".."), QStringLiteral("..."),
                                    QStringLiteral("...."), QStringLiteral(".....")}));
        // Walks to five dots. The next step wraps to one, and the one after gives two, which a
        // fresh ShowWait must keep.
        while (dialog.dots().size() != 5)
            dialog.advanceDots();
        dialog.advanceDots();
        QCOMPARE(dialog.dots(), QStringLiteral("."));
        dialog.advanceDots();
        HideWait();
        ShowWait(QStringLiteral("再次"));
        QCOMPARE(dialog.dots(), QStringLiteral("..")); // a second showing goes on where the first stopped
        HideWait();
    }

    void framelessOnTopAndColoured()
    {
        ShowWait(QStringLiteral("请稍候"));
        TceDialog_RuntimeInfo_Frm &dialog = TceDialog_RuntimeInfo_Frm::instance();
        QCOMPARE(dialog.objectName(), QStringLiteral("ceDialog_RuntimeInfo_Frm"));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(dialog.isVisible());
        auto *panel = dialog.findChild<QFrame *>(QStringLiteral("Panel1"));
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(196, 196, 255));
        auto *frame = dialog.findChild<QFrame *>(QStringLiteral("Shape1"));
        QCOMPARE(frame->frameShape(), QFrame::Box);

        // Anchored to a window, the dialog is expected to centre horizontally on it. Dividing both
        // x values by 4 compares them only coarsely, to absorb small rounding.
        QWidget main;
        main.setGeometry(100, 100, 800, 600);
        dialog.setAnchorWindow(&main);
        ShowWait(QStringLiteral("请稍候"));
        QCOMPARE(dialog.geometry().center().x() / 4, main.frameGeometry().center().x() / 4);
        // Clears the anchor so the shared dialog, which outlives this function, is not left
        // pointing at the local widget.
        dialog.setAnchorWindow(nullptr);
        HideWait();
    }

    // WaitScope shows the dialog on construction. Its destruction during stack unwinding must hide
    // it again when an exception leaves the block.
    void waitScopeHidesAlsoOnError()
    {
        try {
            WaitScope wait(QStringLiteral("正在读取"));
            QVERIFY(TceDialog_RuntimeInfo_Frm::instance().isVisible());
            throw std::runtime_error("failed");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!TceDialog_RuntimeInfo_Frm::instance().isVisible());
    }
};

QTEST_MAIN(TestWaitDialog)
#include "tst_waitdialog.moc"

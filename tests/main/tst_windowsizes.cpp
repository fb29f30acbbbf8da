// Every window the main window opens, and the editors those windows open,
// fits a 1366×768 screen with a task bar (1366×700 available): its frame
// lies inside the screen and every button and tool-bar command is on view.
#include "app/loginstate.h"
#include "db/datamodule.h"
#include "documents/documentfixture.h"
#include "documents/orderform.h"
#include "documents/orvane_order_form_goodsedit_frm.h"
#include "documents/tform_quotation_edit.h"
#include "documents/tform_receipt.h"
#include "finance/payoutrecords.h"
#include "finance/tfrm_payout_edit.h"
#include "main/mainentries.h"
#include "masterdata/goodsrecords.h"
#include "masterdata/partnerrecords.h"
#include "masterdata/tform_client_edit.h"
#include "masterdata/tfrm_goods_edit.h"
#include "reports/reportform.h"
#include "reports/treport_tessaly_quotation.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "ui/application.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QToolBar>

using namespace qm;

namespace {

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 700;

/// What is wrong with the shown window `window`: its frame outside the
/// screen, a button cut off or a tool-bar command pushed into the overflow
/// menu. Empty when it fits.
QStringList faultsOf(QWidget *window)
{
    QStringList faults;
    const QRect screen = window->screen()->availableGeometry();
    if (!screen.contains(window->frameGeometry()))
        faults << QStringLiteral("frame %1,%2 %3×%4 outside the screen")
                      .arg(window->frameGeometry().x()).arg(window->frameGeometry().y())
                      .arg(window->frameGeometry().width()).arg(window->frameGeometry().height());
    // What the content cannot do without must fit too: a window manager
    // would not shrink or maximise the window below it.
    const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (needed.width() > screen.width() || needed.height() > screen.height())
        faults << QStringLiteral("needs at least %1×%2").arg(needed.width()).arg(needed.height());
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window))
            continue;
        // A button is cut when any widget between it and the window clips
        // it; the content of a scroll area is reached by scrolling.
        for (QWidget *w = button; w && w != window; w = w->parentWidget()) {
            QWidget *parent = w->parentWidget();
            if (qobject_cast<QAbstractScrollArea *>(parent ? parent->parentWidget() : nullptr))
                break;
            const QRect inParent = QRect(button->mapTo(parent, QPoint(0, 0)), button->size());
            if (!parent->rect().contains(inParent)) {
                faults << QStringLiteral("button \"%1\" cut off").arg(button->text().isEmpty() ? button->toolTip() : button->text());
                break;
            }
        }
    }
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (!bar->isVisibleTo(window))
            continue;
        for (QAction *action : bar->actions()) {
            QWidget *shown = bar->widgetForAction(action);
            if (!action->isSeparator() && action->isVisible() && (!shown || !shown->isVisible()))
                faults << QStringLiteral("tool-bar command \"%1\" hidden").arg(action->toolTip());
        }
    }
    return faults;
}

/// Shows `dialog` as the user would see it and records its faults.
int measure(QDialog *dialog, QStringList *faults, QStringList *measured)
{
    dialog->show();
    QCoreApplication::processEvents();
    *measured << dialog->objectName();
    for (const QString &fault : faultsOf(dialog))
        *faults << dialog->objectName() + QStringLiteral(": ") + fault;
    dialog->hide();
    return QDialog::Rejected;
}

/// A Dialogs seam that measures every modal window and answers everything
/// else negatively.
class MeasuringDialogs : public test::ScriptedDialogs
{
public:
    int execModal(QDialog *dialog) override { return measure(dialog, &faults, &measured); }
    QStringList faults;
    QStringList measured;
};

} // namespace

class TestWindowSizes : public QObject
{
    Q_OBJECT

    test::InstalledProgramFolder *mFolder = nullptr;
    TDataModule1 *mModule = nullptr;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(kScreenWidth, kScreenHeight));
        mFolder = new test::InstalledProgramFolder;
        mModule = new TDataModule1;
        mModule->OpenConnections();
        CurrentUser().set(QStringLiteral("超级用户"), test::testSuperUserPassword(), QStringLiteral("管理员组"));
        test::addHead(mModule->ADOConnection_Main, QStringLiteral("BJ0001"));
    }

    void cleanupTestCase()
    {
        delete mModule;
        delete mFolder;
    }

    void windowFitsTheScreen_data()
    {
        QTest::addColumn<int>("entry");
        for (int i = 0; i < mainEntries().size(); ++i)
            QTest::newRow(qPrintable(mainEntries()[i].caption)) << i;
        // The editors the lists open.
        QTest::newRow("订货单") << -1;
        QTest::newRow("收据") << -2;
        QTest::newRow("商品") << -3;
        QTest::newRow("客户") << -4;
        QTest::newRow("支出") << -5;
        QTest::newRow("订货单打印") << -6;
    }

    void windowFitsTheScreen()
    {
        QFETCH(int, entry);
        auto owned = std::make_unique<MeasuringDialogs>();
        MeasuringDialogs *dialogs = owned.get();
        auto previous = ui::Dialogs::install(std::move(owned));
        Connection &c = mModule->ADOConnection_Main;
        switch (entry) {
        case -1: {
            TForm_Quotation_Edit editor;
            editor.initialise();
            measure(&editor, &dialogs->faults, &dialogs->measured);
            break;
        }
        case -2: {
            TForm_Receipt receipt;
            receipt.QuotationNo = QStringLiteral("BJ0001");
            measure(&receipt, &dialogs->faults, &dialogs->measured);
            break;
        }
        case -3: {
            GoodsRecords records(c);
            records.showCategory(QVariant());
            records.startNew(1);
            Tfrm_Goods_edit editor(records, Tfrm_Goods_edit::Mode::Add, 1);
            measure(&editor, &dialogs->faults, &dialogs->measured);
            break;
        }
        case -4: {
            PartnerRecords records(c, PartnerKind::client());
            TForm_Client_Edit editor(records);
            measure(&editor, &dialogs->faults, &dialogs->measured);
            break;
        }
        case -5: {
            PayoutRecords records(c, QStringLiteral("2"));
            records.appendNew();
            Tfrm_payout_edit editor(records, Tfrm_payout_edit::Mode::Adding);
            measure(&editor, &dialogs->faults, &dialogs->measured);
            break;
        }
        case -6: {
            reports::TReport_Tessaly_Quotation report(1);
            measure(&report, &dialogs->faults, &dialogs->measured);
            break;
        }
        default:
            mainEntries()[entry].open();
        }
        const QStringList faults = dialogs->faults;
        const QStringList measured = dialogs->measured;
        ui::Dialogs::install(std::move(previous));
        QVERIFY2(!measured.isEmpty(), "no window was shown");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

int main(int argc, char *argv[])
{
    // One offscreen screen the size of what a 1366×768 desktop leaves.
    QTemporaryFile config;
    config.open();
    config.write(QStringLiteral(R"({"screens":[{"name":"screen","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96}]})")
                     .arg(kScreenWidth).arg(kScreenHeight).toUtf8());
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    qm::Application app(argc, argv);
    TestWindowSizes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowsizes.moc"

// The administration windows with sample data, to look at them as a user
// would (and to take screenshots of them). Works in a temporary program
// folder with a new installation; nothing of a real installation is touched.
//
//   quillmoor-adminwindows --window users|rights|parameters|settings|backups|restore|restore-ask|chooser|corp|password|picture
#include "admin/form_sys_systemsetting_picpath.h"
#include "admin/sys_changepassword_frm.h"
#include "admin/sys_restorebackup_frm.h"
#include "admin/sys_currcorpinfo_frm.h"
#include "admin/sys_systemsetting_frm.h"
#include "admin/sys_tablefieldstatus_frm.h"
#include "admin/sys_user_operation_frm.h"
#include "admin/sys_viewpicture_frm.h"
#include "admin/rightstree.h"
#include "ui/application.h"
#include "app/commandline.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/automaticbackup.h"
#include "db/builtinaccounts.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "db/query.h"
#include "ui/treelist.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace qm;

namespace {

// Fills the newly created book with two user groups, three users, unit and goods parameter values,
// and the company's details, so the windows below open with rows in them. It has to run after the
// book is opened on c. Each statement executes on its own as soon as it is built.
void sampleData(Connection &c)
{
    // Binds every map entry as the named placeholder of the same key, so each key must appear as
    // :key in the statement. QVariantMap walks its entries in key order, not in the order they
    // were written.
    const auto exec = [&](const QString &sql, const QVariantMap &values) {
        Query q(c, sql);
        for (auto it = values.begin(); it != values.end(); ++it)
            q.bind(it.key(), it.value());
        q.execute();
    };
    const QString user = QStringLiteral("INSERT INTO Sys_user (User_name, User_Group, type, telephone, email, Remark)"
                                        " VALUES (:n, :g, :t, :tel, :mail, :r)");
    // Rows of type 0 with User_Group "0" are the groups. The type-1 users below put a group's
    // User_name in User_Group, so the two must be spelled alike.
    exec(user, {{"n", QStringLiteral("销售组")}, {"g", "0"}, {"t", 0}, {"tel", ""}, {"mail", ""}, {"r", QStringLiteral("报价、收款与客户档案")}});
    exec(user, {{"n", QStringLiteral("仓库组")}, {"g", "0"}, {"t", 0}, {"tel", ""}, {"mail", ""}, {"r", QStringLiteral("出仓与货品")}});
    exec(user, {{"n", QStringLiteral("张伟")}, {"g", QStringLiteral("销售组")}, {"t", 1}, {"tel", "020-87654321"},
                {"mail", "zhangwei@example.cn"}, {"r", QStringLiteral("负责华南地区的酒店客户")}});
    exec(user, {{"n", QStringLiteral("王芳")}, {"g", QStringLiteral("销售组")}, {"t", 1}, {"tel", "13800138000"}, {"mail", ""}, {"r", ""}});
    exec(user, {{"n", QStringLiteral("李娜")}, {"g", QStringLiteral("仓库组")}, {"t", 1}, {"tel", ""}, {"mail", ""}, {"r", ""}});
    const QString value = QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName, blank1_Str, blank2_Str,"
                                         " blank3_Int, blank5_Int, blank6_Int) VALUES (:p, :v, :n, :s, :u, :pr, :q, :a)");
    // Both parameter lists go into Sys_Status_Describe, told apart by ParamentName. The unit rows
    // leave the five extra columns null.
    const QString units = QStringLiteral("计量单位");
    const QStringList unitNames{QStringLiteral("樘"), QStringLiteral("扇"), QStringLiteral("套"), QStringLiteral("平方米")};
    for (int i = 0; i < unitNames.size(); ++i)
        exec(value, {{"p", units}, {"v", QString::number(i + 1)}, {"n", unitNames[i]}, {"s", QVariant()}, {"u", QVariant()},
                     {"pr", QVariant()}, {"q", QVariant()}, {"a", QVariant()}});
    const QStringList goods{QStringLiteral("平开门"), QStringLiteral("推拉窗"), QStringLiteral("折叠门（铝合金）"), QStringLiteral("百叶窗")};
    // For goods row i: size (800 + 100·i)×2000, unit i % 3 + 1, price 380.5 + 120·i, quantity i +
    // 2, and amount price × quantity. So i = 3 gives 1100×2000, unit 1, 740.5, 5 and 3702.5. The
    // unit values 1 to 3 are among the StatusValue strings of the units inserted above.
    for (int i = 0; i < goods.size(); ++i)
        exec(value, {{"p", QStringLiteral("货品名称")}, {"v", QString::number(i + 1)}, {"n", goods[i]},
                     {"s", QStringLiteral("%1×%2").arg(800 + 100 * i).arg(2000)}, {"u", QString::number(i % 3 + 1)},
                     {"pr", 380.5 + 120 * i}, {"q", i + 2}, {"a", (380.5 + 120 * i) * (i + 2)}});
    // Has no WHERE, so it rewrites every Sys_Corp row the new installation holds.
    exec(QStringLiteral("UPDATE Sys_Corp SET Corp_name = :n, Corp_telephone = :t, Corp_address = :a, Tax_no = :x,"
                        " Bank_code = :b, Linkman_name = :l, Linkman_telephone = :lt, Linkman_email = :e"),
         {{"n", QStringLiteral("广州市白云酒店用品有限公司")}, {"t", "020-36251234"}, {"a", QStringLiteral("广州市白云区机场路1号")},
          {"x", "440111190012345678"}, {"b", QStringLiteral("中国工商银行白云支行 3602 0012 3456 7890")},
          {"l", QStringLiteral("陈静")}, {"lt", "13912345678"}, {"e", "chenjing@example.cn"}});
}

// Draws a 420×300 picture, writes it as a JPEG into folder under a fixed name and returns that
// path. A second call in the same folder overwrites the file.
QString samplePicture(const QString &folder)
{
    QImage image(420, 300, QImage::Format_RGB32);
    QPainter p(&image);
    // Runs from y 0 to 300, the image height, so the gradient spans the whole picture from top to
    // bottom.
    QLinearGradient g(0, 0, 0, 300);
    g.setColorAt(0, QColor(0xE8, 0xF0, 0xFF));
    g.setColorAt(1, QColor(0x9F, 0xB8, 0xE0));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(QColor(0x5A, 0x3A, 0x1A), 6));
    p.setBrush(QColor(0xC8, 0x9A, 0x60));
    p.drawRect(140, 40, 140, 230);
    p.drawEllipse(QPointF(255, 160), 8, 8);
    p.end();
    const QString file = folder + QStringLiteral("/SP00000001.jpg");
    image.save(file, "JPG");
    return file;
}

} // namespace

int main(int argc, char **argv)
{
    {
        // Answered before the application object, so without a display too.
        QCommandLineParser parser;
        parser.setApplicationDescription(QStringLiteral("The administration windows with sample data, in a temporary program folder."));
        parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("--window users|rights|parameters|settings|backups|restore|restore-ask|chooser|corp|password|picture"));
        qm::readCommandLine(argc, argv, parser, false);
    }
    Application app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // indexOf gives -1 without --window, so users is shown. When --window is the last argument,
    // value(at + 1) is an empty string, which, like any unknown name, reaches the final else and
    // opens the picture window.
    const int at = int(args.indexOf(QStringLiteral("--window")));
    const QString which = at >= 0 ? args.value(at + 1) : QStringLiteral("users");

    // The folder is removed with its contents when main returns. It is declared before module and
    // window, so they are destroyed before the folder goes.
    QTemporaryDir dir;
    // Points the login state at the temporary folder before Installation::create, whose config.ini
    // the second call reads back from there.
    initialiseLoginState(dir.path());
    Installation::create(QStringLiteral("sample-only"));
    initialiseLoginState(dir.path()); // again, to read the config.ini the installation wrote
    TDataModule1 module;
    // Opens the first account book of the new installation, its path resolved against the program
    // folder. sampleData and every window below work on this connection.
    module.ADOConnection_Main.openFile(ProgramFolder::resolve(Installation::firstBookPath()));
    sampleData(module.ADOConnection_Main);
    // The current user is set before any window below is constructed.
    CurrentUser().set(superUserName(), QString(), administratorsGroupName());

    std::unique_ptr<QDialog> window;
    // Both names open the same users window: users focuses a user, while rights focuses a group
    // and also unfolds the rights tree.
    if (which == QLatin1String("users") || which == QLatin1String("rights")) {
        auto *users = new TSys_User_Operation_Frm;
        users->userTree()->expandAll();
        if (which == QLatin1String("users")) {
            // The name must match a user inserted by sampleData.
            users->focusUser(QStringLiteral("张伟"));
        } else {
            users->focusUser(QStringLiteral("销售组"));
            users->rightsTree()->expandAll();
        }
        window.reset(users);
    } else if (which == QLatin1String("parameters")) {
        auto *parameters = new TSys_TableFieldStatus_frm;
        parameters->focusParameter(QStringLiteral("货品名称"));
        window.reset(parameters);
    } else if (which == QLatin1String("settings") || which == QLatin1String("backups")) {
        window = std::make_unique<TSYS_SystemSetting_Frm>();
        // Selects the second tab of the first QTabWidget found among the dialog's children.
        if (which == QLatin1String("backups"))
            window->findChild<QTabWidget *>()->setCurrentIndex(1);
    } else if (which.startsWith(QLatin1String("restore"))) {
        // A few backups of other days, the one before an upgrade among them.
        const QDateTime now = QDateTime::currentDateTime();
        // Inserted before any backup is written, so the quotation is in the book each backup is
        // taken from. Its date, 45 days back, is older than every backup.
        Query quotation(module.ADOConnection_Main, QStringLiteral("INSERT INTO Quotation_Head (BillNo, Order_Date) VALUES (:no, :date)"));
        quotation.bind(QStringLiteral("no"), QStringLiteral("BJ2026120001")).bind(QStringLiteral("date"), now.addDays(-45)).execute();
        // Each backup is dated daysAgo days and as many hours back: 40 gives now less 40 days and
        // 40 hours, and 1 gives now less one day and one hour.
        for (int daysAgo : {40, 9, 2, 1})
            AutomaticBackup::write(module.ADOConnection_Main, BackupSettings::read(), now.addDays(-daysAgo).addSecs(-3600 * daysAgo));
        AutomaticBackup::ofHeldBook(module.ADOConnection_Main, BackupSettings::read(), now.addDays(-5), 7, true);
        auto *restore = new TSYS_RestoreBackup_Frm(module.ADOConnection_Main.filePath());
        if (which == QLatin1String("restore-ask"))
            QTimer::singleShot(800, restore, [restore] { restore->restoreButton()->click(); });
        window.reset(restore);
    } else if (which == QLatin1String("chooser")) {
        auto *chooser = new TForm_Sys_SystemSetting_picPath;
        chooser->setStartFolder(QStringLiteral("/usr/share"));
        window.reset(chooser);
    } else if (which == QLatin1String("corp")) {
        window = std::make_unique<TSYS_CurrCorpInfo_Frm>();
    } else if (which == QLatin1String("password")) {
        window = std::make_unique<TSYS_ChangePassword_Frm>();
    } else {
        // The picture lives in the temporary folder, which outlasts the window.
        window = std::make_unique<TSys_ViewPicture_Frm>(samplePicture(dir.path()), QStringLiteral("货品编号：SP00000001    平开门（实木）  800×2000"),
                                                        QStringLiteral("SP00000001_平开门"));
    }
    window->show();
    return app.exec();
}

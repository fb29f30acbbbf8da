// quillmoor-orderforms-demo WINDOW [OUT.pdf]
// Opens an order-form window over a fresh account book with sample order
// forms, for looking at the windows:
//   list | editor | line | tracking
// or writes a printout to a PDF file (after generating the derived forms):
//   receipt OUT.pdf | workform OUT.pdf | wareout OUT.pdf | shipment OUT.pdf

#include "ui/application.h"
#include "app/commandline.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "db/query.h"
#include "documents/orderformgenerators.h"
#include "documents/orvane_order_form_goodsedit_frm.h"
#include "documents/tfrm_gainbill.h"
#include "documents/tfrm_gainbill_list.h"
#include "documents/tfrm_productiontracking.h"
#include "documents/treport_orvane_shipment_form_frm.h"
#include "reports/engine/exporters.h"
#include "tools/demofolder.h"

#include <QTemporaryDir>

using namespace qm;

namespace {

// Binds the list by position to placeholders named v0, v1, … and then executes, so each :vN in the
// statement takes values[N]; one value may be used by several placeholders with the same number.
void exec(Connection &c, const QString &sql, const QVariantList &values = {})
{
    Query q(c, sql);
    for (int i = 0; i < values.size(); ++i)
        q.bind(QStringLiteral("v%1").arg(i), values[i]);
    q.execute();
}

// Adds one Sys_Status_Describe row, with the value stored as text. The extras fill blank1_Str,
// blank2_Str, blank3_Int, blank5_Int and blank6_Int in that order. QVariantList::value gives a
// null QVariant past the end, so a call without extras leaves all five columns null.
void addParameter(Connection &c, const QString &parameter, int value, const QString &name,
                  const QVariantList &extras = {})
{
    exec(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName, blank1_Str, blank2_Str,"
                           " blank3_Int, blank5_Int, blank6_Int) VALUES (:v0, :v1, :v2, :v3, :v4, :v5, :v6, :v7)"),
         {parameter, QString::number(value), name, extras.value(0), extras.value(1), extras.value(2), extras.value(3),
          extras.value(4)});
}

// The first UPDATE has no WHERE, so it rewrites every Sys_Corp row. It relies on the fresh book
// already holding the company row.
void fillSampleData(Connection &c)
{
    exec(c, QStringLiteral("UPDATE Sys_Corp SET Corp_name = :v0, Corp_telephone = :v1, Corp_address = :v2"),
         {QStringLiteral("鹏程门窗有限公司"), QStringLiteral("020-8888 6666"), QStringLiteral("广州市天河区体育西路123号")});
    exec(c, QStringLiteral("INSERT INTO Client (Corp_code, Linkman_name, Corp_name, LinkMan_mobile) VALUES ('00001', '陈志强', '白云宾馆', '13800138000')"));
    // Values 1 to 3 of this parameter group are the name numbers that the line table below refers
    // to, and units 1 and 2 and series 1 and 2 are referred to the same way.
    addParameter(c, QStringLiteral("货品名称"), 1, QStringLiteral("平开窗"), {QStringLiteral("1200*1500"), QStringLiteral("1"), 350, 2, 700});
    addParameter(c, QStringLiteral("货品名称"), 2, QStringLiteral("推拉门"), {QStringLiteral("2000*2400"), QStringLiteral("1"), 1280, 1, 1280});
    addParameter(c, QStringLiteral("货品名称"), 3, QStringLiteral("防盗门"), {QStringLiteral("960*2050"), QStringLiteral("2"), 2100, 1, 2100});
    addParameter(c, QStringLiteral("计量单位"), 1, QStringLiteral("樘"));
    addParameter(c, QStringLiteral("计量单位"), 2, QStringLiteral("套"));
    addParameter(c, QStringLiteral("货品系列"), 1, QStringLiteral("铝合金窗"));
    addParameter(c, QStringLiteral("货品系列"), 2, QStringLiteral("铝合金门"));
    addParameter(c, QStringLiteral("锁具-型号"), 1, QStringLiteral("月牙锁"));
    addParameter(c, QStringLiteral("锁具-型号"), 2, QStringLiteral("执手锁"));
    const QStringList hotels = {QStringLiteral("白云宾馆"), QStringLiteral("花园酒店"), QStringLiteral("五洲宾馆"), QStringLiteral("海景大酒店")};
    const QStringList people = {QStringLiteral("陈志强"), QStringLiteral("黄丽"), QStringLiteral("李明"), QStringLiteral("吴海")};
    // Makes four order heads, SK240501 to SK240504. Each order date is 3 days earlier than the one
    // before: f = 2 gives today minus 6 days, with the send date 7 days after it. Only the first
    // head carries client code 00001, the client inserted above. Only the fourth has isPay 1, and
    // only the second has preferential 50. The earnest runs 500, 1000, 1500, 2000.
    for (int f = 0; f < hotels.size(); ++f) {
        const QString code = QStringLiteral("SK24050%1").arg(f + 1);
        const QDate day = QDate::currentDate().addDays(-3 * f);
        // :v2 appears twice, so Keyin_Date always equals Order_Date.
        exec(c, QStringLiteral("INSERT INTO Orvane_Order_Form_head (Order_Form_Code, corp_code, Order_Date, Send_Date, Keyin_Date, Link_man,"
                               " User_name, Remark_ShipmentForm, IsDelete, isPigeonhole, isPay, earnest, preferential, telephon, Gain_Customer_Name)"
                               " VALUES (:v0, :v1, :v2, :v3, :v2, :v4, '张三', :v5, 0, 0, :v6, :v7, :v8, :v9, :v10)"),
             {code, f == 0 ? QStringLiteral("00001") : QString(), QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(7), QTime(0, 0)),
              people[f], QStringLiteral("三楼客房更换门窗，送货前电话联系"), f == 3 ? 1 : 0, 500 * (f + 1), f == 1 ? 50 : 0,
              QStringLiteral("020-3888 12%1").arg(f), hotels[f]});
        // Line templates. name, series, unit and lock are StatusValue numbers of the parameter
        // rows added above, not row ids.
        const struct { int name, series, unit; double qty, price; int lock; const char *fittings; const char *work; } lines[] = {
            {1, 1, 1, 4, 350, 1, "月牙锁扣 4个", "304房，加纱网"},
            {1, 1, 1, 2, 360, 1, "", "305房"},
            {2, 2, 1, 1, 1280, 2, "执手 1套 合页 3片", "大堂侧门"},
            {3, 2, 2, 1, 2100, 2, "", "员工通道"},
        };
        // Even f gets all four lines and odd f only the first three. So SK240501 and SK240503 have
        // four lines, and SK240502 and SK240504 have three.
        for (int l = 0; l < 4 - (f % 2); ++l) {
            const auto &x = lines[l];
            exec(c, QStringLiteral("INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code, Goods_Type, Goods_name, QTY, Goods_Unit,"
                                   " Model_Size, Lock_Size, Lock_Fittings, Goods_Status, Remark_WorkForm, Remark_ShipmentForm, Price, Total_Price)"
                                   " VALUES (:v0, :v1, :v2, :v3, :v4, :v5, :v6, :v7, :v8, 0, :v9, :v10, :v11, :v12)"),
                 {code, QStringLiteral("HP%1%2").arg(f + 1).arg(l + 1, 3, 10, QLatin1Char('0')), x.series, x.name, x.qty, x.unit,
                  l < 2 ? QStringLiteral("1200*1500") : QStringLiteral("2000*2400"), x.lock, QString::fromUtf8(x.fittings),
                  QString::fromUtf8(x.work), l == 0 ? QStringLiteral("易碎品") : QString(), x.price, x.qty * x.price});
        }
    }
    // Production details the workshop reads, and lines at different stages.
    addParameter(c, QStringLiteral("型材颜色"), 1, QStringLiteral("香槟金"));
    addParameter(c, QStringLiteral("货品规格-锁位"), 1, QStringLiteral("左开"));
    addParameter(c, QStringLiteral("玻璃-品种1"), 1, QStringLiteral("钢化玻璃"));
    addParameter(c, QStringLiteral("玻璃-品种2"), 1, QStringLiteral("磨砂"));
    addParameter(c, QStringLiteral("锁具-安装情况"), 1, QStringLiteral("厂内安装"));
    // This UPDATE has no WHERE, so every detail line of every form gets the same production
    // details, each pointing at value 1 of the groups just added.
    exec(c, QStringLiteral("UPDATE Orvane_Order_Form_Detail SET Colour = 1, Model_DiJiao = :v0, Model_Lock_Position = 1,"
                           " Glass_Technics = :v1, Glass_Type = 1, Glass_Type2 = 1, Lock_Install_Condition = 1"),
         {QStringLiteral("地脚30"), QStringLiteral("中空")});
    exec(c, QStringLiteral("UPDATE Orvane_Order_Form_Detail SET Goods_Status = 1 WHERE Goods_Code IN ('HP1001', 'HP2001', 'HP3002')"));
    exec(c, QStringLiteral("UPDATE Orvane_Order_Form_Detail SET Goods_Status = 2 WHERE Goods_Code IN ('HP1002', 'HP4001')"));
}

} // namespace

int main(int argc, char **argv)
{
    {
        // Answered before the application object, so without a display too.
        QCommandLineParser parser;
        parser.setApplicationDescription(QStringLiteral("Opens an order-form window over a fresh account book with sample order forms:\n  list | editor | line | tracking\nor writes a printout to a PDF file (after generating the derived forms):\n  receipt | workform | wareout | shipment  OUT.pdf"));
        parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("WINDOW [OUT.pdf]"));
        qm::readCommandLine(argc, argv, parser, false);
    }
    Application app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("订货管理系统"));
    const QStringList args = QCoreApplication::arguments();
    // A missing argument, or any name not matched below, ends at the list window.
    const QString what = args.value(1, QStringLiteral("list"));

    // The temporary folder is removed when main returns. Report templates are read from its Report
    // subfolder by the pdf lambda.
    QTemporaryDir dir;
    tools::setUpDemoFolder(dir.path());
    TDataModule1 module;
    Connection &c = module.ADOConnection_Main;
    // fillSampleData writes into the book opened here. The book is the installation's first book
    // path, resolved against the program folder.
    c.openFile(ProgramFolder::resolve(Installation::firstBookPath()));
    // The current user has the same name that the sample heads store as User_name and that the
    // generator below is given.
    CurrentUser().set(QStringLiteral("张三"), QString(), QStringLiteral("管理员组"));
    fillSampleData(c);

    // The first sample form: the only one with a client code, and one with four lines.
    const QString code = QStringLiteral("SK240501");
    // Used only by the printout commands; without a second argument the PDF goes to out.pdf in the
    // working directory.
    const QString out = args.value(2, QStringLiteral("out.pdf"));
    OrderFormGenerator generator(c, QStringLiteral("张三"));
    // Fills the named template from the demo folder with the statement and its bound values, and
    // writes it to out. It returns 0 so main can return it as the exit status.
    auto pdf = [&](const QString &templateName, const QString &sql, const QVariantMap &values) {
        const auto report = reports::prepareFromStatement(dir.path() + QStringLiteral("/Report/") + templateName, sql, values);
        reports::exportPdf(report, out);
        return 0;
    };
    // statementFor fills this map through its pointer. pdf takes the map by reference and reads it
    // only in its body, so the lambda sees the filled map after the argument is evaluated.
    QVariantMap values;
    if (what == QLatin1String("receipt"))
        return pdf(QStringLiteral("Orvane_ShipmentForm.rmf"), TReport_Orvane_Shipment_Form_Frm::statementFor(code, &values), values);
    // Pairs each command with the generator kind and the print kind of the same form.
    const struct { const char *name; OrderFormGenerator::Kind kind; TReport_Orvane_DerivedForm_Frm::Kind print; } derived[] = {
        {"workform", OrderFormGenerator::Kind::WorkForm, TReport_Orvane_DerivedForm_Frm::Kind::WorkForm},
        {"wareout", OrderFormGenerator::Kind::WareOutForm, TReport_Orvane_DerivedForm_Frm::Kind::WareOutForm},
        {"shipment", OrderFormGenerator::Kind::ShipmentForm, TReport_Orvane_DerivedForm_Frm::Kind::ShipmentForm}};
    for (const auto &d : derived) {
        if (what == QLatin1String(d.name)) {
            // The derived form is generated before its printout is prepared, as the usage text
            // says.
            generator.generate(d.kind, code);
            return pdf(TReport_Orvane_DerivedForm_Frm::templateFor(d.print),
                       TReport_Orvane_DerivedForm_Frm::statementFor(d.print, code, &values), values);
        }
    }

    // window owns what is shown. editor is held apart because the line window is built over
    // editor->document(), so the editor has to stay alive as long as the line window.
    std::unique_ptr<QDialog> window;
    std::unique_ptr<Tfrm_GainBill> editor;
    if (what == QLatin1String("editor") || what == QLatin1String("line")) {
        editor = std::make_unique<Tfrm_GainBill>(Tfrm_GainBill::Existing, code);
        editor->show();
        if (what == QLatin1String("line")) {
            editor->document().lines().setCurrent(0);
            window = std::make_unique<TOrvane_Order_Form_GoodsEdit_Frm>(editor->document(), TOrvane_Order_Form_GoodsEdit_Frm::Existing);
        } else {
            // For "editor" the editor itself is the window, and editor is left empty.
            window = std::move(editor);
        }
    } else if (what == QLatin1String("tracking")) {
        window = std::make_unique<TFrm_ProductionTracking>();
    } else {
        window = std::make_unique<Tfrm_GainBill_list>();
    }
    window->show();
    // The event loop's result is the exit status once the windows are closed.
    return app.exec();
}

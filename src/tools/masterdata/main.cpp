// quillmoor-masterdata-demo WINDOW [OUT.pdf]
// Opens one master-data window over a fresh account book filled with sample
// data, for looking at the windows (and taking screenshots of them):
//   clients | providers | goods | goods-select | units | client-edit | provider-edit | goods-edit
//   quotations | quotation-edit | receipts | query-panel
//   client-documents | client-links | statement | aging
//   import-goods FILE [check]   the goods import window with FILE read (and checked)
// or writes a printout to a PDF file: labels OUT.pdf | provider-sheet OUT.pdf
//   | quotation1 OUT.pdf | quotation2 OUT.pdf | caigou OUT.pdf | shouju OUT.pdf

#include "ui/application.h"
#include "app/commandline.h"
#include "tools/demofolder.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "db/query.h"
#include "documents/quotationdocument.h"
#include "documents/quotationreceipts.h"
#include "documents/tform_quotation_edit.h"
#include "documents/tform_quotation_list.h"
#include "documents/tform_receipt.h"
#include "documents/tfrm_clientdocuments.h"
#include "documents/tquery_panel_frm.h"
#include "imports/tfrm_import.h"
#include "masterdata/tbase_goods_frm.h"
#include "masterdata/tbase_unit_frm.h"
#include "masterdata/tform_client_edit.h"
#include "masterdata/tform_client_list.h"
#include "masterdata/tform_provider_edit.h"
#include "masterdata/tform_provider_list.h"
#include "masterdata/tfrm_clientlinks.h"
#include "masterdata/tfrm_goods_edit.h"
#include "reports/engine/exporters.h"
#include "reports/report_previwe_frame.h"
#include "reports/reportform.h"
#include "reports/treport_agedreceivables.h"
#include "reports/treport_caigou.h"
#include "reports/treport_clientstatement.h"
#include "reports/treport_tessaly_quotation.h"
#include "reports/treport_tessaly_shouju.h"
#include "reports/tquickreport_clientaddr.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace qm;

namespace {

// Binds each value to a placeholder named v plus its list index, so the statement must use :v0,
// :v1, … in the same order as the list. An empty list runs the statement with no binds. The
// statement is executed and no result is read.
void exec(Connection &c, const QString &sql, const QVariantList &values)
{
    Query q(c, sql);
    for (int i = 0; i < values.size(); ++i)
        q.bind(QStringLiteral("v%1").arg(i), values[i]);
    q.execute();
}

// Inserts one category row and returns its new id through RETURNING. The table name is pasted into
// the statement text because a placeholder cannot name a table. Callers pass 1 as the parent for
// top-level groups and a returned id for nested ones.
int category(Connection &c, const QString &table, const QString &name, int parent)
{
    Query q(c, QStringLiteral("INSERT INTO %1 (Class_name, Parent_id, ico_no) VALUES (:n, :p, 0) RETURNING id").arg(table));
    return q.bind(QStringLiteral("n"), name).bind(QStringLiteral("p"), parent).open().asInt(QStringLiteral("id"));
}

/// A goods picture drawn in code: a cup or plate on a soft background.
void drawPicture(const QString &path, const QColor &colour, bool plate)
{
    // The background is filled before any painting, so the image has no undefined pixels.
    QImage image(480, 360, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF1, 0xEA));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is a darker shade of the fill colour, drawn with a 4-pixel pen.
    p.setPen(QPen(colour.darker(150), 4));
    p.setBrush(colour);
    // Both plate ellipses are centred on (240, 185): 60 + 360/2 and 110 + 150/2 for the rim, 130 +
    // 220/2 and 140 + 90/2 for the lighter well.
    if (plate) {
        p.drawEllipse(QRectF(60, 110, 360, 150));
        p.setBrush(colour.lighter(130));
        p.drawEllipse(QRectF(130, 140, 220, 90));
    } else {
        // The cup body spans x 150 to 310. The handle's bounding box starts at 290, so the handle
        // overlaps the body's right edge. Arc angles are in sixteenths of a degree: it starts at
        // −90° and sweeps 180° through 0°, which draws the right half of the ellipse.
        p.drawRoundedRect(QRectF(150, 90, 160, 200), 20, 20);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(290, 140, 80, 90), -90 * 16, 180 * 16);
    }
    // Saved as JPEG at quality 90. A failed save is not reported.
    image.save(path, "JPEG", 90);
}

void fillSampleData(Connection &c)
{
    // Has no WHERE clause, so every Sys_Corp row gets this name and telephone.
    exec(c, QStringLiteral("UPDATE Sys_Corp SET Corp_name = :v0, Corp_telephone = :v1"),
         {QStringLiteral("鹏程酒店用品有限公司"), QStringLiteral("020-8888 6666")});
    // Builds a two-level tree: south and abroad hang from parent 1, and gz and sz sit under south.
    // The ids are kept to fill each client's GroupClass.
    const int south = category(c, QStringLiteral("Client_group"), QStringLiteral("华南地区"), 1);
    const int gz = category(c, QStringLiteral("Client_group"), QStringLiteral("广州"), south);
    const int sz = category(c, QStringLiteral("Client_group"), QStringLiteral("深圳"), south);
    const int abroad = category(c, QStringLiteral("Client_group"), QStringLiteral("海外客户"), 1);
    // Prepared once as text and reused for every client. Each value list must hold exactly 14
    // entries in column order, and QVariant() binds NULL.
    const QString client = QStringLiteral(
        "INSERT INTO Client (Corp_code, Linkman_name, Corp_name, China_Linkman_name, LinkMan_Telephone, Linkman_foreign_telephone,"
        " QQ, Linkman_Fax, Linkman_country, Linkman_Email, remark, GroupClass, Corp_address, recipients)"
        " VALUES (:v0, :v1, :v2, :v3, :v4, :v5, :v6, :v7, :v8, :v9, :v10, :v11, :v12, :v13)");
    exec(c, client, {QStringLiteral("00001"), QStringLiteral("陈志强"), QStringLiteral("白云宾馆"), QStringLiteral("刘芳"), QStringLiteral("020-83331234"),
                     QStringLiteral("+852 2345 6789"), QStringLiteral("123456"), QStringLiteral("020-83331235"), QStringLiteral("中国"),
                     QStringLiteral("chen@baiyun.cn"), QStringLiteral("老客户，月结"), gz, QStringLiteral("广州市越秀区环市东路367号"), QStringLiteral("陈志强 经理")});
    exec(c, client, {QStringLiteral("00002"), QStringLiteral("黄丽"), QStringLiteral("花园酒店"), QStringLiteral("张伟"), QStringLiteral("020-83338989"),
                     QVariant(), QStringLiteral("888321"), QVariant(), QStringLiteral("中国"), QStringLiteral("huang@garden.cn"), QVariant(), gz,
                     QStringLiteral("广州市越秀区解放北路368号"), QStringLiteral("采购部 黄丽")});
    exec(c, client, {QStringLiteral("00003"), QStringLiteral("李明"), QStringLiteral("五洲宾馆"), QStringLiteral("王强"), QStringLiteral("0755-82345678"),
                     QVariant(), QVariant(), QStringLiteral("0755-82345679"), QStringLiteral("中国"), QVariant(), QStringLiteral("需开增值税发票"), sz,
                     QStringLiteral("深圳市福田区深南大道6001号"), QStringLiteral("李明")});
    exec(c, client, {QStringLiteral("00005"), QStringLiteral("John Smith"), QStringLiteral("Harbour View Hotel"), QStringLiteral("周杰"), QStringLiteral("020-87654321"),
                     QStringLiteral("+61 2 9123 4567"), QVariant(), QVariant(), QStringLiteral("Australia"), QStringLiteral("john@harbourview.com.au"),
                     QStringLiteral("海运，FOB 广州"), abroad, QStringLiteral("12 Circular Quay West\nSydney NSW 2000"), QStringLiteral("Mr. John Smith")});
    exec(c, client, {QStringLiteral("00006"), QStringLiteral("Ahmed Ali"), QStringLiteral("Desert Palace Resort"), QStringLiteral("周杰"), QVariant(),
                     QStringLiteral("+971 4 555 0101"), QVariant(), QVariant(), QStringLiteral("UAE"), QStringLiteral("ahmed@desertpalace.ae"), QVariant(), abroad,
                     QStringLiteral("Jumeirah Beach Road, Dubai"), QStringLiteral("Purchasing Dept.")});
    // This client's GroupClass is 1, the parent of the top-level groups, rather than one of the
    // groups just created.
    exec(c, client, {QStringLiteral("00008"), QStringLiteral("吴海"), QStringLiteral("海景大酒店"), QStringLiteral("吴海"), QStringLiteral("0756-3322110"),
                     QVariant(), QVariant(), QVariant(), QStringLiteral("中国"), QVariant(), QVariant(), 1, QStringLiteral("珠海市香洲区情侣路99号"), QStringLiteral("吴海 总经理")});

    const int ceramics = category(c, QStringLiteral("Provider_group"), QStringLiteral("陶瓷厂"), 1);
    const int linen = category(c, QStringLiteral("Provider_group"), QStringLiteral("布草厂"), 1);
    // Sixteen placeholders, v0 to v15. GroupClass is v14 and takes a provider group id.
    const QString provider = QStringLiteral(
        "INSERT INTO Provider (Corp_code, provider_name, provider_Corp_Name, provider_mobile, provider_Fax, provider_Telephone, provider_Linkman1,"
        " provider_Linkman1_Tel, provider_BankUserName, provider_BankNo1, provider_Send_Tel, provider_Receipt_Tel, provider_Corp_Address, remark, GroupClass, provider_QQ)"
        " VALUES (:v0, :v1, :v2, :v3, :v4, :v5, :v6, :v7, :v8, :v9, :v10, :v11, :v12, :v13, :v14, :v15)");
    exec(c, provider, {QStringLiteral("00004"), QStringLiteral("梁国华"), QStringLiteral("佛山市石湾陶瓷制品厂"), QStringLiteral("13902811234"),
                       QStringLiteral("0757-82701235"), QStringLiteral("0757-82701234"), QStringLiteral("梁小姐"), QStringLiteral("13802765432"),
                       QStringLiteral("梁国华"), QStringLiteral("6222 0236 0201 8877 123"), QStringLiteral("0757-82709999"), QStringLiteral("020-86661234"),
                       QStringLiteral("佛山市禅城区石湾镇跃进路18号"), QStringLiteral("每月25日对账"), ceramics, QStringLiteral("551234")});
    exec(c, provider, {QStringLiteral("00007"), QStringLiteral("何志明"), QStringLiteral("潮州枫溪瓷业有限公司"), QStringLiteral("13712345678"),
                       QVariant(), QStringLiteral("0768-6281234"), QStringLiteral("何先生"), QStringLiteral("13712345678"), QStringLiteral("潮州枫溪瓷业有限公司"),
                       QStringLiteral("4400 1234 5678 9012"), QVariant(), QVariant(), QStringLiteral("潮州市枫溪区如意路5号"), QVariant(), ceramics, QVariant()});
    exec(c, provider, {QStringLiteral("00009"), QStringLiteral("徐红"), QStringLiteral("南通家纺布草厂"), QStringLiteral("13962887766"), QVariant(),
                       QStringLiteral("0513-85123456"), QStringLiteral("徐红"), QStringLiteral("13962887766"), QStringLiteral("徐红"),
                       QStringLiteral("6217 0013 2000 1234"), QStringLiteral("0513-85128888"), QStringLiteral("020-86662222"),
                       QStringLiteral("南通市通州区川姜镇工业园"), QStringLiteral("布草含运费"), linen, QVariant()});
    // The customer_provider counter is set to 00009. That is the highest code handed out across
    // clients (00001 to 00008) and providers (00004, 00007, 00009), which draw codes from one
    // sequence.
    exec(c, QStringLiteral("UPDATE Sys_ID_Autoincrement SET CurrID = '00009' WHERE tablename = 'customer_provider'"), {});

    // Unit codes are plain ASCII, read as Latin-1. Names are non-ASCII literals, read as UTF-8.
    // Remarks are NULL.
    for (const auto &u : {std::pair{"UN001", "个"}, {"UN002", "箱"}, {"UN003", "套"}, {"UN004", "打"}, {"UN005", "条"}})
        exec(c, QStringLiteral("INSERT INTO unit (unit_code, Unit_name, remark) VALUES (:v0, :v1, :v2)"),
             {QString::fromLatin1(u.first), QString::fromUtf8(u.second), QVariant()});
    // The unit counter is set to match the last unit code inserted.
    exec(c, QStringLiteral("UPDATE Sys_ID_Autoincrement SET CurrID = 'UN005' WHERE tablename = 'unit'"), {});

    // Goods groups: cups and plates under tableware, and linens at the top level beside it.
    const int tableware = category(c, QStringLiteral("goods_group"), QStringLiteral("餐具"), 1);
    const int cups = category(c, QStringLiteral("goods_group"), QStringLiteral("杯子"), tableware);
    const int plates = category(c, QStringLiteral("goods_group"), QStringLiteral("盘碟"), tableware);
    const int linens = category(c, QStringLiteral("goods_group"), QStringLiteral("布草"), 1);
    // The picture folder is created first, because drawPicture saves straight into it.
    QDir().mkpath(GoodsPicPath());
    // Thirteen placeholders, v0 to v12. The entry person and both timestamps are fixed literals in
    // the statement text.
    const QString goods = QStringLiteral(
        "INSERT INTO goods (code, Goods_name, Corp_Goods_Code, Goods_size, Goods_unit, purchase_price, Default_price, Default_Qty, Default_TotalPrice,"
        " Provide_corp, Keyin_person, Keyin_time, Update_time, remark, Goods_class, PicturePath)"
        " VALUES (:v0, :v1, :v2, :v3, :v4, :v5, :v6, :v7, :v8, :v9, '张三', '2024-05-18 09:30:00', '2024-05-20 15:12:00', :v10, :v11, :v12)");
    // One goods row. Only the first three items set picture; colour and plate matter only for
    // those.
    struct G { const char *code, *name, *maker, *size, *unit; double buy, price, qty; const char *provider, *remark; int group; bool picture; QColor colour; bool plate; };
    const G items[] = {
        {"SP00000001", "骨瓷咖啡杯", "SW-C220", "220ml 白色金边", "UN001", 8.5, 15, 120, "00004", "酒店大堂吧专用", cups, true, QColor(0xFA, 0xFA, 0xF5), false},
        {"SP00000002", "玻璃水杯", "GL-300", "300ml 加厚", "UN004", 18, 32, 50, "00007", "", cups, true, QColor(0xB8, 0xD8, 0xE8), false},
        {"SP00000003", "釉下彩汤盘", "FX-9", "9寸 青花", "UN001", 12, 22.5, 200, "00007", "易碎，木箱包装", plates, true, QColor(0x4A, 0x6F, 0xB0), true},
        {"SP00000004", "平盘", "FX-10", "10寸 纯白", "UN001", 9.8, 18, 300, "00004", "", plates, false, QColor(), false},
        {"SP00000005", "全棉浴巾", "NT-7014", "70×140cm 32支", "UN005", 26, 45, 100, "00009", "客房用", linens, false, QColor(), false},
        {"SP00000006", "枕套", "NT-4874", "48×74cm", "UN005", 11, 19.5, 400, "00009", "", linens, false, QColor(), false},
    };
    for (const G &g : items) {
        QString picture;
        if (g.picture) {
            // Only the file name, for example SP00000001.jpg, is stored in PicturePath. The file
            // is written to GoodsPicPath() plus that name, so the path must already end in a
            // separator.
            picture = QString::fromLatin1(g.code) + QStringLiteral(".jpg");
            drawPicture(GoodsPicPath() + picture, g.colour, g.plate);
        }
        // Default_TotalPrice is derived as price × qty, for example 15 × 120 = 1800 or 22.5 × 200
        // = 4500. An empty remark or a missing picture is bound as NULL.
        exec(c, goods, {QString::fromLatin1(g.code), QString::fromUtf8(g.name), QString::fromLatin1(g.maker), QString::fromUtf8(g.size),
                        QString::fromLatin1(g.unit), g.buy, g.price, g.qty, g.price * g.qty, QString::fromLatin1(g.provider),
                        QString::fromUtf8(g.remark).isEmpty() ? QVariant() : QVariant(QString::fromUtf8(g.remark)), g.group,
                        picture.isEmpty() ? QVariant() : QVariant(picture)});
    }
    // The goods counter is set to the last sample code, SP00000006.
    exec(c, QStringLiteral("UPDATE Sys_ID_Autoincrement SET CurrID = 'SP00000006' WHERE tablename = 'goods'"), {});
}

/// Three quotations with lines and receipts, written through the program's
/// own document classes. Returns the number of the first one.
QString fillSampleQuotations(Connection &c)
{
    // The company address is set before any document is created.
    exec(c, QStringLiteral("UPDATE Sys_Corp SET Corp_address = :v0"), {QStringLiteral("广州市白云区机场路1288号鹏程大厦5楼")});
    // The third is typed by hand, without its client: the client list's
    // 按名称关联单据 finds it by its hotel's name.
    struct Q { const char *code, *client, *hotel, *country, *phone, *remark; double freight, earnest, discount; QStringList goods; };
    // Only the third entry has an empty code. It has no freight-free discount and no earnest
    // money.
    const Q quotations[] = {
        {"00001", "陈志强", "白云宾馆", "中国", "020-83331234", "大堂吧及西餐厅更新餐具，6月底前到货", 150, 2000, 50,
         {"SP00000001", "SP00000002", "SP00000003", "SP00000004", "SP00000005", "SP00000006"}},
        {"00005", "John Smith", "Harbour View Hotel", "Australia", "+61 2 9123 4567", "FOB 广州，木箱包装", 0, 5000, 0,
         {"SP00000003", "SP00000004"}},
        {"", "吴海", "海景大酒店", "中国", "0756-3322110", "", 80, 0, 0, {"SP00000005", "SP00000006", "SP00000001"}},
    };
    QString first;
    for (const Q &q : quotations) {
        // Each quotation gets a fresh document started under the same operator name set as the
        // current user.
        QuotationDocument document(c);
        document.startNew(QStringLiteral("张三"));
        // Tests the first character of code, so the empty code skips pickClient and the head
        // fields below are the only client details.
        if (*q.code)
            document.pickClient(QString::fromLatin1(q.code));
        // These setHead calls come after pickClient, so they are the last values set on each head
        // field.
        document.setHead(QStringLiteral("Add_ClientName"), QString::fromUtf8(q.client));
        document.setHead(QStringLiteral("Rummery"), QString::fromUtf8(q.hotel));
        document.setHead(QStringLiteral("Country"), QString::fromUtf8(q.country));
        document.setHead(QStringLiteral("telephon"), QString::fromUtf8(q.phone));
        document.setHead(QStringLiteral("Remark"), QString::fromUtf8(q.remark));
        document.setHead(QStringLiteral("Freight"), q.freight);
        document.setHead(QStringLiteral("earnest"), q.earnest);
        document.setHead(QStringLiteral("preferential"), q.discount);
        for (const QString &code : q.goods)
            document.addGoods(code);
        // The document is saved before billNo() is read for the receipts and the return value.
        document.save();
        QuotationReceipts receipts(c, document.billNo());
        receipts.setUp(QStringLiteral("张三"));
        // Only the first quotation gets a second receipt, entered by another person. Its
        // TotalPrice is then forced to 3000 directly in Receipt_Head by that receipt's bill
        // number.
        if (first.isEmpty()) {
            first = document.billNo();
            const QString further = receipts.addReceipt(QStringLiteral("李四"));
            exec(c, QStringLiteral("UPDATE Receipt_Head SET TotalPrice = 3000 WHERE BillNo = :v0"), {further});
        }
    }
    // The bill number of the first quotation. Every window and printout that needs a quotation
    // uses it.
    return first;
}

} // namespace

int main(int argc, char **argv)
{
    {
        // Answered before the application object, so without a display too.
        QCommandLineParser parser;
        parser.setApplicationDescription(QStringLiteral("Opens one master-data window over a fresh account book filled with sample data:\n  clients | providers | goods | goods-select | units | client-edit | provider-edit | goods-edit\n  quotations | quotation-edit | receipts | query-panel\n  client-documents | client-links | statement | aging | import-goods FILE [check]\nor writes a printout to a PDF file:\n  labels | provider-sheet | quotation1 | quotation2 | caigou | shouju  OUT.pdf"));
        parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("WINDOW [OUT.pdf]"));
        qm::readCommandLine(argc, argv, parser, false);
    }
    Application app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("订货管理系统"));
    const QStringList args = QCoreApplication::arguments();
    // With no argument, the client list is opened.
    const QString what = args.value(1, QStringLiteral("clients"));

    // QTemporaryDir removes itself when main returns, taking the account book and drawn pictures
    // with it.
    QTemporaryDir dir;
    tools::setUpDemoFolder(dir.path()); // goods pictures go to its Pic/Goods/
    TDataModule1 module;
    module.ADOConnection_Main.openFile(ProgramFolder::resolve(Installation::firstBookPath()));
    // The unit table is opened before the units are inserted, then requeried after fillSampleData
    // so it contains them.
    module.ADOTable_Unit().open();
    // The current user is set before the sample quotations and receipts are written.
    CurrentUser().set(QStringLiteral("张三"), QString(), QStringLiteral("管理员组"));
    fillSampleData(module.ADOConnection_Main);
    module.ADOTable_Unit().requery();
    const QString quotation = fillSampleQuotations(module.ADOConnection_Main);

    // These four printouts are filled by a ReportForm. labels and provider-sheet are handled
    // further down from a template and a statement.
    const QStringList printouts = {QStringLiteral("quotation1"), QStringLiteral("quotation2"), QStringLiteral("caigou"), QStringLiteral("shouju")};
    if (printouts.contains(what)) {
        std::unique_ptr<reports::ReportForm> form;
        if (what == QLatin1String("caigou"))
            form = std::make_unique<reports::TReport_CaiGou>();
        else if (what == QLatin1String("shouju"))
            form = std::make_unique<reports::TReport_Tessaly_ShouJu>();
        else
            form = std::make_unique<reports::TReport_Tessaly_Quotation>(what == QLatin1String("quotation2") ? 2 : 1);
        QString key = quotation;
        // The receipt printout is keyed by a receipt bill number, not the quotation's. Ordering by
        // id DESC puts the newest receipt first; for the first quotation that is the one added
        // with TotalPrice 3000.
        if (what == QLatin1String("shouju")) {
            Query q(module.ADOConnection_Main, QStringLiteral("SELECT BillNo FROM Receipt_Head WHERE QuotationNo = :q ORDER BY id DESC"));
            key = q.bind(QStringLiteral("q"), quotation).open().asString(QStringLiteral("BillNo"));
        }
        form->setKey(key);
        form->fillReport();
        // Writes to the second argument, or out.pdf, and exits without starting the event loop.
        reports::exportPdf(form->previewFrame()->report(), args.value(2, QStringLiteral("out.pdf")));
        return 0;
    }

    if (what == QLatin1String("labels") || what == QLatin1String("provider-sheet")) {
        QVariantMap values;
        QString sql;
        QString templ;
        if (what == QLatin1String("labels")) {
            // labelStatement also fills values with the bind values through the pointer. Client
            // 00008 is left out of the labels.
            sql = reports::TQuickReport_ClientAddr::labelStatement(
                {QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003"), QStringLiteral("00005"), QStringLiteral("00006")}, &values);
            templ = QStringLiteral("Tessaly_ClientAddr.zrm");
        } else {
            // Each subquery takes the Sys_Corp row with the lowest id, adding the company name and
            // telephone to the provider row.
            sql = QStringLiteral("SELECT p.*, (SELECT f.Corp_name FROM Sys_Corp f ORDER BY f.id LIMIT 1) AS Sys_Corp_name,"
                                 " (SELECT f.Corp_telephone FROM Sys_Corp f ORDER BY f.id LIMIT 1) AS Sys_Corp_telephone"
                                 " FROM Provider p WHERE p.Corp_code = :code");
            values.insert(QStringLiteral("code"), QStringLiteral("00004"));
            templ = QStringLiteral("Tessaly_ProviderAddr.zrm");
        }
        // The template is read from the Report folder inside the temporary demo folder.
        const auto report = reports::prepareFromStatement(dir.path() + QStringLiteral("/Report/") + templ, sql, values);
        reports::exportPdf(report, args.value(2, QStringLiteral("out.pdf")));
        return 0;
    }

    // The record holders live in main's scope because the edit windows are given references to
    // them, and these must stay valid while app.exec() runs.
    std::unique_ptr<QDialog> window;
    std::unique_ptr<PartnerRecords> partnerRecords;
    std::unique_ptr<GoodsRecords> goodsRecords;
    if (what == QLatin1String("clients")) {
        auto *list = new TForm_Client_List;
        // Starts with the first client row selected.
        list->grid()->selectRows({0});
        window.reset(list);
    } else if (what == QLatin1String("providers")) {
        window.reset(new TForm_Provider_List);
    } else if (what == QLatin1String("goods") || what == QLatin1String("goods-select")) {
        auto *list = new Tbase_goods_frm;
        // The same goods window serves both names. In select mode, rows 0 and 2 are selected and
        // the action that takes the selection is run before showing.
        list->SelectMode = what == QLatin1String("goods-select");
        list->grid()->setCurrentRow(0);
        if (list->SelectMode) {
            list->grid()->selectRows({0, 2});
            list->actions().runAction(QStringLiteral("Action_SelectGoodsInToList"));
        }
        window.reset(list);
    } else if (what == QLatin1String("units")) {
        window.reset(new Tbase_unit_frm);
    } else if (what == QLatin1String("client-edit") || what == QLatin1String("provider-edit")) {
        const bool client = what == QLatin1String("client-edit");
        partnerRecords = std::make_unique<PartnerRecords>(module.ADOConnection_Main, client ? PartnerKind::client() : PartnerKind::provider());
        partnerRecords->showCategory(QVariant());
        // Client row 3 or provider row 0 becomes the current record the edit window opens on.
        partnerRecords->table().setCurrent(client ? 3 : 0);
        if (client)
            window.reset(new TForm_Client_Edit(*partnerRecords));
        else
            window.reset(new TForm_Provider_Edit(*partnerRecords));
    } else if (what == QLatin1String("goods-edit")) {
        goodsRecords = std::make_unique<GoodsRecords>(module.ADOConnection_Main);
        goodsRecords->showCategory(QVariant());
        // SP00000003 is chosen because it has a drawn plate picture.
        goodsRecords->table().setCurrent(goodsRecords->table().find(QStringLiteral("code"), QStringLiteral("SP00000003")));
        window.reset(new Tfrm_Goods_edit(*goodsRecords, Tfrm_Goods_edit::Mode::Edit, QVariant()));
    } else if (what == QLatin1String("quotations")) {
        auto *list = new TForm_Quotation_List;
        list->openData();
        list->grid()->setCurrentRow(0);
        window.reset(list);
    } else if (what == QLatin1String("quotation-edit")) {
        auto *editor = new TForm_Quotation_Edit;
        // Opens the first sample quotation for editing.
        editor->OpenMode = TForm_Quotation_Edit::EditMode;
        editor->BillNo = quotation;
        window.reset(editor);
    } else if (what == QLatin1String("receipts")) {
        auto *receipts = new TForm_Receipt;
        receipts->QuotationNo = quotation;
        window.reset(receipts);
    } else if (what == QLatin1String("query-panel")) {
        auto *panel = new TQuery_Panel_Frm;
        panel->Kind = 5;
        window.reset(panel);
    } else if (what == QLatin1String("client-documents")) {
        window.reset(new TFrm_ClientDocuments(QStringLiteral("00001")));
    } else if (what == QLatin1String("client-links")) {
        window.reset(new TFrm_ClientLinks(module.ADOConnection_Main));
    } else if (what == QLatin1String("statement")) {
        auto *statement = new reports::TReport_ClientStatement;
        statement->setKey(QStringLiteral("00001"));
        // The statement covers one month back from today up to today.
        statement->fromEdit()->setDate(QDate::currentDate().addMonths(-1));
        statement->toEdit()->setDate(QDate::currentDate());
        statement->fillReport();
        window.reset(statement);
    } else if (what == QLatin1String("aging")) {
        auto *aging = new reports::TReport_AgedReceivables;
        aging->fillReport();
        window.reset(aging);
    } else if (what == QLatin1String("import-goods")) {
        // The file comes from the second argument. If it is missing, loadFile gets an empty
        // string.
        auto *import = new TFrm_Import(module.ADOConnection_Main, imports::ImportKind::goods());
        import->loadFile(args.value(2));
        if (args.value(3) == QLatin1String("check"))
            QTimer::singleShot(500, import, [import] { import->actions().runAction(QStringLiteral("Action_Check")); });
        window.reset(import);
    } else {
        // An unknown name exits with code 2 after the sample data has been written but before any
        // window exists.
        std::fprintf(stderr, "unknown window: %s\n", qPrintable(what));
        return 2;
    }
    // The window is shown non-modally at the top left, and the event loop runs until the
    // application quits.
    window->move(10, 10);
    window->show();
    return app.exec();
}

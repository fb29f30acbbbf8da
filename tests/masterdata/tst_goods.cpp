// The goods list, the goods editor and goods pictures; the units window.
// Driven offscreen with scripted dialogs on both engines.

#include "app/error.h"
#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/guardedoperations.h"
#include "db/query.h"
#include "admin/sys_viewpicture_frm.h"
#include "masterdata/categorytreepane.h"
#include "masterdata/goodspicturebox.h"
#include "masterdata/goodspictures.h"
#include "masterdata/masterfixture.h"
#include "masterdata/tbase_goods_frm.h"
#include "masterdata/tbase_unit_frm.h"
#include "masterdata/tfrm_goods_edit.h"
#include "masterdata/tform_goods_class_edit.h"
#include "support/guardedactions.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "ui/datagrid.h"
#include "ui/gridmodel.h"
#include "ui/gridview.h"
#include "ui/memoedit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace qm;

namespace {

// setText() alone does not emit textEdited, because Qt emits that signal only for user edits, so
// it is emitted by hand to reach code that reacts to typing. A failed QVERIFY here returns only
// from this helper: the test is marked failed, but the caller carries on.
void type(QWidget *editor, const QString &text)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    QVERIFY(line);
    line->setText(text);
    emit line->textEdited(text);
}

// Scans the rows held in the model's source, not only the shown ones, comparing values as strings.
// It returns -1 when no row matches, so callers may pass -1 on to selectRows.
int rowOf(ui::DataGrid *grid, const QString &field, const QString &value)
{
    for (int r = 0; r < grid->model()->rowCountInSource(); ++r) {
        if (grid->model()->value(r, field).toString() == value)
            return r;
    }
    return -1;
}

void addUnit(Connection &c, const QString &code, const QString &name)
{
    Query(c, QStringLiteral("INSERT INTO unit (unit_code, Unit_name) VALUES (:c, :n)"))
        .bind(QStringLiteral("c"), code).bind(QStringLiteral("n"), name).execute();
}

/// Names the goods and picks unit UN001 and supplier 00001, leaving the category as it is.
void fillNameUnitSupplier(Tfrm_Goods_edit *editor, const QString &name)
{
    // Goes through type() so that the name change is seen as typing.
    type(editor->fieldEditor(QStringLiteral("Goods_name")), name);
    // setCurrentIndex() does not emit activated, so the signal is sent by hand. If findData()
    // finds no item it returns -1, which leaves the box with no choice.
    editor->unitBox()->setCurrentIndex(editor->unitBox()->findData(QStringLiteral("UN001")));
    emit editor->unitBox()->activated(editor->unitBox()->currentIndex());
    editor->providerBox()->setCurrentIndex(editor->providerBox()->findData(QStringLiteral("00001")));
    emit editor->providerBox()->activated(editor->providerBox()->currentIndex());
}

/// Fills the required fields of the editor's row.
void fillRequired(Tfrm_Goods_edit *editor, const QVariant &category)
{
    // The name is always 玻璃杯. The category is set last through chooseCategory(), which applies the
    // leaf-only rule.
    fillNameUnitSupplier(editor, QStringLiteral("玻璃杯"));
    editor->chooseCategory(category);
}

} // namespace

// Each test that takes engine rows opens an installed book inside mDir with QM_OPEN_INSTALLED,
// sets the row layout with prepare() where it needs one, and then drives the windows while
// ScriptedDialogsScope answers their message boxes, questions and file choosers in the order they
// were queued.
class TestGoods : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

    /// A book with one unit, one supplier and a goods tree 全部商品 > 餐具 > 杯子.
    struct Book
    {
        // Category id of 餐具, which has a child and so is not a leaf. It stays 0 until prepare()
        // runs.
        int tableware = 0;
        // Category id of 杯子, the only leaf, where goods can be added.
        int cups = 0;
    };
    // The unit and supplier come first so that the editor's unit and supplier boxes can find UN001
    // and 00001. Setting the current user makes Keyin_person on saved rows read 张三.
    Book prepare(Connection &c)
    {
        addUnit(c, QStringLiteral("UN001"), QStringLiteral("个"));
        test::addProvider(c, QStringLiteral("00001"), QStringLiteral("佛山陶瓷厂"), 1);
        Book b;
        // Parent 1 is the book's own top category, the 全部商品 of the tree above.
        b.tableware = test::addCategory(c, QStringLiteral("goods_group"), QStringLiteral("餐具"), 1);
        b.cups = test::addCategory(c, QStringLiteral("goods_group"), QStringLiteral("杯子"), b.tableware);
        CurrentUser().set(QStringLiteral("张三"), QString(), QStringLiteral("管理员组"));
        return b;
    }

private slots:
    void actionsMatchGuardedOperations()
    {
        // Takes no engine rows: the book is a fresh file in the temporary program folder,
        // installed directly rather than through QM_OPEN_INSTALLED.
        test::TempProgramFolder folder;
        TDataModule1 module;
        module.ADOConnection_Main.createFile(folder.path() + QStringLiteral("book.db"));
        test::installAccountBook(module.ADOConnection_Main);
        Tbase_goods_frm goods;
        QCOMPARE(test::actionRows(goods.actions()), test::guardedRows(QStringLiteral("base_goods_frm")));
        GoodsRecords records(module.ADOConnection_Main);
        // The editor needs a record set with a new row already started before it is built in Add
        // mode, so the category is shown and startNew() runs first.
        records.showCategory(QVariant());
        records.startNew(1);
        Tfrm_Goods_edit editor(records, Tfrm_Goods_edit::Mode::Add, 1);
        QCOMPARE(test::actionRows(editor.actions()), test::guardedRows(QStringLiteral("frm_Goods_edit")));
        Tbase_unit_frm units;
        QCOMPARE(test::actionRows(units.actions()), test::guardedRows(QStringLiteral("base_unit_frm")));
        QCOMPARE(goods.windowTitle(), QStringLiteral("基础商品管理"));
        QCOMPARE(goods.locationLabel()->text(), QStringLiteral("基础资料 >>> 库存商品管理"));
    }

    void validationMessagesInOrder_data() { test::addEngineRows(); }
    void validationMessagesInOrder()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        const Book b = prepare(c);
        // An existing code, so that the duplicate check has something to hit.
        test::addGoods(c, QStringLiteral("SP00000099"), QStringLiteral("旧"), b.cups, QStringLiteral("00001"));

        test::ScriptedDialogsScope dialogs;
        Tbase_goods_frm list;
        // 餐具 has a child category, so Action_AddGoods refuses with a message and opens no editor.
        QVERIFY(list.categories()->focusCategory(b.tableware));
        list.actions().runAction(QStringLiteral("Action_AddGoods"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("只能在没有子类的商品类别里增加商品！")});
        dialogs->clear();
        QVERIFY(list.categories()->focusCategory(b.cups));
        QStringList shown;
        // Runs when the editor is shown modally. It works through each validation failure in turn
        // and returns the dialog's own result to the caller.
        dialogs->onModal([&](QDialog *d) -> int {
            auto *editor = qobject_cast<Tfrm_Goods_edit *>(d);
            // This is the code the editor offers before anything is typed. It is expected to be
            // SP00000001 even though SP00000099 already exists.
            const QString code = qobject_cast<QLineEdit *>(editor->fieldEditor(QStringLiteral("code")))->text();
            shown << code;
            // Clearing the category makes 商品分类 appear in the required-fields message below.
            editor->chooseCategory(QVariant());
            // A code of one space counts as empty and gives the first message.
            type(editor->fieldEditor(QStringLiteral("code")), QStringLiteral(" "));
            editor->actions().runAction(QStringLiteral("Action_Save"));
            // The existing code typed in lower case is still reported as taken.
            type(editor->fieldEditor(QStringLiteral("code")), QStringLiteral("sp00000099"));
            editor->actions().runAction(QStringLiteral("Action_Save"));
            // With the offered code restored, the save stops on the required fields instead. Name,
            // unit, category and supplier are all still missing, so all four are listed.
            type(editor->fieldEditor(QStringLiteral("code")), code);
            editor->actions().runAction(QStringLiteral("Action_Save"));
            fillRequired(editor, b.cups);
            // Index 0 is taken here as a choice with no supplier, so after fillRequired only 供应商
            // is missing, which gives the fourth message.
            editor->providerBox()->setCurrentIndex(0);
            emit editor->providerBox()->activated(0);
            editor->actions().runAction(QStringLiteral("Action_Save"));
            editor->providerBox()->setCurrentIndex(editor->providerBox()->findData(QStringLiteral("00001")));
            emit editor->providerBox()->activated(editor->providerBox()->currentIndex());
            // Default total: quantity 3 × price 2.5.
            type(editor->fieldEditor(QStringLiteral("Default_Qty")), QStringLiteral("3"));
            type(editor->fieldEditor(QStringLiteral("Default_price")), QStringLiteral("2.5"));
            // The total is formatted with two decimals: 3 × 2.5 shows as "7.50" but is stored as
            // the number 7.5.
            shown << qobject_cast<QLineEdit *>(editor->fieldEditor(QStringLiteral("Default_TotalPrice")))->text();
            editor->actions().runAction(QStringLiteral("Action_SaveAndExit"));
            return d->result();
        });
        list.actions().runAction(QStringLiteral("Action_AddGoods"));
        QCOMPARE(shown.value(0), QStringLiteral("SP00000001"));
        QCOMPARE(shown.value(1), QStringLiteral("7.50"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 (QStringList{QStringLiteral("商品编码不能为空"), QStringLiteral("该商品编码已经存在，请用其他编码"),
                              QStringLiteral("请填写[商品名称,计量单位,商品分类,供应商]"), QStringLiteral("请填写[供应商]")}));
        Query q(c, QStringLiteral("SELECT * FROM goods WHERE code = 'SP00000001'"));
        RowSet &row = q.open();
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.asDouble(QStringLiteral("Default_TotalPrice")), 7.5);
        QCOMPARE(row.asString(QStringLiteral("Keyin_person")), QStringLiteral("张三"));
        QVERIFY(row.asDateTime(QStringLiteral("Keyin_time")).isValid());
        QCOMPARE(row.asInt(QStringLiteral("Goods_class")), b.cups);
        // The footer counts the goods that already existed plus the new one.
        QCOMPARE(list.grid()->footerTexts(), QStringList{QStringLiteral("共2个商品")});
    }

    void leafOnlyCategoryChoice_data() { test::addEngineRows(); }
    void leafOnlyCategoryChoice()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        const Book b = prepare(c);
        test::addGoods(c, QStringLiteral("SP00000001"), QStringLiteral("杯"), b.cups, QStringLiteral("00001"));

        test::ScriptedDialogsScope dialogs;
        GoodsRecords records(c);
        records.showCategory(QVariant());
        // Makes the only goods row current so that the Edit-mode editor works on it.
        records.table().setCurrent(0);
        Tfrm_Goods_edit editor(records, Tfrm_Goods_edit::Mode::Edit, b.cups);
        // In Edit mode the code cannot be changed.
        QVERIFY(qobject_cast<QLineEdit *>(editor.fieldEditor(QStringLiteral("code")))->isReadOnly());
        QVERIFY(editor.categoryBox()->currentText().contains(QStringLiteral("餐具 > 杯子")));
        // A category with a child is refused. Both the row's field and the combo box keep 杯子.
        editor.chooseCategory(b.tableware);
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("只能选择最末一级的商品类别,请重新选择")});
        QCOMPARE(records.table().field(QStringLiteral("Goods_class")).toInt(), b.cups);
        QCOMPARE(editor.categoryBox()->currentData().toInt(), b.cups);
        // A leaf made after the editor opened is accepted, so the leaf check sees categories as
        // they are at the moment of choosing.
        const int leaf = test::addCategory(c, QStringLiteral("goods_group"), QStringLiteral("盘子"), b.tableware);
        editor.chooseCategory(leaf);
        QCOMPARE(records.table().field(QStringLiteral("Goods_class")).toInt(), leaf);
        // Any change stamps the row with the user and the time.
        QCOMPARE(records.table().field(QStringLiteral("Keyin_person")).toString(), QStringLiteral("张三"));
        // Answering No to the close prompt discards the change, so the database still holds 杯子.
        dialogs->answerQuestion(false);
        editor.closeEditor();
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Goods_class FROM goods")).toInt(), b.cups);
    }

    void bitmapSavedAsJpegAndClearedAtOnce_data() { test::addEngineRows(); }
    void bitmapSavedAsJpegAndClearedAtOnce()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        const Book b = prepare(c);
        // GoodsPicPath() returns a reference, and assigning through it points picture storage at
        // the temporary folder.
        GoodsPicPath() = folder.path() + QStringLiteral("Pic/Goods/");
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        const QString bmp = folder.path() + QStringLiteral("chosen.bmp");
        QVERIFY(image.save(bmp, "BMP"));

        test::ScriptedDialogsScope dialogs;
        Tbase_goods_frm list;
        QVERIFY(list.categories()->focusCategory(b.cups));
        // Queued for the file chooser that choosePicture() opens.
        dialogs->answerFile(bmp);
        QString caption;
        dialogs->onModal([&](QDialog *d) -> int {
            auto *editor = qobject_cast<Tfrm_Goods_edit *>(d);
            fillRequired(editor, b.cups);
            editor->choosePicture();
            editor->actions().runAction(QStringLiteral("Action_Save"));
            editor->closeEditor();
            return d->result();
        });
        list.actions().runAction(QStringLiteral("Action_AddGoods"));
        // The picture is stored as a JPEG named after the saved code, whatever the format of the
        // chosen file. QImageReader::format() reads the file's content, not its extension.
        const QString file = GoodsPicPath() + QStringLiteral("SP00000001.jpg");
        QVERIFY(QFile::exists(file));
        QCOMPARE(QImageReader(file).format(), QByteArray("jpeg"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT PicturePath FROM goods")).toString(), QStringLiteral("SP00000001.jpg"));
        list.grid()->setCurrentRow(0);
        QVERIFY(list.preview()->hasPicture());

        // Clearing deletes the file at once, even when the row is then cancelled.
        dialogs->answerQuestion(true).answerQuestion(false);
        dialogs->onModal([&](QDialog *d) -> int {
            auto *editor = qobject_cast<Tfrm_Goods_edit *>(d);
            editor->clearPicture();
            caption = editor->pictureBox()->text();
            editor->closeEditor();
            return d->result();
        });
        list.actions().runAction(QStringLiteral("Action_EditGoods"));
        QCOMPARE(caption, QStringLiteral("还没指定商品图片"));
        QVERIFY(!QFile::exists(file));
        // The row was not saved, so PicturePath still names the file that clearPicture() has
        // already deleted.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT PicturePath FROM goods")).toString(), QStringLiteral("SP00000001.jpg"));
        list.refreshPreview(0);
        QCOMPARE(list.preview()->text(), QStringLiteral("找不到商品图片"));
        QVERIFY(list.preview()->lastLoadFailed());

        // A code that would lead out of the picture folder is refused.
        QVERIFY_EXCEPTION_THROWN(GoodsPictures::pictureNameFor(QStringLiteral("../x")), Error);
        QVERIFY_EXCEPTION_THROWN(GoodsPictures::pictureNameFor(QStringLiteral("a/b")), Error);
        QVERIFY_EXCEPTION_THROWN(GoodsPictures::pictureNameFor(QStringLiteral("a\\b")), Error);
        QCOMPARE(GoodsPictures::pictureNameFor(QStringLiteral(" SP01 ")), QStringLiteral("SP01.jpg"));
    }

    void pictureOfAnyKindNamedByTheSavedCode_data() { test::addEngineRows(); }
    void pictureOfAnyKindNamedByTheSavedCode()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        const Book b = prepare(c);
        GoodsPicPath() = folder.path() + QStringLiteral("Pic/Goods/");
        QDir().mkpath(GoodsPicPath());
        // Another goods' picture under the code first offered to the new goods.
        const QString others = GoodsPicPath() + QStringLiteral("SP00000001.jpg");
        QImage blue(8, 8, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(others, "JPEG"));
        // The bytes are kept so that the file can be shown untouched at the end.
        const QByteArray othersBytes = [&] { QFile f(others); f.open(QIODevice::ReadOnly); return f.readAll(); }();

        // A half-transparent ARGB PNG, which must still come out as a JPEG.
        QImage image(64, 48, QImage::Format_ARGB32);
        image.fill(QColor(20, 160, 40, 128));
        const QString png = folder.path() + QStringLiteral("chosen.png");
        QVERIFY(image.save(png, "PNG"));

        test::ScriptedDialogsScope dialogs;
        Tbase_goods_frm list;
        QVERIFY(list.categories()->focusCategory(b.cups));
        // Answers are used in the order queued: file, then Yes to the clear, then file again.
        dialogs->answerFile(png);
        dialogs->answerQuestion(true); // 确定要清除该图片吗？
        dialogs->answerFile(png);
        dialogs->onModal([&](QDialog *d) -> int {
            auto *editor = qobject_cast<Tfrm_Goods_edit *>(d);
            fillRequired(editor, b.cups);
            editor->choosePicture();       // named after the offered code ...
            editor->clearPicture();        // ... whose file belongs to another goods
            editor->choosePicture();
            // The code changes after the picture is chosen. The saved file takes the code as
            // saved, CUP-9.
            type(editor->fieldEditor(QStringLiteral("code")), QStringLiteral("CUP-9"));
            editor->actions().runAction(QStringLiteral("Action_Save"));
            editor->closeEditor();
            return d->result();
        });
        list.actions().runAction(QStringLiteral("Action_AddGoods"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT PicturePath FROM goods WHERE code = 'CUP-9'")).toString(), QStringLiteral("CUP-9.jpg"));
        QCOMPARE(QImageReader(GoodsPicPath() + QStringLiteral("CUP-9.jpg")).format(), QByteArray("jpeg"));
        QFile kept(others);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), othersBytes);

        // A file that is no picture is refused, never reported saved.
        QVERIFY_THROWS_EXCEPTION(Error, GoodsPictures().store(folder.path() + QStringLiteral("config.ini"), QStringLiteral("X.jpg")));
        QVERIFY(!QFile::exists(GoodsPicPath() + QStringLiteral("X.jpg")));
    }

    void addNextFromEditFilesUnderALeaf_data() { test::addEngineRows(); }
    void addNextFromEditFilesUnderALeaf()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        const Book b = prepare(c);
        test::ScriptedDialogsScope dialogs;
        Tbase_goods_frm list;
        QVERIFY(list.categories()->focusCategory(b.cups));
        dialogs->onModal([&](QDialog *d) -> int {
            fillRequired(qobject_cast<Tfrm_Goods_edit *>(d), b.cups);
            qobject_cast<Tfrm_Goods_edit *>(d)->actions().runAction(QStringLiteral("Action_SaveAndExit"));
            return d->result();
        });
        // The first goods is saved under 杯子 and the dialog closes.
        list.actions().runAction(QStringLiteral("Action_AddGoods"));
        // Editing from the root (all goods shown): the next goods goes under
        // the edited goods' own leaf, not the root.
        list.categories()->showAll();
        list.grid()->setCurrentRow(0);
        dialogs->onModal([&](QDialog *d) -> int {
            auto *editor = qobject_cast<Tfrm_Goods_edit *>(d);
            // Adds from inside the edit dialog. Only name, unit and supplier are filled in, so the
            // category must come from the edited goods.
            editor->actions().runAction(QStringLiteral("Action_AddGoods"));
            fillNameUnitSupplier(editor, QStringLiteral("茶杯"));
            editor->actions().runAction(QStringLiteral("Action_SaveAndExit"));
            return d->result();
        });
        list.actions().runAction(QStringLiteral("Action_EditGoods"));
        // Joined so that any unexpected message shows in the failure output. Empty means no
        // message was shown.
        QCOMPARE(dialogs->texts(QStringLiteral("information")).join(QLatin1Char('|')), QString());
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM goods")).toInt(), 2);
        // Both goods are filed under 杯子 and none under the root.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM goods WHERE Goods_class <> ") + QString::number(b.cups)).toInt(), 0);
    }

    void deleteGoodsWithPicturesAndUsage_data() { test::addEngineRows(); }
    void deleteGoodsWithPicturesAndUsage()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        const Book b = prepare(c);
        GoodsPicPath() = folder.path() + QStringLiteral("Pic/Goods/");
        QDir().mkpath(GoodsPicPath());
        // Three goods, each with a picture file. SP00000003 is then used on a quotation line.
        for (const char *code : {"SP00000001", "SP00000002", "SP00000003"}) {
            test::addGoods(c, QString::fromLatin1(code), QStringLiteral("货"), b.cups, QStringLiteral("00001"), QString::fromLatin1(code) + QStringLiteral(".jpg"));
            QImage(8, 8, QImage::Format_RGB32).save(GoodsPicPath() + QString::fromLatin1(code) + QStringLiteral(".jpg"), "JPEG");
        }
        test::addQuotation(c, QStringLiteral("BJ2405180001"), QStringLiteral("00009"));
        Query(c, QStringLiteral("INSERT INTO Quotation_Detail (HeadNo, GoodsNo) VALUES ('BJ2405180001', 'SP00000003')")).execute();

        test::ScriptedDialogsScope dialogs;
        Tbase_goods_frm list;
        ui::DataGrid *grid = list.grid();
        // With a used goods in the selection, the delete is refused. The message names each used
        // code together with its bill, and neither row is deleted.
        grid->selectRows({rowOf(grid, QStringLiteral("code"), QStringLiteral("SP00000001")), rowOf(grid, QStringLiteral("code"), QStringLiteral("SP00000003"))});
        list.actions().runAction(QStringLiteral("Action_DeleteGoods"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")),
                 QStringList{QStringLiteral("该商品已经被报价单使用，不能删除。如果要删除该商品请先删除以下报价单：\nSP00000003 BJ2405180001")});
        grid->selectRows({rowOf(grid, QStringLiteral("code"), QStringLiteral("SP00000001")), rowOf(grid, QStringLiteral("code"), QStringLiteral("SP00000002"))});
        // Yes confirms the delete. The pictures of the deleted goods are removed with them, while
        // the picture of the goods still in use stays.
        dialogs->answerQuestion(true);
        list.actions().runAction(QStringLiteral("Action_DeleteGoods"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT code FROM goods")).toString(), QStringLiteral("SP00000003"));
        QVERIFY(!QFile::exists(GoodsPicPath() + QStringLiteral("SP00000001.jpg")));
        QVERIFY(!QFile::exists(GoodsPicPath() + QStringLiteral("SP00000002.jpg")));
        QVERIFY(QFile::exists(GoodsPicPath() + QStringLiteral("SP00000003.jpg")));
    }

    void enlargeOpensPictureViewer()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        // Takes no engine rows: a fresh file book is installed directly.
        module.ADOConnection_Main.createFile(folder.path() + QStringLiteral("book.db"));
        test::installAccountBook(module.ADOConnection_Main);
        Connection &c = module.ADOConnection_Main;
        const Book b = prepare(c);
        GoodsPicPath() = folder.path() + QStringLiteral("Pic/Goods/");
        test::addGoods(c, QStringLiteral("SP00000001"), QStringLiteral("酒杯"), b.cups, QStringLiteral("00001"), QStringLiteral("SP00000001.jpg"));
        test::addGoods(c, QStringLiteral("SP00000002"), QStringLiteral("汤碗"), b.cups, QStringLiteral("00001"), QString());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(GoodsPicPath() + QStringLiteral("SP00000001.jpg"), "JPEG"));

        test::ScriptedDialogsScope dialogs;
        Tbase_goods_frm list;
        ui::DataGrid *grid = list.grid();
        QString shownCaption;
        // Accepts only when the viewer opened with a picture loaded. The caption is kept to check
        // which goods it showed.
        dialogs->onModal([&shownCaption](QDialog *d) {
            auto *viewer = qobject_cast<TSys_ViewPicture_Frm *>(d);
            shownCaption = viewer ? viewer->captionText() : QString();
            return viewer && !viewer->picture().isNull() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        grid->setCurrentRow(rowOf(grid, QStringLiteral("code"), QStringLiteral("SP00000001")));
        // The preview is found as a child widget of the list window.
        auto *preview = list.findChild<GoodsPictureBox *>();
        QVERIFY(preview);
        emit preview->clicked();
        // The caption is printed when the check fails.
        QVERIFY2(shownCaption.contains(QStringLiteral("商品编码:SP00000001 | 名称:酒杯")), qPrintable(shownCaption));

        grid->setCurrentRow(rowOf(grid, QStringLiteral("code"), QStringLiteral("SP00000002")));
        emit preview->clicked();
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("该商品没有图片")});

        // A picture whose file is gone counts as none.
        QVERIFY(QFile::remove(GoodsPicPath() + QStringLiteral("SP00000001.jpg")));
        // Moving off the row and back reloads the preview, so the missing file is noticed and the
        // click gives a second 该商品没有图片.
        grid->setCurrentRow(rowOf(grid, QStringLiteral("code"), QStringLiteral("SP00000002")));
        grid->setCurrentRow(rowOf(grid, QStringLiteral("code"), QStringLiteral("SP00000001")));
        emit preview->clicked();
        QCOMPARE(dialogs->texts(QStringLiteral("information")).size(), 2);
    }

    void selectModeCollectsEntriesByCode_data() { test::addEngineRows(); }
    void selectModeCollectsEntriesByCode()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        const Book b = prepare(c);
        // Inserted out of code order, and one name contains '=', to test the order and format of
        // the collected list.
        test::addGoods(c, QStringLiteral("SP00000003"), QStringLiteral("丙"), b.cups, QStringLiteral("00001"));
        test::addGoods(c, QStringLiteral("SP00000001"), QStringLiteral("甲"), b.cups, QStringLiteral("00001"));
        test::addGoods(c, QStringLiteral("SP00000002"), QStringLiteral("乙=二"), b.cups, QStringLiteral("00001"));

        test::ScriptedDialogsScope dialogs;
        Tbase_goods_frm list;
        list.SelectMode = true;
        ui::DataGrid *grid = list.grid();
        // The two selections overlap on SP00000001. The list keeps one entry per code, sorted by
        // code, as code=name, and a name containing '=' is kept whole.
        grid->selectRows({rowOf(grid, QStringLiteral("code"), QStringLiteral("SP00000003")), rowOf(grid, QStringLiteral("code"), QStringLiteral("SP00000001"))});
        list.actions().runAction(QStringLiteral("Action_SelectGoodsInToList"));
        grid->selectRows({rowOf(grid, QStringLiteral("code"), QStringLiteral("SP00000001")), rowOf(grid, QStringLiteral("code"), QStringLiteral("SP00000002"))});
        list.actions().runAction(QStringLiteral("Action_SelectGoodsInToList"));
        QCOMPARE(list.SelectedGoods, (QStringList{QStringLiteral("SP00000001=甲"), QStringLiteral("SP00000002=乙=二"), QStringLiteral("SP00000003=丙")}));
        // The third entry, SP00000003, is taken out.
        list.selectionList()->topLevelItem(2)->setSelected(true);
        list.actions().runAction(QStringLiteral("Action_SelectGoodsOutToList"));
        QCOMPARE(list.SelectedGoods.size(), 2);
        // Only 选择完毕 accepts: done(Accepted) from elsewhere ends as Rejected.
        list.done(QDialog::Accepted);   // closed another way than 选择完毕
        QCOMPARE(list.result(), int(QDialog::Rejected));
        Tbase_goods_frm again;
        again.SelectMode = true;
        // Finishing accepts even with nothing collected.
        again.actions().runAction(QStringLiteral("Action_SelectGoodsFinish"));
        QCOMPARE(again.result(), int(QDialog::Accepted));
        // Shown: the current row is the selected one and 添加 takes it at once.
        Tbase_goods_frm picker;
        picker.SelectMode = true;
        // Once shown, the current row starts out as the only selected row, so 添加 can take it at
        // once.
        picker.show();
        QVERIFY(picker.grid()->currentRow() >= 0);
        QCOMPARE(picker.grid()->selectedRows(), QList<int>{picker.grid()->currentRow()});
        QVERIFY(picker.addButton()->isEnabled());
        const QString current = picker.grid()->model()->value(picker.grid()->currentRow(), QStringLiteral("code")).toString();
        picker.addButton()->click();
        QCOMPARE(picker.SelectedGoods.size(), 1);
        QVERIFY(picker.SelectedGoods.first().startsWith(current + QLatin1Char('=')));
        picker.hide();
    }

    void goodsCategoriesAndMovePrompt_data() { test::addEngineRows(); }
    void goodsCategoriesAndMovePrompt()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        const Book b = prepare(c);
        test::addGoods(c, QStringLiteral("SP00000001"), QStringLiteral("杯"), b.cups, QStringLiteral("00001"));

        test::ScriptedDialogsScope dialogs;
        Tbase_goods_frm list;
        QVERIFY(list.categories()->focusCategory(b.cups));
        // Cancelling the category dialog after Yes leaves the goods where they were.
        dialogs->answerQuestion(true).onModal([](QDialog *) { return int(QDialog::Rejected); });
        list.actions().runAction(QStringLiteral("Action_AddGroup"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Goods_class FROM goods")).toInt(), b.cups);
        // The dialog is filled with a 50-character awkward name, a size and unit UN001.
        dialogs->answerQuestion(true).onModal([](QDialog *d) -> int {
            auto *dialog = qobject_cast<TForm_Goods_class_Edit *>(d);
            dialog->nameEdit()->setText(test::awkwardText(50));
            dialog->sizeEdit()->setText(QStringLiteral("10cm"));
            dialog->unitBox()->setCurrentIndex(dialog->unitBox()->findData(QStringLiteral("UN001")));
            return int(QDialog::Accepted);
        });
        list.actions().runAction(QStringLiteral("Action_AddGroup"));
        QCOMPARE(dialogs->texts(QStringLiteral("question")).value(0),
                 QStringLiteral("该商品类别已含有商品记录，增加分类时，这些商品将会归类到新的分类下，要继续吗？"));
        // The new category is a child of 杯子, and the goods that were in 杯子 are moved into it.
        Query q(c, QStringLiteral("SELECT * FROM goods_group WHERE Parent_id = :p"));
        RowSet &rows = q.bind(QStringLiteral("p"), b.cups).open();
        QCOMPARE(rows.asString(QStringLiteral("Class_name")), test::awkwardText(50));
        QCOMPARE(rows.asString(QStringLiteral("Class_Unit")), QStringLiteral("UN001"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Goods_class FROM goods")).toInt(), rows.asInt(QStringLiteral("id")));
        // A top-level category is removed last of all tests: "根目录无法删除".
        dialogs->clear();
        QVERIFY(list.categories()->focusCategory(1));
        // Parent -1 makes another top-level category. A new window is built so that its tree
        // includes it.
        const int other = test::addCategory(c, QStringLiteral("goods_group"), QStringLiteral("另一个根"), -1);
        Tbase_goods_frm fresh;
        QVERIFY(fresh.categories()->focusCategory(other));
        fresh.actions().runAction(QStringLiteral("Action_DeleteGroup"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("根目录无法删除")});
    }

    void goodsTextFieldsKeepAwkwardText_data() { test::addEngineRows(); }
    void goodsTextFieldsKeepAwkwardText()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        const Book b = prepare(c);
        test::ScriptedDialogsScope dialogs;
        Tbase_goods_frm list;
        QVERIFY(list.categories()->focusCategory(b.cups));
        // Each field is filled to the length given here.
        const QMap<QString, int> sizes = {{QStringLiteral("Corp_Goods_Code"), 50}, {QStringLiteral("Goods_name"), 100},
                                          {QStringLiteral("Goods_size"), 100}, {QStringLiteral("remark"), 255}};
        dialogs->onModal([&](QDialog *d) -> int {
            auto *editor = qobject_cast<Tfrm_Goods_edit *>(d);
            fillRequired(editor, b.cups);
            for (auto it = sizes.begin(); it != sizes.end(); ++it) {
                // Multi-line fields are MemoEdit and take setPlainText(); the others are typed as
                // line edits.
                if (auto *memo = qobject_cast<ui::MemoEdit *>(editor->fieldEditor(it.key())))
                    memo->setPlainText(test::awkwardText(it.value()));
                else
                    type(editor->fieldEditor(it.key()), test::awkwardText(it.value()));
            }
            editor->actions().runAction(QStringLiteral("Action_SaveAndExit"));
            return d->result();
        });
        list.actions().runAction(QStringLiteral("Action_AddGoods"));
        Query q(c, QStringLiteral("SELECT * FROM goods"));
        RowSet &rows = q.open();
        QCOMPARE(rows.recordCount(), 1);
        for (auto it = sizes.begin(); it != sizes.end(); ++it)
            QCOMPARE(rows.asString(it.key()), test::awkwardText(it.value()));
        // A search with the first 30 characters, quotes, % and _ included, still finds the row.
        list.categories()->search(test::awkwardText(30));
        QCOMPARE(list.grid()->model()->shownRowCount(), 1);
    }

    void unitsWindow_data() { test::addEngineRows(); }
    void unitsWindow()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addUnit(c, QStringLiteral("UN001"), QStringLiteral("个"));
        addUnit(c, QStringLiteral("UN002"), QStringLiteral("箱"));
        // addGoods() always uses UN001, so UN001 is in use.
        test::addGoods(c, QStringLiteral("SP00000001"), QStringLiteral("杯"), 1);   // uses UN001
        // With the counter at UN002, the two Adds below take UN003 and UN004. They are dropped on
        // No, so the next window offers UN005.
        Query(c, QStringLiteral("UPDATE Sys_ID_Autoincrement SET CurrID = 'UN002' WHERE tablename = 'unit'")).execute();

        test::ScriptedDialogsScope dialogs;
        {
            Tbase_unit_frm units;
            QCOMPARE(units.grid()->footerTexts(), QStringList{QStringLiteral("共2个单位")});
            // Save stays disabled until something changes.
            QVERIFY(!units.actions().action(QStringLiteral("Action_Save"))->isEnabled());
            units.actions().runAction(QStringLiteral("Action_Add"));
            units.actions().runAction(QStringLiteral("Action_Add"));
            units.actions().runAction(QStringLiteral("Action_Save"));
            // Both new rows lack a name, but only one message is shown.
            QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{QStringLiteral("请填写[单位名称]")});
            QVERIFY(units.actions().action(QStringLiteral("Action_Save"))->isEnabled());
            // Closing with No drops both; their codes stay used.
            dialogs->answerQuestion(false);
            units.closeWindow();
            QCOMPARE(dialogs->texts(QStringLiteral("question")), QStringList{QStringLiteral("数据已修改，退出前是否要保存？")});
        }
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM unit")).toInt(), 2);
        dialogs->clear();
        {
            Tbase_unit_frm units;
            units.actions().runAction(QStringLiteral("Action_Add"));
            const int row = units.grid()->currentRow();
            QCOMPARE(units.grid()->model()->value(row, QStringLiteral("unit_code")).toString(), QStringLiteral("UN005"));
            units.grid()->model()->setValue(row, QStringLiteral("Unit_name"), test::awkwardText(20));
            units.grid()->model()->setValue(row, QStringLiteral("remark"), test::awkwardText(255));
            units.actions().runAction(QStringLiteral("Action_Save"));
            // A unit in use is not deleted; an unused one waits for 保存 and the close prompt covers it.
            units.grid()->selectRows({0});
            units.actions().runAction(QStringLiteral("Action_Delete"));
            QCOMPARE(dialogs->texts(QStringLiteral("information")).value(0), QStringLiteral("以下计量单位已经被商品或商品类别使用，不能删除：\nUN001 个"));
            units.grid()->selectRows({1});
            // Yes to the delete, then Yes to saving on close. That removes UN002 and leaves UN001
            // and UN005.
            dialogs->answerQuestion(true).answerQuestion(true);
            units.actions().runAction(QStringLiteral("Action_Delete"));
            QVERIFY(units.isModified());
            units.closeWindow();
        }
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM unit")).toInt(), 2);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Unit_name FROM unit WHERE unit_code = 'UN005'")).toString(), test::awkwardText(20));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT remark FROM unit WHERE unit_code = 'UN005'")).toString(), test::awkwardText(255));
        dialogs->clear();
        {
            // After a save nothing is asked; select mode returns the double-clicked unit.
            Tbase_unit_frm units;
            units.SelectMode = true;
            units.show();
            QCOMPARE(units.windowTitle(), QStringLiteral("选取计量单位"));
            units.grid()->setCurrentRow(1);
            // Row 1 is now UN005, after UN001.
            emit units.grid()->rowDoubleClicked(1);
            QCOMPARE(units.result(), int(QDialog::Accepted));
            QCOMPARE(units.SelectedUnitCode, QStringLiteral("UN005"));
        }
        QVERIFY(dialogs->texts(QStringLiteral("question")).isEmpty());
        {
            // A new unit: a double-click while editing edits; an unnamed unit
            // is never picked; picking a named one saves it first.
            Tbase_unit_frm units;
            units.SelectMode = true;
            units.show();
            units.actions().runAction(QStringLiteral("Action_Add"));
            const int row = units.grid()->currentRow();
            // A double-click on a row being added does not select it, so the dialog stays
            // Rejected.
            emit units.grid()->rowDoubleClicked(row);
            QCOMPARE(units.result(), int(QDialog::Rejected));
            units.actions().runAction(QStringLiteral("Action_Select"));
            QCOMPARE(units.result(), int(QDialog::Rejected));
            QCOMPARE(dialogs->texts(QStringLiteral("information")).last(), QStringLiteral("请先填写该计量单位的编码和名称"));
            const QString code = units.grid()->model()->value(row, QStringLiteral("unit_code")).toString();
            // The in-place editors take no more than the columns hold.
            for (const auto &[field, size] : {std::pair{QStringLiteral("unit_code"), 10}, std::pair{QStringLiteral("Unit_name"), 20},
                                              std::pair{QStringLiteral("remark"), 255}}) {
                QAbstractItemView *view = units.grid()->view();
                // Each editor is created the way the grid would create it. unique_ptr deletes it
                // at the end of each pass.
                std::unique_ptr<QWidget> editor(view->itemDelegate()->createEditor(
                    view->viewport(), QStyleOptionViewItem(), view->model()->index(0, units.grid()->model()->columnOf(field))));
                auto *line = qobject_cast<QLineEdit *>(editor.get());
                QVERIFY(line);
                QCOMPARE(line->maxLength(), size);
            }
            // Once named, Select saves the new unit before returning its code.
            units.grid()->model()->setValue(row, QStringLiteral("Unit_name"), QStringLiteral("箱"));
            units.actions().runAction(QStringLiteral("Action_Select"));
            QCOMPARE(units.result(), int(QDialog::Accepted));
            QCOMPARE(units.SelectedUnitCode, code);
            Query saved(c, QStringLiteral("SELECT Unit_name FROM unit WHERE unit_code = :c"));
            saved.bind(QStringLiteral("c"), code);
            QCOMPARE(saved.open().asString(QStringLiteral("Unit_name")), QStringLiteral("箱"));
        }
    }
};

QTEST_MAIN(TestGoods)
#include "tst_goods.moc"

/*
 * Modal editor for one goods row held in a GoodsRecords buffer. Text fields write through a
 * RecordFieldBinder, while the number boxes and the unit, supplier and category combos write
 * fields directly after beginEdit(). Named actions route the buttons and the save key to private
 * handlers that all save through saveRow(). A chosen picture is kept only as a source path until
 * saveRow() copies it under a name derived from the saved code; mStoredPicture remembers the name
 * saved for this row. mClosing stops closeEditor() from asking again once done() has been called.
 */
#include "masterdata/tfrm_goods_edit.h"

#include "app/error.h"
#include "db/datamodule.h"
#include "db/decimal.h"
#include "db/query.h"
#include "db/rowset.h"
#include "masterdata/goodspicturebox.h"
#include "masterdata/goodspictures.h"
#include "masterdata/goodsrecords.h"
#include "masterdata/recordfieldbinder.h"
#include "masterdata/tbase_unit_frm.h"
#include "masterdata/tform_provider_list.h"
#include "masterdata/unitchoices.h"
#include "ui/dialogs.h"
#include "ui/headerband.h"
#include "ui/memoedit.h"
#include "ui/standardkeys.h"
#include "ui/windowfit.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// Null or empty values give empty text, so an unset price shows blank rather than 0; otherwise
// fixed-point text, e.g. 12.5 with 2 decimals gives "12.50".
QString numberText(const QVariant &value, int decimals)
{
    return value.isNull() || value.toString().isEmpty() ? QString() : QString::number(value.toDouble(), 'f', decimals);
}

// Parses through RowSet; an invalid or unparsable time shows as blank instead of a default date.
QString timeText(const QVariant &value)
{
    const QDateTime t = RowSet::toDateTime(value);
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// QPushButton is autoDefault inside a QDialog; turning it off keeps Enter in a field from pressing
// one of these buttons.
QPushButton *smallButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

Tfrm_Goods_edit::Tfrm_Goods_edit(GoodsRecords &records, Mode mode, const QVariant &newCategory, QWidget *parent)
    : QDialog(parent), mRecords(records), mMode(mode), mNewCategory(newCategory)
{
    setObjectName(QStringLiteral("frm_Goods_edit"));
    setWindowTitle(QStringLiteral("商品编辑界面"));
    // Every bound edit first opens the row for editing and afterwards redraws the stamp labels
    // from the table, so they show what the row now holds.
    mBinder = new RecordFieldBinder(records.table(), this);
    mBinder->setBeforeChange([this] { mRecords.beginEdit(); });
    mBinder->setAfterChange([this](const QString &) { showStamps(); });

    // Later bind() and runAction() calls refer to these exact names, including Action_Cancle, so a
    // renamed action must be renamed at every use.
    mActions.addAction(QStringLiteral("Action_Save"), QStringLiteral("保存"), [this] { save(); });
    mActions.addAction(QStringLiteral("Action_SaveAndExit"), QStringLiteral("保存并退出"), [this] { saveAndExit(); });
    mActions.addAction(QStringLiteral("Action_AddGoods"), QStringLiteral("增加下个商品"), [this] { addNext(); });
    mActions.addAction(QStringLiteral("Action_Cancle"), QStringLiteral("取消"), [this] { cancelRow(); });
    mActions.addAction(QStringLiteral("Action_Exit"), QStringLiteral("退出"), [this] { exitAsked(); });
    mActions.addAction(QStringLiteral("Action_SelectProvider"), QStringLiteral("选择供应商"), [this] { selectProvider(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    auto *band = new ui::HeaderBand(QStringLiteral("商品编辑"), this);
    band->addStretch();
    layout->addWidget(band);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(12, 4, 12, 4);
    auto *left = new QVBoxLayout;

    auto *basic = new QGroupBox(QStringLiteral("基本资料"), this);
    auto *bg = new QGridLayout(basic);
    mCode = new QLineEdit(basic);
    mCode->setObjectName(QStringLiteral("edit_code"));
    mCode->setStyleSheet(QStringLiteral("QLineEdit { background: #fff4c0; font-weight: bold; }"));
    // The code is limited to 20 characters; its object name edit_code is what fieldEditor("code")
    // finds.
    mBinder->bindLine(mCode, QStringLiteral("code"), 20);
    // Each bound line edit is named edit_<column>, the name fieldEditor() searches for.
    auto line = [&](QWidget *box, const QString &column, int size) {
        auto *edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("edit_") + column);
        mBinder->bindLine(edit, column, size);
        return edit;
    };
    bg->addWidget(new QLabel(QStringLiteral("商品编码："), basic), 0, 0);
    bg->addWidget(mCode, 0, 1);
    bg->addWidget(new QLabel(QStringLiteral("厂家商品编码"), basic), 0, 2);
    bg->addWidget(line(basic, QStringLiteral("Corp_Goods_Code"), 50), 0, 3);
    bg->addWidget(new QLabel(QStringLiteral("商品名称："), basic), 1, 0);
    bg->addWidget(line(basic, QStringLiteral("Goods_name"), 100), 1, 1, 1, 3);
    bg->addWidget(new QLabel(QStringLiteral("商品规格："), basic), 2, 0);
    bg->addWidget(line(basic, QStringLiteral("Goods_size"), 100), 2, 1, 1, 3);
    bg->addWidget(new QLabel(QStringLiteral("计量单位"), basic), 3, 0);
    auto *unitRow = new QHBoxLayout;
    mUnit = new QComboBox(basic);
    mUnit->setObjectName(QStringLiteral("edit_Goods_unit"));
    auto *unitButton = smallButton(QStringLiteral("..."), basic);
    unitButton->setToolTip(QStringLiteral("选择计量单位"));
    unitButton->setFixedWidth(32);
    unitRow->addWidget(mUnit, 1);
    unitRow->addWidget(unitButton);
    bg->addLayout(unitRow, 3, 1);
    bg->setColumnStretch(1, 1);
    bg->setColumnStretch(3, 1);
    left->addWidget(basic);

    auto *prices = new QGroupBox(QStringLiteral("价格"), this);
    auto *pg = new QGridLayout(prices);
    auto number = [&](const QString &column, int decimals) {
        auto *edit = new QLineEdit(prices);
        edit->setObjectName(QStringLiteral("edit_") + column);
        auto *validator = new QDoubleValidator(-1e12, 1e12, decimals, edit);
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setLocale(QLocale::c());
        edit->setValidator(validator);
        edit->setAlignment(Qt::AlignRight);
        // textEdited fires only on user typing, not on setText(), so loadRow() filling these boxes
        // does not write back to the table or open an edit.
        connect(edit, &QLineEdit::textEdited, this, [this, column, decimals](const QString &text) { setNumber(column, text, decimals); });
        return edit;
    };
    mPrice = number(QStringLiteral("Default_price"), 4);
    mQty = number(QStringLiteral("Default_Qty"), 0);
    mTotal = number(QStringLiteral("Default_TotalPrice"), 2);
    mPurchase = number(QStringLiteral("purchase_price"), 4);
    pg->addWidget(new QLabel(QStringLiteral("默认单价："), prices), 0, 0);
    pg->addWidget(mPrice, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("默认数量"), prices), 0, 2);
    pg->addWidget(mQty, 0, 3);
    pg->addWidget(new QLabel(QStringLiteral("默认总金额"), prices), 1, 0);
    pg->addWidget(mTotal, 1, 1);
    auto *other = smallButton(QStringLiteral("其他"), prices);
    pg->addWidget(other, 1, 3, Qt::AlignRight);
    mPurchaseLabel = new QLabel(QStringLiteral("入货价："), prices);
    pg->addWidget(mPurchaseLabel, 2, 0);
    pg->addWidget(mPurchase, 2, 1);
    // The purchase price starts hidden; 其他 toggles it via togglePurchasePrice().
    mPurchaseLabel->setVisible(false);
    mPurchase->setVisible(false);
    pg->setColumnStretch(1, 1);
    pg->setColumnStretch(3, 1);
    left->addWidget(prices);

    auto *extra = new QGroupBox(QStringLiteral("附加信息"), this);
    auto *eg = new QGridLayout(extra);
    mCategory = new QComboBox(extra);
    mCategory->setObjectName(QStringLiteral("edit_Goods_class"));
    mProvider = new QComboBox(extra);
    mProvider->setObjectName(QStringLiteral("edit_Provide_corp"));
    auto *providerButton = smallButton(QStringLiteral("..."), extra);
    providerButton->setToolTip(QStringLiteral("选择供应商"));
    providerButton->setFixedWidth(32);
    auto *remark = new ui::MemoEdit(extra);
    remark->setObjectName(QStringLiteral("edit_remark"));
    remark->setMinimumHeight(60);
    mBinder->bindMemo(remark, QStringLiteral("remark"), 255);
    eg->addWidget(new QLabel(QStringLiteral("商品分类："), extra), 0, 0);
    eg->addWidget(mCategory, 0, 1, 1, 2);
    eg->addWidget(new QLabel(QStringLiteral("供应商："), extra), 1, 0);
    eg->addWidget(mProvider, 1, 1);
    eg->addWidget(providerButton, 1, 2);
    eg->addWidget(new QLabel(QStringLiteral("备注："), extra), 2, 0, Qt::AlignTop);
    eg->addWidget(remark, 2, 1, 1, 2);
    eg->setColumnStretch(1, 1);
    left->addWidget(extra);

    auto *stamps = new QGroupBox(QStringLiteral("操作记录"), this);
    auto *sg = new QGridLayout(stamps);
    mKeyinPerson = new QLabel(stamps);
    mUpdateTime = new QLabel(stamps);
    mKeyinTime = new QLabel(stamps);
    sg->addWidget(new QLabel(QStringLiteral("操作员"), stamps), 0, 0);
    sg->addWidget(mKeyinPerson, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("更新时间："), stamps), 0, 2);
    sg->addWidget(mUpdateTime, 0, 3);
    sg->addWidget(new QLabel(QStringLiteral("创建时间："), stamps), 0, 4);
    sg->addWidget(mKeyinTime, 0, 5);
    sg->setColumnStretch(3, 1);
    sg->setColumnStretch(5, 1);
    left->addWidget(stamps);
    body->addLayout(left, 3);

    auto *pictureGroup = new QGroupBox(QStringLiteral("商品图片"), this);
    auto *pv = new QVBoxLayout(pictureGroup);
    mPicture = new GoodsPictureBox(QStringLiteral("商品图片"), pictureGroup);
    mPicture->setMinimumSize(240, 240);
    pv->addWidget(mPicture, 1);
    auto *pictureButtons = new QHBoxLayout;
    auto *choose = smallButton(QStringLiteral("选择图片"), pictureGroup);
    auto *clear = smallButton(QStringLiteral("清除图片"), pictureGroup);
    auto *enlarge = smallButton(QStringLiteral("放大图片"), pictureGroup);
    mPicture->setToolTip(QStringLiteral("点击放大图片"));
    pictureButtons->addWidget(choose);
    pictureButtons->addWidget(clear);
    pictureButtons->addWidget(enlarge);
    pv->addLayout(pictureButtons);
    body->addWidget(pictureGroup, 2);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->addStretch();
    auto *addNextButton = smallButton(QStringLiteral("增加商品"), this);
    mSaveButton = smallButton(QStringLiteral("保存"), this);
    auto *saveExit = smallButton(QStringLiteral("保存并关闭"), this);
    auto *close = smallButton(QStringLiteral("关闭"), this);
    for (QPushButton *b : {addNextButton, mSaveButton, saveExit, close})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // Buttons with a named action go through the action manager; the rest connect straight to
    // their handlers.
    mActions.bind(addNextButton, &QPushButton::clicked, QStringLiteral("Action_AddGoods"));
    mActions.bind(mSaveButton, &QPushButton::clicked, QStringLiteral("Action_Save"));
    mActions.bind(saveExit, &QPushButton::clicked, QStringLiteral("Action_SaveAndExit"));
    mActions.bind(providerButton, &QPushButton::clicked, QStringLiteral("Action_SelectProvider"));
    connect(close, &QPushButton::clicked, this, [this] { closeEditor(); });
    connect(unitButton, &QPushButton::clicked, this, [this] { pickUnit(); });
    connect(choose, &QPushButton::clicked, this, [this] { choosePicture(); });
    connect(clear, &QPushButton::clicked, this, [this] { clearPicture(); });
    connect(enlarge, &QPushButton::clicked, this, [this] { enlargePicture(); });
    connect(mPicture, &GoodsPictureBox::clicked, this, [this] { enlargePicture(); });
    connect(other, &QPushButton::clicked, this, [this] { togglePurchasePrice(); });
    // activated is emitted only for a user's choice, not for setCurrentIndex(), so loading the row
    // never marks it edited; the stored value is the item data, not the shown text.
    connect(mUnit, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        mRecords.beginEdit();
        mRecords.table().setField(QStringLiteral("Goods_unit"), mUnit->itemData(index));
        showStamps();
    });
    connect(mProvider, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        mRecords.beginEdit();
        mRecords.table().setField(QStringLiteral("Provide_corp"), mProvider->itemData(index));
        showStamps();
    });
    // Category choices go through chooseCategory(), which can refuse the choice and restore the
    // previous entry.
    connect(mCategory, qOverload<int>(&QComboBox::activated), this, [this](int index) { chooseCategory(mCategory->itemData(index)); });

    // Both combos must be filled before loadRow() looks up the row's category and supplier in
    // them; otherwise the lookups fail and the blank entry is shown.
    loadCategories();
    loadProviders();
    loadRow();
    mStatus = ui::StatusLine::addTo(this);
    ui::bindSaveKey(this, mActions.action(QStringLiteral("Action_Save")));
    ui::fitToScreen(this, QSize(900, 620));
}

QWidget *Tfrm_Goods_edit::fieldEditor(const QString &column) const
{
    return findChild<QWidget *>(QStringLiteral("edit_") + column);
}

void Tfrm_Goods_edit::loadCategories()
{
    // Each category shows its path, so a leaf can be told from a parent of the same name.
    Query q(mainConnection(), QStringLiteral("SELECT id, Class_name, Parent_id FROM goods_group ORDER BY id"));
    const RowSet &rows = q.open();
    // Maps each category id to its name and parent id, so paths can be built without more queries.
    QHash<int, QPair<QString, int>> byId;
    for (int r = 0; r < rows.recordCount(); ++r)
        byId.insert(rows.value(r, QStringLiteral("id")).toInt(),
                    {rows.value(r, QStringLiteral("Class_name")).toString(), rows.value(r, QStringLiteral("Parent_id")).toInt()});
    mCategory->clear();
    // Entry 0 has null data and stands for no category; lookups that fail fall back to it.
    mCategory->addItem(QString(), QVariant());
    QVector<QPair<QString, int>> entries;
    for (auto it = byId.begin(); it != byId.end(); ++it) {
        QStringList path;
        int id = it.key();
        // Walks up the parents, prepending names, until an id is not a category (such as 0 from a
        // null Parent_id); the 64-step guard ends the walk if the parent links form a cycle.
        // Example: id 5 "Beer" with parent 2 "Drinks" with parent 0 gives "Drinks > Beer".
        for (int guard = 0; byId.contains(id) && guard < 64; ++guard) {
            path.prepend(byId.value(id).first);
            id = byId.value(id).second;
        }
        entries.append({path.join(QStringLiteral(" > ")), it.key()});
    }
    // Pairs sort by path text and then id, so a parent's path, being a prefix, comes before its
    // children's.
    std::sort(entries.begin(), entries.end());
    for (const auto &e : entries)
        mCategory->addItem(e.first, e.second);
}

void Tfrm_Goods_edit::loadProviders()
{
    Query q(mainConnection(), QStringLiteral("SELECT Corp_code, provider_Corp_Name, provider_name FROM Provider ORDER BY Corp_code"));
    const RowSet &rows = q.open();
    // Blocks the combo's signals while it is cleared and refilled.
    const QSignalBlocker block(mProvider);
    mProvider->clear();
    mProvider->addItem(QString(), QVariant());
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString code = rows.value(r, QStringLiteral("Corp_code")).toString();
        const QString name = rows.value(r, QStringLiteral("provider_Corp_Name")).toString();
        const QString person = rows.value(r, QStringLiteral("provider_name")).toString();
        // Shows the company name, falling back to the code when the name is empty; the item data
        // is always the code, and the tooltip joins code, company and contact person.
        mProvider->addItem(name.isEmpty() ? code : name, code);
        mProvider->setItemData(mProvider->count() - 1, code + QStringLiteral("  ") + name + QStringLiteral("  ") + person, Qt::ToolTipRole);
    }
    // Reselects the row's current supplier; an empty or unknown code falls back to the blank
    // entry.
    const int index = mProvider->findData(mRecords.table().field(QStringLiteral("Provide_corp")).toString());
    mProvider->setCurrentIndex(index < 0 ? 0 : index);
}

void Tfrm_Goods_edit::loadRow()
{
    BufferedTable &t = mRecords.table();
    mBinder->load();
    // The code can be typed only in add mode; once the row has been saved it is fixed.
    mCode->setReadOnly(mMode != Mode::Add);
    UnitChoices::fill(mUnit, t.field(QStringLiteral("Goods_unit")));
    const int category = mCategory->findData(t.field(QStringLiteral("Goods_class")));
    mCategory->setCurrentIndex(category < 0 ? 0 : category);
    const int provider = mProvider->findData(t.field(QStringLiteral("Provide_corp")).toString());
    mProvider->setCurrentIndex(provider < 0 ? 0 : provider);
    mPrice->setText(numberText(t.field(QStringLiteral("Default_price")), 2));
    mQty->setText(numberText(t.field(QStringLiteral("Default_Qty")), 0));
    mTotal->setText(numberText(t.field(QStringLiteral("Default_TotalPrice")), 2));
    mPurchase->setText(numberText(t.field(QStringLiteral("purchase_price")), 2));
    const QString picture = t.field(QStringLiteral("PicturePath")).toString();
    // PicturePath holds only a name; GoodsPictures resolves it to the full path to show, and an
    // empty name shows no picture.
    mPicture->showFile(picture.isEmpty() ? QString() : GoodsPictures().fullPath(picture));
    mPictureChanged = false;
    mPictureSource.clear();
    // In add mode nothing has been saved under this row yet, so no file counts as this row's
    // picture; in edit mode the current PicturePath is the stored one.
    mStoredPicture = mMode == Mode::Add ? QString() : picture;
    showStamps();
}

void Tfrm_Goods_edit::showStamps()
{
    BufferedTable &t = mRecords.table();
    mKeyinPerson->setText(t.field(QStringLiteral("Keyin_person")).toString());
    mUpdateTime->setText(timeText(t.field(QStringLiteral("Update_time"))));
    mKeyinTime->setText(timeText(t.field(QStringLiteral("Keyin_time"))));
}

// Empty or unparsable text, e.g. "" or "-", stores null; otherwise the value is rounded to the
// column's scale before it is written.
void Tfrm_Goods_edit::setNumber(const QString &column, const QString &text, int scale)
{
    mRecords.beginEdit();
    bool ok = false;
    const double value = text.toDouble(&ok);
    mRecords.table().setField(column, ok ? QVariant(roundToScale(value, scale)) : QVariant());
    // Only a price or quantity edit recomputes the total through updateDefaultTotal() and shows
    // it; typing a total directly leaves price and quantity as they are.
    if (column.compare(QLatin1String("Default_Qty"), Qt::CaseInsensitive) == 0
        || column.compare(QLatin1String("Default_price"), Qt::CaseInsensitive) == 0) {
        mRecords.updateDefaultTotal();
        mTotal->setText(numberText(mRecords.table().field(QStringLiteral("Default_TotalPrice")), 2));
    }
    showStamps();
}

void Tfrm_Goods_edit::togglePurchasePrice()
{
    // Label and box are shown or hidden together; only their visibility changes, never the stored
    // value.
    const bool show = !mPurchase->isVisible();
    mPurchase->setVisible(show);
    mPurchaseLabel->setVisible(show);
}

void Tfrm_Goods_edit::chooseCategory(const QVariant &id)
{
    const QVariant before = mRecords.table().field(QStringLiteral("Goods_class"));
    // The blank entry has a null id and skips the check, clearing the category.
    if (!id.isNull()) {
        Query q(mainConnection(), QStringLiteral("SELECT COUNT(*) AS cn FROM goods_group WHERE Parent_id = :id"));
        // A category with any sub-category is refused: the combo goes back to the row's previous
        // category and the table is left unchanged.
        if (q.bind(QStringLiteral("id"), id).open().asInt(QStringLiteral("cn")) > 0) {
            ui::Dialogs::current().information(QStringLiteral("只能选择最末一级的商品类别,请重新选择"));
            const int index = mCategory->findData(before);
            mCategory->setCurrentIndex(index < 0 ? 0 : index);
            return;
        }
    }
    // The edit is opened only after the check passes, so a refused choice leaves the row
    // untouched.
    mRecords.beginEdit();
    mRecords.table().setField(QStringLiteral("Goods_class"), id);
    const int index = mCategory->findData(id);
    mCategory->setCurrentIndex(index < 0 ? 0 : index);
    showStamps();
}

void Tfrm_Goods_edit::pickUnit()
{
    Tbase_unit_frm units(this);
    units.SelectMode = true;
    // Opens the unit list in select mode; cancelling leaves the unit unchanged.
    if (ui::Dialogs::current().execModal(&units) != QDialog::Accepted)
        return;
    mRecords.beginEdit();
    mRecords.table().setField(QStringLiteral("Goods_unit"), units.SelectedUnitCode);
    // Refilling with the chosen code makes a unit added in the list appear and be selected.
    UnitChoices::fill(mUnit, units.SelectedUnitCode);
    showStamps();
}

void Tfrm_Goods_edit::selectProvider()
{
    TForm_Provider_List providers(this);
    providers.SelectMode = true;
    const int result = ui::Dialogs::current().execModal(&providers);
    // The supplier combo is reloaded however the list closed, so it reflects the Provider table as
    // the list window left it.
    loadProviders();
    if (result != QDialog::Accepted)
        return;
    mRecords.beginEdit();
    mRecords.table().setField(QStringLiteral("Provide_corp"), providers.SelectedCode);
    const int index = mProvider->findData(providers.SelectedCode);
    mProvider->setCurrentIndex(index < 0 ? 0 : index);
    showStamps();
}

void Tfrm_Goods_edit::choosePicture()
{
    // The picture's file name is derived from the goods code, so a code must be typed first.
    const QString code = mCode->text().trimmed();
    auto &dialogs = ui::Dialogs::current();
    if (code.isEmpty()) {
        dialogs.information(QStringLiteral("选择图片前请填写商品编码"));
        return;
    }
    QString pictureName;
    try {
        // pictureNameFor() reports an unusable code by throwing Error; its message is shown and
        // nothing changes.
        pictureName = GoodsPictures::pictureNameFor(code);
    } catch (const Error &e) {
        dialogs.information(e.message());
        return;
    }
    const QString file = dialogs.openFileName(
        QStringLiteral("选择图片"),
        QStringLiteral("所有图片格式 (*.jpg *.jpeg *.bmp *.png *.gif *.webp *.tif *.tiff);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;PNG (*.png)"));
    if (file.isEmpty())
        return;
    mRecords.beginEdit();
    if (!mPicture->showChosen(file)) {
        dialogs.information(QStringLiteral("无法读取图片文件：%1").arg(file));
        return;
    }
    // The name stored now follows the code typed so far; saveRow() computes it again from the code
    // that is actually saved, and only then copies the file.
    mRecords.table().setField(QStringLiteral("PicturePath"), pictureName);
    mPictureSource = file;
    mPictureChanged = true;
    showStamps();
}

void Tfrm_Goods_edit::clearPicture()
{
    const QString picture = mRecords.table().field(QStringLiteral("PicturePath")).toString();
    auto &dialogs = ui::Dialogs::current();
    if (picture.isEmpty()) {
        dialogs.information(QStringLiteral("该商品没有图片"));
        return;
    }
    if (!dialogs.confirmDestructive(QStringLiteral("确定要清除该图片吗？")))
        return;
    mRecords.beginEdit();
    // Only the picture stored for this saved row is deleted: a picture
    // chosen but not saved yet is named after a code that may still change
    // and may be another goods' file.
    if (picture == mStoredPicture)
        GoodsPictures().remove(picture);
    // With the field cleared and an empty source, saveRow() keeps the empty path and copies no
    // file, leaving mStoredPicture empty.
    mRecords.table().setField(QStringLiteral("PicturePath"), QVariant());
    mPictureSource.clear();
    mPictureChanged = true;
    mPicture->showNone();
    showStamps();
}

void Tfrm_Goods_edit::enlargePicture()
{
    QVariantMap goods;
    // Passes a snapshot of the row's fields; mPictureSource is empty unless a picture has been
    // chosen since the last save.
    for (const char *field : {"code", "Goods_name", "Goods_size", "Goods_model", "PicturePath"})
        goods.insert(QString::fromLatin1(field), mRecords.table().field(QString::fromLatin1(field)));
    enlargeGoodsPicture(goods, mPicture->lastLoadFailed(), mPictureSource);
}

bool Tfrm_Goods_edit::hasChanges() const
{
    // A row counts as changed while it is open for editing or has buffered changes not yet saved.
    return mRecords.table().isEditing() || mRecords.table().hasPendingChanges();
}

bool Tfrm_Goods_edit::saveRow()
{
    // Taking focus makes the field being typed in lose it, which emits QLineEdit::editingFinished
    // before the row is validated.
    mSaveButton->setFocus();
    // Told whether the row is new; the header states that in add mode the code is checked for
    // duplicates.
    const QString message = mRecords.validationMessage(mMode == Mode::Add);
    if (!message.isEmpty()) {
        ui::Dialogs::current().information(message);
        return false;
    }
    // The picture file is named by the code that is saved, not the code
    // typed when the picture was chosen.
    QString picture = mRecords.table().field(QStringLiteral("PicturePath")).toString();
    // Example: a picture chosen while the code read "A1" and saved after the code was changed to
    // "A2" is stored under the name for "A2". An Error thrown here leaves saveRow() before the row
    // is saved; of the callers here, only closeEditor() catches it.
    if (mPictureChanged && !mPictureSource.isEmpty()) {
        picture = GoodsPictures::pictureNameFor(mRecords.table().field(QStringLiteral("code")).toString());
        mRecords.table().setField(QStringLiteral("PicturePath"), picture);
        GoodsPictures().store(mPictureSource, picture);
    }
    mRecords.save();
    mPictureChanged = false;
    mPictureSource.clear();
    mStoredPicture = picture;
    // After the first save the editor is in edit mode with the code locked, so later saves update
    // this row.
    mMode = Mode::Edit;
    mCode->setReadOnly(true);
    mStatus->showSaved(mRecords.table().field(QStringLiteral("code")).toString());
    return true;
}

void Tfrm_Goods_edit::save()
{
    // Saving an unchanged row does nothing, not even the status line.
    if (!hasChanges())
        return;
    saveRow();
}

void Tfrm_Goods_edit::saveAndExit()
{
    // An unchanged row closes at once; a refused save keeps the editor open.
    if (hasChanges() && !saveRow())
        return;
    // Set before done() so that a later closeEditor() or reject() returns without asking again.
    mClosing = true;
    QDialog::done(QDialog::Accepted);
}

void Tfrm_Goods_edit::addNext()
{
    if (hasChanges() && !saveRow())
        return;
    // Saves the current row first if needed, then starts a new row filed under mNewCategory.
    mRecords.startNew(mNewCategory);
    loadRow();
    // Overrides loadRow(), leaving the new row's code read-only whatever the mode.
    mCode->setReadOnly(true);
}

void Tfrm_Goods_edit::cancelRow()
{
    // Discards the buffered edits and any unsaved picture choice; mStoredPicture stays, since the
    // saved file is untouched. The widgets are not reloaded here.
    mRecords.cancel();
    mPictureChanged = false;
    mPictureSource.clear();
}

void Tfrm_Goods_edit::exitAsked()
{
    // With no changes, 退出 does nothing at all; it does not close the editor.
    if (!hasChanges())
        return;
    const auto choice = ui::Dialogs::current().askSave(QStringLiteral("该商品内容已更改，是否要保存？"));
    if (choice == ui::Dialogs::SaveChoice::Cancel)
        return;
    if (choice == ui::Dialogs::SaveChoice::Save) {
        if (saveRow()) {
            mClosing = true;
            QDialog::done(QDialog::Accepted);
        }
        return;
    }
    // Discarding cancels the row and reloads the widgets from it, leaving the editor open.
    mActions.runAction(QStringLiteral("Action_Cancle"));
    loadRow();
}

void Tfrm_Goods_edit::closeEditor()
{
    // Once done() has run, further close requests are ignored.
    if (mClosing)
        return;
    if (hasChanges()) {
        const auto choice = ui::Dialogs::current().askSave(QStringLiteral("该商品内容已更改，是否要保存？"));
        if (choice == ui::Dialogs::SaveChoice::Cancel)
            return;
        if (choice == ui::Dialogs::SaveChoice::Save) {
            try {
                // An Error from saveRow() is shown and the editor stays open, so the typed values
                // are not lost.
                if (!saveRow())
                    return;
            } catch (const Error &e) {
                ui::Dialogs::current().error(e.message());
                return;
            }
        } else {
            // Discard cancels the buffered row before closing.
            mActions.runAction(QStringLiteral("Action_Cancle"));
        }
    }
    mClosing = true;
    // The editor closes as Accepted whether the row was saved, discarded or unchanged.
    QDialog::done(QDialog::Accepted);
}

// Esc and the window's close button both reach reject(), so they ask about unsaved changes just as
// 关闭 does.
void Tfrm_Goods_edit::reject() { closeEditor(); }

} // namespace qm

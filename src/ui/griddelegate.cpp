/*
 * Builds each cell's editor from the column's effective kind, fills it from the cell's edit value
 * and writes it back to the model, where any error the model raises is shown rather than passed
 * on. When a preview height is set, both the painted cell and the editor are confined to the row's
 * upper part, and the strip below is left unpainted by the delegate.
 */
#include "ui/griddelegate.h"

#include "ui/amountedit.h"
#include "ui/application.h"
#include "ui/displayformat.h"
#include "ui/gridmodel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>

namespace qm::ui {

GridDelegate::GridDelegate(GridModel *model, QObject *parent)
    : QStyledItemDelegate(parent), mModel(model)
{
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const GridColumn &column = mModel->column(index.column());
    switch (mModel->effectiveKind(index.column())) {
    case GridColumn::Kind::Lookup: {
        auto *combo = new QComboBox(parent);
        // Index 0 holds a null code; setEditorData falls back to it for unknown or null values,
        // and committing it stores null.
        combo->addItem(QString(), QVariant()); // lets the user clear the code
        for (const LookupList::Entry &entry : column.lookup().entries())
            combo->addItem(entry.name, entry.code);
        return combo;
    }
    case GridColumn::Kind::Date: {
        auto *edit = new QDateEdit(parent);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return edit;
    }
    case GridColumn::Kind::Number: {
        if (column.isAmount()) {
            // The cell's commit refuses a text that is no amount (see setModelData).
            auto *edit = new AmountEdit(column.caption(), parent);
            edit->setFormat(column.amountFormat());
            edit->setReportsRefusal(false);
            return edit;
        }
        auto *edit = new QLineEdit(parent);
        auto *validator = new QDoubleValidator(edit);
        // The C locale fixes '.' as the decimal point whatever the system locale is, and standard
        // notation refuses exponents such as 1e5.
        validator->setLocale(QLocale::c());
        validator->setNotation(QDoubleValidator::StandardNotation);
        edit->setValidator(validator);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    }
    default: {
        auto *edit = new QLineEdit(parent);
        if (column.maxLength() > 0)
            edit->setMaxLength(column.maxLength());
        return edit;
    }
    }
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const QString key = LookupList::codeKey(value);
        int at = 0;
        // Starts at 1 to skip the empty item and compares by codeKey; a code found in no item
        // leaves index 0, the empty item.
        for (int i = 1; i < combo->count(); ++i) {
            if (LookupList::codeKey(combo->itemData(i)) == key) {
                at = i;
                break;
            }
        }
        combo->setCurrentIndex(value.isNull() ? 0 : at);
    } else if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        const QDateTime dt = DisplayFormat::toDateTime(value);
        // A value that is no date opens the editor on today.
        date->setDate(dt.isValid() ? dt.date() : QDate::currentDate());
    } else if (auto *amount = qobject_cast<AmountEdit *>(editor)) {
        amount->setValue(value);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(value.isNull() ? QString() : DisplayFormat::defaultText(value));
    }
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Typed text that is no number or date: say so; the cell keeps its value.
    Application::runShowingErrors([&] { commitEditor(editor, model, index); });
}

// The combo commits its item's code, the date editor the chosen day at midnight, and a line edit
// its text. Empty text is stored as null, so clearing a cell empties it. A throw from setData ends
// here and is shown by the wrapper in setModelData.
void GridDelegate::commitEditor(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        model->setData(index, combo->currentData(), Qt::EditRole);
    else if (auto *date = qobject_cast<QDateEdit *>(editor))
        model->setData(index, date->date().startOfDay(), Qt::EditRole);
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        model->setData(index, line->text().isEmpty() ? QVariant() : QVariant(line->text()), Qt::EditRole);
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    QRect rect = option.rect;
    // E.g. a 40-pixel row with an 18-pixel preview gives a 22-pixel editor.
    if (mPreviewHeight > 0)
        rect.setHeight(rect.height() - mPreviewHeight);
    editor->setGeometry(rect);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (mPreviewHeight <= 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Paints only the upper part, using the same height that updateEditorGeometry gives the
    // editor.
    QStyleOptionViewItem upper = option;
    upper.rect.setHeight(option.rect.height() - mPreviewHeight);
    QStyledItemDelegate::paint(painter, upper, index);
}

} // namespace qm::ui

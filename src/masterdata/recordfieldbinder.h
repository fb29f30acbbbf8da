#pragma once

#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

class QLineEdit;

namespace qm {
class BufferedTable;
}

namespace qm::ui {
class MemoEdit;
}

namespace qm {

/// Binds line and memo editors to fields of a buffered table's current row:
/// load() shows the row's values, and every change the user makes goes into
/// the row's edit buffer at once (starting an edit). Editors bound to the
/// same field show the same value. An emptied field stores NULL.
class RecordFieldBinder : public QObject
{
    Q_OBJECT

public:
    explicit RecordFieldBinder(BufferedTable &table, QObject *parent = nullptr);

    /// Binds a one-line editor to `field`, taking at most `size` characters.
    void bindLine(QLineEdit *edit, const QString &field, int size);
    /// Binds a multi-line editor to `field`, taking at most `size` characters.
    void bindMemo(ui::MemoEdit *edit, const QString &field, int size);
    /// Runs before a change is written into the row (goods stamp their editor and time).
    void setBeforeChange(std::function<void()> hook) { mBeforeChange = std::move(hook); }
    /// Runs after a change was written (field name given).
    void setAfterChange(std::function<void(const QString &)> hook) { mAfterChange = std::move(hook); }

    /// Shows the current row's values in every bound editor.
    void load();
    /// Shows one field's value again (after code changed it).
    void reload(const QString &field);

private:
    struct Binding
    {
        QLineEdit *line = nullptr;
        ui::MemoEdit *memo = nullptr;
        QString field;
    };
    void changed(const Binding &source, const QString &text);
    void show(const Binding &binding, const QString &text);

    BufferedTable &mTable;
    QVector<Binding> mBindings;
    std::function<void()> mBeforeChange;
    std::function<void(const QString &)> mAfterChange;
    bool mLoading = false;
};

} // namespace qm

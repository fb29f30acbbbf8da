#pragma once

#include <QDate>
#include <QWidget>

class QDateEdit;
class QToolButton;

namespace qm::ui {

/// A date typed into a plain field as YYYY-MM-DD; an invalid date for an
/// empty text. Throws qm::Error naming the field (`caption`) for any other text.
QDate parseDateText(const QString &text, const QString &caption);

/// A date editor that may also be empty: a date field with a calendar
/// drop-down (YYYY-MM-DD), and the buttons 清除 (empty) and 今天 (today).
class DateEdit : public QWidget
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);

    /// The date; invalid when the editor is empty.
    QDate date() const;
    /// Sets the date; an invalid date empties the editor.
    void setDate(const QDate &date);
    bool isEmpty() const { return !date().isValid(); }
    /// Empties the editor (the 清除 button).
    void clear();
    /// Sets today (the 今天 button).
    void setToday();

    QDateEdit *editor() const { return mEdit; }
    QToolButton *clearButton() const { return mClear; }
    QToolButton *todayButton() const { return mToday; }

signals:
    /// The date changed (invalid when emptied).
    void dateChanged(const QDate &date);

protected:
    /// A key typed into the empty editor starts a date (today's, its year
    /// selected), so that what is typed replaces it section by section.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDateEdit *mEdit;
    QToolButton *mClear;
    QToolButton *mToday;
};

} // namespace qm::ui

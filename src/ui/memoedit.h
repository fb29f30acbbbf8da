#pragma once

#include <QPlainTextEdit>

namespace qm::ui {

/// A multi-line text editor for remarks, with an optional limit on the
/// number of characters (the column's size), so nothing typed is lost on save.
class MemoEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MemoEdit(QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);
    /// Most characters the memo takes; 0 for no limit.
    void setMaxLength(int maxLength);
    int maxLength() const { return mMaxLength; }

    QSize sizeHint() const override;

private:
    void enforceMaxLength();

    int mMaxLength = 0;
};

} // namespace qm::ui

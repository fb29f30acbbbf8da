#pragma once

#include <QObject>
#include <QString>

class QCoreApplication;
class QLineEdit;
class QWidget;

namespace qm::ui {

/// No text is cut at a field's limit without a word: a limited editor shows
/// its limit in its tool tip, and the first time typed or pasted text is cut
/// a tool tip at the editor says so.
class LengthLimit : public QObject
{
    Q_OBJECT

public:
    /// Watches every line editor of `app` that is given a limit (a maxLength
    /// below Qt's default) when it is first shown, grid editors included.
    static void watchApplication(QCoreApplication *app);
    /// Watches one line editor (at most once).
    static void watch(QLineEdit *edit);
    /// Says that the text of `editor` was cut at `limit` characters, once for
    /// each editor; returns whether it said so now.
    static bool tell(QWidget *editor, int limit);
    /// The text of that notice for `editor`.
    static QString notice(const QWidget *editor, int limit);
    /// The tool tip that shows the limit.
    static QString limitTip(int limit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace qm::ui

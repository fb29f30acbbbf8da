#include "ui/lengthlimit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

namespace qm::ui {

namespace {

/// What QLineEdit holds when no limit was set.
constexpr int kNoLimit = 32767;

const char *const kWatched = "qmLengthWatched";
const char *const kTold = "qmLengthTold";

/// The caption of the label that names `editor` (its buddy), or empty.
QString captionOf(const QWidget *editor)
{
    const QWidget *window = editor->window();
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->buddy() == editor)
            return label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).remove(QChar(0xFF1A)).trimmed();
    }
    return editor->accessibleName();
}

} // namespace

void LengthLimit::watchApplication(QCoreApplication *app)
{
    app->installEventFilter(new LengthLimit(app));
}

bool LengthLimit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            watch(edit);
    }
    return QObject::eventFilter(watched, event);
}

void LengthLimit::watch(QLineEdit *edit)
{
    if (edit->maxLength() >= kNoLimit || edit->property(kWatched).toBool())
        return;
    edit->setProperty(kWatched, true);
    if (edit->toolTip().isEmpty())
        edit->setToolTip(limitTip(edit->maxLength()));
    // inputRejected also comes for a character a validator refuses; only a
    // full editor means text was cut at the limit.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        if (edit->text().size() >= edit->maxLength())
            tell(edit, edit->maxLength());
    });
}

bool LengthLimit::tell(QWidget *editor, int limit)
{
    if (editor->property(kTold).toBool())
        return false;
    editor->setProperty(kTold, true);
    QToolTip::showText(editor->mapToGlobal(QPoint(0, editor->height())), notice(editor, limit), editor);
    return true;
}

QString LengthLimit::notice(const QWidget *editor, int limit)
{
    const QString caption = captionOf(editor);
    return QStringLiteral("%1最多 %2 个字，多出的部分没有录入").arg(caption.isEmpty() ? QStringLiteral("此处") : caption).arg(limit);
}

QString LengthLimit::limitTip(int limit) { return QStringLiteral("最多 %1 个字").arg(limit); }

} // namespace qm::ui

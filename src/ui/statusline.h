#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace qm::ui {

/// A window's status area: one short line saying what was just done (a
/// save, an export), with a button to open the folder of a file written.
/// It takes no room until it has something to say.
class StatusLine : public QWidget
{
    Q_OBJECT

public:
    explicit StatusLine(QWidget *parent = nullptr);

    /// Adds a status line at the bottom of `window`'s box layout and returns it.
    static StatusLine *addTo(QWidget *window);

    /// "已保存 <what> <hh:mm>".
    void showSaved(const QString &what);
    /// Says where the file `filePath` went and offers to open its folder.
    void showWritten(const QString &filePath);
    /// Shows `text` alone.
    void showText(const QString &text);

    QString text() const;
    /// The button that opens the folder of the file last written (hidden otherwise).
    QToolButton *folderButton() const { return mFolderButton; }

private:
    QLabel *mText;
    QToolButton *mFolderButton;
    QString mFolder;
};

} // namespace qm::ui

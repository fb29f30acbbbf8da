#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace qm {

/// The restore window (form name SYS_RestoreBackup_Frm): the backups of one
/// SQLite book, newest first, with the time, the size and the book's last
/// document date; 恢复 asks before it puts the chosen one in the book's place.
class TSYS_RestoreBackup_Frm : public QDialog
{
    Q_OBJECT

public:
    /// The backups of the book file `bookFile`, in the folder of the settings.
    explicit TSYS_RestoreBackup_Frm(const QString &bookFile, QWidget *parent = nullptr);

    QTableWidget *backupList() const { return mList; }
    QPushButton *restoreButton() const { return mRestore; }

    /// The question asked before the backup of `taken` replaces the book `book`.
    static QString question(const QString &book, const QString &taken);

    /// 恢复: restores the chosen backup after the question. Returns true when the book was replaced.
    bool restoreChosen();

private:
    void fill();

    QString mBookFile;
    QStringList mFiles;
    QTableWidget *mList;
    QPushButton *mRestore;
};

} // namespace qm

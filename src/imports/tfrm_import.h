#pragma once

#include "imports/importcheck.h"
#include "ui/actionmanager.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace qm {

class Connection;

/// The import window of a list (导入): the file's columns with the field
/// each one fills (guessed from the headers, changeable), a preview of the
/// first rows as they will be stored, the check of every row with the list
/// of bad rows (savable as a spreadsheet), and the writing of all rows or of
/// the good ones only, in one transaction behind a progress dialog whose
/// cancel writes nothing. The work is done by ImportCheck and ImportWriter.
class TFrm_Import : public QDialog
{
    Q_OBJECT

public:
    TFrm_Import(Connection &connection, const imports::ImportKind &kind, QWidget *parent = nullptr);

    ui::ActionManager &actions() { return mActions; }
    /// Reads `path` and shows its columns, their fields and the preview. Throws qm::Error.
    void loadFile(const QString &path);
    const imports::ColumnMapping &mapping() const { return mMapping; }
    /// Lets file column `column` fill field `field` (-1: not imported) and shows the preview again.
    void assignColumn(int column, int field);
    const imports::ImportPlan &plan() const { return mPlan; }
    /// Rows written by the last import; -1 before.
    int writtenRows() const { return mWritten; }

private:
    void chooseFile();
    void checkRows();
    void importGood();
    void saveBadRows();
    void choosePictureFolder();
    void showMapping();
    void showPreview();
    void showBadRows();
    imports::ImportOptions options() const;
    /// Writes the plan's good rows behind the progress dialog.
    void write();

    Connection &mConnection;
    const imports::ImportKind &mKind;
    ui::ActionManager mActions{this};
    imports::SheetRows mRows;
    imports::ColumnMapping mMapping;
    imports::ImportPlan mPlan;
    QString mPictureFolder;
    int mWritten = -1;
    QLabel *mFileLabel;
    QLabel *mSummary;
    QCheckBox *mCreateCategories;
    QTableWidget *mMappingTable;
    QTableWidget *mPreview;
    QTableWidget *mBadRows;
};

/// Opens the import window of `kind` over the open book (through Dialogs);
/// returns true when it wrote rows.
bool openImportWindow(const imports::ImportKind &kind, QWidget *parent);

} // namespace qm

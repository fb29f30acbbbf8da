#pragma once

#include "db/rowset.h"
#include "reports/engine/preparedreport.h"

#include <QDialog>
#include <QVariantMap>

class QLabel;
class QSplitter;

namespace qm {
class Connection;
class RowSet;
}

namespace qm::reports {

class TReport_Previwe_Frame;

/// The common report window: maximised, modal, filled by the preview frame.
/// Its opener sets a key; when shown, the window builds one statement from it
/// (values bound, never spliced), opens it on the account book, loads its
/// template from Report/ and shows page 1. A missing template gives an empty
/// report without a message. Statistics windows add a criteria panel on the
/// left, resizable by a splitter, and fill the report from its button.
class ReportForm : public QDialog
{
    Q_OBJECT

public:
    /// `formName` becomes the objectName; `templateName` is the file under Report/.
    ReportForm(const QString &formName, const QString &caption, const QString &templateName, QWidget *parent = nullptr);

    /// The key the opener sets (a document number, a code, a list of codes).
    void setKey(const QString &key) { mKey = key; }
    const QString &key() const { return mKey; }

    /// Puts `panel` on the left of the preview; the report is then filled on
    /// request (fillReport()) instead of when the window is shown.
    void setCriteriaPanel(QWidget *panel);
    /// Puts `panel`, `width` pixels wide at first, on the right of the preview (the statistics' charts).
    void setSidePanel(QWidget *panel, int width = 380);

    TReport_Previwe_Frame *previewFrame() const { return mFrame; }
    const QString &templateName() const { return mTemplateName; }

    /// Runs the statement, loads the template and shows the prepared pages.
    void fillReport();
    /// fillReport() for a button: a failure is said in a message and the pages shown stay.
    void fillReportSayingErrors();
    /// The pages fillReport() shows, prepared without showing them: the
    /// printout as the window makes it, for printing and exporting from a
    /// command line.
    PreparedReport prepare();

    /// The template file under the program folder's Report/, or empty when missing.
    QString templatePath() const;

    /// The line above the preview that says how to fill the firm's data when
    /// the printout's heading would be empty (hidden otherwise).
    QLabel *firmNotice() const { return mFirmNotice; }

protected:
    /// The statement and its bound values, built from the key or the criteria.
    virtual QString statement(QVariantMap *values) const = 0;
    /// The rows the pages are made from: by default the statement's rows. A
    /// printout whose rows are computed (a statement of account with its
    /// running balance) builds them here.
    virtual RowSet readRows();
    /// Runs after the statement's rows are read and before the pages are
    /// prepared from them (the statistics draw their charts here).
    virtual void rowsLoaded(const RowSet &rows) { Q_UNUSED(rows) }
    /// Runs once fillReport() shows the new pages, never after a failure
    /// (the statistics show their charts of the new rows only then).
    virtual void reportShown() {}
    /// The values an empty report prints in its title (one row; none by default).
    virtual RowSet headingWithoutRows() const;
    void showEvent(QShowEvent *event) override;

private:
    QString mKey;
    QString mSuggestedName;
    QString mTemplateName;
    TReport_Previwe_Frame *mFrame;
    QSplitter *mSplitter;
    QLabel *mFirmNotice;
    bool mFillOnShow = true;
    bool mFilled = false;
};

/// Rows computed by the program (a statement of account, the aged
/// receivables) with the firm's columns of Query_Firm in front, as the
/// document templates' shared heading and footer read them.
RowSet rowsWithFirm(const QStringList &columns, const QVector<QVariantList> &rows);

/// What to tell the user when the template at `templatePath` prints the
/// firm's heading and the book holds no firm name yet; empty otherwise.
QString firmHeadingNotice(Connection &connection, const QString &templatePath);

/// A report window over a statement given from outside (statistics windows
/// build theirs; tools and tests use this one).
class StatementReportForm : public ReportForm
{
public:
    using ReportForm::ReportForm;
    void setStatement(const QString &sql, const QVariantMap &values = QVariantMap()) { mSql = sql; mValues = values; }

protected:
    QString statement(QVariantMap *values) const override
    {
        *values = mValues;
        return mSql;
    }

private:
    QString mSql;
    QVariantMap mValues;
};

/// Prepares a report from a template file (missing: an empty report) and a
/// statement run on `connection` (the open account book by default).
PreparedReport prepareFromStatement(const QString &templatePath, const QString &sql, const QVariantMap &values);
PreparedReport prepareFromStatement(Connection &connection, const QString &templatePath, const QString &sql, const QVariantMap &values);
/// Runs a statement with its bound values on `connection`.
RowSet readStatement(Connection &connection, const QString &sql, const QVariantMap &values);
/// Prepares a report from a template file (missing: an empty report) and rows.
PreparedReport prepareFromRows(const QString &templatePath, const RowSet &rows, const RowSet &heading = RowSet());

} // namespace qm::reports

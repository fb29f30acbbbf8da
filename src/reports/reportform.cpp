/*
 * Runs a report window. ReportForm reads rows with the SQL and values that statement() gives, lets
 * rowsLoaded see them, and turns them into pages with the template found under the program
 * folder's Report/ folder. It then hands the result and a suggested export name to its preview
 * frame. Filling happens once on the first show, unless a criteria panel was set; otherwise it
 * happens through fillReport or fillReportSayingErrors. The free functions below run statements
 * with bound values, prepare pages from a statement or from rows, put firm columns before rows,
 * and warn when a template's heading would print an empty firm name.
 */
#include "reports/reportform.h"

#include "app/programfolder.h"
#include "db/datamodule.h"
#include "db/query.h"
#include "app/error.h"
#include "ui/dialogs.h"
#include "reports/engine/reportengine.h"
#include "reports/engine/templatefile.h"
#include "reports/exportnaming.h"
#include "reports/report_previwe_frame.h"
#include "ui/windowfit.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace qm::reports {

ReportForm::ReportForm(const QString &formName, const QString &caption, const QString &templateName, QWidget *parent)
    : QDialog(parent), mTemplateName(templateName)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mFirmNotice = new QLabel(this);
    mFirmNotice->setObjectName(QStringLiteral("firmNotice"));
    mFirmNotice->setWordWrap(true);
    mFirmNotice->setStyleSheet(QStringLiteral("QLabel { background: #fff4ce; color: #5c4400; padding: 6px 10px; border-bottom: 1px solid #e0c060; }"));
    mFirmNotice->hide();
    layout->addWidget(mFirmNotice);
    mSplitter = new QSplitter(Qt::Horizontal, this);
    mFrame = new TReport_Previwe_Frame(mSplitter);
    mSplitter->addWidget(mFrame);
    layout->addWidget(mSplitter);
    // The size it returns to from maximised; maximised is set last, so that
    // no later resize takes it back.
    ui::fitToScreen(this, QSize(1000, 720));
    setWindowState(Qt::WindowMaximized);
}

void ReportForm::setSidePanel(QWidget *panel, int width)
{
    mSplitter->addWidget(panel);
    mSplitter->setStretchFactor(mSplitter->count() - 1, 0);
    // The preview takes what the panels leave.
    QList<int> sizes;
    // A criteria panel, the frame and a side panel of width 300 give the sizes {220, 800, 300}.
    for (int i = 0; i < mSplitter->count(); ++i)
        sizes << (mSplitter->widget(i) == panel ? width : mSplitter->widget(i) == mFrame ? 800 : 220);
    mSplitter->setSizes(sizes);
}

void ReportForm::setCriteriaPanel(QWidget *panel)
{
    // The panel goes first, so the frame moves to index 1 and takes all the stretch. The report is
    // no longer filled on show and waits for an explicit fill.
    mSplitter->insertWidget(0, panel);
    mSplitter->setStretchFactor(0, 0);
    mSplitter->setStretchFactor(1, 1);
    mSplitter->setSizes({220, 800});
    mFillOnShow = false;
}

QString ReportForm::templatePath() const
{
    return TemplateFile::locate(ProgramFolder::path() + QStringLiteral("Report/"), mTemplateName);
}

RowSet ReportForm::readRows()
{
    QVariantMap values;
    const QString sql = statement(&values);
    return readStatement(mainConnection(), sql, values);
}

PreparedReport ReportForm::prepare()
{
    const RowSet rows = readRows();
    rowsLoaded(rows);
    // The heading rows are asked for only when the statement returned none.
    PreparedReport report = prepareFromRows(templatePath(), rows, rows.recordCount() == 0 ? headingWithoutRows() : RowSet());
    if (report.title.isEmpty())
        report.title = windowTitle();
    // It is computed from the same rows, so the suggested export name matches what is shown;
    // fillReport passes it on after setReport.
    mSuggestedName = ExportNaming::suggestedName(windowTitle(), mKey, ExportNaming::clientOf(rows), ExportNaming::dateOf(rows));
    return report;
}

RowSet ReportForm::headingWithoutRows() const
{
    return RowSet();
}

void ReportForm::fillReport()
{
    mFrame->setReport(prepare());
    mFrame->setSuggestedName(mSuggestedName);
    const QString notice = firmHeadingNotice(mainConnection(), templatePath());
    mFirmNotice->setText(notice);
    mFirmNotice->setVisible(!notice.isEmpty());
    // Marks the form filled, so a later show event does not read the rows again.
    mFilled = true;
    reportShown();
}

void ReportForm::fillReportSayingErrors()
{
    try {
        fillReport();
    } catch (const Error &e) {
        ui::Dialogs::current().information(e.message());
    }
}

void ReportForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (mFillOnShow && !mFilled)
        fillReport();
}

RowSet rowsWithFirm(const QStringList &columns, const QVector<QVariantList> &rows)
{
    const RowSet firm = readStatement(mainConnection(), QStringLiteral("SELECT * FROM Query_Firm"), {});
    QVariantList firmValues;
    // The firm values come from the first row of Query_Firm, or are null for each of its columns
    // when it has no rows.
    for (int c = 0; c < firm.fieldNames().size(); ++c)
        firmValues << (firm.isEmpty() ? QVariant() : firm.value(0, c));
    QVector<QVariantList> withFirm;
    withFirm.reserve(rows.size());
    for (const QVariantList &row : rows)
        withFirm << firmValues + row;
    // Firm columns come first: 3 firm fields and 2 given columns make rows of 5 values in that
    // order.
    return RowSet::fromData(firm.fieldNames() + columns, withFirm);
}

QString firmHeadingNotice(Connection &connection, const QString &templatePath)
{
    QFile file(templatePath);
    // There is no notice for an empty path, an unreadable file, or a template that never names the
    // firm field.
    if (templatePath.isEmpty() || !file.open(QIODevice::ReadOnly) || !file.readAll().contains("[Sys_Corp_name"))
        return QString();
    const RowSet firm = Query(connection, QStringLiteral("SELECT Corp_name FROM Sys_Corp ORDER BY id LIMIT 1")).open();
    // A notice follows only when the first Sys_Corp row by id is missing or its name is blank.
    if (!firm.isEmpty() && !firm.value(0, 0).toString().trimmed().isEmpty())
        return QString();
    return QStringLiteral("本单位的名称、地址和电话还没有填写，打印件的抬头是空的。请在“系统设置”菜单的“使用单位资料”中填写，再打开本窗口。");
}

PreparedReport prepareFromStatement(const QString &templatePath, const QString &sql, const QVariantMap &values)
{
    return prepareFromStatement(mainConnection(), templatePath, sql, values);
}

PreparedReport prepareFromStatement(Connection &connection, const QString &templatePath, const QString &sql, const QVariantMap &values)
{
    return prepareFromRows(templatePath, readStatement(connection, sql, values));
}

RowSet readStatement(Connection &connection, const QString &sql, const QVariantMap &values)
{
    Query query(connection, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bind(it.key(), it.value());
    return query.open();
}

PreparedReport prepareFromRows(const QString &templatePath, const RowSet &rows, const RowSet &heading)
{
    // A missing template prints an empty report, without a message.
    const ReportTemplate layout = templatePath.isEmpty() ? ReportTemplate() : TemplateFile::load(templatePath);
    // The template's folder goes to the engine along with the rows; load throws when a named file
    // cannot be read or parsed.
    return ReportEngine::prepare(layout, rows, templatePath.isEmpty() ? QString() : QFileInfo(templatePath).path(), heading);
}

} // namespace qm::reports

/*
 * Reads and carries out the print command. parse() splits the arguments into options with values
 * and positionals, and takes the last key as the output file unless a printer is named. It also
 * checks which options go with which kind of output, and leaves the kind and key counts to
 * Printouts::check. run() opens the book, has Printouts prepare the report, and then either sends
 * the pages to a system printer or exports them by the file's extension.
 */
#include "start/printcommand.h"

#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/listedbook.h"
#include "reports/engine/exporters.h"
#include "reports/engine/reportprinter.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace qm {

namespace {

int positiveNumber(const QString &option, const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // A non-number fails toInt, and both 0 and 1000 are out of range.
    if (!ok || n < 1 || n > 999)
        throw PrintoutUsageError(QStringLiteral("%1 应是 1 到 999 之间的整数：%2").arg(option, text));
    return n;
}

/// The printer named on the command line; refused when the system has none of that name.
QPrinterInfo choosePrinter(const QString &name)
{
    // The word default means the system's default printer, never a printer with that name.
    if (name == QLatin1String("default")) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            throw Error(QStringLiteral("没有设置默认打印机"));
        return info;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        const QStringList names = QPrinterInfo::availablePrinterNames();
        throw Error(QStringLiteral("没有打印机：%1（可用：%2）")
                        .arg(name, names.isEmpty() ? QStringLiteral("无") : names.join(QStringLiteral("、"))));
    }
    return info;
}

} // namespace

PrintCommand PrintCommand::parse(const QStringList &args)
{
    PrintCommand command;
    QStringList positional;
    bool dpiGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // A lone -- counts as a positional, not as an option.
        if (!arg.startsWith(QLatin1String("--")) || arg == QLatin1String("--")) {
            positional << arg;
            continue;
        }
        // Every option takes the next argument as its value, so an option standing last is
        // refused.
        if (i + 1 >= args.size())
            throw PrintoutUsageError(QStringLiteral("%1 后面缺少值").arg(arg));
        const QString value = args.at(++i);
        if (arg == QLatin1String("--printer"))
            command.printer = value;
        else if (arg == QLatin1String("--copies"))
            command.copies = positiveNumber(arg, value);
        else if (arg == QLatin1String("--dpi")) {
            // A non-number reads as 0 and is then refused along with the other values outside 96,
            // 150 and 300.
            command.dpi = value.toInt();
            dpiGiven = true;
            if (command.dpi != 96 && command.dpi != 150 && command.dpi != 300)
                throw PrintoutUsageError(QStringLiteral("--dpi 只能是 96、150 或 300：%1").arg(value));
        } else if (arg == QLatin1String("--subject"))
            command.request.subject = value;
        else if (arg == QLatin1String("--remark"))
            command.request.remark = value;
        else
            throw PrintoutUsageError(QStringLiteral("不认识的选项：%1").arg(arg));
    }
    if (positional.size() < 3)
        throw PrintoutUsageError(QStringLiteral("缺少 DIR BOOK KIND"));
    command.folder = positional.at(0);
    command.book = positional.at(1);
    command.request.kind = positional.at(2);
    command.request.keys = positional.mid(3);
    // Example: "print D B receipt R01 r.pdf" gives keys [R01] and output r.pdf. With --printer,
    // every word after KIND is a key.
    if (command.printer.isEmpty()) {
        if (command.request.keys.isEmpty())
            throw PrintoutUsageError(QStringLiteral("缺少输出文件 OUT（或 --printer NAME）"));
        command.output = command.request.keys.takeLast();
        try {
            // The export error is rethrown as a PrintoutUsageError, the one type parse() throws.
            reports::checkExportExtension(command.output);
        } catch (const Error &e) {
            throw PrintoutUsageError(e.message());
        }
        // --copies 1 is let through with a file, since it equals the default.
        if (command.copies != 1)
            throw PrintoutUsageError(QStringLiteral("--copies 只用于 --printer"));
        if (dpiGiven && !QStringList{QStringLiteral("jpg"), QStringLiteral("jpeg")}.contains(QFileInfo(command.output).suffix().toLower()))
            throw PrintoutUsageError(QStringLiteral("--dpi 只用于 .jpg"));
    } else if (dpiGiven) {
        throw PrintoutUsageError(QStringLiteral("--dpi 只用于 .jpg"));
    }
    Printouts::check(command.request);
    return command;
}

QString PrintCommand::run() const
{
    // The printout windows read the open book through the data module, as in the program.
    TDataModule1 module;
    openFolderBook(folder, module.ADOConnection_Main, book);
    const reports::PreparedReport report = Printouts::prepare(request);

    if (!printer.isEmpty()) {
        const QPrinterInfo info = choosePrinter(printer);
        QPrinter device(info, QPrinter::HighResolution);
        device.setDocName(report.title);
        device.setFullPage(true);
        device.setCopyCount(copies);
        // The range runs from the first page to the last.
        device.setFromTo(1, report.pageCount());
        reports::printPages(device, report, 0);
        return QStringLiteral("已打印 %1 页 ×%2 到 %3").arg(report.pageCount()).arg(copies).arg(info.printerName());
    }
    const QStringList written = reports::exportByExtension(report, output, dpi);
    return QStringLiteral("已写出 %1 页：%2").arg(report.pageCount()).arg(written.join(QStringLiteral("，")));
}

} // namespace qm

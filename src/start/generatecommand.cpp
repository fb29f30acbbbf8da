/*
 * Runs an order-form generator from the command line. parse() maps the kind word to a generator
 * kind. run() opens the book, refuses an order form that is missing or has no goods lines, and
 * collects messages in the order they are to be printed.
 */
#include "start/generatecommand.h"

#include "app/error.h"
#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/listedbook.h"
#include "db/query.h"

#include <QDir>

namespace qm {

GenerateCommand GenerateCommand::parse(const QStringList &args)
{
    // Exactly four arguments are expected: DIR BOOK KIND CODE. No options are read here.
    if (args.size() != 4)
        throw Error(QStringLiteral("用法：generate DIR BOOK %1 CODE").arg(kindNames()));
    GenerateCommand command;
    command.folder = args.at(0);
    command.book = args.at(1);
    const QString kind = args.at(2);
    if (kind == QLatin1String("work-forms"))
        command.kind = OrderFormGenerator::Kind::WorkForm;
    else if (kind == QLatin1String("ware-out"))
        command.kind = OrderFormGenerator::Kind::WareOutForm;
    else if (kind == QLatin1String("shipment"))
        command.kind = OrderFormGenerator::Kind::ShipmentForm;
    else
        throw Error(QStringLiteral("不认识的单据：%1（可用：%2）").arg(kind, kindNames()));
    command.code = args.at(3);
    return command;
}

QStringList GenerateCommand::run() const
{
    TDataModule1 module;
    Connection &book = module.ADOConnection_Main;
    openFolderBook(folder, book, this->book);

    Query form(book, QStringLiteral("SELECT COUNT(*) FROM Orvane_Order_Form_head WHERE Order_Form_Code = :c"));
    if (form.bind(QStringLiteral("c"), code).open().value(0, 0).toInt() == 0)
        throw Error(QStringLiteral("没有这份订货单：%1").arg(code));
    // Forms generated here are recorded under the user name quillmoor-admin.
    OrderFormGenerator generator(book, QStringLiteral("quillmoor-admin"));
    const QString k = OrderFormGenerator::kindName(kind);
    if (generator.lineCount(code) == 0)
        throw Error(QStringLiteral("该订货单没有录入货品，不能生成") + k);
    // The list starts with what the lines lack, before any note of replacement.
    QStringList said = generator.lacking(kind, code);
    // exists() is asked before generate() runs, so the note tells of a form that was there
    // beforehand and is now replaced.
    if (generator.exists(kind, code))
        said << QStringLiteral("覆盖了先前生成的") + k;
    said << OrderFormGenerator::doneMessage(kind, generator.generate(kind, code));
    return said;
}

} // namespace qm

// Rows of master data for the master-data tests, written straight into an
// installed account book.
#pragma once

#include "db/connection.h"
#include "db/query.h"

#include <QString>
#include <QVariant>

namespace qm::test {

/// A value every text field must store and give back unchanged: quotes, %,
/// _, backslashes, a newline and 200 Chinese characters, cut to `size`.
inline QString awkwardText(int size)
{
    // The loop appends six-character chunks until the text is at least size + 200 characters long,
    // then left() cuts it to exactly size. A small size keeps only the start of the seed line, so
    // with 20, for example, the backslashes and the newline are cut off and only the quotes, % and
    // _ remain.
    QString text = QStringLiteral("O'Neil \"引号\" 100% a_b C:\\路径\\ 第二行\n");
    while (text.size() < size + 200)
        text += QStringLiteral("汉字测试文本");
    return text.left(size);
}

// The table name is spliced into the SQL with arg() because a table name cannot be bound. Only the
// name and parent are bound, ico_no is always 0, and the generated id comes back through
// RETURNING. Callers pass parent 1 for a child of the book's first category, or -1 for another
// top-level one.
inline int addCategory(Connection &c, const QString &table, const QString &name, int parent)
{
    Query q(c, QStringLiteral("INSERT INTO %1 (Class_name, Parent_id, ico_no) VALUES (:n, :p, 0) RETURNING id").arg(table));
    return q.bind(QStringLiteral("n"), name).bind(QStringLiteral("p"), parent).open().asInt(QStringLiteral("id"));
}

// An empty hotel is bound as a null QVariant, so Corp_name is stored as NULL rather than ''. The
// group is taken as a QVariant so a caller can pass either an id or null.
inline int addClient(Connection &c, const QString &code, const QString &name, const QVariant &group, const QString &hotel = QString())
{
    Query q(c, QStringLiteral("INSERT INTO Client (Corp_code, Linkman_name, GroupClass, Corp_name) VALUES (:c, :n, :g, :h) RETURNING ID"));
    return q.bind(QStringLiteral("c"), code).bind(QStringLiteral("n"), name).bind(QStringLiteral("g"), group)
        .bind(QStringLiteral("h"), hotel.isEmpty() ? QVariant() : QVariant(hotel)).open().asInt(QStringLiteral("ID"));
}

// The contact name is fixed in the SQL, so only the code, company and group vary between suppliers
// made here.
inline int addProvider(Connection &c, const QString &code, const QString &company, const QVariant &group)
{
    Query q(c, QStringLiteral("INSERT INTO Provider (Corp_code, provider_Corp_Name, provider_name, GroupClass) VALUES (:c, :n, '王五', :g) RETURNING ID"));
    return q.bind(QStringLiteral("c"), code).bind(QStringLiteral("n"), company).bind(QStringLiteral("g"), group).open().asInt(QStringLiteral("ID"));
}

// No key is returned. The head row only has to exist so that detail rows can name its BillNo.
inline void addQuotation(Connection &c, const QString &billNo, const QString &clientNo)
{
    Query(c, QStringLiteral("INSERT INTO Quotation_Head (BillNo, ClientNo) VALUES (:b, :c)"))
        .bind(QStringLiteral("b"), billNo).bind(QStringLiteral("c"), clientNo).execute();
}

// Every goods row made here uses unit UN001, so that unit must exist for tests that read it, and a
// goods row counts as a user of UN001. An empty supplier or picture is stored as NULL, not ''.
inline int addGoods(Connection &c, const QString &code, const QString &name, const QVariant &group, const QString &provider = QString(),
                    const QString &picture = QString())
{
    Query q(c, QStringLiteral("INSERT INTO goods (code, Goods_name, Goods_class, Provide_corp, Goods_unit, PicturePath) "
                              "VALUES (:c, :n, :g, :p, 'UN001', :pic) RETURNING id"));
    return q.bind(QStringLiteral("c"), code).bind(QStringLiteral("n"), name).bind(QStringLiteral("g"), group)
        .bind(QStringLiteral("p"), provider.isEmpty() ? QVariant() : QVariant(provider))
        .bind(QStringLiteral("pic"), picture.isEmpty() ? QVariant() : QVariant(picture))
        .open().asInt(QStringLiteral("id"));
}

// Each map entry is bound under its own key before the query opens. The first column of the first
// row is returned, or a null QVariant when there are no rows, so toInt() then gives 0. The RowSet
// belongs to q and is read before q goes out of scope.
inline QVariant cell(Connection &c, const QString &sql, const QVariantMap &values = {})
{
    Query q(c, sql);
    for (auto it = values.begin(); it != values.end(); ++it)
        q.bind(it.key(), it.value());
    RowSet &rows = q.open();
    return rows.isEmpty() ? QVariant() : rows.value(0, 0);
}

} // namespace qm::test

/*
 * Gives GridSource's editing calls bodies that throw qm::Error, so a source stays read-only unless
 * a subclass overrides them.
 */
#include "ui/gridsource.h"

#include "app/error.h"

namespace qm::ui {

GridSource::~GridSource() = default;

void GridSource::setValue(int, int, const QVariant &)
{
    throw Error(QStringLiteral("数据是只读的，不能修改"));
}

int GridSource::appendRow()
{
    throw Error(QStringLiteral("数据是只读的，不能增加记录"));
}

void GridSource::removeRow(int)
{
    throw Error(QStringLiteral("数据是只读的，不能删除记录"));
}

} // namespace qm::ui

/*
 * Describes the production columns of an order-form line and copies them between lines. fields()
 * is the one ordered table that isLineParameter() and shared() both walk, and apply() writes back
 * a map such as the one shared() returns.
 */
#include "documents/productiondetails.h"

#include "db/bufferedtable.h"

namespace qm {

const QVector<ProductionField> &ProductionDetails::fields()
{
    // Built once on first call and returned by reference. Parameter columns carry size 0, and text
    // columns carry their character limit of 50 or 255.
    static const QVector<ProductionField> list{
        {QStringLiteral("Goods_Type"), QStringLiteral("货品系列"), true, 0},
        {QStringLiteral("Colour"), QStringLiteral("型材颜色"), true, 0},
        {QStringLiteral("Model_DiJiao"), QStringLiteral("货品规格-地脚"), false, 50},
        {QStringLiteral("Model_Lock_Position"), QStringLiteral("货品规格-锁位"), true, 0},
        {QStringLiteral("Glass_Technics"), QStringLiteral("玻璃-工艺"), false, 50},
        {QStringLiteral("Glass_Type"), QStringLiteral("玻璃-品种1"), true, 0},
        {QStringLiteral("Glass_Type2"), QStringLiteral("玻璃-品种2"), true, 0},
        {QStringLiteral("Lock_Size"), QStringLiteral("锁具-型号"), true, 0},
        {QStringLiteral("Lock_Install_Condition"), QStringLiteral("锁具-安装情况"), true, 0},
        {QStringLiteral("Lock_Fittings"), QStringLiteral("出货配套五金"), false, 255},
        {QStringLiteral("Remark_WorkForm"), QStringLiteral("备注-作业单"), false, 255},
        {QStringLiteral("Goods_Status"), QStringLiteral("产品跟踪"), true, 0},
    };
    return list;
}

bool ProductionDetails::isLineParameter(const QString &field)
{
    // Goods name and unit are parameters even though they are not in the production list.
    if (field == QLatin1String("Goods_name") || field == QLatin1String("Goods_Unit"))
        return true;
    for (const ProductionField &f : fields()) {
        if (f.parameter && f.field == field)
            return true;
    }
    return false;
}

QVariantMap ProductionDetails::shared(const BufferedTable &lines)
{
    QVariantMap details;
    for (const ProductionField &f : fields()) {
        // Goods_Status is left out, so the next line of a series does not inherit the tracking
        // state of the current one.
        if (f.field != QLatin1String("Goods_Status"))
            details.insert(f.field, lines.field(f.field));
    }
    return details;
}

void ProductionDetails::apply(const QVariantMap &details, BufferedTable &lines)
{
    // Only keys present in the map are written, so an empty map changes nothing.
    for (auto it = details.cbegin(); it != details.cend(); ++it)
        lines.setField(it.key(), it.value());
}

} // namespace qm

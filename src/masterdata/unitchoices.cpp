/*
 * Refills a unit drop-down from the data module's unit table and selects a code. Signals stay
 * blocked throughout, so listeners see neither the clear nor the intermediate selections.
 */
#include "masterdata/unitchoices.h"

#include "db/datamodule.h"

#include <QComboBox>

namespace qm {

void UnitChoices::fill(QComboBox *box, const QVariant &code)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(QString(), QVariant());
    if (TDataModule1 *module = TDataModule1::instance()) {
        BufferedTable &units = module->ADOTable_Unit();
        if (!units.isOpen())
            units.open();
        for (int row = 0; row < units.rowCount(); ++row)
            box->addItem(units.value(row, QStringLiteral("Unit_name")).toString(), units.value(row, QStringLiteral("unit_code")));
    }
    // A null code selects the empty entry. An unknown code makes findData return -1, which the
    // next line also turns into entry 0.
    const int index = code.isNull() ? 0 : box->findData(code.toString());
    box->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace qm

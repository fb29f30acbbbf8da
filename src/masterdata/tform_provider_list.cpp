/*
 * Provider list built on the shared partner list window; its editor factory opens a provider
 * editor over the list's own records.
 */
#include "masterdata/tform_provider_list.h"

#include "masterdata/tform_provider_edit.h"

namespace qm {

TForm_Provider_List::TForm_Provider_List(QWidget *parent) : PartnerListWindow(PartnerKind::provider(), parent) {}

std::unique_ptr<PartnerEditWindow> TForm_Provider_List::createEditor()
{
    return std::make_unique<TForm_Provider_Edit>(records(), this);
}

} // namespace qm

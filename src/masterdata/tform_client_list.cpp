/*
 * Client list built on the shared partner list window; its editor factory opens a client editor
 * over the list's own records.
 */
#include "masterdata/tform_client_list.h"

#include "masterdata/tform_client_edit.h"

namespace qm {

TForm_Client_List::TForm_Client_List(QWidget *parent) : PartnerListWindow(PartnerKind::client(), parent) {}

std::unique_ptr<PartnerEditWindow> TForm_Client_List::createEditor()
{
    return std::make_unique<TForm_Client_Edit>(records(), this);
}

} // namespace qm

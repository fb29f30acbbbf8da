#pragma once

#include "masterdata/partnereditwindow.h"

namespace qm {

/// The client editor (form name Form_Client_Edit) over the client list's current row.
class TForm_Client_Edit : public PartnerEditWindow
{
    Q_OBJECT

public:
    explicit TForm_Client_Edit(PartnerRecords &records, QWidget *parent = nullptr)
        : PartnerEditWindow(PartnerKind::client(), records, parent)
    {
    }
};

} // namespace qm

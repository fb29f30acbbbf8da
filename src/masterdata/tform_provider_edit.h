#pragma once

#include "masterdata/partnereditwindow.h"

namespace qm {

/// The provider editor (form name Form_Provider_Edit) over the provider list's current row.
class TForm_Provider_Edit : public PartnerEditWindow
{
    Q_OBJECT

public:
    explicit TForm_Provider_Edit(PartnerRecords &records, QWidget *parent = nullptr)
        : PartnerEditWindow(PartnerKind::provider(), records, parent)
    {
    }
};

} // namespace qm

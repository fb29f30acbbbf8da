#pragma once

#include "masterdata/partnerlistwindow.h"

namespace qm {

/// The provider list "供应商管理" (form name Form_Provider_List).
class TForm_Provider_List : public PartnerListWindow
{
    Q_OBJECT

public:
    explicit TForm_Provider_List(QWidget *parent = nullptr);

protected:
    std::unique_ptr<PartnerEditWindow> createEditor() override;
};

} // namespace qm

#pragma once

#include "masterdata/partnerlistwindow.h"

namespace qm {

/// The client list "客户档案管理" (form name Form_Client_List).
class TForm_Client_List : public PartnerListWindow
{
    Q_OBJECT

public:
    explicit TForm_Client_List(QWidget *parent = nullptr);

protected:
    std::unique_ptr<PartnerEditWindow> createEditor() override;
};

} // namespace qm

#include "reports/treport_orvane_payout_frm.h"

#include "ui/application.h"
#include "db/datamodule.h"

#include <QComboBox>
#include <QFormLayout>

namespace qm::reports {

namespace {

/// A combo box whose drop-down closing is a signal (the remark list follows it).
class TypeBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> closed;

protected:
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (closed)
            closed();
    }
};

const QString kAll = QStringLiteral("全部");

} // namespace

TReport_Orvane_payout_Frm::TReport_Orvane_payout_Frm(QWidget *parent)
    : StatisticsReportForm(QStringLiteral("Report_Orvane_payout_Frm"), QStringLiteral("支出统计"),
                           QStringLiteral("Tessaly_TongJi_ZhiChu.zrm"), StatisticsChart::Kind::Expense, parent)
{
    auto *type = new TypeBox(this);
    type->setObjectName(QStringLiteral("ComboBox_Type"));
    for (const auto &t : StatisticsStatements::expenseTypes())
        type->addItem(t.first, t.second);
    type->setCurrentIndex(0);
    // The remark choices follow the type as soon as it is chosen (the list
    // closes before the choice is made), and again on each closing of the list.
    type->closed = [this] { Application::runShowingErrors([this] { reloadRemarks(); }); };
    connect(type, &QComboBox::currentIndexChanged, this, [this] { Application::runShowingErrors([this] { reloadRemarks(); }); });
    mType = type;
    mRemark = new QComboBox(this);
    mRemark->setObjectName(QStringLiteral("ComboBox_Remark"));
    mRemark->setEditable(true);
    mRemark->setInsertPolicy(QComboBox::NoInsert);
    // What the user types is what is searched: no completion to a longer remark.
    mRemark->setCompleter(nullptr);
    mRemark->setEditText(kAll);
    criteriaLayout()->addRow(QStringLiteral("支出类型:"), mType);
    criteriaLayout()->addRow(QStringLiteral("支出备注:"), mRemark);
}

TReport_Orvane_payout_Frm::~TReport_Orvane_payout_Frm()
{
    // A drop-down still open is closed while the base classes tear the
    // window down; by then this window's part is gone, so its closing must
    // no longer reload the remarks.
    static_cast<TypeBox *>(mType)->closed = nullptr;
}

void TReport_Orvane_payout_Frm::reloadRemarks()
{
    mRemark->clear();
    mRemark->addItem(kAll);
    mRemark->addItems(StatisticsStatements::remarkChoices(mainConnection(), mType->currentData().toString()));
    mRemark->setCurrentIndex(0);
    mRemark->setEditText(kAll);
}

StatisticsCriteria TReport_Orvane_payout_Frm::criteria() const
{
    StatisticsCriteria c = StatisticsReportForm::criteria();
    c.subjectCode = mType->currentData().toString();
    const QString remark = mRemark->currentText();
    if (remark != kAll)
        c.remark = remark;
    return c;
}

StatisticsStatement TReport_Orvane_payout_Frm::buildStatement() const
{
    return StatisticsStatements::expense(mainConnection().dialect(), criteria());
}

} // namespace qm::reports

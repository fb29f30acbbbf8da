#pragma once

#include "masterdata/clientlinks.h"

#include <QDialog>

class QTableWidget;

namespace qm {

/// 按名称关联单据: the documents typed without a client whose names match
/// exactly one client, each ticked; 关联 links the ticked ones in one step.
class TFrm_ClientLinks : public QDialog
{
    Q_OBJECT

public:
    explicit TFrm_ClientLinks(Connection &connection, QWidget *parent = nullptr);

    int candidateCount() const { return int(mCandidates.size()); }
    QTableWidget *table() const { return mTable; }
    /// "关联": links the ticked documents; returns how many were linked.
    int linkTicked();

private:
    ClientLinks mLinks;
    QVector<ClientLinks::Candidate> mCandidates;
    QTableWidget *mTable;
};

} // namespace qm

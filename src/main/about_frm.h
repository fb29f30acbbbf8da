#pragma once

#include <QDialog>

namespace qm {

/// "关于": product name, version and the program's emblem.
class TAbout_Frm : public QDialog
{
    Q_OBJECT

public:
    explicit TAbout_Frm(QWidget *parent = nullptr);
};

} // namespace qm

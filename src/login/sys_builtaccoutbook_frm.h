#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qm {

class TDataModule1;

namespace ui {
class DataGrid;
}

/// "创建新帐册": a new account book made from the model book chosen in the
/// list. On success CurrentAccountBook describes the new book.
class Tsys_BuiltAccoutBook_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tsys_BuiltAccoutBook_frm(TDataModule1 &dataModule, QWidget *parent = nullptr);

    QLineEdit *cxTextEdit1;        ///< 新帐册名称
    QLineEdit *cxTextEdit2;        ///< 新帐册描述
    ui::DataGrid *cxGrid1DBTableView1;
    QPushButton *cxButton1;        ///< 创建
    QPushButton *cxButton2;        ///< 取消

    /// Reads the list of account books.
    void loadBooks();
    /// What "创建" does.
    void create();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDataModule1 &mDataModule;
};

} // namespace qm

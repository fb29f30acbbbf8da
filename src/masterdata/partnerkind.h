#pragma once

#include "masterdata/categorykind.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace qm {

/// One editor field of a client or supplier: its group, caption, column and
/// the column's size in characters.
struct PartnerField
{
    QString group;
    QString caption;
    QString column;
    int size = 50;
    bool multiLine = false;
    bool highlighted = false;
};

/// What differs between the client windows and the supplier windows: form
/// names, captions, tables, list columns, editor fields, the check that keeps
/// a used record from being deleted, and the record actions each one has.
struct PartnerKind
{
    QString listForm;        ///< Form_Client_List
    QString listCaption;     ///< 客户档案管理
    QString editForm;        ///< Form_Client_Edit
    QString editCaption;
    QString table;           ///< Client or Provider
    const CategoryKind *category = nullptr;
    /// List columns (field, caption) in order; the first is the code, sorted descending.
    QVector<QPair<QString, QString>> columns;
    bool footerCount = true;
    QVector<PartnerField> editorFields;
    QStringList editorGroups;

    /// Rows that use a record, found by its Corp_code bound as :code.
    QString usageSql;
    /// Columns of a using row joined by a blank make one line of the refusal.
    QStringList usageColumns;
    /// The refusal's first line.
    QString usageMessage;

    bool picksNewRecord = true;   ///< a new record in select mode is picked at once
    bool printsLabels = true;     ///< 打印地址
    bool opensPriceTable = true;  ///< 单价表
    bool editorPrints = false;    ///< the editor's 打印

    static const PartnerKind &client();
    static const PartnerKind &provider();
};

} // namespace qm

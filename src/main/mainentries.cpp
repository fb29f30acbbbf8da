#include "main/mainentries.h"

#include "masterdata/tbase_goods_frm.h"
#include "masterdata/tbase_unit_frm.h"
#include "masterdata/tform_client_list.h"
#include "masterdata/tform_provider_list.h"
#include "ui/dialogs.h"

namespace qm {

namespace {

/// Opens a window of class `Window` modally and destroys it afterwards.
template <typename Window>
std::function<void()> opener()
{
    return [] {
        Window window;
        ui::Dialogs::current().execModal(&window);
    };
}

} // namespace

const QVector<MainEntry> &mainEntries()
{
    [[maybe_unused]] typedef MainEntry::Place Place;
    static const QVector<MainEntry> entries = {
        // Windows add their entries here as they come, in the order of the
        // page or menu.
        // Page 3: master data
        {Place::PageItem, 3, QStringLiteral("客户档案管理"), QStringLiteral("Action12"),
         QStringLiteral("管理客户档案"), false, opener<TForm_Client_List>()},
        {Place::PageItem, 3, QStringLiteral("供应商管理"), QStringLiteral("Action23"),
         QStringLiteral("供应商管理"), false, opener<TForm_Provider_List>()},
        {Place::PageItem, 3, QStringLiteral("基础商品"), QString(), QString(), false, opener<Tbase_goods_frm>()},
        {Place::PageItem, 3, QStringLiteral("计量单位"), QStringLiteral("Action24"),
         QStringLiteral("计量单位"), false, opener<Tbase_unit_frm>()},
    };
    return entries;
}

const MainEntry *mainEntryForAction(const QString &actionName)
{
    for (const MainEntry &entry : mainEntries()) {
        if (!entry.actionName.isEmpty() && entry.actionName.compare(actionName, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace qm

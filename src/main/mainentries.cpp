#include "main/mainentries.h"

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
        // page or menu, e.g.
        // {Place::PageItem, 3, QStringLiteral("客户档案管理"), QStringLiteral("Action12"),
        //  QStringLiteral("管理客户档案"), false, opener<TForm_Client_List>()},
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

#pragma once

#include <QString>
#include <QVector>
#include <functional>

namespace qm {

/// A way from the main window into a business window: a picture item on one
/// of the main window's pages, or an entry of its settings menu.
///
/// Each window adds its entry to the list in mainentries.cpp when the window
/// exists; a window that does not exist yet has no entry (never one that does
/// nothing). An entry with an action name runs through the main window's
/// action of that name (and so through the rights check under main_frm); one
/// without opens its window directly.
struct MainEntry
{
    enum class Place { PageItem, SettingsMenu };

    Place place = Place::PageItem;
    int page = 0;                 ///< page of a page item (0 input ... 5 quotations)
    QString caption;              ///< item caption or menu text
    QString actionName;           ///< action of main_frm; empty: opened without an action
    QString actionCaption;        ///< the action's caption (the rights tree shows it)
    bool separatorBefore = false; ///< settings menu: a separator above the entry
    /// Creates the window, shows it modally through ui::Dialogs and destroys it.
    std::function<void()> open;
};

/// Every entry, in the order the main window shows them.
const QVector<MainEntry> &mainEntries();

/// The entry run by the main window's action `actionName`, or nullptr.
const MainEntry *mainEntryForAction(const QString &actionName);

/// Registers the windows other folders open by name (ui::WindowOpeners):
/// the client list's 往来单据, and the manual ("Help") that F1 and the
/// message boxes open.
void registerWindowOpeners();

} // namespace qm

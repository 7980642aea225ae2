/*
 * Serves a fixed table of keyboard shortcuts to QML as a flat, read-only list model. The rows come
 * from items(), and both rowCount() and data() read that one table, so row numbers and contents
 * cannot drift apart. The two platform notes and the joined key text are not stored in the table;
 * data() supplies them on request. Nothing changes after the table is built, so the model sends no
 * change signals.
 */
#include "orvia_one/features/shell/bloc/keyboard_help_model.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The table is a function-local static: the first call builds it, later calls return the same
// object, and the reference stays valid until the program exits.
const QList<KeyboardHelpItem> &KeyboardHelpModel::items()
{
    const QString playback = u"keyboard_section_playback"_s;
    const QString navigation = u"keyboard_section_navigation"_s;
    const QString volume = u"keyboard_section_volume"_s;
    // Table order is row order, so a new shortcut belongs beside the others of its section. The
    // last two fields are both string lists, Windows and Linux first, then macOS; swapping them
    // would still compile.
    static const QList<KeyboardHelpItem> table{
        {playback, u"keyboard_toggle_play"_s, u"keyboard_toggle_play_desc"_s,
            {u"Ctrl"_s, u"Space"_s}, {u"Shift"_s, u"⌘"_s, u"Space"_s}},
        {playback, u"keyboard_prev_track"_s, u"keyboard_prev_track_desc"_s, {u"Ctrl"_s, u"<"_s},
            {u"Shift"_s, u"⌘"_s, u"<"_s}},
        {playback, u"keyboard_next_track"_s, u"keyboard_next_track_desc"_s, {u"Ctrl"_s, u">"_s},
            {u"Shift"_s, u"⌘"_s, u">"_s}},
        {playback, u"keyboard_mute"_s, u"keyboard_mute_desc"_s, {u"Ctrl"_s, u"M"_s},
            {u"⌘"_s, u"M"_s}},
        {navigation, u"keyboard_next_tab"_s, u"keyboard_next_tab_desc"_s, {u"Ctrl"_s, u"Tab"_s},
            {u"Control"_s, u"Tab"_s}},
        {navigation, u"keyboard_prev_tab"_s, u"keyboard_prev_tab_desc"_s,
            {u"Ctrl"_s, u"Shift"_s, u"Tab"_s}, {u"Control"_s, u"Shift"_s, u"Tab"_s}},
        {navigation, u"keyboard_back"_s, u"keyboard_back_desc"_s, {u"Ctrl"_s, u"←"_s},
            {u"⌘"_s, u"←"_s}},
        {volume, u"keyboard_volume_up"_s, u"keyboard_volume_up_desc"_s, {u"Ctrl"_s, u"↑"_s},
            {u"⌘"_s, u"↑"_s}},
        {volume, u"keyboard_volume_down"_s, u"keyboard_volume_down_desc"_s, {u"Ctrl"_s, u"↓"_s},
            {u"⌘"_s, u"↓"_s}},
    };
    return table;
}

int KeyboardHelpModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(items().size());
}

QVariant KeyboardHelpModel::data(const QModelIndex &index, int role) const
{
    // Turns away an index from another model, one with a parent or one past the last row, because
    // at() below does not tolerate a bad row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const KeyboardHelpItem &item = items().at(index.row());
    switch (role) {
    case SectionKeyRole:
        return item.sectionKey;
    case TitleKeyRole:
        return item.titleKey;
    case DescriptionKeyRole:
        return item.descriptionKey;
    case WindowsLinuxKeysRole:
        return item.windowsLinuxKeys;
    // The notes are the same for every row, so the item is not consulted.
    case WindowsLinuxNoteRole:
        return u"keyboard_note_windows_linux"_s;
    case MacKeysRole:
        return item.macKeys;
    case MacNoteRole:
        return u"keyboard_note_macos"_s;
    case WindowsLinuxKeysTextRole:
        // The previous-tab row, for example, gives "Ctrl+Shift+Tab".
        return item.windowsLinuxKeys.join(u'+');
    default:
        return {};
    }
}

QHash<int, QByteArray> KeyboardHelpModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{SectionKeyRole, "sectionKey"},
        {TitleKeyRole, "titleKey"}, {DescriptionKeyRole, "descriptionKey"},
        {WindowsLinuxKeysRole, "windowsLinuxKeys"}, {WindowsLinuxNoteRole, "windowsLinuxNote"},
        {MacKeysRole, "macKeys"}, {MacNoteRole, "macNote"},
        {WindowsLinuxKeysTextRole, "windowsLinuxKeysText"}};
    return names;
}

} // namespace orvia

#include "moc_keyboard_help_model.cpp"

# The QML files of the module Orvia.Features.Shell, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/KeyboardShortcutsScreen.qml
    screens/MainShell.qml
    widgets/KeyCombo.qml
    widgets/PcHeader.qml
    widgets/PcSearchRow.qml
    widgets/PcSideNav.qml
    widgets/PcSideNavItem.qml
    widgets/PcUpdateStatus.qml
    widgets/PcUserRow.qml
    widgets/ShortcutCard.qml
    widgets/ShortcutList.qml
    widgets/ShortcutListIntro.qml
    widgets/ShortcutListNote.qml
    widgets/ShortcutListParts.qml
    widgets/ShortcutListSectionTitle.qml)

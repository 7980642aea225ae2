pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Shell

// The keyboard-help list: a card for every shortcut, under the title of its section.
// ShortcutListParts attaches its header, section titles and footer.
ListView {
    id: list

    clip: true
    spacing: Theme.shell.shortcutsCardGap
    model: KeyboardHelpModel {}
    section.property: "sectionKey"

    delegate: ShortcutCard {
        width: list.width
    }
}

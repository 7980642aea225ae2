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

    // Inset by the focus ring, which the clipped list would cut at the sides.
    delegate: ShortcutCard {
        x: ControlTheme.focusRingWidth
        width: list.width - 2 * ControlTheme.focusRingWidth
    }

    ArrowKeyNavigation {
        view: list
    }
}

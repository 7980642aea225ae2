pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// A text field of the network dialogs: one line, the dialog look, no autofocus. A password
// field is masked; `toggle` offers its show/hide button.
OrviaTextField {
    id: root

    property bool password: false
    property bool toggle: true

    boxed: true
    fontSize: FolderStyle.fieldTextSize
    passwordMode: root.password
    showPasswordToggle: root.toggle
}

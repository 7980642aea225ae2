import QtQuick
import Orvia.App.Router
import Orvia.Shared

// The shell's page stacks under the content zoom, as the app's root holds them.
DesktopContentZoom {
    id: root

    required property QtObject router

    ShellView {
        anchors.fill: parent
        router: root.router
    }
}

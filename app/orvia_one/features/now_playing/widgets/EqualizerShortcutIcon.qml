pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The equaliser icon of the player's header, lit while the streamer's equaliser is on.
OrviaIconButton {
    id: root

    required property EqualizerShortcutIconController controller

    objectName: "equalizerShortcut"
    visible: root.controller.shown
    iconPath: root.controller.icon
    tooltip: qsTrId("equalizer")
    onTap: root.controller.tap()
}

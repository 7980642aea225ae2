pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The subtitle button of the classical video service: shown while the item has subtitles;
// a tap opens the subtitle picker.
OrviaGestureDetector {
    id: root

    required property RerovoveSubtitleButtonController controller

    visible: root.controller.shown
    implicitWidth: PlayerPanelStyle.iconButtonSize
    implicitHeight: PlayerPanelStyle.iconButtonSize
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Theme.buttonCursor
    onTap: root.controller.blocToTap()

    AppImage {
        anchors.fill: parent
        path: "assets/images/png/icon_sub1.png"
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The text size button over the lyrics: 1X, 2X, 3X and round again.
OrviaGestureDetector {
    id: root

    required property LyricsScaleController scaleController

    implicitWidth: PlayerPanelStyle.scaleButtonSize
    implicitHeight: PlayerPanelStyle.scaleButtonSize
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Theme.buttonCursor
    onTap: root.scaleController.cycle()

    Rectangle {
        anchors.fill: parent
        radius: PlayerPanelStyle.scaleButtonRadius
        color: PlayerPanelStyle.accent
    }

    Text {
        objectName: "scaleLabel"
        anchors.centerIn: parent
        text: root.scaleController.label
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font: TextStyles.bold(PlayerPanelStyle.scaleButtonTextSize)
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaFm
import Ui.Kit

// The tablet's favourites: a bordered box with two rows of three buttons and the help icon at
// its top right corner.
Rectangle {
    id: root

    required property OrviaFmScreen screen
    readonly property OrviaFmLayout metrics: root.screen.layout

    objectName: "fmTabletPresets"
    color: "transparent"
    border.color: Theme.divider
    border.width: root.metrics.borderWidth
    radius: root.metrics.borderRadius

    Grid {
        id: grid

        anchors.fill: parent
        anchors.leftMargin: root.metrics.presetInnerMargin
        anchors.rightMargin: root.metrics.presetInnerMargin
        columns: 3
        rowSpacing: root.metrics.presetRowSpacing

        Repeater {
            model: root.screen.presets

            OrviaFmPresetButton {
                width: grid.width / 3
                height: (grid.height - root.metrics.presetRowSpacing) / 2
                screen: root.screen
                imageSize: root.metrics.favouriteImageSize
                labelSize: root.metrics.favouriteLabelSize
                bold: true
            }
        }
    }

    OrviaFmImageButton {
        objectName: "fmHelpButton"
        accessibleName: qsTrId("help_title")
        anchors.top: parent.top
        anchors.right: parent.right
        width: root.metrics.helpIconSize
        height: root.metrics.helpIconSize
        path: "assets/images/png/help_icon.png"
        onTapped: root.screen.showHelp()
    }
}

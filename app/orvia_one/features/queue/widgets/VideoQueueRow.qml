pragma ComponentBehavior: Bound

import QtQuick
import Orvia.App
import Ui.Kit

// A queue row of the video and CD queue tabs: cover, title and artist, the running time, the
// current mark in the accent colour, the playing bars, and in edit mode a check box. A row
// whose file cannot be reached is dimmed.
OrviaInkWell {
    id: root

    required property string title
    required property string artist
    required property string imageUrl
    required property string durationText
    required property bool isCurrent
    property bool playingNow: false
    property bool unavailable: false
    property bool editMode: false
    property bool checked: false
    property bool showDivider: true

    readonly property VideoQueueMetrics metrics: VideoQueueMetrics {}

    signal tapped()

    onTap: root.tapped()

    Row {
        id: lead

        x: root.metrics.gutter
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.metrics.gap
        opacity: root.unavailable ? root.metrics.unavailableOpacity : 1

        OrviaCheckboxIcon {
            objectName: "rowCheckbox"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.editMode
            isChecked: root.checked
            size: root.metrics.checkboxSize
        }
        OrviaNetworkImage {
            anchors.verticalCenter: parent.verticalCenter
            size: root.metrics.thumbSize
            width: size
            height: size
            radius: 4
            url: root.imageUrl
        }
    }

    Column {
        anchors.left: lead.right
        anchors.leftMargin: root.metrics.gap
        anchors.right: tail.left
        anchors.rightMargin: root.metrics.gap
        anchors.verticalCenter: parent.verticalCenter
        opacity: root.unavailable ? root.metrics.unavailableOpacity : 1

        KitText {
            objectName: "rowTitle"
            width: parent.width
            text: root.title
            font: TextStyles.medium(root.metrics.titleSize)
            color: root.isCurrent ? Theme.brand : Theme.textPrimary
        }
        KitText {
            width: parent.width
            visible: text !== ""
            text: root.artist
            font: TextStyles.regular(root.metrics.subtitleSize)
            color: Theme.textSecondary
        }
    }

    Row {
        id: tail

        anchors.right: parent.right
        anchors.rightMargin: root.metrics.gutter
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.metrics.gap

        PlayingIndicator {
            objectName: "playingBars"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isCurrent && !root.editMode
            isPlaying: root.playingNow
            size: root.metrics.barsSize
            color: Theme.brand
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.unavailable ? "!" : root.durationText
            font: TextStyles.regular(root.metrics.subtitleSize)
            color: Theme.textSecondary
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        x: root.metrics.gutter
        width: parent.width - 2 * root.metrics.gutter
        height: 1
        visible: root.showDivider
        color: Theme.divider
    }
}

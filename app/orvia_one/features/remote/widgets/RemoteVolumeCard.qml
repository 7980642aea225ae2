pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvia.Features.Remote
import Ui.Kit

// One device's volume on the remote: its title, the volume in a pill and the mark that makes
// it the steered device; below, mute, "-", the slider and "+". The buttons and the slider work
// only while the card is selected; the slider also only while enabled. The dragged value is
// the card's state (RemoteVolumeCardState), sent through its throttle.
Rectangle {
    id: root

    required property string title
    required property int volume
    required property real maxVolume
    required property string volumeLabel
    property bool muted: false
    property bool selected: false
    property bool enabledForDrag: true
    property bool direct: false
    // The choice mark is shown (else an empty space of its width, unless selected).
    property bool hasSelect: false
    property int dragIntervalMs: 100
    property int commitIntervalMs: -1
    readonly property remoteMetrics metrics: Theme.remote

    signal selectRequested()
    signal volumeRequested(int value)
    signal muteRequested()
    signal upPressed()
    signal downPressed()
    signal buttonReleased()

    implicitHeight: content.implicitHeight + 2 * root.metrics.volumeCardPadding
    radius: root.metrics.volumeCardRadius
    color: Theme.remoteTile
    // Each device's card is a group of its own, named by the device: a reader tells the
    // cards' "Volume" sliders and mute buttons apart by it.
    Accessible.role: Accessible.Grouping
    Accessible.name: root.title

    RemoteVolumeCardState {
        id: cardState

        objectName: "volumeCardState"
        title: root.title
        volume: root.volume
        maxVolume: root.maxVolume
        volumeLabel: root.volumeLabel
        selected: root.selected
        enabled: root.enabledForDrag
        direct: root.direct
        dragIntervalMs: root.dragIntervalMs
        commitIntervalMs: root.commitIntervalMs
        onSend: value => root.volumeRequested(value)
    }

    Column {
        id: content

        x: root.metrics.volumeCardPadding
        y: root.metrics.volumeCardPadding
        width: parent.width - 2 * root.metrics.volumeCardPadding
        spacing: root.metrics.volumeCardGap

        Item {
            width: parent.width
            height: Math.max(pill.height, mark.height)

            KitText {
                objectName: "volumeCardTitle"
                anchors.left: parent.left
                anchors.right: pill.left
                anchors.rightMargin: root.metrics.volumeCardGap
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                font: TextStyles.semiBold(root.metrics.volumeTitleSize)
            }

            Rectangle {
                id: pill

                anchors.right: mark.left
                anchors.rightMargin: root.metrics.volumeCardGap
                anchors.verticalCenter: parent.verticalCenter
                width: pillText.implicitWidth + 2 * root.metrics.volumePillPadding
                height: root.metrics.volumePillHeight
                radius: height / 2
                color: Theme.remoteCard

                KitText {
                    id: pillText

                    objectName: "volumeCardLabel"
                    anchors.centerIn: parent
                    text: cardState.shownLabel
                    font: TextStyles.regular(root.metrics.volumeLabelSize)
                }
            }

            Item {
                id: mark

                objectName: "volumeCardMark"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: root.metrics.volumeMarkWidth
                height: root.metrics.volumePillHeight
                readonly property bool shown: root.hasSelect || root.selected

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    spacing: root.metrics.cardLineGap
                    visible: mark.shown

                    AppImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: root.metrics.volumeMarkIconSize
                        height: root.metrics.volumeMarkIconSize
                        path: root.selected ? "assets/images/png/radio_btn_check.png"
                                            : "assets/images/png/radio_btn.png"
                    }

                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("remote_play_volume")
                        font: TextStyles.regular(root.metrics.volumeMarkTextSize)
                    }
                }

                OrviaTapArea {
                    anchors.fill: parent
                    visible: mark.shown
                    enabled: root.hasSelect
                    accessibleName: qsTrId("remote_play_volume")
                    checkable: true
                    checked: root.selected
                    onTap: root.selectRequested()
                }
            }
        }

        RowLayout {
            width: parent.width
            spacing: root.metrics.volumeCardGap

            RemoteVolumeMuteButton {
                objectName: "volumeCardMute"
                Layout.alignment: Qt.AlignVCenter
                muted: root.muted
                active: root.selected
                onTapped: root.muteRequested()
            }

            RemoteVolumeAssetButton {
                objectName: "volumeCardDown"
                accessibleName: qsTrId("keyboard_volume_down")
                Layout.alignment: Qt.AlignVCenter
                iconPath: "assets/images/png/remote_vol_sub.png"
                active: root.selected
                onPressed: root.downPressed()
                onReleased: root.buttonReleased()
            }

            OrviaSlider {
                id: slider

                objectName: "volumeCardSlider"
                accessibleName: qsTrId("remote_play_volume")
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                from: 0
                to: root.maxVolume
                stepSize: 1
                value: cardState.shownValue
                enabled: cardState.interactive
                onMoved: cardState.drag(slider.value)
                onPressedChanged: {
                    if (!slider.pressed)
                        cardState.release(slider.value)
                }

                background: Rectangle {
                    x: slider.leftPadding
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: slider.availableWidth
                    height: root.metrics.volumeTrackHeight
                    radius: height / 2
                    color: Theme.remoteCard

                    Rectangle {
                        width: slider.visualPosition * parent.width
                        height: parent.height
                        radius: height / 2
                        color: Theme.brand
                    }
                }

                handle: Rectangle {
                    x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: root.metrics.volumeThumbSize
                    height: root.metrics.volumeThumbSize
                    radius: width / 2
                    color: Theme.textPrimary
                    opacity: slider.enabled ? 1 : root.metrics.volumeDimmedOpacity
                }
            }

            RemoteVolumeAssetButton {
                objectName: "volumeCardUp"
                accessibleName: qsTrId("keyboard_volume_up")
                Layout.alignment: Qt.AlignVCenter
                iconPath: "assets/images/png/remote_vol_add.png"
                active: root.selected
                onPressed: root.upPressed()
                onReleased: root.buttonReleased()
            }
        }
    }
}

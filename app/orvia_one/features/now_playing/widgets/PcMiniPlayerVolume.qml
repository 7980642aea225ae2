pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit
import Orvia.Features.NowPlaying

// The mini player's volume button (icon and value) and its pop-up panel above the bar.
OrviaGestureDetector {
    id: root

    required property PcMiniPlayerVolumeController volume
    // The shell's own bar, made once: it has the streamer's volume read as it starts. The
    // player's bar, made with each player page, leaves that to the app's resumes.
    property bool shell: false

    objectName: "miniPlayerVolume"
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: qsTrId("remote_play_volume")
    Accessible.onPressAction: root.volume.togglePopup()
    width: PlayerPanelStyle.volumeButtonWidth
    onTap: root.volume.togglePopup()
    Component.onCompleted: if (root.shell) root.volume.refresh()

    // The panel's "+" or "-": the pointer's press, release and cancel go to the controller,
    // which repeats the step while it is held; a key (Space, Enter, Return, held: repeated as
    // the key repeats) or a screen reader's press is one step.
    component StepButton: Item {
        id: stepButton

        required property string iconPath
        required property string accessibleName

        signal pressed()
        signal released()
        signal canceled()
        signal stepped()

        implicitWidth: PlayerPanelStyle.volumeStepSize
        implicitHeight: PlayerPanelStyle.volumeStepSize
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: stepButton.accessibleName
        Accessible.focusable: true
        Accessible.ignored: !visible
        Accessible.onPressAction: stepButton.stepped()
        Keys.onSpacePressed: stepButton.stepped()
        Keys.onReturnPressed: stepButton.stepped()
        Keys.onEnterPressed: stepButton.stepped()

        FocusRing {
            objectName: "focusRing"
            visible: stepButton.activeFocus
        }

        AppImage {
            anchors.centerIn: parent
            width: PlayerPanelStyle.volumeIconSize
            height: PlayerPanelStyle.volumeIconSize
            path: stepButton.iconPath
        }

        MouseArea {
            anchors.fill: parent
            preventStealing: true
            cursorShape: Qt.PointingHandCursor
            onPressed: stepButton.pressed()
            onReleased: stepButton.released()
            onCanceled: stepButton.canceled()
        }
    }

    WheelHandler {
        onWheel: event => root.volume.wheel(-event.angleDelta.y)
    }

    Column {
        anchors.centerIn: parent
        spacing: PlayerPanelStyle.volumeButtonGap

        AppImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: PlayerPanelStyle.volumeIconSize
            height: PlayerPanelStyle.volumeIconSize
            path: root.volume.icon
        }

        KitText {
            objectName: "miniPlayerVolumeLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.volume.label
            font: TextStyles.regular(PlayerPanelStyle.volumeTextSize)
        }
    }

    Popup {
        id: popup

        // In the zoomed content, at its scale: placed and sized as the content is.
        parent: ContentScale.layer
        scale: ContentScale.factor
        transformOrigin: Popup.TopLeft
        visible: root.volume.popupOpen
        x: (parent ? parent.width : 0) - PlayerPanelStyle.volumePanelRight - width
        y: (parent ? parent.height : 0) - PlayerPanelStyle.volumePanelBottom - height
        width: PlayerPanelStyle.volumePanelWidth
        height: Math.max(PlayerPanelStyle.volumePanelMinHeight,
            Math.min(PlayerPanelStyle.volumePanelMaxHeight,
                (parent ? parent.height : 0) - PlayerPanelStyle.volumePanelWindowMargin))
        padding: PlayerPanelStyle.volumePanelPadding
        // It takes the keyboard focus as it opens, so that Escape reaches it and closes it.
        focus: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onClosed: root.volume.closePopup()

        background: Rectangle {
            radius: PlayerPanelStyle.volumePanelRadius
            color: Theme.dialogSurface
            border.color: Theme.divider
        }

        contentItem: Item {
            objectName: "volumePanel"

            HoverHandler {
                onHoveredChanged: root.volume.hoverPanel(hovered)
            }

            WheelHandler {
                onWheel: event => root.volume.wheel(-event.angleDelta.y)
            }

            Column {
                anchors.fill: parent
                spacing: PlayerPanelStyle.volumePanelGap

                KitText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTrId("remote_play_volume")
                    font: TextStyles.regular(PlayerPanelStyle.volumeTextSize)
                }

                KitText {
                    objectName: "volumePanelValue"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.volume.popupLabel
                    font: TextStyles.semiBold(PlayerPanelStyle.volumeValueSize)
                }

                StepButton {
                    objectName: "volumePanelAdd"
                    accessibleName: qsTrId("keyboard_volume_up")
                    anchors.horizontalCenter: parent.horizontalCenter
                    iconPath: "assets/images/png/remote_vol_add.png"
                    onPressed: root.volume.pressStep(1)
                    onStepped: root.volume.step(1)
                    onReleased: root.volume.releaseStep()
                    onCanceled: root.volume.cancelStep()
                }

                OrviaSlider {
                    id: slider

                    accessibleName: qsTrId("remote_play_volume")
                    anchors.horizontalCenter: parent.horizontalCenter
                    orientation: Qt.Vertical
                    height: parent.height - y - minus.height - parent.spacing
                            - (mute.visible ? mute.height + parent.spacing : 0)
                    from: 0
                    to: root.volume.popupMaximum
                    value: root.volume.popupValue
                    onMoved: root.volume.dragVolume(slider.value)
                    onPressedChanged: if (!pressed) root.volume.endVolume(slider.value)
                }

                StepButton {
                    id: minus

                    objectName: "volumePanelSub"
                    accessibleName: qsTrId("keyboard_volume_down")
                    anchors.horizontalCenter: parent.horizontalCenter
                    iconPath: "assets/images/png/remote_vol_sub.png"
                    onPressed: root.volume.pressStep(-1)
                    onStepped: root.volume.step(-1)
                    onReleased: root.volume.releaseStep()
                    onCanceled: root.volume.cancelStep()
                }

                OrviaIconButton {
                    id: mute

                    objectName: "volumePanelMute"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.volume.muteAvailable
                    iconPath: root.volume.muteIcon
                    tooltip: qsTrId("keyboard_mute")
                    onTap: root.volume.toggleMute()
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The forced-update notice: while the streamer installs an update it forces, a dialog with no
// buttons over a scrim that takes every click. It goes when the streamer says it is done.
NoticeScrim {
    id: root

    // A ForceUpdateOverlayState: `shown`.
    required property QtObject overlayState

    shown: root.overlayState.shown

    OrviaDialog {
        objectName: "forceUpdateNotice"
        anchors.fill: parent
        title: qsTrId("version_title")

        RowLayout {
            width: parent.width
            spacing: Theme.optionRowGap

            Item {
                implicitWidth: Theme.busyIndicatorSize
                implicitHeight: Theme.busyIndicatorSize

                ContentLoadingCenter {
                    size: Theme.busyIndicatorSize
                }
            }

            Text {
                objectName: "forceUpdateText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("app_force_update")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.textPrimary
                font: TextStyles.regular(Theme.dialogMessageSize)
            }
        }
    }
}

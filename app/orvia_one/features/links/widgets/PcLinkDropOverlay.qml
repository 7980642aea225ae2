pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The hint shown while a link is dragged over the window. It takes no pointer input: the drop
// itself is the runner's.
Rectangle {
    id: root

    color: Theme.dialogBarrier
    enabled: false

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(360, root.width - 48)
        height: column.implicitHeight + 48
        radius: 12
        color: Theme.dialogSurface

        Column {
            id: column

            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 64
                radius: 32
                color: Theme.brand

                AppImage {
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    path: "assets/images/png/share_ico.png"
                }
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId("share_drop_title")
                font: TextStyles.semiBold(16)
                color: Theme.textPrimary
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId("share_drop_subtitle")
                font: TextStyles.regular(13)
                color: Theme.textSecondary
            }
        }
    }
}

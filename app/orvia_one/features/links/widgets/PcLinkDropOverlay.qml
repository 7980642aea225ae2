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
        width: Math.min(Theme.screens.dropHintMaxWidth, root.width - 2 * Theme.screens.dropHintInset)
        height: column.implicitHeight + 2 * Theme.screens.dropHintInset
        radius: Theme.screens.dropHintRadius
        color: Theme.dialogSurface

        Column {
            id: column

            anchors.centerIn: parent
            width: parent.width - 2 * Theme.screens.dropHintInset
            spacing: Theme.screens.dropHintGap

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.screens.dropBadgeSize
                height: Theme.screens.dropBadgeSize
                radius: Theme.screens.dropBadgeSize / 2
                color: Theme.brand

                AppImage {
                    anchors.centerIn: parent
                    width: Theme.screens.dropIconSize
                    height: Theme.screens.dropIconSize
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

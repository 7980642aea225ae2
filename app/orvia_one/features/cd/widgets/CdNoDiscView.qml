pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Cd
import Ui.Kit

// What the CD screen shows without a disc to list: the empty-drive picture and the hints.
Item {
    id: root

    readonly property cdMetrics metrics: Theme.cd

    implicitHeight: column.implicitHeight

    Column {
        id: column

        anchors.centerIn: parent
        spacing: root.metrics.gap

        AppImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.metrics.noDiscWidth
            height: root.metrics.noDiscHeight
            path: "assets/images/png/ico_no_cdrom.png"
        }

        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTrId("list_empty")
            font: TextStyles.medium(root.metrics.bodySize)
        }

        Repeater {
            model: ["str_cd_connect_fail_1", "str_cd_connect_fail_2", "str_cd_connect_fail_3"]

            KitText {
                required property string modelData

                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTrId(modelData)
                font: TextStyles.regular(root.metrics.smallSize)
                color: Theme.textSecondary
            }
        }
    }
}

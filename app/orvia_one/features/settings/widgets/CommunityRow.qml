pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Settings

// One community page: its round icon and its name.
OrviaInkWell {
    id: root

    required property string iconPath
    required property string labelKey

    objectName: "communityRow"
    width: parent ? parent.width : 0
    height: DevicePaneStyle.rcRowHeight + DevicePaneStyle.sectionGap
    mouseCursor: Qt.PointingHandCursor
    accessibleName: qsTrId(root.labelKey)

    Row {
        x: DevicePaneStyle.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        spacing: DevicePaneStyle.sectionGap

        RoundedClip {
            width: DevicePaneStyle.communityIconSize
            height: DevicePaneStyle.communityIconSize
            circle: true

            AppImage {
                anchors.fill: parent
                path: root.iconPath
            }
        }

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId(root.labelKey)
            font: TextStyles.bold(DevicePaneStyle.sectionTitleSize)
        }
    }
}

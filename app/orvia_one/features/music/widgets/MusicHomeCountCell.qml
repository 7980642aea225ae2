pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One cell of the counts strip: a label above its number, with a thin line on its left
// unless it is the first.
Item {
    id: root

    required property string label
    required property string count
    property bool divided: true

    implicitHeight: column.implicitHeight

    Rectangle {
        visible: root.divided
        width: Theme.music.homeStatusDivider
        height: parent.height
        color: Theme.divider
    }

    Column {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.music.homeStatusLineGap

        KitText {
            objectName: "statusLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            font: TextStyles.regular(Theme.music.homeStatusLabelSize)
            color: Theme.textSecondary
        }

        KitText {
            objectName: "statusCount"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.count
            font: TextStyles.semiBold(Theme.music.homeStatusNumberSize)
        }
    }
}

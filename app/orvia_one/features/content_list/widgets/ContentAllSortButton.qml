pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A sort control: the sort icon and the label of the choice shown; the owner acts on tapped().
OrviaGestureDetector {
    id: root

    required property string label

    signal tapped()

    implicitWidth: row.implicitWidth
    implicitHeight: Theme.contentList.sortIconSize
    behavior: OrviaGestureDetector.Opaque
    onTap: root.tapped()

    Row {
        id: row

        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.contentList.sortLabelGap

        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.contentList.sortIconSize
            height: Theme.contentList.sortIconSize
            path: "assets/images/png/MusicSort.png"
        }

        KitText {
            objectName: "contentAllSortLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            font: TextStyles.regular(Theme.contentList.sortLabelSize)
        }
    }
}

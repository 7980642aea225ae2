pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The full page of a filter: an app bar without title, the list (`body`, a FastScrollable),
// and a gold apply bar at the bottom.
Rectangle {
    id: root

    required property string applyText
    default property alias body: bodyArea.data

    signal applied()

    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
        }

        Item {
            id: bodyArea

            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        OrviaGestureDetector {
            objectName: "applyBar"
            Layout.fillWidth: true
            Layout.preferredHeight: ControlTheme.applyBarHeight
            behavior: OrviaGestureDetector.Opaque
            onTap: root.applied()

            Rectangle {
                anchors.fill: parent
                color: Theme.brand
            }

            KitText {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                text: root.applyText
                font: TextStyles.semiBold(16)
            }
        }
    }
}

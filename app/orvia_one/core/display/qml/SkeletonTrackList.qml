pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The loading placeholder of a track list: `count` rows of a cover box and two text lines,
// padded left and right by the content side inset of the screen's place.
Column {
    id: root

    // DisplayLayout.pcContentSideInset of the screen's place.
    required property real sideInset
    property int count: 10

    Repeater {
        model: root.count

        delegate: Item {
            width: root.width
            height: row.implicitHeight + 12

            RowLayout {
                id: row

                anchors.fill: parent
                anchors.leftMargin: root.sideInset
                anchors.rightMargin: root.sideInset
                anchors.topMargin: 6
                anchors.bottomMargin: 6
                spacing: 12

                Rectangle {
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                    radius: 8
                    color: Theme.divider
                }

                Column {
                    Layout.fillWidth: true
                    spacing: 8

                    Rectangle {
                        width: parent.width
                        height: 14
                        radius: 8
                        color: Theme.divider
                    }

                    Rectangle {
                        width: 120
                        height: 12
                        radius: 8
                        color: Theme.divider
                    }
                }
            }
        }
    }
}

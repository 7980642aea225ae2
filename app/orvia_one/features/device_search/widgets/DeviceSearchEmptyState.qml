pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// What the search body shows without cards: a spinner while searching, else the Wi-Fi error
// mark, with the text of the matching key under it.
Flickable {
    id: root

    required property bool scanning
    required property string scanningTextKey
    required property string emptyTextKey

    readonly property DeviceScreenMetrics metrics: DeviceScreenMetrics {}

    contentHeight: Math.max(height, column.implicitHeight)
    clip: true

    Column {
        id: column

        anchors.centerIn: parent
        width: root.width
        spacing: root.metrics.smallGap * 2

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.metrics.indicatorSize
            height: root.metrics.indicatorSize

            ContentLoadingCenter {
                visible: root.scanning
                size: root.metrics.indicatorSize
            }

            Text {
                visible: !root.scanning
                anchors.centerIn: parent
                text: "⚠"
                color: Theme.textSecondary
                font: TextStyles.regular(root.metrics.indicatorSize * 0.8)
            }
        }

        Text {
            objectName: "emptyText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.scanning ? qsTrId(root.scanningTextKey) : qsTrId(root.emptyTextKey)
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font: TextStyles.regular(root.metrics.textSize)
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// What the search body shows without cards: a spinner while searching, else the Wi-Fi error
// picture, with the text of the matching key (or the given empty text) under it.
Flickable {
    id: root

    required property bool scanning
    required property string scanningTextKey
    required property string emptyTextKey
    property string emptyText: qsTrId(root.emptyTextKey)
    property bool covered: false

    readonly property deviceSearchMetrics metrics: Theme.deviceSearch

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
                covered: root.covered
            }

            // Loaded only while shown: a hidden picture keeps a texture of the scene graph
            // alive past its window.
            AppImage {
                objectName: "wifiErrorIcon"
                visible: !root.scanning
                anchors.fill: parent
                path: visible ? "assets/images/png/error_wifi.png" : ""
            }
        }

        Text {
            objectName: "emptyText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.scanning ? qsTrId(root.scanningTextKey) : root.emptyText
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font: TextStyles.regular(root.metrics.textSize)
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The app's name and version above the cards: centred-left with an amplifier linked, else
// centred.
Rectangle {
    id: root

    required property string text
    property bool ampLinked: false
    readonly property remoteMetrics metrics: Theme.remote

    objectName: "remoteVersionBanner"
    implicitHeight: Math.max(root.metrics.bannerMinHeight, label.implicitHeight + 2 * root.metrics.cardLineGap)
    radius: root.metrics.bannerRadius
    color: Theme.remoteTile

    KitText {
        id: label

        objectName: "remoteVersionText"
        anchors.fill: parent
        anchors.leftMargin: root.metrics.bannerPadding
        anchors.rightMargin: root.metrics.bannerPadding
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: root.ampLinked ? Text.AlignLeft : Text.AlignHCenter
        text: root.text
        color: Theme.remoteLightText
        font: TextStyles.regular(root.metrics.bannerTextSize)
    }
}

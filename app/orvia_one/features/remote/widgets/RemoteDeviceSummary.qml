pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A device in its card: the picture of its model, its name, its one or two lines and its address, each
// left out when empty.
Column {
    id: root

    property string type: ""
    property string model: ""
    property string name: ""
    property string firstLine: ""
    property string secondLine: ""
    property string address: ""
    readonly property remoteMetrics metrics: Theme.remote

    topPadding: root.metrics.cardTopGap
    bottomPadding: root.metrics.cardBottomGap
    spacing: root.metrics.cardLineGap

    DeviceImage {
        objectName: "remoteDevicePicture"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.type.length > 0
        width: root.metrics.pictureWidth
        height: root.metrics.pictureHeight
        type: root.type
        model: root.model
        on: true
    }

    Item {
        width: 1
        height: root.metrics.cardPictureGap - root.spacing
        visible: root.type.length > 0
    }

    KitText {
        objectName: "remoteDeviceName"
        width: parent.width
        visible: root.name.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: root.name
        font: TextStyles.semiBold(root.metrics.nameSize)
    }

    KitText {
        objectName: "remoteDeviceLine"
        width: parent.width
        visible: root.firstLine.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: root.firstLine
        color: Theme.remoteLightText
        font: TextStyles.regular(root.metrics.modelSize)
    }

    KitText {
        objectName: "remoteDeviceSecondLine"
        width: parent.width
        visible: root.secondLine.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: root.secondLine
        color: Theme.remoteLightText
        font: TextStyles.regular(root.metrics.modelSize)
    }

    KitText {
        objectName: "remoteDeviceAddress"
        width: parent.width
        visible: root.address.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: root.address
        color: Theme.remoteLightText
        font: TextStyles.regular(root.metrics.addressSize)
    }
}

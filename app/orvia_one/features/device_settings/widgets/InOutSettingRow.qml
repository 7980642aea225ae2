pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// One option: its title (and its tip picture while it shows a tip) at the left, its value or
// switch at the right, a thin line below. The tip picture takes its own taps.
OrviaInkWell {
    id: root

    required property inOutOptionMetrics metrics
    required property string title
    required property string trailingText
    required property bool hasToggle
    required property bool isOn
    required property bool showsTip

    signal tipTap()

    objectName: "inOutSettingRow"
    accessibleName: root.title
    implicitHeight: Math.max(root.metrics.rowHeight, titleText.implicitHeight)

    KitText {
        id: titleText

        anchors.left: parent.left
        anchors.leftMargin: root.metrics.rowPadding
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width / 2)
        text: root.title
        color: root.metrics.textColour
        font.pixelSize: root.metrics.titleSize
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }

    OrviaInkWell {
        objectName: "inOutTipButton"
        anchors.left: titleText.right
        anchors.leftMargin: root.metrics.tipMargin
        anchors.verticalCenter: parent.verticalCenter
        width: root.metrics.tipSize + 2 * root.metrics.tipMargin
        height: width
        visible: root.showsTip
        accessibleName: qsTrId("info_popup_title")
        onTap: root.tipTap()

        AppImage {
            anchors.centerIn: parent
            width: root.metrics.tipSize
            height: root.metrics.tipSize
            path: "assets/images/png/tip_icon.png"
        }
    }

    KitText {
        anchors.right: parent.right
        anchors.rightMargin: root.metrics.rowPadding
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width / 2 - root.metrics.rowGap)
        visible: !root.hasToggle
        text: root.trailingText
        color: root.metrics.textColour
        font.pixelSize: root.metrics.titleSize
        horizontalAlignment: Text.AlignRight
        maximumLineCount: 1
        elide: Text.ElideRight
    }

    InOutToggleIcon {
        anchors.right: parent.right
        anchors.rightMargin: root.metrics.rowPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: root.hasToggle
        metrics: root.metrics
        isOn: root.isOn
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: root.width
        height: 1
        color: root.metrics.lineColour
    }
}

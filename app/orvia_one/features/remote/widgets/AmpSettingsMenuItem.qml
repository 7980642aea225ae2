pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// One settings row: the title, and at the right the trailing control, else the value, else
// (with showArrow and a tap) a forward arrow. A row without a tap does nothing.
OrviaInkWell {
    id: root

    required property string title
    property string valueText: ""
    property Component trailing: null
    property bool tappable: true
    property color valueColor: Theme.ampSetting.valueGrey
    property bool showArrow: true
    readonly property ampSettingMetrics metrics: Theme.ampSetting

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(titleText.implicitHeight, right.implicitHeight) + 2 * root.metrics.rowPadding
    fallbackCursor: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
    accessibleName: root.title

    Text {
        id: titleText

        anchors.left: parent.left
        anchors.leftMargin: root.metrics.rowPadding
        anchors.right: right.left
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: root.title
        color: Theme.textPrimary
        font: TextStyles.medium(root.metrics.rowTextSize)
    }

    Item {
        id: right

        anchors.right: parent.right
        anchors.rightMargin: root.metrics.rowPadding
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: root.trailing !== null ? trailingSlot.implicitWidth
                     : valueLabel.visible ? valueLabel.implicitWidth
                     : arrow.visible ? arrow.width : 0
        implicitHeight: root.trailing !== null ? trailingSlot.implicitHeight : valueLabel.implicitHeight
        width: implicitWidth
        height: implicitHeight

        // A Repeater makes the control: Qt 6.4's Loader refuses a component of a file that binds
        // its components.
        Row {
            id: trailingSlot

            anchors.centerIn: parent

            Repeater {
                model: root.trailing !== null ? 1 : 0
                delegate: root.trailing
            }
        }

        Text {
            id: valueLabel

            objectName: "ampRowValue"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailing === null && root.valueText.length > 0
            textFormat: Text.PlainText
            text: root.valueText
            color: root.valueColor
            font: TextStyles.regular(root.metrics.rowTextSize)
        }

        AppImage {
            id: arrow

            objectName: "ampRowArrow"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailing === null && !valueLabel.visible && root.showArrow && root.tappable
            width: root.metrics.arrowSize
            height: root.metrics.arrowSize
            rotation: -90
            path: "assets/images/png/arrow_ico3.png"
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// One settings row, 80 high: the leading control or icon, the title and the tip icon on the
// left; on the right the row's own control, else its value text, else the arrow of a row that
// reacts to a tap (SettingsMenuRules), else nothing.
OrviaInkWell {
    id: root

    // An asset path ("assets/images/png/…"); the leading control comes first.
    property string leadingIcon: ""
    property Item leading: null
    // Already translated.
    required property string title
    property string value: ""
    property Item trailing: null
    // Whether the row reacts to a tap: it then raises tapped().
    property bool tappable: false
    property color valueColor: SettingsStyle.valueGrey
    property bool showArrow: false
    property bool showTip: false
    readonly property int trailingPart: SettingsMenuRules.trailing(
        root.trailing !== null, root.value, root.showArrow, root.tappable)

    signal tapped()
    signal tipTapped()

    width: parent ? parent.width : implicitWidth
    implicitHeight: SettingsStyle.rowHeight
    surfaceColor: SettingsStyle.rowBackground
    mouseCursor: Qt.PointingHandCursor
    accessibleName: root.title
    onTap: {
        if (root.tappable)
            root.tapped()
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: SettingsStyle.rowBorder
    }

    // The right part first: the left part takes what it leaves.
    Item {
        id: rightPart

        anchors.right: parent.right
        anchors.rightMargin: SettingsStyle.rowPaddingHorizontal
        anchors.verticalCenter: parent.verticalCenter
        width: root.trailingPart === SettingsMenuRules.Control ? controlBox.width
             : root.trailingPart === SettingsMenuRules.Value ? valueText.width
             : root.trailingPart === SettingsMenuRules.Arrow ? arrow.width : 0
        height: root.height - 2 * SettingsStyle.rowPaddingVertical

        Item {
            id: controlBox

            objectName: "settingsRowControl"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailingPart === SettingsMenuRules.Control
            width: root.trailing ? root.trailing.implicitWidth : 0
            height: root.trailing ? root.trailing.implicitHeight : 0
            data: root.trailing !== null ? [root.trailing] : []
        }

        KitText {
            id: valueText

            objectName: "settingsRowValue"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailingPart === SettingsMenuRules.Value
            width: Math.min(implicitWidth, root.width / 2)
            horizontalAlignment: Text.AlignRight
            text: root.value
            color: root.valueColor
            font: TextStyles.regular(SettingsStyle.rowValueSize)
        }

        AppImage {
            id: arrow

            objectName: "settingsRowArrow"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailingPart === SettingsMenuRules.Arrow
            width: SettingsStyle.arrowSize
            height: SettingsStyle.arrowSize
            rotation: -90
            path: "assets/images/png/arrow_ico3.png"
        }
    }

    Row {
        id: leftPart

        anchors.left: parent.left
        anchors.leftMargin: SettingsStyle.rowPaddingHorizontal
        anchors.right: rightPart.left
        anchors.rightMargin: SettingsStyle.rowGap
        anchors.verticalCenter: parent.verticalCenter
        spacing: SettingsStyle.rowGap

        Item {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.leading !== null
            width: root.leading ? root.leading.implicitWidth : 0
            height: root.leading ? root.leading.implicitHeight : 0
            data: root.leading !== null ? [root.leading] : []
        }

        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.leading === null && root.leadingIcon.length > 0
            width: SettingsStyle.rowIconSize
            height: SettingsStyle.rowIconSize
            path: root.leadingIcon
        }

        Row {
            anchors.verticalCenter: parent.verticalCenter

            KitText {
                objectName: "settingsRowTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, leftPart.width - (tip.visible ? tip.width : 0))
                text: root.title
                font: TextStyles.regular(SettingsStyle.rowTitleSize)
            }

            OrviaInkWell {
                id: tip

                objectName: "settingsRowTip"
                accessibleName: qsTrId("view_info")
                anchors.verticalCenter: parent.verticalCenter
                visible: root.showTip
                width: SettingsStyle.tipSize + 2 * SettingsStyle.tipPadding
                height: SettingsStyle.tipSize + 2 * SettingsStyle.tipPadding
                circular: true
                onTap: root.tipTapped()

                AppImage {
                    anchors.fill: parent
                    anchors.margins: SettingsStyle.tipPadding
                    path: "assets/images/png/tip_icon.png"
                }
            }
        }
    }
}

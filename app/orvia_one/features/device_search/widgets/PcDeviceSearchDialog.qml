pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// The centred dark panel of the search screens: version text, header with title, this
// computer's address and the field, the body, and the done button.
Rectangle {
    id: root

    objectName: "searchPanel"
    required property string title
    required property string subtitle
    required property string versionText
    required property bool doneEnabled
    // The height the body's content asks for (the rows of cards); the panel grows with it
    // between its bounds and within the window.
    property real bodyContentHeight: 0
    default property alias body: bodyHolder.data

    signal filterChanged(string text)
    signal submitted(string text)
    signal cleared()
    signal refreshRequested()
    signal doneClicked()

    readonly property deviceSearchMetrics metrics: Theme.deviceSearch
    // Everything of the panel but its body: the paddings, the header, the done button and the
    // gaps between them.
    readonly property real fixedHeight: 2 * root.metrics.dialogPadding + root.metrics.headerHeight + root.metrics.doneHeight + 2 * root.metrics.gap

    width: Math.max(root.metrics.dialogMinWidth, Math.min(root.metrics.dialogMaxWidth, parent.width - 2 * root.metrics.gap))
    height: Math.max(root.metrics.dialogMinHeight, Math.min(root.metrics.dialogMaxHeight, root.fixedHeight + bodyHolder.height))
    anchors.centerIn: parent
    radius: root.metrics.dialogRadius
    color: Theme.devicePanel

    Text {
        objectName: "versionText"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: root.metrics.smallGap
        text: root.versionText
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font: TextStyles.regular(root.metrics.smallTextSize)
    }

    Column {
        id: content

        anchors.fill: parent
        anchors.margins: root.metrics.dialogPadding
        spacing: root.metrics.gap

        Item {
            width: parent.width
            height: root.metrics.headerHeight

            Row {
                id: titleRow

                anchors.left: parent.left
                anchors.right: field.left
                anchors.rightMargin: root.metrics.smallGap
                anchors.verticalCenter: parent.verticalCenter
                spacing: root.metrics.smallGap

                // The title takes what the address beside it leaves; the address gives way
                // only when the title alone would fill more than the row's width.
                Text {
                    id: titleText

                    objectName: "dialogTitle"
                    width: Math.min(implicitWidth, Math.max(titleRow.width * 0.6, titleRow.width - subtitleText.implicitWidth - titleRow.spacing))
                    text: root.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.textPrimary
                    font: TextStyles.bold(root.metrics.titleSize)
                }

                Text {
                    id: subtitleText

                    objectName: "dialogSubtitle"
                    width: Math.min(implicitWidth, titleRow.width - titleText.width - titleRow.spacing)
                    anchors.baseline: titleText.baseline
                    text: root.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font: TextStyles.regular(root.metrics.textSize)
                }
            }

            DeviceSearchField {
                id: field

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onEdited: text => root.filterChanged(text)
                onSubmitted: text => root.submitted(text)
                onCleared: root.cleared()
                onRefreshRequested: root.refreshRequested()
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.divider
            }
        }

        Item {
            id: bodyHolder

            width: parent.width
            height: Math.max(root.metrics.bodyMinHeight, Math.min(root.metrics.bodyMaxHeight, root.parent.height - 2 * root.metrics.gap - root.fixedHeight, Math.max(root.bodyContentHeight, root.metrics.dialogMinHeight - root.fixedHeight)))
        }

        Button {
            objectName: "doneButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.metrics.doneWidth
            height: root.metrics.doneHeight
            enabled: root.doneEnabled
            text: qsTrId("done")
            Accessible.name: text
            font: TextStyles.semiBold(root.metrics.textSize)
            palette.buttonText: Theme.textPrimary
            background: Rectangle {
                radius: root.metrics.doneHeight / 2
                color: root.doneEnabled ? Theme.brand : Theme.deviceDisabled
            }
            onClicked: root.doneClicked()
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The standard dialog: heading, gold subtitle, a body (message or `content`) that scrolls
// inside the height limit, and the confirm/cancel buttons. It fills its parent and centres
// itself in it. The buttons only report; whoever shows the dialog closes it (DialogHost
// closes with true on confirmed and false on cancelled).
Item {
    id: root

    property string title
    property string subtitle
    property string message
    property string confirmText
    property string cancelText
    // A body control that takes the place of the message.
    default property alias content: body.data
    property bool hasContent: body.children.length > 0
    readonly property bool hasHeader: root.title.length > 0 || root.subtitle.length > 0
    readonly property bool hasButtons: root.confirmText.length > 0 || root.cancelText.length > 0

    signal confirmed()
    signal cancelled()

    Rectangle {
        id: surface

        objectName: "dialogSurface"
        anchors.centerIn: parent
        width: Math.min(Theme.dialogMaxWidth, root.width - 2 * Theme.dialogInsetHorizontal)
        height: Math.min(column.implicitHeight + Theme.dialogPaddingTop + Theme.dialogPaddingBottom,
                         OrviaDialogLayout.heightLimit(root.height))
        radius: Theme.dialogRadius
        color: Theme.dialogSurface
        clip: true
        antialiasing: true

        ColumnLayout {
            id: column

            anchors.fill: parent
            anchors.leftMargin: Theme.dialogPaddingSide
            anchors.rightMargin: Theme.dialogPaddingSide
            anchors.topMargin: Theme.dialogPaddingTop
            anchors.bottomMargin: Theme.dialogPaddingBottom
            spacing: 0

            Text {
                objectName: "dialogTitle"
                Layout.fillWidth: true
                visible: root.title.length > 0
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                readonly property int designSize: root.subtitle.length > 0
                                                  ? Theme.dialogTitleSizeWithSubtitle
                                                  : Theme.dialogTitleSize
                color: Theme.textPrimary
                font: TextStyles.bold(designSize)
                lineHeightMode: Text.FixedHeight
                lineHeight: TextStyles.lineHeight(designSize)
            }

            Item {
                Layout.preferredHeight: Theme.dialogTitleGap
                visible: root.title.length > 0 && root.subtitle.length > 0
            }

            Text {
                objectName: "dialogSubtitle"
                Layout.fillWidth: true
                visible: root.subtitle.length > 0
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.brand
                font: TextStyles.regular(Theme.dialogSubtitleSize)
                lineHeightMode: Text.FixedHeight
                lineHeight: TextStyles.lineHeight(Theme.dialogSubtitleSize)
            }

            Item {
                Layout.preferredHeight: Theme.dialogHeaderGap
                visible: root.hasHeader
            }

            Flickable {
                id: scroller

                objectName: "dialogBody"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 0
                Layout.preferredHeight: contentHeight
                visible: root.hasContent || root.message.length > 0
                contentWidth: width
                contentHeight: root.hasContent ? body.childrenRect.height : messageText.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Text {
                    id: messageText

                    width: scroller.width
                    visible: !root.hasContent
                    text: root.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.textSecondary
                    font: TextStyles.regular(Theme.dialogMessageSize)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: TextStyles.scaledSize(Theme.dialogMessageSize)
                }

                Item {
                    id: body

                    width: scroller.width
                    height: childrenRect.height
                }
            }

            Item {
                Layout.preferredHeight: Theme.dialogButtonsGap
                visible: root.hasButtons
            }

            RowLayout {
                Layout.fillWidth: true
                visible: root.hasButtons
                spacing: Theme.dialogButtonSpacing

                DialogButton {
                    objectName: "confirmButton"
                    visible: root.confirmText.length > 0
                    label: root.confirmText
                    fill: Theme.brand
                    onTap: root.confirmed()
                }

                DialogButton {
                    objectName: "cancelButton"
                    visible: root.cancelText.length > 0
                    label: root.cancelText
                    fill: Theme.dialogSecondaryButton
                    onTap: root.cancelled()
                }
            }
        }
    }

    component DialogButton: OrviaInkWell {
        id: button

        required property string label
        required property color fill

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        accessibleName: button.label
        implicitHeight: buttonText.implicitHeight + 2 * Theme.dialogButtonPaddingVertical
        borderRadius: Theme.dialogButtonRadius
        surfaceColor: button.fill

        Text {
            id: buttonText

            anchors.centerIn: parent
            text: button.label
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font: TextStyles.semiBold(Theme.dialogButtonTextSize)
            lineHeightMode: Text.FixedHeight
            lineHeight: TextStyles.lineHeight(Theme.dialogButtonTextSize)
        }
    }
}

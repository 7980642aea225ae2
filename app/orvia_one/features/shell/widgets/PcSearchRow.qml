pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Shell

// One row of the header's dropdown: the search icon and the text; a recent search also has a
// close button that removes it.
Rectangle {
    id: root

    required property string rowText
    required property bool removable
    required property bool isHighlighted

    signal hoverEntered
    signal selected
    signal removed

    objectName: "searchRow"
    height: ShellStyle.dropdownRowHeight
    radius: Theme.shell.searchRowRadius
    color: root.isHighlighted ? ShellStyle.dropdownHighlight : "transparent"

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: if (hovered) root.hoverEntered()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.shell.searchRowPaddingStart
        anchors.rightMargin: Theme.shell.searchRowPaddingEnd
        spacing: Theme.shell.searchRowGap

        OrviaGestureDetector {
            Layout.fillWidth: true
            Layout.fillHeight: true
            onTapUp: root.selected()

            RowLayout {
                anchors.fill: parent
                spacing: Theme.shell.searchRowGap

                AppImage {
                    Layout.preferredWidth: Theme.shell.searchIconSize
                    Layout.preferredHeight: Theme.shell.searchIconSize
                    path: "assets/images/png/icon_ser_a.png"
                }

                Text {
                    Layout.fillWidth: true
                    text: root.rowText
                    textFormat: Text.PlainText
                    font: TextStyles.regular(13)
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }

        OrviaGestureDetector {
            objectName: "removeButton"
            visible: root.removable
            Layout.preferredWidth: Theme.shell.removeButtonSize
            Layout.preferredHeight: Theme.shell.removeButtonSize
            onTapUp: root.removed()

            AppImage {
                anchors.centerIn: parent
                width: Theme.shell.removeIconSize
                height: Theme.shell.removeIconSize
                path: "assets/images/png/icon_clo.png"
                opacity: ShellStyle.removeIconOpacity
            }
        }
    }
}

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
    radius: 6
    color: root.isHighlighted ? ShellStyle.dropdownHighlight : "transparent"

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: if (hovered) root.hoverEntered()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 10
        spacing: 10

        OrviaGestureDetector {
            Layout.fillWidth: true
            Layout.fillHeight: true
            onTapUp: root.selected()

            RowLayout {
                anchors.fill: parent
                spacing: 10

                AppImage {
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 20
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
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            onTapUp: root.removed()

            AppImage {
                anchors.centerIn: parent
                width: 18
                height: 18
                path: "assets/images/png/icon_clo.png"
                opacity: ShellStyle.removeIconOpacity
            }
        }
    }
}

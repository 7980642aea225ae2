pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Shell

// The bar above the content: the back arrow, then the search box with its dropdown of
// suggestions and recent searches, and the remote button with the device health dot.
Rectangle {
    id: root

    required property PcHeaderController controller
    required property bool canGoBack
    required property bool compact
    // The device health state holder; null leaves the dot grey.
    property QtObject deviceHealth: null

    signal back
    signal remote

    objectName: "header"
    height: ShellStyle.headerHeight
    color: ShellStyle.bar

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.compact ? 0 : ShellStyle.headerInset
        anchors.rightMargin: ShellStyle.headerInset
        spacing: 0

        OrviaGestureDetector {
            objectName: "backButton"
            Layout.preferredWidth: Theme.shell.backButtonSize
            Layout.preferredHeight: Theme.shell.backButtonSize
            mouseCursor: root.canGoBack ? Qt.PointingHandCursor : Qt.ArrowCursor
            onTap: if (root.canGoBack) root.back()
            Accessible.role: Accessible.Button
            Accessible.ignored: !visible
            Accessible.name: qsTrId("keyboard_back")
            Accessible.focusable: root.canGoBack
            Accessible.onPressAction: if (root.canGoBack) root.back()

            AppImage {
                anchors.fill: parent
                rotation: 180
                path: "assets/images/png/arrow_ico1_pc.png"
                opacity: root.canGoBack ? 1 : ShellStyle.backDisabledOpacity
            }
        }

        Item {
            Layout.fillWidth: true
        }

        OrviaSearchField {
            id: field

            Layout.preferredWidth: ShellStyle.searchWidth
            placeholderText: ""
            showSearchAction: true
            onActiveFocusChanged: root.controller.focusChanged(field.activeFocus)
            onTextEdited: root.controller.textEdited(field.text)
            onAccepted: root.controller.submitText(field.text)
            Keys.onPressed: event => event.accepted = root.controller.keyPressed(event.key)

            Connections {
                target: root.controller

                function onFieldTextRequested(text: string) {
                    field.text = text;
                    field.cursorPosition = text.length;
                }

                function onFocusReleaseRequested() {
                    field.focus = false;
                }
            }
        }

        Item {
            Layout.preferredWidth: ShellStyle.headerRemoteGap
        }

        RemoteStatusButton {
            objectName: "headerRemote"
            healthStatus: root.deviceHealth ? root.deviceHealth.status : "unknown"
            wifiOff: root.deviceHealth ? root.deviceHealth.wifiOff : false
            onTap: root.remote()
        }
    }

    Popup {
        id: dropdown

        objectName: "searchDropdown"
        parent: field
        y: field.height + Theme.shell.dropdownGap
        width: ShellStyle.searchWidth
        height: Math.min(list.contentHeight, ShellStyle.dropdownMaxHeight)
        padding: 0
        visible: root.controller.dropdownShown
        closePolicy: Popup.NoAutoClose
        focus: false

        background: Rectangle {
            radius: Theme.shell.dropdownRadius
            color: ShellStyle.dropdownSurface
        }

        // A press on the dropdown keeps it open long enough for the click to land.
        TapHandler {
            onPressedChanged: if (pressed) root.controller.dropdownPressed()
        }

        ListView {
            id: list

            anchors.fill: parent
            clip: true
            model: root.controller
            boundsBehavior: Flickable.StopAtBounds

            delegate: PcSearchRow {
                required property int index
                required property string text
                required property bool isHistory
                required property bool highlighted

                width: ListView.view.width
                rowText: text
                removable: isHistory
                isHighlighted: highlighted
                onHoverEntered: root.controller.hover(index)
                onSelected: root.controller.select(index)
                onRemoved: root.controller.removeHistory(index)
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// The text tab strip of tabbed screens. `currentIndex` is the selection the owner shares with
// its OrviaTabBarView. Tabs keep the width of their labels and scroll sideways when there are
// many. A tap on another tab selects it and raises tabChosen(); a tap on the selected tab
// raises reselected() and leaves the selection alone. An owner that keeps the selection itself
// follows tabChosen().
TabBar {
    id: root

    required property list<string> labels
    property real leadingInset: 0
    property real tabInset: ControlTheme.tabInset
    // Custom label items by tab index (the home screen's social tab with its unread count);
    // a tab without one gets the default label.
    property var labelItems: ({})

    signal reselected(int index)
    signal tabChosen(int index)

    spacing: 0
    background: null

    function chooseTab(index: int) {
        root.setCurrentIndex(index)
        root.tabChosen(index)
    }

    // Left and Right move between the tabs, Enter and Space choose the focused one.
    ArrowKeyNavigation {
        view: root
    }

    // By count: new label texts (another language) keep the tabs and the selection.
    Repeater {
        model: root.labels.length

        TabButton {
            id: tab

            required property int index
            readonly property string modelData: root.labels[tab.index] ?? ""
            readonly property bool selected: root.currentIndex === tab.index

            width: implicitWidth
            leftPadding: tab.index === 0 ? root.leadingInset : root.tabInset
            rightPadding: root.tabInset
            topPadding: 0
            bottomPadding: 0
            checkable: false
            focusPolicy: Qt.TabFocus
            Accessible.name: tab.modelData
            background: null
            onClicked: tab.selected ? root.reselected(tab.index) : root.chooseTab(tab.index)

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            // The ring the kit draws where the keyboard is, as on its other controls; inside
            // the tab, as the strip clips at the tabs' edges.
            FocusRing {
                inside: true
                visible: tab.visualFocus
            }

            contentItem: Column {
                Item {
                    id: labelBox

                    readonly property Item label: custom.item ? custom : defaultLabel

                    implicitWidth: labelBox.label.width
                    implicitHeight: labelBox.label.height + 2 * ControlTheme.tabLabelPadding

                    KitText {
                        id: defaultLabel

                        y: ControlTheme.tabLabelPadding
                        visible: custom.item === null
                        text: tab.modelData
                        font: tab.selected ? TextStyles.semiBold(14) : TextStyles.regular(14)
                        color: tab.selected ? Theme.brand : Theme.textPrimary

                        Behavior on color {
                            ColorAnimation {
                                duration: ControlTheme.tabAnimationMs
                            }
                        }
                    }

                    Item {
                        id: custom

                        readonly property Item item: root.labelItems[tab.index] ?? null

                        y: ControlTheme.tabLabelPadding
                        width: custom.item ? custom.item.implicitWidth : 0
                        height: custom.item ? custom.item.implicitHeight : 0
                        data: custom.item ? [custom.item] : []
                    }

                }

                Rectangle {
                    width: labelBox.width
                    height: ControlTheme.tabIndicatorHeight
                    color: tab.selected ? Theme.brand : "transparent"

                    Behavior on color {
                        ColorAnimation {
                            duration: ControlTheme.tabAnimationMs
                        }
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// The text tab strip of tabbed screens. `currentIndex` is the selection the owner shares with
// its OrviaTabBarView. Tabs keep the width of their labels and scroll sideways when there are
// many. A tap on the selected tab raises reselected() and leaves the selection alone.
TabBar {
    id: root

    required property list<string> labels
    property real leadingInset: 0
    property real tabInset: ControlTheme.tabInset
    // Custom labels by tab index; a tab without one gets the default label. Each component
    // has the properties `index`, `label` and `selected`, which the bar sets.
    property var labelDelegates: ({})

    signal reselected(int index)

    spacing: 0
    background: null

    Repeater {
        model: root.labels

        TabButton {
            id: tab

            required property int index
            required property string modelData
            readonly property bool selected: root.currentIndex === tab.index

            width: implicitWidth
            leftPadding: tab.index === 0 ? root.leadingInset : root.tabInset
            rightPadding: root.tabInset
            topPadding: 0
            bottomPadding: 0
            checkable: false
            focusPolicy: Qt.TabFocus
            background: null
            onClicked: tab.selected ? root.reselected(tab.index) : root.setCurrentIndex(tab.index)

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            contentItem: Column {
                Item {
                    implicitWidth: label.width
                    implicitHeight: label.height + 2 * ControlTheme.tabLabelPadding

                Loader {
                    id: label

                    y: ControlTheme.tabLabelPadding
                    sourceComponent: root.labelDelegates[tab.index] ?? defaultLabel
                    onLoaded: label.item.index = tab.index
                    Binding {
                        target: label.item
                        property: "selected"
                        value: tab.selected
                        when: label.item !== null
                    }
                    Binding {
                        target: label.item
                        property: "label"
                        value: tab.modelData
                        when: label.item !== null
                    }
                }
                }

                Rectangle {
                    width: label.width
                    height: ControlTheme.tabIndicatorHeight
                    color: tab.selected ? Theme.brand : "transparent"
                    border.width: tab.visualFocus ? 1 : 0
                    border.color: Theme.brand

                    Behavior on color {
                        ColorAnimation {
                            duration: ControlTheme.tabAnimationMs
                        }
                    }
                }
            }
        }
    }

    Component {
        id: defaultLabel

        KitText {
            property int index
            property string label
            property bool selected

            text: label
            font: selected ? TextStyles.semiBold(14) : TextStyles.regular(14)
            color: selected ? Theme.brand : Theme.textPrimary

            Behavior on color {
                ColorAnimation {
                    duration: ControlTheme.tabAnimationMs
                }
            }
        }
    }
}

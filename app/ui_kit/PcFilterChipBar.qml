pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A round filter button followed by pills with the active filter labels. Every part opens the
// filter: tapped() carries the pointer position in screen coordinates.
Item {
    id: root

    required property list<string> labels
    property real barHeight: ControlTheme.filterBarHeight

    signal tapped(point globalPosition)

    implicitHeight: root.barHeight + 2 * ControlTheme.filterBarMargin

    FilterChipBarTap {
        id: button

        objectName: "filterButton"
        y: (root.height - height) / 2
        width: ControlTheme.filterButtonSize
        height: ControlTheme.filterButtonSize
        accessibleName: qsTrId("music_track_filter")
        onTapped: position => root.tapped(position)

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: ControlTheme.filterButtonFill
        }

        AppImage {
            anchors.centerIn: parent
            width: ControlTheme.filterIconSize
            height: ControlTheme.filterIconSize
            path: "assets/images/png/filter_ico1.png"
        }
    }

    Flickable {
        x: button.width + ControlTheme.filterButtonGap
        y: ControlTheme.filterBarMargin
        width: root.width - x
        height: root.barHeight
        contentWidth: pills.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: pills

            spacing: ControlTheme.filterPillGap

            Repeater {
                model: root.labels

                FilterChipBarTap {
                    id: pill

                    required property string modelData

                    width: text.implicitWidth + 2 * ControlTheme.filterPillPadding
                    height: root.barHeight
                    accessibleName: pill.modelData
                    onTapped: position => root.tapped(position)

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: "transparent"
                        border.width: 1
                        border.color: ControlTheme.filterButtonFill
                    }

                    KitText {
                        id: text

                        anchors.centerIn: parent
                        text: pill.modelData
                        font: TextStyles.regular(12)
                        lineHeight: 1.0
                    }
                }
            }
        }
    }
}

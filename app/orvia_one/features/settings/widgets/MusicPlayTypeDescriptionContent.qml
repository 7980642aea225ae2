pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Settings

// The play types explained: each label with its description below it, scrolling past half the
// window's height.
Flickable {
    id: root

    required property OrviaDialogRequest request
    required property list<string> labels
    required property list<string> descriptions

    objectName: "playTypeDescriptions"
    implicitHeight: Math.min(column.implicitHeight, root.Window.height / 2)
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column

        width: root.width
        spacing: DevicePaneStyle.sectionGap

        Repeater {
            model: root.labels.length

            delegate: Column {
                id: entry

                required property int index

                width: column.width
                spacing: DevicePaneStyle.lineGap / 2

                KitText {
                    objectName: "playTypeDescriptionLabel"
                    width: parent.width
                    text: root.labels[entry.index]
                    font: TextStyles.semiBold(DevicePaneStyle.textSize)
                }

                KitText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                    text: root.descriptions[entry.index]
                    color: DevicePaneStyle.quietText
                    font: TextStyles.regular(DevicePaneStyle.smallTextSize)
                }
            }
        }
    }
}

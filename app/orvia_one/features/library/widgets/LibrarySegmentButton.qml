pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One button of the content-add page's playlist segment: its label, white on the accent when
// selected, grey on nothing otherwise; the change between the two looks animates.
OrviaGestureDetector {
    id: root

    required property string labelKey
    required property bool selected

    signal tapped()

    implicitWidth: label.implicitWidth + 2 * Theme.library.segmentPaddingH
    implicitHeight: label.implicitHeight + 2 * Theme.library.segmentPaddingV
    behavior: OrviaGestureDetector.Opaque
    onTap: root.tapped()

    Rectangle {
        anchors.fill: parent
        radius: Theme.library.segmentButtonRadius
        color: root.selected ? Theme.brand : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: Theme.library.segmentAnimation
            }
        }
    }

    KitText {
        id: label

        anchors.centerIn: parent
        text: qsTrId(root.labelKey)
        color: root.selected ? Theme.textPrimary : Theme.textSecondary
        font: TextStyles.semiBold(Theme.library.segmentTextSize)

        Behavior on color {
            ColorAnimation {
                duration: Theme.library.segmentAnimation
            }
        }
    }
}

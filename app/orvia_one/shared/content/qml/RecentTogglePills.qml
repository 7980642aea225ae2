pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The pills of a recent toggle section in their dark rounded group: the shown one filled
// black with white text, the others grey.
//
// Interface: `labels` the toggles' labels (translation keys), `shownIndex` the pill shown.
// pillTapped() carries the tapped pill's index.
Rectangle {
    id: root

    required property list<string> labels
    required property int shownIndex

    signal pillTapped(int index)

    implicitWidth: pills.implicitWidth + 2 * Theme.section.pillGroupPadding
    implicitHeight: pills.implicitHeight + 2 * Theme.section.pillGroupPadding
    radius: Theme.section.pillRadius
    color: CardTheme.pillGroup

    Row {
        id: pills

        anchors.centerIn: parent

        Repeater {
            model: root.labels

            OrviaGestureDetector {
                id: pill

                required property string modelData
                required property int index
                readonly property bool chosen: pill.index === root.shownIndex

                objectName: "recentTogglePill"
                implicitWidth: label.implicitWidth + 2 * Theme.section.pillPaddingH
                implicitHeight: label.implicitHeight + 2 * Theme.section.pillPaddingV
                behavior: OrviaGestureDetector.Opaque
                mouseCursor: Qt.PointingHandCursor
                onTap: root.pillTapped(pill.index)

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.section.pillRadius
                    color: pill.chosen ? CardTheme.pillChosen : "transparent"
                }

                KitText {
                    id: label

                    anchors.centerIn: parent
                    text: qsTrId(pill.modelData)
                    font: TextStyles.medium(Theme.section.pillFontSize)
                    color: pill.chosen ? Theme.textPrimary : CardTheme.pillText
                }
            }
        }
    }
}

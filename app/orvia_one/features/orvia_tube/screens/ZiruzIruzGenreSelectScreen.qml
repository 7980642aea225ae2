pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaTube
import Ui.Kit

// The genre half of the my tab: the saved picks to change, at least one and at most five,
// applied with "apply".
Rectangle {
    id: root

    required property ZiruzIruzGenreChoice choice

    color: "black"

    OrviaLoadingIndicator {
        anchors.centerIn: parent
        visible: root.choice.loading
    }

    Flickable {
        anchors.fill: parent
        visible: !root.choice.loading
        contentHeight: body.height + 2 * OrviaTubeStyle.selectPadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body

            x: OrviaTubeStyle.selectPadding
            y: OrviaTubeStyle.selectPadding
            width: parent.width - 2 * OrviaTubeStyle.selectPadding
            spacing: OrviaTubeStyle.textGap

            Item {
                width: parent.width
                height: Math.max(heading.implicitHeight, apply.height)

                KitText {
                    id: heading

                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - apply.width - OrviaTubeStyle.gridTop
                    text: qsTrId("orvia_tube_genre_select_hint")
                    font: TextStyles.bold(16)
                }
                OrviaTogglePill {
                    id: apply

                    objectName: "genreApply"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    label: qsTrId("apply")
                    selected: true
                    onTap: root.choice.blocToApply()
                }
            }
            KitText {
                width: parent.width
                text: qsTrId("orvia_tube_genre_select_desc")
                color: Theme.textSecondary
                font: TextStyles.regular(12)
                wrapMode: Text.Wrap
                maximumLineCount: 4
            }
            Item {
                width: 1
                height: OrviaTubeStyle.gridTop
            }
            ZiruzIruzGenreGrid {
                objectName: "genreGrid"
                width: parent.width
                choice: root.choice
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaTube
import Ui.Kit

// Shown instead of the video tabs while the member has no preferred genres: up to five picks,
// then "done" saves them in the order picked.
Rectangle {
    id: root

    required property ZiruzIruzGenreChoice choice

    readonly property bool canFinish: root.choice.pickCount > 0

    color: "black"

    Item {
        id: appBar

        width: parent.width
        height: OrviaTubeStyle.appBarHeight

        KitText {
            anchors.centerIn: parent
            text: qsTrId("orvia_tube_genre_preference")
            font: TextStyles.semiBold(16)
        }

        OrviaGestureDetector {
            objectName: "genreDone"
            anchors.right: parent.right
            anchors.rightMargin: OrviaTubeStyle.onboardingPadding
            anchors.verticalCenter: parent.verticalCenter
            width: doneText.implicitWidth + OrviaTubeStyle.onboardingPadding
            height: parent.height
            enabled: root.canFinish
            Accessible.role: Accessible.Button
            Accessible.ignored: !visible
            Accessible.name: doneText.text
            Accessible.onPressAction: root.choice.blocToDone()
            onTap: root.choice.blocToDone()

            KitText {
                id: doneText

                anchors.centerIn: parent
                text: qsTrId("done")
                color: root.canFinish ? Theme.brand : OrviaTubeStyle.doneDisabled
                font: TextStyles.semiBold(14)
            }
        }
    }

    Flickable {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.height + 2 * OrviaTubeStyle.onboardingPadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body

            x: OrviaTubeStyle.onboardingPadding
            y: OrviaTubeStyle.onboardingPadding
            width: parent.width - 2 * OrviaTubeStyle.onboardingPadding
            spacing: OrviaTubeStyle.textGap

            KitText {
                width: parent.width
                text: qsTrId("orvia_tube_genre_select_hint")
                font: TextStyles.semiBold(16)
                wrapMode: Text.Wrap
                maximumLineCount: 3
            }
            KitText {
                width: parent.width
                text: qsTrId("orvia_tube_genre_select_desc")
                color: OrviaTubeStyle.onboardingDescription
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

pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Home

// The feed compose page, a page of the shown shell branch: an app bar with "done" and the form
// in one scrolling column. Every rule is its view's, made for this page by FeedComposeScreens
// and gone with it.
Item {
    id: root

    required property FeedComposeScreens screens
    required property int request
    readonly property PcFeedComposeView view: root.screens.createView(root, root.request)

    objectName: "feedComposeScreen"

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    OrviaAppBar {
        id: bar

        width: parent.width
        actions: [
            OrviaInkWell {
                id: done

                objectName: "feedComposeDone"
                implicitWidth: doneText.implicitWidth + 2 * Theme.playlistEdit.donePadding
                implicitHeight: bar.height
                enabled: root.view.doneEnabled
                onTap: root.view.submit()

                KitText {
                    id: doneText

                    anchors.centerIn: parent
                    text: qsTrId("done")
                    font: TextStyles.semiBold(Theme.playlistEdit.doneTextSize)
                    color: done.enabled ? Theme.textPrimary : Theme.textSecondary
                }
            }
        ]
    }

    FastScrollable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        flickable: page

        Flickable {
            id: page

            objectName: "feedComposePage"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: form.height + 2 * Theme.playlistEdit.sectionGap
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick

            PcFeedComposeForm {
                id: form

                x: Theme.playlistEdit.sideInset
                y: Theme.playlistEdit.sectionGap
                width: page.width - 2 * Theme.playlistEdit.sideInset
                view: root.view
            }
        }
    }
}

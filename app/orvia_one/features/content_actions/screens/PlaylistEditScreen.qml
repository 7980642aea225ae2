pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentActions

// The playlist edit screen, a page of the shown shell branch: an app bar with "done", the form
// and the tracks in one scrolling page, and delete mode's bar pinned across the bottom. Every
// rule is its view controller's, made for this page by PlaylistScreens and gone with it.
Item {
    id: root

    required property PlaylistScreens screens
    required property int request
    readonly property PlaylistEditViewController view: root.screens.createEditView(root, root.request)
    readonly property PlaylistEditBloc bloc: root.view.bloc

    objectName: "playlistEditScreen"

    OrviaAppBar {
        id: bar

        width: parent.width
        actions: [
            TextActionButton {
                objectName: "playlistEditDone"
                height: bar.height
                labelKey: "done"
                textSize: Theme.playlistEdit.doneTextSize
                enabled: root.view.doneEnabled
                onTap: root.view.submit()
            }
        ]
    }

    FastScrollable {
        anchors.top: bar.bottom
        anchors.bottom: deleteBar.visible ? deleteBar.top : parent.bottom
        width: parent.width
        flickable: page

        Flickable {
            id: page

            objectName: "playlistEditPage"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: content.height + Theme.playlistEdit.sectionGap
                           + (root.bloc.deleteMode ? Theme.playlistEdit.bottomSpace : 0)
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick

            Column {
                id: content

                x: Theme.playlistEdit.sideInset
                width: page.width - 2 * Theme.playlistEdit.sideInset
                spacing: Theme.playlistEdit.sectionGap

                PcPlaylistEditForm {
                    width: parent.width
                    view: root.view
                }

                PlaylistEditInlineTracks {
                    width: parent.width
                    view: root.view
                }
            }
        }
    }

    PlaylistEditDeleteActionBar {
        id: deleteBar

        objectName: "playlistEditDeleteBar"
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.bloc.deleteMode
        onCancelTapped: root.view.blocToToggleDeleteMode()
        onDeleteTapped: root.view.blocToConfirmDeleteSelected()
    }
}

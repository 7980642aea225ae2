pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// Albums, playlists and mixes (and the flat lists of several kinds) as cards or as rows, as the
// app-wide view mode says, under a toolbar with the list's sort control and the grid/list
// switch. This file is the one place the list draws that body; the togglable grid of the
// feeds takes its place once it is built.
Item {
    id: root

    required property ContentAllScreenHost host
    readonly property ContentAllViewController view: root.host.view
    readonly property bool listMode: root.host.viewMode !== null && root.host.viewMode.listMode

    Item {
        id: toolbar

        objectName: "contentAllToolbar"
        width: parent.width
        height: Theme.contentList.playRowHeight

        Row {
            anchors.right: parent.right
            anchors.rightMargin: Theme.contentList.actionGap
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.contentList.sortLabelGap

            ContentAllSortButton {
                objectName: "contentAllToolbarSort"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.view.sortControl !== ContentAllViewController.SortControl.NoSort
                label: root.view.sortLabel
                onTapped: root.view.blocToOpenSortControl()
            }

            ViewModeToggleButton {
                objectName: "contentAllViewMode"
                anchors.verticalCenter: parent.verticalCenter
                isGrid: !root.listMode
                onToggled: root.host.viewMode.blocToToggleViewMode()
            }
        }
    }

    // The body from a Repeater of one (Qt 6.4's Loader refuses this file's bound components);
    // it fills the room under the toolbar.
    Item {
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Repeater {
            model: 1
            delegate: root.listMode ? rows : cards
        }
    }

    Component {
        id: cards

        ContentAllCardGrid {
            anchors.fill: parent
            host: root.host
            model: root.view.visibleModel
            showPlaylistStats: root.view.showsPlaylistStats
        }
    }

    Component {
        id: rows

        ContentAllTrackList {
            anchors.fill: parent
            host: root.host
            model: root.view.visibleModel
        }
    }
}

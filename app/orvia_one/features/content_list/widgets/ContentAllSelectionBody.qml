import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// Unbound: Qt 6.4 cannot build a bound file's inline components from a Loader ("outside its
// creation context"), and this file hands its bodies to Loaders.

// Delete mode of a list that deletes a selection: the select-all row over every loaded item
// (no header rows, no search filter, no pull to refresh), each tap selecting or unselecting
// its item; more items load as the list nears its end.
Item {
    id: root

    required property ContentAllScreenHost host
    readonly property ContentAllBloc bloc: root.host.bloc

    ContentAllSelectAllBar {
        id: bar

        objectName: "contentAllSelectAll"
        width: parent.width
        bloc: root.bloc
    }

    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Loader {
            anchors.fill: parent
            active: root.bloc.count === 0
            sourceComponent: ContentAllEmptyBody {
                host: root.host
                message: qsTrId("list_empty")
            }
        }
        Loader {
            anchors.fill: parent
            active: root.bloc.count > 0 && root.host.deleteLayout === ContentAllScreenHost.Tracks
            sourceComponent: ContentAllTrackList {
                host: root.host
                model: root.bloc.model
                mode: ContentAllScreenHost.Select
                refreshable: false
            }
        }
        Loader {
            anchors.fill: parent
            active: root.bloc.count > 0 && root.host.deleteLayout === ContentAllScreenHost.Videos
            sourceComponent: ContentAllVideoGrid {
                host: root.host
                model: root.bloc.model
                mode: ContentAllScreenHost.Select
                refreshable: false
            }
        }
        Loader {
            anchors.fill: parent
            active: root.bloc.count > 0 && root.host.deleteLayout === ContentAllScreenHost.Cards
            sourceComponent: ContentAllCardGrid {
                host: root.host
                model: root.bloc.model
                mode: ContentAllScreenHost.Select
                refreshable: false
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// Delete mode of a list that deletes a selection: the select-all row over every loaded item
// (no header rows, no search filter, no pull to refresh), each tap selecting or unselecting
// its item; more items load as the list nears its end. Each body comes from a Repeater of one
// or none, where a Loader would refuse this file's bound components (Qt 6.4).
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

        Repeater {
            model: root.bloc.count === 0 ? 1 : 0

            ContentAllEmptyBody {
                anchors.fill: parent
                host: root.host
                message: qsTrId("list_empty")
            }
        }
        Repeater {
            model: root.bloc.count > 0 && root.host.deleteLayout === ContentAllScreenHost.Tracks ? 1 : 0

            ContentAllTrackList {
                anchors.fill: parent
                host: root.host
                model: root.bloc.model
                mode: ContentAllScreenHost.Select
                refreshable: false
            }
        }
        Repeater {
            model: root.bloc.count > 0 && root.host.deleteLayout === ContentAllScreenHost.Videos ? 1 : 0

            ContentAllVideoGrid {
                anchors.fill: parent
                host: root.host
                model: root.bloc.model
                mode: ContentAllScreenHost.Select
                refreshable: false
            }
        }
        Repeater {
            model: root.bloc.count > 0 && root.host.deleteLayout === ContentAllScreenHost.Cards ? 1 : 0

            ContentAllCardGrid {
                anchors.fill: parent
                host: root.host
                model: root.bloc.model
                mode: ContentAllScreenHost.Select
                refreshable: false
            }
        }
    }
}

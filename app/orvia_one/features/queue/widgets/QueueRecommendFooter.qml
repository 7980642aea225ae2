pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Queue

// The queue list's footer: the recommended tracks' header with its toggle, then the tracks, or
// a line saying there are none. Shown only while recommendations are on.
Column {
    id: footer

    readonly property QueueList list: ListView.view as QueueList

    width: footer.list.width
    visible: footer.list.tab.recommendOn
    height: visible ? implicitHeight : 0

    RecommendHeaderTile {
        width: parent.width
        recommendMode: footer.list.bloc.recommendMode
        onToggled: footer.list.bloc.blocToToggleRecommend().then(footer, key => footer.list.tab.tell(key))
    }
    EmptyStateMessage {
        visible: footer.list.bloc.recommendCount === 0
        width: parent.width
        height: visible ? QueueStyle.rowHeight : 0
        compact: true
        message: qsTrId("queue_recommand_empty")
    }
    Repeater {
        model: footer.list.bloc.recommendModel

        Item {
            id: recommended

            required property int index
            required property queueTileFace face

            width: parent.width
            height: QueueStyle.rowHeight

            QueueTile {
                width: parent.width
                face: recommended.face
                isRecommendTrack: true
                tappable: true
                onTapped: footer.list.tab.playRecommend(recommended.index)
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Orvia.App
import Ui.Kit

// The disc in the streamer's drive: cover, title block, summary and one row per track, or the
// no-disc view; the loading indicator lies over it while the disc is read.
Item {
    id: root

    readonly property CdMetrics metrics: CdMetrics {}

    required property CdViewController controller

    FastScrollable {
        anchors.fill: parent
        flickable: list

        ListView {
            id: list

            objectName: "cdTrackList"
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            model: root.controller.noDisc ? null : root.controller.trackModel
            header: root.controller.noDisc ? noDisc : discHeader
            bottomMargin: root.metrics.bottomSpace
            // Pulling the list down reads the disc again, without the overlay spinner.
            onDragEnded: if (list.contentY < -root.metrics.pullDistance) root.controller.bloc.blocToFetch()

            delegate: CdTrackRow {
                required property int index

                width: ListView.view.width
                imageUrl: root.controller.bloc.imageUrl
                onTapped: root.controller.bloc.blocToPlay(index)
            }
        }
    }

    Component {
        id: noDisc

        CdNoDiscView {
            width: list.width
            height: Math.max(list.height, implicitHeight)
        }
    }

    Component {
        id: discHeader

        CdDiscHeader {
            width: list.width
            controller: root.controller
        }
    }

    ContentLoadingCenter {
        objectName: "cdSpinner"
        anchors.centerIn: parent
        size: ControlTheme.loadingSize
        visible: root.controller.showSpinner
    }
}

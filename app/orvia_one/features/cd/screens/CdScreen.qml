pragma ComponentBehavior: Bound

import QtQuick
import Orvia.App
import Ui.Kit

// The disc in the streamer's drive: cover, title block, summary and one row per track, or the
// no-disc view; the loading indicator lies over it while the disc is read. Pulling either
// down reads the disc again, without the overlay spinner.
Item {
    id: root

    required property CdViewController controller

    readonly property CdMetrics metrics: CdMetrics {}

    function pulled(view: Flickable) {
        if (view.contentY - view.originY < -root.metrics.pullDistance)
            root.controller.bloc.blocToFetch()
    }

    Flickable {
        id: noDiscView

        objectName: "cdNoDisc"
        anchors.fill: parent
        visible: root.controller.noDisc
        contentHeight: Math.max(height, noDiscContent.implicitHeight)
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: root.pulled(noDiscView)

        CdNoDiscView {
            id: noDiscContent

            width: noDiscView.width
            height: noDiscView.contentHeight
        }
    }

    FastScrollable {
        anchors.fill: parent
        flickable: list
        visible: !root.controller.noDisc

        // A disc holds at most a few dozen tracks: one column under the disc's header.
        Flickable {
            id: list

            objectName: "cdTrackList"
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            contentHeight: content.height + root.metrics.bottomSpace
            onDragEnded: root.pulled(list)

            Column {
                id: content

                width: list.width

                CdDiscHeader {
                    width: content.width
                    controller: root.controller
                }

                Repeater {
                    model: root.controller.trackModel

                    CdTrackRow {
                        required property int index

                        width: content.width
                        imageUrl: root.controller.bloc.imageUrl
                        onTapped: root.controller.bloc.blocToPlay(index)
                    }
                }
            }
        }
    }

    ContentLoadingCenter {
        objectName: "cdSpinner"
        anchors.centerIn: parent
        size: ControlTheme.loadingSize
        visible: root.controller.showSpinner
    }
}

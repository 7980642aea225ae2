pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Cd
import Ui.Kit

// The disc in the streamer's drive: cover, title block, summary and one row per track, or the
// no-disc view; the loading indicator lies over it while the disc is read. Pulling either
// down reads the disc again.
Item {
    id: root

    required property CdViewController controller

    readonly property cdMetrics metrics: Theme.cd

    Flickable {
        id: noDiscView

        objectName: "cdNoDisc"
        anchors.fill: parent
        visible: root.controller.noDisc
        contentHeight: Math.max(height, noDiscContent.implicitHeight)
        // Draggable even when it all fits, or it could not be pulled.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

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
            flickableDirection: Flickable.VerticalFlick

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

    // Not a refresh of the holder: the overlay spinner stays away, the pull's own indicator
    // turns until the disc is read.
    PullRefreshIndicator {
        id: pull

        objectName: "cdPullRefresh"
        anchors.top: parent.top
        width: parent.width
        flickable: root.controller.noDisc ? noDiscView : list
        onRefreshRequested: root.controller.bloc.blocToFetch().then(pull, () => pull.controller.finish())
    }

    ContentLoadingCenter {
        objectName: "cdSpinner"
        anchors.centerIn: parent
        size: ControlTheme.loadingSize
        visible: root.controller.showSpinner
    }
}

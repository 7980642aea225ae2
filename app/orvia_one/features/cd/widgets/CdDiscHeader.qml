pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Cd
import Ui.Kit

// The top of the CD screen's list: the cover, the disc's title, artist and format, and the
// track count with the total time.
Column {
    id: root

    readonly property cdMetrics metrics: Theme.cd

    required property CdViewController controller

    spacing: root.metrics.gap
    topPadding: root.metrics.gap
    bottomPadding: root.metrics.gap

    OrviaNetworkImage {
        objectName: "cdCover"
        anchors.horizontalCenter: parent.horizontalCenter
        size: root.controller.coverSide(root.Window.width)
        width: size
        height: size
        radius: root.metrics.coverRadius
        url: root.controller.bloc.imageUrl
        placeholderAsset: "assets/images/png/cd_thum.png"
    }

    Column {
        x: root.metrics.gutter
        width: root.width - 2 * root.metrics.gutter
        spacing: root.metrics.textLineGap

        KitText {
            objectName: "cdTitle"
            width: parent.width
            text: root.controller.titleLabel
            font: TextStyles.bold(root.metrics.titleSize)
        }
        KitText {
            objectName: "cdArtist"
            width: parent.width
            text: root.controller.artistLabel
            font: TextStyles.regular(root.metrics.artistSize)
            color: Theme.textSecondary
        }
        KitText {
            width: parent.width
            visible: text !== ""
            text: root.controller.bloc.recordingLabel
            font: TextStyles.regular(root.metrics.smallSize)
            color: Theme.brand
        }
        Row {
            spacing: root.metrics.gap

            KitText {
                objectName: "cdTrackCount"
                text: qsTrId("cd_track_count", root.controller.bloc.trackCount)
                font: TextStyles.bold(root.metrics.bodySize)
            }
            KitText {
                objectName: "cdTotalTime"
                text: root.controller.totalDurationText
                font: TextStyles.regular(root.metrics.bodySize)
                color: Theme.textSecondary
            }
        }
    }
}

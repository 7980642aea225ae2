pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Ui.Kit

// The count of tracks and the total play time (Kugou's count in its own larger form), and at
// the row's end the sort and view controls the page offers: the library album's track order
// with its label, the playlist order's direction, the video list or grid.
Item {
    id: root

    required property DetailScreen screen
    readonly property DetailHeaderView header: root.screen.header
    readonly property DetailViewBase base: root.screen.base

    implicitHeight: Theme.detailView.countRowHeight

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.detailView.stickyGap

        KitText {
            objectName: "detailTrackCount"
            text: root.header.countText
            font: TextStyles.bold(root.header.kugouForm ? Theme.detailView.kugouCountSize : Theme.detailView.countSize)
        }
        KitText {
            objectName: "detailTotalDuration"
            visible: root.header.totalDuration.length > 0
            text: root.header.totalDuration
            color: Theme.textSecondary
            font: TextStyles.regular(Theme.detailView.durationSize)
        }
    }

    Row {
        objectName: "detailCountTrailing"
        visible: root.header.showsTrailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.detailView.stickyGap

        OrviaGestureDetector {
            objectName: "detailAlbumTrackSort"
            visible: root.base.showsAlbumTrackSort
            Accessible.role: Accessible.Button
            Accessible.ignored: !visible
            Accessible.name: qsTrId("music_sorting")
            Accessible.onPressAction: root.screen.blocToOpenAlbumTrackSort()
            anchors.verticalCenter: parent.verticalCenter
            width: sortRow.implicitWidth
            height: Theme.detailView.iconBox
            behavior: OrviaGestureDetector.Opaque
            onTap: root.screen.blocToOpenAlbumTrackSort()

            Row {
                id: sortRow

                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.detailView.headerLineGap

                AppImage {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.detailView.iconSize
                    height: Theme.detailView.iconSize
                    path: "assets/images/png/MusicSort.png"
                }
                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.header.albumTrackSortLabel.length > 0
                    text: root.header.albumTrackSortLabel
                    font: TextStyles.regular(Theme.detailView.sortLabelSize)
                }
            }
        }
        OrviaIconButton {
            objectName: "detailSortToggle"
            visible: root.base.showsPlaylistSort
            anchors.verticalCenter: parent.verticalCenter
            iconPath: root.header.sortIcon
            iconSize: Theme.detailView.iconSize
            padding: (Theme.detailView.iconBox - Theme.detailView.iconSize) / 2
            onTap: root.base.blocToToggleSort()
        }
        OrviaIconButton {
            objectName: "detailVideoModeToggle"
            visible: root.base.showsVideoListMode
            anchors.verticalCenter: parent.verticalCenter
            iconPath: root.header.videoModeIcon
            iconSize: Theme.detailView.iconSize
            padding: (Theme.detailView.iconBox - Theme.detailView.iconSize) / 2
            onTap: root.base.blocToToggleVideoViewMode()
        }
    }
}

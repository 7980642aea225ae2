pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Orvia.Shared
import Ui.Kit

// One row of a detail page's track list (the item list's Rows and GroupedRows forms): a track
// row, or the header of a disc or a work. Model roles come in as required properties.
// tapped() is a tap on a playable track row; moreRequested() its more button;
// discViewAllRequested() the disc header's link.
Item {
    id: root

    required property int entry
    required property contentItemFace face
    required property int trackNumber
    required property string discTitle
    required property string workTitle
    required property bool showDiscIcon
    required property bool showViewAll
    required property ContentRowMarks marks
    property real gutter: 0
    readonly property bool isHeader: root.entry === DetailItemsModel.DiscHeader

    signal tapped()
    signal moreRequested(point globalPosition)
    signal discViewAllRequested()

    implicitHeight: root.isHeader ? header.implicitHeight : Theme.detailView.rowHeight

    MultiAlbumDiscHeader {
        id: header

        objectName: "discHeader"
        visible: root.isHeader
        width: root.width
        discTitle: root.discTitle
        workTitle: root.workTitle
        showDiscIcon: root.showDiscIcon
        showViewAll: root.showViewAll
        gutter: root.gutter
        onViewAllRequested: root.discViewAllRequested()
    }
    ContentTrackTile {
        objectName: "trackRow"
        visible: !root.isHeader
        width: root.width
        height: Theme.detailView.rowHeight
        face: root.face
        marks: root.marks
        trackNumber: root.trackNumber
        showMore: true
        horizontalPadding: root.gutter
        sideInset: root.gutter
        onTapped: root.tapped()
        onMoreRequested: globalPosition => root.moreRequested(globalPosition)
    }
}

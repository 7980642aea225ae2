pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Orvia.Shared

// What a detail page's list or grid of items, and the blocks above and below them, read of the
// page (PcDetailView's inputs), in one object: the blocks are made by the view they sit in and
// reach the page only through it. `pageWidth` is the page's width (a grid is narrower by its
// gutters); rowMoreRequested() a row's or card's more button.
QtObject {
    required property DetailViewBase base
    required property ContentRowMarks marks
    required property real pageWidth
    required property real gutter
    required property int cardColumns
    required property int videoColumns
    required property CardHoverActions cardHoverActions
    required property Component containerHeader
    required property Component classicArtistHeader
    required property Component relatedSections

    signal rowMoreRequested(int row, point globalPosition)
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Orvia.Shared
import Ui.Kit

// A flat list of items as a grid of cover cards or a list of rows, following the app-wide
// view mode, under a small toolbar with the view-mode toggle (and the owner's action before
// it). `gridOnly` always shows the grid, without toolbar; `kugouPerfection` shows Kugou's
// curated cards in a square grid in either mode.
//
// Interface: `items` a list model whose rows carry `face` (ContentItemFace) and `position`
// (ContentItemListModel does); `services` the app's ContentSectionServices (the column rules
// and the track rows' marks); `listMode` the app's view mode (ViewModeBloc.listMode), flipped
// by the owner on viewModeToggled(); `gutter` the screen's side gutter; `headerAction` the
// owner's control before the toggle; `showPlaylistStats`; the grid's padding (left 16, top 0,
// right 16, bottom 16 unless given); `interactive` whether the grid scrolls by itself;
// `memberId` for the cards (their hover actions are `services`'). `flickable` is the body shown, for the
// owner's paging and seeking. itemTapped() carries a tapped (playable) item's face;
// moreRequested() a row's face, its position and the press's global position.
Item {
    id: root

    required property var items
    required property ContentSectionServices services
    property bool listMode: false
    property real gutter: 0
    property bool gridOnly: false
    property bool kugouPerfection: false
    property bool showPlaylistStats: false
    property Component headerAction: null
    property real leftPadding: Theme.section.gridSidePadding
    property real topPadding: 0
    property real rightPadding: Theme.section.gridSidePadding
    property real bottomPadding: Theme.section.gridBottomPadding
    property bool interactive: true
    property string memberId: ""
    readonly property bool showsList: !root.gridOnly && root.listMode && !root.kugouPerfection
    readonly property Flickable flickable: root.showsList ? list : cards.view
    readonly property int columns: root.services.gridColumns
        ? root.services.gridColumns.contentAllGridColumns(Window.width,
                                                          root.services.gridColumns.coverLarge,
                                                          root.services.gridColumns.smallColumns)
        : 1

    signal itemTapped(contentItemFace face)
    signal moreRequested(contentItemFace face, int position, point globalPosition)
    signal viewModeToggled()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "togglableToolbar"
            visible: !root.gridOnly
            Layout.fillWidth: true
            Layout.leftMargin: root.gutter > 0 ? root.gutter : Theme.section.toolbarLeft
            Layout.rightMargin: Math.max(Theme.section.toolbarRight, root.gutter)
            spacing: Theme.section.toolbarActionGap

            Item {
                Layout.fillWidth: true
            }

            Loader {
                active: root.headerAction !== null
                visible: active
                sourceComponent: root.headerAction
            }

            ViewModeToggleButton {
                objectName: "viewModeToggle"
                isGrid: !root.showsList
                onToggled: root.viewModeToggled()
            }
        }

        EqualColumnGridView {
            id: cards

            objectName: "togglableCards"
            visible: !root.showsList
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: root.columns
            gutter: root.gutter
            leftPadding: root.leftPadding
            topPadding: root.topPadding
            rightPadding: root.rightPadding
            bottomPadding: root.bottomPadding
            crossAxisSpacing: Theme.section.gridColumnGap
            mainAxisSpacing: Theme.section.gridRowGap
            rowExtent: root.kugouPerfection ? cards.columnWidth
                                            : cards.columnWidth + Theme.section.cardTextExtent
            view.interactive: root.kugouPerfection || root.interactive
            model: root.showsList ? null : root.items
            delegate: root.kugouPerfection ? perfectionCell : cardCell
        }

        ListView {
            id: list

            objectName: "togglableRows"
            visible: root.showsList
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.showsList ? root.items : null
            cacheBuffer: 1100
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // The last row's desktop padding below it.
            bottomMargin: Theme.section.lastRowBottom
            delegate: TogglableGridRow {
                id: row

                width: list.width
                marks: root.services.rowMarks
                showPlaylistStats: root.showPlaylistStats
                sideInset: root.gutter > 0 ? root.gutter : Theme.trackTile.sidePadding
                memberId: root.memberId
                onTapped: root.itemTapped(row.face)
                onMoreRequested: globalPosition => root.moreRequested(row.face, row.position,
                                                                      globalPosition)
            }
        }
    }

    Component {
        id: cardCell

        Item {
            id: cell

            required property contentItemFace face

            width: cards.columnWidth + Theme.section.gridColumnGap
            height: cards.rowHeight + Theme.section.gridRowGap

            ContentItemCard {
                objectName: "togglableCard"
                face: cell.face
                size: cards.columnWidth
                showSubtitle: true
                showPlaylistStats: root.showPlaylistStats
                deleteMode: false
                hoverActions: true
                cardHoverActions: root.services.cardHoverActions
                memberId: root.memberId
                onTapped: root.itemTapped(cell.face)
            }
        }
    }

    Component {
        id: perfectionCell

        Item {
            id: cell

            required property contentItemFace face

            width: cards.columnWidth + Theme.section.gridColumnGap
            height: cards.rowHeight + Theme.section.gridRowGap

            KugouPerfectionCard {
                objectName: "togglablePerfection"
                face: cell.face
                size: cards.columnWidth
                onTapped: root.itemTapped(cell.face)
            }
        }
    }
}

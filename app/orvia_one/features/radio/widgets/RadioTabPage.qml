pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Ui.Kit
import Orvia.Features.Radio

// One tab's list: the loading view while `loading`, the failure's words with a retry while
// `failed`, "list_empty" while the list is empty, else
// the rows (`asGrid` false) or the cards. Pulling any of them refreshes the tab; a tap plays
// the tab's whole list from that channel, a favourite mark toggles the channel's favourite.
Item {
    id: root

    required property RadioViewController controller
    required property int tab
    required property RadioChannelListModel channels
    property bool asGrid: true
    property bool loading: false
    property bool failed: false
    readonly property bool empty: !root.loading && !root.failed && root.channels.count === 0

    ScrollableLoadingView {
        id: loadingView

        anchors.fill: parent
        visible: root.loading
    }

    ScrollableEmptyView {
        id: emptyView

        objectName: "radioEmptyView"
        anchors.fill: parent
        visible: root.empty
        message: qsTrId("list_empty")
    }

    LoadFailedView {
        id: failedView

        anchors.fill: parent
        visible: !root.loading && root.failed
        onRetry: root.controller.blocToRefreshTab(root.tab)
    }

    RadioChannelList {
        id: rows

        anchors.fill: parent
        anchors.bottomMargin: cutNote.height
        visible: !root.asGrid && !root.loading && !root.failed && !root.empty
        model: root.asGrid ? null : root.channels
        onPlayed: position => root.controller.blocToPlay(root.tab, position)
        onFavoriteToggled: position => root.controller.blocToToggleFavorite(root.tab, position)
    }

    RadioChannelGrid {
        id: cards

        anchors.fill: parent
        anchors.bottomMargin: cutNote.height
        visible: root.asGrid && !root.loading && !root.failed && !root.empty
        model: root.asGrid ? root.channels : null
        columns: root.controller.gridColumns(root.Window.width)
        onPlayed: position => root.controller.blocToPlay(root.tab, position)
        onFavoriteToggled: position => root.controller.blocToToggleFavorite(root.tab, position)
    }

    KitText {
        id: cutNote

        objectName: "radioCutNote"
        anchors.bottom: parent.bottom
        x: Theme.radio.gutter
        width: parent.width - 2 * Theme.radio.gutter
        visible: !root.loading && !root.failed && !root.empty && root.channels.cutNote.length > 0
        height: visible ? Theme.radio.rowHeight : 0
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        text: root.channels.cutNote
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.textSecondary
        font: TextStyles.regular(Theme.radio.nameSize)
        Accessible.role: Accessible.StaticText
        Accessible.name: cutNote.text
    }

    PullRefreshIndicator {
        id: pull

        anchors.top: parent.top
        width: parent.width
        flickable: root.loading ? loadingView : root.failed ? failedView : root.empty ? emptyView
                                                           : root.asGrid ? cards.grid : rows.list
        onRefreshRequested: root.controller.blocToRefreshTab(root.tab).then(pull, () => pull.controller.finish())
    }
}

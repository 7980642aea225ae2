pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Search

// The recent searches, newest first, each removable; nothing at all when there are none.
SearchScrollList {
    id: root

    required property SearchTextListModel history

    signal chosen(string text)
    signal removed(string text)

    objectName: "searchHistoryList"
    visible: root.history.count > 0
    model: root.history
    delegate: SearchResultRow {
        id: row

        width: root.width
        iconPath: "assets/images/png/search_record.png"
        removable: true
        onChosen: root.chosen(row.text)
        onRemoved: root.removed(row.text)
    }
}

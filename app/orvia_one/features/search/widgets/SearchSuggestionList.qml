pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Search

// The suggestions for the chosen text; nothing at all when there are none.
SearchScrollList {
    id: root

    required property SearchTextListModel suggestions

    signal chosen(string text)

    objectName: "searchSuggestionList"
    visible: root.suggestions.count > 0
    model: root.suggestions
    delegate: SearchResultRow {
        id: row

        width: root.width
        iconPath: "assets/images/png/icon_ser.png"
        onChosen: root.chosen(row.text)
    }
}

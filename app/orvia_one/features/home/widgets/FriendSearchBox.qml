pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The member search of the recommend tab: its title, the search field and the title of the
// list below. A non-blank text is submitted on Enter or the icon; emptying the field clears
// the search.
Column {
    id: root

    signal submitted(string text)
    signal edited(string text)

    spacing: 0

    KitText {
        width: root.width
        height: Theme.home.titleRowHeight
        verticalAlignment: Text.AlignVCenter
        text: qsTrId("friend_tab_recommend")
        font: TextStyles.semiBold(Theme.home.titleSize)
    }

    DesktopSearchField {
        objectName: "friendSearchField"
        width: root.width
        onSubmitted: text => root.submitted(text)
        onEdited: text => root.edited(text)
    }

    KitText {
        width: root.width
        height: Theme.home.titleRowHeight
        verticalAlignment: Text.AlignVCenter
        text: qsTrId("friend_recommended")
        font: TextStyles.semiBold(Theme.home.titleSize)
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The phone card's first reply: its author's picture, then the author's name and the reply in
// one text of at most two lines. The text comes escaped from the list, so the reply is never
// read as markup. No tap of its own.
Row {
    id: root

    required property string replyImage
    required property string styledText

    spacing: Theme.socialFeed.authorGap

    FriendAvatar {
        size: Theme.socialFeed.replyAvatar
        imageUrl: root.replyImage
        tappable: false
    }

    Text {
        objectName: "commentPreviewText"
        width: root.width - Theme.socialFeed.replyAvatar - root.spacing
        // Escaped runs built by the list model: no text of a post is markup here.
        textFormat: Text.StyledText
        text: root.styledText
        font: TextStyles.regular(Theme.socialFeed.replyTextSize)
        color: Theme.socialFeed.grey
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}

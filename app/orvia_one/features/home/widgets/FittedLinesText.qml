pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home
import Ui.Kit

// Text wrapped by words in as many lines as fit the height it is given (one at least,
// `maxLines` at most), ending in an ellipsis.
Item {
    id: root

    required property string text
    required property int maxLines
    required property font textFont
    property color color: Theme.textPrimary

    readonly property int lines: SocialFeedRules.fittedLines(root.height, sample.height,
                                                             root.maxLines)

    TextMetrics {
        id: sample

        font: root.textFont
        text: "Áyg"
    }

    KitText {
        objectName: "fittedText"
        width: root.width
        text: root.text
        font: root.textFont
        color: root.color
        wrapMode: Text.WordWrap
        maximumLineCount: root.lines
        elide: Text.ElideRight
    }
}

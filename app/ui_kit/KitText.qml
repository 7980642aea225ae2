pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The kit's text: plain text always (remote texts must never be read as markup), white, on
// one line with an ellipsis unless the caller says otherwise.
Text {
    textFormat: Text.PlainText
    color: Theme.textPrimary
    elide: Text.ElideRight
    maximumLineCount: 1
    wrapMode: Text.NoWrap
}

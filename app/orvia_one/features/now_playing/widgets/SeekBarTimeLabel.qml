pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A time under the seek bar in a slot at least as wide as `reserve`, so what stands between two
// of them keeps its place while the times change.
Item {
    id: root

    required property string text
    required property string reserve
    property bool alignEnd: false
    property font font: TextStyles.regular(12)

    implicitWidth: Math.max(reserveText.implicitWidth, shownText.implicitWidth)
    implicitHeight: reserveText.implicitHeight

    KitText {
        id: reserveText

        opacity: 0
        text: root.reserve
        font: root.font
        elide: Text.ElideNone
        wrapMode: Text.NoWrap
    }

    KitText {
        id: shownText

        objectName: "timeText"
        anchors.left: root.alignEnd ? undefined : parent.left
        anchors.right: root.alignEnd ? parent.right : undefined
        text: root.text
        font: root.font
        elide: Text.ElideNone
        wrapMode: Text.NoWrap
    }
}

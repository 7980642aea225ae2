pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home
import Ui.Kit

// A rounded pill (radius half its height) with its label in semi-bold white on one line, cut
// with an ellipsis; optionally a border on all four sides and a maximum width. The whole pill
// is the tap target.
Rectangle {
    id: root

    required property string label
    property color fill: Theme.brand
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real maxWidth: Number.POSITIVE_INFINITY
    property real pillHeight: UserProfileStyle.pillHeight
    property int fontSize: UserProfileStyle.pillTextSize

    signal tapped()

    implicitHeight: root.pillHeight
    implicitWidth: Math.min(root.maxWidth, text.implicitWidth + 2 * UserProfileStyle.pillPaddingH)
    radius: root.height / 2
    color: root.fill
    border.color: root.borderColor
    border.width: root.borderWidth

    KitText {
        id: text

        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 2 * UserProfileStyle.pillPaddingH)
        text: root.label
        elide: Text.ElideRight
        maximumLineCount: 1
        font: TextStyles.semiBold(root.fontSize)
    }

    OrviaInkWell {
        anchors.fill: parent
        borderRadius: root.radius
        accessibleName: root.label
        onTap: root.tapped()
    }
}

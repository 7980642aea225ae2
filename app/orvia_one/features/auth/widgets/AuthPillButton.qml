pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Auth

// The button of the account pages: full width, pill-shaped, at least 48 high. Filled (the
// page's main action) in the accent colour with a white label; outlined (the others) with an
// accent border and label. While `busy` it is disabled and shows the wait.
OrviaInkWell {
    id: root

    required property string label
    property bool filled: false
    property bool busy: false

    signal activated()

    implicitHeight: Math.max(AuthStyle.pillHeight, text.implicitHeight)
    borderRadius: root.height / 2
    surfaceColor: root.filled ? Theme.brand : "transparent"
    accessibleName: root.label
    enabled: !root.busy
    opacity: root.busy ? 0.6 : 1
    activeFocusOnTab: true
    onTap: root.activated()
    Keys.onReturnPressed: root.activated()

    Rectangle {
        anchors.fill: parent
        radius: root.height / 2
        color: "transparent"
        border.width: root.filled ? 0 : 1
        border.color: Theme.brand
    }

    KitText {
        id: text

        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - root.height)
        visible: !root.busy
        text: root.label
        color: root.filled ? "white" : Theme.brand
        font: TextStyles.semiBold(AuthStyle.pillTextSize)
    }

    OrviaLoadingIndicator {
        anchors.centerIn: parent
        visible: root.busy
        size: root.height / 2
    }
}

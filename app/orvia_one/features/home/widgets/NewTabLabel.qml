pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The social feed tab's label: its name, in the accent while the tab is chosen, and after it a
// small accent badge with the count of new posts ("+9" from ten) while there are any.
Row {
    id: root

    required property string badgeText
    required property bool highlighted

    spacing: Theme.home.badgeGap

    KitText {
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId("social_feed_tab")
        font: root.highlighted ? TextStyles.semiBold(14) : TextStyles.regular(14)
        color: root.highlighted ? Theme.brand : Theme.textPrimary
    }

    Rectangle {
        objectName: "newPostBadge"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.badgeText !== ""
        width: Math.max(height, badge.implicitWidth + 2 * Theme.home.badgePaddingH)
        height: Theme.home.badgeHeight
        radius: height / 2
        color: Theme.brand

        KitText {
            id: badge

            anchors.centerIn: parent
            text: root.badgeText
            font: TextStyles.semiBold(Theme.home.badgeTextSize)
        }
    }
}

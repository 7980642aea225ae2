pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Home
import Ui.Kit

// The profile's three counts in cells of equal width: "Feed", "Playlist" and "Friend" (shown
// as written) in grey, each beside its count in white.
Rectangle {
    id: root

    required property UserProfileViewController view

    implicitHeight: UserProfileStyle.statsHeight
    color: UserProfileStyle.statsBar

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: [
                { label: "Feed", count: root.view.feedCount },
                { label: "Playlist", count: root.view.playlistCount },
                { label: "Friend", count: root.view.friendCount }
            ]

            delegate: Item {
                id: cell

                required property var modelData

                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1

                Row {
                    anchors.centerIn: parent
                    spacing: UserProfileStyle.statsGap

                    KitText {
                        text: cell.modelData.label
                        color: UserProfileStyle.statsLabel
                        font: TextStyles.regular(UserProfileStyle.statsTextSize)
                    }

                    KitText {
                        objectName: "profileStat" + cell.modelData.label
                        text: cell.modelData.count
                        font: TextStyles.semiBold(UserProfileStyle.statsTextSize)
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// What Spotify Connect is, with a link to Spotify's own page about it.
Rectangle {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property SpotifyLinkView view: root.settingsScreens.createSpotifyLink(root)

    objectName: "spotifyLinkScreen"
    color: SettingsStyle.pageBackground

    OrviaAppBar {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        titleKey: "streaming"
    }

    ColumnLayout {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: bar.height / 2
        width: Math.min(parent.width - 2 * DevicePaneStyle.sideMargin, DevicePaneStyle.connectedCardWidth)
        spacing: DevicePaneStyle.sectionGap

        AppImage {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: DevicePaneStyle.buttonWidth * 2
            Layout.preferredHeight: DevicePaneStyle.buttonWidth * 0.6
            path: "assets/images/png/spotify_logo.png"
        }

        KitText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: qsTrId("spotify_noti_1")
            font: TextStyles.semiBold(DevicePaneStyle.nameSize)
        }

        KitText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: qsTrId("spotify_noti_2")
            color: DevicePaneStyle.quietText
            font: TextStyles.regular(DevicePaneStyle.textSize)
        }

        DevicePaneButton {
            objectName: "spotifyMoreButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: DevicePaneStyle.buttonWidth * 1.5
            label: qsTrId("spotify_more")
            backgroundColor: DevicePaneStyle.greyButton
            onTap: root.view.openMore()
        }
    }
}

pragma ComponentBehavior: Bound


import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Music

// The media hub: music, video and CD after the streamer's media menus. One tab shows its
// page under its label alone; two or three show a tab bar. The CD page brings its own
// refresh and eject buttons.
Item {
    id: root

    required property MusicVideoTabsScreen hub
    required property GridColumns gridColumns
    property real gutter: Theme.grid.sideInset

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            objectName: "mediaHubAppBar"
            Layout.fillWidth: true
            implicitHeight: ControlTheme.underlineTabHeight
            title: root.hub.showsTabBar ? tabBar : singleTitle
        }

        StackLayout {
            objectName: "mediaHubPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.hub.shownPage

            MusicTabsView {
                screen: root.hub.music
                gridColumns: root.gridColumns
                gutter: root.gutter
            }

            // The video and CD pages, made when the hub has them (Repeaters where Loaders would
            // refuse this file's bound components in Qt 6.4).
            Item {
                objectName: "mediaHubVideo"

                Repeater {
                    model: root.hub.hasVideo ? 1 : 0

                    MusicPageSlot {
                        anchors.fill: parent
                        source: root.hub.videoPage
                        properties: root.hub.videoPageProperties
                    }
                }
            }

            Item {
                objectName: "mediaHubCd"

                Repeater {
                    model: root.hub.hasCd ? 1 : 0

                    MusicPageSlot {
                        anchors.fill: parent
                        source: root.hub.cdPage
                        properties: root.hub.cdPageProperties
                    }
                }
            }
        }
    }

    OrviaTabBar {
        id: tabBar

        objectName: "mediaHubTabBar"
        visible: root.hub.showsTabBar
        labels: root.hub.labelKeys.map(key => qsTrId(key))
        leadingInset: root.gutter
        onTabChosen: index => root.hub.blocToSelectTab(index)
    }

    KitText {
        id: singleTitle

        objectName: "mediaHubTitle"
        visible: !root.hub.showsTabBar
        leftPadding: root.gutter
        text: qsTrId(root.hub.singleTitleKey)
        font: TextStyles.semiBold(16)
        color: Theme.appBarForeground
    }

    Binding {
        target: tabBar
        property: "currentIndex"
        value: root.hub.index
    }
}

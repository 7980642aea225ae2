pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.OrviaTube

// The signed-in member's video screen: the genre onboarding while the member has genres to
// choose from and none chosen; otherwise the six tabs under a 48-high bar, a spinner while the
// genres load, then the tab pages, which stay alive while hidden and change only through the
// tab bar. The shell decides; this draws.
Rectangle {
    id: root

    required property ZiruzIruzScreen screen
    required property OrviaTubeScreens orviaTubeScreens
    readonly property ZiruzIruzShell shell: root.screen ? root.screen.createShell(root) : null
    readonly property real gutter: Math.max(0, OrviaCardMetrics.contentGapOf(root.Window.width))

    objectName: "ziruzIruzShell"
    color: "black"

    // Made once the shell is there (a Repeater where a Loader would refuse this file's bound
    // component in Qt 6.4).
    Repeater {
        model: root.shell !== null ? 1 : 0

        Item {
            anchors.fill: parent

            Item {
                objectName: "ziruzIruzOnboarding"
                anchors.fill: parent
                anchors.leftMargin: root.gutter
                anchors.rightMargin: root.gutter
                visible: root.shell.mode === ZiruzIruzShell.Onboarding

                ZiruzIruzGenreOnboarding {
                    anchors.fill: parent
                    visible: root.shell.onboarding !== null
                    choice: root.shell.onboarding
                }
            }

            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                visible: root.shell.mode !== ZiruzIruzShell.Onboarding

                OrviaAppBar {
                    Layout.fillWidth: true
                    implicitHeight: OrviaTubeStyle.appBarHeight
                    title: OrviaTabBar {
                        objectName: "ziruzIruzTabBar"
                        labels: root.shell.tabKeys.map(key => qsTrId(key))
                        currentIndex: root.shell.currentTab
                        leadingInset: Theme.grid.sideInset
                        onTabChosen: index => root.shell.blocToTapTab(index)
                        onReselected: index => root.shell.blocToTapTab(index)
                    }
                }

                Rectangle {
                    objectName: "ziruzIruzTabsLoading"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: root.shell.mode === ZiruzIruzShell.Loading
                    color: "black"

                    OrviaLoadingIndicator {
                        anchors.centerIn: parent
                        size: OrviaTubeStyle.loadingSize
                    }
                }

                OrviaTabBarView {
                    objectName: "ziruzIruzTabPages"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: root.shell.mode === ZiruzIruzShell.Tabs
                    currentIndex: root.shell.currentTab

                    ZiruzIruzWebView {
                        objectName: "ziruzIruzHomeTab"
                        surface: root.shell.home
                        currentTab: root.shell.shownTab
                    }

                    ZiruzIruzYoutubeView {
                        objectName: "ziruzIruzYoutubeTab"
                        surface: root.shell.youtube
                        currentTab: root.shell.shownTab
                        reloadKey: root.shell.reloadCount
                    }

                    ZiruzIruzClassicView {
                        objectName: "ziruzIruzClassicTab"
                        tab: root.shell.classic
                    }

                    ZiruzIruzWebView {
                        objectName: "ziruzIruzExploreTab"
                        surface: root.shell.explore
                        currentTab: root.shell.shownTab
                    }

                    Item {
                        ZiruzIruzSubscribeView {
                            objectName: "ziruzIruzSubscribeTab"
                            anchors.fill: parent
                            anchors.leftMargin: root.gutter
                            anchors.rightMargin: root.gutter
                            tab: root.shell.subscribe
                        }
                    }

                    ZiruzIruzMyView {
                        objectName: "ziruzIruzMyTab"
                        tab: root.shell.my
                        genreChoice: root.shell.myGenres
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Home
import Orvia.Shared
import Ui.Kit

// The signed-in home: the app bar with the tabs (the social feed's with its new-post badge)
// and the help button, and below it the pages of the tabs, each made the first time its tab
// shows and then kept alive while another shows. Two tabs when the home is minimised, else four.
Item {
    id: root

    required property HomeViewController view
    // Null: no help button.
    required property KeyboardShortcutsHelp helpWindow

    objectName: "homeView"

    // The social feed loads once the home's first frame is drawn (unless the home went
    // meanwhile), for the new-post badge of its tab, whose page is made when the tab first shows.
    Component.onCompleted: Qt.callLater(() => {
        if (root && root.view.socialFeed)
            root.view.socialFeed.started()
    })

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.home.appBarHeight
            title: OrviaTabBar {
                objectName: "homeTabBar"
                labels: root.view.tabLabelKeys.map(key => qsTrId(key))
                tabInset: Theme.home.tabSpacing
                currentIndex: root.view.currentTab
                labelItems: ({1: socialLabel})
                onTabChosen: index => root.view.selectTab(index)
            }
            actions: [
                OrviaIconButton {
                    objectName: "homeHelpButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.helpWindow !== null
                    iconPath: "assets/images/png/icon_help.png"
                    iconSize: Theme.home.helpIconSize
                    tooltip: qsTrId("tip_keyboard_shortcuts")
                    onTap: root.helpWindow.blocToOpenKeyboardShortcuts()
                }
            ]
        }

        OrviaTabBarView {
            objectName: "homeTabPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.view.currentTab

            HomeTabSlot {
                objectName: "homeFeedTab"
                homeView: root.view
                source: root.view.homeFeedTab
            }

            HomeTabSlot {
                objectName: "socialFeedTab"
                homeView: root.view
                source: root.view.socialFeedTab
                shown: root.view.shownTabs.includes(1)
            }

            BoundLoader {
                objectName: "userPickTab"
                active: !root.view.minimizeHome && root.view.userPicks !== null
                        && root.view.shownTabs.includes(2)
                sourceComponent: UserPickView {
                    view: root.view.userPicks
                }
            }

            BoundLoader {
                objectName: "friendManageTab"
                active: !root.view.minimizeHome && root.view.friends !== null
                        && root.view.shownTabs.includes(3)
                sourceComponent: FriendManagerView {
                    view: root.view.friends
                }
            }
        }
    }

    NewTabLabel {
        id: socialLabel

        objectName: "newTabLabel"
        badgeText: root.view.badgeText
        highlighted: root.view.currentTab === 1
    }
}

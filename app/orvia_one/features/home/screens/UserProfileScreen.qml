pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Home
import Orvia.Shared
import Ui.Kit

// The profile page of one member ("/home/profile" with {memberId, seed}): the loading
// indicator while nothing is known, "load_failed" and a retry when no member could be found,
// else the header and, for the own profile, the menu (friends manager, library), for another
// member the friend strip, the playlists and the shared items. The view decides what shows.
Rectangle {
    id: root

    required property HomeScreens homeScreens
    required property real memberId
    property var seed: null
    property int pageKey: 0
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""

    readonly property UserProfileViewController view: root.homeScreens.createUserProfile(root,
        root.pageKey, root.memberId, root.seed)
    // The gap follows the window's width while the page is on it, and keeps its last value
    // while the page is popped off its stack.
    readonly property WindowExtent windowExtent: WindowExtent {
        item: root
    }
    readonly property real gutter: OrviaCardMetrics.contentGapOf(root.windowExtent.width)

    objectName: "userProfileScreen"
    color: Theme.background

    ContentLoadingCenter {
        objectName: "profileLoading"
        size: UserProfileStyle.loadingSize
        visible: root.view !== null && root.view.showLoading
    }

    LoadFailedView {
        objectName: "profileFailed"
        anchors.fill: parent
        visible: root.view !== null && root.view.showFailed
        onRetry: root.view.retry()
    }

    Flickable {
        id: page

        objectName: "profileBody"
        anchors.fill: parent
        visible: root.view !== null && !root.view.showLoading && !root.view.showFailed
        contentHeight: body.implicitHeight + UserProfileStyle.sectionGap
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: body

            x: root.gutter
            width: page.width - 2 * root.gutter
            spacing: UserProfileStyle.sectionGap

            DesktopProfileHeader {
                objectName: "profileHeader"
                Layout.fillWidth: true
                Layout.topMargin: UserProfileStyle.sectionGap
                view: root.view
                onImagesRequested: (images, index) => viewer.openWith(images, index)
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: root.view.isOwnProfile
                color: Theme.divider
            }

            Column {
                objectName: "profileMenu"
                Layout.fillWidth: true
                visible: root.view.isOwnProfile

                DesktopProfileMenuRow {
                    objectName: "profileMenuFriends"
                    width: parent.width
                    iconPath: "assets/images/png/set_friend_ico.png"
                    label: qsTrId("friend_manage_tab")
                    onTapped: root.view.openFriendManager()
                }

                DesktopProfileMenuRow {
                    objectName: "profileMenuLibrary"
                    width: parent.width
                    iconPath: "assets/images/png/main_icon_library.png"
                    label: qsTrId("profile_library")
                    onTapped: root.view.openLibrary()
                }
            }

            ColumnLayout {
                objectName: "profileSections"
                Layout.fillWidth: true
                visible: !root.view.isOwnProfile
                spacing: 0

                SectionHeader {
                    objectName: "profileFriendsHeader"
                    Layout.fillWidth: true
                    title: qsTrId("friend_tab_list")
                    actionText: qsTrId("view_all")
                    hasAction: true
                    leftPadding: 0
                    rightPadding: 0
                    onAction: root.view.openFriendsViewAll()
                }

                ProfileFriendStrip {
                    Layout.fillWidth: true
                    view: root.view
                }

                ContentModuleSection {
                    objectName: "profilePlaylists"
                    Layout.fillWidth: true
                    module: root.view.playlistModule
                    services: root.view.sectionServices
                    gutter: 0
                    showHeader: true
                    viewAllWithoutLink: true
                    hasViewAll: true
                    headerPaddingLeft: 0
                    headerPaddingRight: 0
                    onItemTapped: item => root.view.tapItem(item)
                    onViewAllRequested: root.view.openPlaylistsViewAll()
                }

                ContentModuleSection {
                    objectName: "profileFeed"
                    Layout.fillWidth: true
                    module: root.view.feedModule
                    services: root.view.sectionServices
                    gutter: 0
                    showHeader: true
                    viewAllWithoutLink: true
                    hasViewAll: true
                    headerPaddingLeft: 0
                    headerPaddingRight: 0
                    onItemTapped: item => root.view.tapItem(item)
                    onViewAllRequested: root.view.openFeedViewAll()
                }
            }
        }
    }

    FullScreenImageViewer {
        id: viewer

        objectName: "profileImageViewer"
    }
}

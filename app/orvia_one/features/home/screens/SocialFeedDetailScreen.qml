pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home
import Ui.Kit

// A post's own page ("/home/feed/detail"): a black page with the app bar titled with the post
// as it was opened and the more button, the post card with its thread and comment field, and
// the shared item's track card beside it (from 1130 wide) or below it. A picture opens the
// full-screen viewer.
Rectangle {
    id: root

    required property HomeScreens homeScreens
    required property var post
    required property int pageKey
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    readonly property SocialFeedDetailView view: root.homeScreens.createFeedDetail(root, root.pageKey,
                                                                                  root.post)

    objectName: "socialFeedDetailScreen"
    color: Theme.background

    OrviaAppBar {
        id: bar

        width: parent.width
        title: KitText {
            text: root.view ? root.view.pageTitle : ""
            font: TextStyles.bold(Theme.socialFeed.desktopTextSize)
            elide: Text.ElideRight
        }
        actions: [
            OrviaIconButton {
                id: more

                objectName: "feedDetailMore"
                width: Theme.socialFeed.optionTarget
                height: Theme.socialFeed.optionTarget
                iconSize: Theme.socialFeed.optionIcon
                iconPath: "assets/images/png/icon_option.png"
                accessibleName: qsTrId("more_options")
                onTap: root.view.openMore(more.mapToItem(null, 0, more.height))
            }
        ]
    }

    // Made once there is a post (a Repeater where a Loader would refuse this file's bound
    // component in Qt 6.4).
    Item {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Repeater {
            model: root.view !== null ? 1 : 0

            SocialFeedDetailBody {
                anchors.fill: parent
                view: root.view
                onImageTapped: index => viewer.openWith(root.view.imageUrls, index)
            }
        }
    }

    FullScreenImageViewer {
        id: viewer
    }
}

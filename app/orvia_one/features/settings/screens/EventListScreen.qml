pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The maker's promotion events as banners; a tap opens the event's page.
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property EventListView view: root.settingsScreens.createEventList(root)

    objectName: "eventListScreen"
    titleKey: "promotion_event"
    body: Item {
        ContentLoadingCenter {
            objectName: "eventListLoading"
            visible: root.view.loading
            size: DevicePaneStyle.loadingSize
        }

        KitText {
            objectName: "eventListEmpty"
            anchors.centerIn: parent
            visible: !root.view.loading && !root.view.failed && root.view.banners.count === 0
            text: qsTrId("list_empty")
            font: TextStyles.regular(DevicePaneStyle.textSize)
        }

        LoadFailedView {
            anchors.fill: parent
            visible: !root.view.loading && root.view.failed
            onRetry: root.view.retry()
        }

        ListView {
            id: list

            readonly property size banner: root.view.bannerSize(list.width)

            objectName: "eventList"
            anchors.fill: parent
            anchors.leftMargin: DevicePaneStyle.eventMargin
            anchors.rightMargin: DevicePaneStyle.eventMargin
            topMargin: DevicePaneStyle.eventMargin
            bottomMargin: DevicePaneStyle.eventBottomPadding
            visible: !root.view.loading && !root.view.failed && root.view.banners.count > 0
            clip: true
            spacing: DevicePaneStyle.eventGap
            boundsBehavior: Flickable.StopAtBounds
            model: root.view.banners
            delegate: OrviaInkWell {
                id: banner

                required property int index
                required property string listFile
                required property string title

                objectName: "eventBanner"
                width: list.banner.width
                height: list.banner.height
                mouseCursor: Qt.PointingHandCursor
                accessibleName: banner.title
                onTap: root.view.openEvent(banner.index)

                OrviaNetworkImage {
                    id: bannerImage

                    objectName: "eventBannerImage"
                    anchors.fill: parent
                    url: banner.listFile
                    fit: Image.PreserveAspectFit
                }

                // An event without a picture to show (none given, or it cannot load) is named
                // on its banner instead.
                KitText {
                    objectName: "eventBannerTitle"
                    // Below the placeholder's mark, not over it.
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: DevicePaneStyle.eventMargin
                    visible: bannerImage.look === OrviaNetworkImageController.Placeholder
                    text: banner.title
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: TextStyles.semiBold(DevicePaneStyle.eventTextSize)
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.OrviaTube

// The page of "/orvia_tube/web": a page of the video web app under a top bar with its title
// and a back button that steps back through the page's history first; a full page shows
// without the bar. Without a stack for the page it stays black.
Rectangle {
    id: root

    required property OrviaTubeScreens orviaTubeScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property ZiruzIruzWebScreen page: root.orviaTubeScreens.createWebScreen(root, root.pageKey)

    color: "black"

    Item {
        id: bar

        objectName: "webTopBar"
        width: parent.width
        height: root.page && !root.page.fullPage ? OrviaTubeStyle.appBarHeight : 0
        visible: height > 0

        OrviaIconButton {
            objectName: "webBack"
            anchors.left: parent.left
            anchors.leftMargin: OrviaTubeStyle.backInset
            anchors.verticalCenter: parent.verticalCenter
            iconPath: "assets/images/png/arrow_ico3.png"
            tooltip: qsTrId("keyboard_back")
            onTap: root.page.blocToBack()
        }

        KitText {
            objectName: "webTitle"
            anchors.centerIn: parent
            width: parent.width - 2 * OrviaTubeStyle.appBarHeight
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.page ? root.page.title : ""
            font: TextStyles.semiBold(16)
        }
    }

    // Made once the page has its screen (a Repeater where a Loader would refuse this file's bound
    // component in Qt 6.4).
    Item {
        objectName: "webPageView"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Repeater {
            model: root.page !== null ? 1 : 0

            ZiruzIruzWebView {
                anchors.fill: parent
                surface: root.page.surface
                routeCurrent: root.page.routeCurrent
            }
        }
    }
}

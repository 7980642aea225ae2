pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.ServiceScreens

// The root screen of a streaming service: signed out, an app bar with the service's title over
// its signed-out view; signed in, the tab bar as the app bar's title over the tabs' pages,
// which stay alive while another tab is shown and change only through the tab bar.
Rectangle {
    id: root

    required property ServiceScreens serviceScreens
    // "tidal", "qobuz", "apple_music", "bugs" or "kugou".
    required property string service

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property ServiceScreen serviceScreen:
        root.serviceScreens.createScreen(root, root.service, root.pageKey)

    color: Theme.background

    Component.onCompleted: root.serviceScreen.setShown(root.visible)
    onVisibleChanged: root.serviceScreen?.setShown(root.visible)

    // The signed-out and signed-in bodies, each made while it applies (Repeaters where
    // Loaders would refuse this file's bound components in Qt 6.4).
    Item {
        objectName: "serviceSignedOut"
        anchors.fill: parent

        Repeater {
            model: !root.serviceScreen.signedIn ? 1 : 0

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                // Its title lines up with the tab bar of the signed-in screen.
                OrviaAppBar {
                    objectName: "serviceSignedOutBar"
                    Layout.fillWidth: true
                    titleKey: root.serviceScreen.signedOutTitleKey
                }

                Loader {
                    id: signedOutView

                    objectName: "serviceSignedOutView"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Component.onCompleted: {
                        const slot = root.serviceScreen.signedOutViewOf(signedOutView)
                        signedOutView.setSource(slot.source, slot.properties)
                    }
                }
            }
        }
    }

    Item {
        objectName: "serviceTabs"
        anchors.fill: parent

        Repeater {
            model: root.serviceScreen.signedIn ? 1 : 0

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                OrviaAppBar {
                    Layout.fillWidth: true
                    implicitHeight: ControlTheme.underlineTabHeight
                    title: OrviaTabBar {
                        id: tabBar

                        objectName: "serviceTabBar"
                        labels: root.serviceScreen.tabLabelKeys.map(key => qsTrId(key))
                        leadingInset: Theme.grid.sideInset
                        onTabChosen: index => root.serviceScreen.blocToSelectTab(index)
                    }
                }

                OrviaTabBarView {
                    id: pages

                    objectName: "serviceTabPages"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    currentIndex: root.serviceScreen.tabs.index
                    // The tapped tab's page fades in while the tab control switches to it.
                    onCurrentIndexChanged: pageFade.restart()

                    Repeater {
                        model: root.serviceScreen.tabCount

                        Loader {
                            id: page

                            required property int index

                            objectName: "servicePage" + page.index
                            Component.onCompleted: {
                                const slot = root.serviceScreen.pageOf(page.index, page)
                                page.setSource(slot.source, slot.properties)
                            }
                        }
                    }
                }

                NumberAnimation {
                    id: pageFade

                    target: pages
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: ControlTheme.tabAnimationMs
                }

                // The jump back to the first tab on sign-out comes from the screen.
                Binding {
                    target: tabBar
                    property: "currentIndex"
                    value: root.serviceScreen.tabs.index
                }
            }
        }
    }
}

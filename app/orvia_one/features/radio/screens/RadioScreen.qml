pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Radio

// The "/radio" page: the streamer's own radio list in three tabs (favourites, the channels of
// one country, the user's own channels), the country popover, the add dialog and the edit
// view, which replaces the whole page while the own channels are being selected. Its
// controller and holder are made for the page and go with it.
Item {
    id: root

    required property RadioScreens radioScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property RadioViewController controller: root.radioScreens.createRadioView(root)

    objectName: "RadioScreen"

    OrviaTabBar {
        id: tabBar

        objectName: "radioTabBar"
        // Only in the app bar, once there is something to show.
        visible: !root.controller.initialLoading
        labels: [qsTrId("radio_tab_favorite"), qsTrId("radio_tab_country"), qsTrId("radio_tab_my")]
        currentIndex: root.controller.currentTab
        onTabChosen: index => root.controller.chooseTab(index)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !root.controller.editing

        OrviaAppBar {
            Layout.fillWidth: true
            // The tabs start where the tab's rows do.
            gutter: Theme.radio.gutter
            title: root.controller.initialLoading ? null : tabBar
            actions: [
                PcAppBarActionButton {
                    objectName: "radioEditAction"
                    visible: root.controller.showMyActions
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    iconPath: "assets/images/png/edit_ico_web.png"
                    label: qsTrId("radio_edit_channel")
                    onTap: root.controller.requestEditMode()
                },
                Item {
                    width: Theme.radio.actionGap
                    height: 1
                    visible: root.controller.showMyActions
                },
                PcAppBarActionButton {
                    objectName: "radioAddAction"
                    visible: root.controller.showMyActions
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    iconPath: "assets/images/png/add_ico_web.png"
                    label: qsTrId("radio_add_channel")
                    onTap: root.controller.openAddChannelDialog()
                }
            ]
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ContentLoadingCenter {
                objectName: "radioInitialLoading"
                anchors.centerIn: parent
                size: ControlTheme.loadingSize
                visible: root.controller.initialLoading
            }

            OrviaTabBarView {
                anchors.fill: parent
                visible: !root.controller.initialLoading
                currentIndex: root.controller.currentTab

                RadioTabPage {
                    objectName: "radioFavoriteTab"
                    controller: root.controller
                    tab: 0
                    channels: root.controller.favorites
                    asGrid: false
                }

                ColumnLayout {
                    objectName: "radioCountryTab"
                    spacing: 0

                    FilterChipBar {
                        objectName: "radioCountryChip"
                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.radio.gutter
                        labels: [root.controller.countryName !== "" ? root.controller.countryName
                                                                    : qsTrId("radio_select_country")]
                        onTapped: position => root.controller.openCountryPopover(root, position)
                    }

                    RadioTabPage {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        controller: root.controller
                        tab: 1
                        channels: root.controller.countryChannels
                        loading: root.controller.countryLoading
                        failed: root.controller.countryFailed
                    }
                }

                RadioTabPage {
                    objectName: "radioMyTab"
                    controller: root.controller
                    tab: 2
                    channels: root.controller.userChannels
                }
            }
        }
    }

    RadioEditView {
        anchors.fill: parent
        visible: root.controller.editing
        controller: root.controller
    }

    RadioCountryPopover {
        anchors.fill: parent
        controller: root.controller
    }
}

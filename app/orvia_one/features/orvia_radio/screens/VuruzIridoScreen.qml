pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.OrviaRadio

// The "/vuruzirido" page: the radio cloud in three tabs (home sections, explore tiles, the
// member's own channels), and the edit view, which replaces the whole page while own
// channels are being selected. Its controller and holder are made for the page and go with
// it.
Item {
    id: root

    required property VuruzIridoScreens vuruzIridoScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property VuruzIridoViewController controller: root.vuruzIridoScreens.createView(root)

    objectName: "VuruzIridoScreen"

    OrviaTabBar {
        id: tabBar

        objectName: "vuruzIridoTabBar"
        labels: [qsTrId("orvia_radio_tab_home"), qsTrId("tab_explore"), qsTrId("orvia_radio_tab_my")]
        currentIndex: root.controller.currentTab
        onTabChosen: index => root.controller.chooseTab(index)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !root.controller.editing

        OrviaAppBar {
            Layout.fillWidth: true
            // The tabs start where the sections' headers do.
            gutter: Theme.vuruzIrido.sectionHeaderInset
            title: tabBar
            actions: [
                PcAppBarActionButton {
                    objectName: "vuruzIridoEditAction"
                    visible: root.controller.showMyActions
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    iconPath: "assets/images/png/edit_ico_web.png"
                    label: qsTrId("radio_edit_channel")
                    onTap: root.controller.requestEditMode()
                },
                Item {
                    width: Theme.radio.actionGap
                    height: 1
                    visible: root.controller.showMyActions && root.controller.canEditChannels
                },
                PcAppBarActionButton {
                    objectName: "vuruzIridoAddAction"
                    visible: root.controller.showMyActions && root.controller.canEditChannels
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    iconPath: "assets/images/png/add_ico_web.png"
                    label: qsTrId("radio_add_channel")
                    onTap: root.controller.openAddChannel(root)
                }
            ]
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ContentLoadingCenter {
                objectName: "vuruzIridoInitialLoading"
                anchors.centerIn: parent
                size: Theme.vuruzIrido.loadingSize
                visible: root.controller.initialLoading
            }

            OrviaTabBarView {
                anchors.fill: parent
                visible: !root.controller.initialLoading
                currentIndex: root.controller.currentTab

                VuruzIridoHomeTab {
                    controller: root.controller
                }

                VuruzIridoExploreTab {
                    controller: root.controller
                }

                VuruzIridoMyTab {
                    controller: root.controller
                }
            }
        }
    }

    VuruzIridoEditView {
        anchors.fill: parent
        visible: root.controller.editing
        controller: root.controller
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.OrviaFm
import Ui.Kit

// The "/orviafm" page: the FM tuner's app bar with its refresh over the tuner panel, in the
// tablet layout where the display counts as a tablet. Its controller and tuner state holder are
// made for the page and go with it.
Item {
    id: root

    required property OrviaFmScreens fmScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property OrviaFmScreen controller: root.fmScreens.createScreen(root)

    objectName: "OrviaFmPage"

    Binding {
        when: root.controller !== null
        target: root.controller
        property: "active"
        value: root.visible
    }

    Binding {
        when: root.controller !== null
        target: root.controller ? root.controller.layout : null
        property: "windowSize"
        value: Qt.size(root.Window.width, root.Window.height)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            Layout.preferredHeight: root.controller ? root.controller.layout.appBarHeight
                                                    : implicitHeight
            titleKey: "orvia_store_orvia_fm"
            actions: [
                OrviaIconButton {
                    objectName: "fmRefreshButton"
                    iconPath: "assets/images/png/cd_refre_icon.png"
                    iconSize: root.controller ? root.controller.layout.refreshIconSize
                                              : ControlTheme.iconSize
                    tooltip: qsTrId("refresh")
                    onTap: root.controller.refresh()
                }
            ]
        }

        // The body of the layout, one Repeater each (Qt 6.4's Loader would refuse this file's
        // bound components).
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Repeater {
                model: root.controller !== null && !root.controller.tablet ? 1 : 0

                OrviaFmPhoneBody {
                    anchors.fill: parent
                    screen: root.controller
                }
            }

            Repeater {
                model: root.controller !== null && root.controller.tablet ? 1 : 0

                OrviaFmTabletBody {
                    anchors.fill: parent
                    screen: root.controller
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Services

// "/setting/display/menu_edit": the streamer's menus. Outside the minimised layout, the order
// of the middle tabs between the fixed home, library and settings rows, a row dragged by its
// handle within the panel while the page scrolls by itself near its edges; then every menu as a
// chip that shows or hides it. "apply" writes it
// all to the streamer. The page's controller and state holder go with it.
Item {
    id: root

    required property ServicesScreens servicesScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property MenuEditViewController view: root.servicesScreens.createMenuEditView(root)

    objectName: "MenuEditScreen"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            titleKey: "menu_edit_title"
            actions: [
                PcAppBarActionButton {
                    objectName: "menuEditApply"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    iconPath: ""
                    label: qsTrId("apply")
                    enabled: root.view !== null && root.view.canApply
                    opacity: enabled ? 1 : ControlTheme.disabledOpacity
                    onTap: root.view.apply()
                }
            ]
        }

        Flickable {
            id: page

            objectName: "menuEditPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: body.implicitHeight

            Column {
                id: body

                width: page.width
                padding: Theme.services.sideInset
                spacing: Theme.services.sectionGap

                KitText {
                    visible: root.view !== null && root.view.showOrder
                    text: qsTrId("str_chang_order")
                    font: TextStyles.bold(Theme.services.headerTitleSize)
                }

                Rectangle {
                    id: panel

                    objectName: "menuOrderPanel"
                    visible: root.view !== null && root.view.showOrder
                    width: body.width - 2 * Theme.services.sideInset
                    height: order.implicitHeight + 2 * Theme.services.panelPadding
                    radius: Theme.services.chipRadius
                    color: Theme.dialogSurface

                    Column {
                        id: order

                        x: Theme.services.panelPadding
                        y: Theme.services.panelPadding
                        width: panel.width - 2 * Theme.services.panelPadding

                        MenuOrderRow {
                            id: homeRow

                            width: order.width
                            icon: "assets/images/png/set_app_ico_ORVIA_HOME.png"
                            labelKey: "tab_home"
                        }

                        MenuOrderRow {
                            width: order.width
                            icon: "assets/images/png/main_icon_library.png"
                            labelKey: "tab_library"
                        }

                        ListView {
                            id: orderList

                            objectName: "menuOrderList"
                            width: order.width
                            height: contentHeight
                            interactive: false
                            model: root.view ? root.view.orderRows : null
                            delegate: MenuOrderRow {
                                required property int index
                                required property string key

                                width: orderList.width
                                movable: true
                                reorderDrag: reorder
                                reorderRow: index
                                opacity: reorder.row === index ? 0 : 1
                            }
                        }

                        MenuOrderRow {
                            id: settingsRow

                            width: order.width
                            icon: "assets/images/png/set_app_ico_SETTING.png"
                            labelKey: "tab_setting"
                        }
                    }

                    ReorderListDrag {
                        id: reorder

                        list: orderList
                        rowCount: orderList.count
                        // Within the panel: the fixed home and settings rows frame the drag.
                        topAnchor: homeRow
                        bottomAnchor: settingsRow
                        onDropped: (from, to) => root.view.reorder(from, to)
                    }

                    ReorderDragLayer {
                        x: order.x
                        y: order.y + orderList.y
                        width: orderList.width
                        height: orderList.height
                        drag: reorder
                        handleWidth: Theme.services.handleSize
                        draggedName: "menuDraggedRow"
                        // The held row shows at half opacity over the rows it passes.
                        draggedColor: "transparent"
                        draggedOpacity: 0.5

                        MenuOrderRow {
                            readonly property var dragged: reorder.active
                                                           ? root.view.orderRows.rowData(reorder.row)
                                                           : null

                            anchors.fill: parent
                            icon: dragged ? dragged.icon : ""
                            labelKey: dragged ? dragged.labelKey : ""
                            movable: true
                        }
                    }
                }

                KitText {
                    text: qsTrId("db_add_delete")
                    font: TextStyles.bold(Theme.services.headerTitleSize)
                }

                Grid {
                    id: chips

                    objectName: "menuChips"
                    width: body.width - 2 * Theme.services.sideInset
                    columns: 3
                    spacing: Theme.services.chipGap

                    Repeater {
                        model: root.view ? root.view.chips : null

                        MenuToggleChip {
                            width: (chips.width - 2 * chips.spacing) / 3
                            onToggled: (key, shown) => root.view.toggle(key, shown)
                        }
                    }
                }
            }
        }
    }
}

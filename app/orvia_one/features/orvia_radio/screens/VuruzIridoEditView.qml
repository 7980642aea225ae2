pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Shared
import Orvia.Features.OrviaRadio

// The page while own channels are being selected: back leaves edit mode; "modify" (once the
// channel editor exists) and "queue_delete" are lit once a channel is selected; the select-all
// bar; the channels as rows, a tap selecting or unselecting one.
Item {
    id: root

    required property VuruzIridoViewController controller

    objectName: "vuruzIridoEditView"

    component EditAction: OrviaInkWell {
        id: action

        required property string text

        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        implicitWidth: label.implicitWidth + 2 * Theme.radio.rowPadding
        implicitHeight: ControlTheme.appBarHeight
        enabled: root.controller.hasSelection
        accessibleName: action.text

        KitText {
            id: label

            anchors.centerIn: parent
            text: action.text
            font: TextStyles.regular(Theme.radio.nameSize)
            color: root.controller.hasSelection ? Theme.textPrimary : Theme.vuruzIridoActionOff
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            showLeading: true
            leading: OrviaIconButton {
                objectName: "vuruzIridoEditBack"
                iconPath: "assets/images/png/arrow_ico3.png"
                onTap: root.controller.blocToSetEditMode(false)
            }
            actions: [
                EditAction {
                    objectName: "vuruzIridoModifyAction"
                    visible: root.controller.canEditChannels
                    text: qsTrId("modify")
                    onTap: root.controller.modifySelected(root)
                },
                EditAction {
                    objectName: "vuruzIridoDeleteAction"
                    text: qsTrId("queue_delete")
                    onTap: root.controller.deleteSelectedAfterConfirm()
                }
            ]
        }

        OrviaGestureDetector {
            objectName: "vuruzIridoSelectAllBar"
            Layout.fillWidth: true
            implicitHeight: Theme.radio.selectAllHeight
            behavior: OrviaGestureDetector.Opaque
            onTap: root.controller.blocToToggleSelectAll()

            Row {
                x: Theme.radio.gutter
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.radio.selectAllGap

                OrviaCheckboxIcon {
                    objectName: "vuruzIridoSelectAllBox"
                    anchors.verticalCenter: parent.verticalCenter
                    isChecked: root.controller.allSelected
                }

                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("queue_select_all")
                    font: TextStyles.regular(Theme.radio.nameSize)
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            EmptyStateMessage {
                anchors.fill: parent
                visible: root.controller.editChannels.count === 0
                message: qsTrId("list_empty")
            }

            FastScrollable {
                anchors.fill: parent
                visible: root.controller.editChannels.count > 0
                flickable: list

                ListView {
                    id: list

                    objectName: "vuruzIridoEditList"
                    anchors.fill: parent
                    anchors.leftMargin: Theme.radio.gutter
                    anchors.rightMargin: Theme.radio.gutter
                    clip: true
                    model: root.controller.editChannels
                    // Room under the last row (a footer component of a bound file does not make here).
                    bottomMargin: Theme.radio.bottomSpace
                    delegate: VuruzIridoListTile {
                        width: ListView.view.width
                        selectionMode: true
                        onTapped: root.controller.blocToToggleSelection(index)
                    }
                }
            }

            PaginationEndFill {
                list: list
                hasMore: root.controller.myChannelsHasMore
                isLoadingMore: root.controller.myChannelsLoadingMore
                itemCount: root.controller.editChannels.count
                onEndReached: root.controller.blocToLoadMoreMyChannels()
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Ui.Kit
import Orvia.Features.Radio

// The page while the own channels are being selected: back leaves edit mode, "queue_delete"
// (enabled once a card is selected) asks and deletes, the select-all bar, and the cards.
Item {
    id: root

    required property RadioViewController controller

    objectName: "radioEditView"

    component SelectAllBar: OrviaGestureDetector {
        id: bar

        objectName: "radioSelectAllBar"
        implicitHeight: Theme.radio.selectAllHeight
        behavior: OrviaGestureDetector.Opaque
        onTap: root.controller.blocToToggleSelectAll()

        Row {
            x: Theme.radio.gutter
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.radio.selectAllGap

            OrviaCheckboxIcon {
                objectName: "radioSelectAllBox"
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

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            showLeading: true
            leading: OrviaIconButton {
                objectName: "radioEditBack"
                iconPath: "assets/images/png/arrow_ico3.png"
                onTap: root.controller.blocToSetEditMode(false)
            }
            actions: [
                OrviaInkWell {
                    objectName: "radioDeleteAction"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    implicitWidth: deleteLabel.implicitWidth + 2 * Theme.radio.rowPadding
                    implicitHeight: ControlTheme.appBarHeight
                    enabled: root.controller.canDelete
                    accessibleName: deleteLabel.text
                    onTap: root.controller.deleteSelectedAfterConfirm()

                    KitText {
                        id: deleteLabel

                        anchors.centerIn: parent
                        text: qsTrId("queue_delete")
                        font: TextStyles.regular(Theme.radio.nameSize)
                        color: root.controller.canDelete ? Theme.textPrimary : Theme.textSecondary
                    }
                }
            ]
        }

        SelectAllBar {
            Layout.fillWidth: true
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            EmptyStateMessage {
                anchors.fill: parent
                visible: root.controller.userChannels.count === 0
                message: qsTrId("list_empty")
            }

            RadioCardGrid {
                id: cards

                anchors.fill: parent
                visible: root.controller.userChannels.count > 0
                model: root.controller.userChannels
                columns: root.controller.gridColumns(root.Window.width)

                delegate: Item {
                    id: cell

                    required property int index
                    required property string name
                    required property string thumbnailUrl
                    required property string defaultArtwork
                    required property bool selected

                    width: GridView.view.cellWidth
                    height: GridView.view.cellHeight

                    RadioEditGridCard {
                        objectName: "radioEditCard"
                        anchors.fill: parent
                        anchors.margins: cards.cardInset
                        name: cell.name
                        thumbnailUrl: cell.thumbnailUrl
                        defaultArtwork: cell.defaultArtwork
                        selected: cell.selected
                        onTapped: root.controller.blocToToggleSelection(cell.index)
                    }
                }
            }
        }
    }
}

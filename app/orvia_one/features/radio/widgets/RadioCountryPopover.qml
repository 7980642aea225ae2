pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Radio

// The country picker over the whole screen while the controller's popover is open: a
// transparent layer (a tap on it closes with none) and the raised panel where the controller
// placed it, with the countries 3 to a row, one of them the choice, and confirm and cancel.
Item {
    id: root

    required property RadioViewController controller

    objectName: "radioCountryPopover"
    visible: root.controller.popoverOpen

    MouseArea {
        objectName: "radioCountryPopoverBarrier"
        anchors.fill: parent
        // For the pointer only: the keyboard and a screen reader close with Cancel.
        Accessible.ignored: true
        onClicked: root.controller.cancelPopover()
    }

    Rectangle {
        id: panel

        objectName: "radioCountryPopoverPanel"
        x: root.controller.popoverRect.x
        y: root.controller.popoverRect.y
        width: root.controller.popoverRect.width
        height: root.controller.popoverRect.height
        radius: Theme.radio.popoverRadius
        color: Theme.dialogSurface
        border.width: 1
        border.color: Theme.divider

        // Taps on the panel stay on the panel.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: heading

            x: Theme.radio.popoverPadding
            y: Theme.radio.popoverPadding
            width: panel.width - 2 * Theme.radio.popoverPadding
            spacing: Theme.radio.popoverGap

            KitText {
                text: qsTrId("start_filter")
                font: TextStyles.semiBold(Theme.radio.popoverTitleSize)
            }

            Rectangle {
                width: heading.width
                height: 1
                color: Theme.divider
            }

            KitText {
                text: qsTrId("radio_select_country")
                font: TextStyles.regular(Theme.radio.popoverTextSize)
                color: Theme.textSecondary
            }
        }

        GridView {
            id: countries

            objectName: "radioCountryGrid"
            anchors.top: heading.bottom
            anchors.topMargin: Theme.radio.popoverGap
            anchors.bottom: footer.top
            anchors.bottomMargin: Theme.radio.popoverGap
            x: Theme.radio.popoverPadding
            width: heading.width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.controller.popoverCountries
            cellWidth: width / Theme.radio.popoverColumns
            cellHeight: Theme.radio.popoverCellHeight

            delegate: OrviaInkWell {
                id: cell

                required property int index
                required property string name
                required property bool chosen

                objectName: "radioCountryCell"
                width: GridView.view.cellWidth
                height: GridView.view.cellHeight
                accessibleName: cell.name
                onTap: root.controller.choosePopoverCountry(cell.index)

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    spacing: Theme.radio.popoverCheckGap

                    OrviaCheckboxIcon {
                        id: check

                        anchors.verticalCenter: parent.verticalCenter
                        isChecked: cell.chosen
                    }

                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - check.width - Theme.radio.popoverCheckGap
                        text: cell.name
                        font: TextStyles.regular(Theme.radio.popoverTextSize)
                    }
                }
            }
        }

        Row {
            id: footer

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.radio.popoverPadding
            spacing: Theme.radio.footerButtonGap

            RadioFooterButton {
                objectName: "radioCountryConfirm"
                label: qsTrId("confirm")
                fill: Theme.brand
                onTap: root.controller.confirmPopover()
            }

            RadioFooterButton {
                objectName: "radioCountryCancel"
                label: qsTrId("cancel")
                fill: Theme.radioCancel
                onTap: root.controller.cancelPopover()
            }
        }
    }
}

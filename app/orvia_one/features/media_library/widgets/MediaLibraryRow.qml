pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.MediaLibrary

// One source: the spinner while it scans or is deleted, its path and scan line, the options
// button; for a network share whose scan finished, its automatic re-scan interval with the
// list of choices when open; a divider under it.
Item {
    id: root

    required property int index
    required property string displayPath
    required property string statusText
    required property bool spinning
    required property bool showsInterval
    required property string intervalLabel
    required property bool dropdownOpen
    required property list<string> intervalLabels

    signal options(int row)
    signal toggleInterval(int row)
    signal intervalTip()
    signal chooseInterval(int row, int value)

    objectName: "mediaLibraryRow"
    // Its controls are the source's: a screen reader meets them inside the source's group.
    Accessible.role: Accessible.Grouping
    Accessible.name: root.displayPath
    implicitHeight: column.height + 2 * MediaLibraryStyle.rowPadding

    Column {
        id: column

        x: MediaLibraryStyle.sideInset
        y: MediaLibraryStyle.rowPadding
        width: root.width - 2 * MediaLibraryStyle.sideInset
        spacing: MediaLibraryStyle.intervalGap

        Item {
            width: column.width
            height: Math.max(MediaLibraryStyle.optionSize, texts.height)

            MediaLibrarySpinIcon {
                id: spinner

                objectName: "mediaLibrarySpinner"
                anchors.verticalCenter: parent.verticalCenter
                width: root.spinning ? MediaLibraryStyle.spinnerSize : 0
                height: MediaLibraryStyle.spinnerSize
                visible: root.spinning
            }

            Column {
                id: texts

                anchors.left: spinner.right
                anchors.leftMargin: root.spinning ? MediaLibraryStyle.spinnerGap : 0
                anchors.right: more.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: MediaLibraryStyle.lineGap

                KitText {
                    objectName: "mediaLibraryPath"
                    width: texts.width
                    text: root.displayPath
                    font: TextStyles.medium(MediaLibraryStyle.pathSize)
                }

                KitText {
                    objectName: "mediaLibraryStatus"
                    width: texts.width
                    visible: root.statusText.length > 0
                    text: root.statusText
                    color: Theme.textSecondary
                    font: TextStyles.regular(MediaLibraryStyle.statusSize)
                }
            }

            OrviaIconButton {
                id: more

                objectName: "mediaLibraryOptions"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: MediaLibraryStyle.optionSize
                height: MediaLibraryStyle.optionSize
                iconSize: MediaLibraryStyle.optionIconSize
                iconPath: "assets/images/png/icon_option.png"
                accessibleName: qsTrId("more_options")
                onTap: root.options(root.index)
            }
        }

        Row {
            visible: root.showsInterval
            spacing: MediaLibraryStyle.lineGap

            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("automatic_rescan_interval")
                color: Theme.textSecondary
                font: TextStyles.regular(MediaLibraryStyle.statusSize)
            }

            OrviaInkWell {
                objectName: "mediaLibraryIntervalTip"
                anchors.verticalCenter: parent.verticalCenter
                width: MediaLibraryStyle.tipIconSize
                height: MediaLibraryStyle.tipIconSize
                circular: true
                onTap: root.intervalTip()

                AppImage {
                    anchors.fill: parent
                    path: "assets/images/png/tip_icon.png"
                }
            }
        }

        OrviaInkWell {
            id: selector

            objectName: "mediaLibraryIntervalSelector"
            visible: root.showsInterval
            width: MediaLibraryStyle.selectorWidth
            height: MediaLibraryStyle.selectorHeight
            borderRadius: MediaLibraryStyle.selectorRadius
            surfaceColor: MediaLibraryStyle.selectorFill
            onTap: root.toggleInterval(root.index)

            KitText {
                anchors.left: parent.left
                anchors.leftMargin: MediaLibraryStyle.buttonPadding
                anchors.right: arrow.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.intervalLabel
                font: TextStyles.regular(MediaLibraryStyle.buttonTextSize)
            }

            AppImage {
                id: arrow

                anchors.right: parent.right
                anchors.rightMargin: MediaLibraryStyle.buttonPadding
                anchors.verticalCenter: parent.verticalCenter
                width: MediaLibraryStyle.arrowSize
                height: MediaLibraryStyle.arrowSize
                path: "assets/images/png/polygon_ico1.png"
            }
        }

        Column {
            objectName: "mediaLibraryIntervalChoices"
            visible: root.showsInterval && root.dropdownOpen
            width: MediaLibraryStyle.selectorWidth

            Repeater {
                model: root.intervalLabels

                delegate: OrviaInkWell {
                    id: choice

                    required property int index
                    required property string modelData

                    objectName: "mediaLibraryIntervalChoice"
                    width: MediaLibraryStyle.selectorWidth
                    height: MediaLibraryStyle.selectorHeight
                    surfaceColor: MediaLibraryStyle.selectorFill
                    onTap: root.chooseInterval(root.index, choice.index)

                    KitText {
                        anchors.left: parent.left
                        anchors.leftMargin: MediaLibraryStyle.buttonPadding
                        anchors.verticalCenter: parent.verticalCenter
                        text: choice.modelData
                        font: TextStyles.regular(MediaLibraryStyle.buttonTextSize)
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.divider
    }
}

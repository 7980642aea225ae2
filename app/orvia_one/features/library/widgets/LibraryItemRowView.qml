pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One item row of the folder edit and content-add screens: the check box, the cover (round
// for artists), the title and one line of the track badge and, for tracks, the subtitle and
// the duration. The whole row is one tap surface, tappable when the item can be
// ticked; `trailing` (the drag handle) sits outside it. A focus scope: the list gives the focus
// to the row it moved, and the row hands it back to the handle that held it.
FocusScope {
    id: root

    required property string title
    required property string imageUrl
    required property string placeholder
    required property bool circle
    required property string badge
    required property string detail
    required property bool selected
    required property bool selectable
    property Component trailing: null

    signal tapped()

    implicitHeight: Theme.library.rowCoverSize + 2 * Theme.library.rowPaddingV

    OrviaInkWell {
        id: surface

        objectName: "libraryItemRow"
        anchors.left: parent.left
        anchors.right: trailingSlot.left
        height: parent.height
        borderRadius: Theme.library.rowRadius
        enabled: root.selectable
        onTap: root.tapped()

        Row {
            anchors.left: parent.left
            anchors.leftMargin: Theme.library.rowPaddingH
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.library.rowGap

            OrviaCheckboxIcon {
                objectName: "libraryItemCheckbox"
                anchors.verticalCenter: parent.verticalCenter
                size: Theme.library.rowCheckboxSize
                isChecked: root.selected
            }

            OrviaNetworkImage {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.library.rowCoverSize
                height: Theme.library.rowCoverSize
                size: Theme.library.rowCoverSize
                url: root.imageUrl
                placeholderAsset: root.placeholder
                radius: Theme.library.rowCoverRadius
                circle: root.circle
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - Theme.library.rowCheckboxSize - Theme.library.rowCoverSize
                       - 2 * Theme.library.rowGap - Theme.library.rowPaddingH
                spacing: Theme.library.rowLineGap

                KitText {
                    objectName: "libraryItemTitle"
                    width: parent.width
                    text: root.title
                    font: TextStyles.regular(Theme.library.rowTitleSize)
                }

                Row {
                    width: parent.width
                    spacing: Theme.library.rowBadgeGap
                    visible: root.badge.length > 0 || root.detail.length > 0

                    AppImage {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.badge.length > 0
                        width: Theme.library.rowBadgeSize
                        height: Theme.library.rowBadgeSize
                        path: root.badge
                    }

                    KitText {
                        objectName: "libraryItemDetail"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - Theme.library.rowBadgeSize
                                        - Theme.library.rowBadgeGap)
                        visible: root.detail.length > 0
                        text: root.detail
                        color: Theme.textSecondary
                        font: TextStyles.regular(Theme.library.rowDetailSize)
                    }
                }
            }
        }
    }

    // The trailing control from a Repeater of one or none (Qt 6.4's Loader refuses a component
    // of a file that binds its components), in a holder as large as the control.
    Item {
        id: trailingSlot

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: trailingSlot.childrenRect.width
        implicitHeight: trailingSlot.childrenRect.height

        Repeater {
            model: root.trailing !== null ? 1 : 0
            delegate: root.trailing
        }
    }
}

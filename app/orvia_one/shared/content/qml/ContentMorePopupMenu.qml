pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Ui.Kit
import Orvia.Shared

// The item action sheet's desktop popup: 400 wide, at most 60 % of the window high (it
// scrolls beyond), a header with the item's title, subtitle and heart or like button, a
// divider and one row per action. It hangs from the point the sheet was opened at, to its
// right in the window's left half and to its left otherwise.
Popup {
    id: root

    required property ContentMorePopup sheet

    readonly property point anchorPoint: root.sheet.anchored && root.parent
        ? root.parent.mapFromGlobal(root.sheet.anchor.x, root.sheet.anchor.y) : Qt.point(0, 0)
    readonly property point place: root.sheet.menuPosition(root.sheet.anchored,
        root.anchorPoint, root.parent ? root.parent.width : 0, root.parent ? root.parent.height : 0,
        root.height, Theme.shell.contentBottomGap)

    objectName: "contentMorePopup"
    parent: T.Overlay.overlay
    visible: root.sheet.open
    modal: true
    dim: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: root.place.x
    y: root.place.y
    width: Theme.moreSheet.width
    height: Math.min(body.implicitHeight, root.sheet.maxHeight(root.parent ? root.parent.height : 0))
    padding: 0
    onClosed: root.sheet.dismiss()

    background: Rectangle {
        color: FieldStyle.menuSurface
        radius: Theme.moreSheet.radius
        border.width: Theme.moreSheet.border
        border.color: Theme.divider
    }

    contentItem: Flickable {
        clip: true
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body

            width: parent.width

            Item {
                objectName: "moreSheetHeader"
                width: parent.width
                implicitHeight: Math.max(texts.implicitHeight, trailing.implicitHeight) + 2 * Theme.moreSheet.headerVertical

                Column {
                    id: texts

                    x: Theme.moreSheet.headerLeft
                    y: Theme.moreSheet.headerVertical
                    width: root.sheet.titleWidth(root.sheet.trailing !== null)
                    spacing: Theme.moreSheet.subtitleGap

                    Text {
                        objectName: "moreSheetTitle"
                        width: parent.width
                        text: root.sheet.title
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font: TextStyles.semiBold(Theme.moreSheet.titleSize)
                        wrapMode: Text.Wrap
                        maximumLineCount: Theme.moreSheet.titleMaxLines
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "moreSheetSubtitle"
                        visible: root.sheet.subtitle.length > 0
                        width: parent.width
                        text: root.sheet.subtitle
                        textFormat: Text.PlainText
                        color: Theme.textSecondary
                        font: TextStyles.regular(Theme.moreSheet.subtitleSize)
                        wrapMode: Text.Wrap
                        maximumLineCount: Theme.moreSheet.subtitleMaxLines
                        elide: Text.ElideRight
                    }
                }

                Item {
                    id: trailing

                    anchors.right: parent.right
                    anchors.rightMargin: Theme.moreSheet.headerRight
                    y: Theme.moreSheet.headerVertical
                    implicitWidth: childrenRect.width
                    implicitHeight: childrenRect.height

                    BoundLoader {
                        active: root.sheet.heart !== null
                        sourceComponent: FavoriteHeartButton {
                            heart: root.sheet.heart
                        }
                    }
                    BoundLoader {
                        active: root.sheet.likeButton !== null
                        sourceComponent: PlaylistLikeButton {
                            button: root.sheet.likeButton
                        }
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: Theme.moreSheet.border
                color: Theme.divider
            }

            Repeater {
                model: root.sheet.entries

                delegate: OrviaGestureDetector {
                    id: row

                    required property int index
                    required property string iconAsset
                    required property string label

                    objectName: "moreSheetRow"
                    width: body.width
                    height: Theme.moreSheet.rowHeight
                    behavior: OrviaGestureDetector.Opaque
                    mouseCursor: Theme.buttonCursor
                    onTap: root.sheet.pick(row.index)

                    AppImage {
                        id: icon

                        x: Theme.moreSheet.rowPadding
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.moreSheet.iconSize
                        height: Theme.moreSheet.iconSize
                        path: row.iconAsset
                    }
                    Text {
                        anchors.left: icon.right
                        anchors.leftMargin: Theme.moreSheet.iconGap
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.moreSheet.rowPadding
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId(row.label)
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font: TextStyles.regular(Theme.moreSheet.labelSize)
                        lineHeight: Theme.moreSheet.labelLineHeight
                        maximumLineCount: 1
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}

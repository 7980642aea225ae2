pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The favourite-folder manager's content: the title with select all or none, the favourites
// with their check boxes (the loading indicator first, "list_empty" without any), and the
// delete button. The manager holds every rule.
Column {
    id: root

    required property FavoriteFolderManager manager
    property OrviaDialogRequest request

    objectName: "favoriteFolderManageScreen"
    width: parent ? parent.width : implicitWidth
    spacing: 0

    Item {
        width: root.width
        height: FavoriteFolderStyle.headerHeight

        KitText {
            anchors.left: parent.left
            anchors.leftMargin: selectAll.width
            anchors.right: selectAll.left
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: qsTrId("fav_folder_modify")
            font: TextStyles.bold(FavoriteFolderStyle.titleSize)
        }

        OrviaInkWell {
            id: selectAll

            objectName: "favoriteFolderSelectAll"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: selectLabel.implicitWidth + FavoriteFolderStyle.rowInset
            height: parent.height
            enabled: root.manager.hasFavorites
            opacity: enabled ? 1 : ControlTheme.disabledOpacity
            onTap: root.manager.toggleAll()

            KitText {
                id: selectLabel

                objectName: "favoriteFolderSelectAllLabel"
                anchors.centerIn: parent
                text: root.manager.allSelected ? qsTrId("select_non") : qsTrId("select_all")
                font: TextStyles.semiBold(FavoriteFolderStyle.rowTextSize)
            }
        }
    }

    Rectangle {
        width: root.width
        height: FavoriteFolderStyle.dividerHeight
        color: FavoriteFolderStyle.divider
    }

    Item {
        width: root.width
        height: FavoriteFolderStyle.listHeight

        ContentLoadingCenter {
            anchors.fill: parent
            size: FavoriteFolderStyle.loadingSize
            visible: root.manager.loading
        }

        EmptyStateMessage {
            objectName: "favoriteFolderManageEmpty"
            anchors.fill: parent
            visible: !root.manager.loading && root.manager.rows.count === 0
            message: qsTrId("list_empty")
        }

        ListView {
            id: list

            anchors.fill: parent
            visible: !root.manager.loading && root.manager.rows.count > 0
            clip: true
            model: root.manager.rows

            delegate: OrviaInkWell {
                id: row

                required property int index
                required property string label
                required property string detail
                required property bool selected

                objectName: "favoriteFolderManageRow"
                width: list.width
                height: texts.implicitHeight + 2 * FavoriteFolderStyle.rowVertical
                surfaceColor: row.selected ? FavoriteFolderStyle.selectedFill : "transparent"
                accessibleName: row.label
                onTap: root.manager.toggle(row.index)

                OrviaCheckboxIcon {
                    id: box

                    x: FavoriteFolderStyle.rowInset
                    anchors.verticalCenter: parent.verticalCenter
                    size: FavoriteFolderStyle.checkSize
                    isChecked: row.selected
                }

                AppImage {
                    id: icon

                    anchors.left: box.right
                    anchors.leftMargin: FavoriteFolderStyle.checkGap
                    anchors.verticalCenter: parent.verticalCenter
                    width: FavoriteFolderStyle.iconSize
                    height: FavoriteFolderStyle.iconSize
                    path: "assets/images/png/music_ico_usb.png"
                }

                Column {
                    id: texts

                    anchors.left: icon.right
                    anchors.leftMargin: FavoriteFolderStyle.iconGap
                    anchors.right: parent.right
                    anchors.rightMargin: FavoriteFolderStyle.rowInset
                    anchors.verticalCenter: parent.verticalCenter

                    KitText {
                        objectName: "favoriteFolderManageName"
                        width: texts.width
                        text: row.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: TextStyles.regular(FavoriteFolderStyle.rowTextSize)
                    }

                    KitText {
                        width: texts.width
                        text: row.detail
                        textFormat: Text.PlainText
                        color: Theme.textSecondary
                        wrapMode: Text.WrapAnywhere
                        elide: Text.ElideRight
                        maximumLineCount: 2
                        font: TextStyles.regular(FavoriteFolderStyle.detailSize)
                    }
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: FavoriteFolderStyle.dividerHeight
                    color: FavoriteFolderStyle.divider
                }
            }
        }
    }

    OrviaInkWell {
        objectName: "favoriteFolderDelete"
        width: root.width
        height: FavoriteFolderStyle.deleteHeight
        surfaceColor: Theme.brand
        accessibleName: qsTrId("delete")
        onTap: root.manager.remove()

        KitText {
            anchors.centerIn: parent
            text: qsTrId("delete")
            font: TextStyles.semiBold(FavoriteFolderStyle.deleteTextSize)
        }
    }
}

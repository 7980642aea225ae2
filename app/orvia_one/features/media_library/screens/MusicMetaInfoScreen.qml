pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.MediaLibrary

// The tag editor of one album, track or video of the streamer's library: the app bar (back,
// an album's help, "modify" or "save"), the artwork, then album, title, artist, genre and,
// unless a video, composer. Saving closes the page with the edited values; the opener writes
// them. Every rule is the view's.
Item {
    id: root

    required property MusicMetaInfoView view

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    objectName: "musicMetaInfoScreen"

    OrviaAppBar {
        id: bar

        width: parent.width
        actions: [
            OrviaIconButton {
                objectName: "metaInfoHelp"
                visible: root.view.album
                iconPath: "assets/images/png/help_icon.png"
                onTap: root.view.showHelp()
            },
            MediaLibraryOutlineButton {
                objectName: "metaInfoModify"
                anchors.verticalCenter: parent.verticalCenter
                labelKey: root.view.editing ? "save" : "modify"
                onTap: root.view.toggleEditOrSave()
            }
        ]
    }

    Flickable {
        id: scroll

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: fields.y + fields.height + MediaLibraryStyle.bottomInset
        boundsBehavior: Flickable.DragOverBounds
        onContentYChanged: root.view.closeGenreList()

        Item {
            id: artwork

            objectName: "metaInfoArtwork"
            anchors.horizontalCenter: parent.horizontalCenter
            y: MediaLibraryStyle.fieldTop
            width: MediaLibraryStyle.artworkSize
            height: MediaLibraryStyle.artworkSize

            OrviaNetworkImage {
                anchors.fill: parent
                visible: root.view.pickedImageUrl.length === 0
                url: root.view.imageUrl
                radius: MediaLibraryStyle.artworkRadius
            }

            RoundedClip {
                anchors.fill: parent
                visible: root.view.pickedImageUrl.length > 0
                radius: MediaLibraryStyle.artworkRadius

                Image {
                    objectName: "metaInfoPicked"
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectCrop
                    source: root.view.pickedImageUrl
                }
            }

            AppImage {
                objectName: "metaInfoEditBadge"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: MediaLibraryStyle.editBadgeSize
                height: MediaLibraryStyle.editBadgeSize
                visible: root.view.artworkEditable
                path: "assets/images/png/thum_edit.png"
            }

            OrviaInkWell {
                anchors.fill: parent
                visible: root.view.artworkEditable
                borderRadius: MediaLibraryStyle.artworkRadius
                onTap: root.view.changeImage()
            }
        }

        Column {
            id: fields

            anchors.horizontalCenter: parent.horizontalCenter
            y: artwork.y + artwork.height + MediaLibraryStyle.fieldTop
            width: Math.min(MediaLibraryStyle.editorWidth,
                            scroll.width - 2 * MediaLibraryStyle.sideInset)
            spacing: MediaLibraryStyle.fieldGap

            MetaFieldRow {
                objectName: "metaAlbumRow"
                width: fields.width
                labelKey: "meta_info_album"
                value: root.view.albumText
                editable: root.view.albumEditable
                onEdited: text => root.view.setFieldText(0, text)
            }

            MetaFieldRow {
                objectName: "metaTitleRow"
                width: fields.width
                labelKey: "meta_info_title"
                value: root.view.titleText
                editable: root.view.titleEditable
                onEdited: text => root.view.setFieldText(1, text)
            }

            MetaFieldRow {
                objectName: "metaArtistRow"
                width: fields.width
                labelKey: "music_artist"
                value: root.view.artistText
                editable: root.view.artistEditable
                onEdited: text => root.view.setFieldText(2, text)
            }

            MetaGenreRow {
                id: genreRow

                objectName: "metaGenreRow"
                width: fields.width
                value: root.view.genreText
                editable: root.view.genreEditable
                onToggleList: root.view.toggleGenreList(genreRow.box.mapToItem(root, 0, 0).y,
                                                        genreRow.box.height, root.height)
            }

            MetaFieldRow {
                objectName: "metaComposerRow"
                width: fields.width
                visible: !root.view.video
                labelKey: "meta_info_composer"
                value: root.view.composerText
                editable: root.view.composerEditable
                onEdited: text => root.view.setFieldText(4, text)
            }
        }
    }

    MouseArea {
        objectName: "metaGenreBarrier"
        anchors.fill: parent
        visible: root.view.genreListOpen
        // For the pointer only: the keyboard and a screen reader close with the genre's box.
        Accessible.ignored: true
        onClicked: root.view.closeGenreList()
    }

    Rectangle {
        objectName: "metaGenreList"
        visible: root.view.genreListOpen
        x: scroll.x + fields.x - scroll.contentX
        y: root.view.genreListY
        width: fields.width
        height: root.view.genreListHeight
        radius: MediaLibraryStyle.selectorRadius
        color: MediaLibraryStyle.selectorFill
        border.width: 1
        border.color: MediaLibraryStyle.selectorBorder
        clip: true

        ListView {
            anchors.fill: parent
            model: root.view.genres

            delegate: OrviaInkWell {
                id: genre

                required property string modelData

                objectName: "metaGenreChoice"
                width: ListView.view.width
                height: MediaLibraryStyle.selectorHeight
                accessibleName: genre.modelData
                onTap: root.view.selectGenre(genre.modelData)

                KitText {
                    anchors.left: parent.left
                    anchors.leftMargin: MediaLibraryStyle.buttonPadding
                    anchors.verticalCenter: parent.verticalCenter
                    text: genre.modelData
                    font: TextStyles.regular(MediaLibraryStyle.valueSize)
                }
            }
        }
    }
}

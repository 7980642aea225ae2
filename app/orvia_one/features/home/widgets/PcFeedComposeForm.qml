pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Home

// The feed compose form: the pictures, the title, the post's text, the tags with the genre
// chips, and the share scope. The fields show the view's texts and hand every edit back to it.
Column {
    id: root

    required property PcFeedComposeView view

    spacing: Theme.playlistEdit.sectionGap

    Column {
        width: parent.width
        spacing: Theme.playlistEdit.labelGap

        FormSectionLabel { key: "feed_image_pick_title" }

        FeedComposeImagePicker {
            width: parent.width
            images: root.view.images
            onAddWanted: root.view.addImage()
            onRemoveWanted: index => root.view.removeImage(index)
        }
    }

    Column {
        width: parent.width
        spacing: Theme.playlistEdit.labelGap

        FormSectionLabel { key: "playlist_edit_title_label" }

        OrviaTextField {
            objectName: "feedTitleField"
            width: parent.width
            boxed: true
            placeholderText: qsTrId("feed_title_hint")
            maximumLength: root.view.titleMaxLength
            text: root.view.title
            onTextEdited: root.view.editTitle(text)
        }
    }

    Column {
        width: parent.width
        spacing: Theme.playlistEdit.labelGap

        FormSectionLabel { key: "playlist_edit_intro_label" }

        TextArea {
            objectName: "feedContentsField"
            width: parent.width
            height: Theme.playlistEdit.introHeight
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            color: Theme.textPrimary
            selectionColor: Theme.brand
            font: TextStyles.regular(Theme.field.textSize)
            leftPadding: Theme.field.boxedPaddingHorizontal
            rightPadding: Theme.field.boxedPaddingHorizontal
            topPadding: Theme.field.boxedPaddingVertical
            bottomPadding: Theme.field.boxedPaddingVertical
            text: root.view.contents
            onTextChanged: root.view.editContents(text)
            background: Rectangle {
                radius: FieldStyle.boxedRadius
                color: FieldStyle.boxedFill
                border.width: 1
                border.color: FieldStyle.boxedBorder
            }
        }
    }

    Column {
        width: parent.width
        spacing: Theme.playlistEdit.labelGap

        FormSectionLabel { key: "playlist_edit_tag_label" }

        OrviaTextField {
            objectName: "feedTagField"
            width: parent.width
            boxed: true
            counterText: ""
            placeholderText: qsTrId("playlist_tag_hint")
            inputMethodHints: Qt.ImhNoPredictiveText
            text: root.view.tags
            onTextEdited: root.view.editTags(text)
            onAccepted: root.view.submitTags()
        }

        Flow {
            objectName: "feedTagSuggestions"
            width: parent.width
            spacing: Theme.playlistEdit.chipGap

            Repeater {
                model: root.view.tagSuggestions

                TagChip {
                    required property string modelData

                    tag: modelData
                    onTapped: tag => root.view.tapTag(tag)
                }
            }
        }
    }

    Column {
        width: parent.width
        spacing: Theme.playlistEdit.labelGap

        FormSectionLabel { key: "playlist_edit_share_label" }

        KitText {
            objectName: "feedShareNotice"
            width: parent.width
            text: qsTrId(root.view.shareNoticeKey)
            font: TextStyles.regular(Theme.playlistEdit.noticeTextSize)
            color: Theme.textSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 3
        }

        Row {
            spacing: Theme.playlistEdit.optionGap

            PrivacyOption {
                objectName: "feedShareAll"
                labelKey: "share_public"
                checked: root.view.share === "ALL"
                onTapped: root.view.setShare("ALL")
            }
            PrivacyOption {
                objectName: "feedShareFriend"
                labelKey: "share_friend"
                checked: root.view.share === "FRIEND"
                onTapped: root.view.setShare("FRIEND")
            }
        }
    }
}

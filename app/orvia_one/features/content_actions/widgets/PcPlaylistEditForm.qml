pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentActions

// The playlist edit form: title, introduction and, unless the playlist is an own Tidal or Qobuz
// one, tags with their suggestions and the share scope; for a new playlist also the feed
// upload. The fields show the view's texts and hand every edit back to it.
Column {
    id: root

    required property PlaylistEditViewController view
    readonly property PlaylistEditBloc bloc: root.view.bloc

    spacing: Theme.playlistEdit.sectionGap

    Column {
        width: parent.width
        spacing: Theme.playlistEdit.labelGap

        FormSectionLabel { key: "playlist_edit_title_label" }

        OrviaTextField {
            objectName: "playlistTitleField"
            width: parent.width
            boxed: true
            placeholderText: qsTrId("playlist_name_hint")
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
            objectName: "playlistIntroField"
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
            text: root.view.intro
            onTextChanged: root.view.editIntro(text)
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
        visible: root.view.showTagsAndShare
        spacing: Theme.playlistEdit.labelGap

        FormSectionLabel { key: "playlist_edit_tag_label" }

        OrviaTextField {
            objectName: "playlistTagField"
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
            objectName: "tagSuggestions"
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
        visible: root.view.showTagsAndShare
        spacing: Theme.playlistEdit.labelGap

        FormSectionLabel { key: "playlist_edit_share_label" }

        KitText {
            objectName: "shareNotice"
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
                objectName: "shareAll"
                labelKey: "share_public"
                checked: root.bloc.share === "ALL"
                onTapped: root.view.blocToSetShare("ALL")
            }
            PrivacyOption {
                objectName: "shareFriend"
                labelKey: "share_friend"
                checked: root.bloc.share === "FRIEND"
                onTapped: root.view.blocToSetShare("FRIEND")
            }
            PrivacyOption {
                objectName: "sharePrivate"
                labelKey: "share_private"
                checked: root.bloc.share === "PRIVATE"
                onTapped: root.view.blocToSetShare("PRIVATE")
            }
        }
    }

    Column {
        width: parent.width
        visible: root.view.showTagsAndShare && root.view.isNew
        spacing: Theme.playlistEdit.labelGap

        FormSectionLabel { key: "playlist_feed_setting_label" }

        FeedUploadCheckbox {
            value: root.bloc.postToFeed
            allowed: root.bloc.feedAllowed
            onToggled: value => root.view.blocToSetPostToFeed(value)
        }
    }
}

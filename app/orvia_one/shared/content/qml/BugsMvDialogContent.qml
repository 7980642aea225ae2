pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The music videos of a Bugs track, as the body of their dialog: a row per video with its
// picture, title, artists and attribute type, and its more button. A row plays its video.
ListView {
    id: root

    required property BugsMvDialog dialog
    property OrviaDialogRequest request

    objectName: "bugsMvList"
    implicitWidth: Theme.moreSheet.mvDialogWidth
    implicitHeight: Math.min(root.contentHeight, root.Window.height * Theme.moreSheet.mvDialogHeightShare)
    clip: true
    spacing: Theme.moreSheet.mvRowGap
    model: root.dialog.videos

    delegate: OrviaGestureDetector {
        id: row

        required property contentItemFace face
        required property int index

        objectName: "bugsMvRow"
        width: root.width
        height: Theme.moreSheet.mvImageHeight
        behavior: OrviaGestureDetector.Opaque
        mouseCursor: Theme.buttonCursor
        onTap: root.dialog.choose(row.index)

        OrviaNetworkImage {
            id: picture

            width: Theme.moreSheet.mvImageWidth
            height: Theme.moreSheet.mvImageHeight
            url: row.face.imageUrl
            placeholderAsset: row.face.placeholder
        }
        Column {
            anchors.left: picture.right
            anchors.leftMargin: Theme.moreSheet.iconGap
            anchors.right: more.left
            anchors.verticalCenter: parent.verticalCenter

            Text {
                width: parent.width
                text: row.face.title
                textFormat: Text.PlainText
                color: Theme.textPrimary
                font: TextStyles.regular(Theme.moreSheet.subtitleSize)
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Text {
                visible: row.face.subtitle.length > 0
                width: parent.width
                text: row.face.subtitle
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font: TextStyles.regular(Theme.moreSheet.smallSize)
                elide: Text.ElideRight
            }
            Text {
                readonly property string type: root.dialog.attributeTypeAt(row.index)

                visible: type.length > 0
                width: parent.width
                text: type
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font: TextStyles.regular(Theme.moreSheet.smallSize)
                elide: Text.ElideRight
            }
        }
        ContentMoreIconButton {
            id: more

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onActivated: globalPosition => root.dialog.more(row.index, globalPosition)
        }
    }
}

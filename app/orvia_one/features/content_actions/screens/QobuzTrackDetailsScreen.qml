pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.ContentActions

// The credits of a Qobuz track, or of each track of an album: per block the title, the
// duration, the heading "Credits" with each performer and their roles, and the copyright line.
// "duration : " and "Credits" come from the translation tables like every other text.
Rectangle {
    id: root

    required property QobuzCreditListModel credits

    objectName: "qobuzTrackDetailsScreen"
    color: Theme.background

    OrviaAppBar {
        id: bar

        width: parent.width
        titleKey: "more_track_details"
    }

    Text {
        visible: root.credits.count === 0
        anchors.centerIn: parent
        text: qsTrId("list_empty")
        color: Theme.textSecondary
        font: TextStyles.regular(Theme.moreSheet.subtitleSize)
    }

    ListView {
        objectName: "qobuzCreditList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.credits
        bottomMargin: Theme.moreSheet.fileInfoSide

        delegate: Column {
            id: block

            required property string title
            required property string duration
            required property var performers
            required property string copyright

            x: Theme.moreSheet.fileInfoSide
            width: ListView.view.width - 2 * Theme.moreSheet.fileInfoSide
            topPadding: Theme.moreSheet.headerVertical
            bottomPadding: Theme.moreSheet.headerVertical
            spacing: Theme.moreSheet.fileInfoGap

            Text {
                width: parent.width
                text: block.title
                textFormat: Text.PlainText
                color: Theme.textPrimary
                font: TextStyles.semiBold(Theme.moreSheet.titleSize)
                wrapMode: Text.Wrap
            }
            Row {
                visible: block.duration.length > 0
                leftPadding: Theme.moreSheet.creditIndent

                Text {
                    text: qsTrId("track_details_duration")
                    color: Theme.textSecondary
                    font: TextStyles.regular(Theme.moreSheet.subtitleSize)
                }
                Text {
                    text: block.duration
                    textFormat: Text.PlainText
                    color: Theme.textPrimary
                    font: TextStyles.regular(Theme.moreSheet.subtitleSize)
                }
            }
            Text {
                text: qsTrId("track_details_credits")
                color: Theme.textPrimary
                font: TextStyles.semiBold(Theme.moreSheet.subtitleSize)
            }
            Repeater {
                model: block.performers

                delegate: Column {
                    id: performer

                    required property var modelData

                    leftPadding: Theme.moreSheet.creditIndent
                    width: block.width

                    Text {
                        width: parent.width - Theme.moreSheet.creditIndent
                        text: performer.modelData.name
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font: TextStyles.regular(Theme.moreSheet.subtitleSize)
                        wrapMode: Text.Wrap
                    }
                    Text {
                        visible: performer.modelData.roles.length > 0
                        width: parent.width - Theme.moreSheet.creditIndent
                        text: performer.modelData.roles
                        textFormat: Text.PlainText
                        color: Theme.textSecondary
                        font: TextStyles.regular(Theme.moreSheet.subtitleSize)
                        wrapMode: Text.Wrap
                    }
                }
            }
            Text {
                visible: block.copyright.length > 0
                width: parent.width
                text: block.copyright
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font: TextStyles.regular(Theme.moreSheet.smallSize)
                wrapMode: Text.Wrap
            }
            Rectangle {
                width: parent.width
                height: Theme.moreSheet.border
                color: Theme.divider
            }
        }
    }
}

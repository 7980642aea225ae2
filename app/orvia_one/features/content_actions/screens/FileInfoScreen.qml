pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.ContentActions

// The file information page: the loading indicator until the streamer answered, then the ten
// cells in wrapping rows, two to a row, the two location cells a row each. The values are the
// streamer's as sent.
Rectangle {
    id: root

    required property FileInfoView view
    readonly property real cellArea: Math.max(0, root.width - 2 * Theme.moreSheet.fileInfoSide)

    objectName: "fileInfoScreen"
    color: Theme.background

    ContentLoadingCenter {
        visible: root.view.loading
        size: Theme.moreSheet.fileInfoLoading
    }

    Flickable {
        visible: !root.view.loading
        anchors.fill: parent
        anchors.leftMargin: Theme.moreSheet.fileInfoSide
        anchors.rightMargin: Theme.moreSheet.fileInfoSide
        contentHeight: cells.implicitHeight + 2 * Theme.moreSheet.fileInfoSide
        clip: true

        Flow {
            id: cells

            y: Theme.moreSheet.fileInfoSide
            width: parent.width
            spacing: Theme.moreSheet.fileInfoGap

            Repeater {
                model: root.view.fields

                delegate: Item {
                    id: cell

                    required property string label
                    required property string value
                    required property bool wide

                    objectName: "fileInfoCell"
                    width: cell.wide ? root.cellArea : (root.cellArea - Theme.moreSheet.fileInfoGap) / 2
                    height: Math.max(Theme.moreSheet.fileInfoCellHeight, texts.implicitHeight)

                    Column {
                        id: texts

                        width: parent.width
                        spacing: Theme.moreSheet.subtitleGap

                        Text {
                            width: parent.width
                            text: qsTrId(cell.label)
                            textFormat: Text.PlainText
                            color: Theme.textSecondary
                            font: TextStyles.regular(Theme.moreSheet.subtitleSize)
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "fileInfoValue"
                            width: parent.width
                            text: cell.value
                            textFormat: Text.PlainText
                            color: Theme.textPrimary
                            font: TextStyles.regular(Theme.moreSheet.labelSize)
                            wrapMode: Text.WrapAnywhere
                        }
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: Theme.moreSheet.border
                        color: Theme.divider
                    }
                }
            }
        }
    }
}

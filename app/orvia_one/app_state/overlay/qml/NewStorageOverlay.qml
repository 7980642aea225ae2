pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The new-storage notice: the folders of storage the streamer just found, each with a tick
// box; "add" adds the ticked ones to the media library, "cancel" none.
NoticeScrim {
    id: root

    // A NewStorageOverlayState: `shown`, `finishing`, `rows` (maps of "path" and "selected"),
    // `rowsScroll`, `rowsMaxHeight`, toggle(row), confirm(), cancel().
    required property QtObject overlayState

    shown: root.overlayState.shown

    OrviaDialog {
        objectName: "newStorageNotice"
        anchors.fill: parent
        title: qsTrId("new_library_pop_title")
        confirmText: qsTrId("storage_add")
        cancelText: qsTrId("cancel")
        onConfirmed: root.overlayState.confirm()
        onCancelled: root.overlayState.cancel()

        ListView {
            id: rows

            objectName: "storageRows"
            width: parent.width
            height: root.overlayState.rowsScroll ? Math.min(rows.contentHeight, root.overlayState.rowsMaxHeight)
                                                 : rows.contentHeight
            interactive: root.overlayState.rowsScroll
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.overlayState.rows

            delegate: OrviaGestureDetector {
                id: row

                required property int index
                required property var modelData

                objectName: "storageRow" + row.index
                width: rows.width
                implicitHeight: line.implicitHeight + 2 * Theme.optionRowPaddingVertical
                behavior: OrviaGestureDetector.Opaque
                enabled: !root.overlayState.finishing
                onTap: root.overlayState.toggle(row.index)

                RowLayout {
                    id: line

                    anchors.fill: parent
                    anchors.topMargin: Theme.optionRowPaddingVertical
                    anchors.bottomMargin: Theme.optionRowPaddingVertical
                    spacing: Theme.optionRowGap

                    Rectangle {
                        objectName: "storageTick"
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: Theme.radioDotSize
                        implicitHeight: Theme.radioDotSize
                        radius: Theme.radioDotRing * 2
                        color: row.modelData.selected ? Theme.brand : "transparent"
                        border.width: Theme.radioDotRing
                        border.color: Theme.brand

                        Text {
                            anchors.centerIn: parent
                            visible: row.modelData.selected
                            text: "✓"
                            color: Theme.background
                            font: TextStyles.bold(Theme.optionRowTextSize)
                        }
                    }

                    Text {
                        Layout.fillWidth: true
                        text: row.modelData.path
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: Theme.textPrimary
                        font: TextStyles.regular(Theme.optionRowTextSize)
                    }
                }
            }
        }
    }
}

import QtQuick
import Ui.Kit

// Not "ComponentBehavior: Bound": Qt 6.4 refuses to create a bound component from a Loader
// inside a Repeater delegate ("outside its creation context").

// Draws the dialogs that DialogService has open, the newest on top, each over the standard
// dimmed barrier. A click on the barrier or Escape dismisses the dialog when it allows that.
Item {
    id: root

    required property DialogService service

    Repeater {
        model: root.service.dialogs

        delegate: FocusScope {
            id: entry

            required property OrviaDialogRequest modelData

            width: root.width
            height: root.height
            focus: true
            Keys.onEscapePressed: entry.modelData.dismiss()
            Keys.onBackPressed: entry.modelData.dismiss()
            Component.onCompleted: entry.forceActiveFocus()

            Rectangle {
                anchors.fill: parent
                color: Theme.dialogBarrier
            }

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onClicked: entry.modelData.dismiss()
                onWheel: wheel => wheel.accepted = true
            }

            Loader {
                anchors.fill: parent
                active: entry.modelData.kind === OrviaDialogRequest.Standard

                sourceComponent: OrviaDialog {
                    title: entry.modelData.title
                    subtitle: entry.modelData.subtitle
                    message: entry.modelData.message
                    confirmText: entry.modelData.confirmText
                    cancelText: entry.modelData.cancelText
                    hasContent: entry.modelData.hasContent
                    onConfirmed: entry.modelData.confirm()
                    onCancelled: entry.modelData.cancel()

                    Loader {
                        id: contentLoader

                        width: parent.width
                        active: entry.modelData.hasContent
                        Component.onCompleted: contentLoader.setSource(entry.modelData.content, entry.modelData.contentProperties)
                    }
                }
            }

            Loader {
                anchors.fill: parent
                active: entry.modelData.kind === OrviaDialogRequest.Picker

                sourceComponent: OrviaDialog {
                    title: entry.modelData.title
                    confirmText: entry.modelData.confirmText
                    cancelText: entry.modelData.cancelText
                    onConfirmed: entry.modelData.confirm()
                    onCancelled: entry.modelData.cancel()

                    VuruzIridoPickerList {
                        width: parent.width
                        request: entry.modelData
                        maxHeight: root.height * Theme.pickerListHeightShare
                    }
                }
            }

            Loader {
                anchors.fill: parent
                active: entry.modelData.kind === OrviaDialogRequest.GetTrack

                sourceComponent: GetTrackDialog {
                    total: entry.modelData.total
                    loaded: entry.modelData.done
                }
            }

            Loader {
                anchors.fill: parent
                active: entry.modelData.kind === OrviaDialogRequest.SyncProgress

                sourceComponent: SyncProgressDialog {
                    title: entry.modelData.title
                    confirmText: entry.modelData.confirmText
                    statusText: entry.modelData.statusText
                    headerText: entry.modelData.headerText
                    done: entry.modelData.done
                    total: entry.modelData.total
                    onConfirmed: entry.modelData.confirm()
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.OrviaRadio

// The editor of one of the member's own channels: the picture box, name, stream URL and the
// genre, region and language rows; "done" saves. While a save runs back and done are off.
Rectangle {
    id: root

    required property VuruzIridoChannelEditController controller

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property bool localPicture: root.controller.pictureSource.startsWith("data:")
                                         || root.controller.pictureSource.startsWith("file:")

    objectName: "VuruzIridoChannelEditScreen"
    color: "black"

    component UnderlineField: OrviaTextField {
        Layout.fillWidth: true
        fontSize: 16
        color: Theme.textSecondary
        placeholderTextColor: Theme.textSecondary
        background: Rectangle {
            y: parent.height - height
            width: parent.width
            height: 1
            color: parent.activeFocus ? Theme.brand : Theme.dialogSurface
        }
    }

    component CategoryRow: OrviaGestureDetector {
        id: row

        required property string prompt
        required property string value

        signal chosen()

        Layout.fillWidth: true
        Layout.preferredHeight: Theme.vuruzIrido.editRowHeight
        behavior: OrviaGestureDetector.Opaque
        mouseCursor: Qt.PointingHandCursor
        onTap: row.chosen()

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            text: row.value !== "" ? row.value : row.prompt
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font: TextStyles.regular(16)
            elide: Text.ElideRight
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.dialogSurface
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            showLeading: true
            leading: OrviaIconButton {
                objectName: "vuruzIridoEditorBack"
                iconPath: "assets/images/png/arrow_ico3.png"
                enabled: !root.controller.saving
                onTap: root.controller.back()
            }
            actions: [
                OrviaGestureDetector {
                    objectName: "vuruzIridoEditorDone"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    implicitWidth: doneLabel.implicitWidth + 2 * Theme.vuruzIrido.gap
                    implicitHeight: doneLabel.implicitHeight + Theme.vuruzIrido.gap
                    enabled: !root.controller.saving
                    behavior: OrviaGestureDetector.Opaque
                    mouseCursor: Qt.PointingHandCursor
                    onTap: root.controller.submit()

                    KitText {
                        id: doneLabel

                        anchors.centerIn: parent
                        text: qsTrId("done")
                        color: parent.enabled ? Theme.brand : Theme.textSecondary
                        font: TextStyles.semiBold(15)
                    }
                }
            ]
        }

        Flickable {
            id: page

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: form.implicitHeight + Theme.radio.bottomSpace
            boundsBehavior: Flickable.StopAtBounds
            onMovementStarted: page.forceActiveFocus()

            ColumnLayout {
                id: form

                x: (page.width - width) / 2
                width: Math.min(page.width - 2 * Theme.vuruzIrido.sectionHeaderInset, Theme.vuruzIrido.editFormWidth)
                spacing: 0

                OrviaGestureDetector {
                    objectName: "vuruzIridoEditorPicture"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Theme.vuruzIrido.gap
                    Layout.preferredWidth: Theme.vuruzIrido.editPictureSize
                    Layout.preferredHeight: Theme.vuruzIrido.editPictureSize
                    behavior: OrviaGestureDetector.Opaque
                    mouseCursor: Qt.PointingHandCursor
                    onTap: root.controller.changeImage()

                    Rectangle {
                        anchors.fill: parent
                        color: Theme.dialogSurface
                    }

                    Image {
                        anchors.fill: parent
                        visible: root.localPicture
                        source: root.localPicture ? root.controller.pictureSource : ""
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        sourceSize.width: Theme.vuruzIrido.editPictureSize
                    }

                    OrviaNetworkImage {
                        anchors.fill: parent
                        visible: !root.localPicture && root.controller.pictureSource !== ""
                        url: root.localPicture ? "" : root.controller.pictureSource
                    }

                    AppImage {
                        anchors.centerIn: parent
                        visible: root.controller.pictureSource === ""
                        width: Theme.vuruzIrido.editPlaceholderSize
                        height: Theme.vuruzIrido.editPlaceholderSize
                        path: "assets/images/png/thum_edit.png"
                    }
                }

                UnderlineField {
                    objectName: "vuruzIridoEditorName"
                    Layout.topMargin: Theme.vuruzIrido.editFieldGap
                    text: root.controller.name
                    placeholderText: qsTrId("radio_channel_name")
                    onTextEdited: root.controller.name = text
                }

                UnderlineField {
                    objectName: "vuruzIridoEditorUrl"
                    Layout.topMargin: Theme.vuruzIrido.gap
                    text: root.controller.url
                    placeholderText: qsTrId("radio_channel_url")
                    inputMethodHints: Qt.ImhUrlCharactersOnly
                    onTextEdited: root.controller.url = text
                }

                CategoryRow {
                    objectName: "vuruzIridoEditorGenre"
                    prompt: qsTrId("orvia_radio_genren_select")
                    value: root.controller.genreName
                    onChosen: root.controller.pickCategory("genre")
                }

                CategoryRow {
                    objectName: "vuruzIridoEditorRegion"
                    prompt: qsTrId("orvia_radio_regions_select")
                    value: root.controller.regionName
                    onChosen: root.controller.pickCategory("region")
                }

                CategoryRow {
                    objectName: "vuruzIridoEditorLanguage"
                    prompt: qsTrId("orvia_radio_language_select")
                    value: root.controller.languageName
                    onChosen: root.controller.pickCategory("language")
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Kugou

// The Kugou profile editor: the avatar (tap to pick another image) and the nickname; "done"
// sends what changed.
Rectangle {
    id: root

    required property KugouProfileEditor editor

    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            titleKey: "kugou_edit_profile_title"
            actions: [
                OrviaInkWell {
                    objectName: "kugouProfileDone"
                    accessibleName: doneLabel.text
                    width: doneLabel.implicitWidth + 2 * KugouPagesMetrics.sideInset
                    height: parent ? parent.height : 0
                    enabled: !root.editor.saving
                    onTap: root.editor.blocToSave()

                    KitText {
                        id: doneLabel

                        anchors.centerIn: parent
                        text: qsTrId("done")
                        font: TextStyles.semiBold(KugouPagesMetrics.textSize)
                        color: root.editor.saving ? KugouPagesMetrics.muted : Theme.brand
                    }
                }
            ]
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: body.implicitHeight + KugouPagesMetrics.gap
            clip: true

            ColumnLayout {
                id: body

                x: KugouPagesMetrics.sideInset
                y: KugouPagesMetrics.gap
                width: parent.width - 2 * KugouPagesMetrics.sideInset
                spacing: KugouPagesMetrics.smallGap

                OrviaInkWell {
                    objectName: "kugouProfileAvatar"
                    accessibleName: qsTrId("profile_picture")
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: KugouPagesMetrics.avatarSize
                    Layout.preferredHeight: KugouPagesMetrics.avatarSize
                    circular: true
                    onTap: root.editor.blocToPickAvatar()

                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: KugouPagesMetrics.placeholderFill

                        AppImage {
                            anchors.centerIn: parent
                            width: KugouPagesMetrics.avatarLogoSize
                            height: KugouPagesMetrics.avatarLogoSize
                            path: "assets/images/png/main_icon_kugou.png"
                        }
                    }

                    OrviaNetworkImage {
                        objectName: "kugouProfileAvatarImage"
                        anchors.fill: parent
                        circle: true
                        visible: root.editor.showsInitialAvatar
                        url: root.editor.initialAvatar
                        placeholderAsset: "assets/images/png/main_icon_kugou.png"
                        placeholderColor: KugouPagesMetrics.placeholderFill
                    }

                    RoundedClip {
                        anchors.fill: parent
                        circle: true
                        visible: root.editor.hasPickedAvatar

                        Image {
                            objectName: "kugouProfilePicked"
                            anchors.fill: parent
                            fillMode: Image.PreserveAspectCrop
                            source: root.editor.pickedAvatar
                        }
                    }
                }

                Item {
                    Layout.preferredHeight: KugouPagesMetrics.gap
                }

                KitText {
                    text: qsTrId("signup_nickname")
                    font: TextStyles.medium(KugouPagesMetrics.textSize)
                    color: KugouPagesMetrics.muted
                }

                OrviaTextField {
                    objectName: "kugouProfileNickname"
                    Layout.fillWidth: true
                    text: root.editor.initialNickname
                    placeholderText: qsTrId("kugou_edit_nickname_hint")
                    onTextChanged: root.editor.blocToEditNickname(text)
                }
            }
        }
    }

    FileDialog {
        id: dialog

        fileMode: FileDialog.OpenFile
        onAccepted: root.editor.blocToFileChosen(dialog.selectedFile)
        onRejected: root.editor.blocToFileChosen("")
    }

    Connections {
        target: root.editor

        function onFileRequested(nameFilters) {
            dialog.nameFilters = nameFilters
            dialog.open()
        }
    }
}

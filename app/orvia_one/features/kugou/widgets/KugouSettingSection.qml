pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Kugou

// The Kugou account pane: the account with its sign-out, the membership banner and the quality
// row; the sign-in notice while signed out.
Item {
    id: root

    required property KugouAccountPane pane

    ServiceLoginRequiredMessage {
        objectName: "kugouLoginRequired"
        anchors.fill: parent
        visible: !root.pane.signedIn
        messageKey: "kugou_login_required"
    }

    Flickable {
        id: list

        readonly property real gutter: OrviaCardMetrics.contentGapOf(root.Window.width)

        anchors.fill: parent
        visible: root.pane.signedIn
        contentHeight: rows.implicitHeight + 2 * KugouTabMetrics.listPadding
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: rows

            x: list.gutter
            y: KugouTabMetrics.listPadding
            width: list.width - 2 * list.gutter
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: KugouTabMetrics.rowHeight
                spacing: KugouTabMetrics.rowGap

                OrviaGestureDetector {
                    id: accountRow

                    objectName: "kugouAccount"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    behavior: OrviaGestureDetector.Opaque
                    mouseCursor: Qt.PointingHandCursor
                    onTap: root.pane.openEditProfile()
                    Accessible.role: Accessible.Button
                    Accessible.name: root.pane.displayName
                    Accessible.description: qsTrId("kugou_edit_profile_title")
                    Accessible.onPressAction: accountRow.tap()

                    RowLayout {
                        anchors.fill: parent
                        spacing: KugouTabMetrics.rowGap

                        OrviaNetworkImage {
                            Layout.preferredWidth: KugouTabMetrics.avatarSize
                            Layout.preferredHeight: KugouTabMetrics.avatarSize
                            circle: true
                            url: root.pane.avatarUrl
                            placeholderAsset: "assets/images/png/main_icon_kugou.png"
                        }

                        KitText {
                            objectName: "kugouName"
                            Layout.fillWidth: true
                            text: root.pane.displayName
                            font: TextStyles.semiBold(KugouTabMetrics.nameSize)
                        }
                    }
                }

                OrviaInkWell {
                    objectName: "kugouLogout"
                    accessibleName: qsTrId("kugou_logout")
                    implicitWidth: logoutText.implicitWidth + 2 * KugouTabMetrics.pillPadding
                    implicitHeight: logoutText.implicitHeight + KugouTabMetrics.pillPadding
                    borderRadius: height / 2
                    onTap: root.pane.confirmLogout()

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: "transparent"
                        border.width: 1
                        border.color: ControlTheme.chipOutline
                    }

                    KitText {
                        id: logoutText

                        anchors.centerIn: parent
                        text: qsTrId("kugou_logout")
                        font: TextStyles.semiBold(KugouTabMetrics.pillTextSize)
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: KugouTabMetrics.rowHeight

                KugouVipBanner {
                    objectName: "kugouVipBanner"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    pane: root.pane
                }
            }

            OrviaGestureDetector {
                id: qualityRow

                objectName: "kugouQuality"
                Layout.fillWidth: true
                Layout.preferredHeight: KugouTabMetrics.rowHeight
                behavior: OrviaGestureDetector.Opaque
                mouseCursor: Qt.PointingHandCursor
                onTap: root.pane.openQuality()
                Accessible.role: Accessible.Button
                Accessible.name: qsTrId("kugou_quality_setting")
                Accessible.onPressAction: qualityRow.tap()

                RowLayout {
                    anchors.fill: parent

                    KitText {
                        Layout.fillWidth: true
                        text: qsTrId("kugou_quality_setting")
                        font: TextStyles.semiBold(KugouTabMetrics.nameSize)
                    }

                    AppImage {
                        Layout.preferredWidth: KugouTabMetrics.chevronSize
                        Layout.preferredHeight: KugouTabMetrics.chevronSize
                        path: "assets/images/png/arrow_ico1_pc.png"
                    }
                }
            }
        }
    }
}

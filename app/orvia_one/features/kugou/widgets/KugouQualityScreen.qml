pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Kugou

// The Kugou quality screen: five qualities, each with its membership badge, a preview tag when
// the membership does not cover it and a radio mark; "done" writes the selected one.
Rectangle {
    id: root

    required property KugouQualityController controller

    color: Theme.background
    Component.onCompleted: root.controller.start()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            titleKey: "kugou_quality_setting"
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            OrviaLoadingIndicator {
                objectName: "kugouQualityLoading"
                anchors.centerIn: parent
                visible: root.controller.loading
            }

            Flickable {
                id: list

                objectName: "kugouQualityRows"
                anchors.fill: parent
                visible: !root.controller.loading
                clip: true
                contentHeight: column.implicitHeight

                Column {
                    id: column

                    width: list.width

                    Column {
                        width: parent.width
                        topPadding: KugouPagesMetrics.gap
                        bottomPadding: KugouPagesMetrics.smallGap
                        spacing: KugouPagesMetrics.smallGap

                        KitText {
                            x: KugouPagesMetrics.sideInset
                            width: parent.width - 2 * KugouPagesMetrics.sideInset
                            text: qsTrId("kugou_quality_intro_title")
                            font: TextStyles.semiBold(KugouPagesMetrics.titleSize)
                        }

                        KitText {
                            x: KugouPagesMetrics.sideInset
                            width: parent.width - 2 * KugouPagesMetrics.sideInset
                            text: qsTrId("kugou_quality_intro_sub")
                            font: TextStyles.regular(KugouPagesMetrics.smallTextSize)
                            color: KugouPagesMetrics.muted
                            wrapMode: Text.Wrap
                            maximumLineCount: 4
                        }
                    }

                    Repeater {
                        model: root.controller.rows

                        delegate: OrviaInkWell {
                            id: row

                            required property int index
                            required property int value
                            required property string label
                            required property string description
                            required property bool ultraBadge
                            required property bool locked
                            required property bool selected

                            objectName: "kugouQualityRow" + row.value
                            width: column.width
                            height: KugouPagesMetrics.rowHeight
                            accessibleName: row.label
                            Accessible.description: row.description
                            Accessible.checkable: true
                            Accessible.checked: row.selected
                            onTap: root.controller.select(row.value)

                            Column {
                                anchors.left: parent.left
                                anchors.right: radio.left
                                anchors.leftMargin: KugouPagesMetrics.sideInset
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: KugouPagesMetrics.smallGap

                                Row {
                                    spacing: KugouPagesMetrics.smallGap

                                    KitText {
                                        text: row.label
                                        font: TextStyles.semiBold(KugouPagesMetrics.textSize)
                                    }

                                    KugouQualityBadge {
                                        anchors.verticalCenter: parent.verticalCenter
                                        badgeWidth: KugouPagesMetrics.badgeWidth
                                        badgeHeight: KugouPagesMetrics.badgeHeight
                                        path: row.ultraBadge ? "assets/images/png/kugou_badge_ultra.png" : "assets/images/png/kugou_badge_vip.png"
                                    }

                                    Rectangle {
                                        objectName: "kugouQualityPreview" + row.value
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: row.locked
                                        width: previewLabel.implicitWidth + 2 * KugouPagesMetrics.tagPadding
                                        height: previewLabel.implicitHeight
                                        radius: KugouPagesMetrics.tagRadius
                                        color: "transparent"
                                        border.color: Theme.brand

                                        KitText {
                                            id: previewLabel

                                            anchors.centerIn: parent
                                            text: qsTrId("kugou_quality_preview")
                                            font: TextStyles.regular(KugouPagesMetrics.smallTextSize)
                                            color: Theme.brand
                                        }
                                    }
                                }

                                KitText {
                                    width: parent.width
                                    text: row.description
                                    font: TextStyles.regular(KugouPagesMetrics.smallTextSize)
                                    color: KugouPagesMetrics.muted
                                }
                            }

                            Rectangle {
                                id: radio

                                anchors.right: parent.right
                                anchors.rightMargin: KugouPagesMetrics.sideInset
                                anchors.verticalCenter: parent.verticalCenter
                                width: KugouPagesMetrics.radioSize
                                height: KugouPagesMetrics.radioSize
                                radius: width / 2
                                color: "transparent"
                                border.width: KugouPagesMetrics.radioRing
                                border.color: row.selected ? Theme.brand : KugouPagesMetrics.muted

                                Rectangle {
                                    objectName: "kugouQualityChecked" + row.value
                                    anchors.centerIn: parent
                                    visible: row.selected
                                    width: parent.width / 2
                                    height: width
                                    radius: width / 2
                                    color: Theme.brand
                                }
                            }
                        }
                    }
                }
            }
        }

        OrviaInkWell {
            objectName: "kugouQualityDone"
            Layout.fillWidth: true
            Layout.leftMargin: KugouPagesMetrics.sideInset
            Layout.rightMargin: KugouPagesMetrics.sideInset
            Layout.bottomMargin: KugouPagesMetrics.sideInset
            Layout.preferredHeight: KugouPagesMetrics.barHeight
            visible: !root.controller.loading
            borderRadius: KugouPagesMetrics.barRadius
            surfaceColor: Theme.brand
            accessibleName: qsTrId("done")
            onTap: root.controller.submit()

            KitText {
                anchors.centerIn: parent
                visible: !root.controller.saving
                text: qsTrId("done")
                font: TextStyles.semiBold(KugouPagesMetrics.textSize)
            }

            OrviaLoadingIndicator {
                anchors.centerIn: parent
                visible: root.controller.saving
                size: KugouPagesMetrics.barLoadingSize
            }
        }
    }
}

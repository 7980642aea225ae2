pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Kugou

// The tag filter of the recommendations, over everything with a clear barrier: the groups'
// tags to tick, "reset", "apply" (the picks become the filter) and "cancel". A tap beside the
// panel cancels.
Popup {
    id: root

    required property KugouRecommendTab tab
    property point anchor: Qt.point(0, 0)
    readonly property point corner: root.tab
        ? root.tab.filterPlacement(root.anchor, Qt.size(root.parent ? root.parent.Window.width : 0,
                                                        root.parent ? root.parent.Window.height : 0))
        : Qt.point(0, 0)

    // Opens the panel at a tap given in screen coordinates, when there are tags to pick.
    function openAt(globalPosition: point) {
        root.anchor = Overlay.overlay.mapFromGlobal(globalPosition.x, globalPosition.y)
        if (root.tab && root.tab.bloc.canFilter)
            root.open()
    }

    parent: Overlay.overlay
    x: root.corner.x
    y: root.corner.y
    width: KugouTabMetrics.panelWidth
    height: KugouTabMetrics.panelHeight
    padding: KugouTabMetrics.panelPadding
    modal: true
    dim: false
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    background: Rectangle {
        radius: KugouTabMetrics.panelRadius
        color: Theme.surface
    }

    contentItem: Loader {
        active: root.opened
        sourceComponent: panel
    }

    Component {
        id: panel

        ColumnLayout {
            id: body

            readonly property KugouPerfectionFilter filter: root.tab.createFilter(body)

            spacing: KugouTabMetrics.rowGap

            RowLayout {
                Layout.fillWidth: true

                KitText {
                    Layout.fillWidth: true
                    text: qsTrId("music_track_filter")
                    font: TextStyles.bold(KugouTabMetrics.titleSize)
                }

                OrviaGestureDetector {
                    objectName: "filterReset"
                    implicitWidth: resetText.implicitWidth
                    implicitHeight: resetText.implicitHeight
                    behavior: OrviaGestureDetector.Opaque
                    onTap: body.filter.reset()

                    KitText {
                        id: resetText

                        text: qsTrId("reset")
                        font: TextStyles.medium(KugouTabMetrics.tagTextSize)
                        color: Theme.brand
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: KugouTabMetrics.dividerHeight
                color: ControlTheme.chipOutline
            }

            ListView {
                id: groups

                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: KugouTabMetrics.groupGap
                model: body.filter
                delegate: ColumnLayout {
                    id: group

                    required property int index
                    required property string title
                    required property list<string> tagNames
                    required property list<bool> checked

                    width: groups.width
                    spacing: KugouTabMetrics.tagRowGap

                    KitText {
                        text: group.title
                        font: TextStyles.semiBold(KugouTabMetrics.tagTextSize)
                        color: Theme.textSecondary
                    }

                    Flow {
                        Layout.fillWidth: true
                        spacing: KugouTabMetrics.tagColumnGap

                        Repeater {
                            model: group.tagNames

                            OrviaGestureDetector {
                                id: tag

                                required property int index
                                required property string modelData

                                objectName: "filterTag"
                                width: KugouTabMetrics.tagWidth
                                implicitHeight: tagRow.implicitHeight
                                behavior: OrviaGestureDetector.Opaque
                                onTap: body.filter.toggle(group.index, tag.index)

                                RowLayout {
                                    id: tagRow

                                    anchors.fill: parent
                                    spacing: KugouTabMetrics.rowGap

                                    OrviaCheckboxIcon {
                                        isChecked: group.checked[tag.index]
                                        size: KugouTabMetrics.checkboxSize
                                    }

                                    KitText {
                                        Layout.fillWidth: true
                                        text: tag.modelData
                                        font: TextStyles.regular(KugouTabMetrics.tagTextSize)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: KugouTabMetrics.rowGap

                OrviaActionButton {
                    objectName: "filterApply"
                    Layout.fillWidth: true
                    label: qsTrId("apply")
                    Layout.preferredHeight: KugouTabMetrics.buttonHeight
                    backgroundColor: Theme.brand
                    onTap: {
                        root.tab.applyFilter(body.filter)
                        root.close()
                    }
                }

                OrviaActionButton {
                    objectName: "filterCancel"
                    Layout.fillWidth: true
                    label: qsTrId("cancel")
                    Layout.preferredHeight: KugouTabMetrics.buttonHeight
                    backgroundColor: KugouTabMetrics.cancelColor
                    onTap: root.close()
                }
            }
        }
    }
}

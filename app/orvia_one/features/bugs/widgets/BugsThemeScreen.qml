pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Bugs

// The Bugs theme screen: the row's themes as chips, the chosen one filled with the accent
// colour, and the chosen theme's tags below. Tapping a chip (the chosen one too) loads its
// tags; tapping a tag opens its list.
Rectangle {
    id: root

    required property BugsThemeBloc bloc

    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            titleKey: "bugs_theme"
        }

        ListView {
            id: chipBar

            objectName: "bugsThemeChips"
            Layout.fillWidth: true
            Layout.preferredHeight: BugsThemeMetrics.chipBarHeight
            visible: root.bloc.chips.count > 0
            orientation: ListView.Horizontal
            clip: true
            spacing: BugsThemeMetrics.chipGap
            leftMargin: BugsThemeMetrics.sideInset
            rightMargin: BugsThemeMetrics.sideInset
            model: root.bloc.chips

            delegate: OrviaInkWell {
                id: chip

                required property int index
                required property string title
                required property bool selected

                objectName: "bugsThemeChip" + chip.index
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                width: Math.min(BugsThemeMetrics.chipMaxWidth, label.implicitWidth + 2 * BugsThemeMetrics.chipPadding)
                height: BugsThemeMetrics.chipHeight
                borderRadius: BugsThemeMetrics.chipRadius
                onTap: root.bloc.blocToSelectTheme(chip.index)

                Rectangle {
                    anchors.fill: parent
                    radius: BugsThemeMetrics.chipRadius
                    color: chip.selected ? Theme.brand : BugsThemeMetrics.chipFill
                }

                KitText {
                    id: label

                    anchors.fill: parent
                    anchors.leftMargin: BugsThemeMetrics.chipPadding
                    anchors.rightMargin: BugsThemeMetrics.chipPadding
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: chip.title
                    font: TextStyles.medium(BugsThemeMetrics.chipTextSize)
                    color: chip.selected ? Theme.textPrimary : BugsThemeMetrics.chipLabel
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ContentListSkeleton {
                objectName: "bugsThemeSkeleton"
                anchors.fill: parent
                visible: root.bloc.loading
                sideInset: BugsThemeMetrics.sideInset
                count: BugsThemeMetrics.skeletonRows
                leadingSize: 0
            }

            EmptyStateMessage {
                objectName: "bugsThemeFailed"
                anchors.fill: parent
                visible: root.bloc.failed
                message: qsTrId("load_failed")
            }

            EmptyStateMessage {
                objectName: "bugsThemeEmpty"
                anchors.fill: parent
                visible: root.bloc.empty
                message: qsTrId("list_empty")
            }

            FastScrollable {
                anchors.fill: parent
                visible: !root.bloc.loading && !root.bloc.failed && !root.bloc.empty
                flickable: tagList

                ListView {
                    id: tagList

                    objectName: "bugsThemeTags"
                    anchors.fill: parent
                    clip: true
                    model: root.bloc.tags

                    delegate: OrviaInkWell {
                        id: row

                        required property int index
                        required property var face

                        objectName: "bugsThemeTag" + row.index
                        width: ListView.view.width
                        height: BugsThemeMetrics.tagRowHeight
                        onTap: root.bloc.blocToOpenTag(row.index)

                        KitText {
                            anchors.left: parent.left
                            anchors.right: arrow.left
                            anchors.leftMargin: BugsThemeMetrics.sideInset
                            anchors.verticalCenter: parent.verticalCenter
                            text: "#" + row.face.title
                            font: TextStyles.regular(BugsThemeMetrics.tagTextSize)
                        }

                        AppImage {
                            id: arrow

                            anchors.right: parent.right
                            anchors.rightMargin: BugsThemeMetrics.sideInset
                            anchors.verticalCenter: parent.verticalCenter
                            width: BugsThemeMetrics.arrowSize
                            height: BugsThemeMetrics.arrowSize
                            rotation: -90
                            path: "assets/images/png/arrow_ico3.png"
                        }

                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: BugsThemeMetrics.dividerHeight
                            color: Theme.divider
                        }
                    }
                }
            }
        }
    }
}

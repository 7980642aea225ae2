pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Search

// The Qobuz search filter, over the search page: any number of tags (check boxes) and at
// most one "search in" scope (chips), then Apply. Back leaves the search as it was.
Rectangle {
    id: root

    required property QobuzSearchFilterView filter
    property int pageKey: 0

    objectName: "QobuzSearchFilterScreen"
    color: Theme.background

    FilterSelectScaffold {
        anchors.fill: parent
        applyText: qsTrId("apply")
        onApplied: root.filter.blocToApply(root.pageKey)

        Flickable {
            anchors.fill: parent
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: body

                x: Theme.grid.sideInset
                y: Theme.grid.sideInset
                width: parent.width - 2 * Theme.grid.sideInset
                spacing: Theme.search.filterRowGap

                KitText {
                    visible: root.filter.tags.count > 0
                    text: qsTrId("search_filter_add_tags")
                    font: TextStyles.bold(16)
                }

                Flow {
                    objectName: "qobuzFilterTags"
                    width: parent.width
                    visible: root.filter.tags.count > 0
                    spacing: Theme.search.filterTagGap

                    Repeater {
                        model: root.filter.tags

                        delegate: OrviaGestureDetector {
                            id: tag

                            required property string fragment
                            required property string label
                            required property bool chosen

                            objectName: "qobuzTag_" + tag.fragment
                            width: tagRow.implicitWidth
                            height: tagRow.implicitHeight + Theme.search.filterRowGap
                            behavior: OrviaGestureDetector.Opaque
                            mouseCursor: Qt.PointingHandCursor
                            onTap: root.filter.toggleTag(tag.fragment)

                            Row {
                                id: tagRow

                                anchors.verticalCenter: parent.verticalCenter
                                spacing: Theme.search.filterChipGap

                                AppImage {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Theme.search.filterCheckSize
                                    height: Theme.search.filterCheckSize
                                    path: tag.chosen ? "assets/images/png/check_box_check.png"
                                                       : "assets/images/png/check_box.png"
                                }

                                KitText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: tag.label
                                    font: TextStyles.regular(14)
                                }
                            }
                        }
                    }
                }

                KitText {
                    visible: root.filter.scopes.count > 0
                    topPadding: Theme.search.filterRowGap
                    text: qsTrId("search_filter_search_in")
                    font: TextStyles.bold(16)
                }

                Flow {
                    objectName: "qobuzFilterScopes"
                    width: parent.width
                    visible: root.filter.scopes.count > 0
                    spacing: Theme.search.filterChipGap

                    Repeater {
                        model: root.filter.scopes

                        delegate: FilterSelectChip {
                            id: scope

                            required property string fragment
                            required property bool chosen

                            objectName: "qobuzScope_" + scope.fragment
                            selected: scope.chosen
                            onTap: root.filter.pickScope(scope.fragment)
                        }
                    }
                }
            }
        }
    }

    OrviaIconButton {
        objectName: "qobuzFilterBack"
        z: 1
        x: Theme.grid.sideInset
        y: Theme.grid.sideInset
        iconPath: "assets/images/png/arrow_ico3.png"
        onTap: root.filter.blocToBack(root.pageKey)
    }
}

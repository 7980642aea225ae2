pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.OrviaRadio

// "/vuruzirido/country": one country's regions as chips and its first channels as a row of
// square cards, each under a header with its view-all.
Item {
    id: root

    required property VuruzIridoScreens vuruzIridoScreens
    required property var extra

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property VuruzIridoCountryViewController controller: root.vuruzIridoScreens.createCountryView(root, root.extra)

    objectName: "VuruzIridoCountryDetailScreen"

    VuruzIridoTitledPage {
        anchors.fill: parent
        title: root.controller.title
        loading: root.controller.initialLoading
        empty: root.controller.empty
        failed: root.controller.failed
        emptyName: "vuruzIridoCountryEmpty"
        onRetry: root.controller.retry()

        FastScrollable {
            anchors.fill: parent
            visible: !root.controller.initialLoading && !root.controller.empty
                && !root.controller.failed
            flickable: page

            Flickable {
                id: page

                anchors.fill: parent
                clip: true
                contentHeight: content.height + Theme.radio.bottomSpace
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: content

                    width: page.width
                    spacing: Theme.vuruzIrido.sectionSpacing

                    Column {
                        objectName: "vuruzIridoRegionRow"
                        width: parent.width
                        visible: root.controller.regions.count > 0
                        spacing: Theme.vuruzIrido.gap

                        VuruzIridoSectionHeader {
                            width: parent.width
                            title: qsTrId("orvia_radio_explore_region")
                            onViewAllTapped: root.controller.openAllRegions()
                        }

                        ListView {
                            x: Theme.vuruzIrido.sectionHeaderInset
                            width: parent.width - x
                            height: Theme.vuruzIrido.chipRowHeight
                            orientation: ListView.Horizontal
                            spacing: Theme.vuruzIrido.lineGap * 3
                            clip: true
                            model: root.controller.regions
                            delegate: OrviaGestureDetector {
                                id: chip

                                required property int index
                                required property string name

                                width: chipText.implicitWidth + 2 * Theme.vuruzIrido.chipPadding
                                height: Theme.vuruzIrido.chipHeight
                                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                                behavior: OrviaGestureDetector.Opaque
                                mouseCursor: Qt.PointingHandCursor
                                onTap: root.controller.openRegion(chip.index)

                                Rectangle {
                                    anchors.fill: parent
                                    radius: height / 2
                                    color: Theme.dialogSurface
                                }

                                KitText {
                                    id: chipText

                                    anchors.centerIn: parent
                                    text: chip.name
                                    textFormat: Text.PlainText
                                    font: TextStyles.regular(14)
                                }
                            }
                        }
                    }

                    VuruzIridoSection {
                        objectName: "vuruzIridoStationSection"
                        width: parent.width
                        visible: root.controller.channels.count > 0
                        sectionKey: "stations"
                        title: qsTrId("orvia_radio_explore_stations")
                        wide: false
                        showEmpty: false
                        channels: root.controller.channels
                        onPlayed: position => root.controller.play(position)
                        onFavoriteToggled: position => root.controller.toggleFavorite(position)
                        onViewAllTapped: root.controller.openAllStations()
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSearch

// The streamer search: the found streamers as cards, this computer's address, the address
// field and the done button; the connecting barrier while a connect runs.
Item {
    id: root

    required property DeviceSearchScreenController controller
    // Another page lies over this one: its spinners stop.
    property bool covered: false

    readonly property deviceSearchMetrics metrics: Theme.deviceSearch

    focus: true
    Keys.onEscapePressed: root.controller.backRequested()
    Keys.onBackPressed: root.controller.backRequested()

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: root.controller.backRequested()
    }

    PcDeviceSearchDialog {
        id: dialog

        title: qsTrId("orviaone_connect")
        subtitle: root.controller.myIp
        versionText: root.controller.versionText
        doneEnabled: root.controller.doneEnabled
        bodyContentHeight: root.controller.cards.count > 0 ? grid.contentHeight : 0
        onFilterChanged: text => root.controller.filterChanged(text)
        onSubmitted: text => root.controller.submitted(text)
        onCleared: root.controller.cleared()
        onRefreshRequested: root.controller.refresh()
        onDoneClicked: root.controller.done()

        DeviceSearchEmptyState {
            anchors.fill: parent
            visible: root.controller.cards.count === 0
            scanning: root.controller.scanning
            scanningTextKey: "device_search_scanning"
            emptyTextKey: "device_search_empty"
            emptyText: root.controller.emptyText
            covered: root.covered
        }

        GridView {
            id: grid

            objectName: "deviceGrid"
            anchors.fill: parent
            visible: root.controller.cards.count > 0
            clip: true
            cellWidth: width / 2
            cellHeight: root.metrics.cardHeight + root.metrics.cardSpacing
            model: root.controller.cards

            delegate: Item {
                id: cell

                required property int index
                required property string title
                required property list<string> lines
                required property bool selected
                required property string deviceType

                width: grid.cellWidth
                height: grid.cellHeight

                DeviceGridCard {
                    x: cell.index % 2 === 0 ? 0 : root.metrics.cardSpacing / 2
                    width: parent.width - root.metrics.cardSpacing / 2
                    title: cell.title
                    lines: cell.lines
                    selected: cell.selected
                    deviceType: cell.deviceType
                    tablet: root.controller.tablet
                    onTapped: root.controller.selectCard(cell.index)
                }
            }
        }
    }

    Rectangle {
        objectName: "connectingBarrier"
        anchors.fill: parent
        visible: root.controller.connecting
        color: Theme.deviceConnectingBarrier

        ContentLoadingCenter {
            size: root.metrics.indicatorSize
            covered: root.covered
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }
    }
}

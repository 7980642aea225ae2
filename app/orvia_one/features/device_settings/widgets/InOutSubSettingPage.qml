pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.DeviceSettings

// The frame of the input and output sub-setting pages: the app bar with its Apply, the spinner
// while the options load, the page's "none" line when there are none, and the rows, each made
// by `rowDelegate` in a scrolling column `rowWidth` wide. Nothing shows before `ready`.
ColumnLayout {
    id: page

    required property bool ready
    required property inOutOptionMetrics metrics
    required property string titleKey
    required property bool applyEnabled
    required property bool loading
    required property bool hasRows
    required property string emptyText
    required property InOutSettingRowModel rows
    required property Component rowDelegate

    readonly property real rowWidth: list.width

    signal applyTapped()

    spacing: 0
    visible: page.ready

    OrviaAppBar {
        Layout.fillWidth: true
        implicitHeight: page.metrics.appBarHeight
        titleKey: page.titleKey
        actions: [
            InOutApplyButton {
                metrics: page.metrics
                active: page.ready && page.applyEnabled
                onTap: page.applyTapped()
            }
        ]
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: page.ready && page.loading

        ContentLoadingCenter {
            anchors.fill: parent
            size: page.metrics.loadingSize
        }
    }

    KitText {
        Layout.fillWidth: true
        Layout.margins: page.metrics.rowPadding
        visible: page.ready && !page.loading && !page.hasRows
        text: page.emptyText
        color: page.metrics.textColour
        font.pixelSize: page.metrics.titleSize
        wrapMode: Text.Wrap
    }

    FastScrollable {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: page.ready && !page.loading
        flickable: list

        Flickable {
            id: list

            anchors.fill: parent
            clip: true
            contentHeight: column.implicitHeight + page.metrics.bottomPadding

            Column {
                id: column

                width: list.width

                Repeater {
                    model: page.ready ? page.rows : null
                    delegate: page.rowDelegate
                }
            }
        }
    }
}

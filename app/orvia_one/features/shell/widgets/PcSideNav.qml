pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit
import Orvia.Features.Shell

// The left column of the desktop shell: the logo, the signed-in member, the tabs the
// streamer's menu decides (the shown branch's highlighted) and, at its foot, the services hub's
// entry (no tab leads there outside the minimised layout) and the app version with the state of
// a pending update. The tabs scroll between the head and the services entry, with an indicator
// while they run past the column. A click hands the tab to the shell.
Rectangle {
    id: root

    required property MainShellController shell
    // The app update's state for the foot; null (rigs without one) leaves the foot empty.
    property PcUpdateStatusController updateStatus: null
    // The signed-in member's row; null (rigs without one) leaves it out.
    property PcUserRowController userRow: null
    readonly property bool compact: root.shell.compact

    objectName: "sideNav"
    width: root.compact ? Theme.shell.sideNavCompactWidth : Theme.shell.sideNavWidth
    color: ShellStyle.bar

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: ShellStyle.sideNavBorder
    }

    Column {
        id: head

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.compact ? 0 : ShellStyle.sideNavInset
        anchors.rightMargin: root.compact ? 0 : ShellStyle.sideNavInset

        Item {
            visible: !root.compact
            width: parent.width
            height: visible ? ShellStyle.logoWidth * 56 / 250 + Theme.shell.logoTop + Theme.shell.logoBottom : 0

            AppImage {
                objectName: "logo"
                y: Theme.shell.logoTop
                width: ShellStyle.logoWidth
                height: ShellStyle.logoWidth * 56 / 250
                path: "assets/images/png/logo_img.png"
            }
        }

        Loader {
            id: userRowLoader

            width: parent.width
            height: item ? item.implicitHeight : 0
            Component.onCompleted: if (root.userRow)
                setSource("PcUserRow.qml", { row: root.userRow, compact: root.compact })
        }

        Binding {
            target: userRowLoader.item
            property: "compact"
            value: root.compact
            when: userRowLoader.item !== null
        }
    }

    ListView {
        id: list

        objectName: "sideNavTabs"
        anchors.top: head.bottom
        anchors.bottom: servicesEntry.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: root.compact ? Theme.shell.compactTabsTop : 0
        anchors.leftMargin: root.compact ? 0 : ShellStyle.sideNavInset
        anchors.rightMargin: root.compact ? 0 : ShellStyle.sideNavInset
        clip: true
        // Only the rows the list shows are made: a row kept ready beyond its ends is hidden by
        // the clip but still visible to a screen reader, which reports it where the services
        // entry or the mini player is drawn. The view would also make the row that only touches
        // an end, and keep its current row (the tabs mark the shown branch themselves, so the
        // list has none); the margins of less than a pixel leave the first out.
        cacheBuffer: 0
        displayMarginBeginning: -1
        displayMarginEnd: -1
        currentIndex: -1
        spacing: Theme.shell.sideNavTabGap
        model: root.shell
        boundsBehavior: Flickable.StopAtBounds

        delegate: PcSideNavItem {
            required property int index
            required property string iconAsset
            required property string labelKey
            required property string fixedLabel
            required property bool selected

            width: ListView.view.width
            icon: iconAsset
            tabName: fixedLabel || qsTrId(labelKey)
            label: root.compact ? "" : tabName
            isSelected: selected
            compact: root.compact
            onClicked: root.shell.tap(index)
        }
    }

    // Tells that the tabs go on past the column's end: shown while the list holds more than
    // it shows, in the column's right margin beside the rows, where it hides no label.
    ScrollIndicator {
        objectName: "sideNavScrollIndicator"
        anchors.top: list.top
        anchors.bottom: list.bottom
        anchors.right: parent.right
        anchors.rightMargin: 1
        orientation: Qt.Vertical
        size: list.visibleArea.heightRatio
        position: list.visibleArea.yPosition
        active: true
    }

    PcSideNavItem {
        id: servicesEntry

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: foot.top
        anchors.leftMargin: root.compact ? 0 : ShellStyle.sideNavInset
        anchors.rightMargin: root.compact ? 0 : ShellStyle.sideNavInset
        anchors.bottomMargin: visible ? Theme.shell.sideNavTabGap : 0
        visible: root.shell.servicesEntryShown
        height: visible ? ShellStyle.sideNavItemHeight : 0
        icon: "assets/images/png/main_icon_vide.png"
        tabName: qsTrId("tab_service")
        label: root.compact ? "" : tabName
        isSelected: root.shell.servicesEntrySelected
        compact: root.compact
        onClicked: root.shell.openServices()
    }

    Loader {
        id: foot

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: ShellStyle.sideNavInset
        anchors.rightMargin: ShellStyle.sideNavInset
        anchors.bottomMargin: foot.visible && foot.item && foot.item.visible ? ShellStyle.updateFootMargin : 0
        visible: !root.compact
        height: foot.visible && foot.item ? foot.item.implicitHeight : 0
        Component.onCompleted: if (root.updateStatus)
            setSource("PcUpdateStatus.qml", { status: root.updateStatus })
    }
}

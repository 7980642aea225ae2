pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// One row of a queue list: thumbnail with its marks, title, artist and a line of source, time
// and quality marks. `face` is the row's QueueTileFace; `leading` (edit mode's checkbox)
// and `trailing` (sort mode's drag handle) are optional. Fixed at the queue row height.
Item {
    id: root

    property queueTileFace face
    property bool current: false
    property bool isPlayingNow: false
    property Component leading: null
    property Component trailing: null
    // The row body is tapped (only when `tappable`).
    property bool tappable: false
    signal tapped()
    property real rightPadding: QueueStyle.rowRightPadding
    property bool isRecommendTrack: false
    property bool isUnavailable: false
    property bool showDivider: false
    property bool dimOnHover: true
    readonly property bool hovered: hover.hovered
    readonly property string metaText: root.isRecommendTrack ? root.face.recommendMetaText
                                                             : root.face.metaText

    implicitHeight: QueueStyle.rowHeight
    height: QueueStyle.rowHeight
    opacity: root.isUnavailable || (root.dimOnHover && root.hovered) ? QueueStyle.dimmedOpacity : 1

    HoverHandler {
        id: hover
        enabled: root.dimOnHover
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    Item {
        id: body
        objectName: "queueTileBody"
        anchors.left: parent.left
        anchors.leftMargin: QueueStyle.rowLeftPadding
        anchors.right: root.trailing !== null ? trailingSlot.left : parent.right
        anchors.rightMargin: root.trailing !== null ? QueueStyle.trailingGap : root.rightPadding
        height: parent.height

        TapHandler {
            enabled: root.tappable
            onTapped: root.tapped()
        }

        // The keyboard's way to the row: Tab stops on it, Enter or Space taps it, a screen
        // reader reads its title and artist. It has no children, so pointers pass it by to the
        // tap handler and to the edit and sort controls.
        OrviaGestureDetector {
            objectName: "queueTileKeys"
            anchors.fill: parent
            behavior: OrviaGestureDetector.DeferToChild
            enabled: root.tappable
            Accessible.role: Accessible.Button
            Accessible.name: root.face.title
            Accessible.description: root.face.artist
            Accessible.ignored: !visible
            Accessible.focusable: true
            onTap: root.tapped()
        }

        Row {
            id: lead
            anchors.verticalCenter: parent.verticalCenter
            spacing: QueueStyle.gap

            // Repeaters of one or none make the leading and trailing controls, where a Loader
            // would refuse a component of a file that binds its components (Qt 6.4).
            Item {
                id: leadingSlot

                visible: root.leading !== null
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: leadingSlot.childrenRect.width
                implicitHeight: leadingSlot.childrenRect.height

                Repeater {
                    model: root.leading !== null ? 1 : 0
                    delegate: root.leading
                }
            }

            Item {
                objectName: "queueTileThumb"
                width: QueueStyle.thumbSize
                height: QueueStyle.thumbSize

                OrviaNetworkImage {
                    anchors.fill: parent
                    url: root.face.artUrl
                    radius: QueueStyle.thumbRadius
                    placeholderAsset: root.face.placeholder
                    decodeWidth: QueueStyle.thumbSize * 2
                }
                Rectangle {
                    objectName: "queueTileCurrentLayer"
                    visible: root.current
                    anchors.fill: parent
                    radius: QueueStyle.thumbRadius
                    color: QueueStyle.thumbScrim

                    PlayingIndicator {
                        objectName: "queueTileIndicator"
                        anchors.centerIn: parent
                        color: QueueStyle.accent
                        size: QueueStyle.indicatorSize
                        isPlaying: root.isPlayingNow
                    }
                }
                AppImage {
                    objectName: "queueTileUnavailable"
                    visible: root.isUnavailable
                    anchors.fill: parent
                    path: "assets/images/png/no_list_ico.png"
                }
                AppImage {
                    objectName: "queueTileVideoMark"
                    visible: root.face.isVideo
                    anchors.top: parent.top
                    anchors.right: parent.right
                    width: QueueStyle.videoMarkSize
                    height: QueueStyle.videoMarkSize
                    path: "assets/images/png/pu_ico23.png"
                }
            }

            AppImage {
                objectName: "queueTileExplicit"
                visible: root.face.isExplicit
                anchors.verticalCenter: parent.verticalCenter
                width: QueueStyle.explicitMarkSize
                height: QueueStyle.explicitMarkSize
                path: "assets/images/png/ico19.png"
            }
        }

        Column {
            anchors.left: lead.right
            anchors.leftMargin: root.face.isExplicit ? QueueStyle.explicitGap : QueueStyle.gap
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: QueueStyle.textLineGap

            KitText {
                objectName: "queueTileTitle"
                width: parent.width
                text: root.face.title
                font.pixelSize: QueueStyle.titleSize
                font.weight: Font.DemiBold
                color: root.current ? QueueStyle.accent : Theme.textPrimary
                maximumLineCount: 2
                wrapMode: Text.Wrap
            }
            KitText {
                objectName: "queueTileArtist"
                visible: text !== ""
                width: parent.width
                text: root.face.artist
                font.pixelSize: QueueStyle.artistSize
            }
            Row {
                objectName: "queueTileMeta"
                visible: root.face.hasMetaMarks || root.metaText !== ""
                width: parent.width
                spacing: QueueStyle.metaGap

                CardSourceBadge {
                    visible: root.face.playTypeIcon !== ""
                    path: root.face.playTypeIcon
                    badgeWidth: QueueStyle.badgeSize
                    badgeHeight: QueueStyle.badgeSize
                }
                CardSourceBadge {
                    visible: root.face.sourceBadge !== ""
                    path: root.face.sourceBadge
                    badgeWidth: QueueStyle.badgeSize
                    badgeHeight: QueueStyle.badgeSize
                }
                AppImage {
                    objectName: "queueTileHiRes"
                    visible: root.face.hiRes
                    anchors.verticalCenter: parent.verticalCenter
                    height: QueueStyle.hiResBadgeHeight
                    width: QueueStyle.hiResBadgeWidth
                    path: "assets/images/png/hires_ico1.png"
                }
                KitText {
                    objectName: "queueTileMetaText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.metaText
                    font.pixelSize: QueueStyle.artistSize
                    color: QueueStyle.subtleText
                }
                Rectangle {
                    objectName: "queueTileQuality"
                    visible: root.face.qualityChip !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: chip.implicitWidth + 2 * QueueStyle.chipPaddingHorizontal
                    height: chip.implicitHeight + 2 * QueueStyle.chipPaddingVertical
                    radius: height / 2
                    color: "transparent"
                    border.color: QueueStyle.divider

                    KitText {
                        id: chip
                        anchors.centerIn: parent
                        text: root.face.qualityChip
                        font.pixelSize: QueueStyle.chipTextSize
                        color: QueueStyle.subtleText
                    }
                }
            }
        }
    }

    Item {
        id: trailingSlot

        visible: root.trailing !== null
        anchors.right: parent.right
        anchors.rightMargin: root.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: trailingSlot.childrenRect.width
        implicitHeight: trailingSlot.childrenRect.height

        Repeater {
            model: root.trailing !== null ? 1 : 0
            delegate: root.trailing
        }
    }

    Rectangle {
        visible: root.showDivider
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: QueueStyle.divider
    }
}

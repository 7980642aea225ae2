pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The desktop row of one track: a cover (or its number), the title with its marks and a
// second line of source, hi-res, subtitle, duration, sample and quality. Hovering dims the
// tap area as feedback; the trailing control sits outside it and clears the hover.
//
// `leading`, `trailing` and `subtitleComponent` are made by Repeaters of one or none (Qt 6.4's
// Loader refuses a component of a file that binds its components), each in a holder as large
// as what it makes; a subtitle view takes its parent's width (`width: parent.width`).
Item {
    id: root

    property string imageUrl: ""
    property bool tappable: false
    property string placeholderAsset: "assets/images/png/defaltThumnail.png"
    property string subtitle: ""
    property string title: ""
    property Component subtitleComponent: null
    property string duration: ""
    property string quality: ""
    property string bugsQuality: ""
    property Component leading: null
    property Component trailing: null
    property string badgeAsset: ""
    property string hiresAsset: ""
    property string titleBadgeAsset: ""
    property string sampleAsset: ""
    property bool explicitContent: false
    property bool isCurrent: false
    property bool isPlaying: false
    property bool isPlayable: true
    property bool isNetworkRemote: false
    property real horizontalPadding: Theme.trackTile.sidePadding
    // -1: no number, the cover shows.
    property int trackNumber: -1
    readonly property bool hasTrackNumber: root.trackNumber >= 0
    readonly property bool hovered: tapHover.hovered && !trailingHover.hovered
    readonly property bool hasSecondLine: CardRules.trackTileHasSecondLine(
        root.badgeAsset.length > 0, root.hiresAsset.length > 0, root.sampleAsset.length > 0,
        root.subtitleComponent !== null, root.subtitle, root.duration, root.quality)

    signal tapped()

    implicitHeight: Theme.trackTile.height
    // Each row is a group of its own, named by its title: a reader tells the rows' buttons (their
    // "more" marks) apart by it.
    Accessible.role: Accessible.Grouping
    Accessible.ignored: !visible
    Accessible.name: root.title
    Accessible.description: root.subtitle

    Item {
        id: tapArea

        objectName: "trackTapArea"
        x: root.horizontalPadding
        width: root.width - 2 * root.horizontalPadding
               - (root.trailing !== null ? trailingSlot.width + Theme.trackTile.trailingGap : 0)
        height: root.height
        opacity: CardRules.trackTileOpacity(root.hasTrackNumber, root.isPlayable, root.hovered)

        OrviaGestureDetector {
            anchors.fill: parent
            enabled: root.tappable
            behavior: OrviaGestureDetector.Opaque
            // A row names itself by its title and subtitle.
            Accessible.role: Accessible.Button
            Accessible.ignored: !visible
            Accessible.name: root.title
            Accessible.description: root.subtitle
            Accessible.onPressAction: root.tapped()
            onTap: root.tapped()
        }
        HoverHandler { id: tapHover }

        Row {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 0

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
            Item { width: root.leading ? Theme.trackTile.leadingGap : 0; height: 1 }

            Item {
                id: slot

                objectName: "trackSlot"
                width: Theme.trackTile.coverSize
                height: Theme.trackTile.coverSize
                anchors.verticalCenter: parent.verticalCenter

                // With a number: the not-playable icon, the playing bars, or the number. What a
                // row does not show is not made (repeaters of one or none), as a list builds
                // many rows at once.
                Repeater {
                    model: root.hasTrackNumber && !root.isPlayable ? 1 : 0

                    AppImage {
                        anchors.fill: parent
                        path: "assets/images/png/no_list_ico.png"
                    }
                }
                Repeater {
                    model: root.hasTrackNumber && root.isPlayable && !root.isCurrent ? 1 : 0

                    KitText {
                        objectName: "trackNumber"
                        anchors.centerIn: parent
                        text: String(root.trackNumber)
                        font: TextStyles.bold(22)
                        lineHeight: 1
                    }
                }

                // Without: the cover and what lies over it.
                OrviaNetworkImage {
                    anchors.fill: parent
                    visible: !root.hasTrackNumber
                    url: visible ? root.imageUrl : ""
                    size: Theme.trackTile.coverSize
                    radius: Theme.card.radius
                    placeholderAsset: root.placeholderAsset
                    loadingSkeleton: false
                    stable: true
                }
                Repeater {
                    model: !root.hasTrackNumber && (root.isCurrent || root.isNetworkRemote) ? 1 : 0

                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.card.radius
                        color: Qt.rgba(0, 0, 0, 0.5)

                        AppImage {
                            anchors.centerIn: parent
                            width: Theme.trackTile.stateIconSize
                            height: Theme.trackTile.stateIconSize
                            visible: !root.isCurrent
                            path: "assets/images/png/play_ico_05.png"
                        }
                    }
                }
                // The playing bars of the current row, over its number or its dimmed cover:
                // made for that one row only, so a long list builds no indicator per row. (A
                // repeater of one, as Qt 6.4's Loader cannot make a bound file's inline item.)
                Repeater {
                    model: root.isCurrent && (!root.hasTrackNumber || root.isPlayable) ? 1 : 0

                    PlayingIndicator {
                        objectName: "trackPlayingIndicator"
                        anchors.centerIn: parent
                        color: CardTheme.gold
                        size: root.hasTrackNumber ? Theme.trackTile.numberIndicatorSize
                                                  : Theme.trackTile.coverIndicatorSize
                        isPlaying: root.isPlaying && visible
                    }
                }
                Repeater {
                    model: !root.hasTrackNumber && !root.isPlayable ? 1 : 0

                    AppImage {
                        anchors.fill: parent
                        path: "assets/images/png/no_list_ico.png"
                    }
                }
            }
            Item { width: Theme.trackTile.coverGap; height: 1 }

            Repeater {
                model: root.explicitContent ? 1 : 0

                AppImage {
                    width: Theme.trackTile.playTypeIconSize
                    height: Theme.trackTile.playTypeIconSize
                    anchors.verticalCenter: parent.verticalCenter
                    path: "assets/images/png/ico19.png"
                }
            }
            Item { width: root.explicitContent ? Theme.trackTile.explicitGap : 0; height: 1 }

            Column {
                id: texts

                anchors.verticalCenter: parent.verticalCenter
                width: tapArea.width - x
                spacing: Theme.trackTile.lineGap

                Row {
                    width: parent.width
                    spacing: 0

                    KitText {
                        objectName: "trackTitle"
                        width: Math.min(implicitWidth, parent.width - titleMarks.width)
                        text: root.title
                        font: TextStyles.regular(18)
                        lineHeight: 1
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        color: CardRules.trackTileTitleColor(root.hasTrackNumber, root.isPlayable,
                                                             root.isCurrent)
                    }
                    Row {
                        id: titleMarks

                        anchors.verticalCenter: parent.verticalCenter
                        Item {
                            width: root.bugsQuality.length > 0 ? Theme.trackTile.markGap : 0
                            height: 1
                        }
                        Repeater {
                            model: root.bugsQuality.length > 0 ? 1 : 0

                            QualityPill {
                                objectName: "bugsQualityPill"
                                label: root.bugsQuality
                            }
                        }
                        Item {
                            width: root.titleBadgeAsset.length > 0 ? Theme.trackTile.titleBadgeGap
                                                                   : 0
                            height: 1
                        }
                        Repeater {
                            model: root.titleBadgeAsset.length > 0 ? 1 : 0

                            KugouQualityBadge {
                                path: root.titleBadgeAsset
                                badgeWidth: Theme.card.kugouBadgeWidth
                                badgeHeight: Theme.card.kugouBadgeHeight
                            }
                        }
                    }
                }

                Row {
                    objectName: "trackSecondLine"
                    visible: root.hasSecondLine
                    width: parent.width
                    spacing: 0

                    CardSourceBadge {
                        visible: root.badgeAsset.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        path: root.badgeAsset
                        badgeWidth: Theme.trackTile.sourceBadgeWidth
                        badgeHeight: Theme.trackTile.sourceBadgeHeight
                    }
                    Item {
                        width: root.badgeAsset.length > 0 ? Theme.trackTile.markGap : 0
                        height: 1
                    }
                    Repeater {
                        model: root.hiresAsset.length > 0 ? 1 : 0

                        AppImage {
                            anchors.verticalCenter: parent.verticalCenter
                            path: root.hiresAsset
                            height: Theme.trackTile.badgeHeight
                            width: implicitHeight > 0 ? implicitWidth * height / implicitHeight
                                                      : height
                        }
                    }
                    Item {
                        width: root.hiresAsset.length > 0 ? Theme.trackTile.markGap : 0
                        height: 1
                    }
                    Item {
                        id: subtitleSlot

                        objectName: "trackSubtitleView"
                        visible: root.subtitleComponent !== null
                        // The rest of the line: the view has no width of its own.
                        width: Math.max(0, parent.width - x - Theme.trackTile.subtitleReserve)
                        implicitHeight: subtitleSlot.childrenRect.height
                        anchors.verticalCenter: parent.verticalCenter

                        Repeater {
                            model: root.subtitleComponent !== null ? 1 : 0
                            delegate: root.subtitleComponent
                        }
                    }
                    KitText {
                        objectName: "trackSubtitle"
                        visible: CardRules.trackTileShowsSubtitle(root.subtitle,
                                                                  root.subtitleComponent !== null)
                        width: Math.min(implicitWidth,
                                        texts.width - Theme.trackTile.subtitleReserve)
                        text: root.subtitle
                        font: TextStyles.regular(14)
                        color: CardTheme.trackSubtitle
                        lineHeight: 1
                    }
                    Item {
                        width: root.duration.length > 0 ? Theme.trackTile.durationGap : 0
                        height: 1
                    }
                    KitText {
                        visible: root.duration.length > 0
                        text: root.duration
                        font: TextStyles.regular(14)
                        color: CardTheme.trackSubtitle
                    }
                    Item {
                        width: root.sampleAsset.length > 0 ? Theme.trackTile.sampleGap : 0
                        height: 1
                    }
                    Repeater {
                        model: root.sampleAsset.length > 0 ? 1 : 0

                        AppImage {
                            anchors.verticalCenter: parent.verticalCenter
                            path: root.sampleAsset
                            height: Theme.trackTile.badgeHeight
                            width: implicitHeight > 0 ? implicitWidth * height / implicitHeight
                                                      : height
                        }
                    }
                    Item { width: root.quality.length > 0 ? Theme.trackTile.markGap : 0; height: 1 }
                    Repeater {
                        model: root.quality.length > 0 ? 1 : 0

                        QualityPill {
                            objectName: "qualityPill"
                            anchors.verticalCenter: parent.verticalCenter
                            label: root.quality
                        }
                    }
                }
            }
        }
    }

    Item {
        id: trailingSlot

        objectName: "trackTrailing"
        x: root.width - root.horizontalPadding - width
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: trailingSlot.childrenRect.width
        implicitHeight: trailingSlot.childrenRect.height

        Repeater {
            model: root.trailing !== null ? 1 : 0
            delegate: root.trailing
        }

        HoverHandler { id: trailingHover }
    }
}

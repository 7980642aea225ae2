#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the player screens and the mini player bar, as Theme.player (the QML value type
// playerMetrics). The values that the player's own styles (PlayerScreenStyle, PlayerPanelStyle)
// already name stay there.
struct PlayerMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(playerMetrics)

    Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(int tabMargin MEMBER tabMargin CONSTANT)
    Q_PROPERTY(int tabSpacing MEMBER tabSpacing CONSTANT)
    Q_PROPERTY(int coverTopGap MEMBER coverTopGap CONSTANT)
    Q_PROPERTY(int searchAnimationSize MEMBER searchAnimationSize CONSTANT)
    Q_PROPERTY(int searchBarGap MEMBER searchBarGap CONSTANT)
    Q_PROPERTY(int searchBarWidth MEMBER searchBarWidth CONSTANT)
    Q_PROPERTY(int headerEndMargin MEMBER headerEndMargin CONSTANT)
    Q_PROPERTY(int headerActionGap MEMBER headerActionGap CONSTANT)
    Q_PROPERTY(int tabBarInset MEMBER tabBarInset CONSTANT)
    Q_PROPERTY(int tabPillPadding MEMBER tabPillPadding CONSTANT)
    Q_PROPERTY(int actionHighlightRadius MEMBER actionHighlightRadius CONSTANT)
    Q_PROPERTY(int signalPathWidth MEMBER signalPathWidth CONSTANT)
    Q_PROPERTY(int signalLineWidth MEMBER signalLineWidth CONSTANT)
    Q_PROPERTY(int signalTextGap MEMBER signalTextGap CONSTANT)
    Q_PROPERTY(qreal miniTrackShare MEMBER miniTrackShare CONSTANT)
    Q_PROPERTY(int miniBlurRadius MEMBER miniBlurRadius CONSTANT)
    Q_PROPERTY(int miniSeekMaxWidth MEMBER miniSeekMaxWidth CONSTANT)
    Q_PROPERTY(int miniSeekHeight MEMBER miniSeekHeight CONSTANT)
    Q_PROPERTY(int miniCompactStackHeight MEMBER miniCompactStackHeight CONSTANT)
    Q_PROPERTY(int miniCompactTransportBottom MEMBER miniCompactTransportBottom CONSTANT)
    Q_PROPERTY(int miniCompactSeekHeight MEMBER miniCompactSeekHeight CONSTANT)
    Q_PROPERTY(int miniQueueButtonWidth MEMBER miniQueueButtonWidth CONSTANT)
    Q_PROPERTY(int miniTrackInset MEMBER miniTrackInset CONSTANT)
    Q_PROPERTY(int miniTrackGap MEMBER miniTrackGap CONSTANT)
    Q_PROPERTY(int miniCoverSize MEMBER miniCoverSize CONSTANT)
    Q_PROPERTY(int miniCoverRadius MEMBER miniCoverRadius CONSTANT)
    Q_PROPERTY(int miniTitleEndGap MEMBER miniTitleEndGap CONSTANT)
    Q_PROPERTY(int transportGap MEMBER transportGap CONSTANT)
    Q_PROPERTY(int transportGapCompact MEMBER transportGapCompact CONSTANT)
    Q_PROPERTY(int transportButtonWidth MEMBER transportButtonWidth CONSTANT)
    Q_PROPERTY(int dragPillMinWidth MEMBER dragPillMinWidth CONSTANT)
    Q_PROPERTY(int dragPillMinHeight MEMBER dragPillMinHeight CONSTANT)
    Q_PROPERTY(int dragPillPaddingHorizontal MEMBER dragPillPaddingHorizontal CONSTANT)
    Q_PROPERTY(int dragPillPaddingVertical MEMBER dragPillPaddingVertical CONSTANT)
    Q_PROPERTY(int dragPillGap MEMBER dragPillGap CONSTANT)
    Q_PROPERTY(int dragPillIconSize MEMBER dragPillIconSize CONSTANT)
    Q_PROPERTY(int badgeGap MEMBER badgeGap CONSTANT)
    Q_PROPERTY(int desktopBadgeGap MEMBER desktopBadgeGap CONSTANT)
    Q_PROPERTY(int sourceMarkSize MEMBER sourceMarkSize CONSTANT)
    Q_PROPERTY(int hiResMarkWidth MEMBER hiResMarkWidth CONSTANT)
    Q_PROPERTY(int hiResMarkHeight MEMBER hiResMarkHeight CONSTANT)
    Q_PROPERTY(int mqaMarkWidth MEMBER mqaMarkWidth CONSTANT)
    Q_PROPERTY(int mqaMarkHeight MEMBER mqaMarkHeight CONSTANT)
    Q_PROPERTY(int holdButtonSize MEMBER holdButtonSize CONSTANT)
    Q_PROPERTY(int volumeRowWidth MEMBER volumeRowWidth CONSTANT)
    Q_PROPERTY(int volumeRowHeight MEMBER volumeRowHeight CONSTANT)
    Q_PROPERTY(int volumeRowGap MEMBER volumeRowGap CONSTANT)
    Q_PROPERTY(int volumeValueWidth MEMBER volumeValueWidth CONSTANT)
    Q_PROPERTY(int sliderTrackHeight MEMBER sliderTrackHeight CONSTANT)
    Q_PROPERTY(int sliderThumbWidth MEMBER sliderThumbWidth CONSTANT)
    Q_PROPERTY(int sliderThumbHeight MEMBER sliderThumbHeight CONSTANT)
    Q_PROPERTY(int seekSectionWidth MEMBER seekSectionWidth CONSTANT)
    Q_PROPERTY(int seekSectionHeight MEMBER seekSectionHeight CONSTANT)
    Q_PROPERTY(int seekSliderHeight MEMBER seekSliderHeight CONSTANT)
    Q_PROPERTY(int seekTimeGap MEMBER seekTimeGap CONSTANT)
    Q_PROPERTY(int seekBadgeGap MEMBER seekBadgeGap CONSTANT)
    Q_PROPERTY(int trackInfoGap MEMBER trackInfoGap CONSTANT)
    Q_PROPERTY(int trackInfoGapCentred MEMBER trackInfoGapCentred CONSTANT)
    Q_PROPERTY(int titleMarkGap MEMBER titleMarkGap CONSTANT)
    Q_PROPERTY(int titleSourceMarkSize MEMBER titleSourceMarkSize CONSTANT)
    Q_PROPERTY(int titleHiResMarkWidth MEMBER titleHiResMarkWidth CONSTANT)
    Q_PROPERTY(int titleHiResMarkHeight MEMBER titleHiResMarkHeight CONSTANT)
    Q_PROPERTY(int vlcMarkWidth MEMBER vlcMarkWidth CONSTANT)
    Q_PROPERTY(int vlcMarkHeight MEMBER vlcMarkHeight CONSTANT)
    Q_PROPERTY(int streamTitleGap MEMBER streamTitleGap CONSTANT)
    Q_PROPERTY(int artistRowGap MEMBER artistRowGap CONSTANT)
    Q_PROPERTY(int albumArtistGap MEMBER albumArtistGap CONSTANT)
    Q_PROPERTY(int trailingGap MEMBER trailingGap CONSTANT)
    Q_PROPERTY(int artistDialogMaxWidth MEMBER artistDialogMaxWidth CONSTANT)
    Q_PROPERTY(int artistDialogPadding MEMBER artistDialogPadding CONSTANT)
    Q_PROPERTY(int artistDialogRadius MEMBER artistDialogRadius CONSTANT)
    Q_PROPERTY(int artistRowHeight MEMBER artistRowHeight CONSTANT)
    Q_PROPERTY(int artistTextInset MEMBER artistTextInset CONSTANT)
    Q_PROPERTY(int openAppPadding MEMBER openAppPadding CONSTANT)
    Q_PROPERTY(int openAppHeight MEMBER openAppHeight CONSTANT)

public:
    // The player's icons: transport, queue and volume.
    int iconSize = 24;

    // The now-playing tab: its margin, the gap between the artwork and the lines below it, the
    // gap under the action row; the song search's animation (its box, the gap between its bars
    // and their width).
    int tabMargin = 10;
    int tabSpacing = 5;
    int coverTopGap = 10;
    int searchAnimationSize = 150;
    int searchBarGap = 18;
    int searchBarWidth = 20;

    // The player's header and tab bar: the remote's margin from the right edge, the gap
    // between the header's actions, the band above and below the tab pills, a pill's side
    // padding; the corner of a highlighted action button.
    int headerEndMargin = 10;
    int headerActionGap = 6;
    int tabBarInset = 8;
    int tabPillPadding = 16;
    int actionHighlightRadius = 6;

    // The signal path dialog: its width without a parent, the line joining two steps, the gap
    // between a step's label and value.
    int signalPathWidth = 320;
    int signalLineWidth = 2;
    int signalTextGap = 2;

    // The mini player bar: the share of its width the cover and titles take, the blur of its
    // backdrop, the seek bar beside the transport, the compact layout's transport over the seek
    // bar (their whole height, the gap under the transport, the seek bar's height), the queue
    // button; the cover (its inset from the left, the gap to the titles, its size and corner)
    // and the room the titles leave at their end; the transport (the gaps between its buttons
    // and a button's width).
    qreal miniTrackShare = 0.3;
    int miniBlurRadius = 60;
    int miniSeekMaxWidth = 778;
    int miniSeekHeight = 50;
    int miniCompactStackHeight = 76;
    int miniCompactTransportBottom = 8;
    int miniCompactSeekHeight = 44;
    int miniQueueButtonWidth = 48;
    int miniTrackInset = 8;
    int miniTrackGap = 8;
    int miniCoverSize = 79;
    int miniCoverRadius = 4;
    int miniTitleEndGap = 24;
    int transportGap = 25;
    int transportGapCompact = 30;
    int transportButtonWidth = 36;

    // The value pill of a seek or volume drag: its least size, its padding, the gap between
    // the volume icon and the value, the icon.
    int dragPillMinWidth = 200;
    int dragPillMinHeight = 80;
    int dragPillPaddingHorizontal = 24;
    int dragPillPaddingVertical = 12;
    int dragPillGap = 8;
    int dragPillIconSize = 36;

    // The audio badges: the gap between their parts (between the seek times, and on the
    // desktop above the title), the source mark, the hi-res and MQA marks.
    int badgeGap = 4;
    int desktopBadgeGap = 6;
    int sourceMarkSize = 22;
    int hiResMarkWidth = 34;
    int hiResMarkHeight = 18;
    int mqaMarkWidth = 28;
    int mqaMarkHeight = 14;

    // The volume row: its "-" and "+" buttons, its size, the gap between its parts, the value's
    // column; the sliders' track and thumb.
    int holdButtonSize = 36;
    int volumeRowWidth = 360;
    int volumeRowHeight = 44;
    int volumeRowGap = 8;
    int volumeValueWidth = 48;
    int sliderTrackHeight = 3;
    int sliderThumbWidth = 30;
    int sliderThumbHeight = 20;

    // The seek section of the player tab: its size, the slider's height, the gap between the
    // slider and the times, the gap between a time and the quality badge.
    int seekSectionWidth = 400;
    int seekSectionHeight = 64;
    int seekSliderHeight = 36;
    int seekTimeGap = 2;
    int seekBadgeGap = 8;

    // The track information: the gap between its lines (start-aligned, centred), the marks
    // before a scrolling title and the gap between them, the VLC mark, the gaps of the stream
    // title row, of the artist row, between the album and the artist, between the trailing
    // buttons.
    int trackInfoGap = 8;
    int trackInfoGapCentred = 4;
    int titleMarkGap = 6;
    int titleSourceMarkSize = 24;
    int titleHiResMarkWidth = 38;
    int titleHiResMarkHeight = 20;
    int vlcMarkWidth = 48;
    int vlcMarkHeight = 20;
    int streamTitleGap = 4;
    int artistRowGap = 8;
    int albumArtistGap = 2;
    int trailingGap = 4;

    // The artist picker: its widest, padding and corner, a row's height and the inset of its
    // text on both sides.
    int artistDialogMaxWidth = 420;
    int artistDialogPadding = 12;
    int artistDialogRadius = 12;
    int artistRowHeight = 48;
    int artistTextInset = 12;

    // The "open the app" pill: its side padding and height.
    int openAppPadding = 24;
    int openAppHeight = 44;
};

} // namespace orvia

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the desktop detail page's frame, item list and sticky bar, as Theme.detailView
// (the QML value type detailViewMetrics). In logical pixels.
struct DetailViewMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(detailViewMetrics)

    Q_PROPERTY(int rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(qreal cardAspect MEMBER cardAspect CONSTANT)
    Q_PROPERTY(int videoTextHeight MEMBER videoTextHeight CONSTANT)
    Q_PROPERTY(qreal videoAspect MEMBER videoAspect CONSTANT)
    Q_PROPERTY(int cellGap MEMBER cellGap CONSTANT)
    Q_PROPERTY(int discHeaderTop MEMBER discHeaderTop CONSTANT)
    Q_PROPERTY(int discHeaderBottom MEMBER discHeaderBottom CONSTANT)
    Q_PROPERTY(int discIconSize MEMBER discIconSize CONSTANT)
    Q_PROPERTY(int discIconGap MEMBER discIconGap CONSTANT)
    Q_PROPERTY(int discTitleSize MEMBER discTitleSize CONSTANT)
    Q_PROPERTY(int workTitleSize MEMBER workTitleSize CONSTANT)
    Q_PROPERTY(int emptyGap MEMBER emptyGap CONSTANT)
    Q_PROPERTY(int failedHeight MEMBER failedHeight CONSTANT)
    Q_PROPERTY(int bottomGap MEMBER bottomGap CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)
    Q_PROPERTY(int stickyHeight MEMBER stickyHeight CONSTANT)
    Q_PROPERTY(int stickyCover MEMBER stickyCover CONSTANT)
    Q_PROPERTY(int stickyCoverRadius MEMBER stickyCoverRadius CONSTANT)
    Q_PROPERTY(int stickySidePadding MEMBER stickySidePadding CONSTANT)
    Q_PROPERTY(int stickyGap MEMBER stickyGap CONSTANT)
    Q_PROPERTY(int stickyTitleSize MEMBER stickyTitleSize CONSTANT)
    Q_PROPERTY(int stickySubtitleSize MEMBER stickySubtitleSize CONSTANT)
    Q_PROPERTY(int stickyButtonHeight MEMBER stickyButtonHeight CONSTANT)
    Q_PROPERTY(int stickyButtonPadding MEMBER stickyButtonPadding CONSTANT)
    Q_PROPERTY(int stickyIconSize MEMBER stickyIconSize CONSTANT)
    Q_PROPERTY(int headerBand MEMBER headerBand CONSTANT)
    Q_PROPERTY(int headerTop MEMBER headerTop CONSTANT)
    Q_PROPERTY(int headerGap MEMBER headerGap CONSTANT)
    Q_PROPERTY(int headerLineGap MEMBER headerLineGap CONSTANT)
    Q_PROPERTY(int headerTextSize MEMBER headerTextSize CONSTANT)
    Q_PROPERTY(int headerArtistsSize MEMBER headerArtistsSize CONSTANT)
    Q_PROPERTY(int badgeHeight MEMBER badgeHeight CONSTANT)
    Q_PROPERTY(int hiresBadge MEMBER hiresBadge CONSTANT)
    Q_PROPERTY(int ownerAvatar MEMBER ownerAvatar CONSTANT)
    Q_PROPERTY(int tagHeight MEMBER tagHeight CONSTANT)
    Q_PROPERTY(int tagPadding MEMBER tagPadding CONSTANT)
    Q_PROPERTY(int playRowMaxWidth MEMBER playRowMaxWidth CONSTANT)
    Q_PROPERTY(int playRowWideHeight MEMBER playRowWideHeight CONSTANT)
    Q_PROPERTY(int playRowNarrowHeight MEMBER playRowNarrowHeight CONSTANT)
    Q_PROPERTY(int playRowWideIcon MEMBER playRowWideIcon CONSTANT)
    Q_PROPERTY(int playRowNarrowIcon MEMBER playRowNarrowIcon CONSTANT)
    Q_PROPERTY(int playRowWideText MEMBER playRowWideText CONSTANT)
    Q_PROPERTY(int playRowNarrowText MEMBER playRowNarrowText CONSTANT)
    Q_PROPERTY(int countRowHeight MEMBER countRowHeight CONSTANT)
    Q_PROPERTY(int countSize MEMBER countSize CONSTANT)
    Q_PROPERTY(int kugouCountSize MEMBER kugouCountSize CONSTANT)
    Q_PROPERTY(int durationSize MEMBER durationSize CONSTANT)
    Q_PROPERTY(int sortLabelSize MEMBER sortLabelSize CONSTANT)
    Q_PROPERTY(int iconBox MEMBER iconBox CONSTANT)
    Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(int heartSize MEMBER heartSize CONSTANT)
    Q_PROPERTY(int sectionGap MEMBER sectionGap CONSTANT)
    Q_PROPERTY(int sectionHeaderTop MEMBER sectionHeaderTop CONSTANT)
    Q_PROPERTY(int sectionHeaderBottom MEMBER sectionHeaderBottom CONSTANT)
    Q_PROPERTY(int coverCounterIcon MEMBER coverCounterIcon CONSTANT)
    Q_PROPERTY(int coverCounterPadding MEMBER coverCounterPadding CONSTANT)
    Q_PROPERTY(int coverCounterText MEMBER coverCounterText CONSTANT)
    Q_PROPERTY(int sourceIcon MEMBER sourceIcon CONSTANT)

public:
    // A plain track row's fixed height, a card cell's width to height, the text under a video
    // grid picture, a video picture's height to width, the room between grid cells.
    int rowHeight = 80;
    qreal cardAspect = 0.72;
    int videoTextHeight = 84;
    qreal videoAspect = 9.0 / 16.0;
    int cellGap = 16;
    // A disc header: room above and below, the disc icon and its gap, the title and the work.
    int discHeaderTop = 16;
    int discHeaderBottom = 8;
    int discIconSize = 20;
    int discIconGap = 8;
    int discTitleSize = 16;
    int workTitleSize = 14;
    // Around the empty message; the block of a failed load's words and Retry; under the last
    // part of the body; the loading indicator.
    int emptyGap = 32;
    int failedHeight = 200;
    int bottomGap = 24;
    int loadingSize = 50;
    // The sticky bar: its height, its cover and corner, side room, gaps, texts and buttons.
    int stickyHeight = 72;
    int stickyCover = 48;
    int stickyCoverRadius = 4;
    int stickySidePadding = 24;
    int stickyGap = 12;
    int stickyTitleSize = 16;
    int stickySubtitleSize = 13;
    int stickyButtonHeight = 36;
    int stickyButtonPadding = 16;
    int stickyIconSize = 20;
    // The header band: its height, the room above it, beside the picture and between lines,
    // the info texts, the artists, the quality and hi-res badges, the owner's avatar, the tags.
    int headerBand = 400;
    int headerTop = 24;
    int headerGap = 32;
    int headerLineGap = 8;
    int headerTextSize = 14;
    int headerArtistsSize = 18;
    int badgeHeight = 20;
    int hiresBadge = 36;
    int ownerAvatar = 30;
    int tagHeight = 28;
    int tagPadding = 12;
    // The play row: at most this wide; wide and narrow heights, icons and texts.
    int playRowMaxWidth = 497;
    int playRowWideHeight = 50;
    int playRowNarrowHeight = 36;
    int playRowWideIcon = 22;
    int playRowNarrowIcon = 16;
    int playRowWideText = 17;
    int playRowNarrowText = 14;
    // The track-count row: its height, the count (Kugou's larger), the duration, the album
    // order's label, the icon buttons (icon in its tap square), the heart.
    int countRowHeight = 56;
    int countSize = 16;
    int kugouCountSize = 22;
    int durationSize = 13;
    int sortLabelSize = 12;
    int iconBox = 40;
    int iconSize = 24;
    int heartSize = 28;
    // Before the related sections, and around their header rows.
    int sectionGap = 8;
    int sectionHeaderTop = 20;
    int sectionHeaderBottom = 12;
    // A paged cover's counter (icon, room around it, number); the source mark of the info line.
    int coverCounterIcon = 16;
    int coverCounterPadding = 8;
    int coverCounterText = 13;
    int sourceIcon = 20;

    friend bool operator==(const DetailViewMetrics &, const DetailViewMetrics &) = default;
};

} // namespace orvia

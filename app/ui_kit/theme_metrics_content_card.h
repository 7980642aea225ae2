#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the content cards and rows built on the kit's cards, and of the tag, chip,
// credits and genre layouts of the module sections, as Theme.contentCard. In logical pixels.
struct ContentCardMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(contentCardMetrics)

    Q_PROPERTY(int deleteSize MEMBER deleteSize CONSTANT)
    Q_PROPERTY(int deleteTop MEMBER deleteTop CONSTANT)
    Q_PROPERTY(int videoGridDeleteTop MEMBER videoGridDeleteTop CONSTANT)
    Q_PROPERTY(qreal blurSigma MEMBER blurSigma CONSTANT)
    Q_PROPERTY(int blurRadius MEMBER blurRadius CONSTANT)
    Q_PROPERTY(int blurSamples MEMBER blurSamples CONSTANT)
    Q_PROPERTY(int blurDecodeWidth MEMBER blurDecodeWidth CONSTANT)
    Q_PROPERTY(qreal veilOpacity MEMBER veilOpacity CONSTANT)
    Q_PROPERTY(int likeIconSize MEMBER likeIconSize CONSTANT)
    Q_PROPERTY(int statsGap MEMBER statsGap CONSTANT)
    Q_PROPERTY(int statsDividerHeight MEMBER statsDividerHeight CONSTANT)
    Q_PROPERTY(int subtitleSize MEMBER subtitleSize CONSTANT)
    Q_PROPERTY(int rowMoreSize MEMBER rowMoreSize CONSTANT)
    Q_PROPERTY(int musicVideoSize MEMBER musicVideoSize CONSTANT)
    Q_PROPERTY(int trailingGap MEMBER trailingGap CONSTANT)
    Q_PROPERTY(int albumTileHiresSize MEMBER albumTileHiresSize CONSTANT)
    Q_PROPERTY(int featuredWidth MEMBER featuredWidth CONSTANT)
    Q_PROPERTY(int featuredBadgeHeight MEMBER featuredBadgeHeight CONSTANT)
    Q_PROPERTY(int featuredBadgeInset MEMBER featuredBadgeInset CONSTANT)
    Q_PROPERTY(int featuredTextGap MEMBER featuredTextGap CONSTANT)
    Q_PROPERTY(int videoGridBadgeLarge MEMBER videoGridBadgeLarge CONSTANT)
    Q_PROPERTY(int videoGridBadge MEMBER videoGridBadge CONSTANT)
    Q_PROPERTY(int videoAlbumSideInset MEMBER videoAlbumSideInset CONSTANT)
    Q_PROPERTY(int videoAlbumRadius MEMBER videoAlbumRadius CONSTANT)
    Q_PROPERTY(int videoAlbumGap MEMBER videoAlbumGap CONSTANT)
    Q_PROPERTY(int videoAlbumTitleSize MEMBER videoAlbumTitleSize CONSTANT)
    Q_PROPERTY(int videoAlbumSubtitleSize MEMBER videoAlbumSubtitleSize CONSTANT)
    Q_PROPERTY(qreal videoAlbumLineHeight MEMBER videoAlbumLineHeight CONSTANT)
    Q_PROPERTY(int sectionInset MEMBER sectionInset CONSTANT)
    Q_PROPERTY(int tagGap MEMBER tagGap CONSTANT)
    Q_PROPERTY(int tagHeight MEMBER tagHeight CONSTANT)
    Q_PROPERTY(int tagHeightTablet MEMBER tagHeightTablet CONSTANT)
    Q_PROPERTY(int tagFontSize MEMBER tagFontSize CONSTANT)
    Q_PROPERTY(int tagFontSizeTablet MEMBER tagFontSizeTablet CONSTANT)
    Q_PROPERTY(int tagRadius MEMBER tagRadius CONSTANT)
    Q_PROPERTY(int tagTextInset MEMBER tagTextInset CONSTANT)
    Q_PROPERTY(qreal tagGlowStop MEMBER tagGlowStop CONSTANT)
    Q_PROPERTY(int chipHeight MEMBER chipHeight CONSTANT)
    Q_PROPERTY(int chipGap MEMBER chipGap CONSTANT)
    Q_PROPERTY(int chipPadding MEMBER chipPadding CONSTANT)
    Q_PROPERTY(int chipFontSize MEMBER chipFontSize CONSTANT)
    Q_PROPERTY(int creditRoleSize MEMBER creditRoleSize CONSTANT)
    Q_PROPERTY(int creditNameSize MEMBER creditNameSize CONSTANT)
    Q_PROPERTY(int creditGap MEMBER creditGap CONSTANT)
    Q_PROPERTY(int genreGap MEMBER genreGap CONSTANT)
    Q_PROPERTY(int genrePadding MEMBER genrePadding CONSTANT)
    Q_PROPERTY(int genreFontSize MEMBER genreFontSize CONSTANT)
    Q_PROPERTY(int genreRadius MEMBER genreRadius CONSTANT)
    Q_PROPERTY(int hoverMoreSize MEMBER hoverMoreSize CONSTANT)
    Q_PROPERTY(int hoverMoreRight MEMBER hoverMoreRight CONSTANT)

public:
    // The delete button over a card's top-right corner in a delete selection, and its distance
    // from the top on item cards and on video grid cards.
    int deleteSize = 24;
    int deleteTop = 2;
    int videoGridDeleteTop = 7;
    // The blurred playlist cover: the blur's strength (its standard deviation), the kernel
    // that carries it, the small width its picture is decoded at and the black veil over it.
    qreal blurSigma = 18;
    int blurRadius = 36;
    int blurSamples = 37;
    int blurDecodeWidth = 64;
    qreal veilOpacity = 0.18;
    // The playlist line: the like icon, the gaps round the divider and the divider's height,
    // and its text size.
    int likeIconSize = 18;
    int statsGap = 6;
    int statsDividerHeight = 10;
    int subtitleSize = 12;
    // A track row's trailing controls: the more button, the music-video button before it and
    // the gap between them; the hi-res mark at an album row's end.
    int rowMoreSize = 24;
    int musicVideoSize = 30;
    int trailingGap = 4;
    int albumTileHiresSize = 24;
    // The featured video card, its badge and the gap above its texts.
    int featuredWidth = 280;
    int featuredBadgeHeight = 40;
    int featuredBadgeInset = 4;
    int featuredTextGap = 6;
    // The source badge of a video grid card, in its large and normal widths.
    int videoGridBadgeLarge = 45;
    int videoGridBadge = 30;
    // The portrait video album card: the free space beside its cover, the cover's corners, the
    // gaps between cover, title and subtitle, the two text sizes and their line height.
    int videoAlbumSideInset = 12;
    int videoAlbumRadius = 4;
    int videoAlbumGap = 6;
    int videoAlbumTitleSize = 13;
    int videoAlbumSubtitleSize = 12;
    qreal videoAlbumLineHeight = 1.6;
    // The side inset of the tag and genre grids.
    int sectionInset = 16;
    // Tag tiles: the gap between them, their height and text size (normal and tablet), their
    // corners and text inset, and where the white glow their gradient starts with ends.
    int tagGap = 8;
    int tagHeight = 52;
    int tagHeightTablet = 60;
    int tagFontSize = 12;
    int tagFontSizeTablet = 14;
    int tagRadius = 8;
    int tagTextInset = 8;
    qreal tagGlowStop = 0.3;
    // Chips: height, gap between chips and rows, side padding of the text, text size.
    int chipHeight = 30;
    int chipGap = 8;
    int chipPadding = 16;
    int chipFontSize = 11;
    // Credits: role and name sizes, the space after each role.
    int creditRoleSize = 12;
    int creditNameSize = 13;
    int creditGap = 12;
    // Genre buttons: the gap between them, the padding above and below the label, the label
    // size, the corners.
    int genreGap = 10;
    int genrePadding = 10;
    int genreFontSize = 12;
    int genreRadius = 8;
    // The more button of a card's hover overlay, and its distance from the overlay's right.
    int hoverMoreSize = 28;
    int hoverMoreRight = 8;

    friend bool operator==(const ContentCardMetrics &, const ContentCardMetrics &) = default;
};

} // namespace orvia

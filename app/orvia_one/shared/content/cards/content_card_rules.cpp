/*
 * Works out texts, colours and measurements for content cards from an item's face and the sizes
 * passed in. The methods are const and keep nothing between calls, so they can be called in any
 * order. The insets and inner radius of the blurred cover hang on whether the item comes from
 * Qobuz, and the video album inset builds on the image width given here.
 */
#include "orvia_one/shared/content/cards/content_card_rules.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/cards/content_item_marks.h"
#include "orvia_one/shared/content/cards/content_raw_reads.h"
#include "orvia_one/shared/content/cards/section_layouts.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Qobuz's cover keeps its own square picture framed left and right; the video services'
// wide pictures sit inside a margin all round.
bool framedQobuz(const ContentItemFace &face)
{
    return contentItemSource(face.item) == u"QOBUZ"_s;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlaylistSubtitleLine ContentCardRules::playlistLine(
    const ContentItemFace &face, bool showStats, bool byPrefix, const QString &memberId) const
{
    return playlistSubtitleLine(face.item, showStats, byPrefix, memberId);
}

// A playlist of another member shows its owner instead of its subtitle, and falls back to the
// subtitle when the owner's name is missing or blank. The member's own playlist shows nothing.
QString ContentCardRules::overlaySubtitle(
    const ContentItemFace &face, const QString &memberId) const
{
    if (!face.isPlaylist)
        return face.subtitle;
    if (contentItemIsOwnPlaylist(face.item, memberId))
        return {};
    const QString owner = trimmedText(presentMember(face.item.raw, "ownerName"));
    return owner.isEmpty() ? face.subtitle : owner;
}

bool ContentCardRules::hoverBackgroundTap(const ContentItemFace &face, bool customPlay) const
{
    return !customPlay && !face.isTrackOrVideo;
}

qreal ContentCardRules::blurInsetHorizontal(const ContentItemFace &face, qreal width) const
{
    return framedQobuz(face) ? 15 : width * 0.05;
}

// Taken from the width as well, so a cover not from Qobuz has an equal margin all round: a width
// of 200 gives 10 here and 10 horizontally, whatever the height.
qreal ContentCardRules::blurInsetVertical(const ContentItemFace &face, qreal width) const
{
    return framedQobuz(face) ? 0 : width * 0.05;
}

qreal ContentCardRules::blurInnerRadius(const ContentItemFace &face) const
{
    return framedQobuz(face) ? 10 : 0;
}

// A padding of exactly 16 gives way to the side inset, and another value is kept: 16 with an inset
// of 24 gives 24, while 12 stays 12.
qreal ContentCardRules::trackTilePadding(qreal padding, qreal sideInset) const
{
    return padding == 16 ? sideInset : padding;
}

qreal ContentCardRules::tagTileWidth(qreal availableWidth, bool tablet) const
{
    return qobuzTagTileWidth(availableWidth, tablet);
}

QColor ContentCardRules::tagTileStart(int index) const
{
    return qobuzTagTileColors(index).first;
}

QColor ContentCardRules::tagTileEnd(int index) const
{
    return qobuzTagTileColors(index).second;
}

int ContentCardRules::chipRows(int rows) const
{
    return sectionChipRows(rows);
}

qreal ContentCardRules::chipBandHeight(int rows) const
{
    return sectionChipBandHeight(rows);
}

qreal ContentCardRules::genreButtonWidth(qreal availableWidth, bool tablet) const
{
    return classicGenreButtonWidth(availableWidth, tablet);
}

qreal ContentCardRules::videoAlbumImageWidth(qreal cardWidth) const
{
    return contentVideoAlbumImageWidth(cardWidth);
}

// Splits the leftover width evenly to centre the image: on a card of 200, an image of 160 would
// leave 20 on each side.
qreal ContentCardRules::videoAlbumInset(qreal cardWidth) const
{
    return (cardWidth - videoAlbumImageWidth(cardWidth)) / 2;
}

qreal ContentCardRules::videoAlbumImageHeight(qreal cardWidth) const
{
    return contentVideoAlbumImageHeight(cardWidth);
}

qreal ContentCardRules::videoAlbumExtent(qreal cardWidth) const
{
    return contentVideoAlbumExtent(cardWidth);
}

} // namespace orvia

#include "moc_content_card_rules.cpp"

/*
 * Works out what cards and rows draw of a content item, so that QML binds to finished values and
 * reads no raw data itself. The single entry point copies the item, then asks the mark, raw-read
 * and layout helpers for one answer after another. Their empty optionals become empty strings or
 * zeros on the way, which a card takes as nothing to draw.
 */
#include "orvia_one/shared/content/cards/content_item_face.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/action_sheet/more_action_rules.h"
#include "orvia_one/shared/content/cards/content_item_marks.h"
#include "orvia_one/shared/content/cards/content_raw_reads.h"
#include "orvia_one/shared/content/cards/section_layouts.h"
#include "ui_kit/orvia_image_url.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString HiresCardAsset = u"assets/images/png/hires_ico2.png"_s;
const QString HiresRowAsset = u"assets/images/png/hires_ico1.png"_s;
const QString SampleAsset = u"assets/images/png/sample_ico.png"_s;
const QString KugouPlayBadge = u"assets/images/png/play_ico_kugou.png"_s;

// A count as the card writes it: 0 when unknown.
int countOrZero(std::optional<int> count)
{
    return count.value_or(0);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The item is the sole input, and equality of faces compares nothing but the item. A field fed
// from elsewhere could therefore differ between two faces that count as equal. Order matters
// inside: the kind flags, the Kugou quality badge and hideSubtitle are read again by later lines.
ContentItemFace ContentItemFace::of(const ContentItem &item)
{
    ContentItemFace face;
    face.item = item;
    face.title = item.title;
    face.subtitle = item.subtitle;
    face.imageUrl = item.imageUrl.value_or(QString());
    face.placeholder = contentItemPlaceholder(item);
    face.hasUsableImage = orviaNetworkImageResolvedUrl(item.imageUrl).has_value();
    face.isArtist = item.kind == ContentItemKind::artist;
    face.isAlbum = item.kind == ContentItemKind::album;
    face.isPlaylist = item.kind == ContentItemKind::playlist;
    face.isTrackOrVideo
        = item.kind == ContentItemKind::track || item.kind == ContentItemKind::video;

    const bool kugou = contentItemSource(item) == u"KUGOU"_s;
    const bool hires = contentItemIsHires(item);
    face.sourceBadge = contentItemSourceBadge(item).value_or(QString());
    face.trackBadge = kugou ? KugouPlayBadge : contentItemTrackBadge(item).value_or(QString());
    face.kugouQualityBadge = contentItemKugouQualityBadge(item).value_or(QString());
    // A Kugou album that is hi-res but has no quality badge still gets the mark here, while the
    // row marks below leave Kugou out altogether.
    if (face.kugouQualityBadge.isEmpty() && face.isAlbum && hires)
        face.cardHiresAsset = HiresCardAsset;
    if (!kugou && hires) {
        face.rowHiresAsset = HiresRowAsset;
        face.albumTileHiresAsset = HiresCardAsset;
    }
    if (contentItemIsSample(item))
        face.sampleAsset = SampleAsset;
    face.isExplicit = contentItemIsExplicit(item);
    face.duration = contentItemDuration(item).value_or(QString());
    face.quality = contentItemQuality(item).value_or(QString());
    face.bugsQuality = contentBugsItemQuality(item).value_or(QString());
    face.hasMusicVideos = MoreActionRules::hasMusicVideos(item);

    face.hideSubtitle = contentItemHideCardSubtitle(item);
    face.showsPlaylistSubtitle = face.isPlaylist && !face.hideSubtitle;
    // At most one of cardSubtitle and showsPlaylistSubtitle is set, so a card does not draw two
    // subtitle lines.
    if (!face.isPlaylist && !face.hideSubtitle)
        face.cardSubtitle = item.subtitle;
    face.blurredCover = contentItemUsesBlurredCover(item);
    face.liked = contentItemLiked(item);
    face.likeCount = countOrZero(contentItemLikeCount(item));
    face.trackCount = countOrZero(contentItemTrackCount(item));
    face.isPrivate = contentItemPlaylistIsPrivate(item);

    face.showsVideoAlbumCount = item.subtitle.isEmpty() && face.isAlbum;
    // The count is filled whatever the kind, and is 0 when it is absent or unreadable;
    // showsVideoAlbumCount tells whether to draw it.
    face.videoAlbumTrackCount
        = countOrZero(narrowToInt(integerPartOrDecimalText(presentMember(item.raw, "trackCount"))));
    const auto [start, end] = classicGenreColors(item);
    face.gradientStart = start;
    face.gradientEnd = end;
    return face;
}

} // namespace orvia

#include "moc_content_item_face.cpp"

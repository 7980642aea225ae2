/*
 * Stateless helpers turn an available width into sizes and a content item's raw JSON into what the
 * cards show. The reads tolerate missing or mistyped members by answering empty values, and the
 * items passed in are left unchanged.
 */
#include "orvia_one/shared/content/sections/kugou_section_rules.h"

#include "core/lenient_json.h"
#include "ui_kit/orvia_card_metrics.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr std::array<QRgb, 8> CategoryTints{
    0x805C4033, 0x804A2F6A, 0x802F5C56, 0x803A4A6B, 0x806B3A3A, 0x803D5A3D, 0x805A4A2F, 0x802F3D5A};

constexpr qreal SideFree = 16;
constexpr qreal BannerMaxWidth = 560;
constexpr int PreviewSongs = 5;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QSizeF kugouBannerSize(qreal availableWidth)
{
    // A width of 300 gives 268 by 150.75; anything under 32 clamps to 0 instead of going negative.
    const qreal width = std::clamp<qreal>(availableWidth - 2 * SideFree, 0, BannerMaxWidth);
    return {width, width / (16.0 / 9.0)};
}

QColor kugouCategoryTint(int index)
{
    // The remainder of a negative index is negative in C++, so 8 is added before the second
    // modulo: -1 becomes slot 7.
    const int slot = ((index % 8) + 8) % 8;
    // fromRgba keeps the alpha, which the QColor constructor taking a QRgb would drop.
    return QColor::fromRgba(CategoryTints.at(std::size_t(slot)));
}

qreal kugouCategoryTileWidth(qreal availableWidth, int columns)
{
    const qreal inner = availableWidth - 2 * SideFree;
    if (columns <= 1)
        return inner;
    // Gaps lie between columns only: 372 wide in 3 columns leaves 340, less two gaps of 20, so 100
    // each. The early return also keeps 0 columns from dividing.
    return (inner - (columns - 1) * OrviaCardMetrics::cardGap) / columns;
}

bool kugouIsStyle3(const ContentItem &item)
{
    return integerOrIntegerText(presentMember(item.raw, "style")) == 3;
}

QList<KugouPreviewSong> kugouPreviewSongs(const ContentItem &item)
{
    const Json *songs = presentMember(item.raw, "songs");
    if (!songs || !songs->is_array())
        return {};
    QList<KugouPreviewSong> preview;
    for (const Json &song : *songs) {
        if (!song.is_object())
            continue;
        preview.append({.coverUrl = firstPresentMemberText(song, {"album_img", "pic"}),
            .title = firstPresentMemberText(song, {"song_name", "name"}),
            .singer = firstPresentMemberText(song, {"singer_name", "singer_name_bak"})});
        // Counted on the kept songs, so entries skipped above do not use up one of the five
        // places.
        if (preview.size() == PreviewSongs)
            break;
    }
    return preview;
}

QString kugouPlaylistOwner(const ContentItem &item)
{
    if (!item.subtitle.isEmpty())
        return item.subtitle;
    return firstPresentMemberText(item.raw, {"ownerName", "owner_name"});
}

ContentItem kugouFreeListenPlayItem(const ContentItem &item)
{
    // A raw value that is not an object is replaced by an empty one, so the flag has a place to
    // go.
    Json raw = item.raw.is_object() ? item.raw : Json::object();
    raw["kugou_freesongs_play"] = true;
    return item.copyWith({.raw = std::move(raw)});
}

qreal kugouImageRatio(qreal current, qreal width, qreal height)
{
    // Negated comparisons also turn away NaN, and no division by zero can follow.
    if (!(width > 0) || !(height > 0))
        return current;
    const qreal ratio = width / height;
    return std::abs(ratio - current) >= 0.001 ? ratio : current;
}

} // namespace orvia

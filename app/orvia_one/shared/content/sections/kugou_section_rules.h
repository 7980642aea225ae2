#pragma once

#include "models/content_item.h"

#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>

// The measures and record reads of the Kugou feed's own section layouts: the banner carousel,
// the category grid, the free-listening card, the curated cards and the playlist cards. Pure.
namespace orvia {

// The banner: the available width less 32 (16 free on either side), within 0 … 560, and 16 : 9.
[[nodiscard]] QSizeF kugouBannerSize(qreal availableWidth);

// The tint of the category tile at list position `index` (the eight tints repeat).
[[nodiscard]] QColor kugouCategoryTint(int index);
// A category tile's width in `columns` columns 20 apart, 16 free on either side.
[[nodiscard]] qreal kugouCategoryTileWidth(qreal availableWidth, int columns);

// A playlist drawn as the style-3 card: raw "style" is the integer 3 or a text spelling it.
[[nodiscard]] bool kugouIsStyle3(const ContentItem &item);

// One preview song of a style-3 playlist card.
struct KugouPreviewSong
{
    QString coverUrl = {}; // "album_img", else "pic"; empty: the placeholder shows
    QString title = {}; // "song_name", else "name"
    QString singer = {}; // "singer_name", else "singer_name_bak"

    friend bool operator==(const KugouPreviewSong &, const KugouPreviewSong &) = default;
};

// The first five maps of raw "songs" when it is a list; none otherwise.
[[nodiscard]] QList<KugouPreviewSong> kugouPreviewSongs(const ContentItem &item);

// The owner line of a wide playlist card: the subtitle, else raw "ownerName", else
// "owner_name"; empty for none.
[[nodiscard]] QString kugouPlaylistOwner(const ContentItem &item);

// The free-listening item a tap on the card's play corner reports: the item with raw
// "kugou_freesongs_play" = true added.
[[nodiscard]] ContentItem kugouFreeListenPlayItem(const ContentItem &item);

// The free-listening card keeps the picture's shape: a new ratio replaces `current` only when
// both sides are positive and it differs by 0.001 or more. Answers the ratio to use.
[[nodiscard]] qreal kugouImageRatio(qreal current, qreal width, qreal height);

} // namespace orvia

#pragma once

#include "models/content_item.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_bloc.h"

#include <QList>

#include <optional>

namespace orvia {

// What an item sheet opened from a page shows, read from the page's click: a playlist, or one
// video of the click's videos with those videos and the playlist they came from.
struct ZiruzIruzWebSheetItems
{
    ContentItem item = {};
    // The video's place among `siblings`; none for a playlist.
    std::optional<int> index = {};
    std::optional<QList<ContentItem>> siblings = {};
    // The playlist a video came from, when the click named one with an "id" or "url".
    std::optional<ContentItem> parentPlaylist = {};

    // A playlist click shows its playlist: its "id", else "url", else the first video's id;
    // its "title" or "name", else the first video's title; its tracks kept in its record.
    // A video click shows the video at the click's position (the first one when the position
    // is off the list); none without videos.
    [[nodiscard]] static std::optional<ZiruzIruzWebSheetItems> read(
        const ZiruzIruzWebShowMoreSheetEffect &effect);
};

} // namespace orvia

#pragma once

#include "models/content_item.h"
#include "orvia_one/shared/content_list/content_item_list.h"

#include <QList>
#include <QString>

#include <optional>

// Which app-wide changes a content list follows, and how a playlist like or edit announced
// by another screen patches its rows. Pure.
namespace orvia {

struct ContentAllSource;
struct ContentFavoriteChangedEvent;
struct PlaylistEditedEvent;
struct PlaylistLikeChangedEvent;

// The announcements that reload a list, by its source; every path test is false for sources
// other than a view-all. Likes and edits of playlists are followed by every list.
struct ContentListReactions
{
    // A favourite changed: favourite lists of the cloud and of the services.
    bool favoriteChange = false;
    // The cloud home asked its screens to reload: the member's playlist lists.
    bool homeRefresh = false;
    // A playlist of the member's was deleted: playlist lists of the cloud and of Tidal.
    bool playlistDelete = false;
    // The member's library folders changed: a library folder.
    bool libraryFolders = false;
    // A favourite folder of the streamer changed: the library's album lists.
    bool favoriteFolder = false;
    // The recent sections were fetched again: a recent list.
    bool recentModules = false;

    friend bool operator==(const ContentListReactions &, const ContentListReactions &) = default;
};

[[nodiscard]] ContentListReactions contentListReactionsFor(const ContentAllSource &source);

// Whether a favourite change is about the kind of items the favourite list at `path` holds.
// The list's kind comes from the path (the word after "favorite_", the last part of a
// service path); a list whose kind cannot be read follows every change; "my/favorites" only
// follows the video service's. Videos count as tracks, mixes as playlists, composers as
// artists, on both sides.
[[nodiscard]] bool favoriteChangeMatchesList(
    const QString &path, const ContentFavoriteChangedEvent &event);

// `items` with every playlist matching the like's id given its like state ("thumbup",
// "thumbupCount", "thumbUpCount"; a negative count is 0); none when no item matches.
[[nodiscard]] std::optional<ContentItemList> patchPlaylistLike(
    const ContentItemList &items, const PlaylistLikeChangedEvent &event);
// `items` with every playlist the edit is about replaced by the merge of the edit; unchanged
// when the event carries no item.
[[nodiscard]] ContentItemList patchPlaylistEdit(
    const ContentItemList &items, const PlaylistEditedEvent &event);

} // namespace orvia

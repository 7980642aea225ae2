#pragma once

#include "models/content_item.h"
#include "models/content_module.h"
#include "sources/music/music_album_track_sort.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvia {

enum class DetailStatus { loading, loaded, error };

// The state of one detail page: an album, playlist, mix, artist, track, video or Kugou
// category page of any source.
struct DetailState
{
    // loading until a load's header step is over, loaded from then on; error when the first
    // rows failed to load (the first page of a list loaded page by page, or any page of a
    // whole list) and no row is shown.
    DetailStatus status = DetailStatus::loading;
    // What the page header shows: the route item, then the fetched record and every patch.
    ContentItem header = {};
    // Raised with every header replacement the views redraw (cover, title, counts); back to 0
    // only with a fresh initial state.
    int headerVersion = 0;
    // The header cover waits for the cover of the first row (the member's own cloud playlists).
    bool coverPending = false;
    // The rows in source order (a library album's in the chosen track order), each id once.
    QList<ContentItem> items = {};
    // The related sections under an album or playlist, other versions included.
    QList<ContentModule> extraModules = {};
    // The sections of an artist page or a Kugou category page.
    QList<ContentModule> artistModules = {};
    std::optional<QString> artistImageUrl = {};
    // A load of rows runs.
    bool loadingMore = false;
    // Every row is loaded; no further page is asked for.
    bool done = false;
    // The row count the source reported.
    std::optional<qint64> total = {};
    // A star can be shown and changed for the header.
    bool favoriteSupported = false;
    // 0 … 3.
    int favoriteStar = 0;
    // The row order of cloud and video-service playlists.
    bool sortAscending = false;
    // Video rows as a list rather than a grid.
    bool videoListMode = false;
    // The order switch of Kugou playlists, 0 or 1.
    int kugouAlgorithmSort = 0;
    // The Kugou service's sort codes of an artist's songs (1 popular, 2 newest) and albums
    // (1 release date, 2 quality, 3 popular).
    int kugouArtistTrackSort = 1;
    int kugouArtistAlbumSort = 3;
    MusicAlbumTrackSort albumTrackSort = MusicAlbumTrackSort::track;

    // Sets, never clears: total and artistImageUrl cannot go back to none through it.
    struct Patch
    {
        std::optional<DetailStatus> status = {};
        std::optional<ContentItem> header = {};
        std::optional<int> headerVersion = {};
        std::optional<bool> coverPending = {};
        std::optional<QList<ContentItem>> items = {};
        std::optional<QList<ContentModule>> extraModules = {};
        std::optional<QList<ContentModule>> artistModules = {};
        std::optional<QString> artistImageUrl = {};
        std::optional<bool> loadingMore = {};
        std::optional<bool> done = {};
        std::optional<qint64> total = {};
        std::optional<bool> favoriteSupported = {};
        std::optional<int> favoriteStar = {};
        std::optional<bool> sortAscending = {};
        std::optional<bool> videoListMode = {};
        std::optional<int> kugouAlgorithmSort = {};
        std::optional<int> kugouArtistTrackSort = {};
        std::optional<int> kugouArtistAlbumSort = {};
        std::optional<MusicAlbumTrackSort> albumTrackSort = {};
    };

    [[nodiscard]] DetailState copyWith(const Patch &p) const;

    friend bool operator==(const DetailState &, const DetailState &) = default;
};

} // namespace orvia

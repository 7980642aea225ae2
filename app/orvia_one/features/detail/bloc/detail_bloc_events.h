#pragma once

#include "core/completer.h"
#include "core/result_value.h"
#include "models/content_item.h"
#include "models/queue_play_mode.h"
#include "orvia_one/features/detail/bloc/detail_events.h"
#include "sources/content_repository.h"
#include "sources/music/music_album_track_sort.h"

#include <QList>
#include <QString>

#include <optional>

// The events a detail page's state holder takes. A reply is a completer owned by the sender and
// answered once: a ResultValue holding true on success, empty when the request was ignored, or
// the ErrorValue of a failure where an event says so.
namespace orvia {

using DetailReply = std::optional<Completer<ResultValue<bool>>>;

// Back to the initial state built from the route item (every patch of the header dropped).
// Always followed by a DetailFetchEvent.
struct DetailLoadingEvent
{
};

// Loads the page over what it shows: the header, the rows, the related sections, the star.
// Answered true, or with the failure when the header and the first rows both failed.
struct DetailFetchEvent
{
    DetailReply reply = {};
};

// Plays `item` through the page's source; answered with the failure when it fails.
struct DetailPlayRequested
{
    ContentItem item = {};
    bool shuffle = false;
    QueuePlayMode mode = QueuePlayMode::replace;
    // Told while a source that can collects the tracks; may be empty.
    PlayProgress onProgress = {};
    DetailReply reply = {};
};

// One step of the header's star (0, 1, 2, 3, 0 …); answered with the failure of the cloud write.
struct DetailFavoriteToggled
{
    DetailReply reply = {};
};

// Flips the order of cloud and video-service playlists and reloads the rows.
struct DetailSortToggled
{
};

// Re-sorts the rows of a library album; nothing is reloaded.
struct DetailAlbumTrackSortChanged
{
    MusicAlbumTrackSort sort = MusicAlbumTrackSort::track;
};

// Flips the order switch of a Kugou playlist and reloads the rows.
struct DetailKugouAlgorithmToggled
{
};

// The Kugou artist filter's codes (songs first); new codes reload the artist's sections.
struct DetailKugouArtistSortChanged
{
    int trackSort = 1;
    int albumSort = 3;
};

struct DetailVideoViewModeToggled
{
};

// A star set anywhere in the app, this page's own included.
struct DetailFavoriteExternalSync
{
    QString service = {};
    QString itemId = {};
    int star = 0;
    ContentItem item = {};

    friend bool operator==(const DetailFavoriteExternalSync &, const DetailFavoriteExternalSync &)
        = default;
};

// A playlist like set anywhere in the app.
struct DetailPlaylistLikeExternalSync
{
    QString playlistId = {};
    bool liked = false;
    int likeCount = 0;
};

// The streamer gave album art new ids during a rescan; the paths are "/v1/albumarts/" + the
// art's file part, or empty.
struct DetailAlbumArtReplaced
{
    QString oldImageId = {};
    QString newImageId = {};
    QString oldImagePath = {};
    QString newImagePath = {};
};

// The meta-information editor saved new tags for a library item.
struct DetailMetaPatched
{
    ContentItem edited = {};
    QString album = {};
    QString artist = {};
    QString title = {};
    QString genre = {};
    QString composer = {};
};

// An edit of the page's playlist made elsewhere, merged into the header.
struct DetailPlaylistMetaApplied
{
    ContentItem item = {};
};

// Every remaining row; answered with the whole row list.
struct DetailLoadAllRemainingEvent
{
    Completer<QList<ContentItem>> reply = {};
};

// The next page of a list loaded page by page. Answered true once the page came, with the
// failure when it failed (the next scroll asks for the same page), empty when nothing was
// asked.
struct DetailLoadMoreEvent
{
    DetailReply reply = {};
};

} // namespace orvia

#pragma once

#include "core/completer.h"
#include "core/result_value.h"
#include "models/content_item.h"
#include "models/queue_play_mode.h"
#include "models/tidal_my_collection_sort.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content_list/content_item_list.h"

#include <QList>
#include <QString>

#include <optional>

// The events a content list accepts. A reply is a completer owned by the sender, answered at
// most once.
namespace orvia {

// initial: start again from the first page (the letter data forgotten); otherwise reload the
// window in place.
struct ContentAllFetchEvent
{
    bool initial = false;
    std::optional<Completer<ResultValue<bool>>> reply = {};
};

// Reload keeping the old items visible until the new ones arrive.
struct ContentAllRefreshEvent
{
    std::optional<Completer<ResultValue<bool>>> reply = {};
};

// Append the next page. Answered true when a page load ran, empty when nothing was to load.
struct ContentAllLoadMoreEvent
{
    std::optional<Completer<ResultValue<bool>>> reply = {};
};

// Load every page still missing; answered with the whole list.
struct ContentAllLoadRemainingEvent
{
    std::optional<Completer<ContentItemList>> reply = {};
};

// Prepend the page before a window that starts after index 0; `columns` keeps grid rows aligned.
struct ContentAllLoadPreviousEvent
{
    int columns = 1;
};

// Move the window to the first item of `letter` (empty: back to the start); answered with the
// list position to scroll to, none when no seek was done.
struct ContentAllSeekLetterEvent
{
    QString letter = {};
    int columns = 1;
    std::optional<Completer<std::optional<int>>> reply = {};
};

// Load a missing stretch next to the visible list positions.
struct ContentAllFillGapEvent
{
    int firstVisible = 0;
    int lastVisible = 0;
    bool scrollingUp = false;
};

// The search field's text; a list searched on the client then loads all its pages.
struct ContentAllSearchQueryChanged
{
    QString query = {};
};

// Back to the empty loading state, keeping the query, the sorts and the filter.
struct ContentAllLoadingEvent
{
};

struct ContentAllToastShownEvent
{
};

// A total that arrived after its first page, for the load of `generation`.
struct ContentAllDeferredTotalResolved
{
    int total = 0;
    int generation = 0;
};

// Sorts: the server's favourite order (a suffix), the album order of a fixed album list, the
// Qobuz release order and the Tidal My Collection order. The choice is saved before the event
// is added.
struct ContentAllFavoriteSortChanged
{
    QString suffix = {};
};

struct ContentAllMusicAlbumSortChanged
{
    int index = 0;
};

struct ContentAllQobuzReleaseSortChanged
{
    int index = 0;
};

struct ContentAllTidalMySortChanged
{
    TidalMyCollectionFilter filter = {};
};

// Delete mode: on or off, the selection emptied either way.
struct ContentAllDeleteModeToggled
{
};

// One selection key in or out of the selection.
struct ContentAllSelectionToggled
{
    QString key = {};
};

// Everything loaded selected, or nothing when everything already is.
struct ContentAllSelectAllToggled
{
};

// The selected items deleted in one request; answered true, or the error
// "content_delete_failed".
struct ContentAllDeleteSelectedEvent
{
    std::optional<Completer<ResultValue<bool>>> reply = {};
};

// One favourite removed at once; answered true, the failure, or empty when not started.
struct ContentAllFavoriteItemDeleteEvent
{
    ContentItem item = {};
    std::optional<Completer<ResultValue<bool>>> reply = {};
};

// The item played through the list's source, shuffle always off.
struct ContentAllPlayRequested
{
    ContentItem item = {};
    bool shuffle = false;
    QueuePlayMode mode = QueuePlayMode::directAdd;
    std::optional<Completer<ResultValue<bool>>> reply = {};
};

// Another screen edited a playlist the list shows.
struct ContentAllPlaylistEdited
{
    PlaylistEditedEvent event = {};
};

// Another screen liked or unliked a playlist the list shows.
struct ContentAllPlaylistLiked
{
    PlaylistLikeChangedEvent event = {};
};

// Artists and composers among `items` that came without a usable picture get one.
struct ContentAllFillArtistImages
{
    QList<ContentItem> items = {};
};

} // namespace orvia

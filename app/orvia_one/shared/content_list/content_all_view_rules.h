#pragma once

#include "core/result_value.h"
#include "models/content_item.h"
#include "orvia_one/shared/content_list/content_all_state.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the content list screen shows for a source and a state: its header rows, which of its
// bodies, the items it shows after the disc and text filters, its one sort control and its
// delete action. Every path test is false for sources other than a view-all. Pure; the screen
// reads the answers through ContentAllViewController.
namespace orvia {

struct ContentAllSource;

// A member's library folder ("library_folder:<id>:<type word>"): its id, the kind of its items
// (from the type word: ALBUM, ARTIST, PLAYLIST, anything else TRACK), the type word upper-cased
// and the count label ("Album", "Artist", "Playlist", "Track").
struct ContentAllFolderInfo
{
    int folderId = 0;
    ContentItemKind kind = ContentItemKind::track;
    QString typeWord = {};
    QString countLabel = {};

    friend bool operator==(const ContentAllFolderInfo &, const ContentAllFolderInfo &) = default;
};

// None unless the path's second ":" part is an integer.
[[nodiscard]] std::optional<ContentAllFolderInfo> contentAllFolderInfo(
    const ContentAllSource &source);
// A Qobuz tag list ("qobuztag/…").
[[nodiscard]] bool contentAllIsQobuzTag(const ContentAllSource &source);
// The genre (or app type) filter bar: Qobuz tag lists; else, outside library folders, the
// library branch's lists (`showAppTypeFilter`) and home my-playlist lists.
[[nodiscard]] bool contentAllShowsGenreFilter(
    const ContentAllSource &source, bool showAppTypeFilter);
// Lists of several kinds shown flat in one grid (Apple Music's recently added, Tidal's mixed
// and continue-listening rows).
[[nodiscard]] bool contentAllIsFlatMixed(const ContentAllSource &source);
// The kind a view-all's path and type force its items to.
[[nodiscard]] std::optional<ContentItemKind> contentAllForcedKind(const ContentAllSource &source);
// The list is searched on the client, loading every page for a query: favourites and
// collections of the services, library playlists and folders, Apple Music's library, the
// classic genres.
[[nodiscard]] bool contentAllSearchesOnClient(const ContentAllSource &source);
// The search field is offered (favourites, collections, library playlists and folders, the
// classic genres, Qobuz artist suggestions by the list's `title`).
[[nodiscard]] bool contentAllOffersSearch(const ContentAllSource &source, const QString &title);
// The count row's label: the folder's, else the kind word of a "favorite_" path, else
// "Playlist" for the library playlists; none: no count row.
[[nodiscard]] std::optional<QString> contentAllCountTypeLabel(const ContentAllSource &source);
[[nodiscard]] bool contentAllShowsPlaylistStats(const ContentAllSource &source);
[[nodiscard]] bool contentAllIsKugouPerfection(const ContentAllSource &source);
[[nodiscard]] bool contentAllIsVideoAlbumList(const ContentAllSource &source);
// "my/cache" shows its play-all row even when empty.
[[nodiscard]] bool contentAllAlwaysShowsPlayControlsWhenEmpty(const ContentAllSource &source);
// The provider whose tracks a fixed list groups by disc.
[[nodiscard]] std::optional<QString> contentAllMultiDiscProviderId(const ContentAllSource &source);
// Artist pictures are filled only for the artists in view: classic genres, artist and
// composer searches, view-alls whose path names artists or composers.
[[nodiscard]] bool contentAllArtistFillViewportOnly(const ContentAllSource &source);

// The disc choice that shows every disc.
inline constexpr QStringView ContentAllAllDiscs = u"all";

// What the screen shows of `items`: re-typed to the forced kind; for a multi-disc fixed list
// grouped by disc ("all": every disc in disc order, else the chosen one or nothing); then
// filtered by `query` (trimmed, lower-cased, white space removed) against the title, and for
// tracks, albums and videos also the subtitle.
[[nodiscard]] ContentItemList contentAllVisibleItems(const ContentItemList &items,
    const ContentAllSource &source, const QString &selectedDisc, const QString &query);
// The disc chips: "all" and each disc title, or nothing with fewer than two discs.
[[nodiscard]] QStringList contentAllDiscChips(
    const ContentItemList &items, const ContentAllSource &source);

// The list's one sort control.
enum class ContentAllSortControl { none, tidalMyCollection, qobuzRelease, musicAlbum, favorite };

struct ContentAllSortInputs
{
    bool favoriteSortable = false;
    bool musicAlbumSortable = false;
    bool qobuzReleaseSortable = false;
    bool tidalMyCollectionSortable = false;
};

// None while loading or searching. The Tidal and Qobuz controls show on an empty list; the
// album and favourite ones need items, and the favourite one goes to the count row (or, on a
// home my-playlist list, the filter bar) where there is one.
[[nodiscard]] ContentAllSortControl contentAllSortControl(const ContentAllSource &source,
    const ContentAllState &state, const ContentAllSortInputs &sorts);
// The label key of the choice the control shows.
[[nodiscard]] QString contentAllSortLabelKey(
    ContentAllSortControl control, const ContentAllSource &source, const ContentAllState &state);

// The bodies of the screen, first match wins: the skeleton while loading; the failed load's
// words and retry when the load failed with no items held; the empty state (with the
// play-all row for an empty track folder and "my/cache"); a list of categories (or
// of history months); the grouped sections of a list of several kinds; the empty search;
// the flat grid of a mixed list; the track list; the video grid; the video album grid; the
// card grid; the toggleable grid of albums, playlists and mixes.
enum class ContentAllBody {
    skeleton,
    failed,
    empty,
    historyGrid,
    categoryList,
    groupedSections,
    searchEmpty,
    flatMixedGrid,
    trackList,
    videoGrid,
    videoAlbumGrid,
    cardGrid,
    togglableGrid,
};

enum class ContentAllSkeleton { none, trackRows, videoAlbumGrid, grid };

struct ContentAllBodyChoice
{
    ContentAllBody body = ContentAllBody::skeleton;
    // The sort control sits in a row of its own above the body.
    bool sortHeaded = false;
    ContentAllSkeleton skeleton = ContentAllSkeleton::none;
    // The empty state has the play-all row above it.
    bool playControls = false;

    friend bool operator==(const ContentAllBodyChoice &, const ContentAllBodyChoice &) = default;
};

// `visible`: contentAllVisibleItems of the state's items.
[[nodiscard]] ContentAllBodyChoice contentAllBodyFor(
    const ContentAllSource &source, const ContentAllState &state, const ContentItemList &visible);

// Where the fast-scroll thumb starts, below what the body draws above its scrolling part.
[[nodiscard]] int contentAllThumbTopInset(const ContentAllSource &source,
    const ContentAllState &state, const ContentItemList &visible, bool hasSortControl);

// The count row: shown with a label while not loading; the count is that of the visible
// items while searching, else the total when known, else the items held.
struct ContentAllCountRow
{
    enum class Action { none, modifyFolder, favoriteSort };

    bool shown = false;
    int count = 0;
    QString label = {};
    Action action = Action::none;

    friend bool operator==(const ContentAllCountRow &, const ContentAllCountRow &) = default;
};

[[nodiscard]] ContentAllCountRow contentAllCountRow(const ContentAllSource &source,
    const ContentAllState &state, int visibleCount, bool favoriteSortable);

// The app bar's delete action: on lists that delete favourites at once or a selection.
struct ContentAllDeleteAction
{
    enum class Press { nothing, toggleDeleteMode, confirmDelete };

    bool shown = false;
    // "queue_delete", or "done" in delete mode on a list that deletes at once.
    QString textKey = {};
    bool enabled = false;
    bool instant = false;

    friend bool operator==(const ContentAllDeleteAction &, const ContentAllDeleteAction &)
        = default;
};

struct ContentAllDeletability
{
    bool favorite = false;
    bool myPlaylistBulk = false;
    bool recent = false;
};

[[nodiscard]] ContentAllDeleteAction contentAllDeleteAction(
    const ContentAllDeletability &deletability, const ContentAllState &state);
// What a press of the delete action does: into or out of delete mode, nothing with an empty
// selection, else ask before deleting the selection.
[[nodiscard]] ContentAllDeleteAction::Press contentAllDeletePress(
    const ContentAllDeleteAction &action, const ContentAllState &state);

// The toast after a favourite's delete button: "success_remove_favorite" only for a delete that
// answered true; a refused delete (another one running, a list that deletes no favourites) and
// a failed one show nothing.
[[nodiscard]] QString contentAllFavoriteDeleteToast(const ResultValue<bool> &answer);

} // namespace orvia

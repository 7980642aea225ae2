#pragma once

#include "models/content_item.h"

#include <QList>
#include <QString>

#include <optional>

// The four sorts a content list may offer, chosen by its source: the favourite sort (a suffix
// the server applies to favourite, library-playlist, library-folder and home my-playlist
// lists), the album sort of a fixed list of library albums (applied here), the Qobuz release
// order and the Tidal My Collection order (both applied by the service). Pure.
namespace orvia {

struct ContentAllSource;

// A favourite sort: the suffix put on the view-all path and its label's translation key.
struct FavoriteSortOption
{
    QString suffix = {};
    QString labelKey = {};

    friend bool operator==(const FavoriteSortOption &, const FavoriteSortOption &) = default;
};

// The suffix of the saved "favorite.sortIndex": "_RECENT", "_PREFERENCE", "_PLAY_FREQUENCY",
// "TITLE_ASC", "TITLE_DESC", "_THUMBUP" for 0 to 5; "_RECENT" for any other index.
[[nodiscard]] QString favoriteSortSuffixAt(int savedIndex);
// The saved index of `suffix`, none for a suffix outside the six.
[[nodiscard]] std::optional<int> favoriteSortSavedIndex(const QString &suffix);
// The options offered, in the order shown: five on a favourite list, six (with "_THUMBUP"
// before the title orders) on a home my-playlist list.
[[nodiscard]] QList<FavoriteSortOption> favoriteSortOptions(bool homeMyPlaylist);
// The label key of `suffix` among the options offered; the first option's when none has it.
[[nodiscard]] QString favoriteSortLabelFor(const QString &suffix, bool homeMyPlaylist);

// The favourite order a list starts with: "_RECENT" on home my-playlist and recent lists,
// else the saved one.
[[nodiscard]] QString initialFavoriteSortSuffix(const ContentAllSource &source, int savedIndex);

enum class MusicAlbumSortMode { releaseAsc, releaseDesc, nameAsc, nameDesc };

// The mode of a saved or held index taken modulo 4 (-1 is nameDesc, 6 nameAsc).
[[nodiscard]] MusicAlbumSortMode musicAlbumSortModeAt(int index);
[[nodiscard]] int musicAlbumSortIndexOf(MusicAlbumSortMode mode);
[[nodiscard]] QString musicAlbumSortLabelKey(MusicAlbumSortMode mode);

// A new list of the albums in `mode`. Titles are raw "#abm" (else the title), compared by
// UTF-16 code units; the release time is raw "#rel" read as an ISO 8601 calendar date with
// an optional time (a bare year is none). Albums without a release time go after those with
// one, by title; equal times fall back to title ascending. Not stable.
[[nodiscard]] QList<ContentItem> sortMusicAlbumsByMode(
    QList<ContentItem> items, MusicAlbumSortMode mode);

// A Qobuz release order: label key, sort field, order.
struct QobuzReleaseSortOption
{
    QString labelKey = {};
    QString sortField = {};
    QString order = {};

    friend bool operator==(const QobuzReleaseSortOption &, const QobuzReleaseSortOption &)
        = default;
};

// Index modulo 2: 0 newest first ("release_date", "desc"), 1 oldest first.
[[nodiscard]] QobuzReleaseSortOption qobuzReleaseSortOptionAt(int index);
// The path, without a sort suffix of its own, is a Qobuz artist's release list.
[[nodiscard]] bool isQobuzReleasesViewAllPath(const QString &path);

// Paths whose pages the server orders by the favourite sort: "favorite_…",
// "library_folder:…", "library_my_playlist…", "home_my_playlist…".
[[nodiscard]] bool takesFavoriteSortSuffix(const QString &path);
[[nodiscard]] bool isHomeMyPlaylistPath(const QString &path);

} // namespace orvia

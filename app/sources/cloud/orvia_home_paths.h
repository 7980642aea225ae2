#pragma once

#include "models/content_item.h"

#include <QString>

#include <optional>

namespace orvia {

// The view-all lists of the cloud home, told apart by the prefix of their path.
enum class OrviaHomeList {
    favorites, // "favorite_<type>[:<sort>]"
    homeMyPlaylist, // "home_my_playlist…[:<sort>]"
    libraryMyPlaylist, // "library_my_playlist[:<sort>]"
    libraryFolder, // "library_folder:<id>[:<kind>[:<sort>]]"
    memberPlaylist, // "member_playlist:<member id>[:…]"
    tagPlaylist, // "playlist/tag|<tag>"
    popularPlaylist, // "home_popular_playlist…"
    linked, // anything else: the linked sections' lists
};

// One view-all path of the cloud home, read. Fields that the list does not use stay empty.
struct OrviaHomePath
{
    OrviaHomeList list = OrviaHomeList::linked;
    // Favourites: the kind of favourite as written ("track", "artist", …).
    QString type = {};
    // The sort as written, "_RECENT" when the path names none.
    QString sort = {};
    // Home my playlists: a "|" before the sort picks the my-playlist filter.
    bool myPlaylistFilter = false;
    // Library folder and member playlists: the id, absent when it is not a whole number.
    std::optional<qint64> id = {};
    // Library folder: the kind listed (track unless the path names album, artist, playlist).
    ContentItemKind folderKind = ContentItemKind::track;
    // Tag playlists: the decoded, trimmed tag.
    QString tag = {};

    friend bool operator==(const OrviaHomePath &, const OrviaHomePath &) = default;
};

// The path grammar, sort completion and paging rules of the cloud home's lists. Pure.
class OrviaHomePaths
{
public:
    // Prefixes are tried in the order of OrviaHomeList; the recent lists ("orvia|recent|…")
    // come out as linked, since only the paged-with-end view serves them apart.
    [[nodiscard]] static OrviaHomePath parse(const QString &path);
    [[nodiscard]] static bool isRecentPath(const QString &path);

    // The sort value each list sends, from the sort of its path. A sort beginning with "_"
    // is a suffix completed with the list's prefix; any other sort goes as it is.
    [[nodiscard]] static QString favoritesSort(const QString &type, const QString &sort);
    [[nodiscard]] static QString homeMyPlaylistSort(const QString &sort);
    // Empty (no sort sent) for the default order of a list filtered to one service.
    [[nodiscard]] static QString libraryMyPlaylistSort(const QString &sort, bool sourceFiltered);
    // Absent for the default order: no sort parameter at all.
    [[nodiscard]] static std::optional<QString> libraryFolderSort(
        ContentItemKind kind, const QString &sort);

    // The page number a window asks for: offset ÷ limit, 0 for a limit below 1.
    [[nodiscard]] static int pageNumber(int limit, int offset);
    // Whether a window of `pageLength` items at `offset` is the last: by the total when it is
    // 1 or more, else by a page shorter than the limit.
    [[nodiscard]] static bool isLastPage(
        std::optional<int> total, int pageLength, int limit, int offset);
};

} // namespace orvia

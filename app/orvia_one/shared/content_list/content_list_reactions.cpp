/*
 * Works out from a list's view-all path which app-wide announcements concern it, and patches
 * playlist rows when a like or an edit is announced. contentListReactionsFor gives the coarse
 * answer per kind of announcement; for favourites, favoriteChangeMatchesList then narrows it by
 * comparing the kind of the changed item with the kind the path stands for. The patch functions
 * leave the list they are given untouched and answer a changed copy. Nothing is kept between
 * calls.
 */
#include "orvia_one/shared/content_list/content_list_reactions.h"

#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/playlist_event_matching.h"
#include "orvia_one/shared/content/cards/playlist_subtitle.h"
#include "orvia_one/shared/content_list/content_all_source.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isPlaylistListPath(const QString &path)
{
    return path.startsWith(u"library_my_playlist"_s) || path.startsWith(u"home_my_playlist"_s)
        || path == u"my/playlists"_s || path.startsWith(u"favorite_playlist"_s)
        || path.startsWith(u"member_playlist:"_s) || path.startsWith(u"orvia|recent|playlist"_s);
}

// Both sides of a favourite match compare in these kinds.
ContentItemKind favoriteMatchKind(ContentItemKind kind)
{
    // Folding merges kinds that share a favourite list: a changed video matches a list of tracks,
    // and a changed composer a list of artists.
    switch (kind) {
    case ContentItemKind::video:
        return ContentItemKind::track;
    case ContentItemKind::mix:
        return ContentItemKind::playlist;
    case ContentItemKind::composer:
        return ContentItemKind::artist;
    default:
        return kind;
    }
}

std::optional<ContentItemKind> favoriteKindName(const QString &word)
{
    const QString name = word.toLower();
    if (name == u"track" || name == u"tracks")
        return ContentItemKind::track;
    if (name == u"album" || name == u"albums")
        return ContentItemKind::album;
    if (name == u"artist" || name == u"artists")
        return ContentItemKind::artist;
    if (name == u"playlist" || name == u"playlists")
        return ContentItemKind::playlist;
    if (name == u"video" || name == u"videos")
        return ContentItemKind::video;
    return std::nullopt;
}

// The kind a service's favourite list holds, by its path; none when the path names none.
std::optional<ContentItemKind> favoriteKindForPath(const QString &path)
{
    // Without a bar in the path this is the whole path. For "qobuzmy|favorite|albums" it is
    // "albums", which reads as album.
    const QString lastBar = path.section(u'|', -1);
    if (path.startsWith(u"qobuzmy|favorite"_s))
        return favoriteKindName(lastBar);
    if (path.startsWith(u"bugs|like|"_s)) {
        // Tested before the last part is read, so "musicpd" anywhere in the path decides for
        // playlists whatever word ends it.
        if (path.contains(u"musicpd"_s))
            return ContentItemKind::playlist;
        return favoriteKindName(lastBar);
    }
    if (path.startsWith(u"kugou|fav|"_s)) {
        if (lastBar == u"song")
            return ContentItemKind::track;
        if (lastBar == u"album")
            return ContentItemKind::album;
        if (lastBar == u"singer")
            return ContentItemKind::artist;
        if (lastBar == u"self" || lastBar == u"other")
            return ContentItemKind::playlist;
        // An unknown last part gives no kind, which favoriteChangeMatchesList takes as a match for
        // every change.
        return std::nullopt;
    }
    if (path.contains(u"/favorites/"_s))
        return favoriteKindName(path.section(u'/', -1));
    return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ContentListReactions contentListReactionsFor(const ContentAllSource &source)
{
    const auto *viewAll = source.as<ContentAllViewAll>();
    if (!viewAll)
        return {};
    const QString &path = viewAll->viewAll.path;
    // Anchored at both ends with a single segment for the user: "users/42/playlists" and
    // "users/42/favorites/playlists" match, "users/42/favorites/albums" does not. Being static,
    // the pattern is built once.
    static const QRegularExpression tidalPlaylists(u"^users/[^/]+/(favorites/)?playlists$"_s);
    ContentListReactions reactions;
    reactions.favoriteChange = path.startsWith(u"favorite_"_s) || path == u"my/favorites"_s
        || path.contains(u"/favorites/"_s) || path.startsWith(u"qobuzmy|favorite"_s)
        || path.startsWith(u"kugou|fav|"_s) || path.startsWith(u"bugs|like|"_s);
    reactions.homeRefresh = isPlaylistListPath(path);
    // Whatever follows a home refresh follows a playlist deletion too. The flags are independent
    // otherwise, so one path may set several: "favorite_playlist" sets favoriteChange, homeRefresh
    // and playlistDelete.
    reactions.playlistDelete = reactions.homeRefresh || tidalPlaylists.match(path).hasMatch()
        || viewAll->viewAll.type.toUpper() == u"PLAYLIST"_s || path.endsWith(u":PLAYLIST"_s);
    reactions.libraryFolders = path.startsWith(u"library_folder:"_s);
    // The bare names are compared whole and the prefixes end in a bar, so another path that merely
    // begins with "albums" is not taken for an album list.
    reactions.favoriteFolder = path == u"albums"_s || path == u"albums:desc"_s
        || path.startsWith(u"albums|"_s) || path.startsWith(u"albums:desc|"_s);
    reactions.recentModules = path.startsWith(u"orvia|recent|"_s);
    return reactions;
}

bool favoriteChangeMatchesList(const QString &path, const ContentFavoriteChangedEvent &event)
{
    const ContentItemKind changed = favoriteMatchKind(event.kind);
    if (path.startsWith(u"favorite_"_s)) {
        // Nine is the length of "favorite_"; the word ends at the first colon, so
        // "favorite_track:abc" gives "track". Only the four singular, lower-case words pass the
        // check below, although favoriteKindName would accept more.
        const QString word = path.mid(9).section(u':', 0, 0);
        static const QList<QString> words{u"track"_s, u"album"_s, u"artist"_s, u"playlist"_s};
        if (!words.contains(word))
            return false;
        return favoriteKindName(word) == changed;
    }
    if (path == u"my/favorites"_s) {
        const QString type = event.mediaType.toUpper();
        return type == u"YOUTUBE"_s || type == u"ZIRUZIRUZ"_s || type == u"ORVIA_TUBE"_s;
    }
    const std::optional<ContentItemKind> listed = favoriteKindForPath(path);
    return !listed || favoriteMatchKind(*listed) == changed;
}

std::optional<ContentItemList> patchPlaylistLike(
    const ContentItemList &items, const PlaylistLikeChangedEvent &event)
{
    std::optional<ContentItemList> patched;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ContentItem item = items.at(i);
        if (!playlistLikeMatches(item, event.playlistId))
            continue;
        // The copy is made at the first match, so an empty answer tells the caller that no row
        // changed. Replacing keeps the positions, which lets the loop go on reading from `items`
        // by the same index.
        if (!patched)
            patched = items;
        patched->replace(i, contentItemWithPlaylistLike(item, event.thumbup, event.likeCount));
    }
    return patched;
}

ContentItemList patchPlaylistEdit(const ContentItemList &items, const PlaylistEditedEvent &event)
{
    if (!event.item)
        return items;
    ContentItemList patched = items;
    // Matches are tested against the original rows, so a merged row never influences a later test.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ContentItem item = items.at(i);
        if (playlistEditMatches(item, event))
            patched.replace(i, mergeEditedPlaylist(item, *event.item));
    }
    return patched;
}

} // namespace orvia

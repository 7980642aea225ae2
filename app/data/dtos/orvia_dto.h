#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// Whether a playlist belongs to the maker's cloud, as its records spell "isOrvia": a boolean
// as it is; anything else is true only for the text "true" or "1" (trimmed, any case), so a
// number 1 reads true and 1.0 or 2 read false. nullptr and null read false.
[[nodiscard]] bool playlistIsOrviaFlag(const Json *value);

// How OrviaDto::playlists labels its items.
struct OrviaPlaylistOptions
{
    // Upper-cases each entry's source; a source that comes out empty or "ORVIA" becomes the
    // caller's. The home and linked cloud sections ask for it with "ORVIA".
    bool forceSource = false;
    // The subtitle is the owner's name instead of "<trackCount> Songs".
    bool ownerSubtitle = false;
};

// The records of the maker's cloud (the member's playlists and their tracks, member album
// tracks, recent plays, favourites and library-folder contents) as ContentItems, and the id
// and total-count readers that everything keyed on cloud records uses.
//
// Pure functions over an already decoded reply: they never fail on missing or mistyped fields.
// Each takes the caller's default source tag, which an entry's own "source", "type",
// "mediaType" or "EntityType" overrides unless that names a kind of item ("ALBUM", "TRACKS",
// …). Every item has a non-empty id; its `raw` is the cloud entry with "source" set, and with
// "clientKey", "id" and "isOrvia" normalised where the builder knows them. Playback, editing
// and the item menus read those keys.
//
// A "playlists", "recommends", "tracks" or "contents" member that is there but is not a list
// has no entries: such a reply reads as an empty one.
class OrviaDto
{
public:
    using PlaylistOptions = OrviaPlaylistOptions;

    // An id as text, the same whatever JSON type the record used: integers and whole reals
    // as their digits (7, 7.0 and "7.0" all give "7", "+5" gives "5", "1e3" gives "1000");
    // a numeric text with leading zeros unchanged ("007"); other reals and texts as they
    // are, trimmed ("12.5", "abc"). Empty for nullptr, null, blank, the text "null" in any
    // case and non-finite numbers. A run of digits too long for 64 bits stays as written.
    [[nodiscard]] static QString idString(const Json *value);
    [[nodiscard]] static QString idString(const Json &value);
    // A record carried inside another, as an object or as the JSON text of one; none for
    // anything else.
    [[nodiscard]] static std::optional<Json> nestedRecord(const Json *value);

    // One playlist per object entry of the reply's "playlists", else of its "recommends" (the
    // reply itself or its "data" object; see playlistRoot). Never skips an entry: one without
    // an id or client key is "playlist_<position>".
    [[nodiscard]] static QList<ContentItem> playlists(
        const Json &reply, const QString &source, PlaylistOptions options = {});

    // The tracks of a playlist reply: the playlist map's own "tracks" when it has them, else
    // the "tracks" beside it or at the top (a list, or {"items": […]}): videos for "YOUTUBE"
    // and "ZIRUZIRUZ" entries, tracks otherwise. Entries without an id are left out.
    [[nodiscard]] static QList<ContentItem> playlistTracks(
        const Json &reply, const QString &source);

    // The tracks of a member album ({"album": {"tracks": …}} or the tracks at the top). An
    // entry may carry the track itself in "data" or "track", as an object or as JSON text;
    // what the entry lacks (title, client key, id) is taken from there. Ids are unique within
    // the result.
    [[nodiscard]] static QList<ContentItem> memberAlbumTracks(
        const Json &reply, const QString &source);

    // The recent plays of one type: "album" and "playlist" read "recentList", "track" reads
    // "tracks", "artist" reads "artistDtos" (the type in any case). Any other type gives none.
    // Recent albums and playlists carry the recent entry's "recentId", "playCount" and
    // "playDate" in `raw`, and its service type when they have none of their own.
    [[nodiscard]] static QList<ContentItem> recentItems(
        const Json &reply, const QString &type, const QString &source);

    // The favourites of one type: "album", "artist", "track" or "playlist" (any case); any
    // other type gives none. Favourite playlists show their owner's name.
    [[nodiscard]] static QList<ContentItem> favorites(
        const Json &reply, const QString &type, const QString &source);

    // The entries of a library folder's "contents", all of `kind`, with the source "ORVIA".
    [[nodiscard]] static QList<ContentItem> folderContents(const Json &reply, ContentItemKind kind);

    // The reply's "totalCount" (else "total") when it is 1 or more; else that of the object
    // playlistRoot finds inside it when that is above 0; else the reply's own, whatever it is.
    // A real number is cut to its whole part; std::nullopt when none reads as a whole number.
    [[nodiscard]] static std::optional<qint64> totalCountOf(const Json &reply);

    // The object that holds the playlist list: the reply when its "playlists" or
    // "recommends" is a list, else its "data" when that is an object, else the reply.
    [[nodiscard]] static Json playlistRoot(const Json &reply);
};

} // namespace orvia

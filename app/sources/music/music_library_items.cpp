/*
 * Turns album, artist and genre records into list items: the shown fields are copied out, and the
 * ids and remaining facts go into a JSON record kept as the item's raw data. Each maker starts
 * from the same base record, adds its own members, moves the record into the item and only then
 * applies the art for the given device, so the ids are in place by that time. No state is kept
 * between calls.
 */
#include "sources/music/music_library_items.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::music_library_items {

namespace {
namespace ORVIA_UNIT {

// The most members an album's record has.
constexpr std::size_t AlbumRecordMembers = 11;

Json idList(const QStringList &ids)
{
    // Starting from an array rather than a null value makes an empty id list come out as [], and
    // get_ref would throw on a value of another type.
    Json list = Json::array();
    list.get_ref<Json::array_t &>().reserve(std::size_t(ids.size()));
    for (const QString &id : ids)
        list.push_back(id);
    return list;
}

// An unknown text becomes a JSON null, so its key is still written; "#idx" in sourceRecord is left
// out instead.
Json textOrNull(const std::optional<QString> &text)
{
    return text ? Json(*text) : Json();
}

// A record's first members; `members`: room made for that many in all.
Json sourceRecord(const std::optional<QString> &idx, std::size_t members = 2)
{
    Json raw = Json::object();
    raw.get_ref<Json::object_t &>().reserve(members);
    raw["source"] = "MUSIC";
    if (idx)
        raw["#idx"] = *idx;
    return raw;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;
using music_track_records::LibraryDevice;
using music_track_records::putArt;
using music_track_records::withArt;

ContentItem albumItem(const MusicAlbum &album, const LibraryDevice &device)
{
    // Written member after member into room made for all of them: a record grown one member at
    // a time copied the members before it, lists and all, each time it grew.
    Json raw = sourceRecord(album.idx, AlbumRecordMembers);
    Json::object_t &members = raw.get_ref<Json::object_t &>();
    // emplace_back does not look for an existing name as operator[] does, so a name may be put
    // only once on each path. With an index and artist ids the record has 2 + 9 = 11 members, the
    // number reserved; a new member needs AlbumRecordMembers raised too.
    const auto put = [&members](const char *name, Json value) {
        members.emplace_back(name, std::move(value));
    };
    // Ids 7 and 9 with album artist X give "artists" as 7/X and 9/X, and "artist" as 7/X.
    if (!album.artistIds.isEmpty()) {
        put("#atl", idList(album.artistIds));
        put("artistId", album.artistIds.first());
        Json artists = Json::array();
        artists.get_ref<Json::array_t &>().reserve(std::size_t(album.artistIds.size()));
        for (const QString &id : album.artistIds)
            artists.push_back(Json{{"id", id}, {"name", album.artist}});
        put("artists", std::move(artists));
        put("artist", Json{{"id", album.artistIds.first()}, {"name", album.artist}});
    } else {
        put("artist", Json{{"id", album.artist}, {"name", album.artist}});
    }
    put("dateAdded", textOrNull(album.dateAdded));
    put("#rel", textOrNull(album.releaseDate));
    put("favorite", album.favorite);
    put("#trl", idList(album.trackIds));
    put("#abi", album.id);
    ContentItem item{.kind = ContentItemKind::album,
        .id = album.id,
        .title = album.title,
        .subtitle = album.artist,
        .imageUrl = album.imageUrl,
        .raw = std::move(raw)};
    putArt(item, device);
    return item;
}

ContentItem artistItem(const MusicArtist &artist, const LibraryDevice &device)
{
    Json raw = sourceRecord(artist.idx);
    raw["#aml"] = idList(artist.albumIds);
    raw["albumIds"] = idList(artist.albumIds);
    const ContentItem item{.kind = ContentItemKind::artist,
        .id = artist.id,
        .title = artist.name,
        .imageUrl = artist.imageUrl,
        .raw = std::move(raw)};
    return withArt(item, device);
}

ContentItem genreItem(const MusicGenre &genre, const LibraryDevice &device)
{
    Json raw = sourceRecord(genre.idx);
    raw["_viewAllType"] = "MUSIC_GENRE";
    raw["#aml"] = idList(genre.albumIds);
    raw["#atl"] = idList(genre.artistIds);
    raw["#cpl"] = idList(genre.composerIds);
    // first() needs a non-empty list, so a genre without albums gets no "#abi" at all.
    if (!genre.albumIds.isEmpty())
        raw["#abi"] = genre.albumIds.first();
    const ContentItem item{.kind = ContentItemKind::category,
        .id = genre.id,
        .title = genre.name,
        .raw = std::move(raw)};
    return withArt(item, device);
}

} // namespace orvia::music_library_items

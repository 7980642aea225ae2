#include "sources/music/music_library_items.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::music_library_items {

namespace {
namespace ORVIA_UNIT {

Json idList(const QStringList &ids)
{
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(id);
    return list;
}

Json textOrNull(const std::optional<QString> &text)
{
    return text ? Json(*text) : Json();
}

Json sourceRecord(const std::optional<QString> &idx)
{
    Json raw = Json::object();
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
    Json raw = sourceRecord(album.idx);
    if (!album.artistIds.isEmpty()) {
        raw["#atl"] = idList(album.artistIds);
        raw["artistId"] = album.artistIds.first();
        Json artists = Json::array();
        for (const QString &id : album.artistIds)
            artists.push_back(Json{{"id", id}, {"name", album.artist}});
        raw["artists"] = std::move(artists);
        raw["artist"] = Json{{"id", album.artistIds.first()}, {"name", album.artist}};
    } else {
        raw["artist"] = Json{{"id", album.artist}, {"name", album.artist}};
    }
    raw["dateAdded"] = textOrNull(album.dateAdded);
    raw["#rel"] = textOrNull(album.releaseDate);
    raw["favorite"] = album.favorite;
    raw["#trl"] = idList(album.trackIds);
    raw["#abi"] = album.id;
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
    if (!genre.albumIds.isEmpty())
        raw["#abi"] = genre.albumIds.first();
    const ContentItem item{.kind = ContentItemKind::category,
        .id = genre.id,
        .title = genre.name,
        .raw = std::move(raw)};
    return withArt(item, device);
}

} // namespace orvia::music_library_items

/*
 * Reads the streamer's video records through the repository and maps them to the app's models.
 * Each read asks the device getter for the music database base and answers empty without one; then
 * it awaits the fetch, lets dataOrThrow turn a failed result into an exception, and maps the
 * records with the static functions. Those use no member, so they also work without a library
 * object.
 */
#include "sources/video/video_library.h"

#include "core/lenient_json.h"
#include "repositories/music_repository.h"
#include "sources/music/music_library_p.h"
#include "sources/music/music_records.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using music_library_detail::dataOrThrow;

// A whole number; absent for no text, an empty one or one that is no integer.
std::optional<int> nullableInt(const std::optional<QString> &text)
{
    // Trimmed first, so " 7 " reads as 7.
    return text ? narrowToInt(parseIntegerText(text->trimmed())) : std::nullopt;
}

std::optional<QString> genreOf(const VideoAlbumDTO &dto)
{
    // The single genre field wins. Of the genre names only the first is looked at, so the names
    // "", "Pop" give no genre.
    if (const QString genre = dto.genre.value_or(QString()).trimmed(); !genre.isEmpty())
        return genre;
    const QList<QString> names = dto.genreNames.value_or(QList<QString>());
    if (!names.isEmpty() && !names.first().trimmed().isEmpty())
        return names.first().trimmed();
    return std::nullopt;
}

VideoAlbumPage pageOf(const std::optional<QList<VideoAlbumDTO>> &records, std::optional<int> total,
    std::optional<int> eof, const std::optional<QString> &musicBase)
{
    VideoAlbumPage page;
    for (const VideoAlbumDTO &dto : records.value_or(QList<VideoAlbumDTO>()))
        page.albums.append(VideoLibrary::albumFromDto(dto, musicBase));
    // A reported 0 beside a filled page thus reads as unknown, not as an empty list.
    if (total && *total >= 1)
        page.total = total;
    page.eof = eof;
    return page;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

VideoLibrary::VideoLibrary(MusicRepository &repository, DeviceGetter device)
    : m_repository(repository), m_device(std::move(device))
{ }

VideoAlbum VideoLibrary::albumFromDto(
    const VideoAlbumDTO &dto, const std::optional<QString> &musicBase)
{
    VideoAlbum album;
    // value_or looks at presence only: an idx that is there but empty stays the id, and the path
    // is not tried.
    album.id = dto.idx.value_or(dto.path.value_or(QString()));
    album.title = dto.title.value_or(QString());
    album.artist = dto.artist.value_or(QString());
    album.path = dto.path;
    album.albumArtId = dto.albumArtId;
    album.imageUrl = music_records::buildAlbumArtUrl(musicBase, dto.albumArtId);
    album.dateAdded = dto.dateAdded;
    // Only the text "1" counts as a favourite; any other text and a missing field mean no.
    album.favorite = dto.favorite.value_or(u"0"_s) == u"1"_s;
    album.hasPlaylistMarker = dto.playlistMarker && !dto.playlistMarker->isEmpty();
    album.trackIds = dto.trackIds.value_or(QList<QString>());
    album.genre = genreOf(dto);
    return album;
}

MusicTrack VideoLibrary::trackFromDto(
    const MusicTrackDTO &dto, const std::optional<QString> &musicBase)
{
    MusicTrack track;
    // The library index comes first, then the file item id, then the path. VideoSource matches
    // tracks by this id or by fileItemId.
    track.id = dto.idx.value_or(dto.fileItemId.value_or(dto.path.value_or(QString())));
    track.title = dto.title.value_or(QString());
    track.artist = dto.artist.value_or(QString());
    track.artistId = dto.artistId;
    track.album = dto.album.value_or(QString());
    track.albumId = dto.albumId;
    track.thumbnailUrl = music_records::buildAlbumArtUrl(musicBase, dto.albumId);
    track.path = dto.path;
    // The record counts milliseconds and the model whole seconds, cut off and not rounded:
    // "215900" gives 215. An unreadable length leaves the field at its default.
    if (const auto ms = nullableInt(dto.duration))
        track.duration = *ms / 1000;
    track.trackNumber = nullableInt(dto.trackNumber);
    // The text is kept beside the number, so one that is no integer, such as "3/12", is not lost.
    track.trackNumberText = dto.trackNumber;
    track.discNumber = nullableInt(dto.discNumber);
    track.dateAdded = dto.dateAdded;
    track.isFavorite = dto.favorite.value_or(u"0"_s) == u"1"_s;
    track.genre = dto.genre;
    track.fileItemId = dto.fileItemId;
    return track;
}

QCoro::Task<VideoAlbumPage> VideoLibrary::getVideoAlbums(int maxCount, int firstIndex)
{
    // Read once and held across the await: the request and the art URLs then use the same
    // streamer, even if the device changes meanwhile.
    const std::optional<QString> musicBase = m_device().musicApiBase();
    if (!musicBase)
        co_return VideoAlbumPage{};
    const Json query{{"first_item_idx", firstIndex}, {"max_item_count", maxCount},
        {"sort", "date_added"}, {"order", "desc"}};
    // The result keeps a name so that it outlives the reference taken from it below.
    const auto result = co_await m_repository.fetchVideoAlbumsPage(*musicBase, query);
    const VideoAlbumsResponse &answer = dataOrThrow(result);
    co_return pageOf(answer.videoAlbums, answer.totalItemCount, answer.eof, musicBase);
}

QCoro::Task<VideoAlbumPage> VideoLibrary::getVideos(QString filterString, QString filterType,
    int maxCount, int firstIndex, std::optional<QString> filterOption)
{
    const std::optional<QString> musicBase = m_device().musicApiBase();
    if (!musicBase)
        co_return VideoAlbumPage{};
    Json query{{"first_item_idx", firstIndex}, {"max_item_count", maxCount},
        {"filter_type", filterType}, {"filter_string", filterString}};
    if (filterOption)
        query["filter_option"] = *filterOption;
    const auto result = co_await m_repository.fetchVideosPage(*musicBase, query);
    const VideosResponse &answer = dataOrThrow(result);
    co_return pageOf(answer.videos, answer.totalItemCount, answer.eof, musicBase);
}

QCoro::Task<QList<MusicTrack>> VideoLibrary::getVideoTracks(QStringList ids)
{
    const std::optional<QString> musicBase = m_device().musicApiBase();
    if (ids.isEmpty() || !musicBase)
        co_return QList<MusicTrack>{};
    const auto result = co_await m_repository.fetchVideoTracksByIds(*musicBase, ids);
    const TracksByIdsResponse &answer = dataOrThrow(result);
    QList<MusicTrack> tracks;
    // Tracks stand in the order of the answer, and nothing here pairs them with `ids` or checks
    // that each was found. A caller that needs the pairs must match by id.
    for (const MusicTrackDTO &dto : answer.tracks.value_or(QList<MusicTrackDTO>()))
        tracks.append(trackFromDto(dto, musicBase));
    co_return tracks;
}

} // namespace orvia

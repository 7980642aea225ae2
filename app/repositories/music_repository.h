#pragma once

#include "core/json.h"
#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/records/albums_response.h"
#include "services/records/artists_response.h"
#include "services/records/composers_response.h"
#include "services/records/genres_response.h"
#include "services/records/scanner_response.h"
#include "services/records/tracks_by_ids_response.h"
#include "services/records/tracks_response.h"
#include "services/records/video_albums_response.h"
#include "services/records/videos_response.h"
#include "services/streamer/orvia_music_dio_service.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace orvia {

// The streamer's music and video database (plain http on port 8000) as results instead of
// exceptions: paged queries, look-ups by id, the recommended and recently added lists, the
// scanner state and the reshuffle of the random pool.
//
// `base` is the connection's music database base; callers skip the call when it has none.
// A query map goes to the streamer unchanged as the URL query: its paging, sorting and filter
// keys are the caller's. The pages of albums, artists, composers and tracks carry their paging
// numbers in one MusicDbPaging; genres and videos carry only "eof" and the total.
//
// Every read follows the converted-reply shape: a 2xx answer gives its record, another status
// the error of its error object, a failure without an answer (refused, timed out) the error of
// RepositoryMixin::errorException. A 401 answer passes through as UnauthorisedException.
class MusicRepository : private ServiceRepository<OrviaMusicDioService>
{
public:
    // `service` must outlive the repository.
    explicit MusicRepository(OrviaMusicDioService &service)
        : ServiceRepository(service, "MusicRepository")
    { }

    [[nodiscard]] QCoro::Task<ResultValue<TracksResponse>> fetchTracks(
        QString base, Json query) const;
    // The music play type as the streamer answers it; failures are thrown, for the play-type
    // use case, which keeps its last known value on any of them.
    [[nodiscard]] QCoro::Task<std::optional<int>> getMusicPlayType(QString base) const
    {
        return service().getMusicPlayType(std::move(base));
    }
    [[nodiscard]] QCoro::Task<int> setMusicPlayType(
        QString base, std::optional<QString> token, int playType) const
    {
        return service().setMusicPlayType(std::move(base), std::move(token), playType);
    }
    // The look-up by id for tracks of every kind, audio ones included; ids are a track's
    // "#idx" or its "#fii".
    [[nodiscard]] QCoro::Task<ResultValue<TracksByIdsResponse>> fetchVideoTracksByIds(
        QString base, QStringList ids) const;
    [[nodiscard]] QCoro::Task<ResultValue<AlbumsResponse>> fetchAlbumsPage(
        QString base, Json query) const;
    // The streamer answers under "#aml"; an answer with its own "albums" keeps that list.
    [[nodiscard]] QCoro::Task<ResultValue<AlbumsResponse>> fetchAlbumsByIds(
        QString base, QStringList ids) const;
    [[nodiscard]] QCoro::Task<ResultValue<ArtistsResponse>> fetchArtistsPage(
        QString base, Json query) const;
    // The streamer answers under "#atl"; an answer with its own "artists" keeps that list.
    [[nodiscard]] QCoro::Task<ResultValue<ArtistsResponse>> fetchArtistsByIds(
        QString base, QStringList ids) const;
    [[nodiscard]] QCoro::Task<ResultValue<ComposersResponse>> fetchComposers(
        QString base, Json query) const;
    [[nodiscard]] QCoro::Task<ResultValue<GenresResponse>> fetchGenres(
        QString base, Json query) const;
    [[nodiscard]] QCoro::Task<ResultValue<VideosResponse>> fetchVideosPage(
        QString base, Json query) const;
    [[nodiscard]] QCoro::Task<ResultValue<VideoAlbumsResponse>> fetchVideoAlbumsPage(
        QString base, Json query) const;
    // 20 artists in random order, after asking the streamer to reshuffle its artist pool; they
    // are asked for even when the reshuffle failed.
    [[nodiscard]] QCoro::Task<ResultValue<ArtistsResponse>> fetchRecommendedArtists(
        QString base) const;
    // Always the first 100 albums, newest first, whatever the caller loaded before.
    [[nodiscard]] QCoro::Task<ResultValue<AlbumsResponse>> fetchRecentAlbums(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<ScannerResponse>> fetchScanner(QString base) const;
    // Asks the streamer to reshuffle its pool of random picks of `kind` ("track", "album",
    // "artist"). Never fails and reports nothing: a pool left as it was only repeats picks.
    [[nodiscard]] QCoro::Task<> refreshRandomPool(QString base, QString kind) const;
};

} // namespace orvia

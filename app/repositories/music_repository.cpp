/*
 * Forwards database queries to the music service and turns the replies into ResultValues through
 * RepositoryMixin::convertedReply, so callers test a result instead of catching most failures.
 * Page queries take a map and look-ups a list of ids, yet for albums and artists both end in the
 * same record type, so one consumer can show either. The exception is refreshRandomPool, which
 * hands back the service's bare task. No page or position is remembered here: the next page needs
 * a new call with a changed query.
 */
#include "repositories/music_repository.h"

#include "repositories/repository_mixin.h"

namespace orvia {

QCoro::Task<ResultValue<TracksResponse>> MusicRepository::fetchTracks(
    QString base, Json query) const
{
    return RepositoryMixin::convertedReply(
        service().fetchTracks(std::move(base), std::move(query)));
}

QCoro::Task<ResultValue<TracksByIdsResponse>> MusicRepository::fetchVideoTracksByIds(
    QString base, QStringList ids) const
{
    // Nothing here narrows the ids to videos: the list goes unchanged to the service's general
    // fetchTracksByIds.
    return RepositoryMixin::convertedReply(
        service().fetchTracksByIds(std::move(base), std::move(ids)));
}

QCoro::Task<ResultValue<AlbumsResponse>> MusicRepository::fetchAlbumsPage(
    QString base, Json query) const
{
    return RepositoryMixin::convertedReply(
        service().fetchAlbumsPage(std::move(base), std::move(query)));
}

QCoro::Task<ResultValue<AlbumsResponse>> MusicRepository::fetchAlbumsByIds(
    QString base, QStringList ids) const
{
    return RepositoryMixin::convertedReply(
        service().fetchAlbumsByIds(std::move(base), std::move(ids)));
}

QCoro::Task<ResultValue<ArtistsResponse>> MusicRepository::fetchArtistsPage(
    QString base, Json query) const
{
    return RepositoryMixin::convertedReply(
        service().fetchArtistsPage(std::move(base), std::move(query)));
}

QCoro::Task<ResultValue<ArtistsResponse>> MusicRepository::fetchArtistsByIds(
    QString base, QStringList ids) const
{
    return RepositoryMixin::convertedReply(
        service().fetchArtistsByIds(std::move(base), std::move(ids)));
}

QCoro::Task<ResultValue<ComposersResponse>> MusicRepository::fetchComposers(
    QString base, Json query) const
{
    return RepositoryMixin::convertedReply(
        service().fetchComposersPage(std::move(base), std::move(query)));
}

QCoro::Task<ResultValue<GenresResponse>> MusicRepository::fetchGenres(
    QString base, Json query) const
{
    return RepositoryMixin::convertedReply(
        service().fetchGenres(std::move(base), std::move(query)));
}

QCoro::Task<ResultValue<VideosResponse>> MusicRepository::fetchVideosPage(
    QString base, Json query) const
{
    return RepositoryMixin::convertedReply(
        service().fetchVideosPage(std::move(base), std::move(query)));
}

QCoro::Task<ResultValue<VideoAlbumsResponse>> MusicRepository::fetchVideoAlbumsPage(
    QString base, Json query) const
{
    return RepositoryMixin::convertedReply(
        service().fetchVideoAlbumsPage(std::move(base), std::move(query)));
}

QCoro::Task<ResultValue<ArtistsResponse>> MusicRepository::fetchRecommendedArtists(
    QString base) const
{
    // A single call from here covers both the reshuffle and the query, so callers need no
    // refreshRandomPool of their own before it.
    return RepositoryMixin::convertedReply(service().fetchRecommendedArtists(std::move(base)));
}

QCoro::Task<ResultValue<AlbumsResponse>> MusicRepository::fetchRecentAlbums(QString base) const
{
    return RepositoryMixin::convertedReply(service().fetchRecentAlbums(std::move(base)));
}

QCoro::Task<ResultValue<ScannerResponse>> MusicRepository::fetchScanner(QString base) const
{
    return RepositoryMixin::convertedReply(service().fetchScanner(std::move(base)));
}

QCoro::Task<> MusicRepository::refreshRandomPool(QString base, QString kind) const
{
    // No ResultValue wraps this task and no try surrounds the call, so the promise that it never
    // fails rests on postRandom, not on this method.
    return service().postRandom(std::move(base), std::move(kind));
}

} // namespace orvia

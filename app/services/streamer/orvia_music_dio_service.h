#pragma once

#include "core/json.h"
#include "services/http/dio_service.h"
#include "services/http/orvia_dio_response.h"
#include "services/records/albums_response.h"
#include "services/records/artists_response.h"
#include "services/records/composers_response.h"
#include "services/records/genres_response.h"
#include "services/records/scanner_response.h"
#include "services/records/tracks_by_ids_response.h"
#include "services/records/tracks_response.h"
#include "services/records/video_albums_response.h"
#include "services/records/videos_response.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace orvia {

// The streamer's music library: the queries of its music database (plain http on port 8000,
// paths under "/v1/"), and the play, folder, media-library, metadata and play-type requests of
// its control API that concern the library.
//
// Database queries take the music-database base and answer typed responses: a failing status
// comes back inside the response, and only a failure without an answer (refused, timed out) is
// thrown. The list queries send the caller's query map unchanged as the URL query.
//
// Control requests take the control base. The play requests and the play-type setting pass it
// through playControlBase first; the others append their path to it as given. They throw every
// failure of the client. Map answers read a body that is not a JSON object as {}.
class OrviaMusicDioService : public DioService
{
public:
    using DioService::DioService;

    // Music database.
    QCoro::Task<OrviaDioResponse<TracksResponse>> fetchTracks(QString base, Json query);
    // Ids may be a track's "#idx" or its "#fii"; an empty list is sent as [].
    QCoro::Task<OrviaDioResponse<TracksByIdsResponse>> fetchTracksByIds(
        QString base, QStringList ids);
    QCoro::Task<OrviaDioResponse<AlbumsResponse>> fetchAlbumsPage(QString base, Json query);
    QCoro::Task<OrviaDioResponse<AlbumsResponse>> fetchAlbumsByIds(QString base, QStringList ids);
    // The 100 albums added last, newest first.
    QCoro::Task<OrviaDioResponse<AlbumsResponse>> fetchRecentAlbums(QString base);
    QCoro::Task<OrviaDioResponse<ArtistsResponse>> fetchArtistsPage(QString base, Json query);
    QCoro::Task<OrviaDioResponse<ArtistsResponse>> fetchArtistsByIds(QString base, QStringList ids);
    // Refreshes the streamer's random artist picks (postRandom), then asks for 20 of them.
    QCoro::Task<OrviaDioResponse<ArtistsResponse>> fetchRecommendedArtists(QString base);
    QCoro::Task<OrviaDioResponse<ComposersResponse>> fetchComposersPage(QString base, Json query);
    QCoro::Task<OrviaDioResponse<GenresResponse>> fetchGenres(QString base, Json query);
    QCoro::Task<OrviaDioResponse<VideosResponse>> fetchVideosPage(QString base, Json query);
    QCoro::Task<OrviaDioResponse<VideoAlbumsResponse>> fetchVideoAlbumsPage(
        QString base, Json query);
    QCoro::Task<OrviaDioResponse<ScannerResponse>> fetchScanner(QString base);
    // Asks the streamer to refresh its pool of random picks of `kind` ("track", "album",
    // "artist"). Never throws and logs nothing: the picks are a nicety.
    QCoro::Task<> postRandom(QString base, QString kind);

    // Play requests (through playControlBase).
    //
    // Library tracks as the play queue. With a playlist envelope the body carries it and no
    // "currentPosition". An empty list sends nothing.
    QCoro::Task<> setQueue(QString base, int musicPlayType, std::optional<QString> token,
        std::optional<Json> playlist, int shuffle, QList<Json> tracks);
    // Files of the USB storage or a folder. "isFolderPlay" is sent only when true and
    // "currentPosition" only when given. An empty list sends nothing.
    QCoro::Task<> setExternalUsbQueue(QString base, std::optional<int> currentPosition,
        bool isFolderPlay, int musicPlayType, int playType, std::optional<QString> token,
        QList<Json> tracks);
    // Network (DLNA, SMB) files. An empty list sends nothing.
    QCoro::Task<> setNetworkMusicQueue(
        QString base, int musicPlayType, int playType, int shuffle, QList<Json> tracks);
    QCoro::Task<> setCdIsoPlay(QString base, std::optional<QString> token, Json track);
    // Plays every track under `path` (the control base as given).
    QCoro::Task<> playFolderAll(
        QString base, QString path, std::optional<QString> token, int shuffle);

    // Folders and network shares (the control base as given).
    //
    // Lists one folder. `extensions` (without the dot) select the files listed. The time-out
    // bounds sending and receiving; unset, it is folderChildrenTimeout(folder). Never retried,
    // so a slow share is not asked twice.
    QCoro::Task<Json> fetchFolderChildren(QString base, Json folder, QStringList extensions,
        int page, std::optional<QString> token,
        std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    // The answer's body as it came (shared, never copied here): a list of a hundred thousand
    // shares is read into records on a worker by its caller.
    QCoro::Task<ResponseBody> fetchNetworkShareRoot(QString base, std::optional<QString> token);
    // `mediaType` "MUSIC" or "VIDEO".
    QCoro::Task<Json> fetchFolderMounts(QString base, QString mediaType);
    // `orderstate` "DIRECT" adds the share, "DELETE" removes it.
    QCoro::Task<> postNetworkShare(
        QString base, Json fileInfo, QString orderstate, std::optional<QString> token);
    QCoro::Task<Json> fetchFolderFavorites(QString base);
    QCoro::Task<> addFolderFavorite(QString base, QString name, QString path);
    // Entries {"albumFavName", "albumFavPath"}; an empty list sends nothing.
    QCoro::Task<> deleteFolderFavorites(QString base, QList<Json> entries);

    // Media library (the control base as given).
    QCoro::Task<Json> fetchMediaLibrarySources(QString base);
    // false adds (or re-scans) the source, true removes it.
    QCoro::Task<> postMediaLibraryAddDelete(
        QString base, bool isDelete, Json mediaFileInfo, std::optional<QString> token);
    // `position`: the index in `sources` of the source whose automatic rescan time changed.
    QCoro::Task<> postMediaLibraryAutoScan(QString base, QList<Json> sources, int position);
    QCoro::Task<> postMediaLibraryDbInit(QString base, std::optional<QString> token);
    QCoro::Task<> postMediaLibraryStorageCheckFinish(QString base, std::optional<QString> token);

    // Metadata, file information and artwork (the control base as given).
    QCoro::Task<Json> postMetaInfoGet(QString base, Json body);
    QCoro::Task<Json> postMetaInfoSet(QString base, Json musicData, std::optional<QString> token);
    // `info` is given for SMB files; `type` "MUSIC" or "VIDEO".
    QCoro::Task<Json> fetchFileInfo(QString base, QString filepath, std::optional<Json> info,
        QString type = QStringLiteral("MUSIC"));
    QCoro::Task<> postMusicImageUpload(QString base, Json image);

    // The play-type setting (through playControlBase).
    //
    // The streamer's queueing-mode setting. Asked by GET; when that fails or names no play
    // type, asked again by POST, whose failure is thrown. Nothing when the answer names none.
    QCoro::Task<std::optional<int>> getMusicPlayType(QString base);
    // Answers the play type the streamer reports, or `playType` when it reports none.
    QCoro::Task<int> setMusicPlayType(QString base, std::optional<QString> token, int playType);

    // Readers.
    //
    // The answer of a look-up by id with its list copied from `compactKey` to `listKey` when
    // `listKey` is missing or null; any other body unchanged.
    [[nodiscard]] static Json normalizeDbListResponse(
        const Json &body, std::string_view compactKey, std::string_view listKey);
    // 10 s for network folders ("isServer" true, or "cifs" or "smb:" in the path or display
    // path, in any case), 60 s for local storage.
    [[nodiscard]] static std::chrono::milliseconds folderChildrenTimeout(const Json &folder);
    // The play type an answer reports ("musicPlaytype", else "musicPlayType", looked for
    // through up to two "data" objects), or nothing.
    [[nodiscard]] static std::optional<int> parseMusicPlayType(const Json &body);
    // The file-information map of an answer: the answer (its "data" object when it has one),
    // or the "data" object inside that when the first holds none of "samplerate", "size",
    // "ch", "bit".
    [[nodiscard]] static Json readFileInfo(const Json &body);

private:
    template<class T>
    QCoro::Task<OrviaDioResponse<T>> query(QString base, QString path, Json query);
    template<class T>
    QCoro::Task<OrviaDioResponse<T>> lookUpByIds(QString base, QString path, QStringList ids,
        std::string compactKey, std::optional<std::string> listKey);
    QCoro::Task<HttpResponse> send(RequestOptions options);
    QCoro::Task<> post(QString url, Json body);
    QCoro::Task<Json> postForMap(QString url, std::optional<Json> body);
};

} // namespace orvia

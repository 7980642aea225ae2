#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// Playlists on the cloud: the paged lists, one playlist with a page of its tracks, the member
// album and track lookups, and every edit. Each request carries "Bearer " + the token (not
// tested), is never retried, and answers the reply body by the map call; nothing is caught.
// Text ids go into the path as one percent-encoded segment.
class OrviaPlaylistDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    // `path` "playlist", "playlist/all", "playlist/tag" or "recommend". "sortType",
    // "mediaTypes", "page", "size" and "isOrvia" are always sent; "tag" only when not empty.
    QCoro::Task<Json> playlists(QString mediaTypes, QString path, int size, QString token,
        bool isOrvia = false, int page = 0, QString sortType = QStringLiteral("PLAYLIST_RECENT"),
        QString tag = {});
    // The playlist under "playlist", a page of its tracks under "tracks", with "totalCount"
    // and "last".
    QCoro::Task<Json> playlistTracks(QString playlistId, int page, int size, QString token,
        std::optional<bool> isOrvia = std::nullopt,
        std::optional<QString> mediaTypes = std::nullopt, QString sortType = {});
    QCoro::Task<Json> memberAlbum(QString albumId, int page, int size, QString token);
    QCoro::Task<Json> memberTrack(QString trackId, QString token);
    // 20 rows per page, whatever the caller shows. `kind` "all" or "friend".
    QCoro::Task<Json> userPickPlaylists(int page, QString kind, QString sortType, QString token);
    QCoro::Task<Json> latestFilteredByLanguage(QString mediaTypes, QString token);
    QCoro::Task<Json> createPlaylist(Json playlist, QString token);
    QCoro::Task<Json> updatePlaylist(Json playlist, QString token);
    QCoro::Task<Json> replacePlaylistBulk(Json playlist, QString token);
    QCoro::Task<Json> updatePlaylistThumbnail(qint64 playlistId, QString thumbnail, QString token);
    QCoro::Task<Json> removePlaylistTracks(qint64 playlistId, QString token, Json tracks);
    // "playlistId" repeated once per id, in list order.
    QCoro::Task<Json> deletePlaylist(QList<qint64> ids, QString token);
    QCoro::Task<Json> deletePlaylistMulti(QList<qint64> ids, QString token);
    QCoro::Task<Json> copyPlaylist(QList<qint64> ids, QString token);
    QCoro::Task<Json> thumbup(QString targetId, bool thumbup, QString token);

private:
    [[nodiscard]] RequestOptions options(
        QString method, const QString &path, const QString &token) const;
    QCoro::Task<Json> write(
        QString method, QString path, Json body, QString token, bool slow = false);
};

} // namespace orvia

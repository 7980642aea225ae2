#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// The member's playlists, favourite tracks, albums and artists, favourite playlists and the
// playlist search. Every request carries "Bearer " + the token (not tested); nothing is
// caught; answers follow the map call.
class OrviaFavoriteDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    // "sortType" and "mediaTypes" only when not empty.
    QCoro::Task<Json> myPlaylists(QString mediaTypes, QString memberId, QString sortType,
        QString token, bool authErrorBypass = false, int page = 0, int size = 10);
    // `path` kind + "/favorite"; "isFavorite=true" only when asked.
    QCoro::Task<Json> favorites(QString mediaTypes, QString path, QString sortType, QString token,
        bool isFavorite = false, int page = 0, int size = 10);
    QCoro::Task<Json> favoritePlaylists(
        QString mediaTypes, int page, int size, QString sortType, QString token);
    QCoro::Task<Json> searchPlaylists(int page, int size, QString title, QString token);

private:
    [[nodiscard]] RequestOptions listRequest(const QString &path, const QString &token) const;
};

} // namespace orvia

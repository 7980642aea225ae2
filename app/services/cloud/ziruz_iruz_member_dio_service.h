#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// The member's data for the video service on the cloud: favourite videos, video playlists,
// genres and preferred genres, channel subscriptions. "Bearer " + the token; nothing is
// caught; answers of the wrong shape give an empty map or list.
class ZiruzIruzMemberDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    QCoro::Task<Json> myFavorites(QString token, int page, int size);
    QCoro::Task<Json> myPlaylists(QString token, int page, int size);
    // "data" when it is a list, else the reply when it is one, else empty.
    QCoro::Task<Json> genreList(QString token);
    QCoro::Task<Json> genrePreference(QString token);
    QCoro::Task<> saveGenrePreference(QString token, QList<qint64> genreIds);
    // 20 channels per page.
    QCoro::Task<Json> subscribeChannels(QString token, int page);
    QCoro::Task<Json> channelSubscribeStatus(QString token, QString channelId);
    QCoro::Task<> subscribe(QString token, QString channelId);
    QCoro::Task<> unsubscribe(QString token, QString channelId);

    [[nodiscard]] static Json readList(const Json &body);

private:
    [[nodiscard]] RequestOptions options(
        QString method, const QString &path, const QString &token) const;
    // GETs `path` and reads it by the list rule.
    QCoro::Task<Json> listCall(QString path, QString token);
};

} // namespace orvia

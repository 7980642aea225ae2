#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

// The member's video-service data and its play queue on the streamer, the classical
// catalogue, the device app store, share links and the app's update check. None of them
// catches anything; answers of the wrong shape give an empty map, an empty list or absent.
namespace orvia {

class ZiruzIruzMemberDioService : public CloudDioService
{
public:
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
    [[nodiscard]] RequestOptions options(QString method, const QString &path,
                                         const QString &token) const;
};

ORVIA_DIO_SERVICE(ZiruzIruzMemberDioService, 56)

class ZiruzIruzPlayDioService : public CloudDioService
{
public:
    // A cloud playlist envelope of type "orvia_playlist" goes to the total queue with its
    // tracks; anything else plays the items as video-service items. Nothing is sent for an
    // empty list.
    QCoro::Task<> setQueue(QString address, int playType, QString deviceToken, int shuffle,
                           Json items, std::optional<Json> playlist = std::nullopt);
};

ORVIA_DIO_SERVICE(ZiruzIruzPlayDioService, 21)

class OrviaClassicDioService : public CloudDioService
{
public:
    QCoro::Task<Json> categories(QString token);
    // `entityPath`'s "/"-separated segments are encoded one by one. The map elements of a
    // list reply; anything else gives an empty list.
    QCoro::Task<Json> entity(QString entityPath, QString token);

private:
    [[nodiscard]] RequestOptions options(const QString &path, const QString &token) const;
};

ORVIA_DIO_SERVICE(OrviaClassicDioService, 22)

class DudovOradeDioService : public CloudDioService
{
public:
    // The apps offered for a firmware; 15 s to connect and to receive, never retried.
    QCoro::Task<Json> otaMatch(QString deviceKey, QString firmwareVersion,
                               std::optional<QString> token);

    [[nodiscard]] static Json readApplications(const Json &body);
};

ORVIA_DIO_SERVICE(DudovOradeDioService, 29)

class OrviaShareDioService : public CloudDioService
{
public:
    // The caller reads "link", else "url", else "shortUrl".
    QCoro::Task<Json> connectLink(QString description, QString param, QString thumbnail,
                                  QString title);
};

ORVIA_DIO_SERVICE(OrviaShareDioService, 28)

class OrviaAppUpdateDioService : public CloudDioService
{
public:
    // The first remote-control version the cloud lists for this app, or absent.
    QCoro::Task<std::optional<QString>> fetchRcVersion(QString base, QString firmwareVersion);

    [[nodiscard]] static std::optional<QString> readVersion(const Json &body);
};

ORVIA_DIO_SERVICE(OrviaAppUpdateDioService, 1)

} // namespace orvia

#pragma once

#include "models/radio_records.h"
#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// The channels of one of the streamer's own radio lists.
struct RadioUserChannels
{
    QList<RadioChItem> channels;
    std::optional<QString> containCode;
    // False only after a failure; an answer without channels is still ok.
    bool ok = false;
};

// The countries of the radio directory.
struct RadioCountries
{
    QList<RadioCountry> countries;
    // False only after a failure; an answer without countries is still ok.
    bool ok = false;
};

// The channels of one country of the radio directory.
struct RadioCountryChannels
{
    QList<RadioChItem> channels;
    // False only after a failure; an answer without channels is still ok.
    bool ok = false;
};

// The streamer's own radio list (user channels, favourites, country, play) and the maker's
// radio REST directory (countries and their channels), which knows the streamer by its device
// token. Every call but `play` catches its failures, logs a warning and answers a neutral
// result; the reads of a list say with their `ok` whether they failed.
class RadioDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    // `filter` "fav" or "etc".
    QCoro::Task<RadioUserChannels> getUserChannels(QString address, QString filter, QString token);
    // True at once for an empty list.
    QCoro::Task<bool> deleteChannels(QString address, QList<RadioChItem> channels, QString token);
    QCoro::Task<bool> addChannel(QString address, QString name, QString token, QString streamUrl);
    QCoro::Task<bool> setFavorite(QString address, Json favorite, QString token);
    QCoro::Task<> setCountry(QString address, RadioCountry country, QString token);
    // Never sends a member token; nothing is sent for an empty list; failures propagate.
    QCoro::Task<> play(QString address, QList<RadioChItem> channels, RadioCountry country,
        std::optional<QString> deviceToken, int position);
    QCoro::Task<std::optional<QString>> getDeviceOrviaToken(QString address, QString token);
    QCoro::Task<RadioCountries> getCountries(std::optional<QString> deviceToken, QString token);
    QCoro::Task<RadioCountryChannels> getCountryChannels(
        QString countryId, std::optional<QString> deviceToken, QString token);

    [[nodiscard]] static QList<RadioChItem> readChannels(const Json *list);
    // The channels under "arr" and the "containCode" of a user-channel answer; ok.
    [[nodiscard]] static RadioUserChannels readUserChannels(const Json &reply);
    [[nodiscard]] static QString statusOf(const Json &body);
    [[nodiscard]] static std::optional<QString> readDeviceToken(const Json &body);

private:
    [[nodiscard]] HttpHeaders headers(const QString &token) const;
    QCoro::Task<HttpResponse> post(QString url, Json body, QString token);
};

} // namespace orvia

#pragma once

#include "services/streamer/streamer_dio_service.h"

#include <QList>

#include <optional>
#include <utility>

namespace orvia {

class Env;

// One region of the FM region list.
struct FmRegion
{
    int id = 0;
    QString name = {};

    friend bool operator==(const FmRegion &, const FmRegion &) = default;
};

// A country of the FM country list: (id, name).
using FmCountry = std::pair<qint64, QString>;
// A channel of the FM channel list: (frequency, title).
using FmChannel = std::pair<double, QString>;

// The streamer's FM tuner (its state, country and region, channel, favourite and frequency
// play, favourites, power) and the lists its screen chooses from, which come from the maker's
// cloud. Most tuner commands send one bare JSON value as the whole body. No call sends the
// device token.
class OrviaFmDioService : public StreamerDioService
{
public:
    OrviaFmDioService(OrviaHttpDio &http, const Env &env);

    // The cloud lists, in the user's language.
    QCoro::Task<QList<FmCountry>> getCountries();
    // The region list exists for the country with id 2 only.
    QCoro::Task<QList<FmRegion>> getRegions();
    // "countryId" is left out when not given.
    QCoro::Task<QList<FmChannel>> getChannels(std::optional<int> countryId);

    // The tuner state: the answer's "data" when it is there and not null, else the answer.
    QCoro::Task<Json> getData(QString base);
    QCoro::Task<> setCountry(QString base, int countryId);
    QCoro::Task<> setRegion(QString base, QString cityname, int countryId, int regionId);
    // The streamer spells the country key "countyId" here.
    QCoro::Task<> setFavorite(QString base, int countryId, int favPos, double hz);
    // The channel's position in the tuner's channel list.
    QCoro::Task<> play(QString base, int channelIndex);
    QCoro::Task<> playFav(QString base, int slot);
    QCoro::Task<> playHz(QString base, double hz);
    QCoro::Task<> powerOnOff(QString base, bool on);

    // The maker's cloud API base; the production cloud unless set (tests point it at a fake).
    void setCloudBase(QString base) { m_cloudBase = std::move(base); }
    [[nodiscard]] const QString &cloudBase() const { return m_cloudBase; }

    // The list readers over an answer body. They never fail: an answer of the wrong shape
    // gives an empty list and an unreadable element is skipped.
    [[nodiscard]] static QList<FmCountry> readCountries(const Json &body);
    [[nodiscard]] static QList<FmRegion> readRegions(const Json &body);
    [[nodiscard]] static QList<FmChannel> readChannels(const Json &body);

private:
    // A cloud list request in the user's language.
    [[nodiscard]] RequestOptions cloudListRequest(const QString &path, Json query) const;
    QCoro::Task<Json> getCloudList(QString path, Json query);
    // Logs the command and its answer (or its failure, which propagates).
    QCoro::Task<> postControl(QString url, Json value);
    // POSTs `value` as the whole body with the JSON content type.
    QCoro::Task<HttpResponse> postJson(QString url, Json value);

    QString m_cloudBase;
};

} // namespace orvia

#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "services/streamer/orvia_fm_dio_service.h"
#include "usecases/device_calls.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

// The streamer's FM tuner and the maker's lists its screen chooses from: the tuner's data, its
// commands (power, channel, frequency, favourite slots, country and region) and the cloud's
// FM countries, regions and channels.
//
// A tuner call never reaches the network while no streamer is connected; it then gives
// nothing (a read) or false (a command). A failed request gives the same; nothing throws.
// The cloud lists need no streamer. Nothing is kept.
class OrviaFmUseCases
{
public:
    struct Inputs
    {
        // Must outlive the use case.
        OrviaFmDioService &service;
        // The connection of the loaded connection state, else an empty one.
        std::function<DeviceConnection()> connection = {};
    };

    explicit OrviaFmUseCases(Inputs inputs);

    OrviaFmUseCases(const OrviaFmUseCases &) = delete;
    OrviaFmUseCases &operator=(const OrviaFmUseCases &) = delete;

    // A streamer is connected (it has a control API base).
    [[nodiscard]] bool hasStreamer() const;

    // The tuner's data as the streamer sent it (a map, or whatever else it answered).
    [[nodiscard]] QCoro::Task<std::optional<Json>> fetchData() const;

    [[nodiscard]] QCoro::Task<bool> powerOnOff(bool on) const;
    // `channelIndex` is the position in the cloud channel list, or a distance code 1001..1005.
    [[nodiscard]] QCoro::Task<bool> play(int channelIndex) const;
    [[nodiscard]] QCoro::Task<bool> playFav(int slot) const;
    [[nodiscard]] QCoro::Task<bool> playHz(double hz) const;
    [[nodiscard]] QCoro::Task<bool> setFavorite(int countryId, int slot, double hz) const;
    [[nodiscard]] QCoro::Task<bool> setCountry(int countryId) const;
    [[nodiscard]] QCoro::Task<bool> setRegion(QString cityName, int countryId, int regionId) const;

    [[nodiscard]] QCoro::Task<std::optional<QList<FmCountry>>> fetchCountries() const;
    [[nodiscard]] QCoro::Task<std::optional<QList<FmChannel>>> fetchChannels(
        std::optional<int> countryId) const;
    // The regions of country 2, the only one that has them.
    [[nodiscard]] QCoro::Task<std::optional<QList<FmRegion>>> fetchRegions() const;

private:
    using Command = std::function<QCoro::Task<>(OrviaFmDioService &, QString base)>;

    [[nodiscard]] QCoro::Task<bool> send(Command command) const;

    OrviaFmDioService &m_service;
    DeviceCalls m_calls;
};

} // namespace orvia

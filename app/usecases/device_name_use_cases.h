#pragma once

#include "repositories/device_repositories.h"
#include "usecases/device_calls.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

struct DioServices;

// The streamer's own name and its Spotify Connect name, for the streamer's settings page.
// Reads give nothing without a streamer or on failure; renames answer whether the streamer
// took them.
class DeviceNameUseCases
{
public:
    struct Inputs
    {
        DioServices &services; // must outlive the use case
        std::function<DeviceConnection()> connection = {};
    };

    explicit DeviceNameUseCases(Inputs inputs);

    DeviceNameUseCases(const DeviceNameUseCases &) = delete;
    DeviceNameUseCases &operator=(const DeviceNameUseCases &) = delete;

    [[nodiscard]] QCoro::Task<std::optional<QString>> fetchOrviaName();
    [[nodiscard]] QCoro::Task<std::optional<QString>> fetchSpotifyName();
    // `isDeviceName` true renames the streamer, false its Spotify Connect name.
    [[nodiscard]] QCoro::Task<bool> setDeviceName(QString name, bool isDeviceName);

private:
    using NameRead
        = QCoro::Task<ResultValue<std::optional<QString>>> (DeviceNameRepository::*)(QString) const;
    [[nodiscard]] QCoro::Task<std::optional<QString>> readName(NameRead read);

    DeviceNameRepository m_repository;
    DeviceCalls m_calls;
};

} // namespace orvia

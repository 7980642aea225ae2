#pragma once

#include "services/streamer/streamer_dio_service.h"

#include <optional>

namespace orvia {

// The streamer's own name and the name under which it offers Spotify Connect. Bases are used
// as passed.
class OrviaDeviceNameDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // The trimmed name, or nothing when the answer holds none.
    QCoro::Task<std::optional<QString>> fetchOrviaName(QString base);
    QCoro::Task<std::optional<QString>> fetchSpotifyName(QString base);
    // `ownName` true sets the streamer's own name ("orvia.name.set"), false its Spotify
    // Connect name ("spotify.name.set").
    QCoro::Task<> setDeviceName(QString base, QString name, bool ownName);

    // The name rule: the answer's "deviceName", else the one inside a "data" object; trimmed,
    // nothing when absent or blank.
    [[nodiscard]] static std::optional<QString> readName(const Json &body);
};

} // namespace orvia

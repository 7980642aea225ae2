#pragma once

#include "services/streamer/streamer_dio_service.h"

#include <optional>

namespace orvia {

// The streamer's side of Kugou: hands it a Kugou play queue and reads and writes its Kugou
// sound-quality setting. `address` is any form of the streamer's address; the calls go to its
// control API. Failures are thrown.
class KugouPlayDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // Posts {"playType", "shuffle", "tracks", "currentPosition": 0} completed with the
    // playlist envelope and the device token to "kugouPlay_set_queue". Nothing is sent for an
    // empty track list.
    QCoro::Task<> setQueue(QString address, int playType, std::optional<Json> playlist,
        std::optional<QString> deviceToken, Json tracks, int shuffle = 0);
    // Posts `body` ({"quality": n}) as it is; the reply map, or an empty map.
    QCoro::Task<Json> setQualitySetting(QString address, Json body);
    // Posts with no body; the reply map, or an empty map.
    QCoro::Task<Json> getQualitySetting(QString address);
};

} // namespace orvia

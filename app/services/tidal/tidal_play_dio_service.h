#pragma once

#include "services/streamer/streamer_dio_service.h"

#include <optional>

namespace orvia {

// Hands the streamer a Tidal play queue; the streamer plays it with the Tidal login it holds.
class TidalPlayDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // POSTs {"playType", "shuffle", "tidalModeItem" (a video queue: "tidalVedioItem"),
    // "currentPosition": 0} to "tidalPlay_set_queue" (".video") of the streamer at `address`
    // (an address or a base URL), finished with the playlist envelope and the device token.
    // An empty track list sends nothing. The answer is not read; failures are thrown.
    QCoro::Task<> setQueue(QString address, int playType, std::optional<Json> playlist,
        std::optional<QString> deviceToken, QList<Json> tracks, bool video, int shuffle = 0);
};

} // namespace orvia

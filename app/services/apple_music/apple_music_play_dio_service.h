#pragma once

#include "core/json.h"
#include "services/streamer/streamer_dio_service.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// Hands Apple Music play queues to the streamer and signs the streamer out of Apple Music.
// `address` is any form of the streamer's address; the calls go to its control API. Failures
// of the client propagate.
class AppleMusicPlayDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // Nothing is sent for an empty (or non-list) `tracks`. "orviaToken" only for a non-empty
    // device token; with a playlist envelope the body carries "playlist" and no
    // "currentPosition".
    QCoro::Task<> setQueue(QString address, int playType, std::optional<Json> playlist,
        std::optional<QString> deviceToken, Json tracks, int shuffle = 0);
    // The streamer's Apple Music login replaced by the empty text: its sign-out.
    QCoro::Task<> setSessionInfo(QString address);
};

} // namespace orvia

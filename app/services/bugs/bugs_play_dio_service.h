#pragma once

#include "services/streamer/streamer_dio_service.h"

#include <optional>

namespace orvia {

// The streamer's side of Bugs: hands it a Bugs play queue (tracks or music videos) and the
// Bugs login it plays with. `address` is any form of the streamer's address; the calls go to
// its control API. Failures are thrown.
class BugsPlayDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // Posts {"playType", "shuffle", "tracks" or "mvs", "currentPosition": 0} completed with
    // the playlist envelope and the device token to "bugs_set_queue" (".video" for music
    // videos). Nothing is sent for an empty list.
    QCoro::Task<> setQueue(QString address, int playType, std::optional<Json> playlist,
        std::optional<QString> deviceToken, Json items, bool musicVideos, int shuffle = 0);
    // Posts the login map (BugsUser::toSessionItem) as it is, empty texts included: a sign-out
    // map must reach the streamer with its emptied tokens, or it keeps the old login.
    QCoro::Task<> setSessionInfo(QString address, Json session);
};

} // namespace orvia

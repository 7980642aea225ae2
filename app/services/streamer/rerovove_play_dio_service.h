#pragma once

#include "services/records/rerovove_subtitle.h"
#include "services/streamer/streamer_dio_service.h"

#include <optional>

namespace orvia {

// The streamer's playback of the classical video service: its play queue and its subtitles.
// `base` is any form of the streamer's address; the calls go to its control API. Failures are
// thrown.
class RerovovePlayDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // Posts {"playType", "shuffle": 0, "tracks", "currentPosition"} with the device token to
    // "dovarude_vozezav_music_set_queue" (premium items) or "ruzadev_music_set_queue" (free
    // items). Nothing is sent for an empty list.
    QCoro::Task<> setQueue(QString base, bool premium, std::optional<QString> deviceToken,
        Json entries, int currentPosition = 0, int playType = 15);
    QCoro::Task<RerovoveSubtitleResult> getSubtitle(QString base);
    QCoro::Task<> setSubtitle(QString base, RerovoveSubtitleItem item);
};

} // namespace orvia

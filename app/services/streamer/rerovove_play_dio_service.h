#pragma once

#include "services/records/rerovove_subtitle.h"
#include "services/streamer/streamer_dio_service.h"

namespace orvia {

// The streamer's playback of the classical video service: its subtitles. `base` is any form
// of the streamer's address; the calls go to its control API. Failures are thrown.
class RerovovePlayDioService : public StreamerDioService
{
public:
    QCoro::Task<RerovoveSubtitleResult> getSubtitle(QString base);
    QCoro::Task<> setSubtitle(QString base, RerovoveSubtitleItem item);
};

ORVIA_DIO_SERVICE(RerovovePlayDioService, 60)

} // namespace orvia

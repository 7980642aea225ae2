#pragma once

#include "services/streamer/streamer_dio_service.h"

namespace orvia {

// The streamer's CD drive: track list, play from a track, stop, eject. Every base goes through
// playControlBase, so a plain address works.
class OrviaCdDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // The answer body as it came (any JSON value; null for an empty answer).
    QCoro::Task<Json> getList(QString base);
    QCoro::Task<> play(QString base, int position);
    // POST "/cd.play.stop" without a body; 8 s to receive, never retried, and no member token.
    // Only a 2xx answer is a stop: a 401, 403 or 404 comes from something that did not stop
    // the CD, so the caller goes on with its next base of the same streamer.
    QCoro::Task<> playStop(QString base);
    QCoro::Task<> out(QString base);
};

} // namespace orvia

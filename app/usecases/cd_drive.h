#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

class OrviaCdDioService;

// The streamer's CD drive, for the CD screens and the play guard: the disc's track list, play
// from a track, stop and eject. Each call names the base it goes to; a failed call throws.
// A small value: copies call the same service, which must outlive them.
class CdDrive
{
public:
    explicit CdDrive(OrviaCdDioService &service) : m_service(&service) { }

    // The drive's answer as it came (any JSON value; null for an empty answer).
    [[nodiscard]] QCoro::Task<Json> trackList(QString base) const;
    [[nodiscard]] QCoro::Task<> play(QString base, int position) const;
    // Only a 2xx answer is a stop: another answer throws, so the caller may try its next base.
    [[nodiscard]] QCoro::Task<> stop(QString base) const;
    [[nodiscard]] QCoro::Task<> eject(QString base) const;

private:
    OrviaCdDioService *m_service;
};

} // namespace orvia

#pragma once

#include "services/streamer/streamer_dio_service.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

// The streamer's Qobuz streaming quality: an index 0-3, from "24-Bit Hi-Res / up to 192 kHz"
// to "MP3 - 320 kbps". `address` is any form of the streamer's address. Failures of the client
// propagate.
class QobuzDeviceDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // The body is the bare index ("2"), not a map.
    QCoro::Task<> setSoundQuality(QString address, int quality);
    // The integer of the reply's "data" when the reply is a map that has one, else of the
    // whole reply; 0 when that is no integer.
    QCoro::Task<int> getSoundQuality(QString address);

    [[nodiscard]] static int readSoundQuality(const Json &body);
};

} // namespace orvia

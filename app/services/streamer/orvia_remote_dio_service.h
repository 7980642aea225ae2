#pragma once

#include "services/records/vu_mode_data.h"
#include "services/streamer/streamer_dio_service.h"

#include <optional>

namespace orvia {

// The streamer's remote-control bar (mute, clock, screen, home, back, power, reboot, standby,
// sleep timer, HDMI resolution, receiver restarts), its remaining sleep time and the VU meter's
// display mode. Every base is used exactly as the caller passes it.
class OrviaRemoteDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // POST "/remote_bar_order" {"barControl", "value", "strValue" only when given,
    // "orviaToken" when not empty}. 10 s to connect and to receive, never retried: a bar key
    // pressed once is sent once.
    QCoro::Task<> remoteBarOrder(QString base, QString command, std::optional<QString> token,
        std::optional<QString> strValue, int value);

    // The remaining sleep time in seconds; 0 when no timer runs or the answer does not read.
    QCoro::Task<int> fetchSleepTimer(QString base);

    QCoro::Task<VuModeData> fetchVuMode(QString base);
    QCoro::Task<> setVuMode(QString base, int mode);

    // The sleep-time rule over an answer body: "timer" as a number (fraction dropped) or as
    // integer text; 0 otherwise.
    [[nodiscard]] static int readSleepTimer(const Json &body);

    // The bar's option set: 10 s to connect and to receive, never retried.
    [[nodiscard]] static RequestOptions withBarOptions(RequestOptions options);
};

} // namespace orvia

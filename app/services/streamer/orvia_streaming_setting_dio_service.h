#pragma once

#include "services/streamer/streamer_dio_service.h"

namespace orvia {

// Which streaming receivers the streamer runs. Each flag is read leniently (true, a non-zero
// number, or "true", "1", "on", "yes"); anything but an object gives all off.
struct StreamingControlInfo
{
    bool dlnaInfo = false;
    bool airplayInfo = false;
    bool qobuzConnectInfo = false;
    bool spotifyInfo = false;

    [[nodiscard]] static StreamingControlInfo fromJson(const Json &value);

    friend bool operator==(const StreamingControlInfo &, const StreamingControlInfo &) = default;
};

// The streamer's receivers (DLNA, AirPlay, Qobuz Connect, Spotify Connect) and the switches of
// the two Connect receivers.
class OrviaStreamingSettingDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // GET "/get_control_info".
    QCoro::Task<StreamingControlInfo> fetchControlInfo(QString base);
    // The bare integer 1 (run) or 0 (stop) as the body. Sent over https: a plain-http base
    // is turned into the same host and port with the secure scheme.
    QCoro::Task<> restartSpotify(QString base, int state);
    // As restartSpotify, on the base exactly as given.
    QCoro::Task<> restartQobuzConnect(QString base, int state);

    // `base` with "http://" replaced by "https://"; any other base unchanged.
    [[nodiscard]] static QString toHttps(const QString &base);
};

} // namespace orvia

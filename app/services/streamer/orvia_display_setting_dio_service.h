#pragma once

#include "services/streamer/streamer_dio_service.h"

#include <optional>

namespace orvia {

// The brightness of the streamer's screen and of its always-on display. Numbers are read
// leniently (numeric text, reals rounded halves away from zero); anything but an object gives
// the defaults.
struct DisplayBrightnessData
{
    int brightness = 0;
    int aodBrightness = 0;

    [[nodiscard]] static DisplayBrightnessData fromJson(const Json &value);

    friend bool operator==(const DisplayBrightnessData &, const DisplayBrightnessData &) = default;
};

// The streamer's display information: its current HDMI output resolution as it names it.
struct DisplayControlInfo
{
    QString displayInfo = {}; // the text form of the value; empty when absent or null

    [[nodiscard]] static DisplayControlInfo fromJson(const Json &value);

    friend bool operator==(const DisplayControlInfo &, const DisplayControlInfo &) = default;
};

// The brightness and display information of the streamer's settings. Bases are used as passed.
class OrviaDisplaySettingDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // POST "/display_value_set" {"orviaToken" when not empty, "aodValue", "brightness" and
    // "aodBrightness" each only when given}.
    QCoro::Task<> setBrightness(QString base, std::optional<int> aodBrightness, bool aodValue,
        std::optional<int> brightness, std::optional<QString> token);
    QCoro::Task<DisplayBrightnessData> fetchBrightness(QString base, std::optional<QString> token);
    // GET "/get_control_info".
    QCoro::Task<DisplayControlInfo> fetchControlInfo(QString base);
};

} // namespace orvia

#pragma once

#include "core/result_value.h"
#include "services/streamer/orvia_display_setting_dio_service.h"
#include "services/streamer/orvia_streaming_setting_dio_service.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class OrviaHttpDio;

// The brightness of the streamer's screen and of its always-on display, and its display
// control information. `base` is the control API base; the brightness requests carry the
// device token when it is not empty.
class DisplaySettingRepository
{
public:
    // `http` must outlive the repository.
    explicit DisplaySettingRepository(OrviaHttpDio &http);

    DisplaySettingRepository(const DisplaySettingRepository &) = delete;
    DisplaySettingRepository &operator=(const DisplaySettingRepository &) = delete;

    [[nodiscard]] QCoro::Task<ResultValue<DisplayBrightnessData>> fetchBrightness(
        QString base, std::optional<QString> token) const;
    // A brightness not given is left out of the body.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setBrightness(QString base,
        std::optional<int> aodBrightness, bool aodValue, std::optional<int> brightness,
        std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<ResultValue<DisplayControlInfo>> fetchControlInfo(QString base) const;

private:
    [[nodiscard]] OrviaDisplaySettingDioService &service() const;

    OrviaHttpDio &m_http;
};

// Which of the streamer's network receivers run, and the restart of Spotify Connect (always
// over https) and Qobuz Connect with the state they are to have: 1 on, 0 off.
class StreamingSettingRepository
{
public:
    explicit StreamingSettingRepository(OrviaHttpDio &http);

    StreamingSettingRepository(const StreamingSettingRepository &) = delete;
    StreamingSettingRepository &operator=(const StreamingSettingRepository &) = delete;

    [[nodiscard]] QCoro::Task<ResultValue<StreamingControlInfo>> fetchControlInfo(
        QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> restartSpotify(QString base, int value) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> restartQobuzConnect(QString base, int value) const;

private:
    [[nodiscard]] OrviaStreamingSettingDioService &service() const;

    OrviaHttpDio &m_http;
};

} // namespace orvia

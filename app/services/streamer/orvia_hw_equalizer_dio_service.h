#pragma once

#include "services/streamer/streamer_dio_service.h"

#include <optional>
#include <stdexcept>

namespace orvia {

// The streamer refused a hardware-equaliser write or apply: "HW EQ command failed: <code>".
class HwEqualizerCommandError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// The streamer's hardware equaliser and DSP chain (bands, presets, custom presets, the advanced
// chain). Every exchange is logged before and after, also straight to the console, and the
// answer's "code" is checked: absent, 200 or "200" is accepted. Bases are used as passed; the
// bodies the use cases build go through unchanged.
class OrviaHwEqualizerDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // The answer's "enable" / "dspEnable": a boolean, 1 or "1", 0 or "0"; anything else (and a
    // refused or unreadable answer) gives nothing.
    QCoro::Task<std::optional<bool>> fetchEnable(QString base);
    QCoro::Task<std::optional<bool>> fetchDspEnable(QString base);
    // The answer's "data" object, else the answer object itself; nothing when refused.
    QCoro::Task<std::optional<Json>> fetchAdvanced(QString base);
    QCoro::Task<std::optional<Json>> fetchBands(QString base);
    QCoro::Task<std::optional<Json>> fetchPresetDetail(QString base, int presetIndex);

    // The writes and applies throw HwEqualizerCommandError when the streamer refuses them.
    QCoro::Task<> setEnable(QString base, Json enable);
    QCoro::Task<> setDspEnable(QString base, Json dspEnable);
    QCoro::Task<> setPreset(QString base, int presetIndex);
    QCoro::Task<> setCustomBands(QString base, Json bands, int presetIndex);
    QCoro::Task<> set(QString base, Json body);
    QCoro::Task<> apply(QString base, Json body);

    // The readers over an answer body, as the calls above use them.
    [[nodiscard]] static std::optional<Json> readPayload(const Json &answer);
    [[nodiscard]] static std::optional<bool> readTriState(
        const std::optional<Json> &payload, std::string_view key);
    // Throws HwEqualizerCommandError for a refused answer.
    static void checkAccepted(const Json &answer);

private:
    QCoro::Task<Json> exchange(QString base, QString path, QString operation, Json body);
    QCoro::Task<std::optional<Json>> read(QString base, Json body);
    QCoro::Task<> write(QString base, QString path, QString operation, Json body);
};

} // namespace orvia

#pragma once

#include "repositories/setting_repositories.h"
#include "services/records/source_volume_setting_data.h"
#include "usecases/device_calls.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
struct DioServices;
class OrviaSourceVolumeDioService;

// The brightness of the streamer's screen and of its always-on display, and its display
// control information. Reads give nothing without a streamer or on failure; changes raise
// the busy overlay and answer whether the streamer took them.
class DisplaySettingUseCases
{
public:
    explicit DisplaySettingUseCases(DeviceUseCaseInputs inputs);

    DisplaySettingUseCases(const DisplaySettingUseCases &) = delete;
    DisplaySettingUseCases &operator=(const DisplaySettingUseCases &) = delete;

    [[nodiscard]] QCoro::Task<std::optional<DisplayBrightnessData>> fetchBrightness();
    // `aodValue` true sets the always-on display's brightness (`aodBrightness`), false the
    // screen's (`brightness`); a value not given is left out.
    [[nodiscard]] QCoro::Task<bool> setBrightness(bool aodValue,
        std::optional<int> aodBrightness = std::nullopt,
        std::optional<int> brightness = std::nullopt);
    [[nodiscard]] QCoro::Task<std::optional<DisplayControlInfo>> fetchControlInfo();

private:
    DisplaySettingRepository m_repository;
    DeviceCalls m_calls;
};

// Which of the streamer's network receivers run, and the restart of Spotify Connect and
// Qobuz Connect into the state they are to have (`enable`).
class StreamingSettingUseCases
{
public:
    explicit StreamingSettingUseCases(DeviceUseCaseInputs inputs);

    StreamingSettingUseCases(const StreamingSettingUseCases &) = delete;
    StreamingSettingUseCases &operator=(const StreamingSettingUseCases &) = delete;

    [[nodiscard]] QCoro::Task<std::optional<StreamingControlInfo>> fetchControlInfo();
    [[nodiscard]] QCoro::Task<bool> restartSpotify(bool enable);
    [[nodiscard]] QCoro::Task<bool> restartQobuzConnect(bool enable);

private:
    StreamingSettingRepository m_repository;
    DeviceCalls m_calls;
};

// The per-source volume steps (one per input source, with an on/off switch). `apply` stores
// the values and `reset` returns to the streamer's defaults, both as device sends; `preview`
// and `revert` send values without storing them and without the busy overlay. Every failure
// is nothing or false, never an exception; nothing is sent (and no overlay raised) without a
// streamer.
class SourceVolumeUseCases
{
public:
    explicit SourceVolumeUseCases(DeviceUseCaseInputs inputs);

    SourceVolumeUseCases(const SourceVolumeUseCases &) = delete;
    SourceVolumeUseCases &operator=(const SourceVolumeUseCases &) = delete;

    [[nodiscard]] QCoro::Task<std::optional<SourceVolumeSettingData>> fetch();
    [[nodiscard]] QCoro::Task<bool> reset(QList<int> srcVol);
    [[nodiscard]] QCoro::Task<bool> apply(bool enabled, QList<int> srcVol);
    // `srcType` is the source just changed; -1 for all.
    [[nodiscard]] QCoro::Task<bool> preview(bool enabled, QList<int> srcVol, int srcType = -1);
    // Sends back the values read when the screen opened, when it closes without applying.
    [[nodiscard]] QCoro::Task<bool> revert(bool enabled, QList<int> srcVol);

private:
    struct Change
    {
        int isReset = 0;
        int isSave = 0;
        int onOffValue = 0;
        int srcType = -1;
        QList<int> srcVol;
    };
    [[nodiscard]] QCoro::Task<bool> send(Change change, bool stored);
    // The request itself: a coroutine of its own taking its values by value, so that nothing it
    // reads lives in a lambda that may be gone before it ends.
    [[nodiscard]] static QCoro::Task<bool> sendChange(
        const SourceVolumeRepository *repository, QString base, Change change);

    SourceVolumeRepository m_repository;
    BusyController &m_busy;
    DeviceCalls m_calls;
};

} // namespace orvia

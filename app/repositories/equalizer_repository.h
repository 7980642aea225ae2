#pragma once

#include "core/json.h"
#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/records/equalizer_records.h"
#include "services/streamer/orvia_equalizer_dio_service.h"
#include "services/streamer/orvia_hw_equalizer_dio_service.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The streamer's device (software) equaliser: six gain bands, five parametric bands, numbered
// modes, the switch and whether it may be opened at all. `base` is the control API base; no
// request carries the device token. Reads of another shape give the records' defaults; writes
// are true once the streamer answered 2xx, whatever the body says.
class EqualizerRepository : private ServiceRepository<OrviaEqualizerDioService>
{
public:
    // `service` must outlive the repository.
    explicit EqualizerRepository(OrviaEqualizerDioService &service)
        : ServiceRepository(service, "EqualizerRepository")
    { }

    [[nodiscard]] QCoro::Task<ResultValue<EqualizerToggleData>> fetchToggle(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<EqualizerGainData>> fetchGain(
        QString base, int eqMode) const;
    [[nodiscard]] QCoro::Task<ResultValue<EqualizerFreqData>> fetchFreq(
        QString base, int eqMode) const;
    [[nodiscard]] QCoro::Task<ResultValue<EqualizerWidthData>> fetchWidth(
        QString base, int eqMode) const;
    [[nodiscard]] QCoro::Task<ResultValue<EqualizerVisibilityData>> fetchVisibility(
        QString base) const;

    [[nodiscard]] QCoro::Task<ResultValue<bool>> setEnable(QString base, bool enable) const;
    // Stores the bands and gains into the mode and makes it current.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> savePreset(QString base, QList<int> bandFreqArr,
        QList<double> bandWidthArr, int eqMode, QList<int> gainValue) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> selectMode(QString base, int eqMode) const;
    // `gain` is the offset from flat, -10 to +10.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setGain(QString base, int band, int gain) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> saveExplicit(QString base, QList<int> bandFreqArr,
        QList<double> bandWidthArr, int eqMode, QList<int> gainValue) const;
    // Previews, not stored.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> pushFreq(
        QString base, int eqMode, QList<int> bandFreqArr) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> pushWidth(
        QString base, int eqMode, QList<double> bandWidthArr) const;
};

// The hardware (DSP) equaliser of the models that have one. The maps are the screen's own and
// pass through unchanged. A read answered with a refusal code gives no value (not an error);
// a write or apply answered with one fails with "HW EQ command failed: <code>".
class HwEqualizerRepository : private ServiceRepository<OrviaHwEqualizerDioService>
{
public:
    // `service` must outlive the repository.
    explicit HwEqualizerRepository(OrviaHwEqualizerDioService &service)
        : ServiceRepository(service, "HwEqualizerRepository")
    { }

    [[nodiscard]] QCoro::Task<ResultValue<std::optional<bool>>> fetchEnable(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<std::optional<bool>>> fetchDspEnable(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<std::optional<Json>>> fetchAdvanced(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<std::optional<Json>>> fetchBands(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<std::optional<Json>>> fetchPresetDetail(
        QString base, int presetIndex) const;

    [[nodiscard]] QCoro::Task<ResultValue<bool>> setEnable(QString base, bool enable) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setDspEnable(QString base, bool dspEnable) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setAdvanced(QString base, Json settings) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setPreset(QString base, int presetIndex) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setCustomBands(
        QString base, Json bands, int presetIndex) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> apply(QString base, Json command) const;
};

} // namespace orvia

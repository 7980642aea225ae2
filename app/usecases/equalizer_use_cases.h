#pragma once

#include "repositories/equalizer_repository.h"
#include "usecases/device_calls.h"
#include "usecases/hw_eq_bands.h"
#include "usecases/hw_eq_chain.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
struct DioServices;

// The streamer's device equaliser for the equaliser screens and the player's shortcut. Reads
// give the record, or nothing without a streamer or on failure; writes answer whether the
// streamer took them (false without a streamer). Live edits (a band's gain, frequency and
// width previews) go without the busy overlay; switching, choosing and saving raise it.
// Nothing is kept: every read goes to the streamer.
class EqualizerUseCases
{
public:
    using Inputs = DeviceUseCaseInputs;

    explicit EqualizerUseCases(Inputs inputs);

    EqualizerUseCases(const EqualizerUseCases &) = delete;
    EqualizerUseCases &operator=(const EqualizerUseCases &) = delete;

    [[nodiscard]] QCoro::Task<std::optional<EqualizerToggleData>> fetchToggle();
    [[nodiscard]] QCoro::Task<std::optional<EqualizerVisibilityData>> fetchVisibility();
    // Gains on a 0 to 20 scale, 10 flat.
    [[nodiscard]] QCoro::Task<std::optional<EqualizerGainData>> fetchGain(int eqMode);
    [[nodiscard]] QCoro::Task<std::optional<EqualizerFreqData>> fetchFreq(int eqMode);
    [[nodiscard]] QCoro::Task<std::optional<EqualizerWidthData>> fetchWidth(int eqMode);

    // `band` 0 to 5; `gain` the offset from flat, -10 to +10.
    [[nodiscard]] QCoro::Task<bool> setGain(int band, int gain);
    [[nodiscard]] QCoro::Task<bool> pushFreq(int eqMode, QList<int> bandFreqArr);
    [[nodiscard]] QCoro::Task<bool> pushWidth(int eqMode, QList<double> bandWidthArr);

    [[nodiscard]] QCoro::Task<bool> setEnable(bool enable);
    [[nodiscard]] QCoro::Task<bool> selectMode(int eqMode);
    [[nodiscard]] QCoro::Task<bool> saveExplicit(
        QList<int> bandFreqArr, QList<double> bandWidthArr, int eqMode, QList<int> gainValue);
    [[nodiscard]] QCoro::Task<bool> savePreset(
        QList<int> bandFreqArr, QList<double> bandWidthArr, int eqMode, QList<int> gainValue);
    // Makes the six gains flat, band 0 first, stopping at the first that fails (the bands
    // before it stay flat). Nothing is saved.
    [[nodiscard]] QCoro::Task<bool> resetGains();

private:
    EqualizerRepository m_repository;
    DeviceCalls m_calls;
};

// The streamer's hardware (DSP) equaliser, which only the TK721A has: the screen's reads,
// stored changes (busy overlay) and live apply commands (no overlay), and the INIT command
// the start-up sends once per run of the app. It speaks the streamer's wire; its callers deal
// in bands and chain settings only.
class HwEqualizerUseCases
{
public:
    using Inputs = DeviceUseCaseInputs;

    explicit HwEqualizerUseCases(Inputs inputs);

    HwEqualizerUseCases(const HwEqualizerUseCases &) = delete;
    HwEqualizerUseCases &operator=(const HwEqualizerUseCases &) = delete;

    // The connected streamer is a TK721A.
    [[nodiscard]] bool isSupportedDevice() const;

    // Sends the INIT command ({"type": 3}) to the first streamer of this run that has an
    // address and a control base, when it is supported; every later call does nothing. A
    // call without a streamer leaves it due. A failed INIT is logged and not retried.
    [[nodiscard]] QCoro::Task<> runInitOnce();
    [[nodiscard]] bool initHandled() const { return m_initHandled; }

    [[nodiscard]] QCoro::Task<std::optional<bool>> fetchEnable();
    [[nodiscard]] QCoro::Task<std::optional<bool>> fetchDspEnable();
    // The stored chain; its defaults without a streamer or when the read fails.
    [[nodiscard]] QCoro::Task<HwEqAdvancedState> fetchAdvanced();
    // The selected preset and the user slots' bands.
    [[nodiscard]] QCoro::Task<HwEqPresetRead> fetchPresets();
    // The ten bands of a preset as the streamer holds them; none when it gives no answer.
    [[nodiscard]] QCoro::Task<std::optional<QList<HwEqBand>>> fetchPresetBands(int presetIndex);

    // Live commands while the user edits, without the busy overlay: one band as it now is; the
    // chain's groups that `patch` touched, as they are in `next`; and dropping the chain's live
    // edits for what is stored.
    [[nodiscard]] QCoro::Task<bool> applyBand(HwEqBand band);
    [[nodiscard]] QCoro::Task<bool> applyAdvanced(HwEqAdvancedPatch patch, HwEqAdvancedState next);
    [[nodiscard]] QCoro::Task<bool> discardAdvanced();
    [[nodiscard]] QCoro::Task<bool> setEnable(bool enable);
    [[nodiscard]] QCoro::Task<bool> setDspEnable(bool dspEnable);
    [[nodiscard]] QCoro::Task<bool> setAdvanced(HwEqAdvancedState chain);
    [[nodiscard]] QCoro::Task<bool> setPreset(int presetIndex);
    // Stores `bands` in the user slot numbered `presetIndex`.
    [[nodiscard]] QCoro::Task<bool> setCustomBands(QList<HwEqBand> bands, int presetIndex);

private:
    [[nodiscard]] QCoro::Task<bool> apply(Json command);
    [[nodiscard]] QCoro::Task<std::optional<Json>> readPresets();
    [[nodiscard]] QCoro::Task<std::optional<Json>> readPresetDetail(int presetIndex);
    [[nodiscard]] QCoro::Task<std::optional<Json>> readAdvanced();

    HwEqualizerRepository m_repository;
    DeviceCalls m_calls;
    bool m_initHandled = false;
};

} // namespace orvia

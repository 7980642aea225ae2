#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "core/completer.h"
#include "core/equalizer_local_store.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace orvia {

class EqualizerUseCases;

// The device equaliser as its screen shows it. Gains are positions 0..20 (10 flat), the main
// gain first; band frequencies are positions 0..90.
struct EqualizerState
{
    bool isLoading = true;
    bool enable = false;
    int eqMode = 0;
    QList<int> gainValue = {10, 10, 10, 10, 10, 10};
    QList<int> bandFreqArr = {10, 30, 50, 70, 90};

    // Modes 3, 4 and 5 are the streamer's custom modes, the only ones a user's gains stay in.
    [[nodiscard]] bool isCustomActive() const { return isCustomMode(eqMode); }
    [[nodiscard]] static bool isCustomMode(int mode) { return mode >= 3 && mode <= 5; }

    friend bool operator==(const EqualizerState &, const EqualizerState &) = default;
};

using EqualizerReply = Completer<bool>;

struct EqualizerLoadEvent
{
    std::optional<EqualizerReply> completer = {};
};
struct EqualizerToggleEnableEvent
{
    std::optional<EqualizerReply> completer = {};
};
struct EqualizerSelectPresetEvent
{
    int eqMode = 0;
    std::optional<EqualizerReply> completer = {};
};
// A gain slider moved: `gainIndex` 0 (main) to 5, `position` the slider's.
struct EqualizerGainDragEvent
{
    int gainIndex = 0;
    int position = 10;
};
// A gain slider was let go.
struct EqualizerGainCommitEvent
{
    std::optional<EqualizerReply> completer = {};
};
struct EqualizerResetEvent
{
    std::optional<EqualizerReply> completer = {};
};
struct EqualizerSaveEvent
{
    std::optional<EqualizerReply> completer = {};
};

// A kept snapshot with its lists padded to six gains and five bands with the defaults (a
// snapshot may hold shorter ones).
[[nodiscard]] std::optional<EqualizerLocalSnapshot> paddedEqualizerSnapshot(
    std::optional<EqualizerLocalSnapshot> snapshot);

// Loads the stored snapshot (or the default one), replaces what `patch` names and saves it
// without waiting; writes keep the order of the calls.
void persistEqualizerSnapshot(
    const EqualizerLocalStore &store, const EqualizerLocalSnapshot::Patch &patch);

// The state holder of the device equaliser screen. A load shows the snapshot kept on this
// computer at once, then the streamer's switch, mode, gains and bands; the switch and a mode
// choice show at once and are put back when the streamer refuses them; a dragged gain shows at
// once and goes to the streamer 100 ms after the last move, at once on release, or when the
// holder closes; a drag on a preset turns the equaliser to "Custom1". Every reply is true when
// the streamer took the request.
//
// The streamer's values are written back to it under their mode and kept as the snapshot only
// when every read of a load or selection answered: values shown as a fallback are never sent
// or stored as the streamer's.
class EqualizerBloc : public ORVIA_BLOC(EqualizerState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by DeviceSettingsScreens for its page")

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool enable READ isEnabled NOTIFY stateChanged)
    Q_PROPERTY(int eqMode READ eqMode NOTIFY stateChanged)
    Q_PROPERTY(bool isCustomActive READ isCustomActive NOTIFY stateChanged)

public:
    struct Inputs
    {
        // All three must outlive the holder.
        EqualizerUseCases &interceptor;
        const EqualizerLocalStore &store;
        Clock &clock;
    };

    explicit EqualizerBloc(Inputs inputs, QObject *parent = nullptr);
    ~EqualizerBloc() override;

    // Sends a gain still waiting, then closes.
    void close() override;

    [[nodiscard]] bool isLoading() const { return state().isLoading; }
    [[nodiscard]] bool isEnabled() const { return state().enable; }
    [[nodiscard]] int eqMode() const { return state().eqMode; }
    [[nodiscard]] bool isCustomActive() const { return state().isCustomActive(); }

private:
    Q_DISABLE_COPY_MOVE(EqualizerBloc)

    QCoro::Task<> onLoad(EqualizerLoadEvent event, Emitter emitter);
    QCoro::Task<> onToggleEnable(EqualizerToggleEnableEvent event, Emitter emitter);
    QCoro::Task<> onSelectPreset(EqualizerSelectPresetEvent event, Emitter emitter);
    void onGainDrag(EqualizerGainDragEvent event, Emitter emitter);
    void onGainCommit(EqualizerGainCommitEvent event, Emitter emitter);
    QCoro::Task<> onReset(EqualizerResetEvent event, Emitter emitter);
    QCoro::Task<> onSave(EqualizerSaveEvent event, Emitter emitter);

    // Sends the waiting gain without waiting for it and forgets it.
    void flushGain();
    [[nodiscard]] std::optional<EqualizerLocalSnapshot> localSnapshotForCurrentMode() const;

    Inputs m_inputs;
    TimerHandle m_gainFlushTimer;
    std::optional<int> m_pendingGainIndex;
    std::optional<int> m_pendingGainDb;
};

} // namespace orvia

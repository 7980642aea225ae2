#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "orvia_one/shared/amp/remote_amp_host.h"
#include "orvia_one/shared/amp/remote_amp_link.h"
#include "orvia_one/shared/amp/remote_amp_state.h"
#include "orvia_one/shared/amp/remote_amp_volume.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class AmpUseCases;
class DeviceDiscovery;

// The one app-wide state of the amplifier linked to the connected streamer: which amplifier,
// whether it answers, whether it is the volume host, its power, volume, range, mute and input,
// and the user's commands to it. The player's volume controls, the keyboard, the volume keys
// and the remote control all read and steer it; everything goes through AmpUseCases.
//
// Handlers run concurrently and interleave at their waits: each re-reads the state after a
// wait and emits a copy of it. The link and its loads are RemoteAmpLink's, the volume sets
// and steps RemoteAmpVolume's; the holder keeps the volume host and the other commands. Every
// timer is the clock's. Made once by the composition root; lives until the process ends.
class RemoteAmpBloc : public ORVIA_BLOC(RemoteAmpState), private RemoteAmpHost
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(bool hasAmpConnect READ hasAmpConnect NOTIFY stateChanged)
    Q_PROPERTY(bool displayIsAmp READ displayIsAmp NOTIFY stateChanged)
    Q_PROPERTY(bool isAmpSelected READ isAmpSelected NOTIFY stateChanged)
    Q_PROPERTY(bool isAmpPowerOn READ isAmpPowerOn NOTIFY stateChanged)
    Q_PROPERTY(bool isAmpMuted READ isAmpMuted NOTIFY stateChanged)
    Q_PROPERTY(bool isAmpConnectError READ isAmpConnectError NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(int ampUiVolume READ ampUiVolume NOTIFY stateChanged)
    Q_PROPERTY(int ampUiMax READ ampUiMax NOTIFY stateChanged)
    Q_PROPERTY(QString ampVolumeLabel READ ampVolumeLabel NOTIFY stateChanged)
    Q_PROPERTY(QString ampModel READ ampModel NOTIFY stateChanged)
    Q_PROPERTY(QString ampName READ ampName NOTIFY stateChanged)
    Q_PROPERTY(QString ampIp READ ampIp NOTIFY stateChanged)
    // Zero-based; -1 when unknown.
    Q_PROPERTY(int ampInput READ ampInput NOTIFY stateChanged)
    Q_PROPERTY(int maxOutputIndex READ maxOutputIndex NOTIFY stateChanged)

public:
    // A set's read-back after the last successful volume step.
    static constexpr std::chrono::milliseconds StepResync = RemoteAmpVolume::StepResync;
    // The volume read again after a power-on, twice, while the amplifier still shows on.
    static constexpr std::chrono::milliseconds PowerResyncFirst{800};
    static constexpr std::chrono::milliseconds PowerResyncSecond{2500};
    // At most one search by MAC per address within this time.
    static constexpr std::chrono::milliseconds RelinkThrottle = RemoteAmpLink::RelinkThrottle;

    struct Inputs
    {
        // Required; both must outlive the holder.
        AmpUseCases &amp;
        Clock &clock;
        // Where an unanswering amplifier is looked for by MAC; null: it is not looked for.
        DeviceDiscovery *discovery = nullptr;
        // Has the streamer's volume information read again and shown (the streamer became
        // the volume host); empty: nothing.
        std::function<void()> refreshStreamerVolume = {};
    };

    explicit RemoteAmpBloc(Inputs inputs, QObject *parent = nullptr);
    ~RemoteAmpBloc() override;

    // Stops the step and power read-back timers, then closes.
    void close() override;

    [[nodiscard]] bool hasAmpConnect() const { return state().hasAmpConnect(); }
    [[nodiscard]] bool displayIsAmp() const { return state().displayIsAmp(); }
    [[nodiscard]] bool isAmpSelected() const { return state().isAmpSelected; }
    [[nodiscard]] bool isAmpPowerOn() const { return state().isAmpPowerOn; }
    [[nodiscard]] bool isAmpMuted() const { return state().isAmpMuted; }
    [[nodiscard]] bool isAmpConnectError() const { return state().isAmpConnectError; }
    [[nodiscard]] bool isLoading() const { return state().isLoading; }
    [[nodiscard]] int ampUiVolume() const { return state().ampUiVolume; }
    // 60 on a TB290, 99 otherwise.
    [[nodiscard]] int ampUiMax() const;
    [[nodiscard]] bool isAmpTb290() const;
    // The shown volume as its label: "-15dB" on a TB290, the step otherwise.
    [[nodiscard]] QString ampVolumeLabel() const { return ampLabel(state().ampUiVolume); }
    [[nodiscard]] QString ampLabel(int ui) const;
    [[nodiscard]] QString ampModel() const;
    [[nodiscard]] QString ampName() const;
    [[nodiscard]] QString ampIp() const;
    [[nodiscard]] int ampInput() const { return state().ampInput.value_or(-1); }
    [[nodiscard]] int maxOutputIndex() const { return state().maxOutputIndex; }

    Q_INVOKABLE void blocToLoadAmp();
    Q_INVOKABLE void blocToToggleAmpMute();
    Q_INVOKABLE void blocToSetAmpVolume(int volume);
    Q_INVOKABLE void blocToPreviewAmpVolume(int volume);
    Q_INVOKABLE void blocToStepAmpVolume(int step);
    Q_INVOKABLE void blocToSetMaxOutputIndex(int index);
    Q_INVOKABLE void blocToSyncMaxOutput();

    // These answer when the handler is done: whether it did what was asked, or how the power
    // toggle went.
    [[nodiscard]] QCoro::Task<bool> checkAmpPower();
    [[nodiscard]] QCoro::Task<bool> setAmpInput(int input);
    [[nodiscard]] QCoro::Task<AmpPowerToggleResult> toggleAmpPower();
    [[nodiscard]] QCoro::Task<bool> selectAmpVolume();
    [[nodiscard]] QCoro::Task<bool> selectOrviaVolume();
    // The volume-key controller's: the link read again; the volume host made sure of.
    void hostSync();
    [[nodiscard]] QCoro::Task<bool> ensurePlaybackHost(bool refreshSelect);

Q_SIGNALS:
    // What the volume controls drive changed: the amplifier as the target, its address, its
    // power or its selection as the volume host. A drag meant for the old target ends.
    void targetChanged();

protected:
    void onStateChanged(const RemoteAmpState &previous) override;

private:
    Q_DISABLE_COPY_MOVE(RemoteAmpBloc)

    // RemoteAmpHost.
    [[nodiscard]] const RemoteAmpState &shownState() const override { return state(); }
    [[nodiscard]] bool isHolderClosed() const override { return isClosed(); }
    void requestLoad() override;
    void requestVolumeSync() override;

    void schedulePowerResync();

    QCoro::Task<> onEnsurePlaybackHost(RemoteAmpEnsurePlaybackHostEvent event, Emitter emitter);
    QCoro::Task<> onSelectOrviaVolume(RemoteAmpSelectOrviaVolumeEvent event, Emitter emitter);
    QCoro::Task<> onSelectAmpVolume(RemoteAmpSelectAmpVolumeEvent event, Emitter emitter);
    QCoro::Task<> onToggleMute(RemoteAmpToggleMuteEvent event, Emitter emitter);
    QCoro::Task<> onTogglePower(RemoteAmpTogglePowerEvent event, Emitter emitter);
    QCoro::Task<> onSetInput(RemoteAmpSetInputEvent event, Emitter emitter);
    QCoro::Task<> onCheckPower(RemoteAmpCheckPowerEvent event, Emitter emitter);
    QCoro::Task<> onSetMaxOutputIndex(RemoteAmpSetMaxOutputIndexEvent event, Emitter emitter);

    QCoro::Task<bool> ensureHost(bool refreshSelect, Emitter emitter);
    QCoro::Task<> reconcile(bool selection, Emitter emitter);

    Inputs m_inputs;
    // The parts; the volume first, since the link reads it back.
    std::unique_ptr<RemoteAmpVolume> m_volume;
    std::unique_ptr<RemoteAmpLink> m_link;
    TimerHandle m_powerResyncFirst;
    TimerHandle m_powerResyncSecond;
};

} // namespace orvia

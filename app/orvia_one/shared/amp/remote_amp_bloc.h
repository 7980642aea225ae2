#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "orvia_one/shared/amp/remote_amp_state.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class AmpInterceptor;
class DeviceDiscovery;

// The one app-wide state of the amplifier linked to the connected streamer: which amplifier,
// whether it answers, whether it is the volume host, its power, volume, range, mute and input,
// and the user's commands to it. The player's volume controls, the keyboard, the volume keys
// and the remote control all read and steer it; everything goes through AmpInterceptor.
//
// Handlers run concurrently and interleave at their waits: each re-reads the state after a
// wait and emits a copy of it; only the newest load emits after its first wait. An amplifier
// whose link check gets no answer is hidden (the streamer steers its own volume again) and
// looked for by its MAC address, at most once a minute per address; a found one is linked
// anew and loaded. Volume sets go to the amplifier one at a time; a set that waits is replaced
// by a newer one, so the amplifier ends on the value the screen shows. Every timer is the
// clock's. Made once by the composition root; lives until the process ends.
class RemoteAmpBloc : public ORVIA_BLOC(RemoteAmpState)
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
    static constexpr std::chrono::milliseconds StepResync{500};
    // The volume read again after a power-on, twice, while the amplifier still shows on.
    static constexpr std::chrono::milliseconds PowerResyncFirst{800};
    static constexpr std::chrono::milliseconds PowerResyncSecond{2500};
    // At most one search by MAC per address within this time.
    static constexpr std::chrono::milliseconds RelinkThrottle{60000};

    // The result of blocToToggleAmpPower, as QML compares it.
    enum class PowerToggle { Success, Failed, BlockedLowPowerMode };
    Q_ENUM(PowerToggle)

    struct Inputs
    {
        // Required; both must outlive the holder.
        AmpInterceptor &amp;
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
    // These answer a bool (the PowerToggle for the power) when the handler is done.
    Q_INVOKABLE QCoro::QmlTask blocToCheckAmpPower();
    Q_INVOKABLE QCoro::QmlTask blocToSetAmpInput(int input);
    Q_INVOKABLE QCoro::QmlTask blocToToggleAmpPower();
    Q_INVOKABLE QCoro::QmlTask blocToSelectAmpVolume();
    Q_INVOKABLE QCoro::QmlTask blocToSelectOrviaVolume();

    // The same for C++ callers.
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

    // One volume set as it goes to the amplifier.
    struct VolumeSend
    {
        QString ip;
        QString model;
        int maxOutputIndex = 0;
        int ui = 0;
        std::optional<int> volMax;
        std::optional<int> volMin;
    };

    // What is remembered of the linked amplifier, before anything is asked.
    [[nodiscard]] static RemoteAmpState initialStateOf(AmpInterceptor &amp);
    [[nodiscard]] static std::optional<int> resolvedAmpInputOf(
        AmpInterceptor &amp, const AmpConnectData &record);
    [[nodiscard]] RemoteAmpState freshState(bool selected) const;
    [[nodiscard]] std::optional<int> resolvedAmpInput(const AmpConnectData &record) const;
    [[nodiscard]] bool isStale(const Emitter &emitter, quint64 generation) const;
    void emitLinkBroken(const AmpConnectData &record, const Emitter &emitter);
    void persistAmpUi(const QString &ip, const QString &model, int ui, bool byUser);
    void setVolume(int volume, const Emitter &emitter);
    void enqueueAmpVolumePut(VolumeSend send);
    void schedulePowerResync();

    QCoro::Task<> onLoad(RemoteAmpLoadEvent event, Emitter emitter);
    // The load's steps: the cached link shown at once; the selected amplifier's reading,
    // power and volume host reconciled; the state they give.
    void emitLoadStarted(const Emitter &emitter);
    QCoro::Task<> loadSelectedAmp(
        AmpConnectData record, bool selected, quint64 generation, Emitter emitter);
    // The power and volume host a load found; `cachePower` where the power was read, not guessed.
    struct LoadedPower
    {
        bool power = false;
        bool selected = false;
        bool cachePower = false;
    };
    void emitLoaded(const AmpConnectData &record, const std::optional<AmpAllData> &all,
        LoadedPower loaded, const Emitter &emitter);
    QCoro::Task<> onHostSync(RemoteAmpHostSyncEvent event, Emitter emitter);
    QCoro::Task<> onEnsurePlaybackHost(RemoteAmpEnsurePlaybackHostEvent event, Emitter emitter);
    QCoro::Task<> onSelectOrviaVolume(RemoteAmpSelectOrviaVolumeEvent event, Emitter emitter);
    QCoro::Task<> onSelectAmpVolume(RemoteAmpSelectAmpVolumeEvent event, Emitter emitter);
    void onSetVolume(RemoteAmpSetVolumeEvent event, Emitter emitter);
    void onPreviewVolume(RemoteAmpPreviewVolumeEvent event, Emitter emitter);
    void onStepVolume(RemoteAmpStepVolumeEvent event, Emitter emitter);
    QCoro::Task<> onSyncVolume(RemoteAmpSyncVolumeEvent event, Emitter emitter);
    QCoro::Task<> onToggleMute(RemoteAmpToggleMuteEvent event, Emitter emitter);
    QCoro::Task<> onTogglePower(RemoteAmpTogglePowerEvent event, Emitter emitter);
    QCoro::Task<> onSetInput(RemoteAmpSetInputEvent event, Emitter emitter);
    QCoro::Task<> onCheckPower(RemoteAmpCheckPowerEvent event, Emitter emitter);
    QCoro::Task<> onSetMaxOutputIndex(RemoteAmpSetMaxOutputIndexEvent event, Emitter emitter);
    QCoro::Task<> onSyncMaxOutput(RemoteAmpSyncMaxOutputEvent event, Emitter emitter);

    QCoro::Task<bool> ensureHost(bool refreshSelect, Emitter emitter);
    QCoro::Task<> reconcile(bool selection, Emitter emitter);
    QCoro::Task<> syncVolume(Emitter emitter);
    QCoro::Task<> relinkByMac(AmpConnectData record);
    QCoro::Task<> sendVolumes(VolumeSend first);
    QCoro::Task<> sendStep(QString ip, int dir);

    Inputs m_inputs;
    quint64 m_loadGeneration = 0;
    std::optional<QString> m_unreachableAmpIp;
    bool m_relinkInFlight = false;
    std::optional<QString> m_lastRelinkIp;
    std::optional<std::chrono::milliseconds> m_lastRelinkAt;
    TimerHandle m_stepResyncTimer;
    TimerHandle m_powerResyncFirst;
    TimerHandle m_powerResyncSecond;
    bool m_volumeSending = false;
    std::optional<VolumeSend> m_waitingVolume;
};

} // namespace orvia

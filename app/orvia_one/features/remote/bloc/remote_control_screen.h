#pragma once

#include "core/clock.h"
#include "core/device_connection.h"
#include "core/result_value.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/features/remote/bloc/remote_streamer_pickers.h"
#include "orvia_one/shared/player/volume_button_hold.h"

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

class AbstractPlayerBloc;
class AmpSourceKnob;
class AppResumeRefresh;
class DialogService;
class EventController;
class PlayerAwareGoRouter;
class RemoteAmpBloc;
class RemoteControlUseCases;
class ToastBloc;
class VolumeHardwareController;
class VolumePlaybackScreenScope;

// What the remote-control screens are made with, given once by the composition root.
struct RemoteControlScreenInputs
{
    // The first two and the clock are required; all must outlive the screens.
    RemoteControlUseCases *remote = nullptr;
    RemoteAmpBloc *amp = nullptr;
    Clock *clock = nullptr;
    // ConnectionBloc's loaded connection, else the empty one.
    std::function<DeviceConnection()> connection = {};
    // Raises stateChanged on every change of the connection; null: none heard.
    QObject *connectionSource = nullptr;
    // The streamer's health; null: it counts as awake.
    DeviceHealthBloc *health = nullptr;
    // The streamer's volume and mute; null: the streamer's volume card does nothing.
    AbstractPlayerBloc *player = nullptr;
    // The streamer's volume guards and the volume host sync; null: no guard, no sync.
    VolumeHardwareController *volume = nullptr;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    PlayerAwareGoRouter *router = nullptr;
    // App resumes; null: none heard.
    EventController *events = nullptr;
    // The app's displayed version; empty: none shown.
    QString appVersion = {};
};

// The remote-control screen ("/remote") inside its floating panel: the streamer's keys, its
// volume and mute, the sleep timer with its read-back, the VU-meter mode, the choice of the
// volume host, and the linked amplifier's power, input, volume, mute, settings and search.
//
// Every streamer key goes through RemoteControlUseCases; without a connected streamer a
// key, the timer, the VU mode and the amplifier search only tell "remote_not_connected" (power
// off still asks first). A key the streamer refuses shows nothing and changes nothing. While
// minutes remain on the sleep timer they are read again every second, until the streamer
// reports 0. The volume buttons are press-and-hold repeaters on the clock; the streamer's go
// through the volume guards, the amplifier's preview on a TB290 and send once at the release,
// and step one by one on other models. Nothing here waits on the UI thread; every action stops
// once the screen is gone.
//
// QML binds the streamer card to the player's properties (streamerVolumeChanged), the
// amplifier half to the amplifier's (ampChanged), so a player poll leaves the amplifier half
// as it is. The sleep timer and the VU-meter mode are its RemoteStreamerPickers'. Made per page
// by RemoteScreens and destroyed with it.
class RemoteControlScreen : public QObject, private RemoteKeyHost
{
    Q_OBJECT
    // Named apart from its page, RemoteControlScreen.qml, which shares the module.
    QML_NAMED_ELEMENT(RemoteControlScreenState)
    QML_UNCREATABLE("Made per page by RemoteScreens")

    // The streamer's record, trimmed; empty when absent.
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY deviceChanged)
    Q_PROPERTY(QString deviceType READ deviceType NOTIFY deviceChanged)
    Q_PROPERTY(QString deviceVersion READ deviceVersion NOTIFY deviceChanged)
    Q_PROPERTY(QString deviceAddress READ deviceAddress NOTIFY deviceChanged)
    // The streamer's volume card's title: its model, else what names the streamer (its name,
    // else its address), so that the card is never untitled.
    Q_PROPERTY(QString streamerVolumeTitle READ streamerVolumeTitle NOTIFY deviceChanged)
    // "Orvia OS " and the version; empty without a version.
    Q_PROPERTY(QString deviceOsLine READ deviceOsLine NOTIFY deviceChanged)
    // Connected, and neither asleep nor offline.
    Q_PROPERTY(bool reachable READ isReachable NOTIFY deviceChanged)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)

    Q_PROPERTY(int sleepRemainingMinutes READ sleepRemainingMinutes NOTIFY sleepChanged)
    // "45min" while minutes remain, else empty.
    Q_PROPERTY(QString sleepSubLabel READ sleepSubLabel NOTIFY sleepChanged)

    // A maker's amplifier is linked (the banner and the amplifier's parts).
    Q_PROPERTY(bool ampLinked READ isAmpLinked NOTIFY ampLinkedChanged)
    Q_PROPERTY(QString ampTitle READ ampTitle NOTIFY ampChanged)
    Q_PROPERTY(QString ampModel READ ampModel NOTIFY ampChanged)
    Q_PROPERTY(QString ampAddress READ ampAddress NOTIFY ampChanged)
    Q_PROPERTY(int ampVolume READ ampVolume NOTIFY ampChanged)
    Q_PROPERTY(int ampMaxVolume READ ampMaxVolume NOTIFY ampChanged)
    Q_PROPERTY(QString ampVolumeLabel READ ampVolumeLabel NOTIFY ampChanged)
    Q_PROPERTY(bool ampMuted READ isAmpMuted NOTIFY ampChanged)
    // The amplifier is the volume host.
    Q_PROPERTY(bool ampSelected READ isAmpSelected NOTIFY ampChanged)
    Q_PROPERTY(bool ampPowerDot READ ampPowerDot NOTIFY ampChanged)
    Q_PROPERTY(QString ampInputLabel READ ampInputLabel NOTIFY ampChanged)

    Q_PROPERTY(int streamerVolume READ streamerVolume NOTIFY streamerVolumeChanged)
    Q_PROPERTY(bool streamerMuted READ isStreamerMuted NOTIFY streamerVolumeChanged)
    Q_PROPERTY(bool streamerSelected READ isStreamerSelected NOTIFY streamerVolumeChanged)
    // Not at a fixed pre-out level.
    Q_PROPERTY(bool streamerVolumeEnabled READ isStreamerVolumeEnabled NOTIFY streamerVolumeChanged)
    // The streamer holds its volume as not supported: the card keeps no local value.
    Q_PROPERTY(bool streamerVolumeDirect READ isStreamerVolumeDirect NOTIFY streamerVolumeChanged)

public:
    static constexpr int StreamerMax = 99;
    static constexpr std::chrono::milliseconds SleepPoll = RemoteStreamerPickers::SleepPoll;
    static constexpr std::chrono::milliseconds SleepRecheck = RemoteStreamerPickers::SleepRecheck;

    explicit RemoteControlScreen(RemoteControlScreenInputs inputs, QObject *parent = nullptr);
    // Stops the sleep poll and both holds.
    ~RemoteControlScreen() override;

    [[nodiscard]] QString deviceName() const;
    [[nodiscard]] QString deviceType() const;
    [[nodiscard]] QString deviceVersion() const;
    [[nodiscard]] QString deviceAddress() const;
    [[nodiscard]] QString streamerVolumeTitle() const;
    [[nodiscard]] QString deviceOsLine() const;
    [[nodiscard]] bool isConnected() const override;
    [[nodiscard]] bool isReachable() const;
    [[nodiscard]] QString versionText() const;
    [[nodiscard]] int sleepRemainingMinutes() const;
    [[nodiscard]] QString sleepSubLabel() const;
    [[nodiscard]] int timerOption() const;

    [[nodiscard]] bool isAmpLinked() const;
    [[nodiscard]] QString ampTitle() const;
    [[nodiscard]] QString ampModel() const;
    [[nodiscard]] QString ampAddress() const;
    [[nodiscard]] int ampVolume() const;
    [[nodiscard]] int ampMaxVolume() const;
    [[nodiscard]] QString ampVolumeLabel() const;
    [[nodiscard]] bool isAmpMuted() const;
    [[nodiscard]] bool isAmpSelected() const;
    [[nodiscard]] bool ampPowerDot() const;
    [[nodiscard]] QString ampInputLabel() const;

    [[nodiscard]] int streamerVolume() const;
    [[nodiscard]] bool isStreamerMuted() const;
    [[nodiscard]] bool isStreamerSelected() const { return !isAmpSelected(); }
    [[nodiscard]] bool isStreamerVolumeEnabled() const;
    [[nodiscard]] bool isStreamerVolumeDirect() const;

    // After the first frame: the amplifier and the streamer's mute read again, the volume host
    // made sure of and the sleep timer read.
    Q_INVOKABLE void shown();

    // The streamer's keys.
    Q_INVOKABLE void standby();
    Q_INVOKABLE void reboot();
    // Asks first.
    Q_INVOKABLE void powerOff();
    Q_INVOKABLE void back();
    Q_INVOKABLE void home();
    Q_INVOKABLE void screenOnOff();
    Q_INVOKABLE void clock();
    // Closes the remote routes, then opens "/setting/inout".
    Q_INVOKABLE void openIoSetting();
    Q_INVOKABLE void openVuMode();
    Q_INVOKABLE void openTimer();

    // The streamer's volume card.
    Q_INVOKABLE void toggleStreamerMute();
    // Whether the value was taken.
    Q_INVOKABLE bool setStreamerVolume(int value);
    // +1 the raise button, -1 the lower one.
    Q_INVOKABLE void pressStreamerVolume(int direction);
    Q_INVOKABLE void releaseStreamerVolume();
    Q_INVOKABLE void selectStreamerVolume();

    // The amplifier's volume card.
    Q_INVOKABLE void selectAmpVolume();
    Q_INVOKABLE void setAmpVolume(int value);
    Q_INVOKABLE void toggleAmpMute();
    Q_INVOKABLE void pressAmpVolume(int direction);
    Q_INVOKABLE void releaseAmpVolume();

    // The cards' gears and the amplifier's tiles.
    Q_INVOKABLE void connectDevice();
    Q_INVOKABLE void connectAmp();
    Q_INVOKABLE void toggleAmpPower();
    Q_INVOKABLE void openAmpSetting();
    Q_INVOKABLE void openAmpInput();

    // The same steps for C++ callers, which may wait for them.
    QCoro::Task<bool> runKey(std::function<QCoro::Task<ResultValue<bool>>()> key) override;
    QCoro::Task<> confirmPowerOff();
    QCoro::Task<> runTimer();
    QCoro::Task<> runVuMode();
    QCoro::Task<> loadSleepRemaining();
    QCoro::Task<> syncAmpStandbyDot();
    QCoro::Task<> runAmpInput();

Q_SIGNALS:
    void deviceChanged();
    void sleepChanged();
    void ampLinkedChanged();
    void ampChanged();
    void streamerVolumeChanged();

private:
    Q_DISABLE_COPY_MOVE(RemoteControlScreen)

    void toast(const char *key, int durationMs = 2000) const override;
    void makeVolumeHolds();
    void onResumed();
    void onAmpState();
    [[nodiscard]] bool ampIsTb290() const;
    [[nodiscard]] int streamerHoldMaximum() const;
    using Key = QCoro::Task<ResultValue<bool>> (RemoteControlUseCases::*)();
    // Runs `key` as runKey does, without waiting for it.
    void sendKey(Key key, const char *name);
    QCoro::Task<> toggleStreamerMuteTask();
    QCoro::Task<> toggleAmpPowerTask();
    QCoro::Task<> openAmpSettingTask();
    QCoro::Task<> selectAmpVolumeTask();
    QCoro::Task<> connectAmpTask();
    QCoro::Task<> ioSettingTask();
    QCoro::Task<> sendStreamerVolumeWhenSupported(int value);

    RemoteControlScreenInputs m_inputs;
    // The sleep timer and the VU-meter mode.
    std::unique_ptr<RemoteStreamerPickers> m_pickers;
    bool m_ampLinked = false;
    std::optional<DeviceHealthStatus> m_lastHealth;
    std::unique_ptr<VolumeButtonHold> m_streamerHold;
    std::unique_ptr<VolumeButtonHold> m_ampHold;
    std::unique_ptr<AppResumeRefresh> m_resumed;
    std::unique_ptr<VolumePlaybackScreenScope> m_volumeScope;
};

} // namespace orvia

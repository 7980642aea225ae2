#pragma once

#include "orvia_one/app/connectivity.h"
#include "orvia_one/app_state/media/orvia_media_controller.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QDBusConnection;
class QQuickWindow;
class QWindow;

namespace orvia {

class Clock;
class ConnectionBloc;
class ConnectivitySource;
class DeviceHealthBloc;
class InOutSettingUseCases;
class MprisMediaControls;
class OrviaMediaController;
class OrviaPreferences;
class PlayerBloc;
class PlayerUseCases;
class RemoteAmpBloc;
class ToastBloc;
class UrlRouter;
class WindowVolumeKeys;
enum class AppLifecycleState;

// What the composition root builds the volume keys and the media controls over; all must
// outlive what is built.
struct VolumeMediaSources
{
    Clock &clock;
    ConnectionBloc &connection;
    DeviceHealthBloc &health;
    PlayerBloc &player;
    PlayerUseCases &playerUseCases;
    OrviaPreferences &preferences;
    ConnectivitySource &connectivity;
    // The streamer's in/out settings; may answer null until they are built.
    std::function<InOutSettingUseCases *()> inOut = {};
};

// What the volume keys follow and steer of the streamer: the connection, health and player
// holders, the player interceptor's volume reads and the in/out settings. Each holder that went
// reads as its empty state and is steered no more.
class AppVolumeKeySources final : public QObject, public VolumeKeysWatch, public VolumeKeysStreamer
{
public:
    explicit AppVolumeKeySources(const VolumeMediaSources &sources);
    ~AppVolumeKeySources() override;

    [[nodiscard]] DeviceConnectionState connectionState() const override;
    [[nodiscard]] DeviceHealthStatus healthStatus() const override;
    [[nodiscard]] VolumeKeysPlayerView player() const override;
    QMetaObject::Connection subscribeConnection(
        QObject *context, std::function<void()> onChange) override;
    QMetaObject::Connection subscribeHealth(
        QObject *context, std::function<void()> onChange) override;
    QMetaObject::Connection subscribePlayer(
        QObject *context, std::function<void()> onChange) override;

    QCoro::Task<std::optional<PlayerVolumeMeta>> fetchVolumeMeta() override;
    QCoro::Task<std::optional<bool>> fetchPreoutBlocked() override;
    void sendPlayerVolume(int value, std::optional<int> step) override;
    void showExternalVolume(int value) override;

private:
    Q_DISABLE_COPY_MOVE(AppVolumeKeySources)

    QPointer<ConnectionBloc> m_connection;
    QPointer<DeviceHealthBloc> m_health;
    QPointer<PlayerBloc> m_player;
    PlayerUseCases *m_playerUseCases;
    std::function<InOutSettingUseCases *()> m_inOut;
};

// The volume-key controller over an AppVolumeKeySources it owns.
[[nodiscard]] std::unique_ptr<VolumeHardwareController> makeVolumeHardwareController(
    const VolumeMediaSources &sources);

// What the media controller is built over; all must outlive it.
struct MediaControllerSources
{
    PlayerBloc &player;
    // The volume keys' guards, through which the desktop's volume requests go.
    VolumeHardwareController &volume;
    OrviaPreferences &preferences;
    ConnectivitySource &connectivity;
    // Whether a streamer is connected, which lets the controls show over a link of a kind the
    // system does not name (see mediaControlsReachStreamer); null: none is.
    ConnectionBloc *connection = nullptr;
    // Playback runs on this computer, not on the streamer: nothing is shown then.
    std::function<bool()> playsOnThisComputer = {};
};

// Whether the desktop's media controls show what the streamer plays. A streamer connected:
// always, whatever the system reports of the network. A home network often has no gateway, or
// loses it while the local link stays up, and the system then reports no connection at all
// though the streamer answers; a streamer the app does not reach leaves the player without a
// track, so the controls then show nothing playing anyway. None connected: over Wi-Fi or
// Ethernet (before a streamer is chosen), never offline (no result, or only None) nor over any
// other link (Other: a bridge, bond, VLAN, VPN or veth link, a network service that names no
// medium, a phone or Bluetooth link).
[[nodiscard]] bool mediaControlsReachStreamer(
    const ConnectivityResults &results, bool streamerConnected);

// The desktop's media commands as the screens' buttons give them to the player, and its volume
// requests through the volume keys' guards; a holder that went is steered no more. A refusal
// is told by showPlayerRefusals.
class AppMediaCommands final : public QObject, public MediaCommands
{
public:
    AppMediaCommands(PlayerBloc &player, VolumeHardwareController &volume);
    ~AppMediaCommands() override;

    void play(bool sentByNative) override;
    void pause(bool sentByNative) override;
    void next(bool sentByNative) override;
    void previous(bool sentByNative) override;
    void seek(int seconds) override;
    void setVolume(double fraction) override;

private:
    Q_DISABLE_COPY_MOVE(AppMediaCommands)

    QPointer<PlayerBloc> m_player;
    QPointer<VolumeHardwareController> m_volumeKeys;
};

// The media controller over an AppMediaCommands it owns, steering the player and fed with every
// player state, the user's setting, the computer's connectivity and the streamer connection.
[[nodiscard]] std::unique_ptr<OrviaMediaController> makeOrviaMediaController(
    const MediaControllerSources &sources);

// The app object's side of the volume keys: starts the controller after the first frame with
// the window's volume keys and the amplifier's state holder, tells it the app's foreground state
// and whether the player or remote screen is shown, and shows its toasts. Stops it when it goes.
class VolumeHardwareScope : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Required; all must outlive the scope.
        VolumeHardwareController &controller;
        UrlRouter &router;
        // The amplifier's one state, which the volume keys read and steer.
        RemoteAmpBloc &amp;
        ToastBloc *toasts = nullptr;
        // The window whose volume keys are taken; null: none.
        QQuickWindow *window = nullptr;
    };

    explicit VolumeHardwareScope(Inputs inputs, QObject *parent = nullptr);
    ~VolumeHardwareScope() override;

    // Starts the controller; the app object calls it after the first frame.
    void start();
    void handleLifecycle(AppLifecycleState state);

private:
    Q_DISABLE_COPY_MOVE(VolumeHardwareScope)

    void syncHardwareOverlay();

    Inputs m_inputs;
    std::unique_ptr<WindowVolumeKeys> m_keys;
};

// The desktop's media controls on `bus` (the session bus in the app), showing `controller`'s
// state and raising the app through `raiseWindow` (empty: the controls cannot raise it), and
// telling position jumps by `clock` (null: Clock::instance()); without the bus (logged once)
// the app runs without them.
[[nodiscard]] std::unique_ptr<MprisMediaControls> publishMediaControls(
    OrviaMediaController &controller, const QDBusConnection &bus, std::function<void()> raiseWindow,
    Clock *clock = nullptr);

// Brings `window` to the front as the desktop asks: a minimised window comes back in the state it
// was minimised from (a maximised one stays maximised), a hidden one is shown, then it is raised
// and asked to become active. Null: nothing.
void raiseMainWindow(QWindow *window);

} // namespace orvia

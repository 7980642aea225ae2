#pragma once

#include "core/clock.h"
#include "core/completer.h"
#include "core/device_connection.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/volume/amp_volume_throttle.h"
#include "orvia_one/app_state/volume/volume_keys_host.h"
#include "orvia_one/app_state/volume/volume_keys_sources.h"
#include "usecases/player_use_cases.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class VolumeHardwarePlatform;
class VolumeKeyEvents;
class VolumeKeysConfigurator;

// What the system volume keys do while the app is in front, and the guards of every on-screen
// volume control.
//
// The controller decides whether the app takes over the volume keys (in front, connected to a
// reachable streamer with a control API) and which volume they drive: the linked amplifier's
// while it is the volume host, else the streamer's. It tells the native volume-key service so
// through a configuration map, sent strictly one after another; of a run of disabled
// configurations only the first goes out. Key events come back from the service and become
// volume orders for the player or the amplifier, with "max_vol_check",
// "disable_preout_level" and "str_volume_not_supported" told at most once per 2 s each.
//
// It also keeps the streamer's volume capabilities (maximum volume, 0 when unknown; the
// volume-not-supported code; the fixed pre-out level; the USB step mode), read on each change
// of streamer and when the player screens ask. Everything runs on the UI thread; nothing is
// persisted. The key events are turned into orders by its VolumeKeyEvents. The composition
// root makes one; the app object starts it after the first frame.
class VolumeHardwareController : public QObject, private VolumeKeysHost
{
    Q_OBJECT
    Q_PROPERTY(int volumeNotSupported READ volumeNotSupported NOTIFY volumeNotSupportedChanged)
    Q_PROPERTY(bool preoutBlocked READ preoutBlocked NOTIFY preoutBlockedChanged)
    Q_PROPERTY(int maxVolume READ maxVolume NOTIFY maxVolumeChanged)

public:
    static constexpr std::chrono::milliseconds ToastGap{2000};
    static constexpr std::chrono::milliseconds AmpSendGap{100};
    static constexpr std::chrono::milliseconds OverrideHold{8000};
    static constexpr std::chrono::milliseconds HostCheckWait{2000};
    static constexpr std::chrono::milliseconds AmpPowerPoll{5000};
    static constexpr int StreamerMax = VolumeKeysHost::StreamerMax;

    // The player's and the amplifier's states as the volume keys read them.
    using PlayerView = VolumeKeysPlayerView;
    using AmpView = VolumeKeysAmpView;

    // Required; all must outlive the controller.
    struct Inputs
    {
        Clock &clock;
        VolumeKeysWatch &watch;
        VolumeKeysStreamer &streamer;
    };

    explicit VolumeHardwareController(Inputs inputs, QObject *parent = nullptr);
    ~VolumeHardwareController() override;

    // Once; a second call does nothing until dispose(). `platform` may be null (no native
    // side) and must outlive the run. The controller keeps `amp`, the amplifier's side handed
    // over by the app object (null: no amplifier), until the next start.
    QCoro::Task<> start(VolumeHardwarePlatform *platform, std::unique_ptr<VolumeKeysAmp> amp);
    void dispose();
    [[nodiscard]] bool isStarted() const { return m_started; }

    // Where the toasts go (a translation key); empty: nowhere, though the 2 s gap still counts.
    void setToastCallback(std::function<void(QString key)> toast);

    void setAppForeground(bool foreground);
    void setHardwareOverlaySuppressed(bool suppressed);

    QCoro::Task<> syncAmpPlaybackHost(bool refreshSelect = true);
    QCoro::Task<> refreshVolumeMeta(bool applyVolumeValue = false);
    void applyVolumeSupportFromApi(std::optional<int> code, bool clearOverride = true,
        bool force = false, std::optional<int> maxVolume = std::nullopt,
        std::optional<bool> usbEnable = std::nullopt);
    // After the output settings applied a digital-volume mode: mode 1 supports the volume,
    // any other does not; held against the streamer's word for 8 s.
    void applyFromDigitalVolume(int mode);
    QCoro::Task<> refreshPreoutBlocked();
    void applyPreoutBlocked(bool blocked);
    // Forgets everything of the previous streamer.
    void onDeviceChanged();

    // Guards of the volume controls.
    [[nodiscard]] bool guardDeviceVolumeTouch(bool force = false);
    [[nodiscard]] bool clampDeviceVolumeOrToast(int current, int target);
    [[nodiscard]] QCoro::Task<bool> ensureDeviceVolumeSupported(bool force = false);

    // Tells `key` through the toast callback, unless the same key was told less than 2 s ago.
    void toast(const QString &key) override;

    void noteVolumeButtonHold();
    void beginHardwareVolumeHold() override;
    void endHardwareVolumeHold() override;

    // One event of the native service (see the class comment).
    void handleNativeEvent(const QVariant &event);
    // A volume from outside the window (the desktop's media controls): `fraction` 0..1 of the
    // target's full scale, taken as a drag of the service's overlay.
    void dragTo(double fraction);

    [[nodiscard]] int volumeNotSupported() const override { return m_volumeNotSupported; }
    [[nodiscard]] bool preoutBlocked() const override { return m_preoutBlocked; }
    [[nodiscard]] int maxVolume() const override { return m_maxVolume; }
    [[nodiscard]] bool usbEnabled() const override { return m_usbEnabled; }
    [[nodiscard]] bool isHoldInProgress() const { return m_holdInProgress; }
    [[nodiscard]] bool isReachable() const override;
    [[nodiscard]] bool shouldInterceptSystemVolume() const;

Q_SIGNALS:
    void volumeNotSupportedChanged();
    void preoutBlockedChanged();
    void maxVolumeChanged();

private:
    Q_DISABLE_COPY_MOVE(VolumeHardwareController)

    struct Override
    {
        int code = 0;
        std::chrono::milliseconds expiresAt{};
    };

    [[nodiscard]] std::optional<DeviceConnection> loaded() const;
    [[nodiscard]] bool isConnected() const;
    // VolumeKeysHost, besides the public members it shares.
    [[nodiscard]] AmpView amp() const override;
    [[nodiscard]] PlayerView player() const override;
    void sendAmpVolume(int ui) override;
    void stepAmpVolume(int direction) override;
    void sendPlayerVolume(int value, std::optional<int> step) override;

    [[nodiscard]] QVariantMap disabledConfig() const;
    [[nodiscard]] QVariantMap enabledConfig(const DeviceConnection &connection);

    void syncNativeConfig();
    void pushDisabled();
    QCoro::Task<> syncFromSetVolume();
    QCoro::Task<> runVolumeSync();
    QCoro::Task<> ensurePlaybackVolumeHost(bool refreshSelect);
    QCoro::Task<> runHostCheck(bool refreshSelect, Completer<> done, quint64 generation);
    void armAmpPowerPoll();
    void clearVolumeSync();
    void setVolumeNotSupported(int code);
    void setMaxVolume(int max);

    void onConnectionState();
    void onHealthState();
    void onAmpState();
    void onPlayerState();

    Inputs m_inputs;
    QPointer<VolumeHardwarePlatform> m_platform;
    std::unique_ptr<VolumeKeysAmp> m_amp;
    std::function<void(QString)> m_toast;
    // The native keys' configurations, sent in order (a child of this object).
    VolumeKeysConfigurator *m_keys;
    // The amplifier's volume, sent at most once per AmpSendGap.
    AmpVolumeThrottle m_ampThrottle;
    // The native service's key and drag events.
    std::unique_ptr<VolumeKeyEvents> m_keyEvents;

    bool m_started = false;
    bool m_foreground = true;
    bool m_acceptPlayerSync = true;
    bool m_holdInProgress = false;
    int m_volumeNotSupported = 0;
    bool m_preoutBlocked = false;
    int m_maxVolume = 0;
    bool m_usbEnabled = false;
    bool m_volumeSynced = false;
    std::optional<int> m_pendingVolume;
    std::optional<Override> m_override;
    bool m_overlaySuppressed = false;
    std::optional<std::optional<QString>> m_lastControlBase;
    std::optional<QString> m_lastAmpIp;
    std::optional<bool> m_lastAmpIsOwn;
    std::optional<bool> m_lastReachable;
    std::optional<QString> m_lastPlayerKey;
    TimerHandle m_ampPowerPoll;
    QHash<QString, std::chrono::milliseconds> m_toastTimes;

    std::optional<Completer<>> m_volumeSync;
    std::optional<Completer<>> m_hostCheck;
    bool m_hostCheckRefreshes = false;
    quint64 m_hostCheckGeneration = 0;
    QList<QMetaObject::Connection> m_subscriptions;
};

} // namespace orvia

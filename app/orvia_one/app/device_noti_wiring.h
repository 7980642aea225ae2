#pragma once

#include "core/device_connection.h"
#include "orvia_one/app/account_sync_wiring.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/noti/device_noti_sinks.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace orvia {

class AppWindowHost;
class AuthBloc;
class DeviceDiscovery;
class DeviceHealthBloc;
class DeviceMenuSync;
class DeviceNotiCoordinator;
class DeviceNotiServer;
class DeviceUiNotiController;
class EventController;
class Clock;
struct DioServices;
class PlayerBloc;
class PlayerUseCases;
class ShazamController;
class VolumeHardwareController;

// What the notification coordinator is built over; all must outlive it.
struct DeviceNotiWiring
{
    DeviceNotiServer &server;
    EventController &events;
    Clock &clock;
    DioServices &services;
    DeviceUiNotiController &uiNoti;
    DeviceDiscovery &discovery;
    DeviceHealthBloc &health;
    PlayerBloc &player;
    PlayerUseCases &playerUseCases;
    // The volume keys' hold and the streamer's volume capabilities.
    VolumeHardwareController &volume;
    // The services and tabs after the streamer's home menu.
    DeviceMenuSync &menuSync;
    std::function<DeviceConnection()> connection;
    // The member's account, re-read when the streamer reports a login change; null: not.
    AuthBloc *auth = nullptr;
    // The streaming services' sign-in state holders, whose logins are read again after such a
    // report.
    SyncedSignIns signIns = {};
    // Told of the streamer's recognised songs; null: not.
    ShazamController *shazam = nullptr;
    // The window's image pipeline, whose replaced covers and decoded pictures go; null: the
    // pictures are kept.
    AppWindowHost *window = nullptr;
    // The root's parts, for two made after the notices: the music home's snapshots, dropped
    // with the decoded pictures, and the linked amplifier's state holder, read again when the
    // streamer's abnormal-state pop-up closes. They are looked up when the notice comes.
    const AppDependencies::Parts &madeLater;
};

// Answers the notification coordinator from the root's objects: the discovery's local address
// and the maker's service for the announcement, the player, its use case and the volume keys,
// the health monitor, the menu sync and the sign-in state holders, the Shazam controller, and
// the image pipeline's caches. Made with the coordinator and kept beside it, which it outlives.
class AppDeviceNotiSinks final : public DeviceNotiLink,
                                 public DeviceNotiPlayer,
                                 public DeviceNotiOutput,
                                 public DeviceNotiHealth,
                                 public DeviceNotiResync,
                                 public DeviceNotiCaches
{
public:
    explicit AppDeviceNotiSinks(const DeviceNotiWiring &wiring);
    ~AppDeviceNotiSinks() override;
    AppDeviceNotiSinks(const AppDeviceNotiSinks &) = delete;
    AppDeviceNotiSinks &operator=(const AppDeviceNotiSinks &) = delete;

    [[nodiscard]] DeviceConnection connection() const override;
    QCoro::Task<std::optional<QString>> localAddress() override;
    QCoro::Task<Json> announce(QString base, QString address, int port) override;
    QCoro::Task<> updateCheck(QString base) override;

    void playerTick() override;
    void externalVolume(int volume) override;
    void externalMute(std::optional<bool> muted) override;
    QCoro::Task<std::optional<PlayerVolumeMeta>> fetchVolumeMeta() override;
    void shazamResult() override;

    [[nodiscard]] bool volumeHoldInProgress() const override;
    void applyVolumeSupport(const PlayerVolumeMeta &meta) override;
    QCoro::Task<> refreshPreoutBlocked() override;
    void reloadAmp() override;

    [[nodiscard]] DeviceHealthState healthState() const override;
    void healthTick() override;
    void lanNotiFrom(const QString &address) override;

    QCoro::Task<> syncDeviceMenu(QList<DeviceMenuItem> items) override;
    void syncAccounts(const QString &base, const QString &playerType) override;

    void evictAlbumArt(const QString &url) override;
    void clearImageMemory() override;

private:
    DeviceNotiWiring m_wiring;
    QPointer<ShazamController> m_shazam;
    QPointer<AuthBloc> m_auth;
};

// The coordinator over `sinks`, which must outlive it, following the health monitor; the
// account sync calls its sync() for each streamer it reads.
[[nodiscard]] std::unique_ptr<DeviceNotiCoordinator> makeDeviceNotiCoordinator(
    const DeviceNotiWiring &wiring, AppDeviceNotiSinks &sinks);

struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildDeviceNoti(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);

} // namespace orvia

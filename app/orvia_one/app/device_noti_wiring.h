#pragma once

#include "core/device_connection.h"
#include "orvia_one/app/app_dependencies.h"

#include <functional>
#include <memory>

namespace orvia {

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
class PlayerInterceptor;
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
    PlayerInterceptor &playerInterceptor;
    // The volume keys' hold and the streamer's volume capabilities.
    VolumeHardwareController &volume;
    // The services and tabs after the streamer's home menu.
    DeviceMenuSync &menuSync;
    std::function<DeviceConnection()> connection;
    // The member's account, re-read when the streamer reports a login change; null: not.
    AuthBloc *auth = nullptr;
    // Re-reads the streaming services' logins after such a report, given the streamer's base
    // and the player type the report names ("" for none); empty: not.
    std::function<void(const QString &base, const QString &playerType)> syncServiceSignIns = {};
    // Told of the streamer's recognised songs; null: not.
    ShazamController *shazam = nullptr;
    // The image pipeline's album-art eviction and decoded-picture clearing; empty: none.
    std::function<void(const QString &url)> evictAlbumArt = {};
    std::function<void()> clearImageMemory = {};
    // Reads the linked amplifier again; empty: not.
    std::function<void()> reloadAmp = {};
};

// The coordinator handed the state holders it feeds, following the health monitor; the account
// sync calls its sync() for each streamer it reads.
[[nodiscard]] std::unique_ptr<DeviceNotiCoordinator> makeDeviceNotiCoordinator(
    const DeviceNotiWiring &wiring);

struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildDeviceNoti(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, const BootstrapOptions &options);

} // namespace orvia

#pragma once

#include "orvia_one/app/app_dependencies.h"

namespace orvia {

class AppleMusicAuthBloc;
class BugsAuthBloc;
class KugouAuthBloc;
class QobuzAuthBloc;
class TidalAuthBloc;
struct RootSources;
struct ServiceAuthLoadFromDeviceEvent;

// The sign-in state holders the account sync reads the streamer's logins into.
struct SyncedSignIns
{
    TidalAuthBloc *tidal = nullptr;
    QobuzAuthBloc *qobuz = nullptr;
    AppleMusicAuthBloc *apple = nullptr;
    BugsAuthBloc *bugs = nullptr;
    KugouAuthBloc *kugou = nullptr;

    // Adds `event` to the holder of the service `code`; false for another code.
    bool add(const QString &code, const ServiceAuthLoadFromDeviceEvent &event) const;
    [[nodiscard]] bool isSignedIn(const QString &code) const;
};

// The five services' sign-in state holders the root made.
SyncedSignIns syncedSignInsOf(const AppDependencies::Parts &p);
// What the streamer's notice that a player's account changed reads again: the holder of the
// service it names, or, for none or another, every service's.
void syncServiceSignIns(
    const SyncedSignIns &signIns, const QString &base, const QString &playerType);

// Built by the composition root, in AppDependencies::bootstrap.
void buildServiceSignIns(AppDependencies::Parts &p, const RootSources &in);
void buildAccountSync(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, std::function<QCoro::Task<>()> waitFrame);
void buildServiceSessions(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);

} // namespace orvia

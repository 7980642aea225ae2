#pragma once

#include "data/stores/service_session_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/connection/account_sync_steps.h"

#include <QPointer>

#include <functional>

namespace orvia {

class AppleMusicAuthBloc;
class AuthBloc;
class BugsAuthBloc;
class DeviceHealthBloc;
class DeviceMenuUseCases;
class DeviceMenuSync;
class DeviceNotiCoordinator;
class KugouAuthBloc;
class QobuzAuthBloc;
class QueueUseCases;
class ServiceSessionUseCases;
class TidalAuthBloc;
struct RootSources;
struct ServiceAuthLoadFromDeviceEvent;
struct ZiruzIruzPrefetchers;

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

// Answers the account sync from the root's objects: the video tabs' prefetchers, the queue's
// cache and the health monitor's hold after a wake; the streamer's menu and the services hub;
// the maker's and the five services' sign-in state holders and the stored sessions; the
// notification coordinator. Made with the account sync and kept beside it, which it outlives.
class AppAccountSyncSteps final : public AccountSyncCleanup,
                                  public AccountSyncMenu,
                                  public AccountSyncLogins,
                                  public AccountSyncFollowUps
{
public:
    // Over the parts the root has made by the time it builds the account sync.
    AppAccountSyncSteps(AppDependencies::Parts &p, const RootSources &in,
        const std::function<DeviceConnection()> &connection);
    ~AppAccountSyncSteps() override;
    AppAccountSyncSteps(const AppAccountSyncSteps &) = delete;
    AppAccountSyncSteps &operator=(const AppAccountSyncSteps &) = delete;

    void clearPrefetchers() override;
    QCoro::Task<> invalidateQueueCache() override;
    [[nodiscard]] std::optional<QDateTime> suppressSleepUntil() const override;

    QCoro::Task<std::optional<QList<DeviceMenuItem>>> fetchMenu(
        std::chrono::milliseconds initialDelay) override;
    QCoro::Task<> syncServicesFromMenu(QList<DeviceMenuItem> menu) override;
    [[nodiscard]] std::optional<QStringList> installedServiceCodes() const override;

    QCoro::Task<> loadOrviaAccount(QString base, bool deviceChanged) override;
    QCoro::Task<> loadServiceAuth(
        QString code, QString base, bool deviceChanged, bool skip) override;
    QCoro::Task<> copyServiceSession(QString code, QString base) override;
    QCoro::Task<> removeServiceSession(QString code) override;
    [[nodiscard]] bool isSignedIn(const QString &code) const override;

    QCoro::Task<> syncNotifications() override;
    void prefetch(const QString &code) override;

private:
    ZiruzIruzPrefetchers &m_tubePrefetchers;
    QueueUseCases *m_queue;
    QPointer<DeviceHealthBloc> m_health;
    QPointer<AuthBloc> m_auth;
    DeviceMenuUseCases &m_menu;
    DeviceMenuSync *m_menuSync;
    std::function<DeviceConnection()> m_connection;
    SyncedSignIns m_signIns;
    ServiceSessionUseCases *m_sessions;
    ServiceSessionStore m_sessionStore;
    DeviceNotiCoordinator *m_noti;
};

// Built by the composition root, in AppDependencies::bootstrap.
void buildServiceSignIns(AppDependencies::Parts &p, const RootSources &in);
void buildAccountSync(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, std::function<QCoro::Task<>()> waitFrame);
void buildServiceSessions(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);

} // namespace orvia

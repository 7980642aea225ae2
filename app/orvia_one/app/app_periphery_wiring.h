#pragma once

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/update/app_update_support.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class AppStoreVersionLookup;
class AppUpdateUseCases;
class AppUpdateOverlayState;
class AppUpdateStatusController;
class Clock;
class OrviaAnalytics;
class OverlaySuppressionRegistry;
class UrlRouter;

// Answers the update checks from the root: the connection holder's streamer, the device
// control's app-update look-up, the store listing and the app's version and language. The root
// and the store listing must outlive it.
class AppUpdateCheckSources final : public AppUpdateSources
{
public:
    AppUpdateCheckSources(AppDependencies &root, AppStoreVersionLookup &storeLookup);
    ~AppUpdateCheckSources() override;
    AppUpdateCheckSources(const AppUpdateCheckSources &) = delete;
    AppUpdateCheckSources &operator=(const AppUpdateCheckSources &) = delete;

    [[nodiscard]] DeviceConnection connection() const override;
    QCoro::Task<std::optional<QString>> fetchTargetVersion(QString firmware) override;
    QCoro::Task<std::optional<AppStoreVersionInfo>> lookupNotes(bool korean) override;
    [[nodiscard]] QString appVersion() const override;
    [[nodiscard]] bool korean() const override;

private:
    AppDependencies &m_root;
    std::function<DeviceConnection()> m_connection;
    AppUpdateUseCases *m_update;
    AppStoreVersionLookup &m_storeLookup;
    QString m_appVersion;
};

// What the app object keeps beside its screens: the update checks behind the update dialog
// and the screen-view tracker that follows its router.
struct AppPeriphery
{
    AppPeriphery();
    ~AppPeriphery();
    AppPeriphery(const AppPeriphery &) = delete;
    AppPeriphery &operator=(const AppPeriphery &) = delete;

    std::unique_ptr<AppStoreVersionLookup> storeLookup;
    std::unique_ptr<AppUpdateCheckSources> updateSources;
    // Null without an update status (rigs that make the app object without a start-up).
    std::unique_ptr<AppUpdateOverlayState> updateOverlay;
    std::unique_ptr<OrviaAnalytics> analytics;
};

struct AppPeripheryInputs
{
    // All but `appUpdate` and `suppression` required; all must outlive the result.
    AppDependencies &dependencies;
    Clock &clock;
    UrlRouter &router;
    AppUpdateStatusController *appUpdate = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    // Completes after the window's next frame; empty without a window.
    std::function<QCoro::Task<>()> frameWait = {};
};

[[nodiscard]] std::unique_ptr<AppPeriphery> makeAppPeriphery(const AppPeripheryInputs &inputs);

struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildAccountPeriphery(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, const DeviceSecurityContext &trust);

} // namespace orvia

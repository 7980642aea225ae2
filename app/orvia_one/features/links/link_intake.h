#pragma once

#include "orvia_one/features/links/share_target_router.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

namespace orvia::engine {
class Messenger;
} // namespace orvia::engine

namespace orvia {

class BusyController;
class Clock;
class DeepLinkSource;
class DeviceAccountSyncStatus;
class DeviceHealthBloc;
class OrviaPreferences;
class PcWindowChannel;
class PlayerAwareGoRouter;
class ServiceLoginGuard;
class ShareIntentController;
class ShareIntentGate;
class ShareLinkResolver;
class ToastBloc;

// The link intake as the app puts it together: links from the runner's hand-off and drops on
// the window, read by the share-link parser and opened by the share-target router.
class LinkIntake
{
public:
    struct Inputs
    {
        engine::Messenger *messenger = nullptr; // null: no runner, no links
        OrviaPreferences *preferences = nullptr;
        Clock *clock = nullptr;
        PlayerAwareGoRouter *router = nullptr;
        ToastBloc *toasts = nullptr;
        // Null: no health monitor, a link is never dropped for the streamer's state.
        const DeviceHealthBloc *health = nullptr;
        // Null: no busy overlay while a shared item loads.
        BusyController *busy = nullptr;
        // Null: links are not held back for the maker account's sync.
        DeviceAccountSyncStatus *accountSync = nullptr;
        // Completes once the app's first route is shown (the device check's); empty: links are
        // not held back for it.
        std::function<QCoro::Task<>()> initialRouteDone = {};
        // The window channel the drops come over; null: no drops. Must outlive the intake.
        PcWindowChannel *windowChannel = nullptr;
        // What a shared link's item is loaded from and opened with; empty: nothing is found.
        ShareTargetRouter::Sources shareSources = {};
        // Asked before a link of a streaming service or of the video service opens; null: every
        // link passes. Must outlive the intake.
        ServiceLoginGuard *loginGuard = nullptr;
        // How a link's page is put on its service's branch in minimize mode (the shell shows and
        // announces the branch); empty: the router's goBranch.
        std::function<void(int branch)> openBranch = {};
    };

    explicit LinkIntake(Inputs inputs);
    ~LinkIntake();

    [[nodiscard]] ShareIntentGate &gate() const { return *m_gate; }

private:
    Q_DISABLE_COPY_MOVE(LinkIntake)

    std::unique_ptr<DeepLinkSource> m_deepLinks;
    std::unique_ptr<ShareIntentController> m_controller;
    std::unique_ptr<ShareLinkResolver> m_resolver;
    std::unique_ptr<ShareTargetRouter> m_router;
    std::unique_ptr<ShareIntentGate> m_gate;
};

} // namespace orvia

/*
 * Builds the navigator and pages of the services hub, and supplies the coroutine that runs when a
 * service is picked there. The navigator is made first, because the pages' open callback needs a
 * weak pointer to it. A pick goes from that callback into openService, which may wait for the
 * Kugou region check, then syncs the sign-in, starts prefetches and ends in the navigator. Shell
 * and navigator are held weakly by the callbacks; the root and its preferences are held plainly.
 */
#include "orvia_one/app/services_hub_wiring.h"

#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app_state/noti/device_noti_coordinator.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/features/service_auth/bloc/sign_in_controllers.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"
#include "orvia_one/features/services/bloc/services_screens.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/shared/content/service_auth_sync.h"
#include "orvia_one/shared/shell/service_navigation.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The feeds a signed-in member finds first, per streaming service.
void prefetchFeeds(ServiceFeedPrefetchers &all, MusicService service)
{
    // The lists differ by service: Tidal alone asks for video and hires, while Bugs and Kugou have
    // no classics entry. A service without a case prefetches nothing.
    switch (service) {
    case MusicService::tidal:
        all.tidal.prefetch({TidalFeedKind::home, TidalFeedKind::classics, TidalFeedKind::explore,
            TidalFeedKind::video, TidalFeedKind::hires, TidalFeedKind::my});
        break;
    case MusicService::qobuz:
        all.qobuz.prefetch({QobuzFeedKind::home, QobuzFeedKind::classics, QobuzFeedKind::explore,
            QobuzFeedKind::my});
        break;
    case MusicService::bugs:
        all.bugs.prefetch({BugsFeedKind::home, BugsFeedKind::explore, BugsFeedKind::my});
        break;
    case MusicService::appleMusic:
        all.appleMusic.prefetch({AppleMusicFeedKind::home, AppleMusicFeedKind::classics,
            AppleMusicFeedKind::explore, AppleMusicFeedKind::my});
        break;
    case MusicService::kugou:
        all.kugou.prefetch({KugouFeedKind::home, KugouFeedKind::explore, KugouFeedKind::my});
        break;
    default:
        break;
    }
}

// Asks the service's own auth bloc at the moment of the call. A service without a case counts as
// signed out, so openService starts no prefetch for it.
bool signedIn(AppDependencies &root, MusicService service)
{
    switch (service) {
    case MusicService::tidal:
        return root.tidalAuthBloc().isSignedIn();
    case MusicService::qobuz:
        return root.qobuzAuthBloc().isSignedIn();
    case MusicService::bugs:
        return root.bugsAuthBloc().isSignedIn();
    case MusicService::appleMusic:
        return root.appleMusicAuthBloc().isSignedIn();
    case MusicService::kugou:
        return root.kugouAuthBloc().isSignedIn();
    default:
        return false;
    }
}

// Names the same five services as the two switches above, and the three must stay in step. A
// service missing here would skip both sync and prefetch; one missing only from signedIn would be
// synced but never prefetched.
bool isStreamingService(MusicService service)
{
    return service == MusicService::tidal || service == MusicService::qobuz
        || service == MusicService::bugs || service == MusicService::appleMusic
        || service == MusicService::kugou;
}

// Parameters are taken by value because the coroutine is detached and can outlast the callback
// that started it; its frame then holds its own copies.
QCoro::Task<> openService(
    ServicesHubParts parts, QPointer<ServiceNavigator> navigator, MusicService service)
{
    if (service == MusicService::kugou) {
        QPointer<ToastBloc> toasts(parts.toasts);
        QCoro::Task<bool> asking = allowKugouRegionEntry(&parts.root.kugouAuthBloc(),
            QPointer<QObject>(navigator.data()), [toasts](const QString &key) {
                if (toasts)
                    toasts->showKey(key);
            });
        // The wait can suspend, and the navigator may be destroyed meanwhile, so it is checked
        // again afterwards. A refusal ends here, before any sync, prefetch or navigation.
        const bool allowed = co_await std::move(asking);
        if (!allowed || !navigator)
            co_return;
    }
    if (isStreamingService(service)) {
        // Comes before the signedIn check, so that check sees whatever the sync has already
        // changed.
        parts.authSync.syncForServiceRoot(musicServiceRoute(service));
        // An empty function and a null result both mean that no feeds are prefetched; the service
        // still opens.
        ServiceFeedPrefetchers *prefetchers = parts.prefetchers ? parts.prefetchers() : nullptr;
        if (prefetchers && signedIn(parts.root, service))
            prefetchFeeds(*prefetchers, service);
    }
    // Services outside the streaming five come straight here. Only the Kugou path can suspend
    // earlier, so for the others the callback's own navigator check still holds.
    navigator->open(service);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Defined here because unique_ptr needs the full types of the navigator and screens to delete
// them, and the header only forward-declares both. The screens are declared last, so they are
// destroyed first.
ServicesHubWiring::ServicesHubWiring() = default;
ServicesHubWiring::~ServicesHubWiring() = default;

std::unique_ptr<ServicesHubWiring> makeServicesHubWiring(ServicesHubParts parts)
{
    auto wiring = std::make_unique<ServicesHubWiring>();
    OrviaPreferences *preferences = &parts.root.preferences();
    // The stack mode is given as a function, so the preference is read when the navigator asks and
    // not fixed at construction.
    wiring->navigator
        = std::make_unique<ServiceNavigator>(ServiceNavigator::Inputs{.router = parts.router,
            .clock = parts.clock,
            .switchBranch =
                [shell = QPointer(&parts.shell)](int index) {
                    if (shell)
                        shell->switchBranch(index);
                },
            .branch = &parts.branch,
            .events = &parts.events,
            .hubStackMode = [preferences] { return isServiceHubStackMode(*preferences); }});
    QPointer<ServiceNavigator> navigator(wiring->navigator.get());
    wiring->screens = std::make_unique<ServicesScreens>(
        ServicesScreens::Inputs{.services = parts.root.servicesBloc(),
            .router = &parts.router,
            .openService =
                [parts, navigator](MusicService service) {
                    if (navigator)
                        detach(openService(parts, navigator, service), u"services.open"_s);
                },
            .menu = &parts.root.deviceControl().deviceMenu(),
            .preferences = preferences,
            .toasts = parts.toasts,
            .dialogs = parts.dialogs,
            .refreshDeviceMenu
            = [noti = &parts.root.deviceNoti()] { return noti->refreshDeviceMenu(); }});
    return wiring;
}

} // namespace orvia

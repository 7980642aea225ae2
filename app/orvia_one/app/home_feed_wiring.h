#pragma once

#include "models/content_item.h"

#include <QCoroTask>
#include <QUrl>

#include <functional>

namespace orvia {

class AppDependencies;
class Clock;
class ContentSectionServices;
class DeviceAccountSyncStatus;
class DialogService;
class EventController;
class HomeScreens;
class HomeViewController;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;
class ServiceLoginGuard;
class ToastBloc;
class UserProfileOpener;

// Its two functions stay functions: the home screens, made after it, and the classical-video
// tab belong to different owners.
struct HomeFeedWiringInputs
{
    AppDependencies &root;
    PlayerAwareGoRouter &router;
    // May not be null.
    EventController *events = nullptr;
    Clock *clock = nullptr;
    // Each may be null.
    DeviceAccountSyncStatus *accountSync = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    // The sign-in guard of a streaming-service item; null: every item passes.
    ServiceLoginGuard *loginGuard = nullptr;
    ContentSectionServices *sections = nullptr;
    UserProfileOpener *profiles = nullptr;
    // The home screens, once made (for the page of the received requests).
    std::function<HomeScreens *()> screens = {};
    // The banner's close question and the channel check's refusals; each may be null.
    DialogService *dialogs = nullptr;
    ToastBloc *toasts = nullptr;
    // The classical-video service's tab, opened by the banner; empty: it opens nothing.
    std::function<void()> openRerovove = {};
};

// The home page's tab 0: the cloud home feed over the root's cloud home source, feed cache,
// account, friends and the streamer's menu (for the classical-video service's banner). The page
// that fills the slot, and what each new home view gets (its feed view, following the home's filter
// and tab bar).
//
// All must outlive the home screens.
[[nodiscard]] QUrl homeFeedTabPage();
[[nodiscard]] std::function<void(HomeViewController &)> makeHomeFeedMaker(HomeFeedWiringInputs in);

} // namespace orvia

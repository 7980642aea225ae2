#pragma once

#include "models/content_item.h"
#include "models/member.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>

#include <QHash>
#include <QString>
#include <QUrl>

#include <functional>

#include <memory>

namespace orvia {

class AppDependencies;
class CardHoverActions;
class Clock;
class ContentSectionServices;
class DialogService;
class FeedComposeScreens;
class EventController;
class HomeScreens;
class HomeViewController;
class KeyboardShortcutsHelp;
class OrviaAuthIdentity;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;
class ServiceLoginGuard;
class ToastBloc;
class UserProfileOpener;

// Its two functions stay functions: the feed tab's maker and the profile's edit page belong to
// different owners.
struct HomeWiringInputs
{
    AppDependencies &root;
    PlayerAwareGoRouter &router;
    // May not be null.
    EventController *events = nullptr;
    OrviaAuthIdentity *identity = nullptr;
    // Each may be null.
    KeyboardShortcutsHelp *helpWindow = nullptr;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    ServiceLoginGuard *loginGuard = nullptr;
    CardHoverActions *cardHoverActions = nullptr;
    UserProfileOpener *profiles = nullptr;
    // The home feed tab's page and what each home view is given for it (home_feed_wiring.h).
    QUrl homeFeedTab = {};
    std::function<void(HomeViewController &)> onHomeMade = {};
    // The cards' "how long ago"; null: none shown.
    Clock *clock = nullptr;
    // With the streamer's health, whether the device error page covers the app (the social
    // feed's first load then runs without the busy indicator); null: it never does.
    OverlaySuppressionRegistry *suppression = nullptr;
    // The profile page's sections; `loginGuard` checks their items.
    ContentSectionServices *sections = nullptr;
    // The own profile's edit page; it answers true once a change was saved. Empty: the edit
    // button does nothing.
    std::function<QCoro::Task<bool>(NavigationContext, Member)> openEditProfile = {};
};

// The home page over the root's friend and user-pick use cases (the cloud's friend and
// playlist routes): its screens object, which makes each home page's state holders, with the
// media filter of the home feeds, the services hub that reloads it, the profile opener and the
// playlist opener (sign-in guard, then the detail page), and the social feed of tab 1 over the
// root's feed use case (the sign-in guard before a post opens, the playlists of a tag). Tab 0
// is left to the home feed wiring (HomeScreens::Inputs::homeFeedTab). The profile pages read
// the member, the cloud home's playlists and filter, and the account's member id; their
// "logout" signs the account out, and their edit pill opens `openEditProfile`.
//
// All must outlive the screens object.
[[nodiscard]] std::unique_ptr<HomeScreens> makeHomeScreens(HomeWiringInputs in);

class ContentMorePopup;
class ContentMoreSheet;
class ContentRowMarks;
class OverlaySuppressionRegistry;
struct SocialFeedDetailServices;

struct FeedDetailWiringInputs
{
    AppDependencies &root;
    // Each may be null.
    ServiceLoginGuard *loginGuard = nullptr;
    ContentRowMarks *marks = nullptr;
    DialogService *dialogs = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    Clock *clock = nullptr;
    ContentMorePopup *menu = nullptr;
    ContentMoreSheet *itemSheet = nullptr;
    // The compose page in its edit form, which the author's menu opens; null: no edit entry.
    FeedComposeScreens *compose = nullptr;
};

// What a post's page plays, queues and opens with: the root's content sources and play
// commands (whose play-all leaves unplayable tracks out), the sign-in guard, the item sheet of
// the track rows, the popup of its more menu and the compose page that edits the post.
[[nodiscard]] SocialFeedDetailServices feedDetailServicesOf(FeedDetailWiringInputs in);

struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildOrviaHome(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);
void buildRadioAndMusicMy(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);

} // namespace orvia

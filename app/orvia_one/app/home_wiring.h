#pragma once

#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QString>
#include <QUrl>

#include <functional>

#include <memory>

namespace orvia {

class AppDependencies;
class CardHoverActions;
class Clock;
class DialogService;
class EventController;
class HomeScreens;
class HomeViewController;
class KeyboardShortcutsHelp;
class OrviaAuthIdentity;
class PlayerAwareGoRouter;
class ServiceLoginGuard;
class ToastBloc;
class UserProfileOpener;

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
};

// The home page over the root's friend and user-pick use cases (the cloud's friend and
// playlist routes): its screens object, which makes each home page's state holders, with the
// media filter of the home feeds, the services hub that reloads it, the profile opener and the
// playlist opener (sign-in guard, then the detail page), and the social feed of tab 1 over the
// root's feed use case (the sign-in guard before a post opens, the playlists of a tag). Tab 0
// is left to the home feed wiring (HomeScreens::Inputs::homeFeedTab).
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
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    Clock *clock = nullptr;
    ContentMorePopup *menu = nullptr;
    ContentMoreSheet *itemSheet = nullptr;
};

// What a post's page plays, queues and opens with: the root's content sources and play
// commands, the sign-in guard, the play-all that leaves unplayable tracks out, the item sheet
// of the track rows and the popup of its more menu. Its edit hook (openEdit) is left empty
// here: the compose feature's edit page fills it.
[[nodiscard]] SocialFeedDetailServices feedDetailServicesOf(FeedDetailWiringInputs in);

} // namespace orvia

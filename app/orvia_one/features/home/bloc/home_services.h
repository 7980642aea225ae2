#pragma once

#include "models/content_item.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QObject>
#include <QString>

#include <functional>

namespace orvia {

class CardHoverActions;
class DialogService;
class EventController;
class ToastBloc;
class UserProfileOpener;

// What the home page's views are made with, from the composition root. Each may be null or
// empty: no toasts, no confirmations (an action that asks first does not run), no profiles,
// no pages then.
struct HomeServices
{
    EventController *events = nullptr;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    UserProfileOpener *profiles = nullptr;
    // The shell's current branch, for reloading when the home branch is chosen again.
    std::function<int()> currentBranch = {};
    // What the user picks' cards offer on hover; null: no hover actions.
    CardHoverActions *cardHoverActions = nullptr;
    // Opens a user pick's playlist from the page of `context`: the sign-in guard, then its
    // detail page.
    std::function<void(NavigationContext context, ContentItem playlist)> openPlaylist = {};
    // The home page's own navigation context (set for each page).
    std::function<NavigationContext()> context = {};
};

} // namespace orvia

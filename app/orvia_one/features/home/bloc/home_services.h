#pragma once

#include "models/content_item.h"

#include <QObject>
#include <QString>

#include <functional>

namespace orvia {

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
    // Opens a user pick's playlist from `page`: the sign-in guard, then its detail page.
    std::function<void(QObject *page, ContentItem playlist)> openPlaylist = {};
};

} // namespace orvia

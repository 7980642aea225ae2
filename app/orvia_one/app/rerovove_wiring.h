#pragma once

#include "orvia_one/app/app_dependencies.h"
#include <QCoroTask>

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class CurrentBranchTracker;
class DesktopZoom;
class DialogService;
class EventController;
class NoticeDismissalStore;
class RerovovePremiumDialogs;
class RerovoveScreens;
class RerovoveWebBack;
class ToastBloc;
class WebViewCookieChannel;

// The classical-music web app's screens with the shell's back control for its page (which the
// app object hands the router's back step) and the session store's way into the web views'
// cookie jar.
struct RerovoveWiring
{
    struct Inputs
    {
        AppDependencies &root;
        EventController *events = nullptr;
        Clock *clock = nullptr;
        ToastBloc *toasts = nullptr;
        DialogService *dialogs = nullptr;
        CurrentBranchTracker *branches = nullptr;
        DesktopZoom *zoom = nullptr;
        WebViewCookieChannel &cookies;
        std::function<QCoro::Task<>()> frameWait;
    };

    explicit RerovoveWiring(const Inputs &inputs);
    ~RerovoveWiring();

    std::unique_ptr<RerovoveWebBack> back;
    std::unique_ptr<NoticeDismissalStore> notices;
    std::unique_ptr<RerovovePremiumDialogs> dialogs;
    std::unique_ptr<RerovoveScreens> screens;

private:
    struct Cookies;
    struct Support;
    std::unique_ptr<Cookies> m_cookies;
    std::unique_ptr<Support> m_support;
    AppDependencies *m_root = nullptr;
};

struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildRerovovePremium(AppDependencies::Parts &p, const RootSources &in);

} // namespace orvia

#pragma once

#include "orvia_one/app/app_dependencies.h"
#include <memory>

namespace orvia {

class AppDependencies;
class AuthScreens;
class DialogService;
class OrviaAuthIdentity;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;
class ToastBloc;
class WebViewScreens;

// The member as member-only screens follow it, over the app's AuthBloc; its prompt opens
// "/login" through `router`. Both must outlive it.
[[nodiscard]] std::unique_ptr<OrviaAuthIdentity> makeAuthIdentity(
    AppDependencies &root, PlayerAwareGoRouter &router);

// What the account pages are made with: the account holder, the busy indicator, the
// connected streamer's token, the app's toasts and dialogs, and the privacy policy shown in the
// web view feature's page. All must outlive the screens; `webViews` may be null (no page in the
// privacy dialog).
struct AuthScreenWiring
{
    AppDependencies &root;
    PlayerAwareGoRouter &router;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    WebViewScreens *webViews = nullptr;
};
[[nodiscard]] std::unique_ptr<AuthScreens> makeAuthScreens(const AuthScreenWiring &wiring);

struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildAccount(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);

} // namespace orvia

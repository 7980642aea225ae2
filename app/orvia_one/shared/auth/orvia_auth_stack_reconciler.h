#pragma once

#include "models/orvia_user.h"

#include <QString>

namespace orvia {

class PageStackNavigator;
class UrlRouter;
struct RoutePage;

// Closes the pages that belong to one member when that member signs out, another member signs
// in in their place, or the account is withdrawn. Such pages are pushed as account overlays:
// their RoutePage::pageName is overlaySettings(name). A login closes nothing.
class OrviaAuthStackReconciler
{
public:
    static constexpr auto OverlayPrefix = "orvia_account_overlay";

    // The page name of the account overlay `name` ("orvia_account_overlay/" and `name`); the
    // names in use: "playlist_picker", "playlist_edit", "feed_compose", "member_friends",
    // "received_friends", "friend_manager", "member_feed", "library", "edit_profile".
    [[nodiscard]] static QString overlaySettings(const QString &name);
    // `page` named as the account overlay `name`.
    [[nodiscard]] static RoutePage asOverlay(RoutePage page, const QString &name);
    // Whether `page` was pushed as an account overlay; false for a page without a name.
    [[nodiscard]] static bool isOverlayRoute(const RoutePage &page);

    // For every change but a login: on each of the shell's branch stacks that exists, and then
    // on `rootNavigator` when given, pops the top page while it is an account overlay and not
    // the stack's first page. A stack whose top page is no overlay is left as it is, even with
    // overlays beneath it. `router` may be null (only `rootNavigator` is then looked at).
    static void handle(const OrviaUserAuthChangedEvent &event, const UrlRouter *router,
        PageStackNavigator *rootNavigator);

private:
    static void popOverlays(PageStackNavigator &navigator);
};

} // namespace orvia

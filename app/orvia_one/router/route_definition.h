#pragma once

#include <QString>
#include <QUrlQuery>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace orvia {

// How a page enters and leaves, and what it is (the kinds the route table uses plus the
// router's own pages).
enum class PageKind {
    Branch, // a page inside a branch or over the shell: fades in and out
    ServiceRoot, // a service branch's first page: no transition
    ShellContent, // an account page laid into the shell's content area
    DeviceError, // no transition; the page underneath stays painted
    Standard, // a branch's first page, in the platform's standard page
    PlayerOverlay, // the full-window player above the shell
    DeviceSearchOverlay, // modal device search
    RemoteControlOverlay, // modal remote control
    NotFound, // the router's page for a location that no route matches
    Shell, // the shell itself: one entry of the root page stack
    Plain, // a page pushed straight onto a page stack, not reached by a location
};

// The lower-camel-case name QML sees ("branch", "serviceRoot", …).
QString pageKindName(PageKind kind);

// Durations in milliseconds; 0 means the page appears or goes at once.
struct PageTransition
{
    int forwardMs = 0;
    int reverseMs = 0;
    bool opaque = true; // false: the page below stays painted
    // The fade eases out on the way in and in on the way out (cubic), else it is linear.
    bool eased = false;

    friend bool operator==(const PageTransition &, const PageTransition &) = default;
};

// The transition of a page kind. `reverseMs` is a route's own reverse duration; only branch
// pages take one.
PageTransition transitionOf(PageKind kind, std::optional<int> reverseMs = std::nullopt);

// What a page is built from: the location navigated to, its path and query, the extra object
// and the page key.
struct RouteState
{
    QString location;
    QString path;
    QUrlQuery query;
    QVariant extra;
    int pageKey = 0;

    // The decoded value of query parameter `name`; a null text when it is missing.
    [[nodiscard]] QString queryValue(const QString &name) const;
};

// Splits a location ("/player?tab=1") into its path and query. Matching looks at the path
// alone, case-sensitively; the query never affects it.
RouteState parseLocation(const QString &location, QVariant extra = {}, int pageKey = 0);

// The screen a page shows and the arguments it is built with. An empty screen name is the
// empty box: a blank page of size zero that the user leaves with back.
struct ScreenBuild
{
    QString screen;
    QVariantMap arguments;

    [[nodiscard]] bool isEmptyBox() const { return screen.isEmpty(); }

    friend bool operator==(const ScreenBuild &, const ScreenBuild &) = default;
};

// One location of the app: an absolute path, no parameters in the path, no child routes.
struct RouteDefinition
{
    using Builder = std::function<ScreenBuild(const RouteState &)>;

    QString path;
    int branch = -1; // the shell branch that holds the page; -1 for the root page stack
    PageKind kind = PageKind::Branch;
    QString pageName; // set only where a page is looked up by its name
    std::optional<int> reverseMs; // a branch page's own reverse duration
    Builder build;
    // A page that other branches open too (a view-all list, the search): pushed from another
    // branch it goes on the shown branch's stack, which stays shown, instead of on its own.
    bool onShownBranch = false;

    [[nodiscard]] bool isInShell() const { return branch >= 0; }
    [[nodiscard]] PageTransition transition() const { return transitionOf(kind, reverseMs); }
};

} // namespace orvia

#pragma once

#include "orvia_one/router/url_router.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace orvia {

class Clock;
class NavigationCompletion;
class PlayerAwareGoRouter;

// Where a screen asks for navigation from: the router, the page stack it lies on and its own
// page key. A context with no page (the app root above all pages) has no navigator.
struct NavigationContext
{
    QPointer<PlayerAwareGoRouter> router;
    QPointer<PageStackNavigator> navigator;
    int pageKey = -1;

    // The caller's page is still on its stack (always true for a context without a page while
    // the router lives).
    [[nodiscard]] bool isMounted() const;
    [[nodiscard]] PageStackNavigator *rootNavigator() const;
};

// The app's one router. Every navigation by location ends here, and the full-window player
// "/player" is taken down before the app navigates anywhere else, so a page opened from the
// player shows in the shell instead of underneath it.
class PlayerAwareGoRouter : public UrlRouter
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created once by the app")

public:
    // `clock` paces the default frame wait; it must outlive the router.
    PlayerAwareGoRouter(const QString &initialLocation, QList<NavigatorObserver *> observers,
        RouteTable routes, Clock &clock, QObject *parent = nullptr);
    ~PlayerAwareGoRouter() override;

    // Leaving the player pops it at once, then goes.
    void go(const QString &location, const QVariant &extra = {}) override;
    // Leaving the player closes it first (one close shared by every push that arrives while it
    // runs) and then pushes; when the player could not be popped, goes to the location with
    // the extra instead and completes with no value.
    QCoro::Task<QVariant> push(QString location, QVariant extra = {}) override;

    // Completes once the frame being built is on screen, so the shell is laid out again
    // before the next page comes. By default: a zero-delay timer of the router's clock; the app
    // installs the window's own frame signal (awaitWindowFrame).
    using FrameWait = std::function<QCoro::Task<>()>;
    void setFrameWait(FrameWait wait);
    QCoro::Task<> endOfFrame();

    // The shell branch in view, fed by the app-wide current-branch tracker (the shell keeps it
    // in step after each frame). By default the router's own current branch.
    using ShownBranchSource = std::function<int()>;
    void setShownBranchSource(ShownBranchSource source);
    [[nodiscard]] int shownBranchIndex() const;

    [[nodiscard]] bool isClosingPlayer() const { return m_closingPlayer; }

    // The context of page `pageKey`; -1 gives the context above all pages.
    [[nodiscard]] NavigationContext contextOf(int pageKey);

    // pushShellPage for QML: shows `component` (created with `properties`) on the shown
    // branch's stack, framed by the shell.
    QCoro::QmlTask pushShellPage(int contextPageKey, const QUrl &component,
        const QVariantMap &properties = {}, const QString &name = {});

private:
    [[nodiscard]] bool leavesPlayer(const QString &location) const;
    void popPlayerSync();
    QCoro::Task<> closePlayer();
    static QCoro::Task<> runCloseStep(
        QPointer<PlayerAwareGoRouter> self, std::shared_ptr<NavigationCompletion> done);

    Q_DISABLE_COPY_MOVE(PlayerAwareGoRouter)

    bool m_closingPlayer = false;
    std::shared_ptr<NavigationCompletion> m_pendingClose;
    Clock &m_clock;
    FrameWait m_frameWait;
    ShownBranchSource m_shownBranch;
};

// Builds the route table and the router once. The app object calls it with the first location
// chosen at start-up and a KeyboardDismissObserver for the root page stack.
std::unique_ptr<PlayerAwareGoRouter> createAppRouter(
    const QString &initialLocation, QList<NavigatorObserver *> observers, Clock &clock);

} // namespace orvia

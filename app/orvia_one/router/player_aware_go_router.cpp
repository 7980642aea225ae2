/*
 * Takes the "/player" page down before any navigation by location to somewhere else. go() pops it
 * in the same call, while push() also waits for the end of a frame, through a close step that
 * concurrent pushes share. m_closingPlayer and m_pendingClose describe that running step and are
 * set and cleared together.
 */
#include "orvia_one/router/player_aware_go_router.h"

#include "orvia_one/router/navigation_completion.h"
#include "orvia_one/router/overlay_navigation.h"

#include "core/clock.h"

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Compared for equality, so a branch's own player page does not count here, although
// dismissPlayerRoute treats it as a player path.
const QString PlayerPath = u"/player"_s;

} // namespace ORVIA_UNIT
} // namespace

bool NavigationContext::isMounted() const
{
    if (pageKey < 0)
        return !router.isNull();
    return navigator && navigator->contains(pageKey);
}

PageStackNavigator *NavigationContext::rootNavigator() const
{
    return router ? router->rootNavigator() : nullptr;
}

PlayerAwareGoRouter::PlayerAwareGoRouter(const QString &initialLocation,
    QList<NavigatorObserver *> observers, RouteTable routes, Clock &clock, QObject *parent)
    : UrlRouter(std::move(routes), initialLocation, std::move(observers), parent), m_clock(clock)
{ }

PlayerAwareGoRouter::~PlayerAwareGoRouter() = default;

void PlayerAwareGoRouter::go(const QString &location, const QVariant &extra)
{
    if (leavesPlayer(location))
        popPlayerSync();
    UrlRouter::go(location, extra);
}

QCoro::Task<QVariant> PlayerAwareGoRouter::push(QString location, QVariant extra)
{
    if (leavesPlayer(location)) {
        // The router may be destroyed during the wait, so `self` is checked before any member is
        // touched again.
        QPointer self(this);
        QCoro::Task<> closing = closePlayer();
        co_await std::move(closing);
        if (!self)
            co_return QVariant();
        if (path() == ORVIA_UNIT::PlayerPath) {
            // The player would not pop: show the target anyway, without a result to wait for.
            UrlRouter::go(location, extra);
            co_return QVariant();
        }
    }
    QCoro::Task<QVariant> pushed = UrlRouter::push(std::move(location), std::move(extra));
    co_return co_await std::move(pushed);
}

void PlayerAwareGoRouter::setFrameWait(FrameWait wait)
{
    m_frameWait = std::move(wait);
}

QCoro::Task<> PlayerAwareGoRouter::endOfFrame()
{
    // The local copy keeps the callable alive while its coroutine is suspended, even if
    // setFrameWait() replaces the member meanwhile.
    const FrameWait wait = m_frameWait;
    QCoro::Task<> frame = wait ? wait() : m_clock.delay(0ms);
    co_await std::move(frame);
}

void PlayerAwareGoRouter::setShownBranchSource(ShownBranchSource source)
{
    m_shownBranch = std::move(source);
}

int PlayerAwareGoRouter::shownBranchIndex() const
{
    return m_shownBranch ? m_shownBranch() : currentBranch();
}

NavigationContext PlayerAwareGoRouter::contextOf(int pageKey)
{
    return {this, pageKey < 0 ? nullptr : navigatorOf(pageKey), pageKey};
}

QCoro::QmlTask PlayerAwareGoRouter::pushShellPage(
    int contextPageKey, const QUrl &component, const QVariantMap &properties, const QString &name)
{
    // Qualified because the member function of the same name hides the free one.
    return orvia::pushShellPage(
        contextOf(contextPageKey), RoutePage::plain(name, component, properties));
}

bool PlayerAwareGoRouter::leavesPlayer(const QString &location) const
{
    // During a close the path has often left "/player" already while the frame is still pending.
    // Say push("/a") has popped the player and waits: push("/b") still gets true here and joins
    // that wait, whereas push("/player") gets false and goes straight on.
    if (!m_closingPlayer && path() != ORVIA_UNIT::PlayerPath)
        return false;
    return parseLocation(location).path != ORVIA_UNIT::PlayerPath;
}

void PlayerAwareGoRouter::popPlayerSync()
{
    while (path() == ORVIA_UNIT::PlayerPath && canPop())
        pop();
}

QCoro::Task<> PlayerAwareGoRouter::closePlayer()
{
    // Pushes that arrive while a close runs wait for that same close.
    std::shared_ptr<NavigationCompletion> pending = m_pendingClose;
    if (!pending) {
        pending = std::make_shared<NavigationCompletion>();
        // Both members are set before the step starts, because it runs at once up to its first
        // suspension and anything it triggers must see the close as running. The local `pending`
        // keeps the completion alive after the step resets the member.
        m_pendingClose = pending;
        m_closingPlayer = true;
        runCloseStep(QPointer(this), pending);
    }
    QCoro::Task<QVariant> closed = NavigationCompletion::wait(pending);
    co_await std::move(closed);
}

// Static, with the router behind a QPointer, so the step can outlive the router during the frame
// wait and still complete `done` for its waiters. An error from the pop or the frame wait is
// caught and passed to fail(), which makes each waiting push rethrow it instead of hanging.
QCoro::Task<> PlayerAwareGoRouter::runCloseStep(
    QPointer<PlayerAwareGoRouter> self, std::shared_ptr<NavigationCompletion> done)
{
    std::exception_ptr error;
    try {
        self->popPlayerSync();
        QCoro::Task<> frame = self->endOfFrame();
        co_await std::move(frame);
    } catch (...) {
        error = std::current_exception();
    }
    // The flags go back first, so the next navigation starts clean even after an error.
    if (self && self->m_pendingClose == done) {
        self->m_closingPlayer = false;
        self->m_pendingClose.reset();
    }
    if (error)
        done->fail(error);
    else
        done->complete();
}

std::unique_ptr<PlayerAwareGoRouter> createAppRouter(
    const QString &initialLocation, QList<NavigatorObserver *> observers, Clock &clock)
{
    return std::make_unique<PlayerAwareGoRouter>(
        initialLocation, std::move(observers), createAppRouteTable(), clock);
}

} // namespace orvia

#include "moc_player_aware_go_router.cpp"

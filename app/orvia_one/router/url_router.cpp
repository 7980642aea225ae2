/*
 * Turns locations into pages and moves them through the root stack and the branch stacks. go() and
 * push() build the page from the route table, match the route to learn its branch, and change the
 * stacks inside a Batch. When the outermost batch ends, flush() lets the stacks publish first and
 * then compares a snapshot of the router's own state to decide on changed(). The top of the root
 * stack decides whether the shell is shown, and m_currentBranch which branch then counts as
 * current.
 */
#include "orvia_one/router/url_router.h"

#include "orvia_one/router/navigation_completion.h"
#include "orvia_one/router/router_back_support.h"
#include "orvia_one/router/shell_branch_nav_observer.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/stack_view_follower.h"

#include "core/logging.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The branches whose root pages are web pages with a history of their own.
bool hasWebPages(int branch)
{
    return branch == ShellBranchIndex::DovarudeVozezav || branch == ShellBranchIndex::ZiruzIruz;
}

// The page a go to `page`'s location leaves on `stack`: the page the stack starts with when it
// was built for that very location and shows the same screen, so that its key, its item and the
// screen's state stay (a go there again only drops what lies above it); else `page`, new. A go
// that carries an object always makes its page anew.
RoutePage keptOrNew(const PageStackNavigator &stack, RoutePage page)
{
    const QList<RoutePage> shown = stack.pages();
    if (page.state.extra.isValid() || shown.isEmpty())
        return page;
    const RoutePage &first = shown.first();
    // A first page that was itself built with an object fails this test too, so a go without one
    // does not bring the old object back.
    const bool same = first.kind == page.kind && first.route == page.route
        && first.state.location == page.state.location && !first.state.extra.isValid()
        && first.screen == page.screen;
    return same ? first : page;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Batches nest: a go() inside an outer batch takes the depth 1, 2, 1, and flush() runs only when
// it falls to 0. A null router makes the batch do nothing.
UrlRouter::Batch::Batch(UrlRouter *router) : m_router(router)
{
    if (m_router)
        ++m_router->m_batchDepth;
}

UrlRouter::Batch::~Batch()
{
    if (m_router && --m_router->m_batchDepth == 0)
        m_router->flush();
}

UrlRouter::UrlRouter(RouteTable table, const QString &initialLocation,
    QList<NavigatorObserver *> observers, QObject *parent)
    : QObject(parent)
    , m_table(std::move(table))
    , m_root(new PageStackNavigator(-1, this))
    , m_branchNavTick(new ShellBranchNavTick(this))
{
    for (NavigatorObserver *observer : std::as_const(observers))
        m_root->addObserver(observer);
    // A navigator's position in m_branches is its branch index; branchNavigator() and the direct
    // lookups by route->branch rely on that.
    for (int index = 0; index < m_table.branchCount(); ++index) {
        auto *navigator = new PageStackNavigator(index, this);
        m_branchObservers.push_back(std::make_unique<ShellBranchNavObserver>(*m_branchNavTick));
        navigator->addObserver(m_branchObservers.back().get());
        m_branches.append(navigator);
    }
    // Runs last because go() needs the root stack and the branch stacks in place.
    UrlRouter::go(initialLocation);
}

UrlRouter::~UrlRouter()
{
    // Complete every waiting push before the stacks go; nothing is published any more.
    m_batchDepth = 1;
    // With the depth held at 1, a batch opened by a resumed waiter goes 1, 2, 1 and never reaches
    // the 0 that would flush.
    m_root->completeAll();
    for (PageStackNavigator *navigator : std::as_const(m_branches))
        navigator->completeAll();
}

QString UrlRouter::location() const
{
    return currentPage().state.location;
}

QString UrlRouter::path() const
{
    return currentPage().state.path;
}

const RoutePage &UrlRouter::currentPage() const
{
    static const RoutePage none;
    const RoutePage *top = m_root->top();
    if (!top)
        return none;
    // When the shell is on top but the shown branch is still empty, the shell page itself is
    // returned, which carries no location.
    if (top->kind == PageKind::Shell) {
        if (const PageStackNavigator *branch = branchNavigator(m_currentBranch);
            branch && branch->top()) {
            return *branch->top();
        }
    }
    return *top;
}

bool UrlRouter::isShellShown() const
{
    const RoutePage *top = m_root->top();
    return top && top->kind == PageKind::Shell;
}

bool UrlRouter::canPop() const
{
    if (!isShellShown())
        return m_root->canPop();
    const PageStackNavigator *branch = branchNavigator(m_currentBranch);
    // The root can pop even with the shell on top: a push into a branch from an outside page X,
    // with no shell yet, makes the root stack X, shell.
    return (branch && branch->canPop()) || m_root->canPop();
}

PageStackNavigator *UrlRouter::branchNavigator(int index) const
{
    if (index < 0 || index >= m_branches.size())
        return nullptr;
    return m_branches[index];
}

PageStackNavigator *UrlRouter::navigatorOf(int pageKey) const
{
    if (m_root->contains(pageKey))
        return m_root;
    for (PageStackNavigator *navigator : m_branches) {
        if (navigator->contains(pageKey))
            return navigator;
    }
    return nullptr;
}

// Each call draws a new key, so two calls for one location give two different pages. The key comes
// before the parsing, which takes it.
RoutePage UrlRouter::buildPage(const QString &location, const QVariant &extra) const
{
    RoutePage page;
    page.key = nextRoutePageKey();
    page.state = parseLocation(location, extra, page.key);
    // Matches the path alone, so the query has no say in which route is found.
    const RouteDefinition *route = m_table.match(page.state.path);
    if (!route) {
        Logging::w(u"[router] no route for \"%1\""_s.arg(location));
        page.kind = PageKind::NotFound;
        page.screen.arguments = {{u"location"_s, location}};
        page.transition = transitionOf(PageKind::NotFound);
        return page;
    }
    page.kind = route->kind;
    page.route = route->path;
    page.pageName = route->pageName;
    page.transition = route->transition();
    page.screen = route->build ? route->build(page.state) : ScreenBuild{};
    return page;
}

// Hands back the shell already on the root stack with its key, so that replacing the root stack
// with it keeps the same page instead of making a second shell.
RoutePage UrlRouter::shellPageOrNew() const
{
    for (const RoutePage &page : m_root->pages()) {
        if (page.kind == PageKind::Shell)
            return page;
    }
    RoutePage shell;
    shell.key = nextRoutePageKey();
    shell.kind = PageKind::Shell;
    shell.screen.screen = u"MainShell"_s;
    shell.transition = transitionOf(PageKind::Shell);
    return shell;
}

void UrlRouter::go(const QString &location, const QVariant &extra)
{
    const RoutePage page = buildPage(location, extra);
    // Matched again because the page does not carry its branch. An unmatched location takes the
    // same way as one outside the shell.
    const RouteDefinition *route = m_table.match(page.state.path);
    Batch batch(this);
    if (!route || !route->isInShell()) {
        m_root->replaceAll({keptOrNew(*m_root, page)});
        return;
    }
    // Example: root is shell, X; branch 2 is A, B; branch 0 is shown. A go to A leaves the root
    // with the shell, branch 2 with its old A, and shows branch 2. The batch hides the steps
    // between.
    m_root->replaceAll({shellPageOrNew()});
    PageStackNavigator &branch = *m_branches[route->branch];
    branch.replaceAll({keptOrNew(branch, page)});
    setCurrentBranch(route->branch);
}

QCoro::Task<QVariant> UrlRouter::push(QString location, QVariant extra)
{
    // Runs before the first suspension, so the page is already on its stack when push() returns
    // its task.
    auto result = pushNow(location, extra);
    QCoro::Task<QVariant> completed = NavigationCompletion::wait(std::move(result));
    co_return co_await std::move(completed);
}

std::shared_ptr<NavigationCompletion> UrlRouter::pushNow(
    const QString &location, const QVariant &extra)
{
    RoutePage page = buildPage(location, extra);
    const RouteDefinition *route = m_table.match(page.state.path);
    Batch batch(this);
    if (!route || !route->isInShell())
        return m_root->pushPage(std::move(page));
    bool hasShell = false;
    for (const RoutePage &rootPage : m_root->pages())
        hasShell = hasShell || rootPage.kind == PageKind::Shell;
    // Needs a shell on the root stack and a shown branch that has pages; otherwise the page goes
    // to its route's own branch below.
    if (PageStackNavigator *shown = branchNavigator(m_currentBranch);
        route->onShownBranch && hasShell && shown && shown->isBuilt())
        return shown->pushPage(std::move(page));
    // Must come before setCurrentBranch() overwrites the branch to remember, and before the page
    // is moved away.
    if (isShellShown() && route->branch != m_currentBranch)
        m_returnBranches.insert(page.key, m_currentBranch);

    if (!hasShell)
        m_root->pushPage(shellPageOrNew());

    PageStackNavigator *branch = m_branches[route->branch];
    const RouteDefinition *root = m_table.branchRoot(route->branch);
    // Puts the root page underneath so there is something to go back to. On an empty branch,
    // pushing a detail page gives root, detail; pushing the root location itself gives just one
    // page.
    if (!branch->isBuilt() && root && root->path != route->path)
        branch->pushPage(buildPage(root->path, {}));
    setCurrentBranch(route->branch);
    return branch->pushPage(std::move(page));
}

QCoro::QmlTask UrlRouter::pushLocation(const QString &location, const QVariant &extra)
{
    return push(location, extra);
}

void UrlRouter::pop(const QVariant &result)
{
    Batch batch(this);
    if (!isShellShown()) {
        m_root->pop(result);
        return;
    }
    PageStackNavigator *branch = branchNavigator(m_currentBranch);
    if (branch && branch->canPop()) {
        branch->pop(result);
        return;
    }
    m_root->pop(result);
}

void UrlRouter::returnFrom(int popped)
{
    const auto found = m_returnBranches.constFind(popped);
    if (found == m_returnBranches.cend())
        return;
    // Copied out first, since the erase invalidates `found`.
    const int branch = *found;
    m_returnBranches.erase(found);
    // The branch may have been left empty since (a device switch rebuilds the stacks).
    if (const PageStackNavigator *navigator = branchNavigator(branch);
        navigator && navigator->isBuilt())
        setCurrentBranch(branch);
}

void UrlRouter::goBranch(int index, bool initialLocation)
{
    PageStackNavigator *branch = branchNavigator(index);
    const RouteDefinition *root = m_table.branchRoot(index);
    if (!branch || !root)
        return;
    // A branch without pages has nothing to return to, so it is filled through go().
    if (initialLocation || !branch->isBuilt()) {
        go(root->path);
        return;
    }
    Batch batch(this);
    m_root->replaceAll({shellPageOrNew()});
    setCurrentBranch(index);
}

// Asks the same questions in the same order as goBack(), without acting; a step added to one
// belongs in the other.
bool UrlRouter::canGoBack() const
{
    const PageStackNavigator *branch = branchNavigator(m_currentBranch);
    if (branch && branch->canPop())
        return true;
    if (hasWebPages(m_currentBranch) && m_backSupport && m_backSupport->webPageCanGoBack()) {
        return true;
    }
    return m_currentBranch != ShellBranchIndex::Home;
}

void UrlRouter::back()
{
    // Dropping the task does not cancel it: the coroutine runs on by itself.
    goBack();
}

QCoro::Task<> UrlRouter::goBack()
{
    const int branchIndex = m_currentBranch;
    PageStackNavigator *branch = branchNavigator(branchIndex);
    if (branch && branch->canPop()) {
        Batch batch(this);
        // Read before the pop, which may take this page away.
        const int top = branch->top()->key;
        // A refused pop still ends the back step: the remembered branch is kept, and neither the
        // web page nor home is tried.
        if (branch->maybePop())
            returnFrom(top);
        co_return;
    }
    if (hasWebPages(branchIndex) && m_backSupport && m_backSupport->webPageGoBack()) {
        co_return;
    }
    if (branchIndex == ShellBranchIndex::Home)
        co_return;
    // The leave guard may take its time, and the router may be gone when it answers, so no member
    // is touched before this pointer is checked.
    QPointer self(this);
    bool mayLeave = true;
    if (m_backSupport) {
        QCoro::Task<bool> confirming = m_backSupport->confirmLeave();
        mayLeave = co_await std::move(confirming);
    }
    if (!self || !mayLeave)
        co_return;
    // Read anew after the wait, since the support may have been set to null meanwhile.
    if (m_backSupport)
        m_backSupport->switchBranch(ShellBranchIndex::Home);
    else
        goBranch(ShellBranchIndex::Home);
}

void UrlRouter::setPopBlocked(int pageKey, bool blocked)
{
    if (PageStackNavigator *navigator = navigatorOf(pageKey))
        navigator->setPopBlocked(pageKey, blocked);
}

QObject *UrlRouter::followNavigator(QObject *stackView, int navigatorIndex, const QUrl &pageFolder)
{
    PageStackNavigator *navigator = navigatorIndex < 0 ? m_root : branchNavigator(navigatorIndex);
    if (!navigator)
        return nullptr;
    return StackViewFollower::follow(stackView, navigator, this, pageFolder);
}

// Stores the index without a signal; callers hold a batch open, whose end publishes the change.
void UrlRouter::setCurrentBranch(int index)
{
    m_currentBranch = index;
}

void UrlRouter::flush()
{
    // A listener that navigates again publishes its own change from inside; the comparison
    // below then finds nothing new and stays quiet.
    m_root->flushChange();
    for (PageStackNavigator *navigator : std::as_const(m_branches))
        navigator->flushChange();
    const Published now{currentPage().key, m_currentBranch, isShellShown(), canPop(), canGoBack()};
    const bool differs = now != m_published;
    // Stored before the signal, so a listener that navigates from changed() is compared with this
    // state, not the previous one.
    m_published = now;
    if (differs)
        Q_EMIT changed();
}

QVariantMap UrlRouter::currentPageForQml() const
{
    return currentPage().toVariantMap();
}

QList<QObject *> UrlRouter::branchNavigatorsForQml() const
{
    QList<QObject *> navigators;
    for (PageStackNavigator *navigator : m_branches)
        navigators.append(navigator);
    return navigators;
}

} // namespace orvia

#include "moc_url_router.cpp"

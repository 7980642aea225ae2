/*
 * Keeps the desktop shell's side navigation in step with the router and carries out the user's
 * moves between branches. Router changes, service state and preference events lead to refresh(),
 * which recomputes tabs, highlight and gutter and signals only what differs. Taps, the services
 * entry and tab cycling all go through tapTab(), which asks for permission before it pops the
 * shown branch or switches to another. Branch changes are not announced by the tap itself: the
 * router's change signal reaches syncBranch(), which compares with the last branch seen and
 * publishes the tab-changed event. Screen views are tracked separately, so they can wait until the
 * shell is shown.
 */
#include "orvia_one/features/shell/bloc/main_shell_controller.h"

#include "core/detach.h"
#include "core/shell_layout_store.h"
#include "models/orvia_user.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/auth/orvia_auth_stack_reconciler.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "ui_kit/orvia_card_metrics.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Whole-path comparison: "/home" matches "/home" but not "/home/" or "/home/profile".
bool isOneOf(const QString &path, std::initializer_list<QStringView> values)
{
    return std::any_of(values.begin(), values.end(), [&](QStringView v) { return path == v; });
}

bool startsWithOneOf(const QString &path, std::initializer_list<QStringView> prefixes)
{
    return std::any_of(
        prefixes.begin(), prefixes.end(), [&](QStringView p) { return path.startsWith(p); });
}

// The profile pages of the home branch are left by popping at most this many pages.
constexpr int ProfilePops = 4;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The groups below are alternatives that all answer true, so their order does not affect the
// result. A path that matches none of them, such as "/homework", gets the shell's gutter.
bool isDesktopSelfGutterRoute(const QString &path)
{
    // The web views fill their slot edge to edge (the Rerovove branch is one).
    if (path.contains(u"rerovove"_s) || path.contains(u"dovarude_vozezav"_s)
        || path.contains(u"orvia_tube/web"_s) || path.contains(u"orviafm"_s)
        || isOneOf(path, {u"/orvia_tube", u"/services/orvia_tube"}))
        return true;
    // The feed and hub roots run their carousels to the window's edge.
    if (isOneOf(path,
            {u"/home", u"/tidal", u"/qobuz", u"/bugs", u"/apple_music", u"/kugou", u"/music",
                u"/video", u"/cd", u"/global_search", u"/vuruzirido", u"/radio", u"/services/home",
                u"/services/tidal", u"/services/qobuz", u"/services/bugs", u"/services/apple_music",
                u"/services/kugou", u"/services/music", u"/services/vuruzirido",
                u"/services/radio"})
        || path.startsWith(u"/library"_s))
        return true;
    // The detail pages.
    if (path.endsWith(u"/content_detail"_s)
        || isOneOf(path,
            {u"/content/detail", u"/qobuz/detail", u"/bugs/detail", u"/apple_music/detail",
                u"/kugou/detail", u"/music/detail", u"/video/detail", u"/orvia_tube/classic/detail",
                u"/orvia_tube/my/detail"}))
        return true;
    // A root and its subtree are tested separately, so a path that merely begins with the same
    // letters, such as "/settings", is not taken for part of "/setting".
    if (isOneOf(path, {u"/setting", u"/services"}) || path.startsWith(u"/setting/"_s)
        || path.startsWith(u"/services/"_s) || path.endsWith(u"/all"_s))
        return true;
    // The trailing slashes keep the match to pages below each root; the roots themselves were
    // handled above where they qualify. "/global_search" has no slash, so anything that starts
    // with it matches.
    return startsWithOneOf(path,
        {u"/home/", u"/tidal/", u"/qobuz/", u"/bugs/", u"/apple_music/", u"/kugou/", u"/music/",
            u"/video/", u"/cd/", u"/vuruzirido/", u"/radio/", u"/orvia_tube/", u"/content/",
            u"/global_search"});
}

OrviaScreenView shellScreenView(int branch, const std::optional<QString> &path)
{
    // Drops the leading slash of the root path, so "/tidal" becomes "tidal", the form that view
    // groups are compared with.
    const QString name = shellBranchRootPath(branch).mid(1);
    if (path) {
        if (std::optional<OrviaScreenView> view = OrviaScreenView::fromPath(*path)) {
            // For the services hub the two halves together accept any group, so the hub falls back
            // to its own name only when the path gives no view. On the "tidal" branch, a view of
            // group "qobuz" is refused and "tidal" is reported.
            if (view->group == name
                || (branch == ShellBranchIndex::Services && view->group != name))
                return *view;
        }
    }
    return OrviaScreenView{.name = name, .section = name, .group = name};
}

MainShellController::MainShellController(UrlRouter &router, OrviaPreferences *preferences,
    ServicesBloc *services, EventController *events, PcHeaderController *header, Clock &clock,
    MainShellSupport support, QObject *parent)
    : QAbstractListModel(parent)
    , m_router(router)
    , m_preferences(preferences)
    , m_services(services)
    , m_events(events)
    , m_header(header)
    , m_clock(clock)
    , m_support(std::move(support))
    , m_minimize(preferences && ShellLayoutStore(*preferences).minimizeApp())
{
    // The tabs and highlight are refreshed first, so listeners to the branch signal and the
    // tab-changed event find the model already up to date.
    connect(&router, &UrlRouter::changed, this, [this] {
        refresh();
        reportBranchChange();
        syncBranch(true);
    });
    if (services)
        connect(services, &BlocBase::stateChanged, this, &MainShellController::refresh);
    if (events) {
        // Only a change of the minimize mode may move the user to another branch; a changed tab
        // order, handled next, just rebuilds the tabs.
        m_minimizedSubscription = events->subscribe<AppMinimizedChangedEvent>(
            this, [this](const AppMinimizedChangedEvent &) { reloadPrefs(true); });
        m_tabServicesSubscription = events->subscribe<BottomTabServicesChangedEvent>(
            this, [this](const BottomTabServicesChangedEvent &) { reloadPrefs(false); });
        // The member's own profile page has nothing to show once the member is gone, nor
        // has any page pushed for that member.
        m_authSubscription = events->subscribe<OrviaUserAuthChangedEvent>(
            this, [this](const OrviaUserAuthChangedEvent &event) {
                // The reconciler handles every auth change and runs first; the profile page is
                // then left only on logout or account deletion.
                OrviaAuthStackReconciler::handle(event, &m_router, m_router.rootNavigator());
                if (event.change == OrviaUserAuthChange::logout
                    || event.change == OrviaUserAuthChange::userDelete)
                    leaveHomeProfile();
            });
    }
    refresh();
    // Records the starting branch without publishing an event, so that the first real change has
    // something to be compared with.
    syncBranch(false);
    // The first view is the one the window shows first.
    m_firstScreen = m_clock.singleShot(0ms, this, [this] { reportBranchChange(); });
}

MainShellController::~MainShellController() = default;

int MainShellController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tabs.size());
}

QVariant MainShellController::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_tabs.size())
        return {};
    const ShellTabItem &tab = m_tabs.at(index.row());
    switch (role) {
    case BranchIndexRole:
        return tab.branchIndex;
    case IconAssetRole:
        return tab.iconAsset;
    case LabelKeyRole:
        return tab.labelKey;
    case FixedLabelRole:
        return fixedLabel(tab.labelKey);
    case SelectedRole:
        // Derived from m_selectedIndex, not stored in the tab, so whoever changes that index must
        // send dataChanged for the old and the new row, as refresh() does. An index of -1 selects
        // no row.
        return index.row() == m_selectedIndex;
    default:
        return {};
    }
}

QHash<int, QByteArray> MainShellController::roleNames() const
{
    return {{BranchIndexRole, "branchIndex"}, {IconAssetRole, "iconAsset"},
        {LabelKeyRole, "labelKey"}, {FixedLabelRole, "fixedLabel"}, {SelectedRole, "selected"}};
}

// Takes a fresh snapshot on each call. Without preferences or services the matching fields keep
// their defaults, and without menus enabledDeviceMenus does too.
ShellTabInputs MainShellController::inputs(bool withMenus) const
{
    ShellTabInputs in;
    in.minimize = m_minimize;
    if (m_preferences)
        in.savedOrder = ShellLayoutStore(*m_preferences).bottomTabServices();
    if (m_services) {
        in.visibleServices = m_services->visibleServiceNames();
        if (withMenus)
            in.enabledDeviceMenus = m_services->enabledDeviceMenus();
    }
    return in;
}

void MainShellController::setShellWidth(qreal width)
{
    if (width == m_shellWidth)
        return;
    m_shellWidth = width;
    // This is the controller's own signal, the notifier of the layout properties, not the base
    // model's signal of the same name about rows.
    Q_EMIT layoutChanged();
}

int MainShellController::sideGap() const
{
    return m_selfGutter ? 0 : OrviaCardMetrics::contentGapOf(m_shellWidth);
}

QString MainShellController::fixedLabel(const QString &labelKey)
{
    if (labelKey == u"orvia_store_dovarude_vozezav"_s || labelKey == u"service_dovarude_vozezav"_s)
        return u"Rerovove.P"_s;
    return {};
}

void MainShellController::tap(int row)
{
    if (row < 0 || row >= m_tabs.size())
        return;
    // The tab is passed by value, so the coroutine keeps its own copy even if refresh() replaces
    // m_tabs while it waits for an answer.
    detach(tapTab(m_tabs.at(row)), u"shell.tabTap"_s);
}

void MainShellController::openServices()
{
    // The hub may have no row in m_tabs, so a tab item is made by hand; tapTab() reads only its
    // branch index.
    detach(tapTab(ShellTabItem{ShellBranchIndex::Services, {}, u"tab_service"_s}),
        u"shell.servicesEntry"_s);
}

// Asks for Kugou entry first, then for leave to go, and only then acts. A refusal at either step
// ends the tap with nothing changed.
QCoro::Task<> MainShellController::tapTab(ShellTabItem tab)
{
    // The controller can be destroyed while an answer is awaited, so self must be checked after
    // every co_await before any member is touched.
    QPointer self(this);
    const int b = tab.branchIndex;
    if (b == ShellBranchIndex::Kugou && m_support.allowKugouEntry) {
        QCoro::Task<bool> asking = m_support.allowKugouEntry();
        const bool allowed = co_await std::move(asking);
        if (!self || !allowed)
            co_return;
    }
    // Asked before the check for a tap on the shown tab, because returning to the root also leaves
    // the pages above it.
    if (m_support.leaveGuards) {
        QCoro::Task<bool> asking = m_support.leaveGuards->confirmLeave();
        const bool mayLeave = co_await std::move(asking);
        if (!self || !mayLeave)
            co_return;
    }
    if (b == m_router.currentBranch() && m_router.isShellShown()) {
        // A tap on the shown tab goes back to its root; screens bound to the tab reload only
        // when there was something to go back from.
        PageStackNavigator *navigator = m_router.branchNavigator(b);
        // Must be read before popToFirst(), which leaves nothing to pop. With three pages open the
        // tap pops to the first and the event follows; at the root the tap publishes nothing.
        const bool couldPop = navigator && navigator->canPop();
        if (navigator)
            navigator->popToFirst();
        if (couldPop) {
            m_retapEvent = m_clock.singleShot(0ms, this, [this, b] {
                if (m_events)
                    m_events->publish(BottomTabChangedEvent{.index = b});
            });
        }
        co_return;
    }
    switchBranch(b);
    if (m_support.leaveGuards) {
        // Scheduled only here, so callers that use switchBranch() or openServiceBranch() directly
        // do not trigger this follow-up.
        m_afterSwitch = m_clock.singleShot(0ms, this, [this] {
            if (m_support.leaveGuards)
                m_support.leaveGuards->afterBranchSwitch();
        });
    }
}

// Leaves the home profile, applies a pending reset and then goes to the branch, in that order. It
// asks no permission; that is tapTab()'s part.
void MainShellController::switchBranch(int index)
{
    UrlRouter::Batch batch(&m_router);
    // The member's profile pages are left first, so the home branch is found at its root.
    if (isHomeProfile()) {
        PageStackNavigator *home = m_router.branchNavigator(ShellBranchIndex::Home);
        // The path is read again after each pop, so the loop stops as soon as the profile is left.
        // If the pops run out or the stack has nothing more to pop, the direct move to "/home"
        // below finishes the job.
        for (int i = 0; i < ProfilePops && home && home->canPop() && isHomeProfile(); ++i)
            home->maybePop();
        if (isHomeProfile())
            m_router.go(u"/home"_s);
    }
    // Asked once and kept, because asking uses the reset up and the answer is needed both for the
    // pop and for goBranch().
    const bool reset = m_consumePendingReset && m_consumePendingReset(index);
    if (reset) {
        if (PageStackNavigator *stack = m_router.branchNavigator(index))
            stack->popToFirst();
    }
    m_router.goBranch(index, reset);
}

// Relies on the router's change signal having reached syncBranch() by the time switchBranch()
// returns. Going from branch 3 to 5, syncBranch() has already published; asked for 3 while on 3,
// it saw no change, so the event is published here. If the router ended on some other branch,
// nothing is added.
void MainShellController::openServiceBranch(int index)
{
    const std::optional<int> before = m_lastSyncedBranch;
    switchBranch(index);
    if (m_lastSyncedBranch == before && m_lastSyncedBranch == index && m_events)
        m_events->publish(BottomTabChangedEvent{.index = index});
}

void MainShellController::leaveHomeProfile()
{
    if (isHomeProfile())
        m_router.go(u"/home"_s);
}

void MainShellController::reportBranchChange()
{
    // Until the shell shows (device search, the intro) there is no branch to look at.
    if (!m_router.isShellShown() || m_reportedBranch == m_router.currentBranch())
        return;
    // Kept even while the shell is hidden, so coming back to the same branch is not reported
    // again. It also prevents a double report when both the start-up timer and a router change
    // arrive.
    m_reportedBranch = m_router.currentBranch();
    if (m_support.screenViews)
        m_support.screenViews->reportScreen(shellScreenView(*m_reportedBranch, m_router.path()));
}

bool MainShellController::isHomeProfile() const
{
    const QString path = m_router.path();
    // The slash in the prefix keeps a sibling such as "/home/profile_edit" from counting as a
    // profile page.
    return path == u"/home/profile"_s || path.startsWith(u"/home/profile/"_s);
}

void MainShellController::cycle(bool reverse)
{
    // The cycle walks every tab the saved order allows, also media the streamer hides.
    const QList<ShellTabItem> tabs = ShellTabs::tabsFor(inputs(false));
    const std::optional<ShellTabItem> target
        = ShellTabs::cycleTarget(m_minimize, tabs, m_router.currentBranch(), reverse);
    // Goes through tapTab(), so cycling meets the same questions as a tap; the target need not be
    // among the rows now shown.
    if (target)
        detach(tapTab(*target), u"shell.tabCycle"_s);
}

void MainShellController::openRemote()
{
    detach(m_router.push(u"/remote"_s), u"shell.openRemote"_s);
}

void MainShellController::back()
{
    m_router.back();
}

// The tabs are settled first because the selected row is looked up in them.
void MainShellController::refresh()
{
    const QList<ShellTabItem> tabs = ShellTabs::tabsFor(inputs());
    // A reset makes views rebuild their rows, so it is kept for a list that really differs and not
    // sent on every navigation.
    if (tabs != m_tabs) {
        beginResetModel();
        m_tabs = tabs;
        endResetModel();
    }
    const bool hubEntry = !m_minimize && m_router.currentBranch() == ShellBranchIndex::Services;
    if (hubEntry != m_servicesEntrySelected) {
        m_servicesEntrySelected = hubEntry;
        Q_EMIT servicesEntryChanged();
    }
    const int selected
        = hubEntry ? -1 : ShellTabs::uiSelectedIndex(m_minimize, m_tabs, m_router.currentBranch());
    if (selected != m_selectedIndex) {
        const int previous = m_selectedIndex;
        // Stored before dataChanged goes out, because data() answers SelectedRole from it. Moving
        // from row 2 to the hub entry gives -1, so only row 2 is updated. The bounds check also
        // skips a previous row that a shorter list no longer has.
        m_selectedIndex = selected;
        for (int row : {previous, selected}) {
            if (row >= 0 && row < m_tabs.size())
                Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
        }
        Q_EMIT selectedIndexChanged();
    }
    const bool selfGutter = isDesktopSelfGutterRoute(m_router.path());
    if (selfGutter != m_selfGutter) {
        m_selfGutter = selfGutter;
        Q_EMIT layoutChanged();
    }
}

void MainShellController::syncBranch(bool firing)
{
    const int branch = m_router.currentBranch();
    // An empty m_lastSyncedBranch differs from any branch, so the first call counts as a change.
    const bool changed = m_lastSyncedBranch != branch;
    // Updated before the signals, so listeners that read shownBranch() or navigate again see the
    // new branch.
    m_lastSyncedBranch = branch;
    if (changed)
        Q_EMIT shownBranchChanged(branch);
    if (firing && changed && m_events)
        m_events->publish(BottomTabChangedEvent{.index = branch});
}

void MainShellController::reloadPrefs(bool relocate)
{
    const bool previous = m_minimize;
    m_minimize = m_preferences && ShellLayoutStore(*m_preferences).minimizeApp();
    // servicesEntryShown depends directly on m_minimize, and refresh() does not watch it: toggling
    // the mode on the home branch leaves the entry unselected both times, so without this line QML
    // would not hear of the change.
    if (m_minimize != previous)
        Q_EMIT servicesEntryChanged();
    // Uses the new mode, already stored above, to find a branch to move to. A repeated event with
    // the same value moves nobody.
    if (relocate && m_minimize != previous) {
        if (const std::optional<int> target
            = ShellTabs::relocationTarget(inputs(), m_router.currentBranch()))
            m_router.goBranch(*target);
    }
    // Needed even after a relocation was considered, since there may be no target and a changed
    // tab order moves nothing in the router.
    refresh();
}

} // namespace orvia

#include "moc_main_shell_controller.cpp"

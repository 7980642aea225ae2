/*
 * Drives one service's root screen. The wired sign-in holder moves the phase, which raises or ends
 * the busy overlay and sends the tabs back to the first one on sign-out. Tab taps go through the
 * tab controller, and once a switch settles, its index passes to the analytics helper and, for
 * Kugou, to the page-click reports. Animation and frame waits run as detached coroutines that
 * check whether the screen still lives before they touch it. The factory at the end picks table
 * and wiring by service name and makes the page the screen's owner.
 */
#include "orvia_one/features/service_screens/bloc/service_screen.h"

#include "core/bloc.h"
#include "core/clock.h"
#include "core/detach.h"
#include "orvia_one/app_state/analytics/orvia_analytics.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "orvia_one/shared/content/current_service_tracker.h"
#include "orvia_one/shared/content/service_auth_sync.h"
#include "ui_kit/control_theme.h"
#include "ui_kit/feed_tab_refresh.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {
namespace {
namespace ORVIA_UNIT {

// The Kugou tabs reported as page clicks.
constexpr int LastReportableTab = 3;

QVariantMap slotMap(const ServicePageSlot &slot)
{
    return {{u"source"_s, slot.source}, {u"properties"_s, slot.properties}};
}

// The answer is a by-value parameter, so it lives in this coroutine's frame for as long as the
// wait lasts.
QCoro::Task<> untilAnswered(QCoro::Task<> answer)
{
    co_await std::move(answer);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

void ServiceScreenSupport::reportPageClick(const QString &)
{ }

ServiceScreen::ServiceScreen(
    const ServiceScreenTable &table, ServiceScreenWiring wiring, int pageKey, QObject *parent)
    : QObject(parent)
    , m_table(table)
    , m_wiring(std::move(wiring))
    , m_pageKey(pageKey)
    , m_tabs(new FeedTabController(this))
    , m_settledTab(new TabIndexBloc(this))
{
    // Taken before the sign-in holder is connected: onSignInChanged compares the next phase with
    // this one, and the Kugou check at the end of the constructor reads it.
    if (m_wiring.support)
        m_phase = m_wiring.support->phase();
    if (m_wiring.authSync) {
        m_authSync = new ServiceScreenAuthSync(
            *m_wiring.authSync, m_table.authRoot, m_wiring.frameWait, this);
        m_authSync->started();
    }
    if (!m_table.analyticsName.isEmpty() && m_wiring.analytics) {
        m_analytics = new ServiceScreenAnalytics(*m_wiring.analytics, m_table.analyticsName, this);
        // The names follow the tab order, so a settled index and its name share one position.
        QStringList names;
        for (const ServiceTab &tab : m_table.tabs)
            names.append(tab.kindName);
        m_analytics->attach(m_settledTab, names);
    }
    connect(m_tabs, &FeedTabController::changed, this, &ServiceScreen::onTabsChanged);
    m_tracker = m_wiring.tracker;
    if (m_tracker)
        m_tracker->markActive(m_table.sourceTag);
    if (m_wiring.signIn)
        connect(m_wiring.signIn, &BlocBase::stateChanged, this, &ServiceScreen::onSignInChanged);
    // A screen made when the member is already signed in sees no phase change, so its first report
    // is queued here.
    if (m_table.kind == ServiceScreenKind::kugou && isSignedIn())
        reportAfterFrame();
}

ServiceScreen::~ServiceScreen()
{
    // Releases whoever still waits for the sign-in before the members go.
    loadingEnded();
    if (m_tracker)
        m_tracker->markInactive(m_table.sourceTag);
    if (m_analytics)
        m_analytics->dispose();
    // The controller is a child and outlives this body; from here on its changes no longer reach
    // the screen.
    QObject::disconnect(m_tabs, nullptr, this, nullptr);
}

QStringList ServiceScreen::tabLabelKeys() const
{
    QStringList keys;
    for (const ServiceTab &tab : m_table.tabs)
        keys.append(tab.labelKey);
    return keys;
}

std::chrono::milliseconds ServiceScreen::tabSwitchDuration()
{
    // In step with the tab bar's marker.
    return std::chrono::milliseconds(ControlTheme::tabAnimationMs());
}

void ServiceScreen::blocToSelectTab(int index)
{
    if (index < 0 || index >= tabCount() || index == m_tabs->index())
        return;
    // Taps on tab 2 and then tab 3 during one animation get generations 1 and 2. The first wait
    // ends, finds 2 instead of 1 and leaves the flag up; the second one clears it.
    const quint64 generation = ++m_switchGeneration;
    if (!m_wiring.clock) {
        m_tabs->setIndex(index);
        return;
    }
    // The flag goes up before the index moves, because onTabsChanged ignores changes while it is
    // up. In the other order the new tab would count as settled before its animation.
    m_tabs->setChanging(true);
    m_tabs->setIndex(index);
    detach(settleTabSwitch(QPointer(this), generation), u"serviceScreen.tabSwitch"_s);
}

QCoro::Task<> ServiceScreen::settleTabSwitch(QPointer<ServiceScreen> self, quint64 generation)
{
    // The screen is alive up to the first suspension, since its own method starts this coroutine.
    // After the wait only the guarded pointer tells whether it still is.
    Clock *clock = self->m_wiring.clock;
    QCoro::Task<> animating = clock->delay(tabSwitchDuration());
    co_await std::move(animating);
    // A later tap or the jump on sign-out took the switch over.
    if (self && self->m_switchGeneration == generation)
        self->m_tabs->setChanging(false);
}

void ServiceScreen::setShown(bool shown)
{
    m_shown = shown;
    if (m_authSync)
        m_authSync->dependenciesChanged(shown);
    if (m_analytics)
        m_analytics->onVisible(shown);
    // Asks the support directly instead of using m_phase, which moves only when the sign-in holder
    // signals.
    const bool signedIn
        = m_wiring.support && m_wiring.support->phase() == ServiceSignInPhase::signedIn;
    if (signedIn)
        m_wiring.support->prefetch(m_table.prefetchKinds);
}

// An empty map stands for no page: the index is outside the table, there is no support, or the
// support has no page for the tab.
QVariantMap ServiceScreen::pageOf(int index, QObject *owner)
{
    if (index < 0 || index >= tabCount() || !m_wiring.support)
        return {};
    const std::optional<ServicePageSlot> slot = m_wiring.support->page(*this, index, owner);
    return slot ? slotMap(*slot) : QVariantMap();
}

QVariantMap ServiceScreen::signedOutViewOf(QObject *owner)
{
    if (!m_wiring.support)
        return {};
    const std::optional<ServicePageSlot> slot = m_wiring.support->signedOutView(owner);
    return slot ? slotMap(*slot) : QVariantMap();
}

void ServiceScreen::onSignInChanged()
{
    const ServiceSignInPhase previous = m_phase;
    m_phase = m_wiring.support ? m_wiring.support->phase() : ServiceSignInPhase::initial;
    const bool kugou = m_table.kind == ServiceScreenKind::kugou;
    if (m_phase == ServiceSignInPhase::signedOut && previous != ServiceSignInPhase::signedOut) {
        // No tab equals -1, so the next settled tab is reported even if it was the last one
        // reported before the sign-out.
        if (kugou)
            m_lastReportedTab = -1;
        // The index first: a switch still animating must not settle on its own tab.
        ++m_switchGeneration;
        m_tabs->setIndex(0);
        m_tabs->setChanging(false);
    }
    // A repeated loading state keeps the running overlay; any other phase ends it, whether the
    // sign-in succeeded or not.
    if (m_phase == ServiceSignInPhase::loading && previous != ServiceSignInPhase::loading)
        loadingBegan();
    else if (m_phase != ServiceSignInPhase::loading)
        loadingEnded();
    if (kugou && m_phase == ServiceSignInPhase::signedIn
        && previous != ServiceSignInPhase::signedIn)
        reportAfterFrame();
    // Only crossing the signed-in border counts: initial to loading to signed out emits nothing,
    // loading to signed in emits once. It comes last, so listeners find the tabs and the loading
    // already updated.
    const bool wasSignedIn = previous == ServiceSignInPhase::signedIn;
    if (wasSignedIn != isSignedIn())
        Q_EMIT signedInChanged();
}

// A settled tab change: the analytics helper follows the settled tab, Kugou reports it.
void ServiceScreen::onTabsChanged()
{
    if (m_tabs->isChanging())
        return;
    const int index = m_tabs->index();
    // Passes an index on once, however many change signals arrive for it.
    if (index != m_settledIndex) {
        m_settledIndex = index;
        m_settledTab->blocToSelectTab(index);
    }
    if (m_table.kind == ServiceScreenKind::kugou)
        reportVisibleTab(false);
}

// The busy overlay covers the loading from the next frame on, if the screen is still there
// and shown then; the runner leaves it out while a device error covers the window.
void ServiceScreen::loadingBegan()
{
    // Answers an earlier wait first, so at most one completer is open.
    loadingEnded();
    if (!m_wiring.busy)
        return;
    m_loading.emplace();
    const QPointer self(this);
    // Both presence checks get this test, so a hidden screen counts as gone for the overlay. The
    // guarded pointer keeps the test valid after the screen's end.
    auto shown = [self] { return self && self->m_shown; };
    ScreenPresence presence{.isMounted = shown, .isActive = shown, .nextFrame = m_wiring.frameWait};
    detach(m_wiring.busy->scheduleBusyLoad(std::move(presence), untilAnswered(m_loading->future())),
        u"serviceScreen.signInBusy"_s);
}

void ServiceScreen::loadingEnded()
{
    // Completed before it is dropped, since the overlay's task is waiting for this answer.
    if (m_loading)
        m_loading->safeComplete();
    m_loading.reset();
}

void ServiceScreen::reportVisibleTab(bool force)
{
    // Force lifts only the repeat check, not the range. With tab 1 last reported and still
    // selected, an unforced call stops here and a forced one reports it again.
    const int index = m_tabs->index();
    if ((!force && index == m_lastReportedTab) || index < 0 || index > LastReportableTab
        || index >= tabCount())
        return;
    m_lastReportedTab = index;
    // The name comes from the tab's feed kind, not from its position.
    if (m_wiring.support)
        m_wiring.support->reportPageClick(kugouPageClickName(m_table.tabs.at(index).kind));
}

// One forced report after the next frame; a second request before it ran adds none, so a
// sign-in seen both by its reaction and by the rebuild reports once.
void ServiceScreen::reportAfterFrame()
{
    if (m_forcedReportPending)
        return;
    m_forcedReportPending = true;
    detach(reportAfterFrameTask(QPointer(this)), u"serviceScreen.report"_s);
}

QCoro::Task<> ServiceScreen::reportAfterFrameTask(QPointer<ServiceScreen> self)
{
    if (self && self->m_wiring.frameWait) {
        // A local copy keeps the function alive during the wait even if the screen and its wiring
        // go.
        auto wait = self->m_wiring.frameWait;
        co_await wait();
    }
    if (!self)
        co_return;
    // Cleared before reporting, so later requests can queue again. The tab is read only now: a
    // switch made during the wait reports the new tab.
    self->m_forcedReportPending = false;
    self->reportVisibleTab(true);
}

ServiceScreens::ServiceScreens(WiringOf wiring, QObject *parent)
    : QObject(parent), m_wiring(std::move(wiring))
{ }

ServiceScreens::~ServiceScreens() = default;

ServiceScreen *ServiceScreens::createScreen(QObject *page, const QString &service, int pageKey)
{
    // The page becomes the screen's parent and so its owner, which is why a null page gets no
    // screen.
    const std::optional<ServiceScreenKind> kind = serviceScreenKindOf(service);
    if (!kind || !page)
        return nullptr;
    ServiceScreenWiring wiring = m_wiring ? m_wiring(*kind) : ServiceScreenWiring{};
    return new ServiceScreen(serviceScreenTable(*kind), std::move(wiring), pageKey, page);
}

QHash<QString, UrlRouter::ScreenPage> ServiceScreens::screenPages()
{
    // The five routes share one QML file and differ only in the service name. These names must
    // match the tables' feedService values, or createScreen finds no kind.
    const QString file = u"qrc:/Orvia/Features/ServiceScreens/ServiceScreenPage.qml"_s;
    auto page = [&](const QString &service) {
        return UrlRouter::ScreenPage{file,
            {{u"serviceScreens"_s, QVariant::fromValue<QObject *>(this)}, {u"service"_s, service}}};
    };
    return {{u"TidalScreen"_s, page(u"tidal"_s)}, {u"QobuzScreen"_s, page(u"qobuz"_s)},
        {u"AppleMusicScreen"_s, page(u"apple_music"_s)}, {u"BugsScreen"_s, page(u"bugs"_s)},
        {u"KugouScreen"_s, page(u"kugou"_s)}};
}

} // namespace orvia

#include "moc_service_screen.cpp"

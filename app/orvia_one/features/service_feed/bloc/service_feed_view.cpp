/*
 * Connects one feed tab's state holder to its rows on screen, its navigation and the app events
 * that make it load again. State changes flow from the bloc into the module list, while loads flow
 * back either as fetch events or through blocToFetch. Taps and view-alls are first turned into a
 * FeedTap by the pure tap rules and then carried out here as a route push, a navigator call or a
 * play. The constructor connects everything but loads nothing; start(), or a sign-in or member
 * change that comes first, makes the first load. Work handed to other objects holds the view
 * through a QPointer, because it may finish after the tab is gone.
 */
#include "orvia_one/features/service_feed/bloc/service_feed_view.h"

#include "core/detach.h"
#include "core/logging.h"
#include "core/notice_dismissal_store.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/service_feed/bloc/kugou_in_app_pages.h"
#include "orvia_one/features/service_feed/bloc/qobuz_feed_genre_filter.h"
#include "orvia_one/features/service_feed/bloc/qobuz_tab_genre_link.h"
#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"
#include "orvia_one/features/service_feed/bloc/service_feed_row_bindings.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/sections/module_section_rules.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "ui_kit/feed_tab_refresh.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using Action = FeedTap::Action;

// Takes the reply by value, so the coroutine keeps it alive until it ends. The result is dropped,
// but an exception thrown by the reply still reaches whoever awaits this task.
QCoro::Task<> awaitQuietly(QCoro::Task<ResultValue<>> reply)
{
    co_await std::move(reply);
}

// An already finished task, for plain functions and lambdas that must return one although there is
// nothing to wait for.
QCoro::Task<> nothingToDo()
{
    co_return;
}

// The cache answer used when the view is gone before the question is asked.
QCoro::Task<bool> noCache()
{
    co_return false;
}

// Answers `done` once the first load's reply came, whatever it says.
QCoro::Task<> answerWhenReplied(QCoro::Task<ResultValue<>> reply, Completer<> done)
{
    try {
        co_await std::move(reply);
    } catch (const std::exception &) {
        // A reply dropped with its state holder: the load is over all the same.
    }
    // The destructor may have completed the same completer already, so the safe form is used at
    // both places.
    done.safeComplete();
}

QCoro::Task<> untilDone(QCoro::Task<> done)
{
    co_await std::move(done);
}

// Any failure of a tap stays here: the view reports nothing of its own.
QCoro::Task<> quietly(QCoro::Task<> task)
{
    // The exception of a tap coroutine comes out at the co_await, so the try has to surround it.
    // Only types derived from std::exception are caught.
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        Logging::w(u"serviceFeed.tap"_s, QString::fromUtf8(error.what()));
    }
}

// The temporary byte array lives until the end of the full expression, which is long enough for
// qtTrId to read the pointer. A key without a translation comes back as the key itself.
QString translated(const QString &key)
{
    return qtTrId(key.toUtf8().constData());
}

// Values from QML are untyped. Anything that cannot become a ContentItem, an undefined value
// included, gives none instead of an empty item.
std::optional<ContentItem> itemOf(const QVariant &value)
{
    if (value.canConvert<ContentItem>())
        return value.value<ContentItem>();
    return std::nullopt;
}

// Callers treat none differently: blocToTap goes on with an empty module, while blocToViewAll does
// nothing.
std::optional<ContentModule> moduleOf(const QVariant &value)
{
    if (value.canConvert<ContentModule>())
        return value.value<ContentModule>();
    return std::nullopt;
}

// The themes a theme tap hands to the theme screen: the row's cards.
QVariantList themesOf(const FeedTap &tap)
{
    QVariantList themes;
    // Only a static source carries its cards with it; for any other source the list stays empty.
    if (const auto *fixed = tap.source.as<ContentAllStatic>()) {
        for (const auto &theme : fixed->items)
            themes.append(QVariant::fromValue(theme));
    }
    return themes;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceFeedView::ServiceFeedView(
    Inputs inputs, std::unique_ptr<ServiceFeedBloc> bloc, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_bloc(std::move(bloc))
    , m_modules(std::make_unique<ContentModuleListModel>())
{
    // stateChanged reports only later changes, so the state the bloc already has is copied by hand
    // here and in the two flags below.
    m_modules->setModules(m_bloc->state().modules);
    // A home that is already loaded counts as shown, so the first state change after this is not
    // taken for its arrival.
    m_homeWasShown = m_bloc->isLoaded() && !m_bloc->hasFailed();
    m_refreshIndicatorShown = m_bloc->isLoaded() && m_bloc->isRefreshing();
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        m_modules->setModules(m_bloc->state().modules);
        const bool refreshIndicator = m_bloc->isLoaded() && m_bloc->isRefreshing();
        // The signal goes out only when the value flips, not on each state change.
        if (refreshIndicator != m_refreshIndicatorShown) {
            m_refreshIndicatorShown = refreshIndicator;
            Q_EMIT refreshIndicatorChanged();
        }
        // The notice comes over a home that loaded, never over its failure and Retry.
        const bool shown = m_bloc->isLoaded() && !m_bloc->hasFailed();
        // Looks for the step from not shown to shown: with m_homeWasShown false and a load that
        // just succeeded this runs once, and further states of the same loaded home skip it.
        if (shown && !m_homeWasShown && m_inputs.service == FeedService::appleMusic
            && m_bloc->profile().home)
            maybeScheduleNotice();
        // Stored after the test above, which needs the previous value. A failure sets it back to
        // false, so a later successful retry counts as a new arrival.
        m_homeWasShown = shown;
    });

    const ServiceFeedViewServices &services = m_inputs.services;
    EventController *events = services.sources ? services.sources->inputs().events : nullptr;
    // Both are needed: the events drive the refresh, and currentBranch below dereferences the
    // support pointer without a test.
    if (events && services.support) {
        m_tabRefresh = std::make_unique<TabRefresh>(
            TabRefresh::Settings{.refreshTabIndex = m_inputs.branchIndex,
                .skipFirstTabSelection = false,
                .refreshOnDeviceChanged = true,
                .refreshOnOnlineRestored = false},
            TabRefresh::Inputs{.events = *events,
                .currentBranch = [support = services.support] { return support->currentBranch(); },
                .isActive = {},
                .onTabRefreshNeeded =
                    [self = QPointer(this)](TabRefresh::Flags flags) {
                        // The hook may be called when the view is already destroyed; the QPointer
                        // is then null and nothing runs.
                        if (self)
                            detach(self->onTabRefreshNeeded(flags.fromDeviceChanged, flags.silent),
                                u"serviceFeed.tabRefresh"_s);
                    }});
    }
    // Made whatever the services are, so the other methods use it without a null test, unlike
    // m_tabRefresh.
    m_feedTabRefresh = std::make_unique<FeedTabRefresh>(FeedTabRefresh::Hooks{
        .feedTabIndex = m_inputs.tabIndex,
        .refreshOnDeviceChange = false,
        .onFeedTabRefresh
        = [self = QPointer(this)](bool) { return self ? self->onFeedTabRefresh() : nothingToDo(); },
        .runDeviceRefresh = {}});
    m_rows = std::make_unique<ServiceFeedRowBindings>(m_inputs.service, *m_bloc, services.sources);
    // The sign-in handler connected here reads m_genreLink when it runs, so it does not matter
    // that followGenreFilter() makes the link later.
    followAuth();
    followOrviaMember();
    followGenreFilter();
}

ServiceFeedView::~ServiceFeedView()
{
    // Ends the busy wait of a first load still running; its load task waits on this completer and
    // not on the reply itself.
    if (m_firstLoad)
        m_firstLoad->safeComplete();
    // The row bindings and both refresh helpers work on the bloc or call back into this view, so
    // they are shut down before the bloc is closed.
    m_rows->dispose();
    m_feedTabRefresh->dispose();
    m_tabRefresh.reset();
    m_bloc->close();
}

// The name comes from the bloc's profile; Inputs::kind is only a number.
QString ServiceFeedView::kind() const
{
    return m_bloc->profile().kindName;
}

bool ServiceFeedView::alwaysViewAll() const
{
    return feedAlwaysViewAll(m_inputs.service, kind());
}

NavigationContext ServiceFeedView::context() const
{
    if (!m_inputs.services.support)
        return {};
    return m_inputs.services.support->context(m_pageKey);
}

void ServiceFeedView::push(const QString &route, const QVariant &extra)
{
    // Emitted even when no page can open, so listeners hear of the route without a router. The
    // context is asked for afterwards and must have a mounted router before anything is pushed.
    Q_EMIT navigated(route, extra);
    const NavigationContext here = context();
    if (here.router && here.isMounted())
        detach(here.router->push(route, extra), u"serviceFeed.open"_s);
}

// The ids are empty for every service but Qobuz. A pull to refresh sends the chosen genres from
// any Qobuz tab, other fetches only from home and explore.
QString ServiceFeedView::genreIdsForFetch(bool pullToRefresh) const
{
    if (m_inputs.service != FeedService::qobuz || !m_inputs.services.qobuzGenres)
        return {};
    const QString k = kind();
    if (pullToRefresh || k == u"home"_s || k == u"explore"_s)
        return m_inputs.services.qobuzGenres->genreIds();
    return {};
}

void ServiceFeedView::start()
{
    if (m_started)
        return;
    // Set before the sign-in check, so a start while signed out uses up the one call; followAuth()
    // then loads the tab without it. The sign-in and member handlers set this flag too, which
    // turns a later start() into a no-op.
    m_started = true;
    ServiceFeedSources *sources = m_inputs.services.sources;
    // Signed out: nothing is asked; the sign-in becoming ready loads the tab.
    if (!sources || !sources->signedInIdentity(service()))
        return;
    QString genres;
    const QString k = kind();
    // The first load asks for the genres the cache key was made with. A key of "home|g=12,34"
    // gives "12,34"; a key that is just "home" leaves the genres empty.
    if (m_inputs.service == FeedService::qobuz && (k == u"home"_s || k == u"explore"_s)
        && m_bloc->cacheKey() != k)
        genres = m_bloc->cacheKey().section(u"|g="_s, 1);
    // Without the busy runner the event is sent with no completer, and nobody waits for the reply.
    if (!m_inputs.services.busy) {
        m_bloc->add(ServiceFeedFetchEvent{
            .completer = {}, .waitForAuth = false, .silent = true, .genreIds = genres});
        return;
    }
    // The lambdas below are handed to the busy runner and may be called after the view is
    // destroyed, so they capture this guarded pointer and not the view.
    const QPointer self(this);
    auto here = [self] { return !self.isNull(); };
    ScreenPresence presence{.isMounted = here,
        .isActive = [self] { return self && self->m_shown; },
        .nextFrame = m_inputs.services.nextFrame};
    // The busy wait ends with the reply, or with the view when it goes first.
    m_firstLoad.emplace();
    // Captures a copy of the completer, so the task has something to wait on even if the view and
    // its m_firstLoad go away meanwhile.
    auto load = [self, genres, done = *m_firstLoad] {
        if (!self)
            return nothingToDo();
        ServiceFeedReply reply;
        self->m_bloc->add(ServiceFeedFetchEvent{
            .completer = reply, .waitForAuth = false, .silent = true, .genreIds = genres});
        // Runs detached beside the wait below: the reply completes `done`, whether it brings
        // success, failure or an exception.
        detach(answerWhenReplied(reply.future(), done), u"serviceFeed.firstLoadReply"_s);
        return untilDone(done.future());
    };
    auto usableCache = [self] { return self ? self->m_bloc->hasUsableCache() : noCache(); };
    detach(m_inputs.services.busy->scheduleCacheAwareLoad(
               std::move(presence), std::move(load), std::move(usableCache)),
        u"serviceFeed.firstLoad"_s);
}

// The busy overlay's presence check reads this flag each time it asks, so a change during the
// first load is seen.
void ServiceFeedView::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}

void ServiceFeedView::setTabController(FeedTabController *controller)
{
    m_feedTabRefresh->updateFeedTabController(controller);
}

QCoro::Task<> ServiceFeedView::fetchFromView(bool silent)
{
    // Passes false for pull to refresh, so only the Qobuz home and explore tabs send genre ids
    // here.
    QCoro::Task<ResultValue<>> reply = m_bloc->blocToFetch(silent, genreIdsForFetch(false));
    co_await std::move(reply);
}

QCoro::Task<> ServiceFeedView::onTabRefreshNeeded(bool fromDeviceChanged, bool silent)
{
    // The state holder follows streamer changes itself.
    if (fromDeviceChanged || !m_feedTabRefresh->isCurrentFeedTab())
        co_return;
    QCoro::Task<> refreshing = onFeedTabRefreshWith(silent);
    co_await std::move(refreshing);
}

QCoro::Task<> ServiceFeedView::onFeedTabRefresh()
{
    return onFeedTabRefreshWith(true);
}

QCoro::Task<> ServiceFeedView::onFeedTabRefreshWith(bool silent)
{
    const bool loaded = m_bloc->isLoaded();
    const bool appleEmpty
        = m_inputs.service == FeedService::appleMusic && m_bloc->state().modules.isEmpty();
    // A loaded tab is not fetched again; only its recent rows are refreshed. The exception is
    // Apple Music with no rows: loaded with zero modules it fetches, while a loaded Tidal tab with
    // zero modules does not.
    if (loaded && !appleEmpty) {
        m_rows->refreshRecent();
        co_return;
    }
    QCoro::Task<> fetching = fetchFromView(silent);
    co_await std::move(fetching);
}

QmlCall ServiceFeedView::blocToRefresh()
{
    // Not silent, and with the chosen genres on any Qobuz tab.
    return awaitQuietly(m_bloc->blocToFetch(false, genreIdsForFetch(true)));
}

QCoro::QmlTask ServiceFeedView::blocToTap(const QVariant &item, const QVariant &module)
{
    const std::optional<ContentItem> tapped = itemOf(item);
    if (!tapped)
        return nothingToDo();
    // Without a readable row the tap still goes ahead with an empty module.
    return quietly(tap(*tapped, moduleOf(module).value_or(ContentModule{})));
}

void ServiceFeedView::blocToViewAll(const QVariant &module)
{
    if (const std::optional<ContentModule> row = moduleOf(module))
        viewAll(*row);
}

void ServiceFeedView::viewAll(const ContentModule &row)
{
    const FeedTap tap = feedViewAll(m_inputs.service, row);
    // The theme screen takes the cards themselves and no preselected one, so this row skips the
    // service's view-all route.
    if (tap.action == Action::openTheme) {
        push(u"/bugs/theme"_s, themeRouteExtra(std::nullopt, themesOf(tap)));
        return;
    }
    const QString title
        = tap.translateTitle ? contentModuleTitleWith(row, translated(row.title)) : row.title;
    push(FeedServiceRoutes::of(m_inputs.service).viewAll,
        viewAllRouteExtra(QVariant::fromValue(tap.source), title));
}

// Item and row are taken by value because the coroutine can be suspended after the caller's own
// objects are gone.
QCoro::Task<> ServiceFeedView::tap(ContentItem item, ContentModule row)
{
    const FeedTap tap = feedItemTap(m_inputs.service, item, row);
    const FeedServiceRoutes routes = FeedServiceRoutes::of(m_inputs.service);
    const ServiceFeedViewServices &services = m_inputs.services;
    switch (tap.action) {
    case Action::nothing:
        co_return;
    case Action::openViewAll:
        push(routes.viewAll,
            viewAllRouteExtra(QVariant::fromValue(tap.source),
                tap.translateTitle ? translated(tap.title) : tap.title));
        co_return;
    case Action::openDetail:
        push(routes.detail, QVariant::fromValue(tap.item));
        co_return;
    case Action::navigateToDetail:
        // Not a real route: the prefix and the detail source only tell listeners what was opened.
        // The navigator opens the page itself, so push() is not used.
        Q_EMIT navigated(u"navigateToDetail:"_s + tap.detailSource, QVariant::fromValue(tap.item));
        if (services.navigator) {
            QCoro::Task<> opening
                = services.navigator->navigateToDetail(context(), tap.item, tap.detailSource);
            co_await std::move(opening);
        }
        co_return;
    case Action::openCategory:
        Q_EMIT navigated(u"openCategory"_s, QVariant::fromValue(tap.item));
        if (services.navigator)
            services.navigator->openCategory(context(), tap.item);
        co_return;
    case Action::openTheme:
        push(u"/bugs/theme"_s, themeRouteExtra(tap.selectedId, themesOf(tap)));
        co_return;
    case Action::openFreeListen:
        push(u"/kugou/free_listen"_s, QVariant::fromValue(tap.item));
        co_return;
    case Action::openBanner:
        Q_EMIT navigated(tap.vip ? u"kugouVip"_s : tap.url, QVariant::fromValue(tap.item));
        if (services.kugouPages) {
            // Rebuilds the jump type from the flag: 2 when the profile must be read again after
            // the page closes, otherwise 1.
            QCoro::Task<> opening = services.kugouPages->openBannerJump(
                QPointer<QObject>(this), tap.item, tap.refreshProfile ? 2 : 1);
            co_await std::move(opening);
        }
        co_return;
    case Action::play: {
        QCoro::Task<> playing = play(tap.item, tap.mode);
        co_await std::move(playing);
        co_return;
    }
    }
}

QCoro::Task<> ServiceFeedView::play(ContentItem item, std::optional<QueuePlayMode> mode)
{
    // The guard may suspend for as long as a sign-in takes, and the view can be destroyed
    // meanwhile. After that wait no member may be touched until `self` is tested.
    QPointer self(this);
    if (ServiceLoginGuard *guard = m_inputs.services.guard) {
        QCoro::Task<bool> checking = guard->guardServiceItemOrProvider(
            QPointer<QObject>(this), item, FeedServiceRoutes::of(m_inputs.service).gateSource);
        const bool allowed = co_await std::move(checking);
        if (!allowed || !self)
            co_return;
    }
    ServiceFeedViewSupport *support = m_inputs.services.support;
    // The tap's own mode wins, then the app's tap queue mode, and without a support object the
    // queue is replaced.
    const QueuePlayMode chosen
        = mode.value_or(support ? support->tapQueueMode() : QueuePlayMode::replace);
    // The answer is not shown: the feed reports neither success nor failure of a play.
    QCoro::Task<ResultValue<>> reply = m_bloc->blocToPlay(std::move(item), chosen);
    co_await std::move(reply);
}

void ServiceFeedView::followAuth()
{
    ServiceFeedSources *sources = m_inputs.services.sources;
    if (!sources)
        return;
    BlocBase *holder = sources->signInHolder(service());
    if (!holder)
        return;
    // Taken as the starting point, so an account already signed in is not seen as a new sign-in at
    // the first state change.
    const std::optional<QString> now = sources->signedInIdentity(service());
    m_wasSignedIn = now.has_value();
    m_appleMusicToken = now.value_or(QString());
    m_connections.push_back(connect(holder, &BlocBase::stateChanged, this, [this, sources] {
        const std::optional<QString> identity = sources->signedInIdentity(service());
        // Going from no identity to "a" is a sign-in for any service. Going from "a" to "b"
        // without a signed-out state between counts only for Apple Music, through `otherUser`
        // below.
        const bool becameReady = identity && !m_wasSignedIn;
        // Another Apple Music user: every built tab loads again.
        const bool otherUser = identity && m_wasSignedIn
            && m_inputs.service == FeedService::appleMusic && *identity != m_appleMusicToken;
        // Signed out: what the running loads bring is the old account's.
        if (!identity && m_wasSignedIn)
            m_bloc->dropRunningLoads();
        // Both values are updated after the comparisons above, which need the old ones, and before
        // the reload starts.
        m_wasSignedIn = identity.has_value();
        m_appleMusicToken = identity.value_or(QString());
        // The genre link is bound first, because the fetch below reads the genre ids.
        if (becameReady && m_genreLink)
            m_genreLink->bind();
        if (becameReady || otherUser) {
            // Keeps a start() that comes later from loading the tab a second time.
            m_started = true;
            detach(fetchFromView(false), u"serviceFeed.signInReady"_s);
        }
    }));
}

// The classics tabs of Bugs and Kugou have no gate and work without a member.
bool ServiceFeedView::hasClassicsGate() const
{
    return m_bloc->profile().classics && m_inputs.service != FeedService::bugs
        && m_inputs.service != FeedService::kugou;
}

// Apple Music also reloads its home and explore tabs for another member, although those tabs show
// no login prompt.
bool ServiceFeedView::followsOrviaMember() const
{
    if (m_inputs.service == FeedService::appleMusic)
        return m_bloc->profile().classics || kind() == u"home"_s || kind() == u"explore"_s;
    return hasClassicsGate();
}

bool ServiceFeedView::isOrviaLoginNeeded() const
{
    // Without feed sources m_orviaId is never filled, so a gated classics tab then shows the
    // prompt.
    return hasClassicsGate() && !m_orviaId;
}

void ServiceFeedView::blocToLogin()
{
    push(u"/login"_s, {});
}

void ServiceFeedView::followOrviaMember()
{
    ServiceFeedSources *sources = m_inputs.services.sources;
    if (!sources)
        return;
    m_orviaId = sources->orviaIdentity();
    BlocBase *holder = sources->orviaAuthHolder();
    if (!holder || (!hasClassicsGate() && !followsOrviaMember()))
        return;
    m_connections.push_back(connect(holder, &BlocBase::stateChanged, this, [this, sources] {
        const std::optional<QString> member = sources->orviaIdentity();
        // Only another member counts: a refresh of the same account changes nothing here.
        if (member == m_orviaId)
            return;
        // Stored before orviaMemberChanged is emitted, since isOrviaLoginNeeded() reads it when
        // QML asks again.
        m_orviaId = member;
        if (hasClassicsGate()) {
            // Another member's tab starts from a fresh body; the state holder stays.
            m_modules->setModules({});
            m_modules->setModules(m_bloc->state().modules);
            Q_EMIT orviaMemberChanged();
        }
        // A member signing out gets here with no value: a gated tab has its rows reset and its
        // prompt shown, but nothing is fetched.
        if (member && followsOrviaMember()) {
            m_started = true;
            detach(fetchFromView(false), u"serviceFeed.memberReady"_s);
        }
    }));
}

// Null until the link exists, and on tabs that never make one.
GenreFilterBloc *ServiceFeedView::genreFilter() const
{
    return m_genreLink ? m_genreLink->filter() : nullptr;
}

void ServiceFeedView::followGenreFilter()
{
    const QString k = kind();
    QobuzFeedGenreFilter *genres = m_inputs.services.qobuzGenres;
    if (!genres || m_inputs.service != FeedService::qobuz || (k != u"home"_s && k != u"explore"_s))
        return;
    m_genreLink = std::make_unique<QobuzTabGenreLink>(*genres);
    connect(m_genreLink.get(), &QobuzTabGenreLink::filterChanged, this,
        &ServiceFeedView::genreFilterChanged);
    // The new ids come with the signal and go straight into the event. The load is silent, so the
    // present rows can stay until the new ones arrive.
    connect(m_genreLink.get(), &QobuzTabGenreLink::chosen, this, [this](const QString &genreIds) {
        m_bloc->add(ServiceFeedFetchEvent{
            .completer = {}, .waitForAuth = false, .silent = true, .genreIds = genreIds});
    });
    // Called after both connections, so signals sent while it runs are not missed.
    m_genreLink->follow();
}

void ServiceFeedView::maybeScheduleNotice()
{
    // At most one notice for each view: the flag stays set after closing, so a later arrival of
    // the home does not bring it back. A notice dismissed for good returns below without setting
    // it.
    if (m_noticeScheduled)
        return;
    const NoticeDismissalStore *notices = m_inputs.services.notices;
    if (notices && notices->appleMusicPlaylistDeleteNoticeDismissed())
        return;
    m_noticeScheduled = true;
    m_noticeShown = true;
    Q_EMIT playlistNoticeChanged();
}

void ServiceFeedView::blocToToggleNoticeChoice()
{
    // Only changes the choice in memory; it is stored when the notice closes.
    m_noticeDontShowAgain = !m_noticeDontShowAgain;
    Q_EMIT playlistNoticeChanged();
}

void ServiceFeedView::blocToCloseNotice()
{
    // A second close, such as the button and a tap beside it, ends here, so the dismissal is not
    // written twice.
    if (!m_noticeShown)
        return;
    m_noticeShown = false;
    // Read before the signal, whose handlers could flip the choice. When it is off, the notice is
    // gone for this view only and nothing is stored.
    const bool dontShowAgain = m_noticeDontShowAgain;
    Q_EMIT playlistNoticeChanged();
    if (dontShowAgain && m_inputs.services.notices)
        detach(m_inputs.services.notices->dismissAppleMusicPlaylistDeleteNotice(),
            u"serviceFeed.noticeDismissed"_s);
}

} // namespace orvia

#include "moc_service_feed_view.cpp"

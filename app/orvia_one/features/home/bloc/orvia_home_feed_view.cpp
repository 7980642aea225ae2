/*
 * Turns the page's start, filter changes, tab returns, events and pulls into fetches on the state
 * holder it owns, and copies each new state's sections into the list model the page shows. Apart
 * from a pull, loads go through initialFetch until m_initialFetchStarted is set; from then on
 * reload, softRefresh and filterChanged differ in how much they ask for. A tap passes the history
 * entries, the navigation check, the album of a recent section and the route of orviaHomeTapRoute
 * in that order, with playback last. Coroutines that touch the view after a wait hold a QPointer
 * to it, as the page can go away meanwhile.
 */
#include "orvia_one/features/home/bloc/orvia_home_feed_view.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/home/bloc/orvia_home_feed_rules.h"
#include "orvia_one/features/home/bloc/orvia_home_friend_requests.h"
#include "orvia_one/features/home/bloc/rerovove_premium_home_banner_controller.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "ui_kit/feed_tab_refresh.h"

#include <QPointer>
#include <QQmlEngine>

#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString ViewAllRoute = u"/home/all"_s;

// Drops the fetch's result for callers that only wait for its end. A failure carried in the
// ResultValue goes unseen here; it has to be read from the state.
QCoro::Task<> ended(QCoro::Task<ResultValue<>> fetching)
{
    co_await std::move(fetching);
}

// Waits for the reload, then answers the asker, also when the reload failed.
QCoro::Task<> reloadThenComplete(QCoro::Task<> reloading, std::optional<Completer<>> done)
{
    // The exception is kept until the completer is answered, so the asker does not hang on a
    // failed reload, and is then thrown on to whoever runs the task.
    std::exception_ptr failure;
    try {
        co_await std::move(reloading);
    } catch (...) {
        failure = std::current_exception();
    }
    safeComplete(done);
    if (failure)
        std::rethrow_exception(failure);
}

// The source an item opens under: the service it belongs to, else its raw "source".
QString sourceOf(const ContentItem &item)
{
    return resolveItemServiceSource(item).value_or(memberText(item.raw, "source"));
}

} // namespace ORVIA_UNIT
} // namespace

OrviaHomeFeedView::OrviaHomeFeedView(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_modules(new ContentModuleListModel(this))
{
    QQmlEngine::setObjectOwnership(m_modules, QQmlEngine::CppOwnership);
    if (m_in.requests) {
        // The unique_ptr is the one owner: a QObject parent would delete the object a second time,
        // and without explicit C++ ownership the QML engine might collect an object that has no
        // parent.
        m_in.requests->setParent(nullptr);
        QQmlEngine::setObjectOwnership(m_in.requests.get(), QQmlEngine::CppOwnership);
    }
    if (m_in.banner) {
        m_in.banner->setParent(nullptr);
        QQmlEngine::setObjectOwnership(m_in.banner.get(), QQmlEngine::CppOwnership);
    }
    // The state holder gets a copy; m_in.bloc stays usable for the streamer and the playlist loads
    // the view reaches itself.
    m_bloc = std::make_unique<OrviaHomeBloc>(m_in.bloc);
    QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        // The list is filled before the signal, so bindings that read skeleton or failed again
        // already find the matching sections.
        m_modules->setModules(m_bloc->state().modules);
        Q_EMIT feedChanged();
    });
    if (m_in.events) {
        m_refreshSubscription = m_in.events->subscribe<OrviaHomeRefreshRequestedEvent>(
            this, [this](const OrviaHomeRefreshRequestedEvent &event) {
                // During a switch the switch reloads everything; the asker bounds its own wait.
                if (switchRuns())
                    return;
                // Before the first load reload() is the quiet first load, which can end at once
                // while the width or the filter's choices are missing; the completer is answered
                // then too.
                detach(ORVIA_UNIT::reloadThenComplete(reload(), event.completer),
                    u"homeFeed.refresh"_s);
            });
        m_playlistSubscription = m_in.events->subscribe<HomeMyPlaylistRefreshRequestedEvent>(
            this, [this](const HomeMyPlaylistRefreshRequestedEvent &) {
                // Until the first load has started there are no shown playlists to replace.
                // Raising the number here makes every earlier playlist answer stale.
                if (m_initialFetchStarted && m_in.bloc.loads->hasMyPlaylistModules())
                    detach(myPlaylistRefresh(++m_myPlaylistNumber), u"homeFeed.myPlaylists"_s);
            });
    }
    m_feedTabRefresh = std::make_unique<FeedTabRefresh>(FeedTabRefresh::Hooks{.feedTabIndex = 0,
        .refreshOnDeviceChange = false,
        .onFeedTabRefresh =
            [self = QPointer(this)](bool) {
                if (self)
                    self->onFeedTabRefresh();
                return finishedTask();
            },
        .runDeviceRefresh = {}});
    m_feedTabRefresh->updateFeedTabController(m_in.tabs);
    if (m_in.events && m_in.navigation) {
        // Needs the events to listen to and the navigation to know the current branch, so it is
        // made only with both. Its isActive hook reads m_feedTabRefresh, which therefore has to
        // exist first.
        m_tabRefresh = new TabRefresh(
            {.refreshTabIndex = ShellBranchIndex::Home, .refreshOnDeviceChanged = true},
            {.events = *m_in.events,
                .currentBranch
                = [navigation = m_in.navigation] { return navigation->currentBranch(); },
                .isActive = [this] { return m_feedTabRefresh->isCurrentFeedTab(); },
                .onTabRefreshNeeded
                = [this](TabRefresh::Flags flags) { onTabRefreshNeeded(flags.fromDeviceChanged); }},
            this);
    }
}

OrviaHomeFeedView::~OrviaHomeFeedView()
{
    m_feedTabRefresh->dispose();
    // As a child it would otherwise go in ~QObject, after the members are destroyed, while its
    // hooks still reach m_feedTabRefresh. It is null when the constructor made none, and deleting
    // null does nothing.
    delete m_tabRefresh;
    m_bloc->close();
}

QStringList OrviaHomeFeedView::gaplessTitles()
{
    return {u"sec_recent_album"_s, u"recent_play_orvia_tube"_s, u"sec_orvia_recent_playlist"_s};
}

QVariantList OrviaHomeFeedView::skeletonSections()
{
    const auto row = [](int width, int height, bool circle = false) {
        return QVariantMap{{u"kind"_s, u"carousel"_s}, {u"itemWidth"_s, width},
            {u"height"_s, height}, {u"circle"_s, circle}};
    };
    // The recent albums, plays, tracks and artists, the history months, the member's playlists
    // and the recommended playlists.
    return {row(230, 230), row(360, 230), QVariantMap{{u"kind"_s, u"tracks"_s}},
        row(230, 230, true), row(300, 131), row(200, 264), row(250, 250)};
}

QString OrviaHomeFeedView::filterMediaTypes() const
{
    return m_in.filter ? orviaHomeMediaTypesOf(m_in.filter->state().selectedIds) : QString();
}

bool OrviaHomeFeedView::switchRuns() const
{
    // Without a streamer in the inputs the static quiet gate tells whether a switch runs.
    return m_in.bloc.streamer ? m_in.bloc.streamer->switching() : DeviceSwitchQuietGate::isRaised();
}

void OrviaHomeFeedView::start(qreal windowWidth)
{
    // Written as a negation so that NaN counts as no width as well. The flag also holds back
    // initialFetch for other callers, such as a filter change, until setWindowWidth gets a real
    // width.
    if (!(windowWidth > 0)) {
        m_startWaitsForWidth = true;
        return;
    }
    // Has to come before start(): the resolution must be set on the state holder before its cache
    // is asked.
    setWindowWidth(windowWidth);
    start();
}

void OrviaHomeFeedView::start()
{
    // The friend requests do not depend on the filter, so they load even when initialFetch returns
    // early.
    if (m_in.requests)
        m_in.requests->reload();
    detach(initialFetch(true), u"homeFeed.start"_s);
}

QCoro::Task<> OrviaHomeFeedView::initialFetch(bool busy)
{
    // The page's window width comes first (it names the banner resolution and the cache); its
    // arrival tries again.
    if (m_initialFetchStarted || m_startWaitsForWidth)
        co_return;
    // The filter's choices come first; their arrival tries again.
    if (m_in.filter && !m_in.filter->hasGenres())
        co_return;
    // Set before the first wait, so a second call during the cache check stops at the guard above.
    // The early returns leave it false, which is what lets a later call try again.
    m_initialFetchStarted = true;
    // Read once, so that the cache check and the fetch ask for the same types even if the
    // selection changes in between.
    const QString types = filterMediaTypes();
    QPointer self(this);
    QCoro::Task<bool> asking = m_bloc->hasUsableCache(types);
    const bool cached = co_await std::move(asking);
    if (!self)
        co_return;
    if (cached || !busy || !m_in.bloc.streamer) {
        QCoro::Task<> fetching = ORVIA_UNIT::ended(m_bloc->fetch(types, false));
        co_await std::move(fetching);
        co_return;
    }
    // Carries its own copy of the types and a guarded pointer to the state holder, so a call after
    // the view is gone ends at once.
    std::function<QCoro::Task<>()> fetch = [bloc = QPointer<OrviaHomeBloc>(m_bloc.get()), types] {
        if (!bloc)
            return finishedTask();
        return ORVIA_UNIT::ended(bloc->fetch(types, false));
    };
    QCoro::Task<> running = m_in.bloc.streamer->runFirstLoad(std::move(fetch));
    co_await std::move(running);
}

// Not a coroutine: the event is added before the method returns, and the returned task only waits
// for the completer that travels in it.
QCoro::Task<> OrviaHomeFeedView::reload()
{
    if (!m_initialFetchStarted)
        return quietly(initialFetch(false));
    if (m_in.requests)
        m_in.requests->reload();
    const Completer<ResultValue<>> reply;
    m_bloc->add(OrviaHomeFetchEvent{.completer = reply,
        .forceRefresh = true,
        .mediaTypes = filterMediaTypes(),
        .background = true});
    return ORVIA_UNIT::ended(reply.future());
}

// Picks the lightest refresh that fits: the quiet first load when none has started, the recent
// sections when a loaded feed has something to show, and a full reload when the feed is still
// loading, has failed or is empty.
void OrviaHomeFeedView::softRefresh()
{
    if (!m_initialFetchStarted) {
        detach(initialFetch(false), u"homeFeed.soft"_s);
        return;
    }
    if (m_bloc->isLoaded() && !m_bloc->state().modules.isEmpty()) {
        if (m_in.requests)
            m_in.requests->reload();
        // Publishing is all that happens for the sections here; no fetch is added to the state
        // holder.
        if (m_in.events)
            m_in.events->publish(RecentModulesFetchedEvent{});
        return;
    }
    detach(reload(), u"homeFeed.soft"_s);
}

void OrviaHomeFeedView::onFeedTabRefresh()
{
    softRefresh();
}

void OrviaHomeFeedView::onTabRefreshNeeded(bool fromDeviceChanged)
{
    if (fromDeviceChanged || !m_feedTabRefresh->isCurrentFeedTab())
        return;
    softRefresh();
}

void OrviaHomeFeedView::filterChanged()
{
    // Also the second try for a first load that found the filter without choices.
    if (!m_initialFetchStarted) {
        detach(initialFetch(true), u"homeFeed.filter"_s);
        return;
    }
    // Unlike reload(), this asks for no forced refresh.
    m_bloc->add(OrviaHomeFetchEvent{.mediaTypes = filterMediaTypes()});
}

void OrviaHomeFeedView::setWindowWidth(qreal width)
{
    if (!(width > 0))
        return;
    // The flag is cleared before start(width), which calls this method again; left set, the two
    // would call each other without end. With a first width of 800, the inner call sets "MOBILE"
    // and start() then loads.
    if (std::exchange(m_startWaitsForWidth, false)) {
        start(width);
        return;
    }
    const QString resolution = width > 900 ? u"PC"_s : u"MOBILE"_s;
    m_bloc->setBannerResolution(resolution);
    // Resizing from 1000 to 1200 stays "PC" and ends here; from 1000 to 900 gives "MOBILE", as 900
    // itself is not above the limit, and goes on to the reload.
    if (m_lastBannerResolution == resolution)
        return;
    // The first resolution is no change, so it does not reload; only a later switch does, and only
    // once the first load has started.
    const bool hadOne = m_lastBannerResolution.has_value();
    m_lastBannerResolution = resolution;
    if (m_initialFetchStarted && hadOne)
        detach(reload(), u"homeFeed.resolution"_s);
}

QmlCall OrviaHomeFeedView::blocToPullRefresh()
{
    if (m_in.requests)
        m_in.requests->reload();
    return ORVIA_UNIT::ended(m_bloc->fetch(filterMediaTypes(), true));
}

// `number` is the value m_myPlaylistNumber had when this refresh was asked for.
QCoro::Task<> OrviaHomeFeedView::myPlaylistRefresh(int number)
{
    QPointer self(this);
    const QString types = filterMediaTypes();
    QList<ContentModule> modules;
    try {
        QCoro::Task<QList<ContentModule>> loading = m_in.bloc.loads->myPlaylistModules(types);
        modules = co_await std::move(loading);
    } catch (const std::exception &) {
        // The shown playlists stay.
        co_return;
    }
    // Two quick requests carry 1 and 2; if the answer to 1 comes last, it finds the number at 2
    // and is dropped, so older playlists cannot replace newer ones.
    if (!self || self->m_myPlaylistNumber != number)
        co_return;
    // The types read before the wait go along, telling the state holder which selection these
    // sections were loaded for.
    self->m_bloc->add(OrviaHomePatchModulesEvent{.modules = modules, .mediaTypes = types});
}

void OrviaHomeFeedView::blocToOpenViewAll(const ContentModule &module)
{
    openViewAll(module);
}

void OrviaHomeFeedView::openViewAll(const ContentModule &module)
{
    if (!m_in.router)
        return;
    // A copy, because the view-all path is rewritten below while the caller's module, which still
    // gives the title, stays as it is.
    ContentModule listed = module;
    if (listed.viewAll) {
        if (listed.viewAll->path.startsWith(u"home_my_playlist"_s))
            listed.viewAll->path = orviaHomeViewAllPath(listed.viewAll->path);
        else
            listed.viewAll = OrviaLinkedSections::recentViewAllWithMediaTypes(
                *listed.viewAll, filterMediaTypes());
    }
    detach(m_in.router->push(ORVIA_UNIT::ViewAllRoute,
               viewAllRouteExtra(QVariant::fromValue(contentAllSectionSource(listed)),
                   contentAllSectionTitle(module))),
        u"homeFeed.viewAll"_s);
}

QCoro::QmlTask OrviaHomeFeedView::blocToTap(const QVariant &item, const ContentModule &module)
{
    if (!item.canConvert<ContentItem>())
        return finishedTask();
    return quietly(tap(item.value<ContentItem>(), module));
}

// Takes the item and module by value, since references from the caller could be gone after the
// first wait.
QCoro::Task<> OrviaHomeFeedView::tap(ContentItem item, ContentModule module)
{
    QPointer self(this);
    // Taken before any wait, so the detail page opens from where the tap happened even if the
    // member has moved on.
    const NavigationContext context
        = m_in.navigation ? m_in.navigation->context() : NavigationContext{};
    // A month entry leaves here, ahead of the allowItem check.
    if (item.id.startsWith(u"history:"_s)) {
        QCoro::Task<> opening = openHistoryMonth(std::move(item));
        co_await std::move(opening);
        co_return;
    }
    if (m_in.navigation) {
        QCoro::Task<bool> asking = m_in.navigation->allowItem(item);
        const bool allowed = co_await std::move(asking);
        if (!self || !allowed)
            co_return;
    }
    if (module.orviaRecentTrack) {
        if (std::optional<ContentItem> album = orviaHomeAlbumOf(item)) {
            const QString albumSource = ORVIA_UNIT::sourceOf(*album);
            // An album without a source cannot name its page, so the tap falls through to the
            // item's ordinary route. With a source the tap ends here, even when there is no
            // navigator to open it.
            if (!albumSource.isEmpty()) {
                if (m_in.navigator) {
                    QCoro::Task<> opening
                        = m_in.navigator->navigateToDetail(context, std::move(*album), albumSource);
                    co_await std::move(opening);
                }
                co_return;
            }
        }
    }
    const QString source = ORVIA_UNIT::sourceOf(item);
    const bool known = m_in.sources && contentProviderForSource(*m_in.sources, source).has_value();
    const OrviaHomeTap route = orviaHomeTapRoute(item, source, known);
    switch (route.kind) {
    case OrviaHomeTapKind::tubeChannel: {
        QCoro::Task<> opening = openChannel(route.value);
        co_await std::move(opening);
        co_return;
    }
    case OrviaHomeTapKind::orviaDetail:
    case OrviaHomeTapKind::serviceDetail:
        if (m_in.navigator) {
            QCoro::Task<> opening
                = m_in.navigator->navigateToDetail(context, std::move(item), route.value);
            co_await std::move(opening);
        }
        co_return;
    case OrviaHomeTapKind::play:
        break;
    // History entries have already left above. Only `play` breaks out of the switch to reach the
    // playback below.
    case OrviaHomeTapKind::history:
    case OrviaHomeTapKind::nothing:
        co_return;
    }
    QCoro::Task<> playing = playFromRow(std::move(item), std::move(module));
    co_await std::move(playing);
}

QCoro::Task<> OrviaHomeFeedView::openHistoryMonth(ContentItem item)
{
    // The route is used only to read the month from the entry, so no source is needed.
    const OrviaHomeTap month = orviaHomeTapRoute(item, QString(), false);
    if (!m_in.router)
        co_return;
    // The media types stay empty: the month's list is not narrowed by the home filter.
    const ContentAllSource list{ContentAllHistory{.month = month.value, .mediaTypes = {}}};
    QCoro::Task<QVariant> opening = m_in.router->push(
        ORVIA_UNIT::ViewAllRoute, viewAllRouteExtra(QVariant::fromValue(list), item.title));
    co_await std::move(opening);
}

QCoro::Task<> OrviaHomeFeedView::openChannel(QString channelId)
{
    QPointer self(this);
    // Without a navigation there is nothing to ask, and the channel opens unchecked.
    if (m_in.navigation) {
        QCoro::Task<bool> checking = m_in.navigation->channelAvailable(channelId);
        const bool available = co_await std::move(checking);
        if (!self || !available)
            co_return;
    }
    if (m_in.router) {
        QCoro::Task<QVariant> opening = m_in.router->push(u"/orvia_tube/channel"_s, channelId);
        co_await std::move(opening);
    }
}

QCoro::Task<> OrviaHomeFeedView::playFromRow(ContentItem item, ContentModule module)
{
    if (!m_in.sources || !m_in.actions)
        co_return;
    const bool channel = orviaHomeIsChannelSection(item, module);
    // The repository and the provider made from it must come from the same choice; a null
    // repository ends the tap without playing.
    ContentRepository *repository = channel ? m_in.sources->ziruzIruz : m_in.sources->orviaHome;
    if (!repository)
        co_return;
    const ContentProvider provider
        = channel ? ziruzIruzMyContentProvider(*repository) : orviaHomeContentProvider(*repository);
    // The cards the row shows are the ones played through, not the whole list behind it.
    const QList<ContentItem> siblings = module.previewItems();
    // The place of the first card with the tapped id, so with ids a, b, b a tap on either b gives
    // 1. It stays empty when the item is not among the previewed cards.
    std::optional<int> index;
    for (int i = 0; i < siblings.size(); ++i) {
        if (siblings.at(i).id == item.id) {
            index = i;
            break;
        }
    }
    QCoro::Task<PlayOutcome> playing = playTappedItem(*m_in.actions, provider, std::move(item),
        TappedItemPlace{.siblings = siblings, .index = index});
    co_await std::move(playing);
}

} // namespace orvia

#include "moc_orvia_home_feed_view.cpp"

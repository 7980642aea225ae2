/*
 * Runs an open player screen and builds it from what the app supplies. PlayerScreens turns a
 * page's location into inputs and remembers the newest controller for tab requests. That
 * controller combines the requested tab with the lyrics availability, picks a queue pane from the
 * play type, and loads the queue on opening, on entering the queue tab and on a resume with that
 * tab chosen. The callbacks look up their targets through guarded pointers at each call, since
 * screens may outlive the object that made them.
 */
#include "orvia_one/features/now_playing/bloc/player_screen_controller.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/app_state/volume/volume_playback_screen_scope.h"
#include "orvia_one/features/now_playing/bloc/bugs_lyrics_controller.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/related/playing_related_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_builders.h"
#include "orvia_one/shared/shell/services_bloc.h"

#include <QQmlEngine>
#include <QQuickItem>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isCdPlayType(const QString &upper)
{
    return upper == "CD"_L1 || upper == "CD_PLAY"_L1 || upper == "CDPLAY"_L1;
}

// The play type is compared without regard to case: "cd_play" becomes "CD_PLAY" and gives "cd".
// Any other type, the empty one included, falls back to the play queue.
QString paneFor(const QString &playType)
{
    const QString upper = playType.toUpper();
    if (upper == "VIDEO"_L1)
        return u"video"_s;
    return isCdPlayType(upper) ? u"cd"_s : u"queue"_s;
}

// Stands in when no skip test is supplied, so that a resume always reloads.
QCoro::Task<bool> neverSkip()
{
    co_return false;
}

QCoro::Task<QHash<QString, QString>> noArtistNames()
{
    co_return {};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The panes are moved out of the inputs, so only m_panes may be used afterwards. The tab's inputs
// are passed on without a move, because onResumed() still calls reloadAmp from them.
PlayerScreenController::PlayerScreenController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_tab(m_inputs.initialTab)
    , m_panes(std::move(m_inputs.panes))
    , m_playing(std::make_unique<PlayingTabController>(m_inputs.playing))
    , m_queuePane(paneFor(m_inputs.player.state().playback.playType))
{
    // The unique_ptr owns this object; explicit C++ ownership keeps the QML engine from deleting
    // it as well.
    QQmlEngine::setObjectOwnership(m_playing.get(), QQmlEngine::CppOwnership);
    if (m_inputs.volume) {
        PlayerBloc *player = &m_inputs.player;
        m_volumeScope = std::make_unique<VolumePlaybackScreenScope>(*m_inputs.volume, [player] {
            return VolumePlaybackScreenScope::playbackKey(
                player->state().playback, player->isLoaded());
        });
        // The scope is the receiver, so the connection ends with it and no state change reaches a
        // scope that is gone.
        connect(player, &BlocBase::stateChanged, m_volumeScope.get(),
            &VolumePlaybackScreenScope::playerChanged);
    }
    // The related content of what plays is asked for as the screen opens.
    if (m_inputs.related && m_inputs.related->inputs().related)
        m_inputs.related->inputs().related->blocToEnsureLoaded(m_inputs.player.state().playback);
    connect(&m_tab, &PlayerTabBloc::stateChanged, this, &PlayerScreenController::tabChanged);
    // Playback changes often while the pane rarely does, so the signal is sent only when the
    // pane's name differs.
    connect(&m_inputs.player, &PlayerBloc::playbackChanged, this, [this] {
        const QString pane = paneFor(m_inputs.player.state().playback.playType);
        if (pane == m_queuePane)
            return;
        m_queuePane = pane;
        Q_EMIT queuePaneChanged();
    });
    m_services = m_inputs.services;
    if (m_services) {
        connect(m_services, &BlocBase::stateChanged, this,
            &PlayerScreenController::queueMenuCodesChanged);
    }
    if (m_inputs.events) {
        std::function<QCoro::Task<bool>()> shouldSkip = m_inputs.shouldSkipBackgroundRefresh;
        if (!shouldSkip)
            shouldSkip = neverSkip;
        m_resumed = std::make_unique<AppResumeRefresh>(
            AppResumeRefresh::Inputs{.events = *m_inputs.events,
                .isActive = [this] { return isActive(); },
                .shouldSkip = std::move(shouldSkip),
                .onAppResumed = [this] { onResumed(); }});
    }
    // Tab 1 is the queue: only then is the user waiting for this load, so only then does it show
    // as busy. On the other tabs the queue is fetched quietly in advance.
    detach(loadQueue(m_inputs.initialTab == 1), u"player.loadQueue"_s);
}

PlayerScreenController::~PlayerScreenController()
{
    // The queue holders close first, as the screen goes.
    m_panes.reset();
}

// Tabs are 0 now playing, 1 queue and 2 lyrics. A requested 5 is clamped to 2, and 2 shows as 0
// while there are no lyrics; the request itself is kept, so the lyrics tab can appear once lyrics
// are reported.
int PlayerScreenController::effectiveTab() const
{
    const int tab = std::clamp(m_tab.tab(), 0, 2);
    return tab == 2 && !m_lyricsAvailable ? 0 : tab;
}

QString PlayerScreenController::queuePane() const
{
    return m_queuePane;
}

QStringList PlayerScreenController::queueMenuCodes() const
{
    return m_services ? m_services->enabledDeviceMenus() : QStringList();
}

void PlayerScreenController::applyTab(int index)
{
    // Compares with the requested tab, not the effective one. The early return also keeps a
    // repeated tap on the queue from loading it again.
    if (index == m_tab.tab())
        return;
    m_tab.pageChanged(index);
    if (m_panes)
        m_panes->hideMoveButtons();
    if (index == 1)
        detach(loadQueue(true), u"player.loadQueue"_s);
}

void PlayerScreenController::setLyricsAvailable(bool available)
{
    // The effective tab depends on this flag as well as on the tab bloc, so a change must be
    // announced even when the requested tab stays the same.
    if (available != m_lyricsAvailable) {
        m_lyricsAvailable = available;
        Q_EMIT tabChanged();
    }
    // Runs even when the flag did not change: a screen opened on tab 2 starts with no lyrics, and
    // a first report of none must still move it to tab 0.
    if (!available && m_tab.tab() == 2)
        applyTab(0);
}

void PlayerScreenController::followLyrics(BugsLyricsController *lyrics)
{
    if (!lyrics)
        return;
    // Every availability other than Available counts as no lyrics. The connection ends with either
    // object.
    connect(lyrics, &BugsLyricsController::availabilityChanged, this,
        [this](BugsLyricsController::Availability availability) {
            setLyricsAvailable(availability == BugsLyricsController::Availability::Available);
        });
}

void PlayerScreenController::close()
{
    if (m_inputs.close)
        m_inputs.close();
}

void PlayerScreenController::openRemote()
{
    if (m_inputs.openRemote)
        m_inputs.openRemote();
}

QCoro::Task<> PlayerScreenController::loadQueue(bool showBusy)
{
    if (!showBusy) {
        QCoro::Task<> fetching = fetchQueue();
        co_await std::move(fetching);
        co_return;
    }
    // The busy overlay would show over the device error page, where nothing can be loaded.
    DeviceRefreshRunner runner(
        {.busy = &m_inputs.busy, .deviceErrorCovers = m_inputs.deviceErrorCovers});
    // The runner lives in this coroutine's frame, so the run has to be awaited here; returning
    // earlier would destroy the runner during the fetch.
    QCoro::Task<> running = runner.run([this] { return fetchQueue(); });
    co_await std::move(running);
}

QCoro::Task<> PlayerScreenController::fetchQueue()
{
    if (!m_panes)
        co_return;
    // The pane is worked out from what plays now instead of taken from m_queuePane, so the fetch
    // fits the current play type whichever handler ran first.
    QCoro::Task<> fetching = m_panes->fetch(paneFor(m_inputs.player.state().playback.playType));
    co_await std::move(fetching);
}

bool PlayerScreenController::isActive() const
{
    return !m_inputs.isActive || m_inputs.isActive();
}

// The amplifier and volume are reloaded on any tab, the queue only while its tab is the requested
// one, and without the busy overlay. applyTab() loads the queue on the next entry otherwise.
void PlayerScreenController::onResumed()
{
    if (m_inputs.playing.reloadAmp)
        m_inputs.playing.reloadAmp();
    if (m_inputs.volume)
        detach(m_inputs.volume->refreshVolumeMeta(true), u"player.resumeVolume"_s);
    if (m_tab.tab() == 1)
        detach(loadQueue(false), u"player.resumeQueue"_s);
}

PlayerScreens::PlayerScreens(QObject *parent) : QObject(parent)
{ }

PlayerScreens::~PlayerScreens() = default;

PlayerScreenController *PlayerScreens::createPlayerScreen(QObject *page, const QString &location)
{
    if (!m_inputs.player || !m_inputs.busy)
        return nullptr;
    // The page is the parent and deletes the controller. Explicit C++ ownership is set because the
    // object is returned to QML from an invokable method.
    auto *controller = new PlayerScreenController(screenInputs(page, location), page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    // The newest screen takes over the tab requests. When it goes, the pointer becomes null and
    // does not fall back to an older screen.
    m_mounted = controller;
    return controller;
}

// What each now-playing tab asks of the app goes through the tab support while this maker
// lives; without a tab support the tab's own defaults hold.
PlayingTabController::Inputs PlayerScreens::tabInputs() const
{
    // Dereferences the player without a test, so it may run only after createPlayerScreen() has
    // checked that it is set.
    PlayingTabController::Inputs inputs{.player = *m_inputs.player,
        .interceptor = m_inputs.interceptor,
        .shazam = m_inputs.shazam,
        .dialogs = m_inputs.dialogs,
        .router = m_inputs.router,
        .toasts = m_inputs.toasts,
        .ratings = m_inputs.ratings,
        .events = m_inputs.events,
        .clock = m_inputs.clock};
    if (!m_inputs.tabSupport)
        return inputs;
    // Looked up at each call instead of captured once: after this maker is gone the lookup gives
    // null, and each callback below returns its empty default or does nothing.
    const auto support = [self = QPointer<const PlayerScreens>(this)]() -> PlayingTabSupport * {
        return self ? self->m_inputs.tabSupport : nullptr;
    };
    inputs.connection = [support] {
        const PlayingTabSupport *app = support();
        return app ? app->connection() : DeviceConnection();
    };
    inputs.openDetail = [support](const ContentDetailRouteArgs &args) {
        if (PlayingTabSupport *app = support())
            app->openDetail(args);
    };
    inputs.libraryArtistNames = [support](QStringList ids) {
        PlayingTabSupport *app = support();
        return app ? app->libraryArtistNames(std::move(ids)) : noArtistNames();
    };
    inputs.reloadAmp = [support] {
        if (PlayingTabSupport *app = support())
            app->reloadAmp();
    };
    inputs.reportKugouPlayInfo = [support] {
        if (PlayingTabSupport *app = support())
            app->reportKugouPlayInfo();
    };
    inputs.contentSourceFor = [support](const QString &source) -> ContentRepository * {
        PlayingTabSupport *app = support();
        return app ? app->contentRepositoryFor(source) : nullptr;
    };
    // Unlike the callbacks, this is fetched once, while the tab's inputs are built.
    inputs.moreSheet = m_inputs.tabSupport->moreSheet();
    return inputs;
}

PlayerScreenController::Inputs PlayerScreens::screenInputs(
    QObject *page, const QString &location) const
{
    // The route's own reading of its "tab" query.
    const RouteState route = parseLocation(location);
    // A route without a usable tab value gives 0, the now-playing tab.
    const int tab = route_builders::playerPage()(route).arguments.value(u"initialTab"_s).toInt();
    // The screen's buttons may be pressed after the router is gone, so both callbacks test this
    // guarded pointer first.
    QPointer<PlayerAwareGoRouter> router(m_inputs.router);
    PlayerScreenController::Inputs inputs{.player = *m_inputs.player,
        .busy = *m_inputs.busy,
        .events = m_inputs.events,
        .panes = m_inputs.screenSupport ? m_inputs.screenSupport->makeQueuePanes() : nullptr,
        .playing = tabInputs(),
        .initialTab = tab,
        .overlay = route.path == "/player"_L1,
        .close =
            [router] {
                if (router && router->canPop())
                    router->pop();
            },
        .openRemote =
            [router] {
                if (router)
                    detach(router->push(u"/remote"_s), u"player.openRemote"_s);
            },
        // A page hidden under another one is not on display.
        .isActive = [item = QPointer<QQuickItem>(
                         qobject_cast<QQuickItem *>(page))] { return !item || item->isVisible(); },
        .volume = m_inputs.volume,
        .services = m_inputs.services,
        .related = m_inputs.related};
    // Without screen support both callbacks stay empty, and the controller then uses its own
    // defaults.
    if (m_inputs.screenSupport) {
        const auto support
            = [self = QPointer<const PlayerScreens>(this)]() -> PlayerScreenSupport * {
            return self ? self->m_inputs.screenSupport : nullptr;
        };
        // Once this maker is gone, a resume is no longer skipped and no device error counts as
        // covering the window.
        inputs.shouldSkipBackgroundRefresh = [support] {
            PlayerScreenSupport *app = support();
            return app ? app->shouldSkipBackgroundRefresh() : neverSkip();
        };
        inputs.deviceErrorCovers = [support] {
            const PlayerScreenSupport *app = support();
            return app && app->deviceErrorCovers();
        };
    }
    return inputs;
}

void PlayerScreens::requestTab(int index)
{
    if (m_mounted)
        m_mounted->applyTab(index);
}

} // namespace orvia

#include "moc_player_screen_controller.cpp"

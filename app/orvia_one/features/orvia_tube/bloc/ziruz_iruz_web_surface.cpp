/*
 * Runs one web page view by standing between its host, its bloc, the router and the item sheet.
 * sync() starts createHost(), whose callbacks turn page reports into bloc events; bloc state
 * changes come back through onBlocState() to runEffect(), which acts on the host or the router.
 * m_slot and m_ready together decide whether an effect may reach a page, so m_ready is cleared
 * before a replaced host is announced. The coroutines hold QPointers and test them after a wait,
 * because the surface can go while they are suspended. A back request is answered by goBackNow(),
 * or with false when a newer request or the destructor comes first.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_surface.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_genre_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_contract.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host.h"
#include "orvia_one/router/content_all_route.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/shell/desktop_zoom.h"
#include "orvia_one/shared/web_view/webview_controller.h"
#include "sources/content_repository.h"
#include "sources/tube_member_content.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The completion event is added even when the host is already gone and no script ran. It is left
// out when the surface is gone or runJs() throws.
QCoro::Task<> runThenTell(
    QPointer<ZiruzIruzWebHost> host, QPointer<ZiruzIruzWebSurface> surface, QString script)
{
    if (host) {
        QCoro::Task<> running = host->runJs(std::move(script));
        co_await std::move(running);
    }
    if (surface)
        surface->bloc().add(ZiruzIruzWebUserInfoJsComplete{});
}

QLocale localeOf(const ZiruzIruzSession *session)
{
    // A default-constructed QLocale is the application's default locale.
    return session ? session->locale() : QLocale();
}

// The state holder's reads and reports of the stored playlist view, through the app's; none
// without it.
std::function<bool()> listModeOf(const std::shared_ptr<ZiruzIruzPlaylistView> &view)
{
    // Calling an empty std::function throws std::bad_function_call, so whoever receives this
    // result has to test it first.
    if (!view)
        return {};
    // The lambda holds its own shared_ptr, so the playlist view lives at least as long as the
    // returned function.
    return [view] { return view->isListMode(); };
}

std::function<void(bool)> viewTypeSinkOf(const std::shared_ptr<ZiruzIruzPlaylistView> &view)
{
    if (!view)
        return {};
    return [view](bool listMode) { view->setListMode(listMode); };
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Member order matters here. config is moved from early, so m_presence and m_sheet read m_config
// instead, and m_sheet is handed m_slot, which therefore has to be built before it.
ZiruzIruzWebSurface::ZiruzIruzWebSurface(const ZiruzIruzWebServices &services, Config config,
    ZiruzIruzWebViewController *controller, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_config(std::move(config))
    , m_controller(controller)
    , m_bloc(std::make_unique<ZiruzIruzWebBloc>(
          ZiruzIruzWebBloc::Inputs{.tube = capabilityOf<TubeMemberContent>(services.tube),
              .clock = services.clock,
              .webBase = services.webBase,
              .listMode = listModeOf(services.playlistView),
              .onViewType = viewTypeSinkOf(services.playlistView),
              .isDev = services.isDev}))
    , m_slot({.makeController = services.makeController,
          .cookies = services.cookies,
          .clock = services.clock,
          .frameWait = services.frameWait,
          .engineView = services.engineView})
    , m_presence(services.branches, m_config.tabIndex)
    , m_sheet({.moreSheet = services.moreSheet,
                  .tube = services.tube,
                  .router = services.router,
                  .zoom = services.zoom,
                  .pageKey = m_config.pageKey},
          m_slot)
    , m_locale(localeOf(services.session.get()))
{
    // Connected before the first event is added, so that a state change the event causes reaches
    // onBlocState().
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &ZiruzIruzWebSurface::onBlocState);
    m_bloc->add(ZiruzIruzWebStarted{m_config.startUrl});
    if (m_controller)
        m_controller->attach(this);
    if (m_services.branches) {
        m_listeners.append(connect(m_services.branches, &CurrentBranchTracker::indexChanged, this,
            &ZiruzIruzWebSurface::sync));
    }
    if (m_services.account) {
        m_listeners.append(connect(
            m_services.account, &BlocBase::stateChanged, this, &ZiruzIruzWebSurface::syncSession));
    }
    if (m_services.connection) {
        m_listeners.append(connect(m_services.connection, &BlocBase::stateChanged, this,
            &ZiruzIruzWebSurface::syncSession));
    }
    // Root tabs have pageKey -1 and no page of their own to pop, so they skip the refused-pop
    // hookup.
    if (m_services.router && m_config.pageKey >= 0) {
        if (PageStackNavigator *navigator = m_services.router->navigatorOf(m_config.pageKey)) {
            m_listeners.append(
                connect(navigator, &PageStackNavigator::popRefused, this, [this](int pageKey) {
                    // The navigator reports refusals with the key of the page concerned; only this
                    // page's own refusal becomes a back step.
                    if (pageKey == m_config.pageKey)
                        blocToBack();
                }));
        }
    }
    // Seeds the comparison in sync(), so visibilityChanged is emitted only if visibility differs
    // from what it was at construction.
    m_wasVisible = isVisibleNow();
    // After the page is laid out: the first frame may still be building it.
    QMetaObject::invokeMethod(this, &ZiruzIruzWebSurface::sync, Qt::QueuedConnection);
}

ZiruzIruzWebSurface::~ZiruzIruzWebSurface()
{
    // QObject would drop these connections only in its own destructor, after the members here are
    // destroyed. Cutting them first keeps sync() and syncSession() from running during the
    // teardown.
    for (const QMetaObject::Connection &listener : std::as_const(m_listeners))
        disconnect(listener);
    if (m_controller)
        m_controller->detach();
    // The member is emptied before the reply is completed, so code that resumes on the answer
    // finds no request still pending.
    if (std::optional<Completer<bool>> pending = std::exchange(m_pendingBack, std::nullopt))
        pending->safeComplete(false);
    // The router outlives the page, so a block must not stay behind under this page's key.
    if (m_services.router && m_config.pageKey >= 0)
        m_services.router->setPopBlocked(m_config.pageKey, false);
    m_slot.release();
    m_bloc->close();
}

ZiruzIruzWebHost *ZiruzIruzWebSurface::host() const
{
    return m_slot.host();
}

bool ZiruzIruzWebSurface::showsCover() const
{
    // Both flags are needed: once firstLoad is false, loading alone does not bring the cover back.
    return m_bloc->state().loading && m_bloc->state().firstLoad;
}

bool ZiruzIruzWebSurface::isPullVisible() const
{
    return m_bloc->state().pullDistance > 0 || m_bloc->state().refreshing;
}

double ZiruzIruzWebSurface::pullProgress() const
{
    // With PullFull at 80, a pull of 20 gives 0.25, while a pull of 120 gives 1.5 and is clamped
    // to 1.
    return std::clamp(m_bloc->state().pullDistance / PullFull, 0.0, 1.0);
}

bool ZiruzIruzWebSurface::interceptsBack() const
{
    return m_bloc->state().interceptBack;
}

bool ZiruzIruzWebSurface::isVisibleNow() const
{
    return m_presence.isVisible();
}

// Builds a fresh snapshot on each call, so an event carries the values of the moment it was added.
// Parts that have no source, such as the tokens of a member who is not signed in, keep the
// struct's defaults.
ZiruzIruzWebSession ZiruzIruzWebSurface::session() const
{
    ZiruzIruzWebSession session;
    if (const ZiruzIruzSession *app = m_services.session.get()) {
        if (const std::optional<std::pair<QString, QString>> signedIn = app->member()) {
            session.accessToken = signedIn->first;
            session.orviaId = signedIn->second;
        }
        const DeviceConnection device = app->device();
        session.deviceIp = device.ip.value_or(QString());
        session.deviceToken = device.orviaToken;
        session.controlBase = device.controlApiBase();
    }
    // Until the genre bloc is set and has loaded, genreIds stays at its default.
    if (m_genres && m_genres->state().isLoaded())
        session.genreIds = m_genres->state().preferred;
    const ZiruzIruzWebLanguage language
        = ziruzIruzWebLanguageOf(localeOf(m_services.session.get()));
    session.langCd = language.langCd;
    session.languageValue = language.languageValue;
    if (m_services.router && m_config.pageKey >= 0) {
        const PageStackNavigator *navigator = m_services.router->navigatorOf(m_config.pageKey);
        // A page key with no navigator counts as unable to pop.
        session.routerCanPop = navigator && navigator->canPop();
    }
    return session;
}

void ZiruzIruzWebSurface::setGenreBloc(ZiruzIruzGenreBloc *genres)
{
    m_genres = genres;
}

void ZiruzIruzWebSurface::setCurrentTab(int index)
{
    if (m_presence.setCurrentTab(index))
        sync();
}

void ZiruzIruzWebSurface::setRouteCurrent(bool current)
{
    if (m_presence.setRouteCurrent(current))
        sync();
}

// Both values are stored before the single sync(), so no host is made from a mix of a new tab and
// an old route flag. sync() runs here whatever the two setters return.
void ZiruzIruzWebSurface::attachView(QQuickItem *item, int currentTab, bool routeCurrent)
{
    m_viewItem = item;
    m_presence.setCurrentTab(currentTab);
    m_presence.setRouteCurrent(routeCurrent);
    sync();
}

QUrl ZiruzIruzWebSurface::engineUrl() const
{
    return m_slot.engineUrl();
}

QVariantMap ZiruzIruzWebSurface::engineProperties() const
{
    return m_slot.engineProperties();
}

// Can be called at any time: it announces a visibility change once and makes a host only when the
// view is visible, its route is current and the slot allows one. Becoming hidden releases nothing.
void ZiruzIruzWebSurface::sync()
{
    const bool visible = isVisibleNow();
    if (visible != m_wasVisible) {
        m_wasVisible = visible;
        Q_EMIT visibilityChanged();
    }
    if (!visible || !m_presence.isRouteCurrent() || !m_slot.canMake())
        return;
    // QCoro tasks start running at once, so make() has already been called when this line returns
    // and a following sync() meets the updated slot.
    detach(createHost(this), u"ziruzIruz.webHost"_s);
}

// Takes one of two ways. A host that came up but whose page failed is kept and asked for the start
// page again; with no host at all, a new one is made. Unlike sync(), it does not check visibility.
void ZiruzIruzWebSurface::retry()
{
    if (m_slot.host() && m_ready && m_slot.hasFailed()) {
        m_slot.setFailed(false);
        Q_EMIT statusChanged();
        m_bloc->add(ZiruzIruzWebLoadUrl{m_config.startUrl, session()});
        return;
    }
    // A host that is still coming up is left to finish.
    if (m_slot.host() || m_slot.isInitializing())
        return;
    m_slot.setFailed(false);
    Q_EMIT statusChanged();
    detach(createHost(this), u"ziruzIruz.webHostRetry"_s);
}

// Static, with a QPointer instead of this, because the surface can be destroyed while the host
// starts. It makes the host, announces it, waits for it to start and only then asks for the start
// page.
QCoro::Task<> ZiruzIruzWebSurface::createHost(QPointer<ZiruzIruzWebSurface> self)
{
    QPointer<ZiruzIruzWebSurface> guard = self;
    // The host these callbacks are for, once it is made.
    auto made = std::make_shared<QPointer<ZiruzIruzWebHost>>();
    ZiruzIruzWebHost::Callbacks callbacks{
        .onMessage = ZiruzIruzWebHostSlot::readLater(
            self, [guard](const QString &text) { guard->onMessageText(text); }),
        .onPageStarted =
            [guard](const QString &url) {
                if (guard)
                    guard->m_bloc->add(ZiruzIruzWebPageStarted{url});
            },
        .onPageFinished =
            [guard](const QString &url) {
                if (!guard)
                    return;
                // The back state is synced after each finished page, since the load may have
                // changed what the host can go back to.
                guard->m_bloc->add(ZiruzIruzWebPageFinished{url, guard->session()});
                guard->syncBackState();
            },
        .onLoadFailed =
            [guard] {
                // A first page that cannot be shown: the failure panel, whose retry loads it again.
                if (guard && guard->m_bloc->state().firstLoad && !guard->m_slot.hasFailed()) {
                    guard->m_slot.setFailed(true);
                    Q_EMIT guard->statusChanged();
                }
            },
        .onPageGone =
            [guard] {
                // However well it had loaded, the page is gone: the failure panel, whose retry
                // loads the start page again.
                if (guard && !guard->m_slot.hasFailed()) {
                    guard->m_slot.setFailed(true);
                    Q_EMIT guard->statusChanged();
                }
            },
        .onFirstLoadHung =
            [guard, made] {
                // Once the host's own load has returned.
                if (!guard)
                    return;
                // The queued call also keeps the host from being released inside its own callback.
                // It remembers which host was stuck.
                QMetaObject::invokeMethod(
                    guard.data(),
                    [guard, stuck = *made] {
                        // By the time this runs another host may be in the slot; the comparison
                        // keeps a late report from throwing that one away.
                        if (guard && stuck && guard->m_slot.host() == stuck)
                            guard->renewStuckHost();
                    },
                    Qt::QueuedConnection);
            },
    };
    // The callbacks have to exist before the host does, so they share the made pointer, which is
    // filled right after this call. A hung report raised before that would carry null and be
    // ignored.
    ZiruzIruzWebHost *host = self->m_slot.make(std::move(callbacks),
        {.webOrigin = ziruzIruzWebOrigin(self->m_services.webBase),
            .bridgeScript = ziruzIruzInjectedScript()},
        self);
    *made = host;
    // Cleared before the signal, so that a handler of hostChanged reading isReady() does not see
    // the value of an earlier host.
    self->m_ready = false;
    Q_EMIT self->hostChanged();
    QPointer<ZiruzIruzWebHost> guardedHost = host;
    QCoro::Task<bool> starting = ZiruzIruzWebHostSlot::start(host, u"ziruzIruz.webInit"_s);
    const bool started = co_await std::move(starting);
    // After the wait the surface may be gone, the host may be gone, or renewStuckHost() may have
    // released it. self is tested first because the last test reads through it. A host that no
    // longer belongs to the slot is disposed of here.
    if (!self || !guardedHost || self->m_slot.host() != guardedHost) {
        if (guardedHost)
            guardedHost->disposeLater();
        co_return;
    }
    // Both signals are needed: the engine properties follow hostChanged, while the failed flag
    // follows statusChanged.
    if (!started) {
        self->m_slot.fail(guardedHost);
        Q_EMIT self->hostChanged();
        Q_EMIT self->statusChanged();
        co_return;
    }
    self->m_slot.markUp();
    // Must be true before the load event below is added. onBlocState() drops effects while m_ready
    // is false, yet still records their number, so a load effect arriving too early would never
    // run.
    self->m_ready = true;
    Q_EMIT self->statusChanged();
    const QString start = self->m_config.startUrl;
    // The bloc got this event in the constructor too; it is sent again for each host that comes
    // up.
    self->m_bloc->add(ZiruzIruzWebStarted{start});
    self->m_bloc->add(ZiruzIruzWebLoadUrl{start, self->session()});
}

// The engine now and then leaves a fresh view stuck however often its first page is asked
// again, while a view of its own loads the page. One view is made anew; when that one is stuck
// too, the failure panel shows, whose retry makes another.
void ZiruzIruzWebSurface::renewStuckHost()
{
    // The slot is emptied first, so that sync() at the end can make the replacement.
    m_slot.release();
    m_ready = false;
    // exchange() returns the old value: false on the first call, which goes on to a new host, and
    // true on later ones, which show the failure. The flag is not reset, so a host made by retry()
    // that hangs goes straight to the panel.
    if (std::exchange(m_renewedStuckHost, true)) {
        m_slot.setFailed(true);
        Q_EMIT hostChanged();
        Q_EMIT statusChanged();
        return;
    }
    Q_EMIT hostChanged();
    Q_EMIT statusChanged();
    // If the page is off screen now, no host is made here; a later sync() does it once the page
    // shows again.
    sync();
}

void ZiruzIruzWebSurface::onBlocState()
{
    const ZiruzIruzWebState &state = m_bloc->state();
    // The router's block follows interceptBack on every state change, whether or not an effect
    // comes with it.
    if (m_services.router && m_config.pageKey >= 0)
        m_services.router->setPopBlocked(m_config.pageKey, state.interceptBack);
    Q_EMIT pageChanged();
    // A state can still carry an effect that has already run. Only a changed number marks a new
    // one, so other state changes do not repeat it.
    if (state.effectSeq == m_lastEffectSeq)
        return;
    // Stored before the effect runs, because runEffect() can add bloc events, and a state change
    // they cause must not start the same effect again.
    m_lastEffectSeq = state.effectSeq;
    // Effects that come before the view is there are dropped.
    if (!m_slot.host() || !m_ready || !state.effect)
        return;
    runEffect(*state.effect);
}

// Called only from onBlocState(), which has checked that there is a ready host, so host is used
// without a test. Work that takes time is detached and does not hold up the bloc.
void ZiruzIruzWebSurface::runEffect(const ZiruzIruzWebEffect &effect)
{
    QPointer<ZiruzIruzWebHost> host = m_slot.host();
    if (std::get_if<ZiruzIruzWebGoBackWebViewEffect>(&effect)) {
        goBackNow();
    } else if (const auto *web = std::get_if<ZiruzIruzWebNavigateWebEffect>(&effect)) {
        // A missing title is passed as an invalid QVariant, so the route still finds the key in
        // the map.
        navigate(u"/orvia_tube/web"_s,
            QVariantMap{{u"url"_s, web->url},
                {u"title"_s, web->title ? QVariant(*web->title) : QVariant()},
                {u"fullpage"_s, web->fullPage}});
    } else if (const auto *channel = std::get_if<ZiruzIruzWebNavigateChannelEffect>(&effect)) {
        detach(openChannel(this, channel->channelId), u"ziruzIruz.webChannel"_s);
    } else if (const auto *js = std::get_if<ZiruzIruzWebRunJsEffect>(&effect)) {
        detach(runThenTell(host, this, js->script), u"ziruzIruz.webRunJs"_s);
    } else if (std::get_if<ZiruzIruzWebReloadEffect>(&effect)) {
        host->reload();
    } else if (const auto *load = std::get_if<ZiruzIruzWebLoadUrlEffect>(&effect)) {
        // The load is only started here. The back state synced next is that of the moment, and
        // onPageFinished syncs it again.
        detach(host->loadUrl(load->url), u"ziruzIruz.webLoad"_s);
        syncBackState();
    } else if (const auto *toast = std::get_if<ZiruzIruzWebShowToastEffect>(&effect)) {
        if (m_services.toasts)
            m_services.toasts->showKey(toast->messageKey);
    } else if (std::get_if<ZiruzIruzWebOpenMyPlaylistsEffect>(&effect)) {
        const ContentAllSource source{
            .kind = ContentAllViewAll{ContentViewAll{u"my/playlists"_s, {}}}};
        navigate(u"/orvia_tube/my/all"_s,
            viewAllRouteExtra(QVariant::fromValue(source), qtTrId("orvia_tube_my_playlists")));
    } else if (const auto *post = std::get_if<ZiruzIruzWebPostWebMessageEffect>(&effect)) {
        // Unlike the run-script effect, this one does not tell the bloc when the script is done.
        detach(host->runJs(ziruzIruzDispatchScript(post->object)), u"ziruzIruz.webPost"_s);
    } else if (const auto *play = std::get_if<ZiruzIruzWebPlayQueueEffect>(&effect)) {
        detach(m_bloc->handlePlayQueueEffect(*play), u"ziruzIruz.webPlay"_s);
    } else if (const auto *sheet = std::get_if<ZiruzIruzWebShowMoreSheetEffect>(&effect)) {
        // m_viewItem is null until attachView() has been called, or once the item is gone.
        m_sheet.open(*sheet, m_viewItem);
    }
}

// Text that is not a JSON object is ignored. A dismissal is handled here because the sheet belongs
// to the surface; other objects go to the bloc with a fresh session.
void ZiruzIruzWebSurface::onMessageText(const QString &text)
{
    const std::optional<Json> message = parseJson(text);
    if (!message || !message->is_object())
        return;
    if (memberText(*message, "type") == u"MorePopupDismiss") {
        m_sheet.dismiss();
        return;
    }
    m_bloc->add(ZiruzIruzWebBridgeMessage{*message, session()});
}

void ZiruzIruzWebSurface::syncBackState()
{
    if (ZiruzIruzWebHost *host = m_slot.host())
        m_bloc->add(ZiruzIruzWebBackInterceptSync{host->canGoBack(), session()});
}

// A changed locale is reported before the session itself, and both events carry the full snapshot.
// A member signing in without a language change causes only the second event.
void ZiruzIruzWebSurface::syncSession()
{
    const QLocale now = localeOf(m_services.session.get());
    if (now != m_locale) {
        m_locale = now;
        m_bloc->add(ZiruzIruzWebLocaleChanged{session()});
    }
    m_bloc->add(ZiruzIruzWebSessionSync{session()});
}

// With a controller the request makes a round trip: its goBack() calls requestBack() with a reply,
// which goBackNow() completes. Without one nobody waits for an answer.
void ZiruzIruzWebSurface::blocToBack()
{
    if (m_controller) {
        detach(m_controller->goBack(), u"ziruzIruz.webBack"_s);
        return;
    }
    requestBack(std::nullopt);
}

void ZiruzIruzWebSurface::requestBack(std::optional<Completer<bool>> reply)
{
    // Only one request is kept. The older one is answered with false, so that its waiting
    // coroutine can end.
    if (std::optional<Completer<bool>> older = std::exchange(m_pendingBack, reply))
        older->safeComplete(false);
    m_bloc->add(ZiruzIruzWebBackRequested{session(), reply});
}

bool ZiruzIruzWebSurface::takesBack() const
{
    const ZiruzIruzWebHost *host = m_slot.host();
    return m_presence.isOnScreen() && m_ready && host && host->canGoBack();
}

// Carries out the step back the bloc decided on: first in the page's own history, otherwise by
// popping the route. With neither possible the answer is false.
void ZiruzIruzWebSurface::goBackNow()
{
    bool wentBack = false;
    if (ZiruzIruzWebHost *host = m_slot.host(); host && host->canGoBack()) {
        host->goBack();
        syncBackState();
        wentBack = true;
    } else if (m_services.router && m_config.pageKey >= 0) {
        PageStackNavigator *navigator = m_services.router->navigatorOf(m_config.pageKey);
        // Pops only while this page is on top; otherwise a late effect would close a page opened
        // over it.
        if (navigator && navigator->canPop() && navigator->top()
            && navigator->top()->key == m_config.pageKey) {
            // onBlocState() may have blocked this page, and a blocked pop would be refused and
            // come back as another back request.
            m_services.router->setPopBlocked(m_config.pageKey, false);
            wentBack = navigator->pop();
        }
    }
    if (std::optional<Completer<bool>> pending = std::exchange(m_pendingBack, std::nullopt))
        pending->safeComplete(wentBack);
    // The controller keeps its own copy of the reply, and this call clears it.
    if (m_controller)
        m_controller->completeBack(wentBack);
}

void ZiruzIruzWebSurface::navigate(const QString &location, const QVariant &extra)
{
    if (m_services.router)
        detach(m_services.router->push(location, extra), u"ziruzIruz.webNavigate"_s);
}

QCoro::Task<> ZiruzIruzWebSurface::openChannel(
    QPointer<ZiruzIruzWebSurface> self, QString channelId)
{
    // Without a navigation service the channel opens unchecked. With one, an unavailable channel
    // opens nothing.
    if (self->m_services.navigation) {
        QCoro::Task<bool> checking = self->m_services.navigation->channelAvailable(channelId);
        const bool available = co_await std::move(checking);
        if (!self || !available)
            co_return;
    }
    self->navigate(u"/orvia_tube/channel"_s, channelId);
}

} // namespace orvia

#include "moc_ziruz_iruz_web_surface.cpp"

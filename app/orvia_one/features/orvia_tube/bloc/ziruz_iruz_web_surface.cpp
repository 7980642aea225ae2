#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_surface.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_genre_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_contract.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host.h"
#include "orvia_one/router/content_all_route.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/shell/desktop_zoom.h"
#include "orvia_one/shared/web_view/webview_controller.h"
#include "sources/content_repository.h"
#include "sources/tube_member_content.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

#include <cmath>
#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A playlist of the page as a content item: its "id", else "url" (else, with `fallbacks`,
// the first video's id), its "title" or "name" (or the first video's title), its picture.
std::optional<ContentItem> playlistItem(const Json &playlist, const QList<ContentItem> &videos,
    const QList<Json> &tracks, bool fallbacks)
{
    QString id = firstNonBlankMemberText(playlist, {"id", "url"});
    if (id.isEmpty() && !fallbacks)
        return std::nullopt;
    if (id.isEmpty() && !videos.isEmpty())
        id = videos.constFirst().id;
    QString title = firstNonBlankMemberText(playlist, {"title", "name"});
    if (title.isEmpty() && fallbacks && !videos.isEmpty())
        title = videos.constFirst().title;
    Json raw = playlist;
    raw["source"] = "ZIRUZIRUZ";
    if (fallbacks) {
        Json list = Json::array();
        for (const Json &track : tracks)
            list.push_back(track);
        raw["tracks"] = std::move(list);
    }
    ContentItem item;
    item.id = id;
    item.title = title;
    item.kind = ContentItemKind::playlist;
    const QString image = firstNonBlankMemberText(playlist, {"thumbnail", "imageUrl"});
    if (!image.isEmpty())
        item.imageUrl = image;
    item.raw = std::move(raw);
    return item;
}

Json trackArray(const QList<Json> &tracks)
{
    Json list = Json::array();
    for (const Json &track : tracks)
        list.push_back(track);
    return list;
}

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
    return session ? session->locale() : QLocale();
}

// The state holder's reads and reports of the stored playlist view, through the app's; none
// without it.
std::function<bool()> listModeOf(const std::shared_ptr<ZiruzIruzPlaylistView> &view)
{
    if (!view)
        return {};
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

// The page screen's controller

ZiruzIruzWebViewController::ZiruzIruzWebViewController(QObject *parent) : QObject(parent)
{ }

ZiruzIruzWebViewController::~ZiruzIruzWebViewController()
{
    completeBack(false);
}

void ZiruzIruzWebViewController::attach(ZiruzIruzWebSurface *surface)
{
    m_surface = surface;
}

void ZiruzIruzWebViewController::detach()
{
    m_surface = nullptr;
    completeBack(false);
}

QCoro::Task<bool> ZiruzIruzWebViewController::goBack()
{
    if (!m_surface)
        co_return false;
    completeBack(false);
    Completer<bool> reply;
    m_pending = reply;
    m_surface->requestBack(reply);
    QCoro::Task<bool> answer = reply.future();
    co_return co_await std::move(answer);
}

void ZiruzIruzWebViewController::completeBack(bool value)
{
    if (std::optional<Completer<bool>> pending = std::exchange(m_pending, std::nullopt))
        pending->safeComplete(value);
}

void ZiruzIruzWebViewController::blocToGoBack()
{
    ::orvia::detach(goBack(), u"ziruzIruz.webBack"_s);
}

// The web view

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
    , m_locale(localeOf(services.session.get()))
{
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
    if (m_services.router && m_config.pageKey >= 0) {
        if (PageStackNavigator *navigator = m_services.router->navigatorOf(m_config.pageKey)) {
            m_listeners.append(
                connect(navigator, &PageStackNavigator::popRefused, this, [this](int pageKey) {
                    if (pageKey == m_config.pageKey)
                        blocToBack();
                }));
        }
    }
    m_wasVisible = isVisibleNow();
    // After the page is laid out: the first frame may still be building it.
    QMetaObject::invokeMethod(this, &ZiruzIruzWebSurface::sync, Qt::QueuedConnection);
}

ZiruzIruzWebSurface::~ZiruzIruzWebSurface()
{
    for (const QMetaObject::Connection &listener : std::as_const(m_listeners))
        disconnect(listener);
    if (m_controller)
        m_controller->detach();
    if (std::optional<Completer<bool>> pending = std::exchange(m_pendingBack, std::nullopt))
        pending->safeComplete(false);
    if (m_services.router && m_config.pageKey >= 0)
        m_services.router->setPopBlocked(m_config.pageKey, false);
    releaseHost();
    m_bloc->close();
}

void ZiruzIruzWebSurface::releaseHost()
{
    if (!m_host)
        return;
    // The view leaves the screen with its page; its host goes two frames later.
    ZiruzIruzWebHost *host = m_host;
    m_host = nullptr;
    host->setParent(nullptr);
    host->disposeLater();
}

ZiruzIruzWebHost *ZiruzIruzWebSurface::host() const
{
    return m_host;
}

bool ZiruzIruzWebSurface::showsCover() const
{
    return m_bloc->state().loading && m_bloc->state().firstLoad;
}

bool ZiruzIruzWebSurface::isPullVisible() const
{
    return m_bloc->state().pullDistance > 0 || m_bloc->state().refreshing;
}

double ZiruzIruzWebSurface::pullProgress() const
{
    return std::clamp(m_bloc->state().pullDistance / PullFull, 0.0, 1.0);
}

bool ZiruzIruzWebSurface::interceptsBack() const
{
    return m_bloc->state().interceptBack;
}

bool ZiruzIruzWebSurface::isVisibleNow() const
{
    if (!m_services.branches || m_services.branches->index() != Branch)
        return false;
    return m_config.tabIndex < 0 || m_currentTab < 0 || m_currentTab == m_config.tabIndex;
}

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
    if (m_genres && m_genres->state().isLoaded())
        session.genreIds = m_genres->state().preferred;
    const ZiruzIruzWebLanguage language
        = ziruzIruzWebLanguageOf(localeOf(m_services.session.get()));
    session.langCd = language.langCd;
    session.languageValue = language.languageValue;
    if (m_services.router && m_config.pageKey >= 0) {
        const PageStackNavigator *navigator = m_services.router->navigatorOf(m_config.pageKey);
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
    if (m_currentTab == index)
        return;
    m_currentTab = index;
    sync();
}

void ZiruzIruzWebSurface::setRouteCurrent(bool current)
{
    if (m_routeCurrent == current)
        return;
    m_routeCurrent = current;
    sync();
}

void ZiruzIruzWebSurface::attachView(QQuickItem *item, int currentTab, bool routeCurrent)
{
    m_viewItem = item;
    m_currentTab = currentTab;
    m_routeCurrent = routeCurrent;
    sync();
}

QUrl ZiruzIruzWebSurface::engineUrl() const
{
    if (!m_host)
        return {};
    return m_services.engineView.isEmpty()
        ? QUrl(u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzWebEngineView.qml"_s)
        : m_services.engineView;
}

QVariantMap ZiruzIruzWebSurface::engineProperties() const
{
    if (!m_host)
        return {};
    return {{u"controller"_s, QVariant::fromValue<QObject *>(m_host->controllerObject())}};
}

void ZiruzIruzWebSurface::sync()
{
    const bool visible = isVisibleNow();
    if (visible != m_wasVisible) {
        m_wasVisible = visible;
        Q_EMIT visibilityChanged();
    }
    if (!visible || !m_routeCurrent || m_host || m_initializing || m_failed)
        return;
    detach(createHost(this), u"ziruzIruz.webHost"_s);
}

void ZiruzIruzWebSurface::retry()
{
    if (m_host && m_ready && m_failed) {
        m_failed = false;
        Q_EMIT statusChanged();
        m_bloc->add(ZiruzIruzWebLoadUrl{m_config.startUrl, session()});
        return;
    }
    if (m_host || m_initializing)
        return;
    m_failed = false;
    Q_EMIT statusChanged();
    detach(createHost(this), u"ziruzIruz.webHostRetry"_s);
}

QCoro::Task<> ZiruzIruzWebSurface::createHost(QPointer<ZiruzIruzWebSurface> self)
{
    self->m_initializing = true;
    const ZiruzIruzWebServices &services = self->m_services;
    QPointer<ZiruzIruzWebSurface> guard = self;
    // The host these callbacks are for, once it is made.
    auto made = std::make_shared<QPointer<ZiruzIruzWebHost>>();
    ZiruzIruzWebHost::Callbacks callbacks{
        .onMessage =
            [guard](const QString &text) {
                // Read after the view's own handler returned, never inside it.
                if (guard) {
                    QMetaObject::invokeMethod(
                        guard.data(),
                        [guard, text] {
                            if (guard)
                                guard->onMessageText(text);
                        },
                        Qt::QueuedConnection);
                }
            },
        .onPageStarted =
            [guard](const QString &url) {
                if (guard)
                    guard->m_bloc->add(ZiruzIruzWebPageStarted{url});
            },
        .onPageFinished =
            [guard](const QString &url) {
                if (!guard)
                    return;
                guard->m_bloc->add(ZiruzIruzWebPageFinished{url, guard->session()});
                guard->syncBackState();
            },
        .onLoadFailed =
            [guard] {
                // A first page that cannot be shown: the failure panel, whose retry loads it again.
                if (guard && guard->m_bloc->state().firstLoad && !guard->m_failed) {
                    guard->m_failed = true;
                    Q_EMIT guard->statusChanged();
                }
            },
        .onPageGone =
            [guard] {
                // However well it had loaded, the page is gone: the failure panel, whose retry
                // loads the start page again.
                if (guard && !guard->m_failed) {
                    guard->m_failed = true;
                    Q_EMIT guard->statusChanged();
                }
            },
        .onFirstLoadHung =
            [guard, made] {
                // Once the host's own load has returned.
                if (!guard)
                    return;
                QMetaObject::invokeMethod(
                    guard.data(),
                    [guard, stuck = *made] {
                        if (guard && stuck && guard->m_host == stuck)
                            guard->renewStuckHost();
                    },
                    Qt::QueuedConnection);
            },
    };
    auto *host = new ZiruzIruzWebHost(std::move(callbacks),
        {.controller = services.makeController ? services.makeController() : nullptr,
            .cookies = services.cookies,
            .clock = services.clock,
            .frameWait = services.frameWait,
            .webOrigin = ziruzIruzWebOrigin(services.webBase),
            .bridgeScript = ziruzIruzInjectedScript()},
        self);
    *made = host;
    self->m_host = host;
    self->m_ready = false;
    Q_EMIT self->hostChanged();
    QPointer<ZiruzIruzWebHost> guardedHost = host;
    bool failed = false;
    try {
        QCoro::Task<> starting = host->initialize();
        co_await std::move(starting);
    } catch (...) {
        logCaught(u"ziruzIruz.webInit"_s, std::current_exception());
        failed = true;
    }
    if (!self || !guardedHost || self->m_host != guardedHost) {
        if (guardedHost)
            guardedHost->disposeLater();
        co_return;
    }
    self->m_initializing = false;
    if (failed) {
        self->m_host = nullptr;
        guardedHost->setParent(nullptr);
        guardedHost->disposeLater();
        self->m_failed = true;
        Q_EMIT self->hostChanged();
        Q_EMIT self->statusChanged();
        co_return;
    }
    self->m_ready = true;
    Q_EMIT self->statusChanged();
    const QString start = self->m_config.startUrl;
    self->m_bloc->add(ZiruzIruzWebStarted{start});
    self->m_bloc->add(ZiruzIruzWebLoadUrl{start, self->session()});
}

// The engine now and then leaves a fresh view stuck however often its first page is asked
// again, while a view of its own loads the page. One view is made anew; when that one is stuck
// too, the failure panel shows, whose retry makes another.
void ZiruzIruzWebSurface::renewStuckHost()
{
    releaseHost();
    m_ready = false;
    if (std::exchange(m_renewedStuckHost, true)) {
        m_failed = true;
        Q_EMIT hostChanged();
        Q_EMIT statusChanged();
        return;
    }
    Q_EMIT hostChanged();
    Q_EMIT statusChanged();
    sync();
}

void ZiruzIruzWebSurface::onBlocState()
{
    const ZiruzIruzWebState &state = m_bloc->state();
    if (m_services.router && m_config.pageKey >= 0)
        m_services.router->setPopBlocked(m_config.pageKey, state.interceptBack);
    Q_EMIT pageChanged();
    if (state.effectSeq == m_lastEffectSeq)
        return;
    m_lastEffectSeq = state.effectSeq;
    // Effects that come before the view is there are dropped.
    if (!m_host || !m_ready || !state.effect)
        return;
    runEffect(*state.effect);
}

void ZiruzIruzWebSurface::runEffect(const ZiruzIruzWebEffect &effect)
{
    QPointer<ZiruzIruzWebHost> host = m_host;
    if (std::get_if<ZiruzIruzWebGoBackWebViewEffect>(&effect)) {
        goBackNow();
    } else if (const auto *web = std::get_if<ZiruzIruzWebNavigateWebEffect>(&effect)) {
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
        detach(host->runJs(ziruzIruzDispatchScript(post->object)), u"ziruzIruz.webPost"_s);
    } else if (const auto *play = std::get_if<ZiruzIruzWebPlayQueueEffect>(&effect)) {
        detach(m_bloc->handlePlayQueueEffect(*play), u"ziruzIruz.webPlay"_s);
    } else if (const auto *sheet = std::get_if<ZiruzIruzWebShowMoreSheetEffect>(&effect)) {
        showMoreSheet(*sheet);
    }
}

void ZiruzIruzWebSurface::onMessageText(const QString &text)
{
    const std::optional<Json> message = parseJson(text);
    if (!message || !message->is_object())
        return;
    if (memberText(*message, "type") == u"MorePopupDismiss") {
        if (m_sheetOpen) {
            m_sheetOpen = false;
            if (m_services.moreSheet)
                m_services.moreSheet->dismissOpenSheet();
        }
        return;
    }
    m_bloc->add(ZiruzIruzWebBridgeMessage{*message, session()});
}

void ZiruzIruzWebSurface::syncBackState()
{
    if (m_host)
        m_bloc->add(ZiruzIruzWebBackInterceptSync{m_host->canGoBack(), session()});
}

void ZiruzIruzWebSurface::syncSession()
{
    const QLocale now = localeOf(m_services.session.get());
    if (now != m_locale) {
        m_locale = now;
        m_bloc->add(ZiruzIruzWebLocaleChanged{session()});
    }
    m_bloc->add(ZiruzIruzWebSessionSync{session()});
}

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
    if (std::optional<Completer<bool>> older = std::exchange(m_pendingBack, reply))
        older->safeComplete(false);
    m_bloc->add(ZiruzIruzWebBackRequested{session(), reply});
}

void ZiruzIruzWebSurface::goBackNow()
{
    bool wentBack = false;
    if (m_host && m_host->canGoBack()) {
        m_host->goBack();
        syncBackState();
        wentBack = true;
    } else if (m_services.router && m_config.pageKey >= 0) {
        PageStackNavigator *navigator = m_services.router->navigatorOf(m_config.pageKey);
        if (navigator && navigator->canPop() && navigator->top()
            && navigator->top()->key == m_config.pageKey) {
            m_services.router->setPopBlocked(m_config.pageKey, false);
            wentBack = navigator->pop();
        }
    }
    if (std::optional<Completer<bool>> pending = std::exchange(m_pendingBack, std::nullopt))
        pending->safeComplete(wentBack);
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
    if (self->m_services.navigation) {
        QCoro::Task<bool> checking = self->m_services.navigation->channelAvailable(channelId);
        const bool available = co_await std::move(checking);
        if (!self || !available)
            co_return;
    }
    self->navigate(u"/orvia_tube/channel"_s, channelId);
}

std::optional<QPointF> ZiruzIruzWebSurface::sheetAnchorInView(
    std::optional<double> x, std::optional<double> y, double zoom, bool viewHasSize)
{
    if (!x || !y || !viewHasSize)
        return std::nullopt;
    QPointF point(*x, *y);
    if (zoom > 0 && std::abs(zoom - 1.0) > 0.001)
        point /= zoom;
    return point;
}

void ZiruzIruzWebSurface::showMoreSheet(const ZiruzIruzWebShowMoreSheetEffect &effect)
{
    const bool hasSize = m_viewItem && m_viewItem->width() > 0 && m_viewItem->height() > 0;
    std::optional<QPointF> anchor = sheetAnchorInView(
        effect.x, effect.y, m_services.zoom ? m_services.zoom->level() : 1.0, hasSize);
    if (anchor && m_viewItem)
        anchor = m_viewItem->mapToScene(*anchor);
    detach(runSheet(this, effect, anchor), u"ziruzIruz.webSheet"_s);
}

QCoro::Task<> ZiruzIruzWebSurface::runSheet(QPointer<ZiruzIruzWebSurface> self,
    ZiruzIruzWebShowMoreSheetEffect effect, std::optional<QPointF> anchor)
{
    ContentMoreSheet *sheet = self->m_services.moreSheet;
    if (!sheet || !self->m_services.tube || !self->m_services.router)
        co_return;
    const QList<ContentItem> videos = ZiruzIruzDto::items(trackArray(effect.tracks));
    std::optional<ContentItem> item;
    std::optional<ContentItem> parent;
    int index = 0;
    if (effect.playlistFlag) {
        item = playlistItem(effect.playlist.value_or(Json::object()), videos, effect.tracks, true);
    } else {
        if (videos.isEmpty())
            co_return;
        index = effect.position >= 0 && effect.position < videos.size() ? effect.position : 0;
        item = videos.at(index);
        if (effect.playlist)
            parent = playlistItem(*effect.playlist, videos, effect.tracks, false);
    }
    if (!item)
        co_return;
    QPointer<ZiruzIruzWebHost> host = self->m_host;
    self->m_sheetOpen = true;
    if (host) {
        QCoro::Task<> installing = host->runJs(ziruzIruzOutsideTapScript());
        co_await std::move(installing);
        if (!self)
            co_return;
    }
    const ContentProvider provider = ziruzIruzMyContentProvider(*self->m_services.tube);
    MoreSheetRequest request{.anchor = anchor,
        .actionsProvider = provider,
        .screenProvider = provider,
        .index = effect.playlistFlag ? std::optional<int>() : std::optional<int>(index),
        .siblings = effect.playlistFlag ? std::optional<QList<ContentItem>>() : videos,
        .parentPlaylist = parent};
    try {
        QCoro::Task<> showing = sheet->showContentMoreSheet(
            self->m_services.router->contextOf(self->m_config.pageKey), *item, std::move(request));
        co_await std::move(showing);
    } catch (...) {
        logCaught(u"ziruzIruz.webSheet"_s, std::current_exception());
    }
    if (!self)
        co_return;
    self->m_sheetOpen = false;
    if (self->m_host) {
        QCoro::Task<> removing = self->m_host->runJs(ziruzIruzOutsideTapRemovalScript());
        co_await std::move(removing);
    }
}

} // namespace orvia

#include "moc_ziruz_iruz_web_surface.cpp"

/*
 * Keeps one web view on the outside video site and decides when a cover hides it. sync() starts
 * the host once the tab is on screen; the host's callbacks then sort addresses through m_urls and
 * pass events to m_bloc. The answers come back through onBlocState() as effects, which runEffect()
 * carries out on the host. The cover is worked out from several flags, so whoever changes one
 * emits changed() for QML to read it again. Work that waits runs in static coroutines holding a
 * QPointer, because the surface can be destroyed while they are suspended.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_surface.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_cookie_store.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_scripts.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/web_view/webview_controller.h"
#include "sources/content_repository.h"
#include "sources/tube_member_content.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isAboutUrl(const QString &url)
{
    return url.startsWith(u"about:"_s);
}

// The state holder's read of the play type, through the app's session; none without it.
std::function<int()> playTypeOf(const std::shared_ptr<ZiruzIruzSession> &session)
{
    if (!session)
        return {};
    // The lambda holds its own shared pointer, so the session lives as long as the reader does.
    return [session] { return session->playType(); };
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The calls to the tube source are chosen in order: explicit tubeCalls win, then calls over the
// given source, then an empty set. m_services is declared before the other members, so it is
// filled before they are built.
ZiruzIruzYoutubeSurface::ZiruzIruzYoutubeSurface(
    const ZiruzIruzYoutubeServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_urls(services.site)
    , m_bloc(std::make_unique<ZiruzIruzYoutubeBloc>(
          ZiruzIruzYoutubeBloc::Inputs{.tube = services.tubeCalls ? *services.tubeCalls
                  : services.tube ? ZiruzIruzYoutubeBloc::Tube::over(*services.tube)
                                  : ZiruzIruzYoutubeBloc::Tube{},
              .clock = services.clock,
              .site = services.site,
              .playType = playTypeOf(services.session)}))
    , m_slot({.makeController = services.makeController,
          .cookies = services.cookies,
          .clock = services.clock,
          .frameWait = services.frameWait,
          .engineView = services.engineView})
    , m_presence(services.branches, TabIndex)
    , m_shortsExit(services.clock, services.toasts)
{
    // Connected before the first event is added, so a state change that event causes is not
    // missed.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &ZiruzIruzYoutubeSurface::onBlocState);
    m_bloc->add(ZiruzIruzYoutubeStarted{});
    if (m_services.branches) {
        m_branchListener = connect(m_services.branches, &CurrentBranchTracker::indexChanged, this,
            &ZiruzIruzYoutubeSurface::sync);
    }
    // Queued, so the first sync runs from the event loop after construction, when the owner has
    // had a chance to connect to changed().
    QMetaObject::invokeMethod(this, &ZiruzIruzYoutubeSurface::sync, Qt::QueuedConnection);
}

// The order matters: the branch listener, the watchdog and the host can all lead back into this
// object or its state holder, so they are stopped before the holder is closed.
ZiruzIruzYoutubeSurface::~ZiruzIruzYoutubeSurface()
{
    disconnect(m_branchListener);
    m_watchdog.cancel();
    m_slot.release();
    m_bloc->close();
}

ZiruzIruzWebHost *ZiruzIruzYoutubeSurface::host() const
{
    return m_slot.host();
}

bool ZiruzIruzYoutubeSurface::isVisibleNow() const
{
    return m_presence.isVisible();
}

bool ZiruzIruzYoutubeSurface::showsCover() const
{
    const ZiruzIruzWebHost *host = m_slot.host();
    // A missing host or an empty address counts as no page yet, unless content was already shown
    // or a sign-in page is open.
    const bool noPageYet
        = !m_onAuthPage && !m_contentShown && (!host || host->currentUrl().isEmpty());
    return m_logoutWaitVisible || noPageYet || m_shortsExit.coversPage() || m_pullRefreshing
        || m_coverVisible;
}

QString ZiruzIruzYoutubeSurface::viewKey() const
{
    // Reload key 2 with generation 1 gives "yt-webview-2-1"; a change of either number gives a new
    // key.
    return u"yt-webview-%1-%2"_s.arg(m_reloadKey).arg(m_generation);
}

QUrl ZiruzIruzYoutubeSurface::engineUrl() const
{
    return m_slot.engineUrl();
}

QVariantMap ZiruzIruzYoutubeSurface::engineProperties() const
{
    return m_slot.engineProperties();
}

bool ZiruzIruzYoutubeSurface::takesBack() const
{
    return isVisibleNow() && m_bloc->state().interceptBack;
}

// Read afresh for each bridge message that is passed on, so the state holder gets the device of
// that moment. Without an app session the result is an empty one.
ZiruzIruzYoutubeSession ZiruzIruzYoutubeSurface::session() const
{
    if (!m_services.session)
        return {};
    const DeviceConnection device = m_services.session->device();
    return {.controlApiBase = device.controlApiBase(), .orviaToken = device.orviaToken};
}

void ZiruzIruzYoutubeSurface::setCurrentTab(int index)
{
    if (m_presence.setCurrentTab(index))
        sync();
}

void ZiruzIruzYoutubeSurface::setRouteCurrent(bool current)
{
    if (m_presence.setRouteCurrent(current))
        sync();
}

void ZiruzIruzYoutubeSurface::setReloadKey(int key)
{
    // An unchanged key does nothing, so QML may report the same value again without losing the
    // cover and sign-in flags.
    if (m_reloadKey == key)
        return;
    // Stored before remount(), which emits changed(): a listener reading viewKey then must already
    // see the new key.
    m_reloadKey = key;
    remount();
    // The web view control is mounted anew under its new key.
    Q_EMIT changed();
}

// Brings the host in line with the tab's presence. It is called after presence changes, on retry
// and from remount(), so it has to bear repeated calls; canMake() decides whether a host is
// started.
void ZiruzIruzYoutubeSurface::sync()
{
    Q_EMIT changed();
    if (!m_presence.isOnScreen()) {
        // Going off screen leaves the host alone and just forgets that the tab was shown, so the
        // next sync on screen counts as a return.
        m_surfaceShown = false;
        return;
    }
    const bool wasShown = std::exchange(m_surfaceShown, true);
    if (m_slot.canMake()) {
        detach(createHost(this), u"ziruzIruz.youtubeHost"_s);
        return;
    }
    const ZiruzIruzWebHost *host = m_slot.host();
    // On a return to a tab whose host is already up, no new page report need follow, so the cover
    // is lifted here. Sign-in pages are left out because they have their own cover handling.
    if (host && !wasShown && !m_onAuthPage && host->isInitialized())
        markContentShown();
}

void ZiruzIruzYoutubeSurface::retry()
{
    // A present host or a start still under way makes a retry pointless. Otherwise the failure
    // mark is cleared before sync() asks canMake().
    if (m_slot.host() || m_slot.isInitializing())
        return;
    m_slot.setFailed(false);
    Q_EMIT changed();
    sync();
}

// Starts a host in steps: mount, engine start, cookies, then the event that lets the state holder
// begin. The part before the first co_await runs while the caller is still on the stack; after
// each wait both the surface and the host may be gone and are tested again.
QCoro::Task<> ZiruzIruzYoutubeSurface::createHost(QPointer<ZiruzIruzYoutubeSurface> self)
{
    const ZiruzIruzYoutubeSite &site = self->m_services.site;
    QPointer<ZiruzIruzWebHost> guardedHost = self->mountHost();
    QCoro::Task<bool> starting
        = ZiruzIruzWebHostSlot::start(guardedHost, u"ziruzIruz.youtubeInit"_s);
    const bool started = co_await std::move(starting);
    if (!self)
        co_return;
    if (!started || !guardedHost) {
        self->dropFailedHost(guardedHost);
        co_return;
    }
    // Cookies come before ControllerReady, so they are in place by the time the state holder hears
    // that it can use the site. A failure here does not stop the start.
    try {
        QCoro::Task<> dark = guardedHost->setCookie();
        co_await std::move(dark);
        if (self && self->m_services.cookieStore) {
            QCoro::Task<> warming = self->m_services.cookieStore->warm();
            co_await std::move(warming);
        }
    } catch (...) {
        // Cookies that cannot be planted leave the site signed out and light.
    }
    // The slot may hold another host, or none, after the waits; a start that no longer owns the
    // slot must not mark it as up.
    if (!self || !guardedHost || self->m_slot.host() != guardedHost)
        co_return;
    self->m_slot.markUp();
    // Listeners of changed() run at once and may cause a remount. If that raised the generation,
    // this start is out of date and stops before it reports to the state holder.
    const int generation = self->m_generation;
    self->m_slot.setFailed(false);
    Q_EMIT self->changed();
    if (self->m_generation != generation)
        co_return;
    self->m_bloc->add(ZiruzIruzYoutubeControllerReady{site.desktopHome()});
    // Restarted, so the first page gets the full 6000 ms whatever timer was running before.
    self->armWatchdog(true);
}

// Makes the host in the slot with callbacks that lead back to this surface. The callbacks hold a
// QPointer or go through the slot's helpers instead of owning the surface.
ZiruzIruzWebHost *ZiruzIruzYoutubeSurface::mountHost()
{
    const ZiruzIruzYoutubeServices &services = m_services;
    const ZiruzIruzYoutubeSite &site = services.site;
    QPointer<ZiruzIruzYoutubeSurface> guard = this;
    ZiruzIruzWebHost::Callbacks callbacks{
        .onMessage = ZiruzIruzWebHostSlot::readLater(
            this, [guard](const QString &text) { guard->onMessage(text); }),
        .onPageStarted
        = ZiruzIruzWebHostSlot::forward(this, &ZiruzIruzYoutubeSurface::onPageStarted),
        .onPageFinished
        = ZiruzIruzWebHostSlot::forward(this, &ZiruzIruzYoutubeSurface::onPageFinished),
        .onUrlChanged = ZiruzIruzWebHostSlot::forward(this, &ZiruzIruzYoutubeSurface::onUrlChanged),
        .onLoadCommit
        = ZiruzIruzWebHostSlot::forward(this, &ZiruzIruzYoutubeSurface::injectScripts),
        .onPageGone =
            [guard] {
                if (!guard)
                    return;
                // The timer goes first: if it fired later, it would mark content as shown for a
                // page that no longer exists.
                guard->m_watchdog.cancel();
                guard->m_coverVisible = false;
                guard->m_contentShown = false;
                guard->dropFailedHost(guard->m_slot.host());
            },
    };
    // The origin filter below captures its own copy of these rules, so it does not reach into the
    // surface.
    const ZiruzIruzYoutubeUtils urls(site);
    const QStringList origins = site.origins();
    // The list of origins must not be empty, since constFirst() reads its first entry.
    ZiruzIruzWebHost *host = m_slot.make(std::move(callbacks),
        {.webOrigin = origins.constFirst(),
            .bridgeScript = {},
            .scriptOrigins = origins,
            // Only frames of the site's own hosts may post: a page reached by a redirect or a
            // link to another site queues nothing on the streamer.
            .acceptsOrigin = [urls](const QString &origin) { return urls.isYoutubeHost(origin); },
            .videoSiteCookieDomain = site.siteCookieDomain()},
        this);
    // The engine's view is made for the host's controller, which comes up inside it.
    Q_EMIT hostChanged();
    return host;
}

// Both signals are needed: host, engineUrl and engineProperties notify through hostChanged(),
// while failed and showCover notify through changed().
void ZiruzIruzYoutubeSurface::dropFailedHost(const QPointer<ZiruzIruzWebHost> &host)
{
    m_slot.fail(host);
    Q_EMIT hostChanged();
    Q_EMIT changed();
}

void ZiruzIruzYoutubeSurface::raiseCover()
{
    if (m_coverVisible)
        return;
    m_coverVisible = true;
    Q_EMIT changed();
}

// The common end of a load, reached from a finished page, a CONTENT_READY message, the watchdog or
// a return to the tab. It may run several times for one page, so it signals only a real change.
void ZiruzIruzYoutubeSurface::markContentShown()
{
    m_watchdog.cancel();
    // Worked out before the flags are overwritten, as afterwards the old values are lost.
    const bool changedNow = !m_contentShown || m_coverVisible || m_pullRefreshing;
    m_contentShown = true;
    m_coverVisible = false;
    m_pullRefreshing = false;
    if (changedNow)
        Q_EMIT changed();
    const ZiruzIruzYoutubeState &state = m_bloc->state();
    // The watchdog or the page's own message can come before the finish report. The state holder
    // is then told that its current page finished, or the home page if it has no address yet, so
    // its loading flags do not outlast the cover.
    if (state.loading || state.pageLoading) {
        m_bloc->add(ZiruzIruzYoutubePageFinished{
            state.currentUrl.isEmpty() ? m_services.site.desktopHome() : state.currentUrl});
    }
}

// Limits how long the cover stays. With restart false a running timer is kept: page starts at 0 s
// and 2 s still end at 6 s, not 8 s, so a chain of redirects cannot stretch the wait. Without a
// clock there is no limit.
void ZiruzIruzYoutubeSurface::armWatchdog(bool restart)
{
    if (!m_services.clock)
        return;
    if (!restart && m_watchdog.isActive())
        return;
    m_watchdog.cancel();
    m_watchdog = m_services.clock->singleShot(Watchdog, this, [this] {
        // Tested when the timer fires, not when it is armed, because a sign-in page may have
        // opened in between.
        if (!m_onAuthPage)
            markContentShown();
    });
}

// Loads an address that replaces the one just reported. The flags, cover and timer are set before
// the load, so the replaced page is not seen while the new one comes up.
void ZiruzIruzYoutubeSurface::loadKeptInWebView(const QString &url)
{
    m_onAuthPage = false;
    m_contentShown = false;
    raiseCover();
    armWatchdog(true);
    if (m_slot.host())
        detach(m_slot.host()->loadUrl(url), u"ziruzIruz.youtubeLoad"_s);
}

void ZiruzIruzYoutubeSurface::onPageStarted(const QString &url)
{
    // A refused short is handled before anything is recorded, so it does not reach the state
    // holder as a started page.
    if (m_urls.isShortsUrl(url)) {
        exitShortsBrowse(url);
        return;
    }
    const bool auth = m_urls.isGoogleAuthFlow(url) || url.contains(u"/SignOutOptions"_s);
    // Must be read before m_onAuthPage takes its new value. Entering or leaving sign-in raises the
    // cover; a move between ordinary pages does not.
    const bool leaving = m_onAuthPage && !auth;
    m_onAuthPage = auth;
    if (auth || leaving) {
        if (leaving)
            m_contentShown = false;
        raiseCover();
    }
    Q_EMIT changed();
    m_bloc->add(ZiruzIruzYoutubePageStarted{url});
    if (m_onAuthPage || leaving || !m_contentShown)
        armWatchdog(false);
}

// Called when a load commits and again when it finishes, so the same page can receive its scripts
// twice.
void ZiruzIruzYoutubeSurface::injectScripts(const QString &url)
{
    if (url.isEmpty() || isAboutUrl(url) || !m_slot.host())
        return;
    const ZiruzIruzYoutubeSite &site = m_services.site;
    QStringList scripts;
    // Sign-in addresses are tested first, so one that also passes isYoutubeHost() gets the sign-in
    // pair and not the site's scripts. A host that matches neither branch gets none.
    if (m_urls.isGoogleAuthFlow(url) || url.contains(site.providerDomain)
        || url.contains(site.siteAccountsHost)) {
        scripts = {ziruzIruzYoutubeSignInDarkScript(site), ziruzIruzYoutubePasskeyOffScript(site)};
    } else if (m_urls.isYoutubeHost(url)) {
        scripts = {ziruzIruzYoutubeDarkCookieScript(site), ziruzIruzYoutubeLayoutScript(site),
            ziruzIruzYoutubeBehaviourScript(site)};
    }
    for (const QString &script : std::as_const(scripts))
        detach(m_slot.host()->runJs(script), u"ziruzIruz.youtubeScript"_s);
}

// Sorts a reported address by the first rule that fits. The order is part of the behaviour:
// shorts, sign-out and playlist rewrites return before the state holder hears of the address,
// while blocked, app-scheme and redirect addresses are synced to it first.
void ZiruzIruzYoutubeSurface::onUrlChanged(const QString &url)
{
    if (url.isEmpty() || isAboutUrl(url))
        return;
    if (m_urls.isShortsUrl(url)) {
        exitShortsBrowse(url);
        return;
    }
    if (url.contains(m_services.site.siteAccountsHost + u"/accounts/ClearSID"_s)) {
        handleClearSid();
        return;
    }
    // Compares the new address with the holder's current one, so it has to run before UrlSynced is
    // added. The test against url keeps a rewrite that changes nothing from loading forever.
    const std::optional<QString> nav = m_urls.playlistDetailNavUrl(url, m_bloc->state().currentUrl);
    if (nav && *nav != url) {
        loadKeptInWebView(*nav);
        return;
    }
    m_bloc->add(ZiruzIruzYoutubeUrlSynced{url});
    if (m_urls.shouldBlockLoad(url) && !m_onAuthPage) {
        remount();
        return;
    }
    const std::optional<QString> https
        = m_urls.httpsUrlFromAppScheme(url, m_services.site.desktopHome());
    if (https && *https != url) {
        loadKeptInWebView(*https);
        return;
    }
    if (const std::optional<QString> target = m_urls.unwrapYoutubeRedirect(url)) {
        // The unwrapped target may itself be an app-scheme address, so it is turned into https
        // where possible and otherwise used as it is.
        const QString next = m_urls.httpsUrlFromAppScheme(*target, m_services.site.desktopHome())
                                 .value_or(*target);
        // Store links are not followed, and nothing is opened outside the app.
        if (!m_urls.isExternalStoreUrl(next) && next != url)
            loadKeptInWebView(next);
        return;
    }
    // The address can leave sign-in without a page start having been seen. The page then counts as
    // new: covered, not yet shown, and given a full watchdog period.
    if (m_onAuthPage && !m_urls.isGoogleAuthFlow(url) && !url.contains(u"/SignOutOptions"_s)) {
        m_onAuthPage = false;
        m_contentShown = false;
        m_coverVisible = true;
        Q_EMIT changed();
        armWatchdog(true);
    }
}

void ZiruzIruzYoutubeSurface::onPageFinished(const QString &url)
{
    if (m_urls.isShortsUrl(url)) {
        exitShortsBrowse(url);
        return;
    }
    // Cleared here and not left to markContentShown(), which is skipped for sign-in and about
    // pages.
    if (m_pullRefreshing) {
        m_pullRefreshing = false;
        Q_EMIT changed();
    }
    m_bloc->add(ZiruzIruzYoutubePageFinished{url});
    // A finished page can have changed the history, so the back state is read again from the host.
    syncBackIntercept();
    injectScripts(url);
    if (!isAboutUrl(url) && !m_onAuthPage)
        markContentShown();
    else if (!isAboutUrl(url) && m_onAuthPage) {
        // A sign-in page that finished is shown.
        m_watchdog.cancel();
        m_coverVisible = false;
        Q_EMIT changed();
    }
}

// Takes the JSON texts posted by the page scripts. Text that does not parse to an object is
// dropped, some types are handled here, and the rest goes to the state holder.
void ZiruzIruzYoutubeSurface::onMessage(const QString &text)
{
    const std::optional<Json> message = parseJson(text);
    if (!message || !message->is_object())
        return;
    const QString type = memberText(*message, "type");
    if (type == u"DEBUG_PROBE" || type == u"DARK_SWEEP_TICK" || type == u"DEBUG_LIGHT_BG"
        || type == u"DEBUG_DARK_TEXT")
        return;
    if (type == u"PullRefresh") {
        m_pullRefreshing = true;
        Q_EMIT changed();
        m_bloc->add(ZiruzIruzYoutubePullRefresh{});
        return;
    }
    if (type == u"CONTENT_READY") {
        const Json *ready = presentMember(*message, "ready");
        const qint64 tiles
            = narrowToInt(integerPartOrDecimalText(presentMember(*message, "tiles"))).value_or(0);
        // Either sign is enough: "ready" as a real boolean true, or a tile count above zero. With
        // ready false and tiles 3 the cover lifts; with ready false and no tiles the count falls
        // back to 0 and it stays.
        if ((ready && ready->is_boolean() && ready->get<bool>()) || tiles > 0)
            markContentShown();
        return;
    }
    if (type == u"BLOCKED_NAVIGATION") {
        const Json *data = presentMember(*message, "data");
        const QString url = data && data->is_object() ? memberText(*data, "url") : QString();
        if (m_urls.isShortsUrl(url)) {
            exitShortsBrowse(url);
            return;
        }
        // A blocked address that calls for a warning, and is not a video to play, ends here with
        // the warning. Other blocked navigations fall through to the state holder below.
        if (m_urls.shouldWarnBlockedPath(url) && !m_urls.isVideoPlayUrl(url)) {
            m_shortsExit.warn();
            remount();
            return;
        }
    }
    m_bloc->add(ZiruzIruzYoutubeBridgeMessage{*message, session()});
}

// One exit runs at a time: the page start, address, finish and blocked-navigation reports can all
// name the same short, and m_shortsExit lets the first through. An empty address is accepted as a
// request to leave.
void ZiruzIruzYoutubeSurface::exitShortsBrowse(const QString &url)
{
    if (m_shortsExit.isBusy())
        return;
    if (!url.isEmpty() && !m_urls.isShortsUrl(url) && !m_urls.shouldWarnBlockedPath(url))
        return;
    if (!m_shortsExit.tryBegin())
        return;
    Q_EMIT changed();
    m_shortsExit.warn();
    // With nothing to navigate, the gate is opened again at once; otherwise it would stay busy and
    // keep covering the page.
    if (!m_slot.host()) {
        m_shortsExit.end();
        Q_EMIT changed();
        return;
    }
    detach(runShortsExit(this), u"ziruzIruz.youtubeShortsExit"_s);
}

QCoro::Task<> ZiruzIruzYoutubeSurface::runShortsExit(QPointer<ZiruzIruzYoutubeSurface> self)
{
    try {
        // Going back is preferred. Without history the holder's previous address is loaded, or the
        // home page if that is empty or another short.
        if (self->m_slot.host()->canGoBack()) {
            self->m_slot.host()->goBack();
        } else {
            QString previous = self->m_bloc->state().prevUrl;
            if (previous.isEmpty() || self->m_urls.isShortsUrl(previous))
                previous = self->m_services.site.desktopHome();
            detach(self->m_slot.host()->loadUrl(previous), u"ziruzIruz.youtubeShortsBack"_s);
        }
        self->syncBackIntercept();
        if (self->m_services.clock) {
            QCoro::Task<> waiting = self->m_services.clock->delay(ShortsSettle);
            co_await std::move(waiting);
        }
        // One step back may land on another short: with home, short A, short B in the history,
        // leaving B gives A. After the 350 ms wait the address is checked once more and the home
        // page loaded if needed.
        if (self && self->m_slot.host()
            && self->m_urls.isShortsUrl(self->m_slot.host()->currentUrl())) {
            detach(self->m_slot.host()->loadUrl(self->m_services.site.desktopHome()),
                u"ziruzIruz.youtubeShortsHome"_s);
            self->syncBackIntercept();
        }
    } catch (...) {
        // Leaving a short that fails leaves the page as it is.
    }
    if (!self)
        co_return;
    // Reached after a caught failure too, so the gate does not stay busy.
    self->m_shortsExit.end();
    Q_EMIT self->changed();
}

void ZiruzIruzYoutubeSurface::handleClearSid()
{
    // The sign-out address can be reported more than once; the flag makes later reports do nothing
    // until runSignOut() clears it.
    if (m_loggingOut)
        return;
    m_loggingOut = true;
    m_logoutWaitVisible = true;
    Q_EMIT changed();
    Logging::i(u"[webview-cookie] youtube logout start"_s);
    detach(runSignOut(this), u"ziruzIruz.youtubeSignOut"_s);
}

// Clears the cookie store first, then the host's cookies, and keeps the wait notice up for another
// 5000 ms before the reset. Surface and host are tested after each wait, as either may have gone.
QCoro::Task<> ZiruzIruzYoutubeSurface::runSignOut(QPointer<ZiruzIruzYoutubeSurface> self)
{
    if (self->m_services.cookieStore) {
        QCoro::Task<> clearing = self->m_services.cookieStore->clearAll();
        co_await std::move(clearing);
    }
    if (self && self->m_slot.host()) {
        QCoro::Task<> clearing = self->m_slot.host()->clearCookies();
        co_await std::move(clearing);
    }
    if (self && self->m_services.clock) {
        QCoro::Task<> waiting = self->m_services.clock->delay(LogoutWait);
        co_await std::move(waiting);
    }
    if (!self)
        co_return;
    self->remount();
    self->m_loggingOut = false;
    self->m_logoutWaitVisible = false;
    Q_EMIT self->changed();
}

// Resets the page flags. With a host in the slot that is all: the generation and the state holder
// stay as they are, and the view key changes only if the caller changed m_reloadKey. Without one,
// a new generation begins and sync() may start a host.
void ZiruzIruzYoutubeSurface::remount()
{
    m_watchdog.cancel();
    m_pullRefreshing = false;
    m_shortsExit.end();
    m_logoutWaitVisible = false;
    m_onAuthPage = false;
    if (!m_slot.host()) {
        m_contentShown = false;
        m_coverVisible = false;
        ++m_generation;
        Q_EMIT changed();
        m_bloc->add(ZiruzIruzYoutubeStarted{});
        sync();
        return;
    }
    Q_EMIT changed();
}

void ZiruzIruzYoutubeSurface::syncBackIntercept()
{
    if (m_slot.host())
        m_bloc->add(ZiruzIruzYoutubeBackInterceptSync{m_slot.host()->canGoBack()});
}

void ZiruzIruzYoutubeSurface::blocToBack()
{
    // Without a host the holder is told that there is no page history, and it still gets to answer
    // the press.
    m_bloc->add(ZiruzIruzYoutubeBackRequested{m_slot.host() && m_slot.host()->canGoBack()});
}

void ZiruzIruzYoutubeSurface::onBlocState()
{
    const ZiruzIruzYoutubeState &state = m_bloc->state();
    // The state can change many times while it carries the same effect. The sequence number marks
    // a new one: after effect 4 has run, further states with 4 do nothing and 5 runs once.
    if (state.effectSeq == m_lastEffectSeq)
        return;
    // Recorded before the effect runs, because runEffect() adds events that can lead back here. An
    // effect that arrives without a host is thereby used up and not run later.
    m_lastEffectSeq = state.effectSeq;
    if (!m_slot.host() || !state.effect)
        return;
    runEffect(*state.effect);
}

// The caller has checked that a host exists, so the branches use it directly. Those that move
// through pages also refresh the back state.
void ZiruzIruzYoutubeSurface::runEffect(const ZiruzIruzYoutubeEffect &effect)
{
    if (std::get_if<ZiruzIruzYoutubeCloseScreenEffect>(&effect)) {
        if (m_services.navigation)
            m_services.navigation->closeScreen();
    } else if (std::get_if<ZiruzIruzYoutubeGoBackWebViewEffect>(&effect)) {
        // When the host reports no history, the page's own history is tried by script.
        if (m_slot.host()->canGoBack())
            m_slot.host()->goBack();
        else
            detach(m_slot.host()->runJs(u"history.back(); true;"_s), u"ziruzIruz.youtubeBack"_s);
        syncBackIntercept();
    } else if (const auto *toast = std::get_if<ZiruzIruzYoutubeShowToastEffect>(&effect)) {
        if (m_services.toasts)
            m_services.toasts->showKey(toast->messageKey);
    } else if (const auto *play = std::get_if<ZiruzIruzYoutubePlayQueueEffect>(&effect)) {
        // The state holder carries out this effect itself; the surface just starts the task.
        detach(m_bloc->handlePlayQueueEffect(*play), u"ziruzIruz.youtubePlay"_s);
    } else if (std::get_if<ZiruzIruzYoutubeReloadEffect>(&effect)) {
        m_slot.host()->reload();
        syncBackIntercept();
    } else if (const auto *load = std::get_if<ZiruzIruzYoutubeLoadUrlEffect>(&effect)) {
        detach(m_slot.host()->loadUrl(load->url), u"ziruzIruz.youtubeLoad"_s);
        syncBackIntercept();
    }
}

} // namespace orvia

#include "moc_ziruz_iruz_youtube_surface.cpp"

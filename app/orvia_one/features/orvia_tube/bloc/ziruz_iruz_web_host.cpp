/*
 * Takes one web view through a fixed life: initialize() boots it, applies settings and scripts and
 * connects its signals, loads and scripts then run on it, and dispose() detaches and releases it.
 * The view's signals pass through the lambdas made in subscribe(), which update the cached URL,
 * history and navigation state before they call the owner's callbacks. Once m_disposed is set,
 * later loads, scripts, cookie calls and history steps do nothing. Coroutines that use the host
 * after a wait hold a QPointer to it, because it can be deleted while they are suspended.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host.h"

#include "core/detach.h"
#include "orvia_one/shared/web_view/quick_webview_controller.h"
#include "orvia_one/shared/web_view/webview_boot.h"
#include "orvia_one/shared/web_view/webview_controller.h"
#include "orvia_one/shared/web_view/webview_cookie_channel.h"

#include <QColor>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Pages may open no windows of their own.
constexpr int PopupWindowPolicy = 2;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ZiruzIruzWebHost::ZiruzIruzWebHost(Callbacks callbacks, Inputs inputs, QObject *parent)
    : QObject(parent), m_callbacks(std::move(callbacks)), m_in(std::move(inputs))
{
    // A controller handed in is moved out of m_in, which leaves m_controller as its one owner.
    m_controller
        = m_in.controller ? std::move(m_in.controller) : std::make_unique<QuickWebviewController>();
    // QML can hold this object through the `controller` property, so ownership is pinned to C++ to
    // keep the engine from deleting what the unique_ptr deletes.
    QQmlEngine::setObjectOwnership(m_controller.get(), QQmlEngine::CppOwnership);
}

ZiruzIruzWebHost::~ZiruzIruzWebHost()
{
    // The lambdas capture `this`, and m_currentUrl is destroyed before m_controller. A signal sent
    // while the controller is torn down would otherwise reach dead members.
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    // dispose() clears m_attachedCookies, so this detaches only when dispose() has not done so.
    if (m_in.cookies && m_attachedCookies)
        m_in.cookies->detach(m_controller.get());
}

QObject *ZiruzIruzWebHost::controllerObject() const
{
    return m_controller.get();
}

QString ZiruzIruzWebHost::bridgeShim()
{
    return webViewChannelShim({QString::fromLatin1(Channel)});
}

QCoro::Task<> ZiruzIruzWebHost::initialize()
{
    QPointer self(this);
    QCoro::Task<> bringingUp = initializeWebView(m_controller.get(), m_in.clock);
    co_await std::move(bringingUp);
    // `self` must be tested first: after the wait `this` may be gone, and reading m_disposed
    // through it would be undefined. An exception from the boot leaves at the co_await above, with
    // nothing connected and m_initialized still false.
    if (!self || m_disposed)
        co_return;
    WebviewController *controller = m_controller.get();
    controller->setBackgroundColor(QColor(Qt::black));
    controller->setPopupWindowPolicy(PopupWindowPolicy);
    controller->setUserAgent(QString::fromLatin1(UserAgent));
    if (m_in.cookies && !m_attachedCookies) {
        m_in.cookies->attach(controller);
        m_attachedCookies = true;
    }
    // The bridge and the page scripts only ever run in pages of the web app's own origin.
    const QStringList origins
        = m_in.scriptOrigins.isEmpty() ? QStringList{m_in.webOrigin} : m_in.scriptOrigins;
    controller->addScriptToExecuteOnDocumentCreated(bridgeShim(), origins);
    if (!m_in.bridgeScript.trimmed().isEmpty())
        controller->addScriptToExecuteOnDocumentCreated(m_in.bridgeScript, origins);
    subscribe();
    // Set last, so whoever waits for it before loading has the scripts and listeners in place for
    // the first document.
    m_initialized = true;
    Q_EMIT initializedChanged();
}

// Meant to run once per host: nothing here drops earlier connections, so a second run would
// deliver each signal twice.
void ZiruzIruzWebHost::subscribe()
{
    WebviewController *controller = m_controller.get();
    m_subscriptions.append(connect(controller, &WebviewController::webMessageReceived, this,
        [this](const QVariant &message, const QString &origin) {
            const bool accepted
                = m_in.acceptsOrigin ? m_in.acceptsOrigin(origin) : origin == m_in.webOrigin;
            if (!accepted)
                return;
            // The origin has already passed, so it is given as its own allowed list and the test
            // above stays the deciding one. No text means the message is dropped.
            const std::optional<QString> text
                = webViewChannelMessage(message, origin, QString::fromLatin1(Channel), {origin});
            if (text && m_callbacks.onMessage)
                m_callbacks.onMessage(*text);
        }));
    m_subscriptions.append(
        connect(controller, &WebviewController::urlChanged, this, [this](const QString &url) {
            if (url.isEmpty())
                return;
            m_currentUrl = url;
            if (m_callbacks.onUrlChanged)
                m_callbacks.onUrlChanged(url);
            // Commits can repeat. Going from /a to /b, when Loading comes first, the owner gets
            // onPageStarted(/a), onLoadCommit(/a), onUrlChanged(/b), onLoadCommit(/b). A URL
            // change outside a load reaches onUrlChanged only.
            if (m_navigating && m_callbacks.onLoadCommit)
                m_callbacks.onLoadCommit(url);
        }));
    m_subscriptions.append(connect(controller, &WebviewController::loadingStateChanged, this,
        [this](WebviewController::LoadingState state) {
            if (state == WebviewController::LoadingState::Loading) {
                m_navigating = true;
                if (m_callbacks.onPageStarted)
                    m_callbacks.onPageStarted(m_currentUrl);
                if (!m_currentUrl.isEmpty() && m_callbacks.onLoadCommit)
                    m_callbacks.onLoadCommit(m_currentUrl);
            } else {
                m_navigating = false;
                if (m_callbacks.onPageFinished)
                    m_callbacks.onPageFinished(m_currentUrl);
            }
        }));
    m_subscriptions.append(connect(controller, &WebviewController::historyChanged, this,
        [this](bool canGoBack) { m_canGoBack = canGoBack; }));
    m_subscriptions.append(connect(controller, &WebviewController::loadErrorOccurred, this,
        [this](WebviewController::WebErrorStatus) {
            // Ends the navigation, so a later URL change is not taken for a commit of the failed
            // load.
            m_navigating = false;
            if (m_callbacks.onLoadFailed)
                m_callbacks.onLoadFailed();
        }));
    m_subscriptions.append(connect(controller, &WebviewController::pageGone, this, [this] {
        m_navigating = false;
        if (m_callbacks.onPageGone)
            m_callbacks.onPageGone();
    }));
}

QCoro::Task<> ZiruzIruzWebHost::loadUrl(QString url)
{
    if (m_disposed)
        co_return;
    if (!m_firstLoad) {
        // Set before the wait, so a second call made meanwhile takes the direct path and does not
        // start another round of attempts.
        m_firstLoad = true;
        QPointer self(this);
        // The liveness test captures `self` and not `this`, because loadWebView() can call it
        // after the host is gone.
        QCoro::Task<FirstLoad> loading = loadWebView(
            m_controller.get(), QUrl(url), [self] { return self && !self->m_disposed; },
            m_in.frameWait, m_in.clock);
        const FirstLoad outcome = co_await std::move(loading);
        if (outcome == FirstLoad::Hung && self && !m_disposed && m_callbacks.onFirstLoadHung)
            m_callbacks.onFirstLoadHung();
        co_return;
    }
    // Nothing of the host is used after this wait, so no QPointer is needed.
    QCoro::Task<> loading = m_controller->loadUrl(QUrl(url));
    co_await std::move(loading);
}

QCoro::Task<> ZiruzIruzWebHost::runJs(QString script)
{
    QPointer<WebviewController> controller = m_controller.get();
    if (m_disposed || !controller)
        co_return;
    // The script's result is discarded and its exceptions are logged here, so callers can await
    // this without a handler of their own.
    try {
        QCoro::Task<QVariant> running = controller->executeScript(std::move(script));
        co_await std::move(running);
    } catch (...) {
        // A page whose script fails stays as it is.
        logCaught(u"ziruzIruz.runJs"_s, std::current_exception());
    }
}

void ZiruzIruzWebHost::reload()
{
    if (!m_disposed)
        m_controller->reload();
}

void ZiruzIruzWebHost::goBack()
{
    if (!m_disposed)
        m_controller->goBack();
}

QCoro::Task<> ZiruzIruzWebHost::clearCookies()
{
    if (m_disposed)
        co_return;
    QCoro::Task<> clearing = m_controller->clearCookies();
    co_await std::move(clearing);
}

QCoro::Task<> ZiruzIruzWebHost::setCookie()
{
    if (m_disposed || m_in.videoSiteCookieDomain.isEmpty())
        co_return;
    QCoro::Task<> writing = m_controller->setCookie({.name = u"PREF"_s,
        .value = u"f6=400"_s,
        .domain = m_in.videoSiteCookieDomain,
        .path = u"/"_s,
        .secure = false,
        .httpOnly = false,
        .sameSite = WebviewCookie::SameSite::Lax});
    co_await std::move(writing);
}

QCoro::Task<> ZiruzIruzWebHost::dispose()
{
    if (m_disposed)
        co_return;
    // Set before any other step, so an overlapping dispose() returns at once and an initialize()
    // still waiting stops when it resumes.
    m_disposed = true;
    const bool wasInitialized = m_initialized;
    m_initialized = false;
    if (m_in.cookies && m_attachedCookies) {
        m_in.cookies->detach(m_controller.get());
        m_attachedCookies = false;
    }
    // Cut before the controller is disposed, so nothing it reports while closing reaches the
    // callbacks. The exchange leaves the list empty for the destructor.
    for (const QMetaObject::Connection &subscription : std::exchange(m_subscriptions, {}))
        disconnect(subscription);
    // Listeners must leave the host alive, since m_controller is used right after.
    if (wasInitialized)
        Q_EMIT initializedChanged();
    QCoro::Task<> releasing = m_controller->dispose();
    co_await std::move(releasing);
}

void ZiruzIruzWebHost::disposeLater()
{
    // m_disposing covers the frames in which dispose() is pending and m_disposed is still false.
    if (m_disposed || m_disposing)
        return;
    m_disposing = true;
    detach(disposeAfterFrames(this), u"ziruzIruz.webHostDispose"_s);
}

QCoro::Task<> ZiruzIruzWebHost::disposeAfterFrames(QPointer<ZiruzIruzWebHost> host)
{
    // Static and working through a QPointer, it tolerates the host's deletion between frames.
    // Without a frameWait the loop is skipped and disposal starts at once.
    for (int frame = 0; frame < 2 && host && host->m_in.frameWait; ++frame) {
        QCoro::Task<> waiting = host->m_in.frameWait();
        co_await std::move(waiting);
    }
    if (!host)
        co_return;
    QCoro::Task<> releasing = host->dispose();
    co_await std::move(releasing);
    // The host may also have been deleted during dispose(), hence the second test.
    if (host)
        host->deleteLater();
}

} // namespace orvia

#include "moc_ziruz_iruz_web_host.cpp"

/*
 * Drives a QML web view through its properties, its invokable methods and a WebViewBridge, and
 * turns what the screen reports back into signals. Nothing can be driven until attachView has
 * taken a view; initialize waits for that, and calls made earlier mostly do nothing. Script
 * results travel through completers kept in m_pendingScripts, so whoever awaits one gets an answer
 * even if the view or the controller goes first. Cookies are read from m_cookies, a copy kept
 * current by the bridge's notices, while writes go to the bridge. After dispose the reports are
 * ignored.
 */
#include "orvia_one/shared/web_view/quick_webview_controller.h"

#include "core/logging.h"
#include "core/resource_text.h"
#include "orvia_one/shared/web_view/web_view_bridge.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The listener that carries the page's messages to the host, with their frame's origin.
const QString &frameBridgeScript()
{
    static const QString script = resourceText(u":/orvia/web_view/frame_bridge.js"_s);
    return script;
}

QNetworkCookie::SameSite toNetwork(WebviewCookie::SameSite sameSite)
{
    switch (sameSite) {
    case WebviewCookie::SameSite::None:
        return QNetworkCookie::SameSite::None;
    case WebviewCookie::SameSite::Strict:
        return QNetworkCookie::SameSite::Strict;
    case WebviewCookie::SameSite::Lax:
        break;
    }
    return QNetworkCookie::SameSite::Lax;
}

WebviewCookie::SameSite fromNetwork(QNetworkCookie::SameSite sameSite)
{
    switch (sameSite) {
    case QNetworkCookie::SameSite::None:
        return WebviewCookie::SameSite::None;
    case QNetworkCookie::SameSite::Strict:
        return WebviewCookie::SameSite::Strict;
    case QNetworkCookie::SameSite::Lax:
    case QNetworkCookie::SameSite::Default:
        break;
    }
    // A cookie without a policy is lax, as browsers treat it.
    return WebviewCookie::SameSite::Lax;
}

// Whether the cookie goes with a request to `url`: its domain (host-only without a leading
// dot), its path, and HTTPS for a secure one.
bool appliesTo(const QNetworkCookie &cookie, const QUrl &url)
{
    // A domain with a leading dot covers the host itself and its subdomains: ".example.com" fits
    // "example.com" and "a.example.com" but not "myexample.com", because the suffix is compared
    // with its dot. Without the dot only the exact host fits, and an empty domain fits any host.
    const QString host = url.host().toLower();
    QString domain = cookie.domain().toLower();
    bool domainMatch = false;
    if (domain.startsWith(u'.')) {
        domain.remove(0, 1);
        domainMatch = host == domain || host.endsWith(u'.' + domain);
    } else {
        domainMatch = domain.isEmpty() || host == domain;
    }
    const QString path = url.path().isEmpty() ? u"/"_s : url.path();
    const QString cookiePath = cookie.path().isEmpty() ? u"/"_s : cookie.path();
    return domainMatch && path.startsWith(cookiePath)
        && (!cookie.isSecure() || url.scheme() == u"https"_s);
}

// Name, domain and path identify a cookie; the value is left out, so a cookie with a new value
// replaces its older entry in m_cookies.
bool sameCookie(const QNetworkCookie &a, const QNetworkCookie &b)
{
    return a.name() == b.name() && a.domain() == b.domain() && a.path() == b.path();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QuickWebviewController::QuickWebviewController(QObject *parent) : WebviewController(parent)
{ }

QuickWebviewController::~QuickWebviewController()
{
    // Coroutines still awaiting a script resume with a null value instead of waiting forever.
    for (const Completer<QVariant> &pending : std::as_const(m_pendingScripts))
        pending.safeComplete(QVariant());
}

// m_bridge is a plain pointer and cannot tell when its object is deleted; m_bridgeObject is a
// QPointer to the same object and can. Callers therefore ask here each time and treat null as
// nothing to do.
WebViewBridge *QuickWebviewController::bridge() const
{
    return !m_disposed && m_view && m_bridgeObject ? m_bridge : nullptr;
}

void QuickWebviewController::attachView(QQuickItem *view, QObject *bridgeObject)
{
    // The cast gives null for an object that does not implement WebViewBridge, and such a pair is
    // refused with no state changed, so a later proper pair can still be taken.
    auto *bridge = qobject_cast<WebViewBridge *>(bridgeObject);
    if (!view || !bridge || m_view || m_disposed)
        return;
    // A view that goes first answers the scripts still out.
    connect(view, &QObject::destroyed, this, [this] {
        // The list is emptied before the completers run, so a caller that resumes and starts
        // another script does not change the list being walked.
        for (const Completer<QVariant> &pending : std::exchange(m_pendingScripts, {}))
            pending.safeComplete(QVariant());
    });
    m_view = view;
    m_bridgeObject = bridgeObject;
    m_bridge = bridge;
    bridge->attach(view);
    bridge->exposeHost(u"orviaHost"_s, this);
    const QString channelScript = bridge->channelScript();
    if (!channelScript.isEmpty()) {
        // Both texts go in as one script, the channel script first, so the listener that follows
        // it can use what it defines.
        bridge->insertScript(u"orvia-bridge"_s, channelScript + u"\n"_s + frameBridgeScript(),
            WebViewBridge::World::Application, true);
    }
    QPointer self(this);
    // m_cookies starts empty and is filled by these two callbacks. An added cookie first removes
    // its older entry, so there is at most one for each name, domain and path.
    bridge->watchCookies(
        [self](const QNetworkCookie &cookie) {
            if (!self)
                return;
            self->m_cookies.removeIf(
                [&cookie](const QNetworkCookie &c) { return sameCookie(c, cookie); });
            self->m_cookies.append(cookie);
        },
        [self](const QNetworkCookie &cookie) {
            if (self) {
                self->m_cookies.removeIf(
                    [&cookie](const QNetworkCookie &c) { return sameCookie(c, cookie); });
            }
        });
    // Completed last, so a caller waiting in initialize goes on only when the bridge, the listener
    // script and the cookie watch are in place.
    m_attached.safeComplete();
}

// Returns at once when a view is attached, otherwise waits for attachView. Throws after dispose,
// and a wait that dispose interrupts ends with the same error.
QCoro::Task<> QuickWebviewController::initialize()
{
    if (m_disposed)
        throw std::logic_error(InitializeAfterDispose);
    if (m_view)
        co_return;
    // Every caller waits for the same view.
    QCoro::Task<> attaching = m_attached.future();
    co_await std::move(attaching);
}

bool QuickWebviewController::isInitialized() const
{
    return !m_disposed && !m_view.isNull();
}

// Finishes as soon as the address is handed to the view, not when the page has loaded; the outcome
// comes later through loadingStateChanged or loadErrorOccurred. Without a view the address is
// dropped.
QCoro::Task<> QuickWebviewController::loadUrl(QUrl url)
{
    if (!m_disposed && m_view)
        m_view->setProperty("url", url);
    co_return;
}

void QuickWebviewController::reload()
{
    if (!m_disposed && m_view)
        QMetaObject::invokeMethod(m_view, "reload");
}

QCoro::Task<> QuickWebviewController::dispose()
{
    if (m_disposed)
        co_return;
    // Set before anything is completed, so a coroutine that resumes from here already finds the
    // controller disposed.
    m_disposed = true;
    m_canGoBack = false;
    // Whoever still waits for a view gets none.
    if (!m_attached.isCompleted())
        m_attached.completeError(std::make_exception_ptr(std::logic_error(InitializeAfterDispose)));
    for (const Completer<QVariant> &pending : std::exchange(m_pendingScripts, {}))
        pending.safeComplete(QVariant());
    m_cookies.clear();
    co_return;
}

void QuickWebviewController::addScriptToExecuteOnDocumentCreated(
    QString script, QStringList allowedOrigins)
{
    // The engine reads the header and runs the script only in documents of these origins.
    QString header = u"// ==UserScript==\n"_s;
    for (const QString &origin : std::as_const(allowedOrigins))
        header += u"// @match "_s + origin + u"/*\n"_s;
    header += u"// ==/UserScript==\n"_s;
    if (WebViewBridge *target = bridge()) {
        // The counter gives each script its own name: orvia-script-1, then orvia-script-2.
        target->insertScript(u"orvia-script-%1"_s.arg(++m_scripts),
            allowedOrigins.isEmpty() ? script : header + script, WebViewBridge::World::Main, false);
    }
}

QCoro::Task<QVariant> QuickWebviewController::executeScript(QString script)
{
    WebViewBridge *target = bridge();
    if (!target)
        co_return QVariant();
    Completer<QVariant> result;
    // Listed before the script is started, so an answer that comes at once finds its entry to
    // remove.
    m_pendingScripts.append(result);
    QPointer self(this);
    target->runScript(script, [self, result](const QVariant &value) {
        if (self)
            self->m_pendingScripts.removeAll(result);
        // Outside the check on self, so the result is delivered even if the controller has gone.
        // dispose or the view's end may have answered it with null already.
        result.safeComplete(value);
    });
    QCoro::Task<QVariant> answer = result.future();
    co_return co_await std::move(answer);
}

void QuickWebviewController::setBackgroundColor(const QColor &color)
{
    if (m_view)
        m_view->setProperty("backgroundColor", color);
}

void QuickWebviewController::setUserAgent(const QString &userAgent)
{
    if (WebViewBridge *target = bridge())
        target->setUserAgent(userAgent);
}

void QuickWebviewController::setPopupWindowPolicy(int policy)
{
    // Pages may not open windows of their own unless the policy allows it (2: never).
    if (auto *settings = m_view ? m_view->property("settings").value<QObject *>() : nullptr)
        settings->setProperty("javascriptCanOpenWindows", policy != 2);
}

void QuickWebviewController::goBack()
{
    if (!m_disposed && m_view)
        QMetaObject::invokeMethod(m_view, "goBack");
}

// Status 0 becomes Loading, 2 NavigationCompleted and 3 an error translated by webErrorStatusOf.
// Status 1, a stopped load, emits nothing, so listeners keep the state they had.
void QuickWebviewController::reportLoading(int status, int errorDomain, int errorCode)
{
    if (m_disposed)
        return;
    if (status == 0)
        Q_EMIT loadingStateChanged(LoadingState::Loading);
    else if (status == 2)
        Q_EMIT loadingStateChanged(LoadingState::NavigationCompleted);
    else if (status == 3)
        Q_EMIT loadErrorOccurred(webErrorStatusOf(errorDomain, errorCode));
}

void QuickWebviewController::reportUrl(const QUrl &url)
{
    if (!m_disposed)
        Q_EMIT urlChanged(url.toString());
}

void QuickWebviewController::reportHistory(bool canGoBack)
{
    if (m_disposed)
        return;
    // Stored before the signal, so a listener that asks canGoBack gets the new value.
    m_canGoBack = canGoBack;
    Q_EMIT historyChanged(canGoBack);
}

void QuickWebviewController::reportPageGone(int terminationStatus, int exitCode)
{
    if (m_disposed)
        return;
    Logging::w(u"[webView] the page's render process ended (status %1, exit code %2)"_s
                   .arg(terminationStatus)
                   .arg(exitCode));
    Q_EMIT pageGone();
}

// Passes message and origin on as they came; the host's onWebMessage picks the handler and
// compares them with its channels and origins.
void QuickWebviewController::post(const QVariant &message, const QString &origin)
{
    if (!m_disposed)
        Q_EMIT webMessageReceived(message, origin);
}

QCoro::Task<> QuickWebviewController::clearCookies()
{
    if (WebViewBridge *target = bridge()) {
        target->clearCookies();
        // Cleared together with the view's own cookies, so getCookies does not return entries that
        // were just removed.
        m_cookies.clear();
    }
    co_return;
}

// Answers from m_cookies without asking the view, so it knows only cookies reported since
// attachView. It needs no bridge and still answers after the view has gone, until dispose.
QCoro::Task<QList<WebviewCookie>> QuickWebviewController::getCookies(QUrl url)
{
    QList<WebviewCookie> found;
    if (m_disposed)
        co_return found;
    for (const QNetworkCookie &cookie : std::as_const(m_cookies)) {
        if (!appliesTo(cookie, url))
            continue;
        found.append({.name = QString::fromUtf8(cookie.name()),
            .value = QString::fromUtf8(cookie.value()),
            .domain = cookie.domain(),
            .path = cookie.path(),
            .expires = cookie.expirationDate(),
            .secure = cookie.isSecure(),
            .httpOnly = cookie.isHttpOnly(),
            .sameSite = fromNetwork(cookie.sameSitePolicy())});
    }
    co_return found;
}

// Writes to the view's store only; m_cookies gets the cookie when the watch set up in attachView
// reports it, so a getCookies call right after this may not show it yet.
QCoro::Task<> QuickWebviewController::setCookie(WebviewCookie cookie)
{
    WebViewBridge *target = bridge();
    if (!target)
        co_return;
    QNetworkCookie written(cookie.name.toUtf8(), cookie.value.toUtf8());
    written.setDomain(cookie.domain);
    written.setPath(cookie.path);
    // An invalid date makes this a session cookie, which is how QNetworkCookie marks one.
    written.setExpirationDate(cookie.expires);
    written.setSecure(cookie.secure);
    written.setHttpOnly(cookie.httpOnly);
    written.setSameSitePolicy(toNetwork(cookie.sameSite));
    target->setCookie(written);
    co_return;
}

} // namespace orvia

#include "moc_quick_webview_controller.cpp"

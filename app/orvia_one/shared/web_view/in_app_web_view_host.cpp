/*
 * Runs one web view from start to close and turns its signals into the ready, loading and error
 * flags a screen shows. The start goes through run: initialize the controller, prepare its
 * settings, restore saved cookies, wire scripts and listeners, then load the start address; the
 * order matters, because the first document has to meet all of them. start and retry share run,
 * and one-time flags keep a second pass from attaching anything twice. From then on the listeners
 * drive setFlags. A Rerovove page also saves its session and keeps the shell's back control in
 * step with its address.
 */
#include "orvia_one/shared/web_view/in_app_web_view_host.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/rerovove_session_store.h"
#include "core/resource_text.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/web_view/quick_webview_controller.h"
#include "orvia_one/shared/web_view/webview_boot.h"
#include "orvia_one/shared/web_view/webview_controller.h"
#include "orvia_one/shared/web_view/webview_cookie_channel.h"

#include <QColor>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto UserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, "
                           "like Gecko) Chrome/131.0.0.0 Safari/537.36";
// QuickWebviewController turns javascriptCanOpenWindows off for exactly this value and on for any
// other.
constexpr int PopupWindowPolicy = 2;

bool isGoogleSignIn(const QUrl &url)
{
    // Lower-casing lets "ServiceLogin" match; the search covers the whole address, path and query
    // included, not only the host.
    const QString lower = url.toString().toLower();
    return lower.contains(u"accounts.google."_s) || lower.contains(u"servicelogin"_s);
}

// Runs a script in the page while the controller is there; nothing once it has gone.
QCoro::Task<> runScript(QPointer<WebviewController> controller, QString script)
{
    // Both arguments are held by value in the coroutine, so they outlast the caller, and the
    // QPointer reads null once the controller is deleted.
    if (!controller)
        co_return;
    QCoro::Task<QVariant> running = controller->executeScript(std::move(script));
    co_await std::move(running);
}

// A Rerovove page's address as the title follows it: its page key without the fragment.
QString historyKey(const QString &address)
{
    // Without the fragment a jump within one page keeps its key: an address ending in "#part2" and
    // the same one without it compare equal. An address QUrl cannot parse goes to pageKey as it
    // is.
    QUrl url(address);
    if (url.isValid())
        url.setFragment(QString());
    return RerovoveWebBack::pageKey(url.isValid() ? url.toString() : address);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// m_signIn is judged from the start address and governs only the veil; isSignIn returns
// m_params.signIn, which is a separate setting.
InAppWebViewHost::InAppWebViewHost(Params params, Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_params(std::move(params))
    , m_inputs(std::move(inputs))
    , m_controller(m_inputs.controller)
    , m_signIn(isGoogleSignIn(m_params.url))
{
    // Sign-in pages of that kind never get the veil.
    if (m_signIn)
        m_loading = false;
    if (!m_params.rerovove)
        return;
    m_rerovoveAddress = m_params.url.toString();
    if (RerovoveWebBack *back = m_params.rerovove->back) {
        // The handler holds the host weakly, so a press that arrives after the host is gone does
        // nothing. The shared pointer is kept as a member because close detaches with the same
        // one.
        m_backHandler = std::make_shared<std::function<void()>>([self = QPointer(this)] {
            if (self)
                self->goRerovoveWebBack();
        });
        back->attach(m_backHandler);
    }
    if (m_inputs.events) {
        m_paused = m_inputs.events->subscribe<AppPausedEvent>(this, [this](const AppPausedEvent &) {
            // rerovove is set whenever this runs: the constructor returns early without it, and
            // nothing resets it later.
            if (RerovoveSessionStore *session = m_params.rerovove->session)
                detach(session->saveFromWebView(true, true), u"webView.rerovovePause"_s);
        });
    }
}

InAppWebViewHost *InAppWebViewHost::create(QObject *page, Params params, Inputs inputs)
{
    // The controller replaces any that came in with the inputs, and its parent is the page, not
    // the host.
    auto *controller = new QuickWebviewController(page);
    inputs.controller = controller;
    auto *host = new InAppWebViewHost(std::move(params), std::move(inputs), page);
    // Emitted before the page's children go, while the view can still be read.
    connect(page, &QObject::destroyed, host, [host] { host->close(); });
    host->start();
    return host;
}

// Reached from the page's destroyed signal and again from the destructor; m_closed lets only the
// first call save and detach.
void InAppWebViewHost::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (!m_params.rerovove)
        return;
    if (m_params.rerovove->back && m_backHandler)
        m_params.rerovove->back->detach(m_backHandler);
    if (RerovoveSessionStore *session = m_params.rerovove->session)
        detach(session->saveFromWebView(false, true), u"webView.rerovoveClose"_s);
}

QString InAppWebViewHost::title() const
{
    return m_params.rerovove && showsRerovoveWebBack() ? QString() : m_params.title;
}

// True once the current address has another key than the start address, so moving to a fragment of
// the start page keeps the title.
bool InAppWebViewHost::showsRerovoveWebBack() const
{
    return m_params.rerovove
        && historyKey(m_rerovoveAddress) != historyKey(m_params.url.toString());
}

void InAppWebViewHost::setRerovoveNav(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty() || !m_params.rerovove)
        return;
    if (trimmed != m_rerovoveAddress) {
        m_rerovoveAddress = trimmed;
        Q_EMIT stateChanged();
    }
    // Done even for an unchanged address, so the back control gets the handler and the address
    // again with each report.
    if (RerovoveWebBack *back = m_params.rerovove->back) {
        back->attach(m_backHandler);
        back->sync(trimmed, m_params.url.toString());
    }
}

void InAppWebViewHost::goRerovoveWebBack()
{
    if (!m_params.rerovove || !m_controller)
        return;
    RerovoveWebBack *back = m_params.rerovove->back;
    const std::chrono::milliseconds now
        = m_inputs.clock ? m_inputs.clock->monotonicNow() : std::chrono::milliseconds(0);
    // Measured from the last step that went through: after one at 1000 ms, a press at 1200 ms is
    // dropped (200 < 280) and one at 1280 ms passes. A dropped press does not restart the wait.
    if (m_lastWebBack && now - *m_lastWebBack < WebBackGuard)
        return;
    if (!back || !back->isVisible())
        return;
    // Recorded after the visibility check, so a press while the control is hidden does not use up
    // the guard.
    m_lastWebBack = now;
    if (m_controller->canGoBack()) {
        m_controller->goBack();
        return;
    }
    detach(m_controller->loadUrl(m_params.url), u"webView.rerovoveHome"_s);
    // The address is set at once, without waiting for the view to report it, so the title and the
    // back control follow immediately.
    setRerovoveNav(m_params.url.toString());
}

InAppWebViewHost::~InAppWebViewHost()
{
    close();
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    leaveCookieChannel();
}

// Detaches only what prepare attached. Clearing the pointer makes a second call do nothing and
// keeps a later prepare from using the channel.
void InAppWebViewHost::leaveCookieChannel()
{
    if (m_inputs.cookies && m_attached)
        m_inputs.cookies->detach(m_controller);
    m_inputs.cookies = nullptr;
}

QObject *InAppWebViewHost::controller() const
{
    return m_controller;
}

// An empty optional leaves its flag as it is. stateChanged goes out at most once per call, and
// only if a flag really changed.
void InAppWebViewHost::setFlags(
    std::optional<bool> ready, std::optional<bool> loading, std::optional<bool> error)
{
    const bool before[] = {m_ready, m_loading, m_error};
    m_ready = ready.value_or(m_ready);
    m_loading = loading.value_or(m_loading);
    m_error = error.value_or(m_error);
    if (before[0] != m_ready || before[1] != m_loading || before[2] != m_error)
        Q_EMIT stateChanged();
}

void InAppWebViewHost::start()
{
    detach(run(true), u"webView.start"_s);
}

void InAppWebViewHost::retry()
{
    // While m_completed is set, load errors are ignored, so it is cleared before the new attempt.
    m_completed = false;
    setFlags(std::nullopt, true, false);
    // A view that is already up skips initialization, and the steps that are done return at once,
    // which leaves the load.
    detach(run(!m_controller || !m_controller->isInitialized()), u"webView.retry"_s);
}

// The view's settings, cookie registration, scripts and listeners: once per host, however
// often the start is tried.
void InAppWebViewHost::prepare()
{
    if (m_prepared || !m_controller)
        return;
    m_prepared = true;
    WebviewController *controller = m_controller;
    controller->setBackgroundColor(m_params.fitted ? QColor(0x21, 0x21, 0x21) : QColor(Qt::black));
    controller->setPopupWindowPolicy(PopupWindowPolicy);
    controller->setUserAgent(QString::fromLatin1(UserAgent));
    if (m_inputs.cookies) {
        m_inputs.cookies->attach(controller);
        m_attached = true;
    }
}

// Has to run before the first load: the document scripts and the listeners would otherwise miss
// the first page. The connections are kept for the destructor to drop.
void InAppWebViewHost::wire()
{
    if (m_wired || !m_controller)
        return;
    m_wired = true;
    WebviewController *controller = m_controller;
    if (!m_params.javaScriptChannels.isEmpty()) {
        controller->addScriptToExecuteOnDocumentCreated(
            webViewChannelShim(m_params.javaScriptChannels.keys()), m_params.channelOrigins);
        m_subscriptions.append(connect(controller, &WebviewController::webMessageReceived, this,
            &InAppWebViewHost::onWebMessage));
    }
    // The saved local storage goes in before the page's own script reads it.
    QString documentScript = m_params.injectedJavaScript;
    if (m_params.rerovove && m_params.rerovove->session)
        documentScript.prepend(m_params.rerovove->session->restoreLocalStorageScript());
    // With no origins given, QuickWebviewController inserts the script without a match header, so
    // it is not tied to the start page's origin.
    if (!documentScript.isEmpty())
        controller->addScriptToExecuteOnDocumentCreated(documentScript, {});
    m_subscriptions.append(
        connect(controller, &WebviewController::urlChanged, this, [this](const QString &url) {
            if (url.isEmpty())
                return;
            setRerovoveNav(url);
            if (!m_params.onUrlChanged)
                return;
            // No answer from the callback counts as false, and the screen stays open.
            if (m_params.onUrlChanged(url).value_or(false))
                Q_EMIT closeRequested();
        }));
    m_subscriptions.append(connect(controller, &WebviewController::loadingStateChanged, this,
        [this](WebviewController::LoadingState state) {
            if (state == WebviewController::LoadingState::NavigationCompleted) {
                // Its failure leaves the page as it came.
                if (m_params.fitted)
                    detach(runScript(m_controller, fittedPageScript()), u"webView.fitPage"_s);
                // From here on, later navigations do not raise the veil and a load error does not
                // replace the page, until retry or pageGone clears this.
                m_completed = true;
                setFlags(std::nullopt, false, false);
                if (m_params.rerovove && m_params.rerovove->session)
                    detach(
                        m_params.rerovove->session->saveFromWebView(), u"webView.rerovoveSave"_s);
            } else if (!m_completed && !m_loading && !m_signIn) {
                // Reached when a page starts loading after the flag went down without a completed
                // page, as after a failed load. An error panel that is up still wins, since
                // showsVeil needs m_error to be false.
                setFlags(std::nullopt, true, std::nullopt);
            }
        }));
    m_subscriptions.append(connect(controller, &WebviewController::loadErrorOccurred, this,
        [this](WebviewController::WebErrorStatus) {
            if (!m_completed)
                setFlags(std::nullopt, false, true);
        }));
    // A page whose process ended is gone, however well it had loaded: the error panel, whose
    // retry loads the start page again.
    m_subscriptions.append(connect(controller, &WebviewController::pageGone, this, [this] {
        m_completed = false;
        setFlags(std::nullopt, false, true);
    }));
}

QString InAppWebViewHost::fittedPageScript()
{
    static const QString script = resourceText(u":/orvia/web_view/fitted_page.js"_s);
    return script;
}

QCoro::Task<> InAppWebViewHost::run(bool initializeFirst)
{
    // The host can be deleted during any co_await below, so self is checked after each one before
    // a member is touched.
    QPointer self(this);
    QPointer<WebviewController> controller = m_controller;
    try {
        if (initializeFirst) {
            QCoro::Task<> bringingUp = initializeWebView(controller, m_inputs.clock);
            co_await std::move(bringingUp);
            if (!self)
                co_return;
        }
        prepare();
        // The saved sign-in is in the jar before the first page asks for it.
        if (m_params.rerovove && m_params.rerovove->session && !m_restored) {
            // Set before the await, so a retry while the restore is still running does not start a
            // second one.
            m_restored = true;
            QCoro::Task<> restoring = m_params.rerovove->session->restoreCookies();
            co_await std::move(restoring);
            if (!self)
                co_return;
        }
        wire();
        if (!m_created && m_params.onWebViewCreated && controller) {
            // The runner holds only the controller, and weakly, so its receiver may keep it and
            // call it after the host is gone.
            m_created = true;
            m_params.onWebViewCreated(
                [controller](QString script) { return runScript(controller, std::move(script)); });
        }
        setFlags(true, std::nullopt, std::nullopt);
        QCoro::Task<FirstLoad> loading = loadWebView(
            controller, m_params.url, [self] { return !self.isNull(); }, m_inputs.frameWait,
            m_inputs.clock);
        // A view that left every ask hanging shows the error panel; a page that comes late
        // still takes it away.
        if (co_await std::move(loading) == FirstLoad::Hung && self)
            setFlags(true, false, true);
    } catch (...) {
        // A failure in any step above ends here as the error panel; retry then initializes again
        // if the view is still not up.
        if (self)
            setFlags(true, false, true);
    }
}

void InAppWebViewHost::onWebMessage(const QVariant &message, const QString &origin)
{
    // A message that is not a map yields an empty channel name, and a name without a handler is
    // dropped.
    const QString channel = message.toMap().value(u"channel"_s).toString();
    const auto handler = m_params.javaScriptChannels.constFind(channel);
    if (handler == m_params.javaScriptChannels.cend())
        return;
    if (const std::optional<QString> text
        = webViewChannelMessage(message, origin, channel, m_params.channelOrigins))
        (*handler)(*text);
}

} // namespace orvia

#include "moc_in_app_web_view_host.cpp"

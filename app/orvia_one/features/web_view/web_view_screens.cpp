/*
 * Connects routed pages with the in-app browser: the router gets the page's QML file from here,
 * and the page calls createHost with its parameters. A URL watch travels as a number in those
 * parameters and waits in m_watches until the host is made. The hosts share one cookie channel, so
 * they are tracked until this object is destroyed.
 */
#include "orvia_one/features/web_view/web_view_screens.h"

#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/web_view/in_app_web_view_host.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString UrlWatchKey = QStringLiteral("urlWatch");

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The clock must not be null, as it is dereferenced here. It is read from m_inputs, which is
// declared before m_cookies and so already filled, because the parameter has been moved from.
WebViewScreens::WebViewScreens(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_cookies(*m_inputs.clock)
{ }

WebViewScreens::~WebViewScreens()
{
    // Pages may outlive this object at shutdown; their hosts must not reach the gone channel.
    for (const QPointer<InAppWebViewHost> &host : std::as_const(m_hosts)) {
        if (host)
            host->leaveCookieChannel();
    }
}

QHash<QString, UrlRouter::ScreenPage> WebViewScreens::screenPages()
{
    return {{u"InAppWebViewScreen"_s,
        {u"qrc:/Orvia/Features/WebView/InAppWebViewPage.qml"_s,
            {{u"webViewScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

QVariantMap WebViewScreens::watchedPageParams(const QUrl &url, UrlWatch watch)
{
    const int key = ++m_lastWatch;
    m_watches.insert(key, std::move(watch));
    return {{u"url"_s, url}, {UrlWatchKey, key}};
}

InAppWebViewHost *WebViewScreens::createHost(QObject *page, const QVariantMap &params)
{
    std::function<std::optional<bool>(const QString &)> onUrlChanged;
    const QVariant watchKey = params.value(UrlWatchKey);
    if (watchKey.isValid()) {
        // Taking the entry removes it, so a watch serves one host. A second host made from the
        // same params finds an empty function and gets no callback.
        if (UrlWatch watch = m_watches.take(watchKey.toInt())) {
            onUrlChanged
                = [watch = std::move(watch)](
                      const QString &address) -> std::optional<bool> { return watch(address); };
        }
    }
    QUrl url = params.value(u"url"_s).toUrl();
    // Only web pages: a "file:" or "javascript:" address handed in by a link is never opened.
    if (url.scheme() != u"https"_s && url.scheme() != u"http"_s)
        url = QUrl(u"about:blank"_s);
    auto *host = InAppWebViewHost::create(page,
        {.url = url,
            .onUrlChanged = std::move(onUrlChanged),
            .title = params.value(u"title"_s).toString(),
            .signIn = params.value(u"signIn"_s).toBool(),
            .fitted = params.value(u"fitted"_s).toBool()},
        {.cookies = &m_cookies, .clock = m_inputs.clock, .frameWait = m_inputs.frameWait});
    QPointer<UrlRouter> router(m_inputs.router);
    connect(host, &InAppWebViewHost::closeRequested, this, [router] {
        if (router)
            router->pop();
    });
    // Hosts go with their pages, so emptied pointers are dropped here to keep the list from
    // growing with each page opened.
    m_hosts.removeIf([](const QPointer<InAppWebViewHost> &gone) { return gone.isNull(); });
    m_hosts.append(host);
    return host;
}

} // namespace orvia

#include "moc_web_view_screens.cpp"

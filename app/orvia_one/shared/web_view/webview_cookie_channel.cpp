/*
 * Reads, writes and removes browser cookies through an attached controller that is up. The
 * operations ask live for the first initialised one and, finding none, do nothing or answer an
 * empty list. clearCookiesForHosts builds on the others: it reads with getCookies, picks the
 * cookies whose domain belongs to a given host and overwrites them through expireCookie. Standard
 * exceptions from the controller are logged and not passed on.
 */
#include "orvia_one/shared/web_view/webview_cookie_channel.h"

#include "core/clock.h"
#include "core/logging.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

WebViewCookieChannel::WebViewCookieChannel(Clock &clock) : m_clock(clock)
{ }

void WebViewCookieChannel::attach(WebviewController *controller)
{
    if (controller && !m_controllers.contains(controller))
        m_controllers.append(controller);
}

void WebViewCookieChannel::detach(WebviewController *controller)
{
    m_controllers.removeAll(controller);
}

WebviewController *WebViewCookieChannel::live() const
{
    // Entries can be null, as a controller may be destroyed without a detach. The first attached
    // one that is up wins.
    for (const QPointer<WebviewController> &controller : m_controllers) {
        if (controller && controller->isInitialized())
            return controller;
    }
    return nullptr;
}

bool WebViewCookieChannel::isReady() const
{
    return live() != nullptr;
}

QCoro::Task<QList<QMap<QString, QString>>> WebViewCookieChannel::getCookies(QString address)
{
    QPointer<WebviewController> controller = live();
    // An empty list also stands for no cookies and for a failed read; isReady tells whether a
    // controller is up.
    if (!controller)
        co_return {};
    QList<QMap<QString, QString>> cookies;
    try {
        QCoro::Task<QList<WebviewCookie>> reading = controller->getCookies(QUrl(address));
        const QList<WebviewCookie> found = co_await std::move(reading);
        for (const WebviewCookie &cookie : found) {
            if (!cookie.name.isEmpty() && !cookie.value.isEmpty())
                cookies.append({{u"name"_s, cookie.name}, {u"value"_s, cookie.value},
                    {u"domain"_s, cookie.domain}});
        }
    } catch (const std::exception &error) {
        Logging::caught(u"windowsWebView.getCookies"_s, error);
        co_return {};
    }
    co_return cookies;
}

QCoro::Task<> WebViewCookieChannel::setCookie(QString domain, QString name, QString value)
{
    if (name.isEmpty() || value.isEmpty() || domain.isEmpty())
        co_return;
    QPointer<WebviewController> controller = live();
    if (!controller)
        co_return;
    try {
        // 31,536,000 s is 365 days of 86,400 s. Secure keeps the cookie to encrypted requests;
        // httpOnly off lets page scripts read it.
        WebviewCookie cookie{.name = name,
            .value = value,
            .domain = domain,
            .path = u"/"_s,
            .expires = m_clock.now().toUTC().addSecs(31'536'000),
            .secure = true,
            .httpOnly = false,
            .sameSite = WebviewCookie::SameSite::Lax};
        QCoro::Task<> writing = controller->setCookie(std::move(cookie));
        co_await std::move(writing);
    } catch (const std::exception &error) {
        Logging::caught(u"windowsWebView.setCookie"_s, error);
    }
}

QCoro::Task<> WebViewCookieChannel::expireCookie(QString domain, QString name)
{
    QPointer<WebviewController> controller = live();
    if (!controller)
        co_return;
    try {
        // A browser store drops a cookie when one with the same name, domain and path arrives
        // already expired, so the epoch as expiry removes the one at "/".
        WebviewCookie cookie{.name = name,
            .value = u"deleted"_s,
            .domain = domain,
            .path = u"/"_s,
            .expires = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC),
            .secure = true,
            .httpOnly = false,
            .sameSite = WebviewCookie::SameSite::Lax};
        QCoro::Task<> writing = controller->setCookie(std::move(cookie));
        co_await std::move(writing);
    } catch (const std::exception &error) {
        Logging::caught(u"windowsWebView.expireCookie"_s, error);
    }
}

QCoro::Task<> WebViewCookieChannel::clearCookiesForHosts(QStringList hosts)
{
    QStringList normalised;
    for (const QString &host : std::as_const(hosts)) {
        const QString h = host.trimmed().toLower();
        if (!h.isEmpty())
            normalised.append(h);
    }
    // Blank hosts leave nothing to match, and no cookie is touched.
    if (normalised.isEmpty())
        co_return;
    QStringList origins;
    const QStringList prefixes{
        QString(), u"www."_s, u"m."_s, u"accounts."_s, u"music."_s, u"premium."_s, u"watch."_s};
    for (const QString &host : std::as_const(normalised)) {
        for (const QString &prefix : prefixes) {
            const QString origin = u"https://"_s + prefix + host + u"/"_s;
            if (!origins.contains(origin))
                origins.append(origin);
        }
    }
    // The channel may be destroyed during a wait. The locals live on in the coroutine but the
    // members do not, so the guard is tested before the next member call.
    const Lifetime::Guard alive = m_lifetime.guard();
    for (const QString &origin : std::as_const(origins)) {
        QCoro::Task<QList<QMap<QString, QString>>> reading = getCookies(origin);
        const QList<QMap<QString, QString>> cookies = co_await std::move(reading);
        if (!alive)
            co_return;
        for (const auto &cookie : cookies) {
            const QString domain = cookie.value(u"domain"_s);
            const QString name = cookie.value(u"name"_s);
            QString bare = domain.toLower();
            if (bare.startsWith(u'.'))
                bare.remove(0, 1);
            bool matches = false;
            // The dot in the suffix keeps to whole labels: for shop.test, ".Music.shop.test"
            // matches as music.shop.test, while myshop.test does not.
            for (const QString &host : std::as_const(normalised))
                matches = matches || bare == host || bare.endsWith(u'.' + host);
            if (matches && !name.isEmpty() && !domain.isEmpty()) {
                // The domain goes back as the store spelled it, leading dot included, since that
                // dot marks a cookie shared with subdomains.
                QCoro::Task<> expiring = expireCookie(domain, name);
                co_await std::move(expiring);
                if (!alive)
                    co_return;
            }
        }
    }
}

} // namespace orvia

#pragma once

#include "core/lifetime.h"
#include "orvia_one/shared/web_view/webview_controller.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>

namespace orvia {

class Clock;

// The one way the app's session stores reach web-view cookies: every live web view shares one
// cookie store, but it can only be read or written through a view. Hosts attach their view's
// controller once it is up and detach it before it goes; each operation uses the oldest
// attached controller that is initialised at the moment it starts, and does nothing without
// one. No operation fails: errors are logged and read as "nothing".
class WebViewCookieChannel
{
public:
    explicit WebViewCookieChannel(Clock &clock);

    void attach(WebviewController *controller);
    void detach(WebviewController *controller);
    [[nodiscard]] bool isReady() const;

    // The cookies of `address` with a name and a value, as {"name", "value", "domain"}.
    QCoro::Task<QList<QMap<QString, QString>>> getCookies(QString address);
    // Writes a year-long, secure, not HTTP-only, SameSite=Lax cookie on path "/". Nothing
    // when any text is empty.
    QCoro::Task<> setCookie(QString domain, QString name, QString value);
    // Expires every cookie of these hosts (and their sub-domains) found under the hosts'
    // usual origins.
    QCoro::Task<> clearCookiesForHosts(QStringList hosts);
    QCoro::Task<> flush() { co_return; }

private:
    [[nodiscard]] WebviewController *live() const;
    QCoro::Task<> expireCookie(QString domain, QString name);

    Clock &m_clock;
    QList<QPointer<WebviewController>> m_controllers;
    Lifetime m_lifetime;
};

} // namespace orvia

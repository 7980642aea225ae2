#pragma once

#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/shell/desktop_zoom.h"
#include "orvia_one/shared/web_view/webview_cookie_channel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

class Clock;
class InAppWebViewHost;

// Makes the in-app browser's host for its page (InAppWebViewPage.qml, which openers push onto the
// shown branch with the page's "params" {"url", "title"}), and owns the cookie channel every web
// view registers with. The host and its view controller are
// children of the page and go with it; a host that asks to close pops the page.
class WebViewScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

    // The window's content zoom, which the page's web view is kept out of; null: none.
    Q_PROPERTY(orvia::DesktopZoom *zoom READ zoom CONSTANT)

public:
    struct Inputs
    {
        Clock *clock = nullptr;
        UrlRouter *router = nullptr;
        std::function<QCoro::Task<>()> frameWait;
        DesktopZoom *zoom = nullptr;
    };

    explicit WebViewScreens(Inputs inputs, QObject *parent = nullptr);
    ~WebViewScreens() override;

    [[nodiscard]] WebViewCookieChannel &cookies() { return m_cookies; }
    [[nodiscard]] DesktopZoom *zoom() const { return m_inputs.zoom; }
    // The in-app browser's page, by its route's screen name, made with this object as its
    // "webViewScreens".
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // Told every address a page reaches; true closes the page.
    using UrlWatch = std::function<bool(const QString &address)>;
    // The "params" of a page on `url` that tells `watch` every address it reaches (a sign-in
    // page that closes on its redirect). The host made for the page takes the watch.
    [[nodiscard]] QVariantMap watchedPageParams(const QUrl &url, UrlWatch watch);

    // A started host for `page`. `params`: "url" (only http and https addresses are opened),
    // "title", and the watch of watchedPageParams.
    Q_INVOKABLE orvia::InAppWebViewHost *createHost(QObject *page, const QVariantMap &params);

private:
    Q_DISABLE_COPY_MOVE(WebViewScreens)

    Inputs m_inputs;
    WebViewCookieChannel m_cookies;
    QList<QPointer<InAppWebViewHost>> m_hosts;
    // The watches of pages not yet made, by the number in their params.
    QHash<int, UrlWatch> m_watches;
    int m_lastWatch = 0;
};

} // namespace orvia

#pragma once

#include <QNetworkCookie>
#include <QObject>
#include <QString>
#include <QtPlugin>

#include <functional>

class QQuickItem;

namespace orvia {

// What the app needs of the web engine that a QML view's properties do not offer: its script
// collection, its web channel and its profile's cookie store. The web engine's side lives in the
// Orvia.WebView QML module, a plugin the QML engine loads with the first web view, so the app
// itself links nothing of the web engine. The app reaches it only through this interface
// (qobject_cast on the object the view hands over), which binds no symbol across the two.
class WebViewBridge
{
public:
    // The script worlds of the engine: the page's own, and one that pages cannot reach.
    enum class World : quint32 { Main = 0, Application = 1 };

    virtual ~WebViewBridge() = default;

    // The WebEngineView the bridge works on; calls before it do nothing.
    virtual void attach(QQuickItem *view) = 0;
    // Registers `host` as `name` on the view's web channel, which serves the isolated world only.
    virtual void exposeHost(const QString &name, QObject *host) = 0;
    // The channel's page-side script (the engine's qwebchannel.js).
    [[nodiscard]] virtual QString channelScript() const = 0;
    // Adds a script run at document creation in `world`, in sub-frames too when `subFrames`.
    virtual void insertScript(
        const QString &name, const QString &source, World world, bool subFrames)
        = 0;
    virtual void setUserAgent(const QString &userAgent) = 0;
    // Reports every cookie the profile's store holds or gains (`added`) and loses (`removed`)
    // from now on. The callbacks run on the thread of the view.
    virtual void watchCookies(std::function<void(const QNetworkCookie &)> added,
        std::function<void(const QNetworkCookie &)> removed)
        = 0;
    virtual void setCookie(const QNetworkCookie &cookie) = 0;
    virtual void clearCookies() = 0;
    // Runs `source` in the page's own world and hands its result to `done`, on the thread of
    // the view (undefined and null as a null value). `done` is never called once the view is
    // gone.
    virtual void runScript(const QString &source, std::function<void(const QVariant &)> done) = 0;
};

} // namespace orvia

#define OrviaWebViewBridge_iid "one.orvia.WebViewBridge/1.0"
Q_DECLARE_INTERFACE(orvia::WebViewBridge, OrviaWebViewBridge_iid)

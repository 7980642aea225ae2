#pragma once

#include "orvia_one/shared/web_view/webview_controller.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace orvia {

class Clock;
class WebViewCookieChannel;

// Owns one embedded web view for the video service's pages: brings it up, installs the
// message bridge for the web base's origin, turns the view's reports into plain callbacks,
// and loads, runs scripts and steps back. Its owner makes one per web view that is really on
// screen and lets it go with disposeLater(). It decides nothing: the callbacks do.
class ZiruzIruzWebHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the video pages' web view")

    // The view's controller, for the view the screen draws (EngineWebView's "controller").
    Q_PROPERTY(QObject *controller READ controllerObject CONSTANT)
    Q_PROPERTY(bool initialized READ isInitialized NOTIFY initializedChanged)

public:
    // The channel the bridge shim posts on, and the page global that carries it.
    static constexpr auto Channel = "HostBridge";
    static constexpr auto UserAgent
        = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
          "Chrome/131.0.0.0 Safari/537.36";

    struct Callbacks
    {
        // The text of one bridge message from a frame of the web base's origin.
        std::function<void(const QString &message)> onMessage = {};
        std::function<void(const QString &url)> onPageStarted = {};
        std::function<void(const QString &url)> onPageFinished = {};
        std::function<void(const QString &url)> onUrlChanged = {};
        std::function<void(const QString &url)> onLoadCommit = {};
        // A page that could not be loaded.
        std::function<void()> onLoadFailed = {};
        // The page's render process ended: the view shows nothing of it until the next load.
        std::function<void()> onPageGone = {};
        // The first page was asked three times and the view answered none: it is stuck.
        std::function<void()> onFirstLoadHung = {};
    };

    struct Inputs
    {
        // Taken over by the host; null: a view of the web engine.
        std::unique_ptr<WebviewController> controller = {};
        WebViewCookieChannel *cookies = nullptr;
        Clock *clock = nullptr;
        // Completes after the window's next frame.
        std::function<QCoro::Task<>()> frameWait = {};
        // The origin ("https://host[:port]") whose pages get the bridge and may post.
        QString webOrigin = {};
        // Run at the creation of every document of that origin; blank: none.
        QString bridgeScript = {};
        // Where the bridge shim is installed besides the web base's origin, and which frames'
        // origins may post (empty: the web base's own only).
        QStringList scriptOrigins = {};
        std::function<bool(const QString &origin)> acceptsOrigin = {};
        // The video site's cookie domain for its preference cookie; empty: none is set.
        QString videoSiteCookieDomain = {};
    };

    ZiruzIruzWebHost(Callbacks callbacks, Inputs inputs, QObject *parent = nullptr);
    ~ZiruzIruzWebHost() override;

    // The bridge shim: `window.HostBridge.postMessage(d)` posts `d` (a non-text one as JSON
    // text) on the host's channel.
    [[nodiscard]] static QString bridgeShim();

    // Brings the view up (three attempts of the boot routine), then its settings, the cookie
    // channel, the scripts and the listeners. Fails when the view cannot start.
    QCoro::Task<> initialize();
    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }
    // The first load waits two frames and is asked again, twice, 8 s apart, while the view
    // answers nothing; later ones load at once.
    QCoro::Task<> loadUrl(QString url);
    // Never fails.
    QCoro::Task<> runJs(QString script);
    void reload();
    void goBack();
    QCoro::Task<> clearCookies();
    // The last history the view reported; asks the view nothing.
    [[nodiscard]] bool canGoBack() const { return m_canGoBack; }
    [[nodiscard]] QString currentUrl() const { return m_currentUrl; }
    // The video site's preference cookie "PREF" = "f6=400".
    QCoro::Task<> setCookie();
    // Lets go of the view, once.
    QCoro::Task<> dispose();
    // dispose() two frames on, so the view leaves the screen first; the host then goes.
    void disposeLater();

    [[nodiscard]] WebviewController *controller() const { return m_controller.get(); }
    [[nodiscard]] QObject *controllerObject() const;

Q_SIGNALS:
    void initializedChanged();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzWebHost)

    void subscribe();
    static QCoro::Task<> disposeAfterFrames(QPointer<ZiruzIruzWebHost> host);

    Callbacks m_callbacks;
    Inputs m_in;
    std::unique_ptr<WebviewController> m_controller;
    QList<QMetaObject::Connection> m_subscriptions;
    bool m_initialized = false;
    bool m_disposed = false;
    bool m_disposing = false;
    bool m_canGoBack = false;
    bool m_navigating = false;
    bool m_firstLoad = false;
    bool m_attachedCookies = false;
    QString m_currentUrl;
};

} // namespace orvia

#pragma once

#include "core/event_controller.h"
#include "orvia_one/shared/web_view/rerovove_web_back.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class Clock;
class RerovoveSessionStore;
class WebViewCookieChannel;
class WebviewController;

// The in-app browser's logic around one web view: brings the view up, gives it its scripts and
// script channels, loads the start address, and tells the screen what to show (the view once
// ready, a loading veil until the first page completes, an error panel with retry when the
// first page cannot be shown or the page's process ended). A retry after a start that failed before
// the view was wired runs the whole start again; each listener, channel and script is attached
// once.
//
// In the Rerovove mode (the classical-music web app) the host also keeps the page's web
// session: it plants the saved cookies before the first load, puts the saved local storage's
// restore script ahead of the injected script, and saves after each completed navigation,
// when the app is paused and when the page closes. It registers its in-page step back with
// RerovoveWebBack and tells it every address the page reaches.
class InAppWebViewHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by WebViewScreens")

    Q_PROPERTY(bool ready READ isReady NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool error READ hasError NOTIFY stateChanged)
    Q_PROPERTY(bool showVeil READ showsVeil NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(bool signIn READ isSignIn CONSTANT)
    // The view's controller, for the screen that draws the view.
    Q_PROPERTY(QObject *controller READ controller CONSTANT)

public:
    using ChannelHandler = std::function<void(const QString &message)>;
    using ScriptRunner = std::function<QCoro::Task<>(QString script)>;

    struct Params
    {
        QUrl url;
        // Told every new address; true closes the screen.
        std::function<std::optional<bool>(const QString &url)> onUrlChanged = {};
        QString title = {};
        // A sign-in page: a web profile of its own, kept in memory, without access to local
        // files.
        bool signIn = false;
        // Channels a page may post to, and the origins ("https://host[:port]") whose pages may.
        QMap<QString, ChannelHandler> javaScriptChannels = {};
        QStringList channelOrigins = {};
        QString injectedJavaScript = {};
        std::function<void(ScriptRunner runner)> onWebViewCreated = {};
        // A page shown in a small box of a dialog (a policy text): laid out for the box's width
        // on dark grey, by fittedPageScript after every page that completes.
        bool fitted = false;
        // The classical-music web app: its session store and the shell's back control.
        struct Rerovove
        {
            RerovoveSessionStore *session = nullptr;
            RerovoveWebBack *back = nullptr;
        };
        std::optional<Rerovove> rerovove = {};
    };

    // Fits a page into a narrow dark box: the viewport at the device's width and not
    // zoomable, unscaled text, light grey on dark grey (#212121) at 10 px with a line height of
    // 1.55, 10 px of padding, words broken, and no element wider than the box.
    [[nodiscard]] static QString fittedPageScript();

    struct Inputs
    {
        WebviewController *controller = nullptr;
        WebViewCookieChannel *cookies = nullptr;
        Clock *clock = nullptr;
        // Completes after the window's next frame.
        std::function<QCoro::Task<>()> frameWait;
        // Tells a Rerovove page that the app was paused; none: never told.
        EventController *events = nullptr;
    };

    // Between two steps back in a Rerovove page: a second press within it does nothing.
    static constexpr auto WebBackGuard = std::chrono::milliseconds(280);

    InAppWebViewHost(Params params, Inputs inputs, QObject *parent = nullptr);
    ~InAppWebViewHost() override;

    // A started host for `page` on a view controller of its own, both children of the page.
    // The host saves a Rerovove page's session when the page goes.
    [[nodiscard]] static InAppWebViewHost *create(QObject *page, Params params, Inputs inputs);

    void start();
    Q_INVOKABLE void retry();
    // Saves a Rerovove page's session at once and lets go of the back control; the page goes
    // next. Later calls do nothing.
    void close();
    // A Rerovove page's step back: none within WebBackGuard of the last or while the shell's
    // back control is hidden; back in the view's history, else to the start page.
    void goRerovoveWebBack();
    // The Rerovove page's current address.
    [[nodiscard]] QString rerovoveAddress() const { return m_rerovoveAddress; }
    // Leaves the cookie channel for good (its owner goes first).
    void leaveCookieChannel();

    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasError() const { return m_error; }
    [[nodiscard]] bool showsVeil() const { return !m_error && m_loading && !m_signIn; }
    // A Rerovove page away from its start page has no title.
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isSignIn() const { return m_params.signIn; }
    [[nodiscard]] QObject *controller() const;

Q_SIGNALS:
    void stateChanged();
    void closeRequested();

private:
    Q_DISABLE_COPY_MOVE(InAppWebViewHost)

    QCoro::Task<> run(bool initializeFirst);
    void prepare();
    void wire();
    void setRerovoveNav(const QString &address);
    [[nodiscard]] bool showsRerovoveWebBack() const;
    void onWebMessage(const QVariant &message, const QString &origin);
    void setFlags(
        std::optional<bool> ready, std::optional<bool> loading, std::optional<bool> error);

    Params m_params;
    Inputs m_inputs;
    QPointer<WebviewController> m_controller;
    QList<QMetaObject::Connection> m_subscriptions;
    bool m_prepared = false;
    bool m_restored = false;
    bool m_closed = false;
    bool m_wired = false;
    bool m_attached = false;
    bool m_created = false;
    bool m_signIn = false;
    bool m_ready = false;
    bool m_loading = true;
    bool m_error = false;
    bool m_completed = false;
    QString m_rerovoveAddress;
    std::optional<std::chrono::milliseconds> m_lastWebBack;
    RerovoveWebBack::Handler m_backHandler;
    EventSubscription m_paused;
};

} // namespace orvia

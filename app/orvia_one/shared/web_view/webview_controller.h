#pragma once

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace orvia {

// A cookie as the web view holds it. Attributes are kept as the page set them; a cookie that
// names no same-site policy counts as lax, as browsers treat it.
struct WebviewCookie
{
    // The wire codes of the policy: none 0, lax 1, strict 2.
    enum class SameSite { None = 0, Lax = 1, Strict = 2 };

    QString name = {};
    QString value = {};
    QString domain = {};
    QString path = QStringLiteral("/");
    QDateTime expires = {}; // invalid: a session cookie
    bool secure = false;
    bool httpOnly = false;
    SameSite sameSite = SameSite::Lax;

    // The cookie map of the web view's channel: "name", "value", "domain", "path", "expires"
    // (seconds since the epoch with milliseconds as a real, -1 for a session cookie),
    // "isSecure", "isHttpOnly" and "sameSite" (a code; any other value reads as lax). A
    // negative expiry reads as a session cookie, 0 as the epoch.
    [[nodiscard]] static WebviewCookie fromMap(const QVariantMap &map);
    // The same map; the expiry's milliseconds rounded down to whole ones.
    [[nodiscard]] QVariantMap toMap() const;

    friend bool operator==(const WebviewCookie &, const WebviewCookie &) = default;
};

// One embedded web view, as its host and the boot routines drive it. The host's screen owns the
// view; the controller is its C++ face and lives as long as the screen's host.
class WebviewController : public QObject
{
    Q_OBJECT

public:
    enum class LoadingState { Loading, NavigationCompleted };
    Q_ENUM(LoadingState)

    // Why a page could not be loaded, by the codes of the web-view channel (0 to 18).
    enum class WebErrorStatus {
        Unknown,
        CertificateCommonNameIsIncorrect,
        CertificateExpired,
        ClientCertificateContainsErrors,
        CertificateRevoked,
        CertificateIsInvalid,
        ServerUnreachable,
        Timeout,
        ErrorHttpInvalidServerResponse,
        ConnectionAborted,
        ConnectionReset,
        Disconnected,
        CannotConnect,
        HostNameNotResolved,
        OperationCanceled,
        RedirectFailed,
        UnexpectedError,
        ValidAuthenticationCredentialsRequired,
        ValidProxyAuthenticationRequired,
    };
    Q_ENUM(WebErrorStatus)

    // The status of a wire code; a code outside 0 to 18 is unknown.
    [[nodiscard]] static WebErrorStatus webErrorStatusOfCode(int code);
    // The status of a failed load as the web engine reports it: its error domain
    // (QWebEngineLoadingInfo::ErrorDomain) and code (the network stack's negative error
    // number, or the HTTP status in the HTTP domain). Anything not named is unknown.
    [[nodiscard]] static WebErrorStatus webErrorStatusOf(int domain, int code);

    using QObject::QObject;

    // Brings the view up. Calls made while one runs share its result; fails when the view
    // cannot be made, and with "WebviewController.initialize() called after dispose." once
    // the controller is disposed.
    virtual QCoro::Task<> initialize() = 0;
    [[nodiscard]] virtual bool isInitialized() const = 0;
    virtual QCoro::Task<> loadUrl(QUrl url) = 0;
    virtual void reload() = 0;
    // Adds a script run in every new document of the allowed origins, before the page's own.
    virtual void addScriptToExecuteOnDocumentCreated(QString script, QStringList allowedOrigins)
        = 0;
    // Runs a script in the current page and answers its result as a JSON-like value (maps,
    // lists, texts, numbers, bools); null for none, and once disposed.
    virtual QCoro::Task<QVariant> executeScript(QString script) = 0;
    virtual void setBackgroundColor(const QColor &color) = 0;
    virtual void setUserAgent(const QString &userAgent) = 0;
    virtual void setPopupWindowPolicy(int policy) = 0;
    [[nodiscard]] virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual QCoro::Task<QList<WebviewCookie>> getCookies(QUrl url) = 0;
    virtual QCoro::Task<> setCookie(WebviewCookie cookie) = 0;
    // Forgets every cookie of the view's profile.
    virtual QCoro::Task<> clearCookies() = 0;
    // Lets go of the view, once: every later call does nothing (getCookies answers none,
    // executeScript null) and initialize fails.
    virtual QCoro::Task<> dispose() = 0;
    [[nodiscard]] virtual bool isDisposed() const = 0;

    // The error text initialize fails with after dispose.
    static constexpr const char *InitializeAfterDispose
        = "WebviewController.initialize() called after dispose.";

Q_SIGNALS:
    void loadingStateChanged(orvia::WebviewController::LoadingState state);
    void urlChanged(const QString &url);
    void loadErrorOccurred(orvia::WebviewController::WebErrorStatus status);
    void historyChanged(bool canGoBack);
    // The process that drew the page ended (it crashed, was killed or ran out of memory): the
    // view shows nothing of the page until the next load.
    void pageGone();
    // A message a page posted to the host: `origin` is the posting frame's origin as the web
    // engine reports it (never what the page claims).
    void webMessageReceived(const QVariant &message, const QString &origin);
};

// The script that gives a page one global object per channel, whose postMessage posts
// {"channel", "message"} (a non-text message as JSON text) on the page's own window, where the
// view's bridge picks it up with the frame's origin.
[[nodiscard]] QString webViewChannelShim(const QStringList &channels);

// The text a page posted on `channel`: a message map of that channel with a "message" entry,
// posted from one of `origins`; none for anything else.
[[nodiscard]] std::optional<QString> webViewChannelMessage(const QVariant &message,
    const QString &origin, const QString &channel, const QStringList &origins);

} // namespace orvia

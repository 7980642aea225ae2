#pragma once

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace orvia {

// A cookie as the web view holds it. Attributes are kept as the page set them.
struct WebviewCookie
{
    enum class SameSite { Default, None, Lax, Strict };

    QString name = {};
    QString value = {};
    QString domain = {};
    QString path = QStringLiteral("/");
    QDateTime expires = {}; // invalid: a session cookie
    bool secure = false;
    bool httpOnly = false;
    SameSite sameSite = SameSite::Default;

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

    using QObject::QObject;

    // Brings the view up. Calls made while one runs share its result; fails when the view
    // cannot be made.
    virtual QCoro::Task<> initialize() = 0;
    [[nodiscard]] virtual bool isInitialized() const = 0;
    virtual QCoro::Task<> loadUrl(QUrl url) = 0;
    // Adds a script run in every new document of the allowed origins, before the page's own.
    virtual void addScriptToExecuteOnDocumentCreated(QString script, QStringList allowedOrigins)
        = 0;
    virtual QCoro::Task<> executeScript(QString script) = 0;
    virtual void setBackgroundColor(const QColor &color) = 0;
    virtual void setUserAgent(const QString &userAgent) = 0;
    virtual void setPopupWindowPolicy(int policy) = 0;
    [[nodiscard]] virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual QCoro::Task<QList<WebviewCookie>> getCookies(QUrl url) = 0;
    virtual QCoro::Task<> setCookie(WebviewCookie cookie) = 0;

Q_SIGNALS:
    void loadingStateChanged(orvia::WebviewController::LoadingState state);
    void urlChanged(const QString &url);
    void loadErrorOccurred(const QString &error);
    void historyChanged(bool canGoBack);
    // A message a page posted to the host: `origin` is the posting frame's origin as the web
    // engine reports it (never what the page claims).
    void webMessageReceived(const QVariant &message, const QString &origin);
};

} // namespace orvia

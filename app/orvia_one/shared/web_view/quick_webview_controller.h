#pragma once

#include "core/completer.h"
#include "orvia_one/shared/web_view/webview_controller.h"

#include <QNetworkCookie>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace orvia {

class WebViewBridge;

// The C++ face of one QML web engine view. The screen hands its view over once it exists, with
// the view's WebViewBridge, and reports what the view tells it (loading, address, history);
// everything else the controller does to the view itself. It links nothing of the web engine:
// the view and its bridge come from the Orvia.WebView module, loaded with the first view.
// Messages reach the host only through a script that runs in an isolated world, which pages
// cannot reach: it forwards what the page's channel objects posted on their own window, with
// the origin the engine reports for the posting frame.
class QuickWebviewController : public WebviewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its host")

public:
    explicit QuickWebviewController(QObject *parent = nullptr);
    ~QuickWebviewController() override;

    // The screen's WebEngineView and its bridge (an object implementing WebViewBridge); called
    // once the view is complete. Only the first complete pair is taken.
    Q_INVOKABLE void attachView(QQuickItem *view, QObject *bridge);
    // What the view reports: its WebEngineView.LoadStatus (started 0, stopped 1, succeeded 2,
    // failed 3) for the top frame with the failure's domain and code, and its new address and
    // history.
    Q_INVOKABLE void reportLoading(int status, int errorDomain, int errorCode);
    Q_INVOKABLE void reportUrl(const QUrl &url);
    Q_INVOKABLE void reportHistory(bool canGoBack);
    // The view's render process ended: its WebEngineView.RenderProcessTerminationStatus
    // (normal 0, abnormal 1, crashed 2, killed 3) and exit code.
    Q_INVOKABLE void reportPageGone(int terminationStatus, int exitCode);

    QCoro::Task<> initialize() override;
    [[nodiscard]] bool isInitialized() const override;
    QCoro::Task<> loadUrl(QUrl url) override;
    void reload() override;
    void addScriptToExecuteOnDocumentCreated(QString script, QStringList allowedOrigins) override;
    QCoro::Task<QVariant> executeScript(QString script) override;
    void setBackgroundColor(const QColor &color) override;
    void setUserAgent(const QString &userAgent) override;
    void setPopupWindowPolicy(int policy) override;
    [[nodiscard]] bool canGoBack() const override { return m_canGoBack; }
    void goBack() override;
    QCoro::Task<QList<WebviewCookie>> getCookies(QUrl url) override;
    QCoro::Task<> setCookie(WebviewCookie cookie) override;
    QCoro::Task<> clearCookies() override;
    QCoro::Task<> dispose() override;
    [[nodiscard]] bool isDisposed() const override { return m_disposed; }

    // What the bridge calls from the isolated world.
    Q_INVOKABLE void post(const QVariant &message, const QString &origin);

private:
    Q_DISABLE_COPY_MOVE(QuickWebviewController)

    // The bridge while its view lives, else null.
    [[nodiscard]] WebViewBridge *bridge() const;

    QPointer<QQuickItem> m_view;
    QPointer<QObject> m_bridgeObject;
    WebViewBridge *m_bridge = nullptr;
    Completer<void> m_attached;
    QList<QNetworkCookie> m_cookies;
    // The scripts whose results have not come yet: answered null when the view goes.
    QList<Completer<QVariant>> m_pendingScripts;
    bool m_canGoBack = false;
    bool m_disposed = false;
    int m_scripts = 0;
};

} // namespace orvia

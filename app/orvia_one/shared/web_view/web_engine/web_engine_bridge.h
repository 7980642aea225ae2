/*
 * Gives callers that know only WebViewBridge a way into the web engine's view. The view, the
 * channel and the list of hosts are the state its methods share, and runScript passes its result
 * through a ScriptReply that is a child of the bridge.
 */
#pragma once

#include "orvia_one/shared/web_view/web_view_bridge.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlWebChannel;
class QQuickWebEngineProfile;
class QWebEngineCookieStore;

namespace orvia {

// Hands one script result to its receiver, then goes.
class ScriptReply : public QObject
{
    Q_OBJECT

public:
    ScriptReply(std::function<void(const QVariant &)> done, QObject *parent);
    // Invokable because a script function calls it by name.
    Q_INVOKABLE void done(const QVariant &result);

private:
    std::function<void(const QVariant &)> m_done;
};

// The web engine's side of one web view, made beside the view in EngineWebView.qml and handed
// to the app's controller with it.
class WebEngineBridge : public QObject, public WebViewBridge
{
    Q_OBJECT
    Q_INTERFACES(orvia::WebViewBridge)
    QML_ELEMENT

public:
    explicit WebEngineBridge(QObject *parent = nullptr);
    // Defined in the .cpp, where QQmlWebChannel is complete; the unique_ptr could not delete it
    // from the forward declaration above.
    ~WebEngineBridge() override;

    void attach(QQuickItem *view) override;
    void exposeHost(const QString &name, QObject *host) override;
    [[nodiscard]] QString channelScript() const override;
    void insertScript(
        const QString &name, const QString &source, World world, bool subFrames) override;
    void setUserAgent(const QString &userAgent) override;
    void watchCookies(std::function<void(const QNetworkCookie &)> added,
        std::function<void(const QNetworkCookie &)> removed) override;
    void setCookie(const QNetworkCookie &cookie) override;
    void clearCookies() override;
    void runScript(const QString &source, std::function<void(const QVariant &)> done) override;

private:
    Q_DISABLE_COPY_MOVE(WebEngineBridge)

    [[nodiscard]] QQuickWebEngineProfile *profile() const;
    [[nodiscard]] QWebEngineCookieStore *cookieStore() const;

    // Not owned; turns null when the view is destroyed.
    QPointer<QQuickItem> m_view;
    std::unique_ptr<QQmlWebChannel> m_channel;
    // Not owned; kept to refuse duplicates and to deregister the living ones at the end.
    QList<QPointer<QObject>> m_hosts;
};

} // namespace orvia

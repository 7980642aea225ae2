/*
 * Drives a web engine view from C++ through its named properties and invokable methods. attach
 * hands the view the bridge's own web channel; profile, cookie and script calls start from that
 * view and do nothing while there is none. The channel exists from construction, so hosts can be
 * registered before a view is attached. A script result comes back through a one-shot ScriptReply.
 */
#include "web_engine_bridge.h"

#include <QFile>
#include <QJSEngine>
#include <QJSValue>
#include <QQmlEngine>
#include <QQmlWebChannel>
#include <QQuickWebEngineProfile>
#include <QWebEngineCookieStore>
#include <QWebEngineScript>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

WebEngineBridge::WebEngineBridge(QObject *parent)
    : QObject(parent), m_channel(std::make_unique<QQmlWebChannel>())
{ }

WebEngineBridge::~WebEngineBridge()
{
    // Hosts that outlive the channel keep no connections to it.
    for (const QPointer<QObject> &host : std::as_const(m_hosts)) {
        if (host)
            m_channel->deregisterObject(host);
    }
}

ScriptReply::ScriptReply(std::function<void(const QVariant &)> done, QObject *parent)
    : QObject(parent), m_done(std::move(done))
{ }

void ScriptReply::done(const QVariant &result)
{
    if (m_done) {
        // The callback is taken out before it runs, so a second answer, even one made from inside
        // it, finds nothing to call.
        const std::function<void(const QVariant &)> once = std::exchange(m_done, {});
        once(result.canConvert<QJSValue>() ? result.value<QJSValue>().toVariant() : result);
    }
    deleteLater();
}

void WebEngineBridge::attach(QQuickItem *view)
{
    // The first view stays for as long as it lives; once it is destroyed the pointer is null and
    // another can be attached.
    if (!view || m_view)
        return;
    m_view = view;
    m_view->setProperty("webChannelWorld", uint(QWebEngineScript::ApplicationWorld));
    m_view->setProperty("webChannel", QVariant::fromValue<QObject *>(m_channel.get()));
    // Downloads are left alone: the engine cancels every download nobody accepts, so nothing
    // a page offers is saved to this computer.
}

void WebEngineBridge::clearCookies()
{
    if (QWebEngineCookieStore *store = cookieStore())
        store->deleteAllCookies();
}

void WebEngineBridge::runScript(const QString &source, std::function<void(const QVariant &)> done)
{
    QQmlEngine *engine = m_view ? qmlEngine(m_view) : nullptr;
    // Without an engine the request is dropped and the callback is not called.
    if (!engine)
        return;
    // The view answers through a script function; this one hands the value to `reply`.
    auto *reply = new ScriptReply(std::move(done), this);
    // The outer function binds the wrapped reply as r, and call returns the inner one, which the
    // view invokes with the value.
    QJSValue forward = engine->evaluate(u"(function (r) { return function (v) { r.done(v); }; })"_s)
                           .call({engine->newQObject(reply)});
    // The script engine's garbage collector must not delete the reply: done deletes it after the
    // answer, or the bridge does as its parent.
    QQmlEngine::setObjectOwnership(reply, QQmlEngine::CppOwnership);
    QMetaObject::invokeMethod(
        m_view, "runJavaScript", Q_ARG(QString, source), Q_ARG(QJSValue, forward));
}

void WebEngineBridge::exposeHost(const QString &name, QObject *host)
{
    // A host is registered once: a second call with it is ignored, even under another name.
    if (!host || m_hosts.contains(host))
        return;
    // The channel itself lets go of a host that is destroyed.
    m_hosts.removeIf([](const QPointer<QObject> &gone) { return gone.isNull(); });
    m_hosts.append(host);
    m_channel->registerObject(name, host);
}

QString WebEngineBridge::channelScript() const
{
    QFile script(u":/qtwebchannel/qwebchannel.js"_s);
    return script.open(QIODevice::ReadOnly) ? QString::fromUtf8(script.readAll()) : QString();
}

void WebEngineBridge::insertScript(
    const QString &name, const QString &source, World world, bool subFrames)
{
    auto *scripts = m_view ? m_view->property("userScripts").value<QObject *>() : nullptr;
    if (!scripts)
        return;
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // World's numbers are the engine's own ids, 0 for the main world and 1 for the application
    // world, so a cast is enough.
    script.setWorldId(quint32(world));
    script.setRunsOnSubFrames(subFrames);
    QMetaObject::invokeMethod(scripts, "insert", Q_ARG(QWebEngineScript, script));
}

QQuickWebEngineProfile *WebEngineBridge::profile() const
{
    return m_view ? m_view->property("profile").value<QQuickWebEngineProfile *>() : nullptr;
}

QWebEngineCookieStore *WebEngineBridge::cookieStore() const
{
    QQuickWebEngineProfile *owner = profile();
    return owner ? owner->cookieStore() : nullptr;
}

void WebEngineBridge::setUserAgent(const QString &userAgent)
{
    if (QQuickWebEngineProfile *owner = profile())
        owner->setHttpUserAgent(userAgent);
}

void WebEngineBridge::watchCookies(std::function<void(const QNetworkCookie &)> added,
    std::function<void(const QNetworkCookie &)> removed)
{
    QWebEngineCookieStore *store = cookieStore();
    if (!store)
        return;
    // Connected before the load, since the store reports its saved cookies through cookieAdded
    // too. With the bridge as context, the callbacks end with it.
    connect(store, &QWebEngineCookieStore::cookieAdded, this, std::move(added));
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, std::move(removed));
    store->loadAllCookies();
}

void WebEngineBridge::setCookie(const QNetworkCookie &cookie)
{
    if (QWebEngineCookieStore *store = cookieStore())
        store->setCookie(cookie);
}

} // namespace orvia

#include "moc_web_engine_bridge.cpp"

/*
 * Builds the objects an app runs on, hands them to the entry function of a library loaded at run
 * time, and takes them down in a fixed order. The app calls back through Context, which reads the
 * host's members at the moment of each call. App and plug-ins get opposite ends of one ChannelHub:
 * appEnd() through Context, runnerEnd() through the registrars. start() reports failure by
 * returning false with m_errorString set, and frame requests go through this thread's event loop.
 */
#include "engine/engine_host.h"

#include "engine/channel_hub.h"
#include "engine/engine_entry.h"
#include "engine/window_system.h"

#include <QQmlEngine>
#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;

namespace orvia::engine {

class EngineHost::Context final : public EngineContext
{
public:
    explicit Context(EngineHost &host) : m_host(host) { }

    QQmlEngine *qmlEngine() const override { return m_host.qmlEngine(); }
    QQuickWindow *window() const override { return m_host.window(); }
    Messenger &messenger() const override { return m_host.m_channels->appEnd(); }
    QString assetsPath() const override { return m_host.project().assetsPath; }

    QStringList arguments() const override
    {
        QStringList texts;
        texts.reserve(m_host.project().entrypointArguments.size());
        for (const QByteArray &argument : m_host.project().entrypointArguments)
            texts.append(QString::fromUtf8(argument));
        return texts;
    }

    void secondaryWindowCreated(QQuickWindow *window) override
    {
        // The callback may still be empty: a window reported from inside the app's entry, before
        // the runner has installed one, is passed over silently.
        if (window && m_host.m_secondaryWindowCreated)
            m_host.m_secondaryWindowCreated(window);
    }

private:
    EngineHost &m_host;
};

PluginRegistrar::PluginRegistrar(QString name, EngineHost &host)
    : m_name(std::move(name)), m_host(&host)
{ }

Messenger &PluginRegistrar::messenger() const
{
    return m_host->messenger();
}

// Context only stores the reference here, so it can be given *this before the host is fully built.
EngineHost::EngineHost(EngineProject project, QObject *parent)
    : QObject(parent)
    , m_project(std::move(project))
    , m_channels(std::make_unique<ChannelHub>())
    , m_qmlEngine(std::make_unique<QQmlEngine>())
    , m_window(std::make_unique<QQuickWindow>())
    , m_context(std::make_unique<Context>(*this))
{ }

EngineHost::~EngineHost()
{
    // Handlers may refer to items of the window or objects of the engine, so they go first. The
    // hub itself lives on until the members are destroyed: a call made from an item's destructor
    // still finds it, and is dropped.
    m_channels->stop();
    m_window.reset();
    m_qmlEngine.reset();
}

bool EngineHost::start()
{
    m_appLibrary.setFileName(m_project.appLibraryPath);
    if (!m_appLibrary.load()) {
        m_errorString = m_appLibrary.errorString();
        return false;
    }
    const auto entry = reinterpret_cast<OrviaAppEntry>(m_appLibrary.resolve(ORVIA_APP_ENTRY_NAME));
    if (!entry) {
        m_errorString = u"The app library has no entry function %1"_s.arg(
            QLatin1StringView(ORVIA_APP_ENTRY_NAME));
        return false;
    }
    int status = 0;
    try {
        status = entry(m_context.get());
    } catch (const std::exception &error) {
        m_errorString = u"The app could not start: %1"_s.arg(QString::fromUtf8(error.what()));
        return false;
    }
    if (status != 0) {
        m_errorString = u"The app could not start (status %1)"_s.arg(status);
        return false;
    }
    return true;
}

Messenger &EngineHost::messenger() const
{
    return m_channels->runnerEnd();
}

PluginRegistrar &EngineHost::registrarForPlugin(const QString &name)
{
    // A repeated name gets the same registrar. Each one is held by pointer, so references given
    // out earlier stay valid when the vector grows.
    for (const auto &registrar : m_registrars) {
        if (registrar->name() == name)
            return *registrar;
    }
    return *m_registrars.emplace_back(std::make_unique<PluginRegistrar>(name, *this));
}

QStringList EngineHost::pluginNames() const
{
    QStringList names;
    for (const auto &registrar : m_registrars)
        names.append(registrar->name());
    return names;
}

// Each call makes a connection of its own, so several callbacks can wait for the same frame; those
// still waiting end with the host.
void EngineHost::onNextFrame(std::function<void()> callback)
{
    // frameSwapped comes from the render thread with the threaded render loop; the context
    // object makes the call queued onto this thread.
    connect(
        m_window.get(), &QQuickWindow::frameSwapped, this,
        [callback = std::move(callback)] { callback(); },
        static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::SingleShotConnection));
}

void EngineHost::forceRedraw()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested when the queued call runs, not when it was asked for: of two requests in a
            // row, the first shows the window and the second only updates it.
            if (!m_window->isVisible()) {
                // Where opacity is not taken, the window is on screen before its first frame.
                if (windowSystemTakesWindowRequests())
                    m_window->setOpacity(0.0);
                // Opacity is already 0 by now, so the window does not flash up. show() would
                // choose a window state by the platform's default.
                m_window->setVisible(true);
            }
            m_window->update();
        },
        Qt::QueuedConnection);
}

void EngineHost::setSecondaryWindowCreatedCallback(SecondaryWindowCallback callback)
{
    m_secondaryWindowCreated = std::move(callback);
}

} // namespace orvia::engine

#include "moc_engine_host.cpp"

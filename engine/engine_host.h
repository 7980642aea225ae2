#pragma once

#include "engine/engine_project.h"
#include "engine/plugin_registrar.h"

#include <QLibrary>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QQmlEngine;
class QQuickWindow;

namespace orvia::engine {

class ChannelHub;
class Messenger;

// Hosts the app: owns the QML engine, the top-level window the app draws into, and the method
// channels between the runner and the app; loads the app library named by the project and calls
// its entry (engine_entry.h). Everything runs on the thread that created the host.
class EngineHost : public QObject
{
    Q_OBJECT

public:
    explicit EngineHost(EngineProject project, QObject *parent = nullptr);
    // Stops the engine: the channels drop what is still on its way, then the window and its
    // items go, then the QML engine with what the app parented to it. The app library stays
    // loaded for the life of the process (code of it may still be referenced by Qt).
    ~EngineHost() override;

    // Loads the app library and runs its entry. False when the library cannot be loaded, has
    // no entry function, or the entry reports that the app could not start; call it once.
    [[nodiscard]] bool start();
    [[nodiscard]] const QString &errorString() const { return m_errorString; }

    [[nodiscard]] const EngineProject &project() const { return m_project; }
    [[nodiscard]] QQmlEngine *qmlEngine() const { return m_qmlEngine.get(); }
    [[nodiscard]] QQuickWindow *window() const { return m_window.get(); }

    // The runner's end of the method channels.
    [[nodiscard]] Messenger &messenger() const;

    // The registrar of the plug-in `name`, made on first use; the names keep the order of
    // first use.
    PluginRegistrar &registrarForPlugin(const QString &name);
    [[nodiscard]] QStringList pluginNames() const;

    // Calls `callback` once, on this thread, after the window has drawn its next frame.
    void onNextFrame(std::function<void()> callback);

    // Asks the window for a frame soon (from the event loop). A window that is not on screen
    // yet is put there fully transparent, keeping the window state set on it before, so that it
    // can draw while the user sees nothing; setting its opacity back to 1 shows it. Where the
    // window system has no window opacity (Wayland, offscreen), it is simply put on screen.
    void forceRedraw();

    using SecondaryWindowCallback = std::function<void(QQuickWindow *window)>;
    // Called with each secondary window the app reports (EngineContext::secondaryWindowCreated).
    void setSecondaryWindowCreatedCallback(SecondaryWindowCallback callback);

    class Context;

private:
    Q_DISABLE_COPY_MOVE(EngineHost)

    EngineProject m_project;
    QString m_errorString;
    QLibrary m_appLibrary;
    std::unique_ptr<ChannelHub> m_channels;
    std::unique_ptr<QQmlEngine> m_qmlEngine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<Context> m_context;
    std::vector<std::unique_ptr<PluginRegistrar>> m_registrars;
    SecondaryWindowCallback m_secondaryWindowCreated;
};

} // namespace orvia::engine

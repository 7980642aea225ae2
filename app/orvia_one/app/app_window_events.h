#pragma once

// The window's lifecycle and the computer's connectivity as the app's events, and the images
// given back on a switch to another streamer.

#include "core/event_controller.h"
#include "orvia_one/app/app_lifecycle.h"
#include "orvia_one/app/connectivity.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QQuickWindow;

namespace orvia {

class WindowVolumeWiring;

// Turns the window's lifecycle steps into the bus's resumed, hidden and paused events (the
// volume keys follow them too), a return from no network into AppResumedEvent, and a switch
// to another streamer into the window's giving back of what it holds of images no longer
// shown. The app object makes one once its screens exist; everything it is handed outlives it.
class AppWindowEvents : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Null: no events go out and no switch is followed.
        EventController *events = nullptr;
        // The main window; null in tests that drive the lifecycle themselves.
        QQuickWindow *window = nullptr;
        ConnectivitySource &connectivity;
        WindowVolumeWiring &volume;
    };

    explicit AppWindowEvents(const Inputs &inputs, QObject *parent = nullptr);
    ~AppWindowEvents() override;

    // A connectivity report: a report equal to the previous one is ignored; coming back from no
    // network fires AppResumedEvent. The first report counts as coming from a network.
    void handleConnectivity(const ConnectivityResults &results);
    [[nodiscard]] bool isOffline() const { return m_offline; }
    // A lifecycle change: resumed, hidden and paused go out as their events.
    void handleLifecycle(AppLifecycleState state);

Q_SIGNALS:
    // Images held in memory should be dropped (a switch to another streamer).
    void imageMemoryEvictionRequested();

private:
    Q_DISABLE_COPY_MOVE(AppWindowEvents)

    void evictImageMemory();

    EventController *m_events;
    QPointer<QQuickWindow> m_window;
    WindowVolumeWiring &m_volume;
    std::unique_ptr<AppLifecycleWatcher> m_lifecycle;
    std::optional<ConnectivityResults> m_lastConnectivity;
    bool m_offline = false;
    EventSubscription m_deviceSwitchSubscription;
};

} // namespace orvia

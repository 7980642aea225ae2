/*
 * Relays window lifecycle, connectivity and streamer switches to the app's event bus, the volume
 * handling and the release of images. The constructor connects the sources to the handlers, which
 * remember just the last connectivity report and whether it was offline.
 */
#include "orvia_one/app/app_window_events.h"

#include "orvia_one/app/window_volume_wiring.h"
#include "orvia_one/app_state/events/app_events.h"

#include <QQuickWindow>

namespace orvia {

AppWindowEvents::AppWindowEvents(const Inputs &inputs, QObject *parent)
    : QObject(parent), m_events(inputs.events), m_window(inputs.window), m_volume(inputs.volume)
{
    if (inputs.window) {
        m_lifecycle = std::make_unique<AppLifecycleWatcher>(inputs.window);
        connect(m_lifecycle.get(), &AppLifecycleWatcher::stateChanged, this,
            &AppWindowEvents::handleLifecycle);
    }
    connect(&inputs.connectivity, &ConnectivitySource::changed, this,
        &AppWindowEvents::handleConnectivity);
    if (m_events) {
        m_deviceSwitchSubscription = m_events->subscribe<DeviceSwitchStartedEvent>(
            this, [this](const DeviceSwitchStartedEvent &event) {
                if (!event.sameDevice)
                    evictImageMemory();
            });
    }
}

AppWindowEvents::~AppWindowEvents() = default;

void AppWindowEvents::handleConnectivity(const ConnectivityResults &results)
{
    // The optional starts empty and an empty optional equals no list, so the first report is never
    // dropped as a repeat.
    if (m_lastConnectivity == results)
        return;
    m_lastConnectivity = results;
    const bool offline = isOfflineConnectivity(results);
    // m_offline still holds the previous report's answer here: None then Wifi publishes once, Wifi
    // then Ethernet publishes nothing.
    if (m_offline && !offline && m_events)
        m_events->publish(AppResumedEvent{});
    m_offline = offline;
}

void AppWindowEvents::handleLifecycle(AppLifecycleState state)
{
    // Volume handling hears each step even when there is no event bus.
    m_volume.handleLifecycle(state);
    if (m_events)
        publishLifecycleEvent(*m_events, state);
}

void AppWindowEvents::evictImageMemory()
{
    // Until the image pipeline keeps a memory cache of its own, what the scene holds of images
    // no longer shown is what there is to give back.
    if (m_window)
        m_window->releaseResources();
    Q_EMIT imageMemoryEvictionRequested();
}

} // namespace orvia

#include "moc_app_window_events.cpp"

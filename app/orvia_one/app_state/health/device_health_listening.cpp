/*
 * Turns app resume, app pause, device changes and connectivity changes into events for the health
 * bloc. start() subscribes to the bus and the connectivity source, then launches one detached
 * read; stop() ends the subscriptions. The handlers share DeviceHealthMemory::locationPending with
 * the rest of the monitor, so a resume can hold back the fast start of a device change.
 */
#include "orvia_one/app_state/health/device_health_listening.h"

#include "core/detach.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_connectivity_source.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/health/device_health_memory.h"

#include <QPointer>

namespace orvia {

DeviceHealthListening::DeviceHealthListening(Inputs inputs) : m_in(inputs)
{
    if (m_in.connectivity) {
        m_connectivity = m_in.connectivity;
    } else {
        m_ownConnectivity = DeviceConnectivitySource::createSystem();
        m_connectivity = m_ownConnectivity.get();
    }
}

// Defined here because the header only forward-declares DeviceConnectivitySource, and unique_ptr
// needs the complete type to delete it.
DeviceHealthListening::~DeviceHealthListening() = default;

void DeviceHealthListening::start()
{
    // Subscriptions come before the first read, so a change during that read is still heard.
    subscribeToBus();
    ensureConnectivitySubscription();
    detach(initialConnectivityRead(), "health.connectivity");
}

void DeviceHealthListening::stop()
{
    QObject::disconnect(m_connectivityConnection);
    m_resumedSubscription.cancel();
    m_pausedSubscription.cancel();
    m_deviceChangedSubscription.cancel();
}

void DeviceHealthListening::subscribeToBus()
{
    if (!m_in.events)
        return;
    DeviceHealthBloc *bloc = &m_in.bloc;
    m_resumedSubscription = m_in.events->subscribe<AppResumedEvent>(
        bloc, [this](const AppResumedEvent &) { resumeRoutine(); });
    // Only a minimised or hidden window pauses the app; a window that merely lost the focus
    // does not, so another window in front never stops the health checks.
    m_pausedSubscription = m_in.events->subscribe<AppPausedEvent>(
        bloc, [bloc](const AppPausedEvent &) { bloc->add(DeviceHealthStopEvent{}); });
    m_deviceChangedSubscription
        = m_in.events->subscribe<DeviceChangedEvent>(bloc, [this](const DeviceChangedEvent &) {
              // While a location check runs or is pending, the change is dropped here, not queued.
              if (m_in.bloc.state().locationChecking || m_in.memory.locationPending)
                  return;
              m_in.bloc.add(
                  DeviceHealthStartEvent{.keepGate = true, .fast = true, .skipLocationGate = true});
          });
}

void DeviceHealthListening::ensureConnectivitySubscription()
{
    // The handle tests true only while connected, so a repeated call adds no second connection and
    // a call after stop() connects again.
    if (m_connectivityConnection)
        return;
    DeviceHealthBloc *bloc = &m_in.bloc;
    m_connectivityConnection = QObject::connect(m_connectivity, &DeviceConnectivitySource::changed,
        bloc,
        [bloc] { bloc->add(DeviceHealthConnectivityEvent{.wifiOff = false, .initial = false}); });
}

QCoro::Task<> DeviceHealthListening::readConnectivity()
{
    // The computer's check never reports "no Wi-Fi", so the read only has to happen.
    try {
        co_await m_connectivity->read();
    } catch (const std::exception &) { }
}

QCoro::Task<> DeviceHealthListening::initialConnectivityRead()
{
    // The bloc may be destroyed during the read, so it is checked before m_in is used. A failed
    // read still leads to the event, since readConnectivity() swallows std::exception.
    QPointer self(&m_in.bloc);
    co_await readConnectivity();
    if (!self)
        co_return;
    m_in.bloc.add(DeviceHealthConnectivityEvent{.wifiOff = false, .initial = true});
}

void DeviceHealthListening::resumeRoutine()
{
    // Set first, so a device change that follows the resume does not start a fast check over the
    // pending location check.
    m_in.memory.locationPending = true;
    ensureConnectivitySubscription();
    detach(readConnectivity(), "health.connectivity");
    m_in.bloc.add(DeviceHealthResumeEvent{});
}

} // namespace orvia

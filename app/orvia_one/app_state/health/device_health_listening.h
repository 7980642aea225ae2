#pragma once

#include "core/event_controller.h"

#include <QCoroTask>
#include <QMetaObject>

#include <memory>

namespace orvia {

class DeviceConnectivitySource;
class DeviceHealthBloc;
struct DeviceHealthMemory;

// What the health monitor hears from outside and the event each becomes: the app's resume (a
// location check), its pause (a stop) and a device change (a fast start) on the event bus, and
// a change of this computer's connectivity.
class DeviceHealthListening
{
public:
    struct Inputs
    {
        // The monitor the events are added to; it outlives this.
        DeviceHealthBloc &bloc;
        // A resume marks a location check pending; a device change waits while one is.
        DeviceHealthMemory &memory;
        // Null: nothing is heard on the bus.
        EventController *events = nullptr;
        // Null: DeviceConnectivitySource::createSystem(), owned here. Else the caller's, which
        // must outlive this.
        DeviceConnectivitySource *connectivity = nullptr;
    };

    explicit DeviceHealthListening(Inputs inputs);
    ~DeviceHealthListening();

    // Subscribes to the bus and the connectivity, then reads the connectivity once and tells
    // the monitor of that first read.
    void start();
    // Ends every subscription; ensureConnectivitySubscription() may make that one again.
    void stop();

    // Listens to the connectivity's changes unless it already does.
    void ensureConnectivitySubscription();
    // One read of the connectivity; a failed read is as good as none.
    QCoro::Task<> readConnectivity();

private:
    Q_DISABLE_COPY_MOVE(DeviceHealthListening)

    void subscribeToBus();
    QCoro::Task<> initialConnectivityRead();
    void resumeRoutine();

    Inputs m_in;
    std::unique_ptr<DeviceConnectivitySource> m_ownConnectivity;
    DeviceConnectivitySource *m_connectivity = nullptr;
    QMetaObject::Connection m_connectivityConnection;
    EventSubscription m_resumedSubscription;
    EventSubscription m_pausedSubscription;
    EventSubscription m_deviceChangedSubscription;
};

} // namespace orvia

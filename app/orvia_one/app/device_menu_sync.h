#pragma once

#include "core/clock.h"
#include "core/device_connection.h"
#include "services/records/device_menu_records.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class AuthBloc;
class ConnectionBloc;
class DeviceHealthBloc;
class DeviceMenuUseCases;
class ServicesBloc;

// Keeps the services the shell offers, and so the side navigation and the saved tab order, in
// step with the streamer's home menu. The menu is read when a streamer is loaded, once at
// start-up when the health monitor first finds the streamer awake, when the member signs in,
// and whenever the notification coordinator asks (then maybe with the menu the streamer sent).
class DeviceMenuSync : public QObject
{
    Q_OBJECT

public:
    using Menu = QList<DeviceMenuItem>;

    // How long the start-up read waits for the health monitor's first verdict.
    static constexpr std::chrono::milliseconds StartUpHealthLimit{20'000};

    struct Inputs
    {
        // All must outlive this object.
        DeviceMenuUseCases &menu;
        ServicesBloc &services;
        Clock &clock;
        std::function<DeviceConnection()> connection;
        // A device switch in progress keeps unforced reads back; empty: never.
        std::function<bool()> isDeviceSwitchQuiet = {};
    };

    explicit DeviceMenuSync(Inputs inputs, QObject *parent = nullptr);
    ~DeviceMenuSync() override;

    // Hands `items` to the services, or, when empty, the menu read from the streamer of
    // `connection` (read anew when `force`). Unforced, it does nothing during a device switch,
    // nor for the streamer it last synced when no items are given. Never fails.
    QCoro::Task<> syncServicesFromDevice(
        DeviceConnection connection, bool force = false, Menu items = {});

    // Every loaded connection state syncs, unforced.
    void followConnection(ConnectionBloc *connection);
    // A member who turns signed in syncs, forced.
    void followSignIn(AuthBloc *auth);
    // Once the health monitor has checked the streamer and found it online or asleep (at most
    // StartUpHealthLimit), a forced sync, unless the streamer sits on another subnet.
    void syncAtStartUp(DeviceHealthBloc *health);

private:
    Q_DISABLE_COPY_MOVE(DeviceMenuSync)

    void endStartUpWait();

    Inputs m_inputs;
    QMetaObject::Connection m_startUpWait;
    TimerHandle m_startUpLimit;
    QString m_lastSyncedAddress;
    bool m_wasSignedIn = false;
};

} // namespace orvia

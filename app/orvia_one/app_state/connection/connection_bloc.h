#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/device_connection.h"
#include "core/device_connection_store.h"
#include "core/result_value.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

// What the streamer says about itself when asked at an address: its device record and its
// device token. Empty texts and absent values mean "not known"; they never clear what the
// connection already holds.
struct DeviceInfoRecord
{
    std::optional<int> apiVersion = {};
    QString deviceId = {};
    QString name = {};
    std::optional<QString> orviaToken = {};
    QString type = {};
    std::optional<bool> useHttps = {};

    friend bool operator==(const DeviceInfoRecord &, const DeviceInfoRecord &) = default;
};

// Asks the streamer at a (trimmed) address about itself; std::nullopt when it could not be
// asked. Should not throw: a throw is treated as std::nullopt.
using DeviceInfoLookup = std::function<QCoro::Task<std::optional<DeviceInfoRecord>>(QString)>;

// The reply of a connect or disconnect: the connection the holder has afterwards, or the error.
using ConnectionReply = Completer<ResultValue<DeviceConnection>>;

// Loads the saved streamer. Added once by the composition root right after construction.
struct ConnectionFetchEvent
{
    friend bool operator==(const ConnectionFetchEvent &, const ConnectionFetchEvent &) = default;
};

// Connects to (and saves) the streamer at `ip`. Absent fields are saved absent.
struct ConnectionConnectEvent
{
    ConnectionReply completer = {};
    QString ip = {};
    std::optional<QString> orviaToken = {};
    std::optional<QString> name = {};
    std::optional<QString> type = {};
    std::optional<QString> version = {};
    std::optional<QString> deviceId = {};
    std::optional<bool> useHttps = {};
    std::optional<int> apiVersion = {};
    // True: the reply waits for the streamer's own device record. False: it is asked for in
    // the background and may bring a second state later.
    bool refreshDeviceInfo = true;

    friend bool operator==(const ConnectionConnectEvent &, const ConnectionConnectEvent &)
        = default;
};

// Forgets the saved streamer.
struct ConnectionDisconnectEvent
{
    ConnectionReply completer = {};

    friend bool operator==(const ConnectionDisconnectEvent &, const ConnectionDisconnectEvent &)
        = default;
};

// Plays on this computer; the connection stays. The reply's data is true.
struct ConnectionUseLocalPhoneEvent
{
    Completer<ResultValue<bool>> completer = {};

    friend bool operator==(
        const ConnectionUseLocalPhoneEvent &, const ConnectionUseLocalPhoneEvent &)
        = default;
};

// The fields of a connect request from C++ callers (blocToConnect): the record of the streamer
// to connect to, whose absent address counts as empty.
using ConnectionConnectFields = DeviceConnection;

// The streamer the app is connected to, and where playback runs.
//
// Created once by the composition root, which then adds ConnectionFetchEvent and registers it
// in the service locator (after DeviceLocationHistoryStore):
//
//     auto *connection = new ConnectionBloc(makeDeviceInfoLookup(sources),
//                                           DeviceConnectionStore(preferences), app);
//     connection->add(ConnectionFetchEvent{});
//     serviceLocator.registerSingleton<ConnectionBloc>(connection);
//
// Every event type runs concurrently. Each connection the holder takes is saved through the
// store first; a failing save leaves the state as it was and answers the reply with the error.
// A disconnect whose clearing fails still disconnects, and answers the empty connection
// together with the error.
//
// A device-info refresh (after fetch and connect) applies the streamer's answer only while the
// holder still has the address and device id the refresh started from and no newer fetch,
// connect or disconnect has begun since: an answer for a streamer the user has meanwhile left,
// or one that would write over a newer connect still saving, is dropped.
class ConnectionBloc : public ORVIA_BLOC(DeviceConnectionState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool connected READ isConnected NOTIFY stateChanged)
    Q_PROPERTY(QString ip READ ip NOTIFY stateChanged)
    Q_PROPERTY(QString name READ name NOTIFY stateChanged)
    Q_PROPERTY(QString deviceId READ deviceId NOTIFY stateChanged)
    Q_PROPERTY(bool localPlayback READ isLocalPlayback NOTIFY stateChanged)

public:
    // `store` is where each connection is saved and the first one loaded from.
    ConnectionBloc(
        DeviceInfoLookup deviceInfoLookup, DeviceConnectionStore store, QObject *parent = nullptr);
    ~ConnectionBloc() override;

    // The connection of a loaded state, else the empty connection.
    [[nodiscard]] DeviceConnection connection() const;
    // The target of a loaded state, else RemoteDevice.
    [[nodiscard]] PlaybackTarget playbackTarget() const;

    [[nodiscard]] bool isConnected() const;
    [[nodiscard]] QString ip() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString deviceId() const;
    [[nodiscard]] bool isLocalPlayback() const;

    // Adds ConnectionConnectEvent (refreshDeviceInfo true) and answers its reply.
    QCoro::Task<ResultValue<DeviceConnection>> blocToConnect(ConnectionConnectFields fields);
    // Adds ConnectionDisconnectEvent and answers its reply.
    QCoro::Task<ResultValue<DeviceConnection>> blocToDisconnect();

    // For screens. `details` may carry "orviaToken", "name", "type", "version", "deviceId"
    // (texts), "useHttps" (bool) and "apiVersion" (int); absent keys stay absent. Answers
    // the error's message, or "" on success.
    QCoro::QmlTask blocToConnect(const QString &ip, const QVariantMap &details);

private:
    Q_DISABLE_COPY_MOVE(ConnectionBloc)

    QCoro::Task<> onFetch(ConnectionFetchEvent event, Emitter emitter);
    QCoro::Task<> onConnect(ConnectionConnectEvent event, Emitter emitter);
    QCoro::Task<> onDisconnect(ConnectionDisconnectEvent event, Emitter emitter);
    void onUseLocalPhone(ConnectionUseLocalPhoneEvent event, Emitter emitter);

    // Never throws.
    QCoro::Task<> refreshDeviceInfo(DeviceConnection start, quint64 generation, Emitter emitter);
    static QCoro::Task<QString> replyMessage(QCoro::Task<ResultValue<DeviceConnection>> reply);

    DeviceInfoLookup m_deviceInfoLookup;
    DeviceConnectionStore m_store;
    // Counts the fetches, connects and disconnects begun; a refresh belongs to the one it
    // counted.
    quint64 m_generation = 0;
};

} // namespace orvia

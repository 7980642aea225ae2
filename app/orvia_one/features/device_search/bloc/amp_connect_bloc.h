#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/device_connection.h"
#include "models/discovered_device.h"
#include "services/records/amp_connect_data.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class AmpUseCases;
class Clock;
class DeviceDiscovery;
class DeviceSearchBloc;

// What the amplifier search shows besides its list.
struct AmpConnectState
{
    QString filter = {};
    // This computer's LAN address for the header; none until it was looked up.
    std::optional<QString> myIp = {};
    // A link request runs.
    bool connecting = false;
    // The linked amplifier reported that it is on.
    bool ampPowerOn = false;

    struct Patch
    {
        std::optional<QString> filter = {};
        std::optional<QString> myIp = {};
        std::optional<bool> connecting = {};
        std::optional<bool> ampPowerOn = {};
    };

    [[nodiscard]] AmpConnectState copyWith(const Patch &p) const
    {
        AmpConnectState next = *this;
        if (p.filter)
            next.filter = *p.filter;
        if (p.myIp)
            next.myIp = *p.myIp;
        if (p.connecting)
            next.connecting = *p.connecting;
        if (p.ampPowerOn)
            next.ampPowerOn = *p.ampPowerOn;
        return next;
    }

    friend bool operator==(const AmpConnectState &, const AmpConnectState &) = default;
};

// The answer to a link request.
enum class AmpConnectResult {
    success,
    // No streamer is connected.
    notConnected,
    // Nothing that is one of the maker's amplifiers answered at the address.
    deviceNotFound,
    // An empty address, a streamer that refused the link, or a request that could not finish
    // (the holder closed, an unexpected failure).
    connectFailed,
};

using AmpConnectReply = Completer<AmpConnectResult>;

// Links the amplifier at `ip` to the connected streamer.
struct AmpConnectRequestEvent
{
    QString ip = {};
    AmpConnectReply completer = {};
};

struct AmpConnectFilterChangedEvent
{
    QString filter = {};
};

// Asks the linked amplifier whether it is on.
struct AmpConnectLoadPowerStateEvent
{
};

// Looks up this computer's LAN address.
struct AmpConnectLoadMyIpEvent
{
};

// The amplifier search's state holder: the filter, this computer's address for the header,
// the linked amplifier's power, and the link request itself. The list comes from the screen's
// amplifier-mode DeviceSearchBloc, which this holder only reads.
//
// Every link request is answered, also when the holder closes or the request fails on the way:
// the screen waits for the reply behind the blocking busy overlay.
//
// Made by its screen and closed with it; the pointers must outlive it.
class AmpConnectBloc : public ORVIA_BLOC(AmpConnectState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // ConnectionBloc's loaded connection, else the empty one. Required.
        std::function<DeviceConnection()> connection = {};
        DeviceDiscovery *discovery = nullptr;
        AmpUseCases *amp = nullptr;
        DeviceSearchBloc *search = nullptr;
        // The amplifier linked when the screen opened; none allowed.
        std::optional<AmpConnectData> linkedAmp = {};
        // Required.
        Clock *clock = nullptr;
    };

    // The pauses after the first, second and third look-up of this computer's address.
    static constexpr std::chrono::milliseconds MyIpRetryDelays[3]{std::chrono::milliseconds(250),
        std::chrono::milliseconds(500), std::chrono::milliseconds(750)};

    explicit AmpConnectBloc(Inputs inputs, QObject *parent = nullptr);
    ~AmpConnectBloc() override;

    // Also answers the link requests still running with connectFailed.
    void close() override;

    [[nodiscard]] const std::optional<AmpConnectData> &linkedAmp() const { return m_in.linkedAmp; }

    QCoro::Task<AmpConnectResult> blocToConnect(QString ip);
    void blocToSetFilter(QString filter);
    void blocToLoadPowerState();
    void blocToLoadMyIp();

    // Whether a search record stands for one of the maker's amplifiers.
    [[nodiscard]] static bool isAmpRecord(const DiscoveredDevice &device);

private:
    Q_DISABLE_COPY_MOVE(AmpConnectBloc)

    void onFilterChanged(AmpConnectFilterChangedEvent event, Emitter emitter);
    QCoro::Task<> onLoadMyIp(AmpConnectLoadMyIpEvent event, Emitter emitter);
    QCoro::Task<> onLoadPowerState(AmpConnectLoadPowerStateEvent event, Emitter emitter);
    QCoro::Task<> onConnect(AmpConnectRequestEvent event, Emitter emitter);
    QCoro::Task<AmpConnectResult> link(QString address, Emitter emitter);
    QCoro::Task<std::optional<DiscoveredDevice>> resolveDevice(QString address);

    void answer(const AmpConnectReply &reply, AmpConnectResult result);

    Inputs m_in;
    // The replies of the link requests that run, answered on close.
    QList<AmpConnectReply> m_pending;
};

} // namespace orvia

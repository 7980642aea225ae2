#pragma once

// Scripted stand-ins for what the health monitor asks of discovery and of the streamer
// connection, shared by the tests that make a monitor: each call runs the function the test
// set; an unset one finds nothing, and an unset move fails.

#include "core/device_connection.h"
#include "core/result_value.h"
#include "data/discovery/device_discovery.h"
#include "data/discovery/device_stream.h"
#include "orvia_one/app_state/health/device_health_connection.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace orvia::test {

// The lookups a test scripts: this computer's address, the name probe at an address and the
// look-up by device id. The mDNS browse and probe find nothing; no run is ever started.
class ScriptedHealthDiscovery final : public DeviceDiscovery
{
public:
    using Found = QCoro::Task<std::optional<DiscoveredDevice>>;

    [[nodiscard]] std::shared_ptr<DeviceStream> discover() override
    {
        return std::make_shared<DeviceStream>();
    }
    Found fetchDevice(QString address, std::chrono::milliseconds) override
    {
        return fetchAt ? fetchAt(std::move(address)) : nothing();
    }
    Found findIpByDeviceId(
        QString deviceId, std::chrono::milliseconds timeout, bool allowCache, bool skipLan) override
    {
        return findById ? findById(std::move(deviceId), timeout, allowCache, skipLan) : nothing();
    }
    QCoro::Task<bool> probeDeviceMdns(
        QString, std::optional<QString>, std::chrono::milliseconds, bool) override
    {
        co_return false;
    }
    QCoro::Task<QList<DiscoveredDevice>> browseOrviaDevices(
        std::chrono::milliseconds, std::optional<QString>) override
    {
        co_return QList<DiscoveredDevice>{};
    }
    [[nodiscard]] std::shared_ptr<DeviceStream> discoverAmps(
        std::chrono::milliseconds, std::optional<QString>) override
    {
        return std::make_shared<DeviceStream>();
    }
    Found fetchAmpDevice(QString) override { return nothing(); }
    QCoro::Task<std::optional<QString>> localAddress(std::optional<QString> preferSubnetOf) override
    {
        if (localAddressOf)
            return localAddressOf(std::move(preferSubnetOf));
        return noAddress();
    }

    std::function<QCoro::Task<std::optional<QString>>(std::optional<QString>)> localAddressOf;
    std::function<Found(QString)> fetchAt;
    std::function<Found(QString, std::chrono::milliseconds, bool, bool)> findById;

private:
    static Found nothing() { co_return std::nullopt; }
    static QCoro::Task<std::optional<QString>> noAddress() { co_return std::nullopt; }
};

// The streamer connection a test scripts: the loaded connection (unset: an empty one), the
// reconnect at an address (unset: refused) and the switch to a saved streamer (unset: throws,
// as a refused switch does).
class ScriptedHealthConnection final : public DeviceHealthConnection
{
public:
    [[nodiscard]] DeviceConnection connection() const override
    {
        return current ? current() : DeviceConnection{};
    }
    QCoro::Task<ResultValue<>> reconnectAt(
        QString ip, std::optional<bool> useHttps, std::optional<int> apiVersion) override
    {
        if (reconnect)
            return reconnect(std::move(ip), useHttps, apiVersion);
        return refused();
    }
    QCoro::Task<> switchToLocationDevice(DeviceConnection target) override
    {
        if (switchTo)
            return switchTo(std::move(target));
        return noSwitch();
    }

    std::function<DeviceConnection()> current;
    std::function<QCoro::Task<ResultValue<>>(QString, std::optional<bool>, std::optional<int>)>
        reconnect;
    std::function<QCoro::Task<>(DeviceConnection)> switchTo;

private:
    static QCoro::Task<ResultValue<>> refused() { co_return ResultValue<>::fromSuccess(false); }
    static QCoro::Task<> noSwitch()
    {
        throw std::runtime_error("no switch");
        co_return;
    }
};

} // namespace orvia::test

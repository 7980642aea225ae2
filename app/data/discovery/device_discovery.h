#pragma once

#include "data/discovery/device_stream.h"
#include "models/discovered_device.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace orvia {

// Finds the maker's streamers and amplifiers on the LAN. One instance serves the whole app.
// No operation fails: finding nothing gives std::nullopt, false or an empty list.
class DeviceDiscovery
{
public:
    virtual ~DeviceDiscovery();

    // The streamers found by UDP broadcast, mDNS, cached mDNS addresses and a subnet scan,
    // each once; the stream ends 20 s after the run started probing.
    [[nodiscard]] virtual std::shared_ptr<DeviceStream> discover() = 0;
    // The streamer answering at `address`, HTTPS preferred.
    virtual QCoro::Task<std::optional<DiscoveredDevice>> fetchDevice(
        QString address, std::chrono::milliseconds timeout = std::chrono::seconds(2))
        = 0;
    // The streamer with that device id, at its current address: the mDNS cache first, then a
    // short LAN probe, then mDNS.
    virtual QCoro::Task<std::optional<DiscoveredDevice>> findIpByDeviceId(QString deviceId,
        std::chrono::milliseconds timeout = std::chrono::seconds(6), bool allowCache = true,
        bool skipLan = false)
        = 0;
    // Whether mDNS shows the streamer with that address or device id.
    virtual QCoro::Task<bool> probeDeviceMdns(QString address,
        std::optional<QString> deviceId = std::nullopt,
        std::chrono::milliseconds timeout = std::chrono::milliseconds(1500), bool allowCache = true)
        = 0;
    // The streamers mDNS shows within `timeout`; early when `stopWhenDeviceId` is seen.
    virtual QCoro::Task<QList<DiscoveredDevice>> browseOrviaDevices(
        std::chrono::milliseconds timeout = std::chrono::seconds(6),
        std::optional<QString> stopWhenDeviceId = std::nullopt)
        = 0;
    // The amplifiers found on the LAN.
    [[nodiscard]] virtual std::shared_ptr<DeviceStream> discoverAmps(
        std::chrono::milliseconds timeout = std::chrono::seconds(20),
        std::optional<QString> preferSubnetOf = std::nullopt)
        = 0;
    virtual QCoro::Task<std::optional<DiscoveredDevice>> fetchAmpDevice(QString address) = 0;
    // This PC's LAN IPv4 address, preferring the subnet of `preferSubnetOf`.
    virtual QCoro::Task<std::optional<QString>> localAddress(
        std::optional<QString> preferSubnetOf = std::nullopt)
        = 0;
    // The streamer mDNS announced at `address` has moved: what the announcement said is
    // forgotten. Does nothing by default.
    virtual void forgetMdnsAddress(const QString &address);
};

} // namespace orvia

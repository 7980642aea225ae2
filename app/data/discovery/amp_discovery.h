#pragma once

#include "data/discovery/orvia_device_discovery_p.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The search for the maker's amplifiers: they answer the same search datagram as streamers,
// announce themselves over mDNS, and describe themselves on GET "/api/v1/info" of their own
// small HTTP API.
namespace orvia::discovery {

// Receives an amplifier's information object and its source tag ("http(<address>)").
using AmpInfoCallback = std::function<void(const Json &info, const QString &tag)>;

// The amplifier an information object describes, probed at `probedAddress`: its own "ip" when
// usable, else the probed address; named model + "-" + the upper-case suffix of its
// "hostname", else the model alone. None without a model or a usable address.
[[nodiscard]] std::optional<DiscoveredDevice> deviceFromAmpInfo(
    const Json &info, const QString &probedAddress);

// One GET "/api/v1/info" of `address` on `port`, with `timeout` to connect and to receive.
// True when an information object went to `onInfo`; false for a status other than 200 or an
// answer that is not an object. A transport failure, a time-out or a body that is not UTF-8
// JSON throws.
QCoro::Task<bool> tryAmpProbe(std::shared_ptr<HttpClient> client, QString address, quint16 port,
    AmpInfoCallback onInfo, std::chrono::milliseconds timeout = std::chrono::seconds(3));

} // namespace orvia::discovery

namespace orvia::discovery_run_detail {

// DeviceDiscovery::discoverAmps and fetchAmpDevice.
[[nodiscard]] std::shared_ptr<DeviceStream> discoverAmpDevices(
    SharedPtr shared, std::chrono::milliseconds timeout, std::optional<QString> preferSubnetOf);
QCoro::Task<std::optional<DiscoveredDevice>> fetchAmpDeviceImpl(SharedPtr shared, QString address);

} // namespace orvia::discovery_run_detail

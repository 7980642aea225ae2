/*
 * Turns a DeviceDiscovery into a lookup function: a call asks it for the device at an address and
 * copies the answer into a DeviceInfoRecord, leaving the token empty.
 */
#include "orvia_one/core/app/device_info_lookup.h"

#include "data/discovery/device_discovery.h"

#include <exception>

namespace orvia {

namespace device_info_lookup_detail {

QCoro::Task<std::optional<DeviceInfoRecord>> lookUpDeviceInfo(
    DeviceDiscovery *discovery, QString address)
{
    std::optional<DiscoveredDevice> device;
    try {
        device = co_await discovery->fetchDevice(address);
    } catch (const std::exception &) {
        // The discovery does not fail; should it, the streamer simply could not be asked.
    }
    if (!device)
        co_return std::nullopt;
    // An API version of 0 or less is recorded as unknown.
    co_return DeviceInfoRecord{
        .apiVersion = device->apiVersion > 0 ? std::optional<int>(device->apiVersion)
                                             : std::nullopt,
        .deviceId = device->deviceID,
        .name = device->name,
        .orviaToken = std::nullopt,
        .type = device->deviceType,
        .useHttps = device->isHttps,
    };
}

} // namespace device_info_lookup_detail

DeviceInfoLookup makeDeviceInfoLookup(DeviceDiscovery &discovery)
{
    // The pointer goes to the coroutine as an argument, so a running lookup does not depend on the
    // lambda that started it.
    DeviceDiscovery *target = &discovery;
    return [target](QString address) {
        return device_info_lookup_detail::lookUpDeviceInfo(target, std::move(address));
    };
}

} // namespace orvia

#pragma once

#include <QString>

namespace orvia {

// A streamer or amplifier found on the LAN. Compared over all fields, in order.
struct DiscoveredDevice
{
    QString ip = {}; // the address to connect to
    QString name = {}; // the device's name, or the address when it sends none
    QString deviceType = {}; // the model type text; "AMP" for amplifiers
    QString deviceVersion = {};
    QString deviceID = {}; // empty for amplifiers
    bool isHttps = true; // true for amplifiers and when the device does not say
    int apiVersion = 0; // 0 for amplifiers

    friend bool operator==(const DiscoveredDevice &, const DiscoveredDevice &) = default;
};

// An SMB host found on the LAN.
struct SmbDiscoveredDevice
{
    QString name = {}; // the host's name as discovered
    QString ip = {}; // dotted IPv4 address

    friend bool operator==(const SmbDiscoveredDevice &, const SmbDiscoveredDevice &) = default;
};

} // namespace orvia

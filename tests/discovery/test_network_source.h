#pragma once

#include "data/discovery/network_interface_source.h"

#include <stdexcept>

namespace orvia::test {

// The network as a test wants discovery to see it: every road aimed where the test says.
class TestNetworkSource final : public NetworkInterfaceSource
{
public:
    QList<NetworkInterfaceAddress> addresses;
    bool failListing = false;
    QStringList fallback;
    QStringList broadcast;
    QHostAddress bind;
    // Aimed nowhere unless the test aims it: no test's query may reach a real network.
    MdnsTransportOptions mdns{
        .destinations = {}, .bindAddress = QHostAddress(QHostAddress::LocalHost)};
    mutable int listings = 0;

    [[nodiscard]] QList<NetworkInterfaceAddress> ipv4Addresses() const override
    {
        ++listings;
        if (failListing)
            throw std::runtime_error("interfaces unavailable");
        return addresses;
    }
    [[nodiscard]] QStringList fallbackBases() const override { return fallback; }
    [[nodiscard]] QStringList broadcastTargets(const QStringList &) const override
    {
        return broadcast;
    }
    [[nodiscard]] QHostAddress udpBindAddress() const override { return bind; }
    [[nodiscard]] MdnsTransportOptions mdnsTransport() const override { return mdns; }
};

} // namespace orvia::test

#pragma once

#include "core/device_connection.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class Clock;
class OrviaPreferences;

// One remembered network: its subnet key ("192.168.0."), its streamer, and when it was recorded
// (milliseconds since 1970-01-01 UTC).
struct DeviceLocationHistoryEntry
{
    QString subnetKey;
    DeviceConnection connection;
    qint64 updatedAt = 0;

    friend bool operator==(const DeviceLocationHistoryEntry &, const DeviceLocationHistoryEntry &)
        = default;
};

// The streamer last used on each local network, a network being the /24 subnet of the
// computer's own IPv4 address. At most 50 networks are kept; recording a 51st forgets the one
// recorded longest ago.
//
// The history is one JSON object under "device.locationHistory", read and parsed again on every
// call. Each entry carries a device token, so the whole value is a secret of the preference
// store. Damaged stored text reads as an empty history (or without its damaged entries).
class DeviceLocationHistoryStore
{
public:
    static constexpr int MaxEntries = 50;

    // `clock` dates the entries. Both must outlive the store.
    DeviceLocationHistoryStore(OrviaPreferences &preferences, const Clock &clock);

    // The first three parts of an IPv4 address, each followed by "."; none for anything else.
    [[nodiscard]] static std::optional<QString> subnetKeyOf(const QString &address);

    // The entry of exactly the address's subnet, whatever its connection; else the newest entry
    // whose key begins with that subnet.
    [[nodiscard]] std::optional<DeviceConnection> deviceFor(const QString &address) const;
    // Newest first.
    [[nodiscard]] QList<DeviceConnection> candidatesForSubnet(const QString &prefix) const;
    // The streamer to use on the network of the computer's address: the subnet's connected
    // streamer, else the first candidate of the subnet that has an address.
    [[nodiscard]] std::optional<DeviceConnection> deviceForLocation(
        const QString &localAddress) const;
    // Remembers `connection` for the network of `localAddress`; nothing for an empty or
    // non-IPv4 address or a connection that is not connected. Throws PreferencesWriteError when
    // the history did not persist.
    [[nodiscard]] QCoro::Task<> recordConnection(
        QString localAddress, DeviceConnection connection) const;
    // Oldest first.
    [[nodiscard]] QList<DeviceLocationHistoryEntry> entries() const;

private:
    OrviaPreferences *m_preferences;
    const Clock *m_clock;
};

} // namespace orvia

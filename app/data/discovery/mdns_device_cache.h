#pragma once

#include "core/json.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace orvia {

// The TXT attributes of every streamer an mDNS browse has seen, by address and by device id.
// The root keeps one for the life of the app and hands it to discovery and to the health
// checks and screens that drop what went stale. One filed map is shared by both indexes;
// callers only read the maps they get. Addresses are kept without zone suffix, and unusable
// ones (empty, "0.0.0.0", loopback, link-local) are never keys.
class MdnsDeviceCache
{
public:
    using Entry = std::shared_ptr<const Json>;

    MdnsDeviceCache() = default;
    MdnsDeviceCache(const MdnsDeviceCache &) = delete;
    MdnsDeviceCache &operator=(const MdnsDeviceCache &) = delete;

    // Files a copy of `attributes` under the address (and under its device id when it has one);
    // a missing or unusable "deviceIP" in the copy becomes the address.
    void put(const QString &address, const Json &attributes);
    // The map filed under the id (normalised), or nullptr.
    [[nodiscard]] Entry byDeviceId(const QString &deviceId) const;
    // Trimmed, upper-cased, and every character but 0-9 and A-F removed.
    [[nodiscard]] static QString normalizeDeviceId(const QString &deviceId);
    // Drops the address's entry, and its id entry when that still holds the same map.
    void invalidateIp(const QString &address);
    // Drops the id's entry and the address entry its "deviceIP" names.
    void invalidateDeviceId(const QString &deviceId);
    // The filed maps in filing order; with a dotted hint, only those in the hint's /24 when
    // there are any.
    [[nodiscard]] QList<Entry> snapshot(const QString &subnetHint = QString()) const;
    void clear();

private:
    [[nodiscard]] qsizetype indexOfAddress(const QString &address) const;

    QList<std::pair<QString, Entry>> m_byAddress;
    QHash<QString, Entry> m_byId;
};

} // namespace orvia

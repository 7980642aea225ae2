/*
 * Keeps shared, read-only attribute maps in two indexes: a list by address, which preserves filing
 * order, and a hash by normalised device id. put() files the same pointer in both, and the
 * invalidate methods start from one index and use the removed map to find its partner in the
 * other. Addresses are found by a linear search, ids by hash after normalizeDeviceId().
 */
#include "data/discovery/mdns_device_cache.h"

#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isUnusableKey(const QString &address)
{
    return address.isEmpty() || address == u"0.0.0.0"_s || address.startsWith(u"127."_s)
        || address.startsWith(u"169.254."_s) || address.toLower().startsWith(u"fe80:"_s);
}

QString withoutZone(const QString &address)
{
    const qsizetype percent = address.indexOf(u'%');
    return percent < 0 ? address : address.left(percent);
}

QString idOf(const Json &attributes)
{
    // "deviceID" wins whenever it is present, even when null; the id is then empty, which the
    // callers take as having none.
    const Json *id = attributes.contains("deviceID") ? &attributes.at("deviceID")
                                                     : presentMember(attributes, "deviceId");
    if (!id || id->is_null())
        return {};
    return MdnsDeviceCache::normalizeDeviceId(lenientTextForm(*id));
}

} // namespace ORVIA_UNIT
} // namespace

qsizetype MdnsDeviceCache::indexOfAddress(const QString &address) const
{
    for (qsizetype i = 0; i < m_byAddress.size(); ++i) {
        if (m_byAddress[i].first == address)
            return i;
    }
    return -1;
}

QString MdnsDeviceCache::normalizeDeviceId(const QString &deviceId)
{
    QString normalized;
    // Example: " aa:bb-0g " becomes "AA:BB-0G" and then "AABB0".
    for (const QChar c : deviceId.trimmed().toUpper()) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))
            normalized.append(c);
    }
    return normalized;
}

void MdnsDeviceCache::put(const QString &address, const Json &attributes)
{
    using namespace ORVIA_UNIT;
    // Anything but an object becomes an empty object, so that "deviceIP" can be set on it below.
    auto copy = std::make_shared<Json>(attributes.is_object() ? attributes : Json::object());
    const QString key = withoutZone(address.trimmed());
    if (isUnusableKey(key))
        return;
    const Json *ip = presentMember(*copy, "deviceIP");
    const QString deviceIp = ip ? lenientTextForm(*ip).trimmed() : QString();
    if (isUnusableKey(deviceIp))
        (*copy)["deviceIP"] = toStd(key);

    const Entry entry = copy;
    const qsizetype index = indexOfAddress(key);
    // An address filed again keeps its place in the order and gets the new map.
    if (index >= 0)
        m_byAddress[index].second = entry;
    else
        m_byAddress.append({key, entry});
    const QString id = idOf(*copy);
    if (!id.isEmpty())
        m_byId.insert(id, entry);
}

MdnsDeviceCache::Entry MdnsDeviceCache::byDeviceId(const QString &deviceId) const
{
    const QString id = normalizeDeviceId(deviceId);
    if (id.isEmpty())
        return nullptr;
    return m_byId.value(id);
}

void MdnsDeviceCache::invalidateIp(const QString &address)
{
    using namespace ORVIA_UNIT;
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return;
    qsizetype index = indexOfAddress(withoutZone(trimmed));
    if (index < 0)
        index = indexOfAddress(trimmed);
    if (index < 0)
        return;
    const Entry removed = m_byAddress.takeAt(index).second;
    const QString id = idOf(*removed);
    // The pointers are compared because the id may have been filed again from another address. If
    // it moved from .20 to .31, dropping .20 must leave the map of .31 in place.
    if (!id.isEmpty() && m_byId.value(id) == removed)
        m_byId.remove(id);
}

void MdnsDeviceCache::invalidateDeviceId(const QString &deviceId)
{
    using namespace ORVIA_UNIT;
    const QString id = normalizeDeviceId(deviceId);
    if (id.isEmpty())
        return;
    const Entry removed = m_byId.take(id);
    if (!removed)
        return;
    const Json *ip = presentMember(*removed, "deviceIP");
    const QString address = ip ? lenientTextForm(*ip).trimmed() : QString();
    if (address.isEmpty())
        return;
    const qsizetype index = indexOfAddress(address);
    if (index >= 0)
        m_byAddress.removeAt(index);
}

QList<MdnsDeviceCache::Entry> MdnsDeviceCache::snapshot(const QString &subnetHint) const
{
    using namespace ORVIA_UNIT;
    QList<Entry> all;
    for (const auto &entry : std::as_const(m_byAddress))
        all.append(entry.second);
    if (subnetHint.isEmpty())
        return all;
    const QStringList parts = subnetHint.split(u'.');
    // A hint without exactly four dotted parts does not filter.
    if (parts.size() != 4)
        return all;
    const QString prefix = parts.first(3).join(u'.') + u'.';
    QList<Entry> inSubnet;
    for (const Entry &entry : std::as_const(all)) {
        const Json *ip = presentMember(*entry, "deviceIP");
        if ((ip ? lenientTextForm(*ip) : QString()).startsWith(prefix))
            inSubnet.append(entry);
    }
    return inSubnet.isEmpty() ? all : inSubnet;
}

void MdnsDeviceCache::clear()
{
    m_byAddress.clear();
    m_byId.clear();
}

} // namespace orvia

#include "data/discovery/mdns_device_cache.h"

#include "core/lenient_json.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

struct CacheState
{
    QList<std::pair<QString, MdnsDeviceCache::Entry>> byAddress;
    QHash<QString, MdnsDeviceCache::Entry> byId;
};

CacheState &cacheState()
{
    static CacheState state;
    return state;
}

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
    const Json *id = attributes.contains("deviceID") ? &attributes.at("deviceID")
                                                     : presentMember(attributes, "deviceId");
    if (!id || id->is_null())
        return {};
    return MdnsDeviceCache::normalizeDeviceId(lenientTextForm(*id));
}

qsizetype indexOfAddress(const QString &address)
{
    const auto &list = cacheState().byAddress;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].first == address)
            return i;
    }
    return -1;
}

} // namespace ORVIA_UNIT
} // namespace

QString MdnsDeviceCache::normalizeDeviceId(const QString &deviceId)
{
    QString normalized;
    for (const QChar c : deviceId.trimmed().toUpper()) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))
            normalized.append(c);
    }
    return normalized;
}

void MdnsDeviceCache::put(const QString &address, const Json &attributes)
{
    using namespace ORVIA_UNIT;
    auto copy = std::make_shared<Json>(attributes.is_object() ? attributes : Json::object());
    const QString key = withoutZone(address.trimmed());
    if (isUnusableKey(key))
        return;
    const Json *ip = presentMember(*copy, "deviceIP");
    const QString deviceIp = ip ? lenientTextForm(*ip).trimmed() : QString();
    if (isUnusableKey(deviceIp))
        (*copy)["deviceIP"] = toStd(key);

    CacheState &state = cacheState();
    const Entry entry = copy;
    const qsizetype index = indexOfAddress(key);
    if (index >= 0)
        state.byAddress[index].second = entry;
    else
        state.byAddress.append({key, entry});
    const QString id = idOf(*copy);
    if (!id.isEmpty())
        state.byId.insert(id, entry);
}

MdnsDeviceCache::Entry MdnsDeviceCache::byDeviceId(const QString &deviceId)
{
    const QString id = normalizeDeviceId(deviceId);
    if (id.isEmpty())
        return nullptr;
    return ORVIA_UNIT::cacheState().byId.value(id);
}

void MdnsDeviceCache::invalidateIp(const QString &address)
{
    using namespace ORVIA_UNIT;
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return;
    CacheState &state = cacheState();
    qsizetype index = indexOfAddress(withoutZone(trimmed));
    if (index < 0)
        index = indexOfAddress(trimmed);
    if (index < 0)
        return;
    const Entry removed = state.byAddress.takeAt(index).second;
    const QString id = idOf(*removed);
    if (!id.isEmpty() && state.byId.value(id) == removed)
        state.byId.remove(id);
}

void MdnsDeviceCache::invalidateDeviceId(const QString &deviceId)
{
    using namespace ORVIA_UNIT;
    const QString id = normalizeDeviceId(deviceId);
    if (id.isEmpty())
        return;
    CacheState &state = cacheState();
    const Entry removed = state.byId.take(id);
    if (!removed)
        return;
    const Json *ip = presentMember(*removed, "deviceIP");
    const QString address = ip ? lenientTextForm(*ip).trimmed() : QString();
    if (address.isEmpty())
        return;
    const qsizetype index = indexOfAddress(address);
    if (index >= 0)
        state.byAddress.removeAt(index);
}

QList<MdnsDeviceCache::Entry> MdnsDeviceCache::snapshot(const QString &subnetHint)
{
    using namespace ORVIA_UNIT;
    QList<Entry> all;
    for (const auto &entry : std::as_const(cacheState().byAddress))
        all.append(entry.second);
    if (subnetHint.isEmpty())
        return all;
    const QStringList parts = subnetHint.split(u'.');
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
    auto &state = ORVIA_UNIT::cacheState();
    state.byAddress.clear();
    state.byId.clear();
}

} // namespace orvia

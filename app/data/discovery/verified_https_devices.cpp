/*
 * Keeps the verified devices as one JSON object of id to address inside a single preference text
 * and answers questions about it. Lookups and writes start from the same tolerant reading, and no
 * parsed copy lives between calls, so the preferences hold the only state. Ids are normalised
 * alike when stored and when looked up, which is what makes the keys match.
 */
#include "data/discovery/verified_https_devices.h"

#include "core/detach.h"
#include "core/json.h"
#include "core/orvia_preferences.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/mdns_device_cache.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto StoreKey = "device.httpsVerified";

// A missing preference, damaged text and JSON of another shape, such as "[1]", all become an empty
// object, so callers can search the result without checking its type.
Json readStored(const OrviaPreferences &preferences)
{
    const QString stored = preferences.getString(QString::fromLatin1(StoreKey)).value_or(QString());
    const std::optional<Json> root = stored.isEmpty() ? std::nullopt : parseJson(stored);
    return root && root->is_object() ? *root : Json::object();
}

bool containsId(const Json &stored, const QString &deviceId)
{
    const QString id = MdnsDeviceCache::normalizeDeviceId(deviceId);
    return !id.isEmpty() && stored.contains(toStd(id));
}

bool containsAddress(const Json &stored, const QString &address)
{
    if (!discovery::stripHost(address))
        return false;
    for (const auto &[id, host] : stored.items()) {
        // The type test must come before get, which throws on a value that is not a string; a
        // mistyped entry is passed over and the search goes on.
        if (host.is_string() && discovery::hostsMatch(fromStd(host.get<std::string>()), address))
            return true;
    }
    return false;
}

} // namespace ORVIA_UNIT
} // namespace

VerifiedHttpsDevices::VerifiedHttpsDevices(OrviaPreferences &preferences)
    : m_preferences(&preferences)
{ }

bool VerifiedHttpsDevices::contains(const QString &deviceId) const
{
    return ORVIA_UNIT::containsId(ORVIA_UNIT::readStored(*m_preferences), deviceId);
}

bool VerifiedHttpsDevices::isVerifiedAddress(const QString &address) const
{
    return ORVIA_UNIT::containsAddress(ORVIA_UNIT::readStored(*m_preferences), address);
}

bool VerifiedHttpsDevices::mayAskOverPlainHttp(
    const QString &address, const QString &deviceId) const
{
    // One reading of the stored list for both questions: a subnet scan asks this per host.
    const Json stored = ORVIA_UNIT::readStored(*m_preferences);
    // An empty id never matches, so the address alone then decides.
    return !ORVIA_UNIT::containsId(stored, deviceId)
        && !ORVIA_UNIT::containsAddress(stored, address);
}

void VerifiedHttpsDevices::remember(const QString &deviceId, const QString &address)
{
    const QString id = MdnsDeviceCache::normalizeDeviceId(deviceId);
    const QString host = address.trimmed();
    if (id.isEmpty() || host.isEmpty())
        return;
    // The whole object is read, changed and written back, which keeps the other devices' entries.
    Json stored = ORVIA_UNIT::readStored(*m_preferences);
    const std::string key = toStd(id);
    // A device seen again at the same address causes no write; a new address replaces the old one
    // under its key.
    if (const auto known = stored.find(key);
        known != stored.end() && known->is_string() && fromStd(known->get<std::string>()) == host)
        return;
    stored[key] = toStd(host);
    detach(m_preferences->setString(QString::fromLatin1(ORVIA_UNIT::StoreKey), toJsonText(stored)),
        u"discovery.httpsVerified"_s);
}

} // namespace orvia

/*
 * Turns one preference's JSON text into a list of entries and back, and finds the streamer that
 * belongs to the computer's present network. A lookup reduces the address to a subnet key, parses
 * the stored text and searches it, first for that exact key and then for keys that begin with it.
 * Recording is the one path that writes: it replaces the network's entry, trims the list and
 * stores the whole object again.
 */
#include "core/device_location_history_store.h"

#include "core/clock.h"
#include "core/json.h"
#include "core/lenient_json.h"
#include "core/orvia_preferences.h"

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// An absent member gives std::nullopt, while a found one gives text even when it was not stored as
// a string.
std::optional<QString> textMember(const Json &entry, std::string_view key)
{
    const Json *value = presentMember(entry, key);
    return value ? std::optional(lenientTextForm(*value)) : std::nullopt;
}

// A number outside the range of int counts as absent. Without the check the cast would wrap:
// 4294967297 would become version 1.
std::optional<int> apiVersionMember(const Json &entry)
{
    const std::optional<qint64> version = integerOrIntegerText(member(entry, "apiVersion"));
    if (!version || *version < std::numeric_limits<int>::min()
        || *version > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*version);
}

// No member is required. An entry stored as {} still yields a record, with no texts and the time
// 0.
DeviceLocationHistoryEntry readEntry(const QString &subnetKey, const Json &entry)
{
    DeviceConnection connection{
        .ip = textMember(entry, "ip"),
        .orviaToken = textMember(entry, "orviaToken"),
        .name = textMember(entry, "name"),
        .type = textMember(entry, "type"),
        .version = textMember(entry, "version"),
        .deviceId = textMember(entry, "deviceId"),
    };
    // A found value that is not a boolean counts as false, so the text "true" gives false.
    if (const Json *useHttps = member(entry, "useHttps"))
        connection.useHttps = useHttps->is_boolean() && useHttps->get<bool>();
    connection.apiVersion = apiVersionMember(entry);
    const Json *updatedAt = member(entry, "updatedAt");
    // A time that is missing or not a JSON integer becomes 0, which sorts as older than any real
    // recording and so is dropped first when the list is full.
    const qint64 updated
        = updatedAt && updatedAt->is_number_integer() ? updatedAt->get<qint64>() : 0;
    return {subnetKey, std::move(connection), updated};
}

Json textOrNull(const std::optional<QString> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

// The six texts are written even when absent, as null. useHttps and apiVersion are left out
// instead, so an absent flag stays absent on the next read and does not turn into false.
Json writeEntry(const DeviceLocationHistoryEntry &entry)
{
    const DeviceConnection &c = entry.connection;
    Json json{{"ip", textOrNull(c.ip)}, {"orviaToken", textOrNull(c.orviaToken)},
        {"name", textOrNull(c.name)}, {"type", textOrNull(c.type)},
        {"version", textOrNull(c.version)}, {"deviceId", textOrNull(c.deviceId)}};
    if (c.useHttps)
        json["useHttps"] = *c.useHttps;
    if (c.apiVersion)
        json["apiVersion"] = *c.apiVersion;
    json["updatedAt"] = entry.updatedAt;
    return json;
}

// The stored history in stored order; damaged text gives what could be read, or nothing.
QList<DeviceLocationHistoryEntry> readHistory(const OrviaPreferences &preferences)
{
    const QString stored
        = preferences.getString(PreferenceKeys::DeviceLocationHistory).value_or(QString());
    if (stored.isEmpty())
        return {};
    // Text such as "[]" parses but is not an object, and also gives an empty history. The next
    // recording then starts from that empty list and overwrites the stored text.
    const std::optional<Json> root = parseJson(stored);
    if (!root || !root->is_object())
        return {};
    QList<DeviceLocationHistoryEntry> history;
    for (const auto &[name, value] : root->items()) {
        if (value.is_object())
            history.append(readEntry(fromStd(name), value));
    }
    return history;
}

// Starting from an object makes an empty list encode as "{}". If two entries share a key, the
// later one in the list wins.
QString encodeHistory(const QList<DeviceLocationHistoryEntry> &history)
{
    Json root = Json::object();
    for (const auto &entry : history)
        root[toStd(entry.subnetKey)] = writeEntry(entry);
    return toJsonText(root);
}

// The sort is stable, so entries with equal times keep their stored order: times 5, 9, 5 become 9,
// 5, 5 with the first 5 still ahead of the second.
QList<DeviceLocationHistoryEntry> newestFirst(QList<DeviceLocationHistoryEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
        [](const auto &a, const auto &b) { return a.updatedAt > b.updatedAt; });
    return entries;
}

} // namespace ORVIA_UNIT
} // namespace

DeviceLocationHistoryStore::DeviceLocationHistoryStore(
    OrviaPreferences &preferences, const Clock &clock)
    : m_preferences(&preferences), m_clock(&clock)
{ }

std::optional<QString> DeviceLocationHistoryStore::subnetKeyOf(const QString &address)
{
    const QStringList parts = address.trimmed().split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    for (const QString &part : parts) {
        bool number = false;
        // toUInt gives 0 for text that is no number, so the range test alone would accept "abc".
        // The call must come first in the condition, because it sets the flag that the second half
        // reads.
        if (part.toUInt(&number) > 255 || !number)
            return std::nullopt;
    }
    // "0.0.0.0" stands for no address yet: it names no network.
    if (parts == QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s})
        return std::nullopt;
    return parts[0] + u'.' + parts[1] + u'.' + parts[2] + u'.';
}

std::optional<DeviceConnection> DeviceLocationHistoryStore::deviceFor(const QString &address) const
{
    const std::optional<QString> key = subnetKeyOf(address);
    if (!key)
        return std::nullopt;
    const auto history = ORVIA_UNIT::readHistory(*m_preferences);
    for (const auto &entry : history) {
        if (entry.subnetKey == *key)
            return entry.connection;
    }
    const auto candidates = candidatesForSubnet(*key);
    return candidates.isEmpty() ? std::nullopt : std::optional(candidates.first());
}

// The prefix is compared as plain text, so callers end it with a dot. An empty prefix matches
// every entry.
QList<DeviceConnection> DeviceLocationHistoryStore::candidatesForSubnet(const QString &prefix) const
{
    QList<DeviceLocationHistoryEntry> matching;
    const auto history = ORVIA_UNIT::readHistory(*m_preferences);
    for (const auto &entry : history) {
        if (entry.subnetKey.startsWith(prefix))
            matching.append(entry);
    }
    QList<DeviceConnection> connections;
    for (const auto &entry : ORVIA_UNIT::newestFirst(std::move(matching)))
        connections.append(entry.connection);
    return connections;
}

std::optional<DeviceConnection> DeviceLocationHistoryStore::deviceForLocation(
    const QString &localAddress) const
{
    const QString address = localAddress.trimmed();
    if (address.isEmpty())
        return std::nullopt;
    if (const auto device = deviceFor(address); device && device->isConnected())
        return device;
    const QStringList parts = address.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    // This also runs when the subnet's own entry was found but is not connected. That entry can
    // still be chosen below if it has an address, since nothing more is asked of a candidate.
    const auto candidates = candidatesForSubnet(parts.mid(0, 3).join(u'.') + u'.');
    for (const auto &candidate : candidates) {
        if (!candidate.ip.value_or(QString()).trimmed().isEmpty())
            return candidate;
    }
    return std::nullopt;
}

QCoro::Task<> DeviceLocationHistoryStore::recordConnection(
    QString localAddress, DeviceConnection connection) const
{
    const std::optional<QString> key = subnetKeyOf(localAddress);
    if (localAddress.isEmpty() || !connection.isConnected() || !key)
        co_return;

    // Read, change and start the write in one go: the store's memory changes at once, so two
    // recordings in quick succession both survive.
    QList<DeviceLocationHistoryEntry> history = ORVIA_UNIT::readHistory(*m_preferences);
    // Removing by prefix also drops longer keys of the same network, which leaves the new entry as
    // the only one for this subnet.
    history.removeIf([&key](const auto &entry) { return entry.subnetKey.startsWith(*key); });
    history.append({*key, std::move(connection), m_clock->now().toMSecsSinceEpoch()});
    // A recording adds at most one entry, so dropping one is enough: 50 stored networks and a new
    // one make 51, and the entry with the smallest time goes.
    if (history.size() > MaxEntries) {
        const auto oldest = std::min_element(history.cbegin(), history.cend(),
            [](const auto &a, const auto &b) { return a.updatedAt < b.updatedAt; });
        history.erase(oldest);
    }
    const bool saved = co_await m_preferences->setString(
        PreferenceKeys::DeviceLocationHistory, ORVIA_UNIT::encodeHistory(history));
    // The exception reaches whoever awaits the task. Nothing here restores the earlier history in
    // the preference store's memory.
    if (!saved)
        throw PreferencesWriteError(u"the device location history could not be saved"_s);
}

QList<DeviceLocationHistoryEntry> DeviceLocationHistoryStore::entries() const
{
    QList<DeviceLocationHistoryEntry> history = ORVIA_UNIT::readHistory(*m_preferences);
    std::stable_sort(history.begin(), history.end(),
        [](const auto &a, const auto &b) { return a.updatedAt < b.updatedAt; });
    return history;
}

} // namespace orvia

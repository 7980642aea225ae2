/*
 * Saves the streamer record as one preference key per field and reads it back, with a missing key
 * standing for an absent field. save() and clear() first start a write or removal for each field,
 * then give the collected tasks to awaitWrites(), which reports failure as a single exception.
 * There is no rollback, so after a failure some keys may hold new values and others old ones. The
 * preferences object must outlive the store.
 */
#include "core/device_connection_store.h"

#include "core/orvia_preferences.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Waits for every write; they were all started before, so they persist together.
QCoro::Task<> awaitWrites(std::vector<QCoro::Task<bool>> writes, QString operation)
{
    // The co_await stands left of && on purpose: the other way round, the first false result would
    // short-circuit and leave later writes unawaited.
    bool allSaved = true;
    for (auto &write : writes)
        allSaved = (co_await write) && allSaved;
    // Reached only after the whole list was awaited; a write that itself throws leaves the loop
    // early with its own exception.
    if (!allSaved)
        throw PreferencesWriteError(u"the saved device could not be "_s + operation);
}

// The field trimmed when it holds more than blanks.
std::optional<QString> trimmedText(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    // A field of blanks is treated like an absent one, so saving a name of "  " removes its key.
    const QString trimmed = value->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

QCoro::Task<bool> writeOrRemove(OrviaPreferences &preferences, const TextPreferenceKey &key,
    const std::optional<QString> &value)
{
    // An absent value has to remove the key; skipping the write would let the previous device's
    // value show up in the next load().
    return value ? preferences.setString(key, *value) : preferences.remove(key);
}

} // namespace ORVIA_UNIT
} // namespace

DeviceConnectionStore::DeviceConnectionStore(OrviaPreferences &preferences)
    : m_preferences(&preferences)
{ }

DeviceConnection DeviceConnectionStore::load() const
{
    namespace Keys = PreferenceKeys;
    const OrviaPreferences &prefs = *m_preferences;
    DeviceConnection connection{
        .ip = prefs.getString(Keys::DeviceIp),
        .orviaToken = prefs.getString(Keys::DeviceOrviaToken),
        .name = prefs.getString(Keys::DeviceName),
        .type = prefs.getString(Keys::DeviceType),
        .version = prefs.getString(Keys::DeviceVersion),
        .deviceId = prefs.getString(Keys::DeviceDeviceId),
    };
    // Checking for the key keeps "never stored" distinct from a stored false. Absent counts as
    // true for https, so a plain getBool() would lose that difference.
    if (prefs.containsKey(Keys::DeviceUseHttps))
        connection.useHttps = prefs.getBool(Keys::DeviceUseHttps);
    // Likewise, a missing version stays absent instead of becoming a number that the next save()
    // would write.
    if (prefs.containsKey(Keys::DeviceApiVersion))
        connection.apiVersion = int(prefs.getInt(Keys::DeviceApiVersion));
    return connection;
}

// Not a coroutine itself: the body runs through during the call, so the writes are requested even
// before the caller awaits the returned task.
QCoro::Task<> DeviceConnectionStore::save(DeviceConnection connection) const
{
    namespace Keys = PreferenceKeys;
    OrviaPreferences &prefs = *m_preferences;
    std::vector<QCoro::Task<bool>> writes;

    const std::optional<QString> ip = ORVIA_UNIT::trimmedText(connection.ip);
    writes.push_back(ORVIA_UNIT::writeOrRemove(prefs, Keys::DeviceIp, ip));
    // The recent address is only ever replaced, never removed, so saving a record without an
    // address keeps the last one.
    if (ip)
        writes.push_back(prefs.setString(Keys::DeviceRecentIp, *ip));
    // The token is the one text field stored untrimmed; only an empty token counts as absent.
    const bool hasToken = connection.orviaToken && !connection.orviaToken->isEmpty();
    writes.push_back(ORVIA_UNIT::writeOrRemove(
        prefs, Keys::DeviceOrviaToken, hasToken ? connection.orviaToken : std::nullopt));
    writes.push_back(ORVIA_UNIT::writeOrRemove(
        prefs, Keys::DeviceName, ORVIA_UNIT::trimmedText(connection.name)));
    writes.push_back(ORVIA_UNIT::writeOrRemove(
        prefs, Keys::DeviceType, ORVIA_UNIT::trimmedText(connection.type)));
    writes.push_back(ORVIA_UNIT::writeOrRemove(
        prefs, Keys::DeviceVersion, ORVIA_UNIT::trimmedText(connection.version)));
    writes.push_back(ORVIA_UNIT::writeOrRemove(
        prefs, Keys::DeviceDeviceId, ORVIA_UNIT::trimmedText(connection.deviceId)));
    writes.push_back(connection.useHttps ? prefs.setBool(Keys::DeviceUseHttps, *connection.useHttps)
                                         : prefs.remove(Keys::DeviceUseHttps));
    writes.push_back(connection.apiVersion
            ? prefs.setInt(Keys::DeviceApiVersion, *connection.apiVersion)
            : prefs.remove(Keys::DeviceApiVersion));
    // The list is moved into the coroutine, which keeps the tasks alive until they are done.
    return ORVIA_UNIT::awaitWrites(std::move(writes), u"saved"_s);
}

// Removes the eight keys that load() reads. DeviceRecentIp is left in place, so the last address
// survives clearing. A field added to the record needs a line here as well as in load() and
// save().
QCoro::Task<> DeviceConnectionStore::clear() const
{
    namespace Keys = PreferenceKeys;
    OrviaPreferences &prefs = *m_preferences;
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(prefs.remove(Keys::DeviceIp));
    writes.push_back(prefs.remove(Keys::DeviceOrviaToken));
    writes.push_back(prefs.remove(Keys::DeviceName));
    writes.push_back(prefs.remove(Keys::DeviceType));
    writes.push_back(prefs.remove(Keys::DeviceVersion));
    writes.push_back(prefs.remove(Keys::DeviceDeviceId));
    writes.push_back(prefs.remove(Keys::DeviceUseHttps));
    writes.push_back(prefs.remove(Keys::DeviceApiVersion));
    return ORVIA_UNIT::awaitWrites(std::move(writes), u"cleared"_s);
}

} // namespace orvia

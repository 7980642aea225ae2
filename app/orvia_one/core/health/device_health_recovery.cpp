/*
 * Finds a saved streamer again when its address may have changed. tryReconnectByDeviceId takes a
 * discovery record from its caller or from a lookup, builds a candidate, has verifyCandidateOnline
 * probe it and confirmIdentity compare device ids, then asks health once more before it calls
 * reconnectAt. The Bonjour and mDNS cache matchers only build candidates and probe nothing. The
 * reconnecting coroutines can outlive their owner, so they test self after an await before
 * touching members, and tryReconnectByDeviceId also compares the poll epoch to drop an attempt
 * that was overtaken.
 */
#include "orvia_one/core/health/device_health_private.h"

#include "core/detach.h"
#include "data/discovery/mdns_device_cache.h"
#include "orvia_one/core/connection/device_secrets_hold.h"
#include "orvia_one/core/events/app_events.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Gives an empty string both for an absent address and for a blank one, so callers need a single
// emptiness test.
QString recoveryIp(const DeviceConnection &connection)
{
    return connection.ip.value_or(QString()).trimmed();
}

// Blank text from a discovery record becomes nullopt, so it is not handed to copyWith as a real
// value. Text that passes is returned untrimmed.
std::optional<QString> nonEmpty(const QString &text)
{
    return text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Two ids that both normalise to nothing do not match; otherwise a device that reports no id would
// pass for a saved connection without one.
bool sameDeviceId(const QString &a, const QString &b)
{
    const QString x = MdnsDeviceCache::normalizeDeviceId(a);
    return !x.isEmpty() && x == MdnsDeviceCache::normalizeDeviceId(b);
}

// One probe of a candidate's control base, as the parallel probes of a verification run it.
struct SchemeProbe
{
    bool https = true;
    DeviceHealthAnswer answer = {};
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Lays the discovered address, scheme and details over the saved connection. A reported apiVersion
// below 1 counts as unknown: with 0 found and 7 saved the candidate keeps 7, and with neither
// known it gets 0, which verifyCandidateOnline also reads for an absent version.
DeviceConnection DeviceHealthBloc::Private::candidateFrom(
    const DeviceConnection &connection, const DiscoveredDevice &found)
{
    return connection.copyWith({
        .ip = found.ip.trimmed(),
        .type = nonEmpty(found.deviceType),
        .version = nonEmpty(found.deviceVersion),
        .deviceId = nonEmpty(found.deviceID),
        .useHttps = found.isHttps,
        .apiVersion = found.apiVersion >= 1 ? found.apiVersion : connection.apiVersion.value_or(0),
    });
}

// Returns the candidate with useHttps set to the scheme that answered, or nothing when no probe is
// online. It shows only that something answers there; whose device it is remains for
// confirmIdentity.
QCoro::Task<std::optional<DeviceConnection>> DeviceHealthBloc::Private::verifyCandidateOnline(
    DeviceConnection candidate, std::chrono::milliseconds limit)
{
    QPointer self(q);
    // From this api version on, one request to the state polling base decides, with no second
    // scheme to try. An absent version reads as 0 and takes the two-scheme path below.
    if (candidate.apiVersion.value_or(0) >= SteadyFirmwareApiVersion) {
        const auto base = candidate.statePollingApiBase();
        if (!base)
            co_return std::nullopt;
        const DeviceHealthAnswer answer = co_await requestHealthResult(*base, limit);
        if (!self || !answer.online)
            co_return std::nullopt;
        noteHealth(answer);
        co_return candidate.copyWith({.useHttps = candidate.useHttps.value_or(true)});
    }

    // Older firmware may sit on either scheme: ask both at once, the saved one first. Plain
    // http only for a streamer that was never seen over verified https.
    const bool httpsFirst = candidate.useHttps.value_or(true);
    QList<bool> schemes{httpsFirst, !httpsFirst};
    if (!mayAskOverPlainHttp(candidate))
        schemes.removeAll(false);
    QList<QString> bases;
    QList<bool> probed;
    for (const bool https : std::as_const(schemes)) {
        // The base is built from a copy for each scheme. A missing, empty or repeated base is
        // skipped, and bases and probed grow together so that index i names the same probe in both
        // lists and in running.
        const auto base = candidate.copyWith({.useHttps = https}).controlApiBase();
        if (!base || base->isEmpty() || bases.contains(*base))
            continue;
        bases.append(*base);
        probed.append(https);
    }
    // QCoro tasks start when they are created, so the probes are all under way before the first is
    // awaited. Two probes that both run out therefore cost about one limit, not two.
    std::vector<QCoro::Task<DeviceHealthAnswer>> running;
    for (const QString &base : std::as_const(bases))
        running.push_back(requestHealthResult(base, limit));
    QList<SchemeProbe> online;
    for (qsizetype i = 0; i < qsizetype(running.size()); ++i) {
        const DeviceHealthAnswer answer = co_await running[size_t(i)];
        if (!self)
            co_return std::nullopt;
        // Answers are collected in the order of schemes, whichever arrives first, so
        // online.first() is the preferred scheme among those that answered.
        if (answer.online) {
            noteHealth(answer);
            online.append({probed[i], answer});
        }
    }
    if (online.isEmpty())
        co_return std::nullopt;
    // An answer that reports sleep beats the preferred scheme. With https online and awake, and
    // http online and asleep, http wins; if neither reports sleep, https stays the winner when it
    // was asked first.
    SchemeProbe winner = online.first();
    for (const SchemeProbe &probe : std::as_const(online)) {
        if (probe.answer.sleep) {
            winner = probe;
            break;
        }
    }
    co_return candidate.copyWith({.useHttps = winner.https});
}

// Fetches the device record from the candidate's address and accepts it only if its id matches the
// wanted one. A missing fetchDevice, a blank address, an id that normalises to nothing or a thrown
// error all count as unconfirmed. The scheme of this fetch replaces the one that
// verifyCandidateOnline chose, and overTls records it for noteFollowed.
QCoro::Task<std::optional<DeviceHealthBloc::Private::ConfirmedCandidate>>
DeviceHealthBloc::Private::confirmIdentity(DeviceConnection candidate)
{
    // Whoever answers at the new address must prove to be the same streamer before the app
    // hands it the device token and the user's sessions: an address on a LAN is easily taken.
    QPointer self(q);
    const QString address = recoveryIp(candidate);
    const QString wanted = candidate.deviceId.value_or(QString());
    if (!in.fetchDevice || address.isEmpty()
        || MdnsDeviceCache::normalizeDeviceId(wanted).isEmpty())
        co_return std::nullopt;
    std::optional<DiscoveredDevice> found;
    try {
        found = co_await in.fetchDevice(address);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    if (!self || !found || !sameDeviceId(found->deviceID, wanted))
        co_return std::nullopt;
    // The probe prefers https and never falls back after a certificate failure, so a plain
    // answer means the streamer has no https at all: it is talked to over plain http.
    co_return ConfirmedCandidate{
        .connection = candidate.copyWith({.useHttps = found->isHttps}), .overTls = found->isHttps};
}

// Passes the device id to secretsHold only when the identity answer came without TLS; for an
// answer over TLS there is nothing to do.
void DeviceHealthBloc::Private::noteFollowed(const ConfirmedCandidate &followed)
{
    if (!followed.overTls && in.secretsHold)
        in.secretsHold->hold(followed.connection.deviceId.value_or(QString()));
}

// Returns a health answer only if the device is online and the attempt is still current; nullopt
// covers every other outcome, from a blank id to a failed lookup. The epoch is the caller's
// poll.epoch for this attempt.
QCoro::Task<std::optional<DeviceHealthAnswer>> DeviceHealthBloc::Private::tryReconnectByDeviceId(
    DeviceConnection connection, std::optional<DiscoveredDevice> resolved, int epoch)
{
    QPointer self(q);
    // self must be tested first: poll belongs to the owner, which may be gone after any await.
    const auto stale = [&] { return !self || poll.epoch != epoch; };
    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    if (deviceId.isEmpty())
        co_return std::nullopt;

    // A record handed in by the caller spares the lookup, and then findIpByDeviceId may be absent.
    std::optional<DiscoveredDevice> record = resolved;
    if (!record) {
        if (!in.findIpByDeviceId)
            co_return std::nullopt;
        try {
            record = co_await in.findIpByDeviceId(
                deviceId, FindByIdLimit, !connection.isSoftApHost(), true);
        } catch (const std::exception &) {
            co_return std::nullopt;
        }
        if (stale())
            co_return std::nullopt;
    }
    if (!record || record->ip.trimmed().isEmpty())
        co_return std::nullopt;

    const QString newHost = record->ip.trimmed();
    // The address has not moved, so the connection's own base is asked and its answer returned,
    // without reconnectAt or a reconnected event.
    if (newHost == recoveryIp(connection) || hostsEqual(newHost, recoveryIp(connection))) {
        const auto base = connection.statePollingApiBase();
        if (!base)
            co_return std::nullopt;
        const DeviceHealthAnswer answer
            = co_await requestHealthResult(*base, ReconnectByIdCheckLimit);
        if (stale() || !answer.online)
            co_return std::nullopt;
        co_return answer;
    }

    const DeviceConnection candidate = candidateFrom(connection, *record);
    const std::optional<DeviceConnection> verified
        = co_await verifyCandidateOnline(candidate, VerifyCandidateLimit);
    // This test has to precede the cache invalidation: verifyCandidateOnline also returns nothing
    // when the owner has gone, and that says nothing about the address.
    if (stale())
        co_return std::nullopt;
    if (!verified) {
        MdnsDeviceCache::invalidateIp(newHost);
        co_return std::nullopt;
    }
    const std::optional<ConfirmedCandidate> confirmed = co_await confirmIdentity(*verified);
    if (stale())
        co_return std::nullopt;
    if (!confirmed) {
        // Something else answers there: neither this attempt nor the next may use it.
        MdnsDeviceCache::invalidateIp(newHost);
        co_return std::nullopt;
    }
    const auto base = confirmed->connection.statePollingApiBase();
    if (!base)
        co_return std::nullopt;
    // Health is asked again because verification returned a connection, not an answer, and
    // confirmIdentity may have switched the scheme since.
    const DeviceHealthAnswer answer = co_await requestHealthResult(*base, ReconnectByIdCheckLimit);
    if (stale() || !answer.online)
        co_return std::nullopt;

    // An exception from reconnectAt does not end the attempt, and the answer obtained above is
    // still returned. Afterwards only self is tested, so an epoch that changed during the
    // reconnect no longer discards the result.
    if (in.reconnectAt) {
        try {
            QCoro::Task<ResultValue<>> reconnecting = in.reconnectAt(
                newHost, confirmed->connection.useHttps, confirmed->connection.apiVersion);
            co_await std::move(reconnecting);
        } catch (const std::exception &) { }
        if (!self)
            co_return std::nullopt;
    }
    noteFollowed(*confirmed);
    const QString name = confirmed->connection.name.value_or(QString()).trimmed();
    if (!name.isEmpty() && in.events)
        in.events->publish(
            DeviceReconnectedEvent{.label = name, .confirmedOnline = false, .address = newHost});
    co_return answer;
}

// ---- the saved streamer on this subnet, by mDNS -------------------------------------------------

void DeviceHealthBloc::Private::kickoffBonjourList(const DeviceConnection &connection)
{
    if (connection.deviceId.value_or(QString()).trimmed().isEmpty())
        return;
    // The result is not used here, but while the run is in flight another call with the same key
    // joins it instead of browsing again.
    detach(resolveSameSubnetByBonjour(connection), "health.sameSubnet");
}

// Lets calls with the same key share one browse. Errors from the browse become nullopt, for the
// caller that started it and for those that joined.
QCoro::Task<std::optional<DeviceConnection>> DeviceHealthBloc::Private::resolveSameSubnetByBonjour(
    DeviceConnection connection)
{
    QPointer self(q);
    const QString key = MdnsDeviceCache::normalizeDeviceId(connection.deviceId.value_or(QString()))
        + u'|' + prefix24(recoveryIp(connection));
    if (location.bonjourInFlight && location.bonjourInFlight->key == key) {
        // The completer is copied out because the slot may be reset or overwritten while this call
        // waits.
        const auto running = location.bonjourInFlight->done;
        co_return co_await running.future();
    }
    const Completer<std::optional<DeviceConnection>> done;
    // No await lies between the test above and this store, so a later call with the same key finds
    // the run. A call with another key replaces the entry.
    location.bonjourInFlight = LocationSession::BonjourRun{.key = key, .done = done};
    std::optional<DeviceConnection> found;
    try {
        found = co_await matchFromBonjourList(connection);
    } catch (const std::exception &) { }
    // Comparing done keeps an older run from clearing the entry of a newer one that replaced it.
    // The slot is emptied before completion, so code resumed by it can start a fresh browse.
    if (self && location.bonjourInFlight && location.bonjourInFlight->done == done)
        location.bonjourInFlight.reset();
    done.safeComplete(found);
    co_return found;
}

QCoro::Task<std::optional<DeviceConnection>> DeviceHealthBloc::Private::matchFromBonjourList(
    DeviceConnection connection)
{
    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    if (!in.browseOrviaDevices || deviceId.isEmpty())
        co_return std::nullopt;
    const QList<DiscoveredDevice> found
        = co_await in.browseOrviaDevices(SameSubnetBrowseLimit, deviceId);
    for (const DiscoveredDevice &device : found) {
        // The first record with the right id and a usable address wins; a matching record without
        // an address is passed over.
        if (sameDeviceId(device.deviceID, deviceId) && !device.ip.trimmed().isEmpty())
            co_return candidateFrom(connection, device);
    }
    co_return std::nullopt;
}

// Builds a candidate from the cached JSON record without any network request. Without an entry, or
// without an address in it, there is no candidate.
std::optional<DeviceConnection> DeviceHealthBloc::Private::matchSavedFromMdnsCache(
    const DeviceConnection &connection)
{
    const MdnsDeviceCache::Entry entry
        = MdnsDeviceCache::byDeviceId(connection.deviceId.value_or(QString()));
    if (!entry || !entry->is_object())
        return std::nullopt;
    // Reads a field as text whether it was stored as a string, an integer or a boolean, so 1, "1"
    // and true can all be understood below. Other JSON types and missing keys give an empty
    // string.
    const auto text = [&entry](const char *key) -> QString {
        const auto found = entry->find(key);
        if (found == entry->end())
            return {};
        if (found->is_string())
            return fromStd(found->get<std::string>()).trimmed();
        if (found->is_number_integer() || found->is_boolean())
            return fromStd(found->dump());
        return {};
    };
    const QString address = text("deviceIP");
    if (address.isEmpty())
        return std::nullopt;
    DeviceConnection candidate = connection.copyWith({
        .ip = address,
        .name = nonEmpty(text("deviceName")),
        .type = nonEmpty(text("deviceType")),
        .version = nonEmpty(text("deviceVersion")),
    });
    // Any other text, including an absent field, leaves the scheme of the saved connection in
    // place.
    const QString https = text("isHttps").toLower();
    if (https == u"true"_s || https == u"1"_s)
        candidate.useHttps = true;
    else if (https == u"false"_s || https == u"0"_s)
        candidate.useHttps = false;
    bool ok = false;
    const int api = text("apiVersion").toInt(&ok);
    // Text that is not a number, and values below 1, leave the saved apiVersion alone.
    if (ok && api >= 1)
        candidate.apiVersion = api;
    return candidate;
}

} // namespace orvia

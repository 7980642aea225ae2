/*
 * Finds the saved streamer again by mDNS lookup, subnet browse or cache when its address may have
 * changed, and looks up a SoftAP streamer within a time limit. A found record is laid over the
 * saved connection as a candidate; before reconnectAt is called with its address, whoever answers
 * there must show the wanted device id. On the ordinary path the candidate must also pass a health
 * check first. Reconnect lookups carry the memory epoch they began in and give up once it has
 * moved on. Candidates that fail have their address dropped from the mDNS cache, so that they are
 * not offered again.
 */
#include "orvia_one/app_state/health/device_health_recovery.h"

#include "core/clock.h"
#include "core/detach.h"
#include "data/discovery/mdns_device_cache.h"
#include "orvia_one/app_state/connection/device_secrets_hold.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_health_checks.h"
#include "orvia_one/app_state/health/device_health_memory.h"
#include "orvia_one/app_state/health/local_lan_address.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The test ignores surrounding spaces but the text is returned untrimmed: "  " gives nothing,
// while " a " comes back with its spaces.
std::optional<QString> nonEmpty(const QString &text)
{
    return text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Both ids are normalised before comparing. An id that is empty after that matches nothing, not
// even another empty one, so a record without an id is not taken for the saved streamer.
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

DeviceHealthRecovery::DeviceHealthRecovery(Inputs inputs)
    : m_in(std::move(inputs)), m_guard(m_in.guard)
{ }

DeviceConnection DeviceHealthRecovery::currentConnection() const
{
    return m_in.connection ? m_in.connection() : DeviceConnection{};
}

DeviceConnection DeviceHealthRecovery::candidateFrom(
    const DeviceConnection &connection, const DiscoveredDevice &found)
{
    // The saved name is kept, since the record's name is not copied. An apiVersion below 1 in the
    // record counts as not known: a record with 0 over a saved 3 gives 3, and 0 remains only if
    // neither knows it.
    return connection.copyWith({
        .ip = found.ip.trimmed(),
        .type = nonEmpty(found.deviceType),
        .version = nonEmpty(found.deviceVersion),
        .deviceId = nonEmpty(found.deviceID),
        .useHttps = found.isHttps,
        .apiVersion = found.apiVersion >= 1 ? found.apiVersion : connection.apiVersion.value_or(0),
    });
}

QCoro::Task<std::optional<DeviceConnection>> DeviceHealthRecovery::verifyCandidateOnline(
    DeviceConnection candidate, std::chrono::milliseconds limit)
{
    QPointer<QObject> self = m_guard;
    // From this firmware version on, one check on one base is enough. The scheme that was used,
    // https if none was saved, is written into the result so that the caller need not assume it
    // again.
    if (candidate.apiVersion.value_or(0) >= SteadyFirmwareApiVersion) {
        const auto base = candidate.statePollingApiBase();
        if (!base)
            co_return std::nullopt;
        const DeviceHealthAnswer answer = co_await m_in.checks.check(*base, limit);
        if (!self || !answer.online)
            co_return std::nullopt;
        m_in.memory.noteHealth(answer, m_in.clock.now());
        co_return candidate.copyWith({.useHttps = candidate.useHttps.value_or(true)});
    }

    // Older firmware may sit on either scheme: ask both at once, the saved one first. Plain
    // http only for a streamer that was never seen over verified https.
    const bool httpsFirst = candidate.useHttps.value_or(true);
    // A saved useHttps of false gives the order http, https; true or no value gives https, http.
    // If plain http may not be asked, only https is left in either case.
    QList<bool> schemes{httpsFirst, !httpsFirst};
    if (!m_in.checks.mayAskOverPlainHttp(candidate))
        schemes.removeAll(false);
    QList<QString> bases;
    QList<bool> probed;
    for (const bool https : std::as_const(schemes)) {
        const auto base = candidate.copyWith({.useHttps = https}).controlApiBase();
        // Two schemes may lead to the same base, which is then asked once. `bases` and `probed`
        // grow together, so that index i below means the same probe in both lists and in
        // `running`.
        if (!base || base->isEmpty() || bases.contains(*base))
            continue;
        bases.append(*base);
        probed.append(https);
    }
    // A QCoro task starts running as soon as it is called, so the checks are all under way before
    // the first is awaited, and the wait is about one limit instead of one for each.
    std::vector<QCoro::Task<DeviceHealthAnswer>> running;
    for (const QString &base : std::as_const(bases))
        running.push_back(m_in.checks.check(base, limit));
    QList<SchemeProbe> online;
    for (qsizetype i = 0; i < qsizetype(running.size()); ++i) {
        const DeviceHealthAnswer answer = co_await running[size_t(i)];
        if (!self)
            co_return std::nullopt;
        if (answer.online) {
            // Each online answer is noted in memory, not just that of the scheme chosen in the
            // end.
            m_in.memory.noteHealth(answer, m_in.clock.now());
            online.append({probed[i], answer});
        }
    }
    if (online.isEmpty())
        co_return std::nullopt;
    // The first online answer in scheme order wins, unless one of them reports sleep. If https
    // answers awake and http answers asleep, http is chosen.
    SchemeProbe winner = online.first();
    for (const SchemeProbe &probe : std::as_const(online)) {
        if (probe.answer.sleep) {
            winner = probe;
            break;
        }
    }
    co_return candidate.copyWith({.useHttps = winner.https});
}

QCoro::Task<std::optional<DeviceHealthRecovery::ConfirmedCandidate>>
DeviceHealthRecovery::confirmIdentity(DeviceConnection candidate)
{
    // Whoever answers at the new address must prove to be the same streamer before the app
    // hands it the device token and the user's sessions: an address on a LAN is easily taken.
    QPointer<QObject> self = m_guard;
    const QString address = trimmedIp(candidate);
    const QString wanted = candidate.deviceId.value_or(QString());
    // Without a way to fetch, an address or a usable id nothing can be proved, and that counts as
    // a refusal.
    if (!m_in.fetchDevice || address.isEmpty()
        || MdnsDeviceCache::normalizeDeviceId(wanted).isEmpty())
        co_return std::nullopt;
    std::optional<DiscoveredDevice> found;
    try {
        found = co_await m_in.fetchDevice(address);
    } catch (const std::exception &) {
        // A failed fetch is treated like a wrong id: callers see only confirmed or not confirmed.
        co_return std::nullopt;
    }
    if (!self || !found || !sameDeviceId(found->deviceID, wanted))
        co_return std::nullopt;
    // The probe prefers https and never falls back after a certificate failure, so a plain
    // answer means the streamer has no https at all: it is talked to over plain http.
    co_return ConfirmedCandidate{
        .connection = candidate.copyWith({.useHttps = found->isHttps}), .overTls = found->isHttps};
}

void DeviceHealthRecovery::noteFollowed(const ConfirmedCandidate &followed)
{
    // A move proved over TLS adds no hold. One made over plain http puts the streamer's id on
    // hold.
    if (!followed.overTls && m_in.secretsHold)
        m_in.secretsHold->hold(followed.connection.deviceId.value_or(QString()));
}

QCoro::Task<std::optional<DeviceHealthAnswer>> DeviceHealthRecovery::tryReconnectByDeviceId(
    DeviceConnection connection, std::optional<DiscoveredDevice> resolved, int epoch)
{
    QPointer<QObject> self = m_guard;
    // The guard is tested first on purpose: once the owner is gone, m_in must not be read. The
    // epoch is the caller's, so a change since the caller began counts as well.
    const auto stale = [&] { return !self || m_in.memory.epoch != epoch; };
    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    if (deviceId.isEmpty())
        co_return std::nullopt;

    // A record the caller already has saves the lookup; it still goes through the same proofs as
    // one found here.
    std::optional<DiscoveredDevice> record = resolved;
    if (!record) {
        if (!m_in.findIpByDeviceId)
            co_return std::nullopt;
        try {
            record = co_await m_in.findIpByDeviceId(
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
    // The streamer has not moved, so the saved connection is simply checked once more. There is no
    // new address to confirm and nothing to reconnect.
    if (newHost == trimmedIp(connection)
        || LocalLanAddress::hostsEqual(newHost, trimmedIp(connection))) {
        const auto base = connection.statePollingApiBase();
        if (!base)
            co_return std::nullopt;
        const DeviceHealthAnswer answer
            = co_await m_in.checks.check(*base, ReconnectByIdCheckLimit);
        if (stale() || !answer.online)
            co_return std::nullopt;
        co_return answer;
    }

    const DeviceConnection candidate = candidateFrom(connection, *record);
    const std::optional<DeviceConnection> verified
        = co_await verifyCandidateOnline(candidate, VerifyCandidateLimit);
    // Staleness comes before the verdict, so that a lookup from an earlier epoch does not drop an
    // address from the cache.
    if (stale())
        co_return std::nullopt;
    if (!verified) {
        forgetMdnsAddress(newHost);
        co_return std::nullopt;
    }
    // The identity is asked for only after the health check, which spares the fetch for an address
    // where nothing answers. reconnectAt must stay behind both.
    const std::optional<ConfirmedCandidate> confirmed = co_await confirmIdentity(*verified);
    if (stale())
        co_return std::nullopt;
    if (!confirmed) {
        // Something else answers there: neither this attempt nor the next may use it.
        forgetMdnsAddress(newHost);
        co_return std::nullopt;
    }
    const auto base = confirmed->connection.statePollingApiBase();
    if (!base)
        co_return std::nullopt;
    // confirmIdentity may have changed the scheme, so the confirmed connection is checked again on
    // its own base. This answer, not the earlier one, is what the caller gets.
    const DeviceHealthAnswer answer = co_await m_in.checks.check(*base, ReconnectByIdCheckLimit);
    if (stale() || !answer.online)
        co_return std::nullopt;

    if (m_in.reconnectAt) {
        try {
            QCoro::Task<ResultValue<>> reconnecting = m_in.reconnectAt(
                newHost, confirmed->connection.useHttps, confirmed->connection.apiVersion);
            // An exception while reconnecting does not void the answer: the streamer was online at
            // the new address just before.
            co_await std::move(reconnecting);
        } catch (const std::exception &) { }
        // Only the guard is tested from here on. The move has been asked for, and an epoch raised
        // meanwhile does not take it back.
        if (!self)
            co_return std::nullopt;
    }
    noteFollowed(*confirmed);
    const QString name = confirmed->connection.name.value_or(QString()).trimmed();
    // The name serves as the event's label, so a streamer without one is followed without an
    // event.
    if (!name.isEmpty() && m_in.events)
        m_in.events->publish(
            DeviceReconnectedEvent{.label = name, .confirmedOnline = false, .address = newHost});
    co_return answer;
}

// ---- the saved streamer on this subnet, by mDNS -------------------------------------------------

void DeviceHealthRecovery::kickoffBonjourList(const DeviceConnection &connection)
{
    // The browse is started ahead and its result is not used here. A later
    // resolveSameSubnetByBonjour with the same key joins it while it is running.
    if (connection.deviceId.value_or(QString()).trimmed().isEmpty())
        return;
    detach(resolveSameSubnetByBonjour(connection), "health.sameSubnet");
}

QCoro::Task<std::optional<DeviceConnection>> DeviceHealthRecovery::resolveSameSubnetByBonjour(
    DeviceConnection connection)
{
    QPointer<QObject> self = m_guard;
    // Runs are told apart by the normalised id and the prefix of the saved address. A second call
    // with the same key waits for the first instead of browsing again.
    const QString key = MdnsDeviceCache::normalizeDeviceId(connection.deviceId.value_or(QString()))
        + u'|' + LocalLanAddress::prefix24(trimmedIp(connection));
    if (m_bonjourInFlight && m_bonjourInFlight->key == key) {
        // The completer is copied before the wait, because the run clears m_bonjourInFlight as it
        // finishes.
        const auto running = m_bonjourInFlight->done;
        co_return co_await running.future();
    }
    const Completer<std::optional<DeviceConnection>> done;
    m_bonjourInFlight = BonjourRun{.key = key, .done = done};
    std::optional<DeviceConnection> found;
    try {
        found = co_await matchFromBonjourList(connection);
    } catch (const std::exception &) { }
    // Only the run that is still registered clears the entry, as another key may have taken its
    // place during the wait. It is cleared before completing, so that a waiter resumed by the
    // result can start a fresh run.
    if (self && m_bonjourInFlight && m_bonjourInFlight->done == done)
        m_bonjourInFlight.reset();
    // This is reached after a standard exception too, with an empty result; without it, callers
    // that joined the run would go on waiting.
    done.safeComplete(found);
    co_return found;
}

QCoro::Task<std::optional<DeviceConnection>> DeviceHealthRecovery::matchFromBonjourList(
    DeviceConnection connection)
{
    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    if (!m_in.browseOrviaDevices || deviceId.isEmpty())
        co_return std::nullopt;
    const QList<DiscoveredDevice> found
        = co_await m_in.browseOrviaDevices(SameSubnetBrowseLimit, deviceId);
    // The first record with the right id and an address is taken. A matching one without an
    // address is passed over, since a later record may carry it.
    for (const DiscoveredDevice &device : found) {
        if (sameDeviceId(device.deviceID, deviceId) && !device.ip.trimmed().isEmpty())
            co_return candidateFrom(connection, device);
    }
    co_return std::nullopt;
}

// Makes a candidate from the cache without asking the network. Nothing here checks that the
// streamer answers at that address, so the result is a hint still to be verified.
std::optional<DeviceConnection> DeviceHealthRecovery::matchSavedFromMdnsCache(
    const DeviceConnection &connection) const
{
    if (!m_in.mdnsCache)
        return std::nullopt;
    const MdnsDeviceCache::Entry entry
        = m_in.mdnsCache->byDeviceId(connection.deviceId.value_or(QString()));
    if (!entry || !entry->is_object())
        return std::nullopt;
    // Whole numbers and booleans are turned into text, so a stored true reads as "true" and a 3 as
    // "3". A missing key or another kind of value reads as empty, which leaves one empty test for
    // all fields.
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
    // The flag may be stored as a boolean, a number or a string: true, 1 and "True" all mean
    // https. Text that fits neither side leaves the saved scheme in place.
    const QString https = text("isHttps").toLower();
    if (https == u"true"_s || https == u"1"_s)
        candidate.useHttps = true;
    else if (https == u"false"_s || https == u"0"_s)
        candidate.useHttps = false;
    bool ok = false;
    const int api = text("apiVersion").toInt(&ok);
    // Text that is not a number, or a version below 1, leaves the saved version unchanged.
    if (ok && api >= 1)
        candidate.apiVersion = api;
    return candidate;
}

// ---- the SoftAP streamer --------------------------------------------------------------------

QCoro::Task<bool> DeviceHealthRecovery::mdnsFoundQuickly(
    std::optional<std::chrono::milliseconds> timeout)
{
    const DeviceConnection connection = currentConnection();
    const QString address = connection.ip.value_or(QString()).trimmed();
    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    // Either an address or an id is enough for the probe; with neither there is nothing to look
    // for.
    if ((address.isEmpty() && deviceId.isEmpty()) || !m_in.probeDeviceMdns)
        co_return false;
    const bool softAp = connection.isSoftApHost();
    // Without a timeout from the caller, a SoftAP streamer gets 10 seconds and another one 1.5
    // seconds.
    const auto limit = timeout.value_or(softAp ? std::chrono::milliseconds(10s) : 1500ms);
    const std::optional<QString> probedId
        = deviceId.isEmpty() ? std::nullopt : std::optional<QString>(deviceId);
    try {
        co_return co_await m_in.probeDeviceMdns(address, probedId, limit, !softAp);
    } catch (const std::exception &) {
        // A failed probe counts as not found, so callers need no handling of their own.
        co_return false;
    }
}

QCoro::Task<std::optional<DiscoveredDevice>> DeviceHealthRecovery::resolveSoftApByDeviceId(
    int epoch)
{
    QPointer<QObject> self = m_guard;
    const DeviceConnection connection = currentConnection();
    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    // Without an id only presence can be asked for. The record returned is then built from the
    // saved connection, so its address is the saved one and no move or proof follows. Its deviceID
    // is left empty.
    if (deviceId.isEmpty()) {
        const bool seen = co_await mdnsFoundQuickly(std::chrono::milliseconds(10s));
        if (!seen)
            co_return std::nullopt;
        co_return DiscoveredDevice{.ip = connection.ip.value_or(QString()).trimmed(),
            .name = connection.name.value_or(QString()),
            .deviceType = connection.type.value_or(QString()),
            .deviceVersion = connection.version.value_or(QString()),
            .deviceID = QString(),
            .isHttps = connection.useHttps.value_or(true),
            .apiVersion = connection.apiVersion.value_or(0)};
    }
    if (!m_in.findIpByDeviceId)
        co_return std::nullopt;
    std::optional<DiscoveredDevice> found;
    try {
        found = co_await m_in.findIpByDeviceId(deviceId, 10s, false, true);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    // A lookup that outlived a stop or a network change reconnects nothing.
    if (!self || m_in.memory.epoch != epoch || !found || found->ip.trimmed().isEmpty())
        co_return std::nullopt;
    // At the same host there is nothing to reconnect, and the record is returned as it was found.
    if (!LocalLanAddress::hostsEqual(found->ip, connection.ip.value_or(QString()))
        && m_in.reconnectAt) {
        // As with every other move to a new address: whoever answers there must prove to be
        // the streamer asked for before it gets the device token.
        const DeviceConnection candidate
            = candidateFrom(connection, *found).copyWith({.deviceId = deviceId});
        // The candidate carries the saved id instead of the one in the record, so the proof is
        // made against the streamer that was asked for.
        const std::optional<ConfirmedCandidate> confirmed = co_await confirmIdentity(candidate);
        if (!self || m_in.memory.epoch != epoch)
            co_return std::nullopt;
        if (!confirmed) {
            forgetMdnsAddress(found->ip.trimmed());
            co_return std::nullopt;
        }
        try {
            QCoro::Task<ResultValue<>> reconnecting = m_in.reconnectAt(found->ip.trimmed(),
                confirmed->connection.useHttps, confirmed->connection.apiVersion);
            co_await std::move(reconnecting);
        } catch (const std::exception &) { }
        // As in tryReconnectByDeviceId, only the guard matters once the move has been asked for,
        // and an exception from reconnecting still lets the found record be returned.
        if (!self)
            co_return std::nullopt;
        noteFollowed(*confirmed);
    }
    co_return found;
}

QCoro::Task<std::optional<DiscoveredDevice>> DeviceHealthRecovery::resolveSoftApBounded()
{
    // The lookup may outlive its limit: its late answer is simply not used.
    auto outcome = std::make_shared<Completer<std::optional<DiscoveredDevice>>>();
    // The epoch is read when the lookup starts, so that a stop or network change during it is
    // noticed. `outcome` is shared because the lookup, the timer and this wait may end in any
    // order.
    detach(finishSoftApLookup(outcome, m_in.memory.epoch), "health.softAp");
    const TimerHandle limit
        = m_in.clock.singleShot(SoftApGateHardTimeout, m_guard.data(), [this, outcome] {
              // The lookup was first. The browse must not be cancelled now, since it could belong
              // to a later request.
              if (outcome->isCompleted())
                  return;
              if (m_in.cancelMdnsBrowse)
                  m_in.cancelMdnsBrowse();
              // The caller goes on with nothing found. If the lookup finishes after this, its
              // safeComplete no longer changes the result.
              outcome->safeComplete(std::nullopt);
          });
    co_return co_await outcome->future();
}

QCoro::Task<> DeviceHealthRecovery::finishSoftApLookup(
    std::shared_ptr<Completer<std::optional<DiscoveredDevice>>> outcome, int epoch)
{
    std::optional<DiscoveredDevice> found;
    try {
        found = co_await resolveSoftApByDeviceId(epoch);
    } catch (const std::exception &) { }
    // The outcome is completed even when the lookup threw a standard exception, so the caller
    // learns of the failure at once instead of waiting for the limit.
    outcome->safeComplete(std::move(found));
}

void DeviceHealthRecovery::invalidateSoftApCache(const DeviceConnection &connection)
{
    if (!m_in.mdnsCache)
        return;
    // The cache is cleared by address and by id, because a record left under either key could
    // bring the old address back.
    const QString address = connection.ip.value_or(QString()).trimmed();
    if (!address.isEmpty())
        m_in.mdnsCache->invalidateIp(address);
    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    if (!deviceId.isEmpty())
        m_in.mdnsCache->invalidateDeviceId(deviceId);
}

// Used for a candidate that failed its health check or could not prove its id. Only the address is
// invalidated here, as the id belongs to the streamer still being looked for.
void DeviceHealthRecovery::forgetMdnsAddress(const QString &address)
{
    if (m_in.mdnsCache)
        m_in.mdnsCache->invalidateIp(address);
}

} // namespace orvia

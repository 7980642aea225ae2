/*
 * Looks for streamers by id or address, or lists them, using cached mDNS entries, direct requests
 * to LAN hosts and repeated mDNS browsing. Each entry point builds a search object, passes
 * startSearch() a handler for the services found and awaits the completer it returns. Handlers,
 * the LAN step and the time limit all race to call finish(), and the first call decides the
 * answer. The search object is shared by the handlers and the browse loop, so its `done` flag has
 * to be read again after a suspension.
 */
#include "data/discovery/orvia_device_discovery_p.h"

#include "core/completer.h"
#include "core/detach.h"
#include "core/logging.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/network_interface_source.h"

#include <QObject>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::discovery_run_detail {

// Keeps browses that return at once from following each other without a pause.
constexpr std::chrono::milliseconds RebrowseDelay = 200ms;

// The part of a search the browse loop reads, whatever the search answers.
struct SearchState
{
    // Set by finish(); the running browse polls it through its cancel test, and the hit handlers
    // drop late hits by it.
    bool done = false;
    QObject context;
    TimerHandle timer;
    // Monotonic time, comparable only with the clock's monotonicNow().
    std::chrono::milliseconds deadline{0};
};

// A search for one streamer answers once: the first hit that settles it or, when its time
// runs out, what `expire()` of the concrete search gives.
template<typename T>
struct Search : SearchState
{
    using Answer = T;
    Completer<T> result;

    void finish(T answer)
    {
        if (done)
            return;
        // Set before the result is completed, so that any code the completion resumes already
        // finds the search closed and a second finish() returns without effect.
        done = true;
        timer.cancel();
        result.safeComplete(std::move(answer));
    }
};

// Asks hosts .1 to .40 of each known /24 network for their device and returns the one whose
// normalized id matches. One network gives 40 hosts, or 39 when this machine's own address is
// among them.
QCoro::Task<std::optional<DiscoveredDevice>> probeLanForDeviceId(SharedPtr shared, QString deviceId)
{
    const auto local = co_await localAddressOf(shared, std::nullopt);
    QStringList bases = shared->network->fallbackBases();
    // The network of the local address is added only when the fallback bases lack it, so no host
    // is asked twice on its account.
    if (const auto base = discovery::base24Of(local.value_or(QString()));
        local && base && !bases.contains(*base)) {
        bases.append(*base);
    }
    // An id that normalizes to nothing stops here, since it could otherwise equal the empty id of
    // a device that reports none.
    const QString target = MdnsDeviceCache::normalizeDeviceId(deviceId);
    if (target.isEmpty())
        co_return std::nullopt;
    QStringList hosts;
    for (const QString &base : std::as_const(bases)) {
        for (int n = 1; n <= 40; ++n) {
            const QString host = base + u'.' + QString::number(n);
            // Without a known local address this comparison is true for every host, and none is
            // left out.
            if (host != local)
                hosts.append(host);
        }
    }
    for (qsizetype start = 0; start < hosts.size(); start += ChunkSize) {
        // A QCoro task starts running when it is created, so filling this vector puts the whole
        // chunk in flight at once. Awaiting them in turn then takes about as long as the slowest
        // host, not the sum of all.
        std::vector<QCoro::Task<std::optional<DiscoveredDevice>>> fetches;
        for (const QString &host : hosts.mid(start, ChunkSize))
            fetches.push_back(fetchDeviceImpl(shared, host, 800ms));
        std::optional<DiscoveredDevice> found;
        // Every fetch is awaited even after a match, so no request of the chunk is still running
        // on return. With two matches the earlier host in the list wins, not the faster one.
        for (auto &fetch : fetches) {
            std::optional<DiscoveredDevice> device;
            try {
                device = co_await fetch;
            } catch (const std::exception &) { }
            // A fetch that threw leaves `device` empty and counts as a host without an answer, so
            // one bad host does not end the scan.
            if (!found && device && MdnsDeviceCache::normalizeDeviceId(device->deviceID) == target
                && discovery::isConnectableIp(device->ip)) {
                found = device;
            }
        }
        if (found)
            co_return found;
    }
    co_return std::nullopt;
}

// Browses again and again until the search is done: after a browse that the gate cut short,
// `between` runs (true ends the loop), then once time remains 200 ms pass and it browses
// again; past the deadline `onExpired` ends the search.
QCoro::Task<> browseRepeatedly(SharedPtr shared, std::shared_ptr<SearchState> search,
    discovery::DeviceServiceCallback onHit, std::function<QCoro::Task<bool>()> between,
    std::function<void()> onExpired)
{
    try {
        // The test holds the search by shared pointer, so the flag stays readable for as long as
        // the browse keeps the test.
        const discovery::CancelTest cancelled = [search] { return search->done; };
        const discovery::MdnsBrowseEnvironment environment = browseEnvironment(shared);
        while (!search->done) {
            co_await discovery::runDeviceMdnsDiscovery(cancelled, onHit, environment);
            // Tested before `between`, so that a search already answered does not start another
            // round of LAN requests.
            if (search->done)
                break;
            if (between && co_await between())
                break;
            if (shared->theClock().monotonicNow() < search->deadline) {
                co_await shared->theClock().delay(RebrowseDelay);
            } else {
                // The timer may have expired the search already or may do so later; finish()
                // ignores whichever comes second.
                onExpired();
                break;
            }
        }
    } catch (const std::exception &error) {
        // A failed browse ends the loop without answering. The search then still ends through its
        // timer, so the caller keeps waiting until the time limit.
        Logging::d(u"[discovery] mdns search ended: "_s + Logging::describe(error));
    }
}

// Arms the time limit of `search` and starts browsing for it. The caller keeps `search` while
// it waits on the completer returned; a plain call rather than a coroutine, so that nothing is
// built inside the caller's co_await.
template<typename S>
[[nodiscard]] Completer<typename S::Answer> startSearch(const SharedPtr &shared,
    const std::shared_ptr<S> &search, std::chrono::milliseconds timeout,
    discovery::DeviceServiceCallback onHit, std::function<QCoro::Task<bool>()> between,
    const QString &taskName)
{
    // The search owns the timer handle, so a shared pointer in the timer's callback could keep the
    // search alive through itself. The raw pointer relies on the caller and the browse loop
    // holding the search.
    S *raw = search.get();
    search->timer
        = shared->theClock().singleShot(timeout, &search->context, [raw] { raw->expire(); });
    // Has to be set before the loop is started below: the coroutine begins to run inside that call
    // and compares the clock with this value.
    search->deadline = shared->theClock().monotonicNow() + timeout;
    const std::function<void()> expired = [raw] { raw->expire(); };
    detach(
        browseRepeatedly(shared, search, std::move(onHit), std::move(between), expired), taskName);
    return search->result;
}

struct DeviceSearch : Search<std::optional<DiscoveredDevice>>
{
    // Addresses already asked during this search; a host that is announced again is not fetched a
    // second time.
    QSet<QString> fetched;
    // The wanted id in normalized form; ids from hits must be normalized before they are compared
    // with it.
    QString target;
    bool skipLan = false;

    void expire() { finish(std::nullopt); }
};

// Settles the search from the attributes alone when they carry the wanted id and a connectable
// address. Otherwise, unless LAN requests are skipped, it asks the host itself, which covers
// services announced without a usable id.
QCoro::Task<> considerHit(
    SharedPtr shared, std::shared_ptr<DeviceSearch> search, QString resolved, Json attributes)
{
    using namespace discovery;
    if (search->done)
        co_return;
    const auto id = attr(attributes, u"deviceID"_s);
    auto host = connectHostFromAttrs(attributes, resolved);
    if (id && MdnsDeviceCache::normalizeDeviceId(*id) == search->target && host
        && isConnectableIp(host)) {
        auto device = deviceFromData(attributes, host, true);
        // attr() ignores the case of keys but the payload gate does not, so attributes such as
        // {"deviceid":"a1"} match the id and still map to nothing. The device is then put together
        // from the single attributes, with HTTPS assumed and apiVersion 0 when it is no number.
        if (!device || !isConnectableIp(device->ip)) {
            bool ok = false;
            const int apiVersion = attr(attributes, u"apiVersion"_s).value_or(QString()).toInt(&ok);
            device = DiscoveredDevice{*host, attr(attributes, u"deviceName"_s).value_or(*host),
                attr(attributes, u"deviceType"_s).value_or(QString()),
                attr(attributes, u"deviceVersion"_s).value_or(QString()), *id, true,
                ok ? apiVersion : 0};
        }
        search->finish(device);
        co_return;
    }
    if (search->skipLan)
        co_return;
    QString candidate = host.value_or(QString());
    if (!isConnectableIp(candidate) || search->fetched.contains(candidate))
        co_return;
    // Recorded before the await, so that a second hit for the same address arriving during the
    // fetch is dropped.
    search->fetched.insert(candidate);
    std::optional<DiscoveredDevice> device;
    try {
        device = co_await fetchDeviceImpl(shared, candidate, ProbeLimit);
    } catch (const std::exception &) { }
    // The time limit or another hit may have settled the search while the fetch was suspended.
    if (search->done || !device)
        co_return;
    // The address the device reports is preferred when it is connectable; if not, the address that
    // has just answered replaces it in the result.
    if (isConnectableIp(device->ip))
        candidate = device->ip;
    if (!device->deviceID.isEmpty()
        && MdnsDeviceCache::normalizeDeviceId(device->deviceID) == search->target
        && isConnectableIp(candidate)) {
        if (device->ip != candidate)
            device->ip = candidate;
        search->finish(device);
    }
}

QCoro::Task<bool> lanStepBetweenBrowses(SharedPtr shared, std::shared_ptr<DeviceSearch> search)
{
    if (search->skipLan)
        co_return false;
    auto device = co_await probeLanForDeviceId(shared, search->target);
    if (device) {
        // The answer must be given before true is returned, because true ends the browse loop
        // without calling `onExpired`.
        search->finish(device);
        co_return true;
    }
    co_return false;
}

// Tries the cheapest source first: the cache, then a LAN scan, then browsing with further LAN
// scans in between. `timeout` limits only the browsing stage, so the first scan adds its own time
// to the total.
QCoro::Task<std::optional<DiscoveredDevice>> findIpByDeviceIdImpl(SharedPtr shared,
    QString deviceId, std::chrono::milliseconds timeout, bool allowCache, bool skipLan)
{
    const QString id = deviceId.trimmed();
    if (id.isEmpty())
        co_return std::nullopt;
    Logging::d(u"[discovery] findIpByDeviceId "_s + id);
    if (allowCache) {
        if (const auto entry = shared->mdnsCache->byDeviceId(id)) {
            if (const auto host = discovery::connectHostFromAttrs(*entry, QString())) {
                const auto device = discovery::deviceFromData(*entry, host);
                if (device && discovery::isConnectableIp(device->ip)) {
                    Logging::d(u"[discovery] findIpByDeviceId cache hit "_s + device->ip);
                    co_return device;
                }
            }
        }
    }
    if (!skipLan) {
        if (const auto device = co_await probeLanForDeviceId(shared, id)) {
            Logging::d(u"[discovery] findIpByDeviceId lan hit "_s + device->ip);
            co_return device;
        }
    }
    const auto search = std::make_shared<DeviceSearch>();
    search->target = MdnsDeviceCache::normalizeDeviceId(id);
    search->skipLan = skipLan;
    const discovery::DeviceServiceCallback onHit
        = [shared, search](QString resolved, Json attributes) {
              return considerHit(shared, search, std::move(resolved), std::move(attributes));
          };
    const std::function<QCoro::Task<bool>()> between
        = [shared, search] { return lanStepBetweenBrowses(shared, search); };
    const auto result = startSearch(shared, search, timeout, onHit, between, u"discovery.findIp"_s);
    auto device = co_await result.future();
    Logging::d(u"[discovery] findIpByDeviceId done "_s + (device ? device->ip : u"none"_s));
    co_return device;
}

struct FlagSearch : Search<bool>
{
    void expire() { finish(false); }
};

// Either the id or the address is enough: a hit with a different id still counts when one of its
// three addresses matches. `targetId` must arrive normalized.
QCoro::Task<> probeHit(std::shared_ptr<FlagSearch> search, QString targetHost, QString targetId,
    QString resolved, Json attributes)
{
    if (search->done)
        co_return;
    if (!targetId.isEmpty()) {
        const auto id
            = discovery::attr(attributes, u"deviceID"_s)
                  .value_or(discovery::attr(attributes, u"deviceId"_s).value_or(QString()));
        if (!id.isEmpty() && MdnsDeviceCache::normalizeDeviceId(id) == targetId) {
            search->finish(true);
            co_return;
        }
    }
    if (!targetHost.isEmpty()
        && (discovery::hostsMatch(resolved, targetHost)
            || discovery::hostsMatch(discovery::attr(attributes, u"deviceIP"_s), targetHost)
            || discovery::hostsMatch(discovery::attr(attributes, u"connectIP"_s), targetHost))) {
        search->finish(true);
    }
}

QCoro::Task<bool> probeDeviceMdnsImpl(SharedPtr shared, QString address,
    std::optional<QString> deviceId, std::chrono::milliseconds timeout, bool allowCache)
{
    const QString targetHost = address.trimmed();
    const QString targetId = MdnsDeviceCache::normalizeDeviceId(deviceId.value_or(QString()));
    if (targetHost.isEmpty() && targetId.isEmpty())
        co_return false;
    Logging::d(u"[discovery] probeDeviceMdns "_s + targetHost + u" id="_s + targetId);
    // The cache is looked up by id only, so a call with just an address always browses.
    if (allowCache && !targetId.isEmpty()) {
        const auto entry = shared->mdnsCache->byDeviceId(targetId);
        if (entry && discovery::connectHostFromAttrs(*entry, QString()))
            co_return true;
    }
    const auto search = std::make_shared<FlagSearch>();
    const discovery::DeviceServiceCallback onHit = [search, targetHost, targetId](
                                                       QString resolved, Json attributes) {
        return probeHit(search, targetHost, targetId, std::move(resolved), std::move(attributes));
    };
    // The empty `between` leaves out the LAN step, so after the cache only mDNS hits can give
    // true.
    const auto result = startSearch(shared, search, timeout, onHit, {}, u"discovery.probeMdns"_s);
    const bool seen = co_await result.future();
    Logging::d(u"[discovery] probeDeviceMdns done "_s + (seen ? u"true"_s : u"false"_s));
    co_return seen;
}

// Ends with every streamer seen, whether time ran out or the one it waited for came.
struct ListSearch : Search<QList<DiscoveredDevice>>
{
    // Keyed pairs in the order of first sight, which is also the order of the answer.
    QList<std::pair<QString, DiscoveredDevice>> devices;
    QString target;

    void finishWithSeen()
    {
        QList<DiscoveredDevice> list;
        for (const auto &entry : std::as_const(devices))
            list.append(entry.second);
        finish(list);
    }
    void expire() { finishWithSeen(); }
};

QCoro::Task<> listHit(std::shared_ptr<ListSearch> search, QString resolved, Json attributes)
{
    if (search->done)
        co_return;
    const auto host = discovery::connectHostFromAttrs(attributes, resolved);
    if (!host || !discovery::isConnectableIp(host))
        co_return;
    const auto device = discovery::deviceFromData(attributes, host, true);
    if (!device || !discovery::isConnectableIp(device->ip))
        co_return;
    const QString id = MdnsDeviceCache::normalizeDeviceId(device->deviceID);
    const QString key = id.isEmpty() ? u"ip:"_s + device->ip : id;
    bool replaced = false;
    for (auto &entry : search->devices) {
        if (entry.first == key) {
            // A later hit refreshes the entry in place, so the device keeps its position and is
            // listed once per key.
            entry.second = *device;
            replaced = true;
        }
    }
    if (!replaced)
        search->devices.append({key, *device});
    // Comes after the device is stored, so the awaited streamer is part of the list. An empty
    // target never matches, and the search then runs to its time limit.
    if (!search->target.isEmpty() && search->target == id)
        search->finishWithSeen();
}

QCoro::Task<QList<DiscoveredDevice>> browseOrviaDevicesImpl(
    SharedPtr shared, std::chrono::milliseconds timeout, std::optional<QString> stopWhenDeviceId)
{
    const auto search = std::make_shared<ListSearch>();
    search->target = MdnsDeviceCache::normalizeDeviceId(stopWhenDeviceId.value_or(QString()));
    const discovery::DeviceServiceCallback onHit = [search](QString resolved, Json attributes) {
        return listHit(search, std::move(resolved), std::move(attributes));
    };
    const auto result = startSearch(shared, search, timeout, onHit, {}, u"discovery.browse"_s);
    co_return co_await result.future();
}

} // namespace orvia::discovery_run_detail

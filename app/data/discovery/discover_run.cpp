/*
 * Runs one device search and passes what it finds to a DeviceStream. Nothing happens until the
 * stream is listened to; then startRun looks up the local address and sets off cached-address
 * probes, a UDP search, an mDNS browse and a subnet scan, which go on side by side. Their answers
 * meet in DiscoverRun::emitData, which filters them and drops repeats. The roads share the run's
 * `emitted` set and its `done` flag; once the run has ended, late probe answers go to a newer live
 * run if there is one.
 */
#include "data/discovery/orvia_device_discovery_p.h"

#include "core/detach.h"
#include "core/json.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/mdns_discovery_gate.h"
#include "data/discovery/network_interface_source.h"
#include "data/discovery/search_datagram.h"
#include "services/http/http_client.h"

#include <QObject>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::discovery_run_detail {

// Counted from the moment startRun sets the deadline, so the local address lookup before it does
// not use up any of the time.
constexpr std::chrono::milliseconds RunLimit = 20s;

QString orNull(const std::optional<QString> &text)
{
    return text ? *text : u"null"_s;
}

QString listText(const QStringList &items)
{
    return u'[' + items.join(u", "_s) + u']';
}

QString memberOrNull(const Json &payload, std::string_view key)
{
    const Json *value = presentMember(payload, key);
    return value ? lenientTextForm(*value) : u"null"_s;
}

QString emissionKey(const DiscoveredDevice &device)
{
    if (device.ip == u"0.0.0.0"_s && !device.deviceID.trimmed().isEmpty())
        return u"id:"_s + MdnsDeviceCache::normalizeDeviceId(device.deviceID);
    return device.ip;
}

// The stream's callbacks and the running coroutines own the run, so it lives until the last of
// them lets go, which can be well after `done` is set.
struct DiscoverRun
{
    SharedPtr shared;
    // Weak, because the stream's callbacks hold the run; a strong pointer here would keep both
    // alive for good.
    std::weak_ptr<DeviceStream> stream;
    // The probes and the scan get this same set, not a copy, so an address found on one road is
    // visible to the others at once.
    discovery::EmittedKeys emitted = std::make_shared<QSet<QString>>();
    bool done = false;
    std::optional<QString> localAddress;
    QStringList bases;
    QStringList broadcastTargets;
    // A point on the monotonic clock. startRun must set it before armTimeout reads it.
    std::chrono::milliseconds deadline{0};
    TimerHandle timeoutTimer;
    discovery::SearchSocket udp;
    QSet<QString> untrustedHosts;
    QObject context;

    void emitData(const Json &payload, const QString &tag, const std::optional<QString> &fallback);
    void reportUntrusted(const QString &host);
    // The live run that took over from this ended one, or null.
    [[nodiscard]] std::shared_ptr<DiscoverRun> successor() const;
    void armTimeout();
    void finish(const QString &reason);
};

using RunPtr = std::shared_ptr<DiscoverRun>;

// `fallback` only fills in a missing address, and `tag` only serves the log. Answers that are
// rejected leave no key behind, so a later valid answer from the same address can still be listed.
void DiscoverRun::emitData(
    const Json &original, const QString &tag, const std::optional<QString> &fallback)
{
    // The successor gets the untouched payload and judges it against its own `emitted` set, so a
    // device this run already listed can still be new there.
    if (done) {
        // A late answer to a probe of this run; the streamer may have answered nothing to the
        // run that took over (its probe of the same host can fail while this one is still
        // waiting), so that run gets it.
        if (const auto next = successor())
            next->emitData(original, tag, fallback);
        return;
    }
    Json payload = original;
    if (discovery::payloadText(payload, "deviceIP").isEmpty() && fallback && !fallback->isEmpty())
        payload["deviceIP"] = toStd(*fallback);
    if (!discovery::isOrviaDevicePayload(payload)) {
        const QString id = payload.contains("deviceID") ? memberOrNull(payload, "deviceID")
                                                        : memberOrNull(payload, "deviceId");
        Logging::d(u"[discovery] drop non-orvia via "_s + tag + u" type="_s
            + memberOrNull(payload, "deviceType") + u" name="_s
            + memberOrNull(payload, "deviceName") + u" id="_s + id);
        return;
    }
    const auto device = discovery::deviceFromData(payload, fallback);
    if (!device)
        return;
    const QString key = emissionKey(*device);
    // The first answer for a key wins; a later one is dropped even if it carries other details.
    if (emitted->contains(key))
        return;
    emitted->insert(key);
    Logging::i(u"[discovery] +device via "_s + tag + u" ip="_s + device->ip + u" name="_s
        + device->name + u" type="_s + device->deviceType + u" (total="_s
        + QString::number(emitted->size()) + u')');
    if (const auto output = stream.lock())
        output->add(*device);
}

// A run returned here is not done, so an answer handed to it is handled there and not passed on
// again. The result is null when the newest run is this one, has ended or no longer exists.
std::shared_ptr<DiscoverRun> DiscoverRun::successor() const
{
    const auto newest = shared->newestRun.lock();
    return newest && newest.get() != this && !newest->done ? newest : nullptr;
}

// Reports a host once per run, however many probes run into it, and hands late reports on in the
// same way as emitData.
void DiscoverRun::reportUntrusted(const QString &host)
{
    if (done) {
        if (const auto next = successor())
            next->reportUntrusted(host);
        return;
    }
    if (untrustedHosts.contains(host))
        return;
    untrustedHosts.insert(host);
    Logging::w(
        u"[discovery] "_s + host + u" answers https with a certificate that is not trusted"_s);
    if (const auto output = stream.lock())
        output->addUntrusted(host);
}

// The hooks hold the run strongly, so it outlives any probe that still has them. They pass no
// fallback address, so emitData leaves a payload without deviceIP as it is.
discovery::ProbeHooks hooksOf(const RunPtr &run)
{
    discovery::ProbeHooks hooks
        = run->shared->probeHooks([run](const Json &payload, const QString &tag) {
              run->emitData(payload, tag, std::nullopt);
          });
    hooks.onUntrusted = [run](const QString &host) { run->reportUntrusted(host); };
    return hooks;
}

// Called at the start and again once the mDNS browse reports that it is acquired. The deadline
// stays fixed, so arming again never lengthens the run: 5 s in, the new timer gets the remaining
// 15 s.
void DiscoverRun::armTimeout()
{
    timeoutTimer.cancel();
    Clock &clock = shared->theClock();
    const auto remaining = deadline - clock.monotonicNow();
    if (remaining <= 0ms) {
        finish(u"timeout"_s);
        return;
    }
    timeoutTimer = clock.singleShot(remaining, &context, [this] { finish(u"timeout"_s); });
}

void DiscoverRun::finish(const QString &reason)
{
    if (done)
        return;
    // Set before anything is closed, because closing the stream can run listener code that leads
    // back here; the second call then returns at once.
    done = true;
    timeoutTimer.cancel();
    udp.close();
    Logging::i(
        u"[discovery] done ("_s + reason + u") unique="_s + QString::number(emitted->size()));
    if (const auto output = stream.lock())
        output->close();
}

// The arguments are taken by value because the coroutine can suspend in the check below, after the
// caller's references are gone.
QCoro::Task<> udpAnswer(RunPtr run, Json payload, QString sender)
{
    // The sender is where the answer came from. A payload that names another address is
    // believed only when the streamer answers there with the same device id; otherwise any
    // host on the LAN could point the app at an address of its choosing.
    Json probeView = payload;
    // The filled-in copy only serves to work out which address the answer names; the payload
    // itself stays as it was received.
    if (discovery::payloadText(probeView, "deviceIP").isEmpty())
        probeView["deviceIP"] = toStd(sender);
    const auto named = discovery::deviceFromData(probeView, sender);
    if (named && discovery::isConnectableIp(named->ip)
        && !discovery::hostsMatch(named->ip, sender)) {
        const QString namedId = discovery::payloadDeviceId(payload);
        const bool confirmed = co_await confirmDeviceAt(run->shared, named->ip, namedId);
        if (run->done)
            co_return;
        if (!confirmed) {
            Logging::d(u"[discovery] udp answer from "_s + sender + u" names "_s + named->ip
                + u", taken at the sender"_s);
            payload["deviceIP"] = toStd(sender);
            // Removed as well, since it could still carry the address that was not confirmed.
            payload.erase("connectIP");
        }
    }
    run->emitData(payload, u"udp("_s + sender + u')', sender);
}

void setUpUdp(const RunPtr &run)
{
    // The run owns the socket and the socket keeps this callback, so a strong pointer would form a
    // cycle.
    const std::weak_ptr<DiscoverRun> weak = run;
    const std::optional<QString> failure = run->udp.open(run->shared->network->udpBindAddress(),
        &run->context, [weak](const Json &payload, const QString &sender) {
            const auto alive = weak.lock();
            if (alive && !alive->done)
                detach(udpAnswer(alive, payload, sender), u"discovery.udp"_s);
        });
    // A failed bind costs only this road; the run goes on with the others.
    if (failure) {
        Logging::e(u"[discovery] udp bind failed: "_s + *failure);
        return;
    }
    run->udp.sendRepeatedly(run->broadcastTargets, run->shared->theClock(),
        run->shared->network->limitedBroadcastInterfaces());
}

QCoro::Task<> probeCachedAddress(RunPtr run, std::shared_ptr<HttpClient> client, QString address)
{
    // Stays valid across the await because the coroutine frame holds `run`.
    const DiscoverRun *raw = run.get();
    const discovery::ProbeHooks hooks = hooksOf(run);
    // Has to finish before the check below: a successful probe reports through the hooks, and that
    // is what puts the address into `emitted`. An address another road has found in the meantime
    // also keeps its cache entry.
    co_await discovery::probe(client, address, run->emitted, hooks, false, ProbeLimit);
    // A run that has ended leaves the cache alone: what its probe got went to the run after
    // it, which probes the same addresses and judges them itself.
    if (!raw->done && !raw->emitted->contains(address)) {
        Logging::d(u"[discovery] drop stale cache "_s + address);
        run->shared->mdnsCache->invalidateIp(address);
    }
}

QCoro::Task<> probeCachedAddresses(RunPtr run, QStringList addresses)
{
    const auto client = discovery::makeProbeClient(
        run->shared->theClock(), ProbeLimit, run->shared->securityContext);
    // QCoro tasks start when they are created, so the probes run side by side and the second loop
    // merely waits for them. The client they share may be closed only after that.
    std::vector<QCoro::Task<>> probes;
    for (const QString &address : std::as_const(addresses))
        probes.push_back(probeCachedAddress(run, client, address));
    for (auto &probe : probes)
        co_await probe;
    client->close();
}

void emitMdnsCopy(DiscoverRun &run, const Json &attributes, const QString &host)
{
    Json copy = attributes;
    if (discovery::payloadText(copy, "deviceIP").isEmpty())
        copy["deviceIP"] = toStd(host);
    run.emitData(copy, u"mdns("_s + host + u')', host);
}

QCoro::Task<> mdnsHit(RunPtr run, QString resolved, Json attributes)
{
    using namespace discovery;
    if (run->done)
        co_return;
    const auto txt = attr(attributes, u"deviceIP"_s);
    const auto connect = attr(attributes, u"connectIP"_s);
    QString host;
    if (txt && *txt != u"0.0.0.0"_s && isUsableDeviceIp(*txt) && !isIpv6(*txt))
        host = *txt;
    else if (isUsableDeviceIp(resolved) && !isIpv6(resolved))
        host = resolved;
    else if (isConnectableIp(connect))
        host = *connect;
    else if (isConnectableIp(resolved))
        host = resolved;
    else if (txt == u"0.0.0.0"_s || resolved == u"0.0.0.0"_s)
        host = u"0.0.0.0"_s;

    const QString name = orNull(attr(attributes, u"deviceName"_s));
    // The host is still empty when no branch above matched, and isUsableDeviceIp refuses that too.
    if (!isUsableDeviceIp(host)) {
        Logging::d(u"[discovery] mdns drop (no usable host) resolved="_s + resolved + u" txt="_s
            + orNull(txt) + u" connect="_s + orNull(connect) + u" name="_s + name);
        co_return;
    }
    Logging::i(u"[discovery] mdns hit "_s + host + u" name="_s + name + u" id="_s
        + orNull(attr(attributes, u"deviceID"_s)) + u" type="_s
        + orNull(attr(attributes, u"deviceType"_s)) + u" resolved="_s + resolved);
    // A record that carries a deviceIP, even the placeholder, is listed without a probe.
    if (txt) {
        emitMdnsCopy(*run, attributes, host);
        co_return;
    }
    const bool hasId = attr(attributes, u"deviceID"_s).has_value();
    const bool hasType = attr(attributes, u"deviceType"_s).has_value();
    const bool needsProbe
        = (!hasId && !hasType) || ((hasId || hasType) && !connect && host != u"0.0.0.0"_s);
    if (!needsProbe || host == u"0.0.0.0"_s || host.isEmpty()) {
        emitMdnsCopy(*run, attributes, host);
        co_return;
    }
    const auto client
        = makeProbeClient(run->shared->theClock(), ProbeLimit, run->shared->securityContext);
    const ProbeHooks hooks = hooksOf(run);
    co_await probe(client, host, run->emitted, hooks, true, ProbeLimit);
    client->close();
}

QCoro::Task<> browseForRun(RunPtr run)
{
    const discovery::CancelTest cancelled = [run] { return run->done; };
    const discovery::DeviceServiceCallback onService = [run](QString resolved, Json attributes) {
        return mdnsHit(run, std::move(resolved), std::move(attributes));
    };
    // Recomputes the timer from the fixed deadline, which ends the run on the spot if the time is
    // already up.
    const std::function<void()> onAcquired = [run] {
        if (!run->done)
            run->armTimeout();
    };
    const discovery::MdnsBrowseEnvironment environment = browseEnvironment(run->shared);
    // An exception ends the browse only; the other roads and the deadline carry on.
    try {
        co_await discovery::runDeviceMdnsDiscovery(cancelled, onService, environment, onAcquired);
    } catch (const std::exception &error) {
        Logging::d(u"[discovery] mdns browse ended: "_s + Logging::describe(error));
    }
}

QCoro::Task<> scanSubnets(RunPtr run)
{
    if (run->bases.isEmpty()) {
        Logging::e(u"[discovery] subnet scan skipped (no bases)"_s);
        co_return;
    }
    if (run->done)
        co_return;
    const auto client = discovery::makeProbeClient(
        run->shared->theClock(), ProbeLimit, run->shared->securityContext);
    QStringList hosts;
    for (const QString &base : std::as_const(run->bases)) {
        // Leaves out .0 and .255, the network and broadcast addresses. A base gives 254 hosts, or
        // 253 when the PC's own address is among them.
        for (int n = 1; n <= 254; ++n) {
            const QString host = base + u'.' + QString::number(n);
            if (host != run->localAddress)
                hosts.append(host);
        }
    }
    Logging::i(u"[discovery] subnet scan "_s + QString::number(hosts.size()) + u" hosts on :"_s
        + QString::number(discovery::ControlPort));
    const std::function<bool()> cancelled = [run] { return run->done; };
    const discovery::ProbeHooks hooks = hooksOf(run);
    const std::function<QCoro::Task<>(QString)> probeHost = [run, client, hooks](QString host) {
        return discovery::probe(client, std::move(host), run->emitted, hooks, true, ProbeLimit);
    };
    // The live set, so hosts that other roads find during the scan show up in it as well.
    const std::shared_ptr<const QSet<QString>> skip = run->emitted;
    co_await scanHosts(hosts, cancelled, probeHost, skip, run->shared->theClock());
    client->close();
    // The end of the scan does not end the run; UDP and mDNS answers are still taken until the
    // deadline.
    if (!run->done) {
        Logging::w(u"[discovery] subnet scan done, still listening (unique="_s
            + QString::number(run->emitted->size()) + u')');
    }
}

QCoro::Task<> startRun(RunPtr run)
{
    SharedPtr shared = run->shared;
    run->localAddress = co_await localAddressOf(shared, std::nullopt);
    // The listener may have cancelled during the lookup.
    if (run->done)
        co_return;
    const QString local = run->localAddress.value_or(QString()).trimmed();
    if (const auto base = discovery::base24Of(local); base && run->localAddress)
        run->bases.append(*base);
    if (run->bases.isEmpty() || local.startsWith(u"192.0.0."_s)) {
        for (const QString &base : shared->network->fallbackBases()) {
            if (!run->bases.contains(base))
                run->bases.append(base);
        }
    }
    Logging::i(u"[discovery] start myIp="_s + orNull(run->localAddress) + u" bases="_s
        + listText(run->bases) + u" prefer=null"_s);

    QStringList cached;
    for (const auto &entry : shared->mdnsCache->snapshot(local)) {
        const auto ip = discovery::attr(*entry, u"deviceIP"_s);
        if (ip && discovery::isUsableDeviceIp(*ip) && !ip->contains(u':') && !cached.contains(*ip))
            cached.append(*ip);
    }
    // Detached, so slow or dead cached addresses do not hold up the other roads.
    if (!cached.isEmpty())
        detach(probeCachedAddresses(run, cached), u"discovery.cachedProbe"_s);

    // Must stay ahead of browseForRun below; a later cancel could hit this run's own browse.
    shared->mdnsGate->cancelCurrent();
    run->broadcastTargets = shared->network->broadcastTargets(run->bases);
    run->deadline = shared->theClock().monotonicNow() + RunLimit;
    Logging::i(u"[discovery] hard timeout="_s
        + QString::number(std::chrono::duration_cast<std::chrono::seconds>(RunLimit).count())
        + u"s (bases="_s + QString::number(run->bases.size()) + u" hosts≈"_s
        + QString::number(254 * run->bases.size()) + u')');
    setUpUdp(run);
    // A finished run must not arm its timer again or start further roads.
    if (run->done)
        co_return;
    // Armed before the browse starts, so the limit holds even if the browse is never acquired.
    run->armTimeout();
    detach(browseForRun(run), u"discovery.mdns"_s);
    detach(scanSubnets(run), u"discovery.subnetScan"_s);
}

// Only prepares the run; the caller must listen to the returned stream to start it.
std::shared_ptr<DeviceStream> discoverDevices(SharedPtr shared)
{
    auto stream = std::make_shared<DeviceStream>();
    auto run = std::make_shared<DiscoverRun>();
    run->shared = std::move(shared);
    run->stream = stream;
    stream->setOnListen([run] {
        // Set on listening, not on creation, so a stream nobody listens to never takes over the
        // late answers of an older run.
        run->shared->newestRun = run;
        detach(startRun(run), u"discovery.discover"_s);
    });
    stream->setOnCancel([run] { run->finish(u"stream-closed"_s); });
    return stream;
}

} // namespace orvia::discovery_run_detail

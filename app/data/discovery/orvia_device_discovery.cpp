#include "data/discovery/orvia_device_discovery.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/discovery/device_name_probe.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/local_network_ips.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/mdns_discovery_gate.h"
#include "data/discovery/network_interface_source.h"
#include "data/discovery/shared_result.h"
#include "services/http/http_client.h"
#include "services/http/orvia_http_dio.h"

#include <QNetworkDatagram>
#include <QObject>
#include <QPointer>
#include <QUdpSocket>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

DeviceDiscovery::~DeviceDiscovery() = default;

namespace discovery_run_detail {
struct DiscoverRun;
}

struct OrviaDeviceDiscovery::Shared
{
    NetworkInterfaceSource *network = nullptr;
    MdnsBrowserFactory browsers;
    std::optional<DeviceSecurityContext> securityContext;
    bool ownTrust = false;
    discovery::HostLookup lookupHost;
    Clock *clock = nullptr;
    VerifiedHttpsDevices *httpsDevices = nullptr;

    struct PendingLookup
    {
        QString key;
        discovery::SharedResult<std::optional<QString>> result;
    };
    std::optional<PendingLookup> pendingLocalAddress;
    // The search run started last. A run that another one superseded lists nothing more, but
    // the answers its probes still get are the streamers' own: they go to this one.
    std::weak_ptr<discovery_run_detail::DiscoverRun> newestRun;

    [[nodiscard]] Clock &theClock() const { return clock ? *clock : Clock::instance(); }
    [[nodiscard]] std::optional<DeviceSecurityContext> trust() const
    {
        if (ownTrust)
            return securityContext;
        return OrviaHttpDio::instance().securityContext();
    }
    [[nodiscard]] discovery::ProbeHooks probeHooks(discovery::PayloadCallback onPayload) const
    {
        return {.onPayload = std::move(onPayload), .onUntrusted = {}, .httpsDevices = httpsDevices};
    }
};

namespace discovery_run_detail {

using SharedPtr = std::shared_ptr<OrviaDeviceDiscovery::Shared>;

constexpr quint16 SearchPort = 8888;
constexpr auto SearchDatagram = "SEARCH_DEVICE";
constexpr std::chrono::milliseconds RunLimit = 20s;
constexpr std::chrono::milliseconds ResendInterval = 600ms;
constexpr std::chrono::milliseconds ProbeLimit = 2s;
constexpr std::chrono::milliseconds RebrowseDelay = 200ms;
constexpr int ChunkSize = 24;
constexpr std::chrono::milliseconds ChunkPause = 60ms;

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

// ---- local address -------------------------------------------------------------------

struct Candidate
{
    QString ifName;
    QString ip;
    int score = 0;
};

struct CandidateList
{
    QList<Candidate> candidates;
    QSet<QString> keys;
    std::optional<QString> clatFallback;

    void add(const QString &rawAddress, const QString &name, NetworkInterfaceKind kind)
    {
        if (rawAddress.contains(u':'))
            return;
        const QString address = rawAddress.trimmed();
        if (address.startsWith(u"192.0.0."_s)) {
            if (!clatFallback)
                clatFallback = address;
            return;
        }
        if (!discovery::isUsableLanIp(address))
            return;
        const QString key = name + u'|' + address;
        if (keys.contains(key))
            return;
        keys.insert(key);
        const QString lowered = name.toLower();
        candidates.append({lowered, address, interfaceScore({lowered, address, kind})});
    }

    [[nodiscard]] static std::optional<QString> best(const QList<Candidate> &list)
    {
        const Candidate *winner = nullptr;
        for (const Candidate &candidate : list) {
            if (!winner || candidate.score > winner->score)
                winner = &candidate;
        }
        return winner ? std::optional<QString>(winner->ip) : std::nullopt;
    }

    [[nodiscard]] QList<Candidate> withPrefix(const QString &prefix) const
    {
        QList<Candidate> narrowed;
        for (const Candidate &candidate : candidates) {
            if (candidate.ip.startsWith(prefix))
                narrowed.append(candidate);
        }
        return narrowed;
    }
};

QCoro::Task<std::optional<QString>> localAddressImpl(
    SharedPtr shared, std::optional<QString> preferSubnetOf)
{
    CandidateList list;
    try {
        const auto addresses = shared->network->ipv4Addresses();
        for (const NetworkInterfaceAddress &entry : addresses)
            list.add(entry.ip, entry.name, entry.kind);
    } catch (const std::exception &error) {
        Logging::e(u"[discovery] NetworkInterface.list failed: "_s + Logging::describe(error));
    }
    if (list.candidates.isEmpty()) {
        try {
            const auto entries = co_await LocalNetworkIps::list();
            for (const LocalNetworkIps::Entry &entry : entries)
                list.add(entry.ip, entry.name, NetworkInterfaceKind::Unknown);
        } catch (const std::exception &) { }
    }
    if (list.candidates.isEmpty()) {
        if (list.clatFallback) {
            Logging::w(u"[discovery] localAddress: CLAT fallback "_s + *list.clatFallback);
            co_return list.clatFallback;
        }
        Logging::e(u"[discovery] localAddress: no IPv4 candidates"_s);
        co_return std::nullopt;
    }
    const QString prefer = preferSubnetOf.value_or(QString()).trimmed();
    const bool ignored = prefer.isEmpty() || prefer == u"0.0.0.0"_s || prefer.contains(u':')
        || prefer.startsWith(u"192.0.0."_s);
    if (!ignored) {
        const QStringList parts = prefer.split(u'.');
        if (parts.size() == 4) {
            const auto sameThree = list.withPrefix(parts.first(3).join(u'.') + u'.');
            if (!sameThree.isEmpty())
                co_return CandidateList::best(sameThree);
            const auto sameTwo = list.withPrefix(parts.first(2).join(u'.') + u'.');
            if (!sameTwo.isEmpty())
                co_return CandidateList::best(sameTwo);
        }
    }
    co_return CandidateList::best(list.candidates);
}

QCoro::Task<> runLocalAddressLookup(SharedPtr shared, std::optional<QString> preferSubnetOf,
    discovery::SharedResult<std::optional<QString>> result)
{
    std::optional<QString> address;
    try {
        address = co_await localAddressImpl(shared, std::move(preferSubnetOf));
    } catch (const std::exception &error) {
        Logging::e(u"[discovery] localAddress failed: "_s + Logging::describe(error));
    }
    if (shared->pendingLocalAddress && shared->pendingLocalAddress->result == result)
        shared->pendingLocalAddress.reset();
    result.set(address);
}

QCoro::Task<std::optional<QString>> localAddressOf(
    SharedPtr shared, std::optional<QString> preferSubnetOf)
{
    const QString key = preferSubnetOf.value_or(QString()).trimmed();
    if (shared->pendingLocalAddress && shared->pendingLocalAddress->key == key) {
        const auto pending = shared->pendingLocalAddress->result;
        co_return co_await pending.wait();
    }
    const discovery::SharedResult<std::optional<QString>> result;
    shared->pendingLocalAddress = OrviaDeviceDiscovery::Shared::PendingLookup{key, result};
    detach(runLocalAddressLookup(shared, std::move(preferSubnetOf), result),
        u"discovery.localAddress"_s);
    co_return co_await result.wait();
}

// ---- shared probe helpers ---------------------------------------------------------------

discovery::MdnsBrowseEnvironment browseEnvironment(SharedPtr shared);

QCoro::Task<std::optional<DiscoveredDevice>> fetchDeviceImpl(
    SharedPtr shared, QString address, std::chrono::milliseconds timeout)
{
    const QString host = address.trimmed();
    if (host.isEmpty())
        co_return std::nullopt;
    const auto client = discovery::makeProbeClient(timeout, shared->trust());
    const auto kept = std::make_shared<std::optional<DiscoveredDevice>>();
    const discovery::PayloadCallback keep = [kept, host](const Json &payload, const QString &) {
        if (!*kept)
            *kept = discovery::deviceFromData(payload, host);
    };
    co_await discovery::probe(
        client, host, std::make_shared<QSet<QString>>(), shared->probeHooks(keep), false, timeout);
    client->close();
    co_return *kept;
}

// Whether the streamer with `deviceId` answers at `address` with that same id.
QCoro::Task<bool> confirmDeviceAt(SharedPtr shared, QString address, QString deviceId)
{
    const QString wanted = MdnsDeviceCache::normalizeDeviceId(deviceId);
    if (wanted.isEmpty() || !discovery::isConnectableIp(address))
        co_return false;
    const auto client = discovery::makeProbeClient(ProbeLimit, shared->trust());
    const auto answeredId = std::make_shared<std::optional<QString>>();
    const discovery::PayloadCallback keep = [answeredId](const Json &payload, const QString &) {
        if (!*answeredId)
            *answeredId = discovery::payloadDeviceId(payload);
    };
    co_await discovery::probe(client, address, std::make_shared<QSet<QString>>(),
        shared->probeHooks(keep), false, ProbeLimit);
    client->close();
    co_return answeredId->has_value() && MdnsDeviceCache::normalizeDeviceId(**answeredId) == wanted;
}

discovery::MdnsBrowseEnvironment browseEnvironment(SharedPtr shared)
{
    discovery::MdnsBrowseEnvironment environment;
    environment.browsers = shared->browsers;
    environment.lookupHost = shared->lookupHost;
    environment.clock = shared->clock;
    environment.confirmAddress = [shared](QString address, QString deviceId) {
        return confirmDeviceAt(shared, std::move(address), std::move(deviceId));
    };
    return environment;
}

// ---- the search run -----------------------------------------------------------------------

struct DiscoverRun
{
    SharedPtr shared;
    std::weak_ptr<DeviceStream> stream;
    discovery::EmittedKeys emitted = std::make_shared<QSet<QString>>();
    bool done = false;
    std::optional<QString> localAddress;
    QStringList bases;
    QStringList broadcastTargets;
    std::chrono::milliseconds deadline{0};
    TimerHandle timeoutTimer;
    TimerHandle resendTimer;
    std::unique_ptr<QUdpSocket> udp;
    QSet<QString> untrustedHosts;
    QObject context;

    void emitData(const Json &payload, const QString &tag, const std::optional<QString> &fallback);
    void reportUntrusted(const QString &host);
    // The live run that took over from this ended one, or null.
    [[nodiscard]] std::shared_ptr<DiscoverRun> successor() const;
    void armTimeout();
    void finish(const QString &reason);
    void sendProbes();
};

using RunPtr = std::shared_ptr<DiscoverRun>;

void DiscoverRun::emitData(
    const Json &original, const QString &tag, const std::optional<QString> &fallback)
{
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
        Logging::w(u"[discovery] drop non-orvia via "_s + tag + u" type="_s
            + memberOrNull(payload, "deviceType") + u" name="_s
            + memberOrNull(payload, "deviceName") + u" id="_s + id);
        return;
    }
    const auto device = discovery::deviceFromData(payload, fallback);
    if (!device)
        return;
    const QString key = emissionKey(*device);
    if (emitted->contains(key))
        return;
    emitted->insert(key);
    Logging::w(u"[discovery] +device via "_s + tag + u" ip="_s + device->ip + u" name="_s
        + device->name + u" type="_s + device->deviceType + u" (total="_s
        + QString::number(emitted->size()) + u')');
    if (const auto output = stream.lock())
        output->add(*device);
}

std::shared_ptr<DiscoverRun> DiscoverRun::successor() const
{
    const auto newest = shared->newestRun.lock();
    return newest && newest.get() != this && !newest->done ? newest : nullptr;
}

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

discovery::ProbeHooks hooksOf(const RunPtr &run)
{
    discovery::ProbeHooks hooks
        = run->shared->probeHooks([run](const Json &payload, const QString &tag) {
              run->emitData(payload, tag, std::nullopt);
          });
    hooks.onUntrusted = [run](const QString &host) { run->reportUntrusted(host); };
    return hooks;
}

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
    done = true;
    timeoutTimer.cancel();
    resendTimer.cancel();
    if (udp) {
        udp->disconnect();
        udp->close();
        udp.release()->deleteLater();
    }
    Logging::w(
        u"[discovery] done ("_s + reason + u") unique="_s + QString::number(emitted->size()));
    if (const auto output = stream.lock())
        output->close();
}

void DiscoverRun::sendProbes()
{
    if (!udp)
        return;
    const QByteArray datagram(SearchDatagram);
    for (const QString &target : std::as_const(broadcastTargets)) {
        const QHostAddress address(target);
        if (address.isNull())
            continue;
        udp->writeDatagram(datagram, address, SearchPort);
    }
}

QCoro::Task<> udpAnswer(RunPtr run, Json payload, QString sender)
{
    // The sender is where the answer came from. A payload that names another address is
    // believed only when the streamer answers there with the same device id; otherwise any
    // host on the LAN could point the app at an address of its choosing.
    Json probeView = payload;
    if (discovery::payloadText(probeView, "deviceIP").isEmpty())
        probeView["deviceIP"] = toStd(sender);
    const auto named = discovery::deviceFromData(probeView, sender);
    if (named && discovery::isConnectableIp(named->ip)
        && !discovery::hostsMatch(named->ip, sender)) {
        const bool confirmed
            = co_await confirmDeviceAt(run->shared, named->ip, discovery::payloadDeviceId(payload));
        if (run->done)
            co_return;
        if (!confirmed) {
            Logging::w(u"[discovery] udp answer from "_s + sender + u" names "_s + named->ip
                + u", taken at the sender"_s);
            payload["deviceIP"] = toStd(sender);
            payload.erase("connectIP");
        }
    }
    run->emitData(payload, u"udp("_s + sender + u')', sender);
}

void readUdp(const RunPtr &run)
{
    QUdpSocket *socket = run->udp.get();
    while (socket && socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (run->done)
            return;
        auto value = parseJson(QString::fromUtf8(datagram.data()));
        if (!value)
            continue;
        if (value->is_object()) {
            const Json *data = member(*value, "data");
            if (data && !data->is_null())
                value = Json(*data);
        }
        if (!value->is_object())
            continue;
        QHostAddress sender = datagram.senderAddress();
        bool mapped = false;
        const QHostAddress v4(sender.toIPv4Address(&mapped));
        if (mapped)
            sender = v4;
        detach(udpAnswer(run, *value, sender.toString()), u"discovery.udp"_s);
    }
}

void setUpUdp(const RunPtr &run)
{
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(run->shared->network->udpBindAddress(), 0)) {
        Logging::e(u"[discovery] udp bind failed: "_s + socket->errorString());
        return;
    }
    const std::weak_ptr<DiscoverRun> weak = run;
    QObject::connect(socket.get(), &QUdpSocket::readyRead, &run->context, [weak] {
        if (const auto alive = weak.lock())
            readUdp(alive);
    });
    run->udp = std::move(socket);
    run->sendProbes();
    DiscoverRun *raw = run.get();
    run->resendTimer = run->shared->theClock().periodic(
        ResendInterval, &run->context, [raw] { raw->sendProbes(); });
}

QCoro::Task<> probeCachedAddress(RunPtr run, std::shared_ptr<HttpClient> client, QString address)
{
    const DiscoverRun *raw = run.get();
    co_await discovery::probe(client, address, run->emitted, hooksOf(run), false, ProbeLimit);
    // A run that has ended leaves the cache alone: what its probe got went to the run after
    // it, which probes the same addresses and judges them itself.
    if (!raw->done && !raw->emitted->contains(address)) {
        Logging::w(u"[discovery] drop stale cache "_s + address);
        MdnsDeviceCache::invalidateIp(address);
    }
}

QCoro::Task<> probeCachedAddresses(RunPtr run, QStringList addresses)
{
    const auto client = discovery::makeProbeClient(ProbeLimit, run->shared->trust());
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
    if (!isUsableDeviceIp(host)) {
        Logging::w(u"[discovery] mdns drop (no usable host) resolved="_s + resolved + u" txt="_s
            + orNull(txt) + u" connect="_s + orNull(connect) + u" name="_s + name);
        co_return;
    }
    Logging::w(u"[discovery] mdns hit "_s + host + u" name="_s + name + u" id="_s
        + orNull(attr(attributes, u"deviceID"_s)) + u" type="_s
        + orNull(attr(attributes, u"deviceType"_s)) + u" resolved="_s + resolved);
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
    const auto client = makeProbeClient(ProbeLimit, run->shared->trust());
    co_await probe(client, host, run->emitted, hooksOf(run), true, ProbeLimit);
    client->close();
}

QCoro::Task<> browseForRun(RunPtr run)
{
    const discovery::CancelTest cancelled = [run] { return run->done; };
    const discovery::DeviceServiceCallback onService = [run](QString resolved, Json attributes) {
        return mdnsHit(run, std::move(resolved), std::move(attributes));
    };
    const std::function<void()> onAcquired = [run] {
        if (!run->done)
            run->armTimeout();
    };
    try {
        co_await discovery::runDeviceMdnsDiscovery(
            cancelled, onService, browseEnvironment(run->shared), onAcquired);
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
    const auto client = discovery::makeProbeClient(ProbeLimit, run->shared->trust());
    QStringList hosts;
    for (const QString &base : std::as_const(run->bases)) {
        for (int n = 1; n <= 254; ++n) {
            const QString host = base + u'.' + QString::number(n);
            if (host != run->localAddress)
                hosts.append(host);
        }
    }
    Logging::w(u"[discovery] subnet scan "_s + QString::number(hosts.size()) + u" hosts on :"_s
        + QString::number(discovery::ControlPort));
    const std::function<bool()> cancelled = [run] { return run->done; };
    const discovery::ProbeHooks hooks = hooksOf(run);
    const std::function<QCoro::Task<>(QString)> probeHost = [run, client, hooks](QString host) {
        return discovery::probe(client, std::move(host), run->emitted, hooks, true, ProbeLimit);
    };
    co_await scanHosts(hosts, cancelled, probeHost, run->emitted, run->shared->clock);
    client->close();
    if (!run->done) {
        Logging::e(u"[discovery] subnet scan done, still listening (unique="_s
            + QString::number(run->emitted->size()) + u')');
    }
}

QCoro::Task<> startRun(RunPtr run)
{
    SharedPtr shared = run->shared;
    run->localAddress = co_await localAddressOf(shared, std::nullopt);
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
    Logging::w(u"[discovery] start myIp="_s + orNull(run->localAddress) + u" bases="_s
        + listText(run->bases) + u" prefer=null"_s);

    QStringList cached;
    for (const auto &entry : MdnsDeviceCache::snapshot(local)) {
        const auto ip = discovery::attr(*entry, u"deviceIP"_s);
        if (ip && discovery::isUsableDeviceIp(*ip) && !ip->contains(u':') && !cached.contains(*ip))
            cached.append(*ip);
    }
    if (!cached.isEmpty())
        detach(probeCachedAddresses(run, cached), u"discovery.cachedProbe"_s);

    MdnsDiscoveryGate::cancelCurrent();
    run->broadcastTargets = shared->network->broadcastTargets(run->bases);
    run->deadline = shared->theClock().monotonicNow() + RunLimit;
    Logging::w(u"[discovery] hard timeout="_s
        + QString::number(std::chrono::duration_cast<std::chrono::seconds>(RunLimit).count())
        + u"s (bases="_s + QString::number(run->bases.size()) + u" hosts≈"_s
        + QString::number(254 * run->bases.size()) + u')');
    setUpUdp(run);
    if (run->done)
        co_return;
    run->armTimeout();
    detach(browseForRun(run), u"discovery.mdns"_s);
    detach(scanSubnets(run), u"discovery.subnetScan"_s);
}

// ---- searches for one streamer -----------------------------------------------------------

struct Search
{
    bool done = false;
    QObject context;
    TimerHandle timer;
    std::chrono::milliseconds deadline{0};
};

QCoro::Task<std::optional<DiscoveredDevice>> probeLanForDeviceId(SharedPtr shared, QString deviceId)
{
    const auto local = co_await localAddressOf(shared, std::nullopt);
    QStringList bases = shared->network->fallbackBases();
    if (const auto base = discovery::base24Of(local.value_or(QString()));
        local && base && !bases.contains(*base)) {
        bases.append(*base);
    }
    const QString target = MdnsDeviceCache::normalizeDeviceId(deviceId);
    if (target.isEmpty())
        co_return std::nullopt;
    QStringList hosts;
    for (const QString &base : std::as_const(bases)) {
        for (int n = 1; n <= 40; ++n) {
            const QString host = base + u'.' + QString::number(n);
            if (host != local)
                hosts.append(host);
        }
    }
    for (qsizetype start = 0; start < hosts.size(); start += ChunkSize) {
        std::vector<QCoro::Task<std::optional<DiscoveredDevice>>> fetches;
        for (const QString &host : hosts.mid(start, ChunkSize))
            fetches.push_back(fetchDeviceImpl(shared, host, 800ms));
        std::optional<DiscoveredDevice> found;
        for (auto &fetch : fetches) {
            std::optional<DiscoveredDevice> device;
            try {
                device = co_await fetch;
            } catch (const std::exception &) { }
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
QCoro::Task<> browseRepeatedly(SharedPtr shared, std::shared_ptr<Search> search,
    discovery::DeviceServiceCallback onHit, std::function<QCoro::Task<bool>()> between,
    std::function<void()> onExpired)
{
    try {
        const discovery::CancelTest cancelled = [search] { return search->done; };
        while (!search->done) {
            co_await discovery::runDeviceMdnsDiscovery(cancelled, onHit, browseEnvironment(shared));
            if (search->done)
                break;
            if (between && co_await between())
                break;
            if (shared->theClock().monotonicNow() < search->deadline) {
                co_await shared->theClock().delay(RebrowseDelay);
            } else {
                onExpired();
                break;
            }
        }
    } catch (const std::exception &error) {
        Logging::d(u"[discovery] mdns search ended: "_s + Logging::describe(error));
    }
}

struct DeviceSearch : Search
{
    Completer<std::optional<DiscoveredDevice>> result;
    QSet<QString> fetched;
    QString target;
    bool skipLan = false;

    void finish(std::optional<DiscoveredDevice> device)
    {
        if (done)
            return;
        done = true;
        timer.cancel();
        result.safeComplete(std::move(device));
    }
};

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
    search->fetched.insert(candidate);
    std::optional<DiscoveredDevice> device;
    try {
        device = co_await fetchDeviceImpl(shared, candidate, ProbeLimit);
    } catch (const std::exception &) { }
    if (search->done || !device)
        co_return;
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
        search->finish(device);
        co_return true;
    }
    co_return false;
}

QCoro::Task<std::optional<DiscoveredDevice>> findIpByDeviceIdImpl(SharedPtr shared,
    QString deviceId, std::chrono::milliseconds timeout, bool allowCache, bool skipLan)
{
    const QString id = deviceId.trimmed();
    if (id.isEmpty())
        co_return std::nullopt;
    Logging::d(u"[discovery] findIpByDeviceId "_s + id);
    if (allowCache) {
        if (const auto entry = MdnsDeviceCache::byDeviceId(id)) {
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
    DeviceSearch *raw = search.get();
    search->timer = shared->theClock().singleShot(
        timeout, &search->context, [raw] { raw->finish(std::nullopt); });
    search->deadline = shared->theClock().monotonicNow() + timeout;
    const discovery::DeviceServiceCallback onHit
        = [shared, search](QString resolved, Json attributes) {
              return considerHit(shared, search, std::move(resolved), std::move(attributes));
          };
    const std::function<QCoro::Task<bool>()> between
        = [shared, search] { return lanStepBetweenBrowses(shared, search); };
    const std::function<void()> expired = [raw] { raw->finish(std::nullopt); };
    detach(browseRepeatedly(shared, search, onHit, between, expired), u"discovery.findIp"_s);
    const auto result = search->result;
    auto device = co_await result.future();
    Logging::d(u"[discovery] findIpByDeviceId done "_s + (device ? device->ip : u"none"_s));
    co_return device;
}

struct FlagSearch : Search
{
    Completer<bool> result;

    void finish(bool value)
    {
        if (done)
            return;
        done = true;
        timer.cancel();
        result.safeComplete(value);
    }
};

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
    if (allowCache && !targetId.isEmpty()) {
        const auto entry = MdnsDeviceCache::byDeviceId(targetId);
        if (entry && discovery::connectHostFromAttrs(*entry, QString()))
            co_return true;
    }
    const auto search = std::make_shared<FlagSearch>();
    FlagSearch *raw = search.get();
    search->timer
        = shared->theClock().singleShot(timeout, &search->context, [raw] { raw->finish(false); });
    search->deadline = shared->theClock().monotonicNow() + timeout;
    const discovery::DeviceServiceCallback onHit = [search, targetHost, targetId](
                                                       QString resolved, Json attributes) {
        return probeHit(search, targetHost, targetId, std::move(resolved), std::move(attributes));
    };
    const std::function<void()> expired = [raw] { raw->finish(false); };
    detach(browseRepeatedly(shared, search, onHit, {}, expired), u"discovery.probeMdns"_s);
    const auto result = search->result;
    const bool seen = co_await result.future();
    Logging::d(u"[discovery] probeDeviceMdns done "_s + (seen ? u"true"_s : u"false"_s));
    co_return seen;
}

struct ListSearch : Search
{
    Completer<QList<DiscoveredDevice>> result;
    QList<std::pair<QString, DiscoveredDevice>> devices;
    QString target;

    void finish()
    {
        if (done)
            return;
        done = true;
        timer.cancel();
        QList<DiscoveredDevice> list;
        for (const auto &entry : std::as_const(devices))
            list.append(entry.second);
        result.safeComplete(list);
    }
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
            entry.second = *device;
            replaced = true;
        }
    }
    if (!replaced)
        search->devices.append({key, *device});
    if (!search->target.isEmpty() && search->target == id)
        search->finish();
}

QCoro::Task<QList<DiscoveredDevice>> browseOrviaDevicesImpl(
    SharedPtr shared, std::chrono::milliseconds timeout, std::optional<QString> stopWhenDeviceId)
{
    const auto search = std::make_shared<ListSearch>();
    search->target = MdnsDeviceCache::normalizeDeviceId(stopWhenDeviceId.value_or(QString()));
    ListSearch *raw = search.get();
    search->timer
        = shared->theClock().singleShot(timeout, &search->context, [raw] { raw->finish(); });
    search->deadline = shared->theClock().monotonicNow() + timeout;
    const discovery::DeviceServiceCallback onHit = [search](QString resolved, Json attributes) {
        return listHit(search, std::move(resolved), std::move(attributes));
    };
    const std::function<void()> expired = [raw] { raw->finish(); };
    detach(browseRepeatedly(shared, search, onHit, {}, expired), u"discovery.browse"_s);
    const auto result = search->result;
    co_return co_await result.future();
}

} // namespace discovery_run_detail

OrviaDeviceDiscovery::OrviaDeviceDiscovery(DeviceDiscoveryOptions options)
    : d(std::make_shared<Shared>())
{
    d->network = options.network ? options.network : &NetworkInterfaceSource::system();
    d->browsers = options.browsers ? std::move(options.browsers)
                                   : mdnsServiceBrowserFactory(d->network->mdnsTransport());
    d->ownTrust = options.securityContext.has_value();
    d->securityContext = std::move(options.securityContext);
    d->lookupHost = std::move(options.lookupHost);
    d->clock = options.clock;
    d->httpsDevices = options.httpsDevices;
}

OrviaDeviceDiscovery::~OrviaDeviceDiscovery() = default;

std::shared_ptr<DeviceStream> OrviaDeviceDiscovery::discover()
{
    using namespace discovery_run_detail;
    auto stream = std::make_shared<DeviceStream>();
    auto run = std::make_shared<DiscoverRun>();
    run->shared = d;
    run->stream = stream;
    stream->setOnListen([run] {
        run->shared->newestRun = run;
        detach(startRun(run), u"discovery.discover"_s);
    });
    stream->setOnCancel([run] { run->finish(u"stream-closed"_s); });
    return stream;
}

QCoro::Task<std::optional<DiscoveredDevice>> OrviaDeviceDiscovery::fetchDevice(
    QString address, std::chrono::milliseconds timeout)
{
    return discovery_run_detail::fetchDeviceImpl(d, std::move(address), timeout);
}

QCoro::Task<std::optional<DiscoveredDevice>> OrviaDeviceDiscovery::findIpByDeviceId(
    QString deviceId, std::chrono::milliseconds timeout, bool allowCache, bool skipLan)
{
    return discovery_run_detail::findIpByDeviceIdImpl(
        d, std::move(deviceId), timeout, allowCache, skipLan);
}

QCoro::Task<bool> OrviaDeviceDiscovery::probeDeviceMdns(QString address,
    std::optional<QString> deviceId, std::chrono::milliseconds timeout, bool allowCache)
{
    return discovery_run_detail::probeDeviceMdnsImpl(
        d, std::move(address), std::move(deviceId), timeout, allowCache);
}

QCoro::Task<QList<DiscoveredDevice>> OrviaDeviceDiscovery::browseOrviaDevices(
    std::chrono::milliseconds timeout, std::optional<QString> stopWhenDeviceId)
{
    return discovery_run_detail::browseOrviaDevicesImpl(d, timeout, std::move(stopWhenDeviceId));
}

std::shared_ptr<DeviceStream> OrviaDeviceDiscovery::discoverAmps(
    std::chrono::milliseconds, std::optional<QString>)
{
    auto stream = std::make_shared<DeviceStream>();
    stream->close();
    return stream;
}

QCoro::Task<std::optional<DiscoveredDevice>> OrviaDeviceDiscovery::fetchAmpDevice(QString)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> OrviaDeviceDiscovery::localAddress(
    std::optional<QString> preferSubnetOf)
{
    return discovery_run_detail::localAddressOf(d, std::move(preferSubnetOf));
}

std::unique_ptr<DeviceDiscovery> createDeviceDiscovery(DeviceDiscoveryOptions options)
{
    return std::make_unique<OrviaDeviceDiscovery>(std::move(options));
}

QCoro::Task<> scanHosts(QStringList hosts, std::function<bool()> cancelled,
    std::function<QCoro::Task<>(QString host)> probe, std::shared_ptr<const QSet<QString>> skip,
    Clock *clock)
{
    using namespace discovery_run_detail;
    if (hosts.isEmpty() || cancelled())
        co_return;
    Clock &theClock = clock ? *clock : Clock::instance();
    for (qsizetype start = 0; start < hosts.size(); start += ChunkSize) {
        if (cancelled())
            co_return;
        std::vector<QCoro::Task<>> probes;
        for (const QString &host : hosts.mid(start, ChunkSize)) {
            if (!skip || !skip->contains(host))
                probes.push_back(probe(host));
        }
        for (auto &running : probes)
            co_await running;
        if (cancelled())
            co_return;
        if (start + ChunkSize < hosts.size())
            co_await theClock.delay(ChunkPause);
    }
}

} // namespace orvia

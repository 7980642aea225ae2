/*
 * Searches the local network for SMB hosts and streams each one as an address with a name.
 * Listening to the stream from discover() starts a run whose phases go on side by side: mDNS
 * browses, raw mDNS questions and port sweeps of whole /24 subnets. They report through
 * emitName(), which keeps one table of names by address and passes a host on when it is new or
 * gets a better name. A timeout or a cancel leads to finish(), which sets the flag the phases
 * check, closes the stream and drops the run's hold on itself.
 */
#include "data/discovery/smb_discovery.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/logging.h"
#include "data/discovery/device_mdns_browse.h"
#include "data/discovery/device_name_probe.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/network_interface_source.h"
#include "data/discovery/smb_host_names.h"
#include "data/discovery/smb_netbios_query.h"
#include "data/discovery/smb_raw_mdns.h"
#include "data/discovery/smb_scan_bases.h"
#include "platform/mdns_query_client.h"
#include "services/http/http_client.h"

#include <QHash>
#include <QHostInfo>
#include <QNetworkProxy>
#include <QTcpSocket>

#include <deque>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

SmbDiscovery::~SmbDiscovery() = default;

namespace {
namespace ORVIA_UNIT {

constexpr auto ConnectTimeout = 400ms;
constexpr auto DeviceNameTimeout = 2s;
constexpr auto ReverseLookupTimeout = 2s;
constexpr auto BrowseCancelPoll = 250ms;

// Lets a phase run on unawaited; a failure that escapes it ends only that phase.
template<typename T>
QCoro::Task<> runQuietly(QCoro::Task<T> task)
{
    // Nobody awaits the outer task, so an exception leaving here would reach no caller that could
    // handle it.
    try {
        co_await std::move(task);
    } catch (...) { }
}

// How one sweep paces itself: `chunk` hosts are probed at once, then `pause` passes before the
// next chunk.
struct SweepPlan
{
    QString label;
    int chunk;
    std::chrono::milliseconds pause;
    // Whether hosts still absent from the name table after the first pass get a second one.
    bool retryMisses;
};

// An entry with this prefix has an address but no real name yet, so needsProbe() still lets the
// sweeps ask that host.
bool isPlaceholderEntry(const QString &name)
{
    return name.startsWith(u"SMB ("_s);
}

// One search: its name table and its end. Every phase holds it until the phase returns.
class SmbRun : public std::enable_shared_from_this<SmbRun>
{
public:
    SmbRun(SmbDiscoveryEnvironment environment, std::optional<QString> streamerAddress,
        std::chrono::milliseconds timeout, const std::shared_ptr<SmbDeviceStream> &stream)
        : m_env(std::move(environment))
        , m_streamer(std::move(streamerAddress))
        , m_timeout(timeout)
        , m_stream(stream)
    { }

    void start()
    {
        auto self = shared_from_this();
        // The search lives until it finishes, even when no phase has anything left to do.
        m_self = self;
        // Armed before the phases, because each of them runs at once up to its first suspension.
        // The weak pointer keeps the timer from holding the run alive.
        m_timer = m_env.clock->singleShot(m_timeout, &m_context, [weak = weak_from_this()] {
            if (const auto run = weak.lock())
                run->finish(u"timeout"_s);
        });
        if (m_env.browsers) {
            static_cast<void>(runQuietly(browse(self, u"_smb._tcp."_s)));
            static_cast<void>(runQuietly(browse(self, u"_http._tcp."_s)));
        }
        if (m_env.rawMdns)
            static_cast<void>(runQuietly(askMdns(self)));
        // Both sweeps run at the same time over the same bases and share the name table, so a host
        // one of them has named is skipped by the other if its turn comes later.
        const SweepPlan smb{u"tcp subnet 445"_s, 30, 15ms, true};
        static_cast<void>(runQuietly(sweepBases(self, smb, &SmbRun::probeSmb)));
        if (m_env.sweepControlPort) {
            const SweepPlan control{u"https device_name"_s, 24, 60ms, false};
            static_cast<void>(runQuietly(sweepBases(self, control, &SmbRun::probeControlPort)));
        }
    }

    void finish(const QString &reason)
    {
        if (m_finished)
            return;
        // Set before the stream closes, so a second call, such as a cancel after the timeout,
        // returns at the top.
        m_finished = true;
        m_timer.cancel();
        Logging::i(u"[smb-discovery] done ("_s + reason + u") unique="_s
            + QString::number(m_names.size()));
        if (const auto stream = m_stream.lock())
            stream->close();
        // Moving the self-reference into a local keeps the run alive to the end of this call.
        // Phases still suspended hold references of their own and leave when they next see
        // m_finished.
        const auto release = std::exchange(m_self, nullptr);
    }

    [[nodiscard]] bool finished() const { return m_finished; }

private:
    using Probe = QCoro::Task<> (SmbRun::*)(QString address);

    // Decides whether a reported name reaches the listener. Late reports, anything but a dotted
    // IPv4 address and amplifiers are dropped; a known address is sent again only when the new
    // name beats the stored one, so the stream can carry the same address more than once.
    void emitName(const QString &rawAddress, const QString &name)
    {
        const QString address = rawAddress.trimmed();
        if (m_finished || !discovery::isDottedIpv4(address))
            return;
        const QString cleaned = discovery::cleanSmbName(name, address);
        if (discovery::isSmbAmpName(cleaned)) {
            Logging::d(u"[smb-discovery] skip AMP ip="_s + address + u" name="_s + cleaned);
            return;
        }
        const auto known = m_names.constFind(address);
        const bool isNew = known == m_names.constEnd();
        if (!isNew && !discovery::isBetterSmbName(cleaned, *known, address))
            return;
        m_names.insert(address, cleaned);
        Logging::i(u"[smb-discovery] "_s + (isNew ? u"+device"_s : u"~name"_s) + u" ip="_s + address
            + u" name="_s + cleaned + u" (total="_s + QString::number(m_names.size()) + u')');
        if (const auto stream = m_stream.lock())
            stream->add({.name = cleaned, .ip = address});
    }

    // A host that mDNS has already named is not probed, which saves the connection attempt; one
    // listed under a placeholder is still worth asking.
    [[nodiscard]] bool needsProbe(const QString &address) const
    {
        const auto known = m_names.constFind(address);
        return known == m_names.constEnd() || isPlaceholderEntry(*known);
    }

    // An empty list makes the calling sweep end without probing anything, while the mDNS phases
    // carry on.
    QStringList scanBases() const
    {
        const QList<discovery::SmbLanCandidate> candidates = lanCandidates();
        const QStringList bases = discovery::smbScanBases(m_streamer, candidates);
        if (bases.isEmpty())
            Logging::e(u"[smb-discovery] subnet skip (no base ip)"_s);
        return bases;
    }

    QList<discovery::SmbLanCandidate> lanCandidates() const
    {
        // A failure to list the interfaces counts as having no candidates, so the streamer's
        // address can still be considered as a base.
        try {
            return discovery::smbLanCandidates(m_env.network->ipv4Addresses());
        } catch (const std::exception &) {
            return {};
        }
    }

    static QCoro::Task<> sweepBases(std::shared_ptr<SmbRun> self, SweepPlan plan, Probe probe)
    {
        const QStringList bases = self->scanBases();
        std::vector<QCoro::Task<>> sweeps;
        // Creating a task already starts it, so all subnets are swept side by side; the second
        // loop only waits for them to end.
        for (const QString &base : bases)
            sweeps.push_back(self->scanSubnet(base, plan, probe));
        for (QCoro::Task<> &sweep : sweeps)
            co_await sweep;
    }

    QCoro::Task<> scanSubnet(QString base, SweepPlan plan, Probe probe)
    {
        auto self = shared_from_this();
        const std::optional<QString> subnet = discovery::base24Of(base);
        if (!subnet)
            co_return;
        QStringList hosts;
        for (int octet = 1; octet <= 254; ++octet) {
            const QString host = *subnet + u'.' + QString::number(octet);
            if (host != base)
                hosts.append(host);
        }
        Logging::i(u"[smb-discovery] "_s + plan.label + u' ' + QString::number(hosts.size())
            + u" hosts base="_s + base);
        co_await sweep(hosts, plan, probe);
        if (!m_finished && plan.retryMisses) {
            QStringList misses;
            // A miss is an address that no phase has listed. Placeholder hosts are in the table,
            // so they are not retried: with 253 hosts and 5 listed, the second pass asks 248.
            for (const QString &host : std::as_const(hosts)) {
                if (!m_names.contains(host))
                    misses.append(host);
            }
            if (!misses.isEmpty() && !m_finished) {
                Logging::i(u"[smb-discovery] "_s + plan.label + u" retry "_s
                    + QString::number(misses.size()) + u" hosts"_s);
                co_await sweep(misses, plan, probe);
            }
        }
        Logging::i(u"[smb-discovery] "_s + plan.label + u" done unique="_s
            + QString::number(m_names.size()));
    }

    // Probes the hosts chunk by chunk, each chunk lasting as long as its slowest probe. For 253
    // hosts in chunks of 30 the starts are 0, 30 and so on to 240: nine chunks, the last with 13
    // hosts.
    QCoro::Task<> sweep(QStringList hosts, SweepPlan plan, Probe probe)
    {
        auto self = shared_from_this();
        for (qsizetype start = 0; start < hosts.size(); start += plan.chunk) {
            if (m_finished)
                co_return;
            std::vector<QCoro::Task<>> probes;
            for (const QString &host : hosts.mid(start, plan.chunk))
                probes.push_back((this->*probe)(host));
            for (QCoro::Task<> &running : probes)
                co_await running;
            // Checked again after the waits, since the search may have ended while the probes ran;
            // that also spares the pause.
            if (m_finished)
                co_return;
            // No pause follows the last chunk: 240 + 30 is past 253, so the nine chunks have eight
            // pauses between them.
            if (start + plan.chunk < hosts.size())
                co_await m_env.clock->delay(plan.pause);
        }
    }

    // Lists a host only when its SMB port accepts a connection; a NetBIOS answer from a host with
    // that port closed is discarded. An open host is named from NetBIOS if possible, else from a
    // placeholder that reverse DNS may improve.
    QCoro::Task<> probeSmb(QString address)
    {
        auto self = shared_from_this();
        if (m_finished || !needsProbe(address))
            co_return;
        // The name query goes out at once, whether or not the port turns out open.
        QCoro::Task<std::optional<QString>> netbios
            = discovery::resolveNetbiosName(*m_env.clock, address, m_env.netbiosPort);
        const bool open = co_await isTcpOpen(address, m_env.smbPort);
        const std::optional<QString> name = co_await netbios;
        if (m_finished || !open)
            co_return;
        if (name && !name->isEmpty()) {
            emitName(address, *name);
            co_return;
        }
        // Sent before the reverse lookup, which can take 2 s, so the host appears right away and
        // stays listed even if no better name turns up.
        emitName(address, discovery::smbPlaceholderName(address));
        const std::optional<QString> reverse = co_await reverseName(address);
        if (!m_finished && reverse && !reverse->isEmpty())
            emitName(address, *reverse);
    }

    // An open port alone lists nothing here: the host must also answer the name request. The short
    // port check comes first so that silent hosts don't each cost the longer HTTP timeouts.
    QCoro::Task<> probeControlPort(QString address)
    {
        auto self = shared_from_this();
        if (m_finished || !needsProbe(address))
            co_return;
        const bool open = co_await isTcpOpen(address, discovery::ControlPort);
        if (!open)
            co_return;
        const std::optional<QString> name = co_await deviceName(address);
        if (!m_finished && name)
            emitName(address, *name);
    }

    // Success, an error and the 400 ms timer all settle the same `done`, so a host that drops
    // packets counts as closed without waiting for the system's own connect timeout.
    QCoro::Task<bool> isTcpOpen(QString address, quint16 port)
    {
        auto self = shared_from_this();
        auto socket = std::make_unique<QTcpSocket>();
        // A host of this network: never through a proxy the environment names.
        socket->setProxy(QNetworkProxy::NoProxy);
        const Completer<bool> done;
        QObject::connect(socket.get(), &QTcpSocket::connected, socket.get(),
            [done] { done.safeComplete(true); });
        QObject::connect(socket.get(), &QTcpSocket::errorOccurred, socket.get(),
            [done] { done.safeComplete(false); });
        const TimerHandle timeout = m_env.clock->singleShot(
            ConnectTimeout, socket.get(), [done] { done.safeComplete(false); });
        socket->connectToHost(address, port);
        const bool open = co_await done.future();
        // The connection was only a test, so it is dropped at once, whether established or still
        // pending.
        socket->abort();
        co_return open;
    }

    QCoro::Task<std::optional<QString>> reverseName(QString address)
    {
        auto self = shared_from_this();
        std::optional<QString> hostName;
        if (m_env.reverseLookup) {
            hostName = co_await m_env.reverseLookup(address);
        } else {
            hostName = co_await systemReverseLookup(address);
        }
        // With no host name found, the address itself is handed over in its place.
        co_return discovery::shortReverseDnsName(hostName.value_or(address), address);
    }

    QCoro::Task<std::optional<QString>> systemReverseLookup(QString address)
    {
        auto self = shared_from_this();
        const QHostAddress parsed(address);
        if (parsed.isNull())
            co_return std::nullopt;
        const Completer<std::optional<QString>> done;
        // Context for the callback and the timer: it lives in this coroutine's frame, so neither
        // can fire once the lookup has returned.
        QObject guard;
        const int id = QHostInfo::lookupHost(address, &guard, [done](const QHostInfo &info) {
            done.safeComplete(info.error() == QHostInfo::NoError
                    ? std::optional<QString>(info.hostName())
                    : std::nullopt);
        });
        const TimerHandle timeout = m_env.clock->singleShot(
            ReverseLookupTimeout, &guard, [done] { done.safeComplete(std::nullopt); });
        std::optional<QString> name = co_await done.future();
        // After a timeout the lookup may still be pending; aborting it keeps a late result from
        // being delivered.
        QHostInfo::abortHostLookup(id);
        co_return name;
    }

    // The streamer's own name from "/device_name", over HTTPS and then HTTP.
    QCoro::Task<std::optional<QString>> deviceName(QString address)
    {
        auto self = shared_from_this();
        const std::shared_ptr<HttpClient> client
            = discovery::makeProbeClient(*m_env.clock, DeviceNameTimeout, m_env.trust);
        // HTTP is tried when HTTPS gives no payload, and also when its payload holds neither a
        // name nor an address.
        for (const QString &scheme : {u"https"_s, u"http"_s}) {
            const discovery::ProbeAttempt attempt
                = co_await discovery::tryProbeCollect(client, scheme, address, DeviceNameTimeout);
            if (!attempt.payload)
                continue;
            // A missing key reads as an empty string, so the checks below need no separate test
            // for absence.
            const auto text = [&attempt](std::string_view key) {
                const Json *value = member(*attempt.payload, key);
                return value ? stringValue(*value).value_or(QString()).trimmed() : QString();
            };
            // An amplifier ends the search for a name here, without a try over the next scheme.
            if (text("deviceType").toUpper() == u"AMP"_s)
                co_return std::nullopt;
            const QString name = text("deviceName");
            // A payload with only deviceIP still proves a streamer answered, so it gets the
            // placeholder name; one with neither field moves on to the next scheme.
            if (!name.isEmpty() || !text("deviceIP").isEmpty())
                co_return name.isEmpty() ? discovery::smbPlaceholderName(address) : name;
        }
        co_return std::nullopt;
    }

    static QCoro::Task<> browse(std::shared_ptr<SmbRun> self, QString serviceType)
    {
        // Declared outside the try block so that the clean-up at the end can reach it after a
        // failure too.
        std::unique_ptr<MdnsBrowser> browser;
        try {
            browser = self->m_env.browsers(serviceType);
            if (!browser)
                co_return;
            co_await browser->prepare();
            // The event handler only queues found services, because it cannot await; the loop
            // below takes them out. Both share ownership of the queue.
            auto pending = std::make_shared<std::deque<MdnsService>>();
            browser->setEventHandler([self, pending, serviceType](const MdnsEvent &event) {
                if (self->m_finished)
                    return;
                if (event.kind == MdnsEventKind::ServiceFound) {
                    Logging::d(u"[smb-discovery] mdns "_s + serviceType + u" found "_s
                        + event.service.name);
                    pending->push_back(event.service);
                } else if (event.kind == MdnsEventKind::ServiceResolved
                    || event.kind == MdnsEventKind::ServiceUpdated) {
                    self->emitService(serviceType, event.service);
                }
            });
            co_await browser->start();
            Logging::d(u"[smb-discovery] mdns "_s + serviceType + u" browse started"_s);
            // Resolutions run one after another, between polls of the end of the search.
            while (!self->m_finished) {
                if (!pending->empty()) {
                    MdnsService service = pending->front();
                    pending->pop_front();
                    try {
                        co_await browser->resolve(std::move(service));
                    } catch (const std::exception &error) {
                        Logging::w(u"[smb-discovery] mdns "_s + serviceType + u" resolve failed"_s,
                            Logging::describe(error));
                    }
                    // Goes straight to the next queued service, so the 250 ms wait applies only
                    // when the queue is empty. A failed resolve costs just that one service.
                    continue;
                }
                co_await self->m_env.clock->delay(BrowseCancelPoll);
            }
        } catch (const std::exception &error) {
            Logging::e(
                u"[smb-discovery] mdns "_s + serviceType + u" failed"_s, Logging::describe(error));
        }
        // Stopping has to wait until here, as co_await is not allowed inside a catch block.
        // Clearing the handler first releases its reference to the run and stops further events
        // from reaching it.
        if (browser) {
            browser->setEventHandler({});
            try {
                co_await browser->stop();
            } catch (const std::exception &) { }
        }
    }

    static QCoro::Task<> askMdns(std::shared_ptr<SmbRun> self)
    {
        // Lent by reference to the discovery below, so this frame must own it until that task has
        // been awaited.
        const std::unique_ptr<MdnsQueryClient> client = self->m_env.rawMdns();
        if (!client)
            co_return;
        QCoro::Task<> run = discovery::runSmbRawMdnsDiscovery(
            *client, *self->m_env.clock, [self] { return self->m_finished; },
            [self](QString address, QString name) { return report(self, address, name); });
        co_await run;
    }

    // A static coroutine with parameters by value: the run and both strings are held in its own
    // frame and don't depend on the calling lambda's captures.
    static QCoro::Task<> report(std::shared_ptr<SmbRun> self, QString address, QString name)
    {
        self->emitName(address, name);
        co_return;
    }

    // Amplifiers are dropped by their announced name before an address is looked for. A service
    // without an IPv4 address is skipped, and one with a blank name is listed under a placeholder.
    void emitService(const QString &serviceType, const MdnsService &service)
    {
        const QString name = service.name.trimmed();
        if (discovery::isSmbAmpName(name))
            return;
        const std::optional<QString> address = discovery::resolveServiceIp(service);
        if (!address) {
            Logging::d(u"[smb-discovery] mdns "_s + serviceType + u" no IPv4 for "_s + name);
            return;
        }
        emitName(*address, name.isEmpty() ? discovery::smbPlaceholderName(*address) : name);
    }

    SmbDiscoveryEnvironment m_env;
    std::optional<QString> m_streamer;
    std::chrono::milliseconds m_timeout;
    // The listener owns the stream; a stream that is gone has been cancelled.
    std::weak_ptr<SmbDeviceStream> m_stream;
    // Best name so far by IPv4 address. Entries are added or replaced but never removed during a
    // run, so its size is the number of hosts found.
    QHash<QString, QString> m_names;
    bool m_finished = false;
    // A deliberate cycle: start() sets it and finish() clears it, so a started run is freed only
    // after finish().
    std::shared_ptr<SmbRun> m_self;
    TimerHandle m_timer;
    // Context object of the timeout timer, destroyed together with the run.
    QObject m_context;
};

class SmbDeviceDiscovery final : public SmbDiscovery
{
public:
    explicit SmbDeviceDiscovery(SmbDiscoveryEnvironment environment) : m_env(std::move(environment))
    { }

    // Nothing touches the network until the stream is listened to. Each call builds a run with its
    // own name table and its own copy of the environment, so searches don't share results.
    std::shared_ptr<SmbDeviceStream> discover(
        std::optional<QString> streamerAddress, std::chrono::milliseconds timeout) override
    {
        auto stream = std::make_shared<SmbDeviceStream>();
        auto run = std::make_shared<SmbRun>(m_env, std::move(streamerAddress), timeout, stream);
        std::weak_ptr<SmbRun> weak = run;
        // The stream keeps the search until it starts; from then on its phases keep it.
        stream->setOnListen([run] { run->start(); });
        // Holds the run weakly, so a cancel that comes after the run is gone does nothing.
        stream->setOnCancel([weak] {
            if (const auto run = weak.lock())
                run->finish(u"cancelled"_s);
        });
        return stream;
    }

private:
    SmbDiscoveryEnvironment m_env;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The environment must carry a clock and an interface source, which are used without a check. The
// browser factory, raw mDNS client and reverse lookup may be left unset: the first two phases are
// then skipped, and the system resolver takes the place of the third.
std::unique_ptr<SmbDiscovery> createSmbDiscovery(SmbDiscoveryEnvironment environment)
{
    return std::make_unique<SmbDeviceDiscovery>(std::move(environment));
}

} // namespace orvia

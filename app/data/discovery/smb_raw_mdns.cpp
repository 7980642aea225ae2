/*
 * Walks from service type to instance to host to address with mDNS questions of its own, and hands
 * each host found to a callback. runSmbRawMdnsDiscovery repeats ticks, runTick reads the PTR
 * answers of one service type, and resolveAndEmit follows one instance through SRV and A. The set
 * of reported instances lives across the ticks and grows on success alone, so an instance that
 * could not be resolved is tried again later. Cancelling is polled after awaited answers and
 * between ticks, not signalled.
 */
#include "data/discovery/smb_raw_mdns.h"

#include "core/clock.h"
#include "core/logging.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/smb_host_names.h"
#include "platform/mdns_query_client.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::discovery {

namespace {
namespace ORVIA_UNIT {

// Each idle wait is one second longer than the time-out of the lookup it reads: 4 s against 3 s,
// and 3 s against 2 s.
constexpr auto PtrTimeout = 3s;
constexpr auto PtrIdle = 4s;
constexpr auto ResolveTimeout = 2s;
constexpr auto ResolveIdle = 3s;
constexpr auto TickPause = 400ms;
constexpr auto RunLimit = 180s;

// Even ticks ask for SMB, odd ones for HTTP. The names are static, so the reference stays valid
// while a coroutine that holds it is suspended.
const mdns::Name &serviceOfTick(int tick)
{
    static const mdns::Name smb{u"_smb"_s, u"_tcp"_s, u"local"_s};
    static const mdns::Name http{u"_http"_s, u"_tcp"_s, u"local"_s};
    return tick % 2 == 0 ? smb : http;
}

// The first IPv4 address of the SRV targets of `instance`; reports it and answers true.
QCoro::Task<bool> resolveAndEmit(MdnsQueryClient &client, QString instanceName,
    SmbRawMdnsCancelled cancelled, SmbRawMdnsFound found, mdns::Name domainName)
{
    // Made outside the try block, so that the handler at the end can name the instance.
    const QString domainText = mdns::nameText(domainName);
    try {
        const std::shared_ptr<MdnsLookup> services
            = client.lookup(mdns::TypeSrv, domainName, ResolveTimeout);
        for (;;) {
            const std::optional<mdns::ResourceRecord> service
                = co_await services->next(ResolveIdle);
            if (!service)
                break;
            if (cancelled())
                co_return false;
            const std::shared_ptr<MdnsLookup> hosts
                = client.lookup(mdns::TypeA, service->srv.target, ResolveTimeout);
            std::optional<QString> address;
            for (;;) {
                const std::optional<mdns::ResourceRecord> host = co_await hosts->next(ResolveIdle);
                if (!host)
                    break;
                if (cancelled())
                    co_return false;
                const QString text = host->address.toString();
                if (isDottedIpv4(text)) {
                    address = text;
                    break;
                }
            }
            // This target has no IPv4 address, so the next SRV record gets its turn.
            if (!address)
                continue;
            const QString name
                = instanceName.isEmpty() ? u"SMB ("_s + *address + u')' : instanceName;
            Logging::d(u"[smb-discovery] raw-mdns +device ip="_s + *address + u" name="_s + name);
            // Awaited before true is returned, so an instance counts as reported once the callback
            // is through. A std::exception thrown by the callback is caught below and gives false,
            // which leaves the instance open for a later tick.
            QCoro::Task<> reporting = found(*address, name);
            co_await reporting;
            co_return true;
        }
    } catch (const std::exception &error) {
        // Caught here, so one instance that fails does not end the tick for those after it.
        Logging::e(u"[smb-discovery] raw-mdns resolve failed ("_s + domainText + u"): "_s
            + QString::fromUtf8(error.what()));
    }
    co_return false;
}

// The reference parameters must outlive the task; the caller awaits it to the end, which keeps
// `reported` alive. Instances are resolved one after another, and the next PTR answer is read when
// the one before is done.
QCoro::Task<> runTick(MdnsQueryClient &client, const mdns::Name &service,
    const SmbRawMdnsCancelled &cancelled, const SmbRawMdnsFound &found, QSet<QString> &reported)
{
    const std::shared_ptr<MdnsLookup> instances = client.lookup(mdns::TypePtr, service, PtrTimeout);
    for (;;) {
        const std::optional<mdns::ResourceRecord> record = co_await instances->next(PtrIdle);
        if (!record)
            break;
        if (cancelled())
            co_return;
        const QString domainText = mdns::nameText(record->target).trimmed();
        // Compared in lower case, since DNS names do not differ by letter case.
        if (domainText.isEmpty() || reported.contains(domainText.toLower()))
            continue;
        const QString instance = instanceNameFromPtr(domainText);
        // The maker's amplifiers offer no shares; other names with "amp" in them are hosts.
        if (isSmbAmpName(instance))
            continue;
        Logging::d(u"[smb-discovery] raw-mdns ptr="_s + domainText + u" → \""_s + instance + u'"');
        QCoro::Task<bool> resolving
            = resolveAndEmit(client, instance, cancelled, found, record->target);
        if (co_await resolving)
            reported.insert(domainText.toLower());
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QCoro::Task<> runSmbRawMdnsDiscovery(
    MdnsQueryClient &client, Clock &clock, SmbRawMdnsCancelled cancelled, SmbRawMdnsFound found)
{
    try {
        client.start();
        Logging::d(u"[smb-discovery] raw-mdns started (_smb._tcp.local, _http._tcp.local)"_s);
        // Checked between ticks, so a tick that begins just before 180 s still runs to its end.
        // The monotonic clock keeps a change of the PC's time from moving the limit.
        const auto deadline = clock.monotonicNow() + RunLimit;
        QSet<QString> reported;
        for (int tick = 0;; ++tick) {
            if (cancelled() || clock.monotonicNow() >= deadline)
                break;
            const mdns::Name &service = serviceOfTick(tick);
            try {
                QCoro::Task<> ticking = runTick(client, service, cancelled, found, reported);
                co_await ticking;
            } catch (const std::exception &error) {
                // A failed tick is logged and the run goes on with the other service type after
                // the pause. The outer handler is for what fails outside a tick, such as the
                // start.
                Logging::e(u"[smb-discovery] raw-mdns lookup tick error ("_s
                    + mdns::nameText(service) + u"): "_s + QString::fromUtf8(error.what()));
            }
            // Asked again so that an ended search does not first sit out the pause.
            if (cancelled())
                break;
            co_await clock.delay(TickPause);
        }
    } catch (const std::exception &error) {
        Logging::e(u"[smb-discovery] raw-mdns failed: "_s + QString::fromUtf8(error.what()));
    }
    // Reached both when the loop breaks and after the outer handler, so the client is stopped even
    // if its start threw.
    client.stop();
}

} // namespace orvia::discovery

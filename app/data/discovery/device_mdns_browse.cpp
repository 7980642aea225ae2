/*
 * Browses mDNS for streamers and amplifiers and reports the addresses they can be reached at. Both
 * entry points pack their callback and environment into a shared context and run the same browse
 * loop inside the gate, differing only in the event handler. The loop starts a browser, then polls
 * for cancellation while each event is handled in a detached coroutine. A streamer event goes
 * through address resolution, a check of the announced address, the cache and then the callback;
 * an amplifier event goes straight from address to callback. Callbacks may overlap and may repeat
 * a device, because found, resolved and updated events can each report it.
 */
#include "data/discovery/device_mdns_browse.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "core/logging.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/mdns_discovery_gate.h"

#include <QHostInfo>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::discovery {

namespace {
namespace ORVIA_UNIT {

constexpr auto ServiceType = "_http._tcp";
// How often a running browse looks at its cancel tests, so a stop can go unnoticed for about this
// long.
constexpr std::chrono::milliseconds CancelPoll{250};
constexpr std::chrono::milliseconds LookupLimit{2'000};

// What one browse and its event handlers share. It is held by shared_ptr because detached handlers
// can outlast the browse loop; the pointers inside the environment are not owned. Only one of the
// two callbacks is set, depending on the entry point.
struct BrowseContext
{
    CancelTest cancelled;
    DeviceServiceCallback onService;
    AmpServiceCallback onAmp;
    MdnsBrowseEnvironment environment;

    [[nodiscard]] bool isCancelled() const
    {
        return (cancelled && cancelled()) || environment.gate->isCancelRequested();
    }
    [[nodiscard]] Clock &clock() const { return *environment.clock; }
};

using Context = std::shared_ptr<const BrowseContext>;
using BrowserPtr = std::shared_ptr<MdnsBrowser>;

bool looksLikeIpv4(const QString &text)
{
    return isDottedIpv4(text);
}

// Trims the text and drops one trailing root dot: "box.local." gives "box.local". Blank text gives
// none.
std::optional<QString> normalizeHost(const std::optional<QString> &text)
{
    QString host = text.value_or(QString()).trimmed();
    if (host.isEmpty())
        return std::nullopt;
    if (host.endsWith(u'.'))
        host.chop(1);
    return host;
}

// Cuts an interface suffix: "fe80::1%eth0" gives "fe80::1".
std::optional<QString> stripZoneId(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const qsizetype percent = text->indexOf(u'%');
    return percent < 0 ? *text : text->left(percent);
}

// The first address that `pick` accepts after its root dot and zone are removed, so the order of
// the list decides.
template<typename Pick>
std::optional<QString> pickFrom(const QStringList &addresses, Pick pick)
{
    for (const QString &address : addresses) {
        if (const auto picked = pick(stripZoneId(normalizeHost(address))))
            return picked;
    }
    return std::nullopt;
}

QCoro::Task<QString> resolveDeviceHost(
    MdnsService service, std::optional<QString> txtAddress, Context context)
{
    if (const auto ip = pickFrom(service.hostAddresses, usableIpv4))
        co_return *ip;
    if (const auto ip = usableIpv4(txtAddress))
        co_return *ip;
    // The first host address may itself be a name. value(0) of an empty list is an empty string,
    // which normalizeHost turns into none, and the service's host name takes over.
    auto name = normalizeHost(service.hostAddresses.value(0));
    if (!name)
        name = normalizeHost(service.hostName);
    // Only real names are looked up. A dotted IPv4 text that gets here was already refused above,
    // and a colon marks an IPv6 address.
    if (name && !looksLikeIpv4(*name) && !name->contains(u':')) {
        Clock *clock = context->environment.clock;
        const HostLookup lookup = context->environment.lookupHost
            ? context->environment.lookupHost
            : HostLookup([clock](QString host, std::chrono::milliseconds limit) {
                  return systemHostLookup(std::move(host), limit, *clock);
              });
        QStringList answers;
        // A failed lookup counts as no answer, leaving the IPv6 addresses as the last resort.
        try {
            answers = co_await lookup(*name, LookupLimit);
        } catch (const std::exception &) { }
        for (const QString &answer : std::as_const(answers)) {
            if (const auto ip = usableIpv4(answer))
                co_return *ip;
        }
    }
    if (const auto ip = pickFrom(service.hostAddresses, usableGlobalIpv6))
        co_return *ip;
    co_return u"0.0.0.0"_s;
}

// Whether `address` is among those the announcement was received from.
bool cameFrom(const MdnsService &service, const QString &address)
{
    for (const QString &sender : service.senderAddresses) {
        if (hostsMatch(sender, address))
            return true;
    }
    return false;
}

// Turns one announcement into a report: picks the address, checks it against the sender, files the
// attributes and calls onService. Leaves without a report when the name is not a streamer's or the
// address is not confirmed.
QCoro::Task<> probeResolvedDeviceService(MdnsService service, Context context)
{
    if (!isDeviceServiceName(service.name))
        co_return;
    Json attributes = payloadFromAttributes(service.attributes);
    const std::optional<QString> txtAddress = attr(attributes, u"deviceIP"_s);
    const QString host = co_await resolveDeviceHost(service, txtAddress, context);
    Json reported = attributes;
    // Read from the announced attributes alone; without one of these the streamer is still
    // reported but not cached.
    const bool hasIdentity = attr(reported, u"deviceID"_s) || attr(reported, u"deviceId"_s)
        || attr(reported, u"deviceType"_s);
    const auto txtIpv4 = usableIpv4(txtAddress);
    const auto globalIpv6 = usableGlobalIpv6(host);
    // With no usable IPv4 in the TXT record, a global IPv6 host becomes the connect address. An
    // announced deviceIP is kept; only an empty one is filled in.
    if (!txtIpv4 && globalIpv6) {
        reported["connectIP"] = toStd(host);
        if (payloadText(reported, "deviceIP").isEmpty())
            reported["deviceIP"] = toStd(host);
    }
    QString address;
    if (txtIpv4)
        address = *txtIpv4;
    else if (globalIpv6)
        address = *globalIpv6;
    else if (txtAddress == u"0.0.0.0"_s)
        address = u"0.0.0.0"_s;
    else
        address = host;

    // An announcement can name any address. One that is not the announcer's own is believed
    // only when the streamer answers there with the same device id; otherwise a stranger on
    // the LAN could point the app, and the device cache, at a host of its choosing.
    if (address != u"0.0.0.0"_s && !cameFrom(service, address)) {
        // "deviceID" is preferred to "deviceId". Without either there is nothing to compare, so
        // the announcement is dropped; an exception from the probe also counts as unconfirmed.
        const auto id = attr(reported, u"deviceID"_s)
                            .value_or(attr(reported, u"deviceId"_s).value_or(QString()));
        bool confirmed = false;
        if (!id.isEmpty() && context->environment.confirmAddress) {
            try {
                confirmed = co_await context->environment.confirmAddress(address, id);
            } catch (const std::exception &) { }
        }
        if (!confirmed) {
            Logging::w(u"[discovery] mdns drop (address not confirmed) "_s + address + u" name="_s
                + service.name + u" from="_s + service.senderAddresses.join(u','));
            co_return;
        }
    }

    // The key is the TXT IPv4, else the global IPv6; with neither, nothing is filed. Filing comes
    // before onService, so the callback can already rely on the entry.
    const QString cacheKey = txtIpv4 ? *txtIpv4 : globalIpv6.value_or(QString());
    if (!cacheKey.isEmpty() && hasIdentity && context->environment.cache) {
        Json cached = reported;
        if (txtIpv4)
            cached["deviceIP"] = toStd(*txtIpv4);
        context->environment.cache->put(cacheKey, cached);
    }
    if (context->onService)
        co_await context->onService(address, reported);
}

QCoro::Task<> handleDeviceEvent(MdnsEvent event, BrowserPtr browser, Context context)
{
    if (context->isCancelled())
        co_return;
    switch (event.kind) {
    case MdnsEventKind::ServiceFound: {
        if (!isDeviceServiceName(event.service.name))
            co_return;
        const Json attributes = payloadFromAttributes(event.service.attributes);
        // A usable TXT address allows a report right away, without waiting for the resolve that
        // follows.
        if (usableIpv4(attr(attributes, u"deviceIP"_s)))
            co_await probeResolvedDeviceService(event.service, context);
        // A failed resolve is swallowed: it concerns this one service, and a report may already
        // have gone out.
        try {
            co_await browser->resolve(event.service);
        } catch (const std::exception &) { }
        break;
    }
    case MdnsEventKind::ServiceResolved:
    case MdnsEventKind::ServiceUpdated:
        co_await probeResolvedDeviceService(event.service, context);
        break;
    case MdnsEventKind::ServiceLost:
        break;
    }
}

std::optional<QString> ipv4Attribute(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    if (looksLikeIpv4(trimmed) && trimmed != u"0.0.0.0"_s)
        return trimmed;
    return std::nullopt;
}

QCoro::Task<> handleAmpEvent(MdnsEvent event, BrowserPtr browser, Context context)
{
    if (context->isCancelled() || !isAmpServiceName(event.service.name))
        co_return;
    if (event.kind == MdnsEventKind::ServiceFound) {
        // The TXT record is consulted only when the service data holds no IPv4 text, and its first
        // "deviceIP" entry decides, usable or not.
        std::optional<QString> address = resolveServiceIp(event.service);
        if (!address) {
            for (const auto &[key, value] : std::as_const(event.service.attributes)) {
                if (key == u"deviceIP"_s) {
                    address = ipv4Attribute(value);
                    break;
                }
            }
        }
        if (address && context->onAmp)
            co_await context->onAmp(*address);
        try {
            co_await browser->resolve(event.service);
        } catch (const std::exception &) { }
    } else if (event.kind == MdnsEventKind::ServiceResolved
        || event.kind == MdnsEventKind::ServiceUpdated) {
        const auto address = resolveServiceIp(event.service);
        if (address && context->onAmp)
            co_await context->onAmp(*address);
    }
}

using EventRunner = QCoro::Task<> (*)(MdnsEvent, BrowserPtr, Context);

// Runs one browser from prepare to stop and returns once cancelled. The first failure is rethrown
// at the end, after the browser was told to stop.
QCoro::Task<> browseInGate(Context context, EventRunner runner)
{
    if (context->isCancelled())
        co_return;
    const auto &factory = context->environment.browsers;
    if (!factory)
        throw std::runtime_error("no mDNS browser");
    // Shared ownership lets the event handler hold a weak pointer. A strong one, stored in the
    // browser itself, would keep the browser alive for good.
    const BrowserPtr browser(factory(QString::fromLatin1(ServiceType)).release());
    // A coroutine cannot co_await inside a catch block, so the failure is kept here until stop()
    // has run.
    std::exception_ptr failure;
    bool subscribed = false;
    try {
        co_await browser->prepare();
        if (!context->isCancelled()) {
            // Handlers of successive events may overlap: each runs on its own.
            browser->setEventHandler([browser = std::weak_ptr<MdnsBrowser>(browser), context,
                                         runner](const MdnsEvent &event) {
                // The locked pointer is passed on to the runner, which keeps the browser alive
                // while that event is being handled.
                if (const auto alive = browser.lock())
                    detach(runner(event, alive, context), u"discovery.mdnsEvent"_s);
            });
            // Set before start(), so the handler is also removed when starting fails.
            subscribed = true;
            co_await browser->start();
            while (!context->isCancelled())
                co_await context->clock().delay(CancelPoll);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Removed before stop(), so that events arriving during the shutdown start no new handlers.
    if (subscribed)
        browser->setEventHandler({});
    try {
        co_await browser->stop();
    } catch (...) {
        // An error from stop() must not hide the earlier one that ended the browse.
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace ORVIA_UNIT
} // namespace

// Case does not matter: "OrviaHiFi-12" matches. "AMP" anywhere in the name rules it out.
bool isDeviceServiceName(const QString &name)
{
    const QString upper = name.toUpper();
    return upper.contains(u"ORVIAHIFI-"_s) && !upper.contains(u"AMP"_s);
}

bool isAmpServiceName(const QString &name)
{
    const QString upper = name.toUpper();
    return upper.contains(u"ORVIAAMP"_s) || upper.contains(u"ORVIA-AMP"_s);
}

std::optional<QString> usableIpv4(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    if (trimmed.isEmpty() || trimmed == u"0.0.0.0"_s || trimmed.startsWith(u"127."_s)
        || trimmed.startsWith(u"169.254."_s) || !ORVIA_UNIT::looksLikeIpv4(trimmed)) {
        return std::nullopt;
    }
    return trimmed;
}

std::optional<QString> usableGlobalIpv6(const std::optional<QString> &text)
{
    const auto stripped = ORVIA_UNIT::stripZoneId(text.value_or(QString()).trimmed());
    if (!stripped || stripped->isEmpty() || !stripped->contains(u':'))
        return std::nullopt;
    // Lower case serves the comparison only; the caller gets the text in its original case.
    const QString lowered = stripped->toLower();
    if (lowered.startsWith(u"fe80:"_s) || lowered == u"::1"_s || lowered.startsWith(u"::1"_s))
        return std::nullopt;
    return stripped;
}

std::optional<QString> resolveServiceIp(const MdnsService &service)
{
    const auto dotted = [](QString text) -> std::optional<QString> {
        text = text.trimmed();
        if (text.endsWith(u'.'))
            text.chop(1);
        return ORVIA_UNIT::looksLikeIpv4(text) ? std::optional<QString>(text) : std::nullopt;
    };
    for (const QString &address : service.hostAddresses) {
        if (const auto ip = dotted(address))
            return ip;
    }
    // The host name counts only when there are no host addresses at all. A service listing just
    // IPv6 addresses gives none, even if its host name is a dotted IPv4 text.
    if (service.hostAddresses.isEmpty() && service.hostName)
        return dotted(*service.hostName);
    return std::nullopt;
}

QCoro::Task<> runDeviceMdnsDiscovery(CancelTest cancelled, DeviceServiceCallback onService,
    MdnsBrowseEnvironment environment, std::function<void()> onGateAcquired)
{
    using namespace ORVIA_UNIT;
    Q_ASSERT(environment.clock && environment.gate);
    // Taken out before the environment is moved into the context; the gate itself is not owned and
    // stays where it is.
    MdnsDiscoveryGate &gate = *environment.gate;
    const auto context = std::make_shared<const BrowseContext>(
        BrowseContext{std::move(cancelled), std::move(onService), {}, std::move(environment)});
    const MdnsDiscoveryGate::Action action
        = [context] { return browseInGate(context, handleDeviceEvent); };
    co_await gate.runExclusive(action, std::move(onGateAcquired));
}

QCoro::Task<> runAmpMdnsDiscovery(
    CancelTest cancelled, AmpServiceCallback onAmp, MdnsBrowseEnvironment environment)
{
    using namespace ORVIA_UNIT;
    Q_ASSERT(environment.clock && environment.gate);
    MdnsDiscoveryGate &gate = *environment.gate;
    const auto context = std::make_shared<const BrowseContext>(
        BrowseContext{std::move(cancelled), {}, std::move(onAmp), std::move(environment)});
    // browseInGate takes its context by value, so the running browse holds its own reference to
    // it.
    const MdnsDiscoveryGate::Action action
        = [context] { return browseInGate(context, handleAmpEvent); };
    co_await gate.runExclusive(action);
}

// Races the resolver against a timer: whichever completes `answer` first decides. A failed lookup
// carries no addresses, so it looks the same to the caller as a time-out.
QCoro::Task<QStringList> systemHostLookup(
    QString hostName, std::chrono::milliseconds limit, Clock &clock)
{
    const Completer<QStringList> answer;
    // Receiver of both callbacks. It lives in the coroutine frame, so once the coroutine has ended
    // neither callback can be delivered.
    QObject context;
    const TimerHandle timer
        = clock.singleShot(limit, &context, [answer] { answer.safeComplete({}); });
    const int lookupId = QHostInfo::lookupHost(hostName, &context, [answer](const QHostInfo &info) {
        QStringList addresses;
        for (const QHostAddress &address : info.addresses()) {
            if (address.protocol() == QAbstractSocket::IPv4Protocol)
                addresses.append(address.toString());
        }
        answer.safeComplete(addresses);
    });
    QStringList addresses = co_await answer.future();
    // After a time-out the lookup is still pending and is dropped here; after an answer there is
    // nothing left to abort.
    QHostInfo::abortHostLookup(lookupId);
    co_return addresses;
}

} // namespace orvia::discovery

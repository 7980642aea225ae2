/*
 * Browses for one service type with the app's own mDNS queries, and holds the factory that prefers
 * the system daemon to them. Timers send the questions; while browsing, a received message goes
 * through handleMessage, which stores its pointers, then its service and text records, then its
 * addresses, and last works out the events. That order matters, as the later steps keep only what
 * the earlier ones made known. prepare() must open the transport before start(), and stop() closes
 * it again.
 */
#include "platform/mdns_browser.h"

#include "core/clock.h"
#include "core/logging.h"
#include "platform/mdns_avahi_browser.h"

#include <QHash>
#include <QObject>
#include <QRandomGenerator>
#include <QSet>
#include <map>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

MdnsBrowser::~MdnsBrowser() = default;

namespace {
namespace ORVIA_UNIT {

struct Instance
{
    mdns::Name fullName;
    std::optional<mdns::SrvData> srv;
    std::optional<mdns::TxtAttributes> txt;
    QStringList senders;
    // Stops a repeated pointer record from giving a second ServiceFound.
    bool found = false;
    // Until resolve() sets it, changes are stored but give no resolved or updated event.
    bool resolveRequested = false;
    bool resolved = false;
    // Counts the queries of resolveOnce, which plans a repeat only after the first two.
    int resolveQueries = 0;
};

// Shared by the instances whose SRV names it, so one address record serves them all.
struct Host
{
    QList<QHostAddress> addresses;
    QStringList senders;
};

// What the browser keeps of what peers announce besides its instances, whatever they send.
constexpr qsizetype MaxHosts = 256;
constexpr qsizetype MaxAddressesPerHost = 16;
constexpr qsizetype MaxSendersPerEntry = 16;

// Does nothing for a value already held or once 16 are held, so the earliest ones stay.
void addOnce(QStringList &list, const QString &value)
{
    if (list.size() < MaxSendersPerEntry && !list.contains(value))
        list.append(value);
}

// Lower case, because DNS names compare without regard to case. Full names of instances and hosts
// must both go through this before a look-up, or a peer that changes its spelling would not be
// matched.
QString hostKey(const mdns::Name &name)
{
    return mdns::nameText(name).toLower();
}

// The instances an answer changed, once each, in the order first met.
struct Touched
{
    QList<int> order;
    QSet<int> seen;

    // The set tells quickly whether an index is in, and the list keeps the order: adding 3, 1, 3
    // leaves 3, 1. An instance with several changed records in one message thus gives one event.
    void add(int index)
    {
        if (!seen.contains(index)) {
            seen.insert(index);
            order.append(index);
        }
    }
};

} // namespace ORVIA_UNIT
} // namespace

struct MdnsServiceBrowser::Private
{
    QString type;
    mdns::Name serviceName;
    MdnsTransport transport;
    Clock &clock;
    QObject context;
    EventHandler handler;
    QList<ORVIA_UNIT::Instance> instances;
    // The instances by their full name (hostKey) and by their first label, and those whose
    // service is on a host, by the host's key: every record finds its entries at once.
    QHash<QString, int> instanceByName;
    QHash<QString, int> instanceByLabel;
    // Only hosts with an entry here have their addresses read; a host that its last instance
    // leaves loses its entry.
    QHash<QString, QList<int>> instancesOnHost;
    QHash<QString, ORVIA_UNIT::Host> hosts;
    bool toldInstancesFull = false;
    TimerHandle browseTimer;
    std::map<QString, TimerHandle> resolveTimers;
    int browseQueries = 0;
    bool browsing = false;

    // The steps of reading an answer: the instances its pointers name (those new to the
    // browser returned), its service and text records, its addresses, and the events they give.
    QList<int> readPointers(const QList<mdns::ResourceRecord> &records, const QString &from);
    void readDescriptions(const QList<mdns::ResourceRecord> &records, const QString &from,
        ORVIA_UNIT::Touched &touched);
    void readAddresses(const QList<mdns::ResourceRecord> &records, const QString &from,
        ORVIA_UNIT::Touched &touched);
    QList<MdnsEvent> eventsFor(const QList<int> &found, const QList<int> &touched);

    Private(QString serviceType, MdnsTransportOptions options, Clock &c)
        : type(std::move(serviceType)), transport(std::move(options)), clock(c)
    {
        // For example, "_http._tcp" becomes the labels _http, _tcp and local, and a trailing dot
        // adds none. This reads the member, as the parameter has been moved from.
        serviceName = type.split(u'.', Qt::SkipEmptyParts);
        serviceName.append(u"local"_s);
    }

    Clock &theClock() const { return clock; }

    // The index of the instance named `name`, else -1.
    int indexOf(const mdns::Name &name) const
    {
        return instanceByName.value(ORVIA_UNIT::hostKey(name), -1);
    }

    // The pointer holds only until an instance is added, which can move the list.
    ORVIA_UNIT::Instance *instanceNamed(const QString &label)
    {
        const int index = instanceByLabel.value(label, -1);
        return index < 0 ? nullptr : &instances[index];
    }

    // The index of the instance named `name`, added when it is new and there is room; -1 when
    // there is none.
    int addInstance(const mdns::Name &name)
    {
        if (const int known = indexOf(name); known >= 0)
            return known;
        if (instances.size() >= MaxInstances) {
            if (!toldInstancesFull) {
                toldInstancesFull = true;
                Logging::w(u"[mdns] %1 instances of %2 are known; further ones are ignored"_s
                               .arg(MaxInstances)
                               .arg(type));
            }
            return -1;
        }
        ORVIA_UNIT::Instance entry;
        entry.fullName = name;
        // The index stays right for the life of the browser, since instances are added at the end
        // and not removed; the maps by name, label and host rely on that.
        const int index = int(instances.size());
        instances.append(std::move(entry));
        instanceByName.insert(ORVIA_UNIT::hostKey(name), index);
        // The first of two instances with the same label keeps it, as a search in order would.
        if (!name.isEmpty() && !instanceByLabel.contains(name.first()))
            instanceByLabel.insert(name.first(), index);
        return index;
    }

    // Moves instance `index` to the host its new SRV names.
    void placeOnHost(
        int index, const std::optional<mdns::SrvData> &before, const mdns::SrvData &now)
    {
        // Takes the instance off its old host first; otherwise new addresses of that host would
        // still mark it as changed.
        if (before) {
            const auto on = instancesOnHost.find(ORVIA_UNIT::hostKey(before->target));
            if (on != instancesOnHost.end()) {
                on->removeOne(index);
                if (on->isEmpty())
                    instancesOnHost.erase(on);
            }
        }
        QList<int> &on = instancesOnHost[ORVIA_UNIT::hostKey(now.target)];
        if (!on.contains(index))
            on.append(index);
    }

    // Joins the instance with what is known of its host at this moment. The senders of both are
    // merged, up to the limit of addOnce.
    MdnsService snapshot(const ORVIA_UNIT::Instance &entry) const
    {
        MdnsService service;
        service.name = entry.fullName.value(0);
        service.type = type;
        service.senderAddresses = entry.senders;
        if (entry.txt)
            service.attributes = *entry.txt;
        if (entry.srv) {
            service.port = entry.srv->port;
            service.hostName = mdns::nameText(entry.srv->target);
            const auto host = hosts.constFind(ORVIA_UNIT::hostKey(entry.srv->target));
            if (host != hosts.cend()) {
                for (const QHostAddress &address : host->addresses)
                    service.hostAddresses.append(address.toString());
                for (const QString &sender : host->senders)
                    ORVIA_UNIT::addOnce(service.senderAddresses, sender);
            }
        }
        return service;
    }

    // TXT is not required: a service with an SRV and one address of its host counts as complete,
    // and attributes that come later give an update.
    [[nodiscard]] bool isComplete(const ORVIA_UNIT::Instance &entry) const
    {
        if (!entry.srv)
            return false;
        const auto host = hosts.constFind(ORVIA_UNIT::hostKey(entry.srv->target));
        return host != hosts.cend() && !host->addresses.isEmpty();
    }

    void sendQuery(QList<mdns::Question> questions)
    {
        mdns::Message query;
        query.id = quint16(QRandomGenerator::global()->bounded(1, 0xFFFF));
        query.questions = std::move(questions);
        transport.send(query);
    }

    void browseOnce()
    {
        if (!browsing)
            return;
        sendQuery({{serviceName, mdns::TypePtr, false}});
        // 1, 2, 4, then every 8 s: quick at first, quiet once the network has answered.
        const int seconds = browseQueries < 3 ? (1 << browseQueries) : 8;
        // The first queries thus go out 0, 1, 3, 7, 15 and 23 s after the start.
        ++browseQueries;
        browseTimer = theClock().singleShot(
            std::chrono::seconds(seconds), &context, [this] { browseOnce(); });
    }

    // Sends up to three queries, the repeats 1 s and 3 s after the first, and ends early once the
    // instance is resolved or browsing stops.
    void resolveOnce(const QString &label)
    {
        auto *entry = instanceNamed(label);
        if (!browsing || !entry || entry->resolved)
            return;
        QList<mdns::Question> questions{
            {entry->fullName, mdns::TypeSrv, false}, {entry->fullName, mdns::TypeTxt, false}};
        // Only the SRV names the host, so its addresses can be asked for from then on.
        if (entry->srv) {
            questions.append({entry->srv->target, mdns::TypeA, false});
            questions.append({entry->srv->target, mdns::TypeAaaa, false});
        }
        sendQuery(questions);
        // The count is not reset, so a further resolve() after three queries sends one more and
        // plans no repeat.
        const int attempt = entry->resolveQueries++;
        if (attempt < 2) {
            const auto delay = std::chrono::seconds(attempt == 0 ? 1 : 2);
            resolveTimers[label]
                = theClock().singleShot(delay, &context, [this, label] { resolveOnce(label); });
        }
    }
};

MdnsServiceBrowser::MdnsServiceBrowser(
    QString serviceType, MdnsTransportOptions options, Clock &clock)
    : d(std::make_unique<Private>(std::move(serviceType), std::move(options), clock))
{
    d->transport.setReceiver([this](const mdns::Message &message, const QHostAddress &sender) {
        handleMessage(message, sender);
    });
}

MdnsServiceBrowser::~MdnsServiceBrowser()
{
    d->transport.setReceiver({});
    d->transport.close();
}

QCoro::Task<> MdnsServiceBrowser::prepare()
{
    // An open transport is left as it is, so calling this twice does no harm. After stop() it must
    // be called again, as start() throws on a closed transport.
    if (!d->transport.isOpen() && !d->transport.open())
        throw std::runtime_error("mDNS socket could not be bound");
    co_return;
}

QCoro::Task<> MdnsServiceBrowser::start()
{
    if (!d->transport.isOpen())
        throw std::runtime_error("mDNS browser started before it was prepared");
    if (!d->browsing) {
        d->browsing = true;
        d->browseQueries = 0;
        d->browseOnce();
    }
    co_return;
}

QCoro::Task<> MdnsServiceBrowser::resolve(MdnsService service)
{
    auto *entry = d->instanceNamed(service.name);
    if (!entry)
        throw std::runtime_error("mDNS resolve of a service that was never found");
    // Set before the check, so that records arriving later can give the resolved event: eventsFor
    // skips instances without this flag.
    entry->resolveRequested = true;
    if (d->isComplete(*entry)) {
        // Everything is known already: answer from the event loop, as a network answer would.
        const QString label = service.name;
        d->resolveTimers[label] = d->theClock().singleShot(
            std::chrono::milliseconds(0), &d->context, [this, label] { announceResolved(label); });
        co_return;
    }
    d->resolveOnce(service.name);
}

QCoro::Task<> MdnsServiceBrowser::stop()
{
    d->browsing = false;
    // Drops both kinds of timer, so that no repeat query and no delayed answer follows once the
    // transport is closed.
    d->browseTimer.cancel();
    d->resolveTimers.clear();
    d->transport.close();
    co_return;
}

void MdnsServiceBrowser::announceResolved(const QString &label)
{
    // Looked up again, since a message may have resolved the service while the timer waited; its
    // event has then been sent already.
    auto *known = d->instanceNamed(label);
    if (!known || known->resolved)
        return;
    known->resolved = true;
    const EventHandler handler = d->handler;
    if (handler)
        handler({MdnsEventKind::ServiceResolved, d->snapshot(*known)});
}

void MdnsServiceBrowser::setEventHandler(EventHandler handler)
{
    d->handler = std::move(handler);
}

void MdnsServiceBrowser::handleMessage(const mdns::Message &message, const QHostAddress &sender)
{
    if (!d->browsing)
        return;
    const QString from = sender.toString();
    const QList<mdns::ResourceRecord> records = message.allRecords();
    // Each pass reads all the records, so their order in the message does not matter: an address
    // placed before its SRV is still matched to the host.
    const QList<int> found = d->readPointers(records, from);
    ORVIA_UNIT::Touched touched;
    d->readDescriptions(records, from, touched);
    d->readAddresses(records, from, touched);
    // The events are copies made before the handler runs, so it may call resolve() or stop()
    // without disturbing the loop below.
    const QList<MdnsEvent> events = d->eventsFor(found, touched.order);
    const EventHandler handler = d->handler;
    // The state has been updated even without a handler, and the events dropped here are not
    // repeated; set the handler before start().
    if (!handler)
        return;
    for (const MdnsEvent &event : std::as_const(events))
        handler(event);
}

QList<int> MdnsServiceBrowser::Private::readPointers(
    const QList<mdns::ResourceRecord> &records, const QString &from)
{
    QList<int> found;
    for (const mdns::ResourceRecord &record : records) {
        // Multicast brings answers for other services too, and only pointers of this type count. A
        // TTL of 0 says that a record is going away, so it must not add an instance.
        if (record.type != mdns::TypePtr || record.ttl == 0 || record.target.isEmpty()
            || !mdns::sameName(record.name, serviceName)) {
            continue;
        }
        const int i = addInstance(record.target);
        if (i < 0)
            continue;
        ORVIA_UNIT::Instance &entry = instances[i];
        ORVIA_UNIT::addOnce(entry.senders, from);
        if (!entry.found) {
            entry.found = true;
            found.append(i);
        }
    }
    return found;
}

void MdnsServiceBrowser::Private::readDescriptions(
    const QList<mdns::ResourceRecord> &records, const QString &from, ORVIA_UNIT::Touched &touched)
{
    for (const mdns::ResourceRecord &record : records) {
        if (record.type != mdns::TypeSrv && record.type != mdns::TypeTxt)
            continue;
        // Records of unknown instances are dropped: a pointer must have named the instance, in
        // this message or an earlier one.
        const int i = indexOf(record.name);
        if (i < 0)
            continue;
        ORVIA_UNIT::Instance &entry = instances[i];
        ORVIA_UNIT::addOnce(entry.senders, from);
        if (record.type == mdns::TypeSrv) {
            // Only a new port or target counts as a change, so a peer that repeats its
            // announcement causes no update.
            const bool changed = !entry.srv || entry.srv->port != record.srv.port
                || !mdns::sameName(entry.srv->target, record.srv.target);
            // Must come before the SRV is overwritten below, as placeOnHost needs the old target.
            if (changed)
                placeOnHost(i, entry.srv, record.srv);
            entry.srv = record.srv;
            if (changed)
                touched.add(i);
        } else {
            const mdns::TxtAttributes attributes = mdns::txtAttributes(record.txt);
            // A first TXT counts as a change even when it has no attributes.
            if (!entry.txt || *entry.txt != attributes) {
                entry.txt = attributes;
                touched.add(i);
            }
        }
    }
}

void MdnsServiceBrowser::Private::readAddresses(
    const QList<mdns::ResourceRecord> &records, const QString &from, ORVIA_UNIT::Touched &touched)
{
    using namespace ORVIA_UNIT;
    for (const mdns::ResourceRecord &record : records) {
        if ((record.type != mdns::TypeA && record.type != mdns::TypeAaaa) || record.ttl == 0)
            continue;
        // Only the hosts of the instances found are kept, and a bounded number of those.
        const QString key = hostKey(record.name);
        // An address sent in a message ahead of its SRV is dropped here; once the SRV is known,
        // eventsFor or resolveOnce asks for it if a resolution was requested.
        const auto on = instancesOnHost.constFind(key);
        if (on == instancesOnHost.cend())
            continue;
        auto known = hosts.find(key);
        if (known == hosts.end()) {
            if (hosts.size() >= MaxHosts)
                continue;
            known = hosts.insert(key, Host{});
        }
        Host &host = *known;
        addOnce(host.senders, from);
        if (host.addresses.contains(record.address) || host.addresses.size() >= MaxAddressesPerHost)
            continue;
        host.addresses.append(record.address);
        // Two services on one host are both marked as changed by one new address.
        for (const int i : *on)
            touched.add(i);
    }
}

QList<MdnsEvent> MdnsServiceBrowser::Private::eventsFor(
    const QList<int> &found, const QList<int> &touched)
{
    QList<MdnsEvent> events;
    // Found events go first, so a handler hears of a service before anything else about it.
    for (const int index : found)
        events.append({MdnsEventKind::ServiceFound, snapshot(instances[index])});
    for (const int index : touched) {
        ORVIA_UNIT::Instance &entry = instances[index];
        // The data is stored all the same: a later resolve() finds it complete or asks for the
        // rest.
        if (!entry.resolveRequested)
            continue;
        if (!entry.resolved) {
            if (!isComplete(entry)) {
                // The host is named but its address is not known yet: ask for it.
                if (entry.srv) {
                    sendQuery({{entry.srv->target, mdns::TypeA, false},
                        {entry.srv->target, mdns::TypeAaaa, false}});
                }
                continue;
            }
            entry.resolved = true;
            resolveTimers.erase(entry.fullName.value(0));
            events.append({MdnsEventKind::ServiceResolved, snapshot(entry)});
        } else {
            // For example, a second address, a new port or changed text after the service was
            // resolved.
            events.append({MdnsEventKind::ServiceUpdated, snapshot(entry)});
        }
    }
    return events;
}

// The daemon is tried anew for each browser made, so one that starts later is used from then on.
// The options are copied, but the clock is held by reference and must outlive the factory and its
// browsers.
MdnsBrowserFactory mdnsServiceBrowserFactory(MdnsTransportOptions options, Clock &clock)
{
    return [options, &clock](const QString &serviceType) -> std::unique_ptr<MdnsBrowser> {
        if (options.viaSystemDaemon) {
            QString error;
            if (auto browser = AvahiMdnsBrowser::connect(serviceType, clock, &error)) {
                Logging::d(u"[mdns] "_s + serviceType + u" browsed through avahi-daemon"_s);
                return browser;
            }
            Logging::d(u"[mdns] no avahi-daemon ("_s + error + u"): "_s + serviceType
                + u" browsed by the app's own queries"_s);
        }
        return std::make_unique<MdnsServiceBrowser>(serviceType, options, clock);
    };
}

} // namespace orvia

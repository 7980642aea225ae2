/*
 * Turns avahi-client callbacks into the browser's found, resolved, updated and lost events.
 * connect() opens the client with Private as its userdata; start() adds a service browser, whose
 * sightings onBrowse gathers into instances by name; resolve() puts resolvers on the sightings,
 * and onResolve merges their answers into the instance. The callbacks run on the thread whose
 * event loop drives the poll, so the instances have no lock. A lost daemon sets a flag that makes
 * later prepare() and start() calls throw.
 */
#include "platform/mdns_avahi_browser.h"

#include "core/clock.h"
#include "core/logging.h"
#include "platform/avahi_poll.h"

#include <QNetworkInterface>
#include <QObject>

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/address.h>
#include <avahi-common/error.h>
#include <avahi-common/strlst.h>

#include <map>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Where the daemon saw a service: an interface, and the protocol the answers came over.
struct AvahiSighting
{
    AvahiIfIndex interface = AVAHI_IF_UNSPEC;
    AvahiProtocol protocol = AVAHI_PROTO_UNSPEC;
    // Kept as avahi gave it: the resolver needs it, and so does matching a later removal.
    QByteArray domain;
    // Null when none runs. The pointer is cleared whenever the resolver is freed, so that it is
    // not freed twice.
    AvahiServiceResolver *resolver = nullptr;
};

struct AvahiInstance
{
    QString name;
    QList<AvahiSighting> sightings;
    std::optional<QString> hostName;
    int port = 0;
    mdns::TxtAttributes attributes;
    QStringList addresses;
    bool answered = false;
    // Remembered so that a sighting found after resolve() gets a resolver of its own at once.
    bool resolveRequested = false;
    bool resolved = false;
};

// The address as text; an IPv6 link-local one carries its interface as the "%" zone.
QString addressText(const AvahiAddress *address, AvahiIfIndex interface)
{
    char text[AVAHI_ADDRESS_STR_MAX] = {};
    avahi_address_snprint(text, sizeof text, address);
    QString result = QString::fromLatin1(text);
    // Without the zone a link-local address does not say which link to use, so one seen on eth0
    // gets the ending %eth0. An unspecified interface is negative and adds nothing, and neither
    // does an index for which Qt finds no name.
    if (address->proto == AVAHI_PROTO_INET6 && result.startsWith(u"fe80:"_s, Qt::CaseInsensitive)
        && interface >= 0) {
        const QString zone = QNetworkInterface::interfaceNameFromIndex(interface);
        if (!zone.isEmpty())
            result += u'%' + zone;
    }
    return result;
}

mdns::TxtAttributes txtOf(AvahiStringList *list)
{
    QList<QByteArray> strings;
    for (AvahiStringList *item = list; item; item = avahi_string_list_get_next(item)) {
        // Copied by length: a TXT string is counted, not ended by a zero, and its value may hold
        // zero bytes.
        strings.append(QByteArray(reinterpret_cast<const char *>(avahi_string_list_get_text(item)),
            qsizetype(avahi_string_list_get_size(item))));
    }
    return mdns::txtAttributes(strings);
}

QString clientError(AvahiClient *client)
{
    return QString::fromUtf8(avahi_strerror(avahi_client_errno(client)));
}

} // namespace ORVIA_UNIT
} // namespace

struct AvahiMdnsBrowser::Private
{
    using AvahiSighting = ORVIA_UNIT::AvahiSighting;
    using AvahiInstance = ORVIA_UNIT::AvahiInstance;

    QString type;
    QByteArray typeBytes;
    Clock &clock;
    QObject context;
    AvahiQtPoll poll;
    AvahiClient *client = nullptr;
    AvahiServiceBrowser *browser = nullptr;
    EventHandler handler;
    // Pointers and references into this list hold only until the next append or removal.
    QList<AvahiInstance> instances;
    std::map<QString, TimerHandle> answerTimers;
    bool failed = false;

    Private(QString serviceType, Clock &c)
        : type(std::move(serviceType)), typeBytes(type.toUtf8()), clock(c)
    { }

    ~Private()
    {
        freeLookups();
        // Frees what is left of the client's browsers and resolvers, before the poll goes.
        if (client)
            avahi_client_free(client);
    }

    Clock &theClock() const { return clock; }

    // The instances hold the resolver pointers, so this must run before their list is cleared.
    // Each pointer is nulled as it is freed, which makes a second call do nothing.
    void freeLookups()
    {
        for (AvahiInstance &entry : instances) {
            for (AvahiSighting &sighting : entry.sightings) {
                if (sighting.resolver)
                    avahi_service_resolver_free(std::exchange(sighting.resolver, nullptr));
            }
        }
        if (browser)
            avahi_service_browser_free(std::exchange(browser, nullptr));
    }

    AvahiInstance *instanceNamed(const QString &name)
    {
        for (AvahiInstance &entry : instances) {
            if (entry.name == name)
                return &entry;
        }
        return nullptr;
    }

    // A full copy, so an event stays valid when the instance changes or goes. Before the first
    // answer it has port 0, no host name and no addresses.
    MdnsService snapshot(const AvahiInstance &entry) const
    {
        MdnsService service;
        service.name = entry.name;
        service.type = type;
        service.hostAddresses = entry.addresses;
        service.hostName = entry.hostName;
        service.port = entry.port;
        service.attributes = entry.attributes;
        service.senderAddresses = entry.addresses;
        return service;
    }

    void deliver(const MdnsEvent &event) const
    {
        // The handler may stop or replace this browser's subscription: call a copy.
        const EventHandler copy = handler;
        if (copy)
            copy(event);
    }

    // A sighting that already has a resolver is left alone, so repeated resolve() calls do not add
    // more. The callback gets this state as userdata and not the sighting, whose place in memory
    // can move as the lists grow.
    void startResolver(AvahiInstance &entry, AvahiSighting &sighting)
    {
        if (sighting.resolver || !client)
            return;
        const QByteArray name = entry.name.toUtf8();
        // The address of the protocol the service was seen over: IPv4 answers give A records.
        sighting.resolver = avahi_service_resolver_new(client, sighting.interface,
            sighting.protocol, name.constData(), typeBytes.constData(), sighting.domain.constData(),
            sighting.protocol, AvahiLookupFlags(0), onResolved, this);
        if (!sighting.resolver) {
            Logging::w(u"[mdns] avahi could not resolve "_s + entry.name + u": "_s
                + ORVIA_UNIT::clientError(client));
        }
    }

    void onBrowse(AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
        const char *name, const char *domain)
    {
        switch (event) {
        case AVAHI_BROWSER_NEW: {
            const QString label = QString::fromUtf8(name);
            AvahiInstance *entry = instanceNamed(label);
            // Only the first sighting is announced: a service seen on eth0 over both IPv4 and IPv6
            // has two sightings and gives one ServiceFound.
            const bool isNew = !entry;
            if (isNew) {
                AvahiInstance fresh;
                fresh.name = label;
                instances.append(std::move(fresh));
                entry = &instances.last();
            }
            entry->sightings.append({interface, protocol, QByteArray(domain), nullptr});
            // A service already being resolved gets a resolver for its new sighting too, which may
            // bring a further address.
            if (entry->resolveRequested)
                startResolver(*entry, entry->sightings.last());
            // Delivered last: the handler may call stop(), which clears the list that entry points
            // into.
            if (isNew)
                deliver({MdnsEventKind::ServiceFound, snapshot(*entry)});
            break;
        }
        case AVAHI_BROWSER_REMOVE: {
            const QString label = QString::fromUtf8(name);
            AvahiInstance *entry = instanceNamed(label);
            if (!entry)
                break;
            const auto isGone = [&](const AvahiSighting &sighting) {
                // All three must match, as the same name may still be seen on another interface,
                // protocol or domain.
                return sighting.interface == interface && sighting.protocol == protocol
                    && sighting.domain == domain;
            };
            for (AvahiSighting &sighting : entry->sightings) {
                // Freed before removeIf drops the sighting, or the only pointer to the resolver
                // would be lost.
                if (isGone(sighting) && sighting.resolver)
                    avahi_service_resolver_free(std::exchange(sighting.resolver, nullptr));
            }
            entry->sightings.removeIf(isGone);
            if (entry->sightings.isEmpty()) {
                // Taken before the instance is erased, so the event still carries its last known
                // host, port and addresses.
                const MdnsService lost = snapshot(*entry);
                answerTimers.erase(label);
                instances.removeIf(
                    [&label](const AvahiInstance &known) { return known.name == label; });
                deliver({MdnsEventKind::ServiceLost, lost});
            }
            break;
        }
        case AVAHI_BROWSER_FAILURE:
            Logging::w(u"[mdns] avahi browse of "_s + type + u" failed: "_s
                + ORVIA_UNIT::clientError(client));
            break;
        // These mark the end of a batch of answers, not of the browse, so no event follows.
        case AVAHI_BROWSER_ALL_FOR_NOW:
        case AVAHI_BROWSER_CACHE_EXHAUSTED:
            break;
        }
    }

    void onResolve(AvahiServiceResolver *resolver, AvahiIfIndex interface, AvahiResolverEvent event,
        const char *name, const char *hostName, const AvahiAddress *address, uint16_t port,
        AvahiStringList *txt)
    {
        // Answers are matched by name, since one instance can have several resolvers. An answer
        // for an instance that is gone is dropped.
        const QString label = QString::fromUtf8(name);
        AvahiInstance *entry = instanceNamed(label);
        if (!entry)
            return;
        if (event == AVAHI_RESOLVER_FAILURE) {
            // Unanswered: as with the app's own queries, the service stays unresolved.
            Logging::d(u"[mdns] avahi resolve of "_s + label + u" failed: "_s
                + ORVIA_UNIT::clientError(client));
            for (AvahiSighting &sighting : entry->sightings) {
                if (sighting.resolver == resolver)
                    sighting.resolver = nullptr;
            }
            avahi_service_resolver_free(resolver);
            return;
        }
        // Compared with the state after the merge, so an answer that repeats known data gives no
        // event.
        const MdnsService before = snapshot(*entry);
        entry->hostName = QString::fromUtf8(hostName);
        entry->port = port;
        entry->attributes = ORVIA_UNIT::txtOf(txt);
        // IPv4 and IPv6 answers come separately, so addresses are added up, while host, port and
        // attributes are those of the latest answer.
        if (address) {
            const QString text = ORVIA_UNIT::addressText(address, interface);
            if (!entry->addresses.contains(text))
                entry->addresses.append(text);
        }
        entry->answered = true;
        const MdnsService after = snapshot(*entry);
        // With two sightings, the first answer gives ServiceResolved and the second, when it adds
        // an address, ServiceUpdated. The flag is set before the event goes out, as the handler
        // may call back into the browser.
        if (!entry->resolved) {
            entry->resolved = true;
            answerTimers.erase(label);
            deliver({MdnsEventKind::ServiceResolved, after});
        } else if (after != before) {
            deliver({MdnsEventKind::ServiceUpdated, after});
        }
    }

    void announceResolved(const QString &label)
    {
        AvahiInstance *entry = instanceNamed(label);
        if (!entry || entry->resolved)
            return;
        entry->resolved = true;
        deliver({MdnsEventKind::ServiceResolved, snapshot(*entry)});
    }

    // avahi also runs this from inside avahi_client_new, before the client member is set, so it
    // uses the client it is passed.
    static void onClientState(AvahiClient *client, AvahiClientState state, void *userdata)
    {
        auto *self = static_cast<Private *>(userdata);
        if (state == AVAHI_CLIENT_FAILURE) {
            // The daemon went away; this browser hears no more. The next search looks again.
            self->failed = true;
            Logging::w(u"[mdns] avahi-daemon lost: "_s + ORVIA_UNIT::clientError(client));
        }
    }

    static void onBrowsed(AvahiServiceBrowser *, AvahiIfIndex interface, AvahiProtocol protocol,
        AvahiBrowserEvent event, const char *name, const char *, const char *domain,
        AvahiLookupResultFlags, void *userdata)
    {
        static_cast<Private *>(userdata)->onBrowse(interface, protocol, event, name, domain);
    }

    static void onResolved(AvahiServiceResolver *resolver, AvahiIfIndex interface, AvahiProtocol,
        AvahiResolverEvent event, const char *name, const char *, const char *,
        const char *hostName, const AvahiAddress *address, uint16_t port, AvahiStringList *txt,
        AvahiLookupResultFlags, void *userdata)
    {
        static_cast<Private *>(userdata)->onResolve(
            resolver, interface, event, name, hostName, address, port, txt);
    }
};

std::unique_ptr<AvahiMdnsBrowser> AvahiMdnsBrowser::connect(
    QString serviceType, Clock &clock, QString *error)
{
    // Made first, and at an address that stays the same when the unique_ptr is moved, because
    // avahi keeps it as userdata.
    auto d = std::make_unique<Private>(std::move(serviceType), clock);
    int code = 0;
    // Without AVAHI_CLIENT_NO_FAIL: a daemon that does not run is an error at once.
    d->client = avahi_client_new(
        d->poll.poll(), AvahiClientFlags(0), &Private::onClientState, d.get(), &code);
    if (!d->client) {
        if (error)
            *error = QString::fromUtf8(avahi_strerror(code));
        return nullptr;
    }
    return std::unique_ptr<AvahiMdnsBrowser>(new AvahiMdnsBrowser(std::move(d)));
}

AvahiMdnsBrowser::AvahiMdnsBrowser(std::unique_ptr<Private> p) : d(std::move(p))
{ }

AvahiMdnsBrowser::~AvahiMdnsBrowser() = default;

QCoro::Task<> AvahiMdnsBrowser::prepare()
{
    // The exception reaches the caller when it awaits the task.
    if (d->failed)
        throw std::runtime_error("avahi-daemon is gone");
    co_return;
}

QCoro::Task<> AvahiMdnsBrowser::start()
{
    if (d->failed)
        throw std::runtime_error("avahi-daemon is gone");
    // A second start() while browsing changes nothing. The browse covers all interfaces and both
    // protocols, in the daemon's default domain.
    if (!d->browser) {
        d->browser = avahi_service_browser_new(d->client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
            d->typeBytes.constData(), nullptr, AvahiLookupFlags(0), &Private::onBrowsed, d.get());
        if (!d->browser) {
            throw std::runtime_error(
                "avahi could not browse: " + ORVIA_UNIT::clientError(d->client).toStdString());
        }
    }
    co_return;
}

QCoro::Task<> AvahiMdnsBrowser::resolve(MdnsService service)
{
    // The service must be among those found and not lost since the last stop(), which forgets them
    // all.
    Private::AvahiInstance *entry = d->instanceNamed(service.name);
    if (!entry)
        throw std::runtime_error("mDNS resolve of a service that was never found");
    entry->resolveRequested = true;
    if (entry->answered) {
        // Everything is known already: answer from the event loop, as the daemon would.
        const QString label = service.name;
        d->answerTimers[label] = d->theClock().singleShot(std::chrono::milliseconds(0), &d->context,
            [this, label] { d->announceResolved(label); });
        co_return;
    }
    for (Private::AvahiSighting &sighting : entry->sightings)
        d->startResolver(*entry, sighting);
}

QCoro::Task<> AvahiMdnsBrowser::stop()
{
    // The lookups go before the instances that hold the resolver pointers. The client stays
    // connected, so start() can follow, and it reports the services as found anew.
    d->answerTimers.clear();
    d->freeLookups();
    d->instances.clear();
    co_return;
}

void AvahiMdnsBrowser::setEventHandler(EventHandler handler)
{
    d->handler = std::move(handler);
}

} // namespace orvia

#pragma once

#include "platform/mdns_message.h"
#include "platform/mdns_transport.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;

// One service instance as a browser knows it.
struct MdnsService
{
    QString name; // the instance name: "ORVIAHIFI-TK720-1A2B"
    QString type; // "_http._tcp"
    // The addresses of the service's host, as text; may carry a "%" zone suffix.
    QStringList hostAddresses;
    std::optional<QString> hostName;
    int port = 0;
    mdns::TxtAttributes attributes;
    // The addresses that the answers about this service came from, first seen first.
    QStringList senderAddresses;

    friend bool operator==(const MdnsService &, const MdnsService &) = default;
};

enum class MdnsEventKind { ServiceFound, ServiceResolved, ServiceUpdated, ServiceLost };

struct MdnsEvent
{
    MdnsEventKind kind = MdnsEventKind::ServiceFound;
    MdnsService service;
};

// A browser for one service type: prepare, subscribe, start, ask for resolutions, stop. Found
// services and the outcome of a resolution arrive as events.
class MdnsBrowser
{
public:
    using EventHandler = std::function<void(const MdnsEvent &event)>;

    virtual ~MdnsBrowser();

    // Fails (throws std::runtime_error) when the browser cannot work, e.g. no socket.
    virtual QCoro::Task<> prepare() = 0;
    virtual QCoro::Task<> start() = 0;
    // Asks for the service's host, port and addresses; the outcome is a resolved event.
    virtual QCoro::Task<> resolve(MdnsService service) = 0;
    virtual QCoro::Task<> stop() = 0;
    // Events go to `handler`; an empty handler ends the subscription.
    virtual void setEventHandler(EventHandler handler) = 0;
};

using MdnsBrowserFactory = std::function<std::unique_ptr<MdnsBrowser>(const QString &serviceType)>;

// The browser over the app's own mDNS transport. It asks for the type's PTR records at once
// and again after 1, 2, 4 and then every 8 s while browsing; a resolution asks for the
// instance's SRV and TXT records and its host's A and AAAA records, again after 1 s and 3 s
// while unanswered.
class MdnsServiceBrowser final : public MdnsBrowser
{
public:
    // `serviceType` without the domain ("_http._tcp"); "local" is appended. `clock` paces the
    // queries and must outlive the browser.
    MdnsServiceBrowser(QString serviceType, MdnsTransportOptions options, Clock &clock);
    ~MdnsServiceBrowser() override;

    QCoro::Task<> prepare() override;
    QCoro::Task<> start() override;
    QCoro::Task<> resolve(MdnsService service) override;
    QCoro::Task<> stop() override;
    void setEventHandler(EventHandler handler) override;

    // Feeds one received answer as if it came from `sender` (the transport does this).
    void handleMessage(const mdns::Message &message, const QHostAddress &sender);

    // The most instances kept: a LAN has a few streamers, a flood new names in every datagram.
    // Past it, new names are ignored.
    static constexpr qsizetype MaxInstances = 256;

private:
    void announceResolved(const QString &label);

    struct Private;
    std::unique_ptr<Private> d;
};

// Makes the browsers discovery uses: with `options.viaSystemDaemon`, an AvahiMdnsBrowser when
// the system's avahi-daemon can be reached at that moment, else (and without it) an
// MdnsServiceBrowser that uses `options`. `clock` must outlive them.
[[nodiscard]] MdnsBrowserFactory mdnsServiceBrowserFactory(
    MdnsTransportOptions options, Clock &clock);

} // namespace orvia

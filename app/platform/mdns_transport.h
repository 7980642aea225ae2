#pragma once

#include "platform/mdns_message.h"

#include <QHostAddress>
#include <QList>

#include <functional>
#include <memory>

class QUdpSocket;

namespace orvia {

// Where mDNS queries go: an address and a port.
struct MdnsEndpoint
{
    QHostAddress address;
    quint16 port = 5353;
};

struct MdnsTransportOptions
{
    // The mDNS groups 224.0.0.251 and ff02::fb on port 5353 unless a test aims elsewhere.
    QList<MdnsEndpoint> destinations = defaultDestinations();
    // The local address to bind; null binds the wildcard of each destination's protocol.
    QHostAddress bindAddress;

    [[nodiscard]] static QList<MdnsEndpoint> defaultDestinations();
};

// Sends mDNS queries and hands back the answers with the address they came from.
//
// Queries go out from an ephemeral port, never from 5353: a responder then answers the querier
// directly by unicast (the "legacy unicast" rule of mDNS), so the app needs neither the mDNS
// port, which a system responder may hold, nor a multicast group membership.
class MdnsTransport
{
public:
    using Receiver = std::function<void(const mdns::Message &message, const QHostAddress &sender)>;

    explicit MdnsTransport(MdnsTransportOptions options = {});
    ~MdnsTransport();
    MdnsTransport(const MdnsTransport &) = delete;
    MdnsTransport &operator=(const MdnsTransport &) = delete;

    // Binds one socket per protocol the destinations use. False when none could be bound.
    bool open();
    void close();
    [[nodiscard]] bool isOpen() const;

    // Answers (messages with the response flag) go to `receiver`; queries and malformed
    // datagrams are dropped.
    void setReceiver(Receiver receiver) { m_receiver = std::move(receiver); }

    // Sends to every destination; a destination that cannot be reached is skipped.
    void send(const mdns::Message &message);

    [[nodiscard]] const MdnsTransportOptions &options() const { return m_options; }

private:
    void readFrom(QUdpSocket *socket);

    MdnsTransportOptions m_options;
    std::unique_ptr<QUdpSocket> m_ipv4;
    std::unique_ptr<QUdpSocket> m_ipv6;
    Receiver m_receiver;
};

} // namespace orvia

#pragma once

#include "platform/mdns_message.h"

#include <QHostAddress>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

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
    // The local address to bind: one socket, on the interface the routes pick. Null: one
    // socket per interface that is up, not loopback and can multicast, for each protocol the
    // destinations use, so that every network of the PC is asked.
    QHostAddress bindAddress;
    // Whether browsing goes through the system's mDNS daemon (avahi) when one runs. Only the
    // app's own view of the system's network turns it on, so a test's browsing never leaves
    // the network it made.
    bool viaSystemDaemon = false;

    [[nodiscard]] static QList<MdnsEndpoint> defaultDestinations();
};

// Sends mDNS queries and hands back the answers with the address they came from.
//
// Queries go out from an ephemeral port, never from 5353: a responder then answers the querier
// directly by unicast (the "legacy unicast" rule of mDNS), so the app does not need the mDNS
// port, which a system responder may hold. A multicast query goes out on every interface, each
// from a socket of its own (its multicast interface set, the group joined there); the answers
// of all of them reach the one receiver.
class MdnsTransport
{
public:
    using Receiver = std::function<void(const mdns::Message &message, const QHostAddress &sender)>;

    explicit MdnsTransport(MdnsTransportOptions options = {});
    ~MdnsTransport();
    MdnsTransport(const MdnsTransport &) = delete;
    MdnsTransport &operator=(const MdnsTransport &) = delete;

    // Binds the sockets (see bindAddress); an interface whose socket cannot be set up is
    // skipped. Without any usable interface, one socket per protocol on the wildcard, as the
    // routes pick. False when none could be bound.
    bool open();
    void close();
    [[nodiscard]] bool isOpen() const;

    // Answers (messages with the response flag) go to `receiver`; queries and malformed
    // datagrams are dropped.
    void setReceiver(Receiver receiver) { m_receiver = std::move(receiver); }

    // Sends to every destination: a multicast one through every socket of its protocol, any
    // other through the first. A destination that cannot be reached is skipped.
    void send(const mdns::Message &message);

    [[nodiscard]] const MdnsTransportOptions &options() const { return m_options; }

    // What one turn of the event loop decodes from one socket: datagrams, and the records in
    // them (one datagram may carry a hundred). Past either, what is waiting is read and
    // dropped; at most DroppedPerTurn datagrams are dropped in a turn (unasked ones too), so a
    // flood of datagrams cannot hold the window; the rest waits for the next turn.
    static constexpr int DecodedPerTurn = 32;
    static constexpr int RecordsPerTurn = 256;
    static constexpr int DroppedPerTurn = 512;
    // How many names asked lately answers are checked against.
    static constexpr int AskedNamesKept = 64;
    // Datagrams dropped unread: past a turn's budget, or naming nothing this transport asked.
    [[nodiscard]] qint64 droppedDatagrams() const { return m_dropped; }

    // The interfaces the sockets multicast on, by name, in the order opened; empty while
    // closed and when one socket per protocol goes where the routes pick.
    [[nodiscard]] QStringList interfaceNames() const;

private:
    struct Socket;

    std::unique_ptr<QUdpSocket> openSocket(const QHostAddress &address);
    void openOnInterfaces(bool ipv4, bool ipv6);
    void readFrom(QUdpSocket *socket);
    [[nodiscard]] bool owns(const QUdpSocket *socket) const;
    void noteAsked(const mdns::Message &message);
    [[nodiscard]] bool mayAnswerWhatWasAsked(QByteArrayView datagram) const;

    MdnsTransportOptions m_options;
    std::vector<Socket> m_sockets;
    Receiver m_receiver;
    // The first label of each name asked lately, as it stands on the wire (its length byte,
    // then the label in lower case), newest last.
    QList<QByteArray> m_askedLabels;
    qint64 m_dropped = 0;
};

} // namespace orvia

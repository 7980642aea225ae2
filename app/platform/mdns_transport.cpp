#include "platform/mdns_transport.h"

#include "core/logging.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QVariant>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isProtocol(const QHostAddress &address, QAbstractSocket::NetworkLayerProtocol protocol)
{
    return address.protocol() == protocol;
}

bool hasAddressOf(
    const QNetworkInterface &interface, QAbstractSocket::NetworkLayerProtocol protocol)
{
    const auto entries = interface.addressEntries();
    return std::any_of(entries.cbegin(), entries.cend(),
        [protocol](const QNetworkAddressEntry &entry) { return isProtocol(entry.ip(), protocol); });
}

// The interfaces a multicast query can leave by: up, not loopback, able to multicast.
QList<QNetworkInterface> multicastInterfaces()
{
    QList<QNetworkInterface> result;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp)
            && flags.testFlag(QNetworkInterface::CanMulticast)
            && !flags.testFlag(QNetworkInterface::IsLoopBack)) {
            result.append(interface);
        }
    }
    return result;
}

} // namespace ORVIA_UNIT
} // namespace

struct MdnsTransport::Socket
{
    std::unique_ptr<QUdpSocket> socket;
    QAbstractSocket::NetworkLayerProtocol protocol = QAbstractSocket::IPv4Protocol;
    QString interfaceName; // empty: the routes pick
};

QList<MdnsEndpoint> MdnsTransportOptions::defaultDestinations()
{
    return {{QHostAddress(u"224.0.0.251"_s), 5353}, {QHostAddress(u"ff02::fb"_s), 5353}};
}

MdnsTransport::MdnsTransport(MdnsTransportOptions options) : m_options(std::move(options))
{ }

MdnsTransport::~MdnsTransport()
{
    close();
}

std::unique_ptr<QUdpSocket> MdnsTransport::openSocket(const QHostAddress &address)
{
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(address, 0))
        return nullptr;
    // Any router on the way would drop an mDNS packet whose hop limit is not 255.
    socket->setSocketOption(QAbstractSocket::MulticastTtlOption, QVariant(255));
    QUdpSocket *raw = socket.get();
    QObject::connect(raw, &QUdpSocket::readyRead, raw, [this, raw] { readFrom(raw); });
    return socket;
}

bool MdnsTransport::open()
{
    close();
    bool wantsIpv4 = false;
    bool wantsIpv6 = false;
    for (const MdnsEndpoint &endpoint : std::as_const(m_options.destinations)) {
        wantsIpv4
            = wantsIpv4 || ORVIA_UNIT::isProtocol(endpoint.address, QAbstractSocket::IPv4Protocol);
        wantsIpv6
            = wantsIpv6 || ORVIA_UNIT::isProtocol(endpoint.address, QAbstractSocket::IPv6Protocol);
    }
    const QHostAddress &bind = m_options.bindAddress;
    if (!bind.isNull()) {
        const auto protocol = bind.protocol();
        if ((protocol == QAbstractSocket::IPv4Protocol && wantsIpv4)
            || (protocol == QAbstractSocket::IPv6Protocol && wantsIpv6)) {
            if (auto socket = openSocket(bind))
                m_sockets.push_back({std::move(socket), protocol, {}});
        }
        return isOpen();
    }
    openOnInterfaces(wantsIpv4, wantsIpv6);
    // No interface to multicast on (or none took a socket): the routes decide, as they would.
    const auto hasProtocol = [this](QAbstractSocket::NetworkLayerProtocol protocol) {
        return std::any_of(m_sockets.cbegin(), m_sockets.cend(),
            [protocol](const Socket &entry) { return entry.protocol == protocol; });
    };
    if (wantsIpv4 && !hasProtocol(QAbstractSocket::IPv4Protocol)) {
        if (auto socket = openSocket(QHostAddress(QHostAddress::AnyIPv4)))
            m_sockets.push_back({std::move(socket), QAbstractSocket::IPv4Protocol, {}});
    }
    if (wantsIpv6 && !hasProtocol(QAbstractSocket::IPv6Protocol)) {
        if (auto socket = openSocket(QHostAddress(QHostAddress::AnyIPv6)))
            m_sockets.push_back({std::move(socket), QAbstractSocket::IPv6Protocol, {}});
    }
    return isOpen();
}

void MdnsTransport::openOnInterfaces(bool ipv4, bool ipv6)
{
    const QList<QNetworkInterface> interfaces = ORVIA_UNIT::multicastInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        for (const auto protocol : {QAbstractSocket::IPv4Protocol, QAbstractSocket::IPv6Protocol}) {
            const bool wanted = protocol == QAbstractSocket::IPv4Protocol ? ipv4 : ipv6;
            if (!wanted || !ORVIA_UNIT::hasAddressOf(interface, protocol))
                continue;
            auto socket = openSocket(
                QHostAddress(protocol == QAbstractSocket::IPv4Protocol ? QHostAddress::AnyIPv4
                                                                       : QHostAddress::AnyIPv6));
            if (!socket)
                continue;
            // IP_MULTICAST_IF (the interface's address) or IPV6_MULTICAST_IF (its index).
            socket->setMulticastInterface(interface);
            if (socket->multicastInterface().index() != interface.index()) {
                Logging::d(u"[mdns] no multicast on "_s + interface.name() + u": "_s
                    + socket->errorString());
                continue;
            }
            for (const MdnsEndpoint &endpoint : std::as_const(m_options.destinations)) {
                if (ORVIA_UNIT::isProtocol(endpoint.address, protocol)
                    && endpoint.address.isMulticast())
                    socket->joinMulticastGroup(endpoint.address, interface);
            }
            m_sockets.push_back({std::move(socket), protocol, interface.name()});
        }
    }
}

void MdnsTransport::close()
{
    // Closing may happen inside a socket's own read handler: such a socket must outlive it.
    for (Socket &entry : m_sockets) {
        entry.socket->disconnect();
        entry.socket->close();
        entry.socket.release()->deleteLater();
    }
    m_sockets.clear();
}

bool MdnsTransport::isOpen() const
{
    return !m_sockets.empty();
}

QStringList MdnsTransport::interfaceNames() const
{
    QStringList names;
    for (const Socket &entry : m_sockets) {
        if (!entry.interfaceName.isEmpty() && !names.contains(entry.interfaceName))
            names.append(entry.interfaceName);
    }
    return names;
}

void MdnsTransport::send(const mdns::Message &message)
{
    const QByteArray bytes = mdns::encodeMessage(message);
    if (bytes.isEmpty())
        return;
    noteAsked(message);
    for (const MdnsEndpoint &endpoint : std::as_const(m_options.destinations)) {
        const bool everywhere = endpoint.address.isMulticast();
        for (const Socket &entry : m_sockets) {
            if (!ORVIA_UNIT::isProtocol(endpoint.address, entry.protocol))
                continue;
            entry.socket->writeDatagram(bytes, endpoint.address, endpoint.port);
            if (!everywhere)
                break;
        }
    }
}

bool MdnsTransport::owns(const QUdpSocket *socket) const
{
    return std::any_of(m_sockets.cbegin(), m_sockets.cend(),
        [socket](const Socket &entry) { return entry.socket.get() == socket; });
}

void MdnsTransport::noteAsked(const mdns::Message &message)
{
    for (const mdns::Question &question : message.questions) {
        if (question.name.isEmpty())
            continue;
        const QByteArray label = question.name.first().toUtf8().toLower();
        if (label.isEmpty() || label.size() > 63)
            continue;
        const QByteArray wire = char(label.size()) + label;
        m_askedLabels.removeOne(wire);
        m_askedLabels.append(wire);
        if (m_askedLabels.size() > AskedNamesKept)
            m_askedLabels.removeFirst();
    }
}

// A cheap look before the whole datagram is decoded: an answer to a question of ours names
// what was asked, and the first time a name stands in a message its first label is written
// out in full (a compression pointer can only point back to a label written before). So a
// datagram without the first label of any name asked is no answer to the app, and is dropped
// unread. Names compare without regard to ASCII case.
bool MdnsTransport::mayAnswerWhatWasAsked(QByteArrayView datagram) const
{
    constexpr qsizetype HeaderBytes = 12;
    if (datagram.size() < HeaderBytes || (quint8(datagram[2]) & 0x80) == 0)
        return false;
    const QByteArray lower = datagram.toByteArray().toLower();
    return std::any_of(m_askedLabels.cbegin(), m_askedLabels.cend(),
        [&lower](const QByteArray &label) { return lower.contains(label); });
}

void MdnsTransport::readFrom(QUdpSocket *socket)
{
    int decoded = 0;
    qsizetype records = 0;
    int dropped = 0;
    // Whatever is dropped, unread or unasked, counts against the turn's budget too, so a peer
    // that sends faster than the turn reads cannot keep it going.
    while (dropped < DroppedPerTurn && socket->hasPendingDatagrams()) {
        if (decoded >= DecodedPerTurn || records >= RecordsPerTurn) {
            // The rest of this turn's burst goes unread.
            socket->readDatagram(nullptr, 0);
            ++dropped;
            ++m_dropped;
            continue;
        }
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (!m_receiver || !mayAnswerWhatWasAsked(datagram.data())) {
            ++dropped;
            ++m_dropped;
            continue;
        }
        ++decoded;
        const auto message = mdns::decodeMessage(datagram.data());
        if (!message || !message->isResponse())
            continue;
        records
            += message->answers.size() + message->authorities.size() + message->additionals.size();
        // The receiver may close this transport; copy it so the call outlives that.
        const Receiver receiver = m_receiver;
        receiver(*message, datagram.senderAddress());
        if (!owns(socket))
            return;
    }
    // What is left waits for the next turn.
}

} // namespace orvia

#include "platform/mdns_transport.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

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

bool MdnsTransport::open()
{
    close();
    bool wantsIpv4 = false;
    bool wantsIpv6 = false;
    for (const MdnsEndpoint &endpoint : std::as_const(m_options.destinations)) {
        wantsIpv4 = wantsIpv4 || endpoint.address.protocol() == QAbstractSocket::IPv4Protocol;
        wantsIpv6 = wantsIpv6 || endpoint.address.protocol() == QAbstractSocket::IPv6Protocol;
    }
    const QHostAddress &bind = m_options.bindAddress;
    const auto openOne = [this, &bind](QAbstractSocket::NetworkLayerProtocol protocol,
                             const QHostAddress &wildcard) {
        if (!bind.isNull() && bind.protocol() != protocol)
            return std::unique_ptr<QUdpSocket>();
        auto socket = std::make_unique<QUdpSocket>();
        if (!socket->bind(bind.isNull() ? wildcard : bind, 0))
            return std::unique_ptr<QUdpSocket>();
        // Any router on the way would drop an mDNS packet whose hop limit is not 255.
        socket->setSocketOption(QAbstractSocket::MulticastTtlOption, QVariant(255));
        QUdpSocket *raw = socket.get();
        QObject::connect(raw, &QUdpSocket::readyRead, raw, [this, raw] { readFrom(raw); });
        return socket;
    };
    if (wantsIpv4)
        m_ipv4 = openOne(QAbstractSocket::IPv4Protocol, QHostAddress(QHostAddress::AnyIPv4));
    if (wantsIpv6)
        m_ipv6 = openOne(QAbstractSocket::IPv6Protocol, QHostAddress(QHostAddress::AnyIPv6));
    return isOpen();
}

void MdnsTransport::close()
{
    // Closing may happen inside a socket's own read handler: such a socket must outlive it.
    for (auto *socket : {&m_ipv4, &m_ipv6}) {
        if (*socket) {
            (*socket)->disconnect();
            (*socket)->close();
            socket->release()->deleteLater();
        }
    }
}

bool MdnsTransport::isOpen() const
{
    return m_ipv4 || m_ipv6;
}

void MdnsTransport::send(const mdns::Message &message)
{
    const QByteArray bytes = mdns::encodeMessage(message);
    if (bytes.isEmpty())
        return;
    for (const MdnsEndpoint &endpoint : std::as_const(m_options.destinations)) {
        QUdpSocket *socket = endpoint.address.protocol() == QAbstractSocket::IPv6Protocol
            ? m_ipv6.get()
            : m_ipv4.get();
        if (socket)
            socket->writeDatagram(bytes, endpoint.address, endpoint.port);
    }
}

void MdnsTransport::readFrom(QUdpSocket *socket)
{
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (!m_receiver)
            continue;
        const auto message = mdns::decodeMessage(datagram.data());
        if (!message || !message->isResponse())
            continue;
        // The receiver may close this transport; copy it so the call outlives that.
        const Receiver receiver = m_receiver;
        receiver(*message, datagram.senderAddress());
        if (socket != m_ipv4.get() && socket != m_ipv6.get())
            return;
    }
}

} // namespace orvia

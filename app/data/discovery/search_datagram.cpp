/*
 * Sends the search datagram from one UDP socket and passes each parsed answer to a handler. open()
 * must succeed first: without a socket, sendRepeatedly() and send() return without doing anything.
 * After that a timer repeats send(), and readyRead drives readAnswers(), until close() or the
 * destructor ends both.
 */
#include "data/discovery/search_datagram.h"

#include "data/discovery/device_payload.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace orvia::discovery {

SearchSocket::SearchSocket() = default;

SearchSocket::~SearchSocket()
{
    m_resend.cancel();
    if (m_socket)
        m_socket->disconnect();
}

std::optional<QString> SearchSocket::open(
    const QHostAddress &address, QObject *context, AnswerHandler onAnswer)
{
    auto socket = std::make_unique<QUdpSocket>();
    // A failed bind returns before any member is touched, so the object stays as it was.
    if (!socket->bind(address, 0))
        return socket->errorString();
    m_onAnswer = std::move(onAnswer);
    QObject::connect(socket.get(), &QUdpSocket::readyRead, context, [this] { readAnswers(); });
    m_socket = std::move(socket);
    return std::nullopt;
}

void SearchSocket::sendRepeatedly(
    QStringList targets, Clock &clock, QList<int> limitedBroadcastInterfaces)
{
    if (!m_socket)
        return;
    m_targets = std::move(targets);
    m_limitedBroadcastInterfaces = std::move(limitedBroadcastInterfaces);
    send();
    m_resend = clock.periodic(SearchResendInterval, m_socket.get(), [this] { send(); });
}

void SearchSocket::send()
{
    if (!m_socket)
        return;
    const QByteArray datagram("SEARCH_DEVICE");
    for (const QString &target : std::as_const(m_targets)) {
        const QHostAddress address(target);
        if (address.isNull())
            continue;
        if (address != QHostAddress(QHostAddress::Broadcast)
            || m_limitedBroadcastInterfaces.isEmpty()) {
            m_socket->writeDatagram(datagram, address, SearchPort);
            continue;
        }
        for (const int index : std::as_const(m_limitedBroadcastInterfaces)) {
            QNetworkDatagram copy(datagram, address, SearchPort);
            copy.setInterfaceIndex(uint(index));
            m_socket->writeDatagram(copy);
        }
    }
}

void SearchSocket::close()
{
    m_resend.cancel();
    if (!m_socket)
        return;
    m_socket->disconnect();
    m_socket->close();
    // Maybe inside its own readyRead: deleted once that has returned.
    m_socket.release()->deleteLater();
}

void SearchSocket::readAnswers()
{
    // The handler may call close(), which empties m_socket, so the pointer is tested again before
    // each datagram.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        const std::optional<Json> value = parseSearchAnswer(datagram.data());
        if (!value)
            continue;
        QHostAddress sender = datagram.senderAddress();
        bool mapped = false;
        const QHostAddress v4(sender.toIPv4Address(&mapped));
        if (mapped)
            sender = v4;
        if (m_onAnswer)
            m_onAnswer(*value, sender.toString());
    }
}

} // namespace orvia::discovery

/*
 * Asks one host for its NetBIOS name over UDP and takes whichever comes first, a usable answer or
 * the time-out. The readyRead handler and the timer complete the same completer, and the coroutine
 * waits on its future after sending. Socket and timer handle are locals of the coroutine, so they
 * last exactly as long as the query.
 */
#include "data/discovery/smb_netbios_query.h"

#include "core/clock.h"
#include "core/completer.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QUdpSocket>

#include <memory>

namespace orvia::discovery {

QCoro::Task<std::optional<QString>> resolveNetbiosName(Clock &clock, QString address, quint16 port)
{
    QHostAddress target;
    if (!target.setAddress(address.trimmed()) || target.protocol() != QAbstractSocket::IPv4Protocol)
        co_return std::nullopt;
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(QHostAddress::AnyIPv4, 0))
        co_return std::nullopt;
    // A fresh id per query, so a late or forged answer to another query cannot name this host.
    const auto id = static_cast<quint16>(QRandomGenerator::global()->bounded(1, 0x10000));
    const Completer<std::optional<QString>> done;
    QUdpSocket *udp = socket.get();
    // The socket is also the context object, so the connection ends with it and the captured
    // pointer is not used afterwards. Connecting before the send means that a quick answer finds
    // its handler.
    QObject::connect(udp, &QUdpSocket::readyRead, udp, [udp, done, target, port, id] {
        while (udp->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = udp->receiveDatagram();
            // An IPv4 sender may be given in its IPv6-mapped form, which a plain comparison would
            // take for another host.
            const bool fromTarget
                = datagram.senderAddress().isEqual(target, QHostAddress::ConvertV4MappedToIPv4)
                && datagram.senderPort() == port;
            if (!fromTarget)
                continue;
            if (std::optional<QString> name = parseNbstatResponse(datagram.data(), id)) {
                done.safeComplete(std::move(name));
                return;
            }
        }
    });
    const TimerHandle timeout
        = clock.singleShot(NetbiosAnswerWait, udp, [done] { done.safeComplete(std::nullopt); });
    if (udp->writeDatagram(buildNbstatQuery(id), target, port) < 0)
        co_return std::nullopt;
    std::optional<QString> name = co_await done.future();
    co_return name;
}

} // namespace orvia::discovery

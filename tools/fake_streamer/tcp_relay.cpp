#include "tcp_relay.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace tcp_relay_detail {

void writeIfOpen(QTcpSocket *socket, const QByteArray &bytes)
{
    if (!bytes.isEmpty() && socket->state() == QAbstractSocket::ConnectedState)
        socket->write(bytes);
}

} // namespace tcp_relay_detail

using tcp_relay_detail::writeIfOpen;

TcpRelay::TcpRelay() = default;

TcpRelay::~TcpRelay()
{
    close();
}

bool TcpRelay::listen(
    const QHostAddress &address, quint16 port, const QHostAddress &target, quint16 targetPort)
{
    close();
    m_error.clear();
    m_target = target;
    m_targetPort = targetPort;
    m_server = std::make_unique<QTcpServer>();
    if (!m_server->listen(address, port)) {
        m_error = u"cannot listen on "_s + address.toString() + u':' + QString::number(port)
            + u": "_s + m_server->errorString();
        m_server.reset();
        return false;
    }
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] {
        while (QTcpSocket *inbound = m_server->nextPendingConnection())
            accept(inbound);
    });
    return true;
}

void TcpRelay::close()
{
    // The accepted sockets are the server's children and their outbound sockets theirs.
    m_server.reset();
}

void TcpRelay::accept(QTcpSocket *inbound)
{
    // The outbound socket is the inbound one's child: whichever way the pair ends, deleting
    // the inbound socket frees both.
    QPointer<QTcpSocket> outbound = new QTcpSocket(inbound);
    struct Pending
    {
        QByteArray bytes;
        bool inboundClosed = false;
    };
    auto pending = std::make_shared<Pending>();

    const auto finishIfBothClosed = [inbound, outbound] {
        if (inbound->state() == QAbstractSocket::UnconnectedState
            && (!outbound || outbound->state() == QAbstractSocket::UnconnectedState)) {
            inbound->deleteLater();
        }
    };

    QObject::connect(outbound, &QTcpSocket::connected, inbound, [outbound, pending] {
        writeIfOpen(outbound, pending->bytes);
        pending->bytes.clear();
        if (pending->inboundClosed)
            outbound->disconnectFromHost();
    });
    QObject::connect(inbound, &QTcpSocket::readyRead, inbound, [inbound, outbound, pending] {
        const QByteArray bytes = inbound->readAll();
        if (outbound && outbound->state() == QAbstractSocket::ConnectedState)
            writeIfOpen(outbound, bytes);
        else
            pending->bytes += bytes;
    });
    QObject::connect(outbound, &QTcpSocket::readyRead, inbound,
        [inbound, outbound] { writeIfOpen(inbound, outbound->readAll()); });
    QObject::connect(
        inbound, &QTcpSocket::disconnected, inbound, [outbound, pending, finishIfBothClosed] {
            pending->inboundClosed = true;
            if (outbound && outbound->state() == QAbstractSocket::ConnectedState)
                outbound->disconnectFromHost();
            else if (outbound && outbound->state() != QAbstractSocket::ConnectingState
                && outbound->state() != QAbstractSocket::HostLookupState)
                outbound->abort();
            finishIfBothClosed();
        });
    QObject::connect(
        outbound, &QTcpSocket::disconnected, inbound, [inbound, outbound, finishIfBothClosed] {
            writeIfOpen(inbound, outbound->readAll());
            inbound->disconnectFromHost();
            finishIfBothClosed();
        });
    QObject::connect(outbound, &QTcpSocket::errorOccurred, inbound,
        [inbound, outbound, finishIfBothClosed](QAbstractSocket::SocketError) {
            // A refused or broken target: the client sees its connection close.
            if (outbound->state() != QAbstractSocket::ConnectedState) {
                inbound->disconnectFromHost();
                finishIfBothClosed();
            }
        });
    outbound->connectToHost(m_target, m_targetPort);
}

} // namespace orvia::test

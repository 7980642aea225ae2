#pragma once

#include <QHostAddress>
#include <QString>

#include <memory>

class QTcpServer;
class QTcpSocket;

namespace orvia::test {

// Forwards every connection made to one address and port to another, byte for byte in both
// directions (TLS passes through untouched). Closing either end closes the other once what it
// sent has been written.
class TcpRelay
{
public:
    TcpRelay();
    ~TcpRelay();
    TcpRelay(const TcpRelay &) = delete;
    TcpRelay &operator=(const TcpRelay &) = delete;

    // Listens on `address`:`port` and relays to `target`:`targetPort`. False, with the reason
    // in errorString(), when the port cannot be bound.
    bool listen(
        const QHostAddress &address, quint16 port, const QHostAddress &target, quint16 targetPort);
    // Stops listening and drops every relayed connection.
    void close();

    [[nodiscard]] const QString &errorString() const { return m_error; }

private:
    void accept(QTcpSocket *inbound);

    QHostAddress m_target;
    quint16 m_targetPort = 0;
    std::unique_ptr<QTcpServer> m_server;
    QString m_error;
};

} // namespace orvia::test

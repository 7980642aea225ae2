#include "fakes/fake_streamer.h"

#include <QNetworkProxy>
#include <QTcpSocket>

namespace orvia::test {

FakeStreamer::PushAnswer FakeStreamer::pushNotification(
    quint16 port, const Json &body, const QHostAddress &app, const QHostAddress &from)
{
    const QByteArray json = toJsonBytes(body);
    const QByteArray request = "POST /device_state_noti HTTP/1.1\r\nHost: "
        + app.toString().toUtf8() + ':' + QByteArray::number(port)
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(json.size())
        + "\r\n\r\n" + json;
    return pushRaw(from.isNull() ? m_address : from, app, port, request);
}

FakeStreamer::PushAnswer FakeStreamer::pushRaw(const QHostAddress &from, const QHostAddress &to,
    quint16 port, const QByteArray &request, std::chrono::milliseconds limit)
{
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    PushAnswer answer;
    if (!socket.bind(from))
        return answer;
    QByteArray received;
    bool closed = false;
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] { socket.write(request); });
    QObject::connect(
        &socket, &QTcpSocket::readyRead, &socket, [&] { received += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [&] { closed = true; });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, [&] { closed = true; });
    socket.connectToHost(to, port);
    // Done when the peer closes or a whole answer is in.
    const auto whole = [&received] {
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QByteArray head = received.first(end).toLower();
        const qsizetype at = head.indexOf("content-length:");
        return at >= 0
            && received.size() - end - 4
            >= head.mid(at + 15).split('\r').value(0).trimmed().toLongLong();
    };
    (void)waitUntil([&] { return closed || whole(); }, limit);
    received += socket.readAll();
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return answer;
    answer.status = received.first(received.indexOf("\r\n")).split(' ').value(1).toInt();
    answer.body = received.mid(headEnd + 4);
    return answer;
}

} // namespace orvia::test

#include "data/noti/device_noti_server.h"

#include "core/clamped_number.h"
#include "core/clock.h"
#include "core/completer.h"
#include "core/delete_later.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/noti/noti_request_reader.h"

#include <QPointer>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QByteArray answer(int status, QByteArrayView body)
{
    QByteArray text = status == 200 ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 400 Bad Request\r\n";
    text += "Content-Type: text/plain; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    text += body;
    return text;
}

QString pathOf(const QByteArray &target)
{
    QByteArray path = target;
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    QString text = QString::fromUtf8(path);
    return text.startsWith(u'/') ? text : u'/' + text;
}

// Stops listening and cuts the open connections. The server and its sockets go later: this
// may run from a listener of a message that one of those sockets is still delivering.
void closeServer(std::unique_ptr<QTcpServer> server)
{
    server->close();
    for (QTcpSocket *socket : server->findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly))
        socket->abort();
    server.release()->deleteLater();
}

} // namespace ORVIA_UNIT
} // namespace

// One accepted connection: collects one request within the limits, answers it and closes.
class DeviceNotiServer::Connection : public QObject
{
public:
    Connection(DeviceNotiServer &owner, QTcpSocket *socket)
        : QObject(socket)
        , m_owner(&owner)
        , m_socket(socket)
        , m_reader(owner.m_options.maxHeaderBytes, owner.m_options.maxBodyBytes)
    {
        m_timeout = owner.m_clock.singleShot(
            owner.m_options.readTimeout, this, [this] { m_socket->abort(); });
        connect(socket, &QTcpSocket::readyRead, this, [this] { received(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::errorOccurred, socket, &QObject::deleteLater);
    }

private:
    void received()
    {
        const NotiRequestReader::Progress before = m_reader.progress();
        m_reader.append(m_socket->readAll());
        if (m_answered) {
            drain();
            return;
        }
        const NotiRequestReader::Progress now = m_reader.progress();
        if (now == NotiRequestReader::Progress::Refused) {
            reply(400);
            return;
        }
        if (before == NotiRequestReader::Progress::Head && now != before) {
            const QString sender
                = DeviceNotiMessage::normalizeIp(m_socket->peerAddress().toString());
            // Anything but a POST, and anything from a sender not believed, is answered
            // without reading its body.
            if (m_reader.method() != "POST" || !m_owner->believes(sender)) {
                reply(200);
                return;
            }
        }
        if (now != NotiRequestReader::Progress::Complete)
            return;
        QPointer<Connection> self(this);
        const bool read = m_owner->publish(m_reader.target(), m_reader.body(), *m_socket);
        if (self)
            reply(read ? 200 : 400);
    }

    void reply(int status)
    {
        m_answered = true;
        m_socket->write(ORVIA_UNIT::answer(status, status == 200 ? "ok" : "Bad payload"));
        // A body not read yet is taken and dropped before closing: closing on unread bytes
        // resets the connection, and the sender would lose the answer.
        drain();
    }

    void drain()
    {
        if (m_reader.unreadBodyBytes() > 0)
            return;
        m_timeout.cancel();
        m_socket->disconnectFromHost();
    }

    QPointer<DeviceNotiServer> m_owner;
    QTcpSocket *m_socket;
    TimerHandle m_timeout;
    NotiRequestReader m_reader;
    bool m_answered = false;
};

DeviceNotiServer::DeviceNotiServer(Clock &clock, QObject *parent)
    : DeviceNotiServer(clock, Options{}, parent)
{ }

DeviceNotiServer::DeviceNotiServer(Clock &clock, Options options, QObject *parent)
    : QObject(parent), m_clock(clock), m_options(std::move(options))
{
    qRegisterMetaType<DeviceNotiMessage>();
}

DeviceNotiServer::~DeviceNotiServer() = default;

void DeviceNotiServer::setTrustedSender(std::function<std::optional<QString>()> connectedAddress)
{
    m_trustedSender = std::move(connectedAddress);
}

bool DeviceNotiServer::believes(const QString &sender) const
{
    if (!m_trustedSender)
        return true;
    const QString trusted = DeviceNotiMessage::normalizeIp(m_trustedSender());
    return !trusted.isEmpty() && trusted.compare(sender, Qt::CaseInsensitive) == 0;
}

DeviceNotiBindResult DeviceNotiServer::listenOn(const QList<int> &ports)
{
    for (auto it = m_servers.begin(); it != m_servers.end();) {
        if (ports.contains(it->first)) {
            ++it;
            continue;
        }
        ORVIA_UNIT::closeServer(std::move(it->second));
        it = m_servers.erase(it);
    }
    DeviceNotiBindResult result;
    for (const int port : ports) {
        const bool bound = std::any_of(m_servers.cbegin(), m_servers.cend(),
            [port](const auto &entry) { return entry.first == port; });
        if (bound || port <= 0 || port > 65535)
            continue;
        auto server = std::make_unique<QTcpServer>();
        if (!server->listen(m_options.bindAddress, quint16(port))) {
            if (server->serverError() == QAbstractSocket::AddressInUseError)
                result.addressInUse = true;
            continue;
        }
        QTcpServer *raw = server.get();
        connect(raw, &QTcpServer::newConnection, this, [this, raw] { accept(raw); });
        m_servers.emplace_back(port, std::move(server));
    }
    result.boundPorts = this->ports();
    return result;
}

void DeviceNotiServer::stop()
{
    for (auto &entry : m_servers)
        ORVIA_UNIT::closeServer(std::move(entry.second));
    m_servers.clear();
}

QSet<int> DeviceNotiServer::ports() const
{
    QSet<int> bound;
    for (const auto &entry : m_servers)
        bound.insert(entry.first);
    return bound;
}

void DeviceNotiServer::accept(QTcpServer *server)
{
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        if (!admits(*server, *socket)) {
            // Out of the server's children at once: closed sockets hold no place.
            socket->setParent(nullptr);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new Connection(*this, socket);
    }
}

// Only the believed sender, and this PC itself (the self-test, which connects to the address it
// comes from), are read at all: anyone else is closed at once, before it can hold a place for
// the read time-out. Each of those senders has a budget of its own within the port's, so a
// crowd from one address cannot take the streamer's places.
bool DeviceNotiServer::admits(const QTcpServer &server, const QTcpSocket &socket) const
{
    const QHostAddress peer = socket.peerAddress();
    const QString sender = DeviceNotiMessage::normalizeIp(peer.toString());
    if (!peer.isEqual(socket.localAddress(), QHostAddress::TolerantConversion) && !believes(sender))
        return false;
    // The new socket is among the server's children already.
    const QList<QTcpSocket *> open = server.findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly);
    if (open.size() > m_options.maxConnections)
        return false;
    const auto fromSender
        = std::count_if(open.cbegin(), open.cend(), [&peer](const QTcpSocket *other) {
              return other->peerAddress().isEqual(peer, QHostAddress::TolerantConversion);
          });
    return fromSender <= m_options.maxConnectionsPerSender;
}

bool DeviceNotiServer::publish(
    const QByteArray &target, const QByteArray &body, const QTcpSocket &socket)
{
    const QString rawSender = socket.peerAddress().toString();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(body);
    std::optional<Json> decoded;
    if (!utf8.hasError() && !text.isEmpty())
        decoded = parseJson(body);
    if (utf8.hasError() || (!text.isEmpty() && !decoded)) {
        const QString tag
            = u"deviceNotiServer.handle("_s + (rawSender.isEmpty() ? u"?"_s : rawSender) + u')';
        Logging::caught(
            tag, utf8.hasError() ? u"body is not UTF-8"_s : u"body is not JSON"_s, QString());
        return false;
    }
    DeviceNotiMessage message{
        .path = ORVIA_UNIT::pathOf(target), .remoteIp = DeviceNotiMessage::normalizeIp(rawSender)};
    if (decoded && decoded->is_object()) {
        message.payload = std::move(*decoded);
        message.messageType = memberText(message.payload, "messageType");
    }
    if (message.messageType != u"selftest"_s)
        Q_EMIT messageReceived(message);
    return true;
}

namespace {
namespace ORVIA_UNIT {

// One self-test request to `host`:`port`; true on a 200 answer within the limits.
QCoro::Task<bool> selfTest(
    Clock &clock, QHostAddress host, int port, std::chrono::milliseconds limit)
{
    DeleteLaterPtr<QTcpSocket> socket(new QTcpSocket);
    QTcpSocket *raw = socket.get();
    const Completer<bool> passed;
    QByteArray received;
    TimerHandle timer = clock.singleShot(limit, raw, [passed] { passed.safeComplete(false); });
    QObject::connect(raw, &QTcpSocket::connected, raw, [raw, &timer, &clock, limit, passed] {
        timer = clock.singleShot(limit, raw, [passed] { passed.safeComplete(false); });
        const QByteArray body = R"({"messageType":"selftest"})";
        raw->write("POST /selftest HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                   "Content-Type: application/json; charset=utf-8\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    });
    QObject::connect(raw, &QTcpSocket::readyRead, raw, [raw, &received, passed] {
        received += raw->readAll();
        if (const qsizetype end = received.indexOf("\r\n"); end >= 0)
            passed.safeComplete(received.first(end).split(' ').value(1) == "200");
    });
    QObject::connect(
        raw, &QTcpSocket::errorOccurred, raw, [passed] { passed.safeComplete(false); });
    raw->connectToHost(host, quint16(port));
    QCoro::Task<bool> waiting = passed.future();
    const bool ok = co_await std::move(waiting);
    timer.cancel();
    raw->disconnect();
    raw->abort();
    co_return ok;
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<bool> DeviceNotiServer::probe()
{
    QList<int> order;
    for (const auto &entry : m_servers)
        order.append(entry.first);
    if (order.isEmpty())
        co_return false;
    const QHostAddress host = m_options.bindAddress == QHostAddress(QHostAddress::AnyIPv4)
        ? QHostAddress(QHostAddress::LocalHost)
        : m_options.bindAddress;
    QPointer self(this);
    for (const int port : std::as_const(order)) {
        QCoro::Task<bool> testing
            = ORVIA_UNIT::selfTest(m_clock, host, port, m_options.selfTestTimeout);
        const bool passed = co_await std::move(testing);
        if (!self || !passed)
            co_return false;
    }
    co_return true;
}

std::optional<int> DeviceNotiServer::acceptedNamedPort(const Json *value, const QSet<int> &ownPorts)
{
    if (!value)
        return std::nullopt;
    std::optional<qint64> number;
    if (value->is_number_integer())
        number = clampedInteger(*value);
    else if (value->is_number_float() && value->get<double>() == std::trunc(value->get<double>()))
        number = clampedInteger(*value);
    else if (value->is_string())
        number = parseIntegerText(lenientTextForm(*value));
    if (!number || *number < 1024 || *number > 65535 || ownPorts.contains(int(*number)))
        return std::nullopt;
    return int(*number);
}

} // namespace orvia

#include "moc_device_noti_server.cpp"

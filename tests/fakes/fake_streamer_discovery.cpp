/*
 * Answers UDP search datagrams and HTTP or HTTPS device-name requests from one shared payload, so
 * both give the same record unless a test overrides a reply. start() binds the UDP socket and a
 * TCP listener; the listener turns an accepted descriptor into a QSslSocket and passes its bytes
 * to serve(), which parses one request, records it, and either writes the answer at once or parks
 * the socket until the test releases it. The sockets are direct children of the fake, which is how
 * stop() finds them. Both servers work by signals, so the test must run an event loop.
 */
#include "fake_streamer_discovery.h"

#include <memory>

#include <QNetworkDatagram>
#include <QSocketNotifier>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QUdpSocket>

#include <sys/socket.h>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace fake_discovery_detail {

constexpr quint16 SearchPort = 8888;
constexpr quint16 ControlPort = 9283;

} // namespace fake_discovery_detail

// State of one accepted socket, gathered over as many reads as the request takes. A connection
// carries one request: once answered is set, later bytes are ignored.
struct FakeStreamerDiscovery::Connection
{
    QSslSocket *socket = nullptr;
    bool tls = false;
    QByteArray buffer;
    bool answered = false;
};

class FakeStreamerDiscovery::Listener final : public QTcpServer
{
public:
    explicit Listener(FakeStreamerDiscovery *owner) : m_owner(owner) { }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        const Scheme scheme = m_owner->m_options.scheme;
        if (scheme == Scheme::Https || scheme == Scheme::Http) {
            accept(descriptor, scheme == Scheme::Https);
            return;
        }
        // Looks at the first byte without taking it: a TLS handshake begins with 0x16.
        auto *notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier, descriptor] {
            // Switched off first, since the socket that adopts this descriptor watches it with a
            // notifier of its own. The peek below gives 0 when the client closed without sending;
            // that counts as not TLS.
            notifier->setEnabled(false);
            notifier->deleteLater();
            char first = 0;
            const auto peeked = ::recv(int(descriptor), &first, 1, MSG_PEEK);
            const bool tls = peeked == 1 && first == 0x16;
            if (tls && m_owner->m_options.scheme == Scheme::PlainDroppingTls) {
                // A temporary socket takes over the descriptor so that abort() closes it; nothing
                // else owns it at this point.
                QTcpSocket dropped;
                if (dropped.setSocketDescriptor(descriptor))
                    dropped.abort();
                return;
            }
            accept(descriptor, tls);
        });
    }

private:
    void accept(qintptr descriptor, bool tls)
    {
        // A child of the fake, not of the listener: destroying the listener leaves accepted
        // connections to stop().
        auto *socket = new QSslSocket(m_owner);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // The connection lives as long as the socket's own read handler, which Qt drops with
        // the socket however the socket goes.
        auto connection = std::make_shared<Connection>(Connection{socket, tls, {}, false});
        connect(socket, &QSslSocket::readyRead, socket, [this, connection] {
            connection->buffer += connection->socket->readAll();
            m_owner->serve(connection.get());
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // A client's close can raise both signals; repeated deleteLater() calls still delete the
        // socket once.
        connect(socket, &QSslSocket::errorOccurred, socket, [socket] { socket->deleteLater(); });
        if (tls) {
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setLocalCertificateChain(
                QList<QSslCertificate>{m_owner->m_certificate.certificate}
                + m_owner->m_certificate.chain);
            configuration.setPrivateKey(m_owner->m_certificate.key);
            configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
            socket->setSslConfiguration(configuration);
            socket->startServerEncryption();
        }
    }

    FakeStreamerDiscovery *m_owner;
};

FakeStreamerDiscovery::FakeStreamerDiscovery(QObject *parent)
    : FakeStreamerDiscovery(Options(), parent)
{ }

FakeStreamerDiscovery::FakeStreamerDiscovery(Options options, QObject *parent)
    : QObject(parent), m_options(options)
{
    m_payload = Json{{"deviceName", "Living Room"}, {"deviceType", "TK720"},
        {"deviceVersion", "3.2.1"}, {"deviceID", "AA:BB:CC:00:11:22"}, {"apiVersion", 9}};
}

FakeStreamerDiscovery::~FakeStreamerDiscovery()
{
    stop();
}

// Restarting is allowed, as the first step stops what ran before. Each failed bind ends in stop()
// too, so a false result leaves neither port bound. A new CA is made on each start that passes the
// address check: read caCertificate() after start(), not before.
bool FakeStreamerDiscovery::start(const QHostAddress &address)
{
    stop();
    if (address.isNull() || address == QHostAddress(QHostAddress::AnyIPv4)
        || address == QHostAddress(QHostAddress::Any)
        || address == QHostAddress(QHostAddress::AnyIPv6)) {
        return false;
    }
    m_address = address;
    m_payload["deviceIP"] = toStd(address.toString());
    m_ca = std::make_unique<TestCa>(u"Orvia Discovery Test Root"_s);
    m_certificate = m_options.trustedCertificate
        ? m_ca->issue(u"orvia-streamer.local"_s, {u"orvia-streamer.local"_s}, {address})
        : TestCa::selfSigned(u"orvia-streamer.local"_s, {}, {address});
    if (m_options.udp) {
        m_udp = std::make_unique<QUdpSocket>();
        if (!m_udp->bind(address, fake_discovery_detail::SearchPort)) {
            stop();
            return false;
        }
        connect(m_udp.get(), &QUdpSocket::readyRead, this, [this] { readDatagrams(); });
    }
    m_tcp = std::make_unique<Listener>(this);
    if (!m_tcp->listen(address, fake_discovery_detail::ControlPort)) {
        stop();
        return false;
    }
    return true;
}

void FakeStreamerDiscovery::stop()
{
    if (m_tcp)
        m_tcp->close();
    m_tcp.reset();
    m_udp.reset();
    const auto sockets = findChildren<QSslSocket *>(Qt::FindDirectChildrenOnly);
    // Handlers are cut before abort(), whose signals would otherwise run them during the loop.
    // Held answers, recorded requests and the search count are kept.
    for (QSslSocket *socket : sockets) {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
}

void FakeStreamerDiscovery::setDeviceNameReply(int status, QByteArray body)
{
    m_deviceNameReply = std::make_pair(status, std::move(body));
}

QSslCertificate FakeStreamerDiscovery::caCertificate() const
{
    return m_ca ? m_ca->certificate() : QSslCertificate();
}

QStringList FakeStreamerDiscovery::mdnsTxt() const
{
    QStringList txt;
    // A key that a test removed or gave a non-text value is left out.
    for (const char *key : {"deviceIP", "deviceName", "deviceType", "deviceVersion", "deviceID"}) {
        const auto found = m_payload.find(key);
        if (found != m_payload.end() && found->is_string())
            txt.append(QString::fromLatin1(key) + u'=' + fromStd(found->get<std::string>()));
    }
    // Absent from the default payload, so the attribute shows only once a test adds a boolean.
    const auto https = m_payload.find("isHttps");
    if (https != m_payload.end() && https->is_boolean())
        txt.append(https->get<bool>() ? u"isHttps=true"_s : u"isHttps=false"_s);
    return txt;
}

void FakeStreamerDiscovery::readDatagrams()
{
    // Reads until none is pending, since one readyRead may stand for several datagrams.
    while (m_udp && m_udp->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_udp->receiveDatagram();
        if (datagram.data() != "SEARCH_DEVICE")
            continue;
        ++m_searches;
        const QByteArray reply = m_udpReply.value_or(toJsonBytes(m_payload));
        m_udp->writeDatagram(reply, datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

// Runs after each read and returns early until the header block and the whole body are in the
// buffer.
void FakeStreamerDiscovery::serve(Connection *connection)
{
    if (connection->answered)
        return;
    const qsizetype headerEnd = connection->buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = connection->buffer.first(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    qsizetype length = 0;
    QByteArray contentType;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.first(colon).trimmed().toLower();
        const QByteArray value = line.sliced(colon + 1).trimmed();
        if (name == "content-length")
            length = value.toLongLong();
        else if (name == "content-type")
            contentType = value;
    }
    // The 4 is the blank-line separator. With the headers ending at 120 and a Content-Length of
    // 15, it waits for 139 bytes.
    if (connection->buffer.size() < headerEnd + 4 + length)
        return;
    connection->answered = true;
    DeviceNameRequest request{connection->tls, requestLine.value(0), requestLine.value(1),
        contentType, connection->buffer.mid(headerEnd + 4, length)};
    m_requests.append(request);
    // A complete request is held whatever its path. The QPointer in the entry becomes null if the
    // client goes away first.
    if (m_hold) {
        m_held.append({connection->socket, request});
        return;
    }
    connection->socket->write(answerTo(request));
    connection->socket->disconnectFromHost();
}

// Built when the answer is sent, so a held request gets the payload and reply override as they
// stand at its release.
QByteArray FakeStreamerDiscovery::answerTo(const DeviceNameRequest &request) const
{
    int status = 404;
    QByteArray body = "{}";
    if (request.method == "POST" && request.path == "/device_name") {
        if (m_deviceNameReply) {
            status = m_deviceNameReply->first;
            body = m_deviceNameReply->second;
        } else {
            status = 200;
            body = toJsonBytes(Json{{"data", m_payload}});
        }
    }
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n"
        + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

void FakeStreamerDiscovery::releaseHeldAnswer(int index)
{
    // The entry stays in the list, so the indexes of later ones do not shift. The index must be
    // below heldAnswers().
    const auto &[socket, request] = m_held.at(index);
    if (socket) {
        socket->write(answerTo(request));
        socket->disconnectFromHost();
    }
}

void FakeStreamerDiscovery::dropHeldAnswer(int index)
{
    if (const QPointer<QSslSocket> &socket = m_held.at(index).first)
        socket->abort();
}

} // namespace orvia::test

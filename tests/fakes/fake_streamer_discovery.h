#pragma once

#include "core/json.h"
#include "fakes/test_ca.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class QSslSocket;
class QTcpServer;
class QUdpSocket;

namespace orvia::test {

// The discovery side of a streamer: it answers the "SEARCH_DEVICE" datagram on UDP port 8888
// and POST "/device_name" on the control port 9283 with its device payload, and gives the TXT
// attributes it would announce over mDNS. It binds one address of the test's choosing (a
// loopback address, or one of a network namespace the test made), never the wildcard.
class FakeStreamerDiscovery : public QObject
{
public:
    enum class Scheme {
        Https, // TLS on 9283, as streamers ship
        Http, // plain HTTP on 9283
        // Either on the same port, by what the client sends first: a host that would answer a
        // plain request after refusing TLS.
        Both,
        // Plain HTTP on 9283, and a TLS handshake is cut at its first byte (no certificate,
        // no error the client could check): what a box in the path that strips HTTPS does.
        PlainDroppingTls,
    };

    struct Options
    {
        Scheme scheme = Scheme::Https;
        // The certificate of the fake's own CA (caCertificate()); false: a self-signed one that
        // no client trusts.
        bool trustedCertificate = true;
        bool udp = true;
    };

    struct DeviceNameRequest
    {
        bool tls = false;
        QByteArray method;
        QByteArray path;
        QByteArray contentType;
        QByteArray body;
    };

    explicit FakeStreamerDiscovery(QObject *parent = nullptr);
    explicit FakeStreamerDiscovery(Options options, QObject *parent = nullptr);
    ~FakeStreamerDiscovery() override;

    // Binds UDP 8888 (unless off) and TCP 9283 on `address`; false when either is taken or the
    // address is the wildcard.
    bool start(const QHostAddress &address);
    void stop();

    // From the next connection on.
    void setScheme(Scheme scheme) { m_options.scheme = scheme; }

    [[nodiscard]] QHostAddress address() const { return m_address; }
    [[nodiscard]] QString ip() const { return m_address.toString(); }

    // The device payload: "deviceIP" (the bound address), "deviceName", "deviceType",
    // "deviceVersion", "deviceID", "apiVersion". Tests change it freely.
    [[nodiscard]] Json &payload() { return m_payload; }

    // The UDP answer's bytes; unset: the payload as JSON text.
    void setUdpReply(std::optional<QByteArray> bytes) { m_udpReply = std::move(bytes); }
    // The "/device_name" answer; unset: 200 with {"data": payload}.
    void setDeviceNameReply(int status, QByteArray body);

    // Held: each "/device_name" request is recorded and then waits until the test answers it
    // (releaseHeldAnswer) or cuts its connection (dropHeldAnswer), by its index among the held
    // requests, oldest first.
    void holdDeviceNameAnswers(bool hold) { m_hold = hold; }
    [[nodiscard]] int heldAnswers() const { return int(m_held.size()); }
    void releaseHeldAnswer(int index);
    void dropHeldAnswer(int index);

    [[nodiscard]] int searchDatagrams() const { return m_searches; }
    [[nodiscard]] const QList<DeviceNameRequest> &deviceNameRequests() const { return m_requests; }

    // The CA that issued the HTTPS certificate (when trusted).
    [[nodiscard]] QSslCertificate caCertificate() const;

    // The TXT attributes of its mDNS service: "deviceIP", "deviceName", "deviceType",
    // "deviceVersion", "deviceID", as "key=value" texts.
    [[nodiscard]] QStringList mdnsTxt() const;

private:
    class Listener;
    struct Connection;

    void readDatagrams();
    void serve(Connection *connection);
    [[nodiscard]] QByteArray answerTo(const DeviceNameRequest &request) const;

    Options m_options;
    QHostAddress m_address;
    Json m_payload = Json::object();
    std::optional<QByteArray> m_udpReply;
    std::optional<std::pair<int, QByteArray>> m_deviceNameReply;
    int m_searches = 0;
    QList<DeviceNameRequest> m_requests;
    bool m_hold = false;
    QList<std::pair<QPointer<QSslSocket>, DeviceNameRequest>> m_held;
    std::unique_ptr<TestCa> m_ca;
    TestCertificate m_certificate;
    std::unique_ptr<QUdpSocket> m_udp;
    std::unique_ptr<Listener> m_tcp;
};

} // namespace orvia::test

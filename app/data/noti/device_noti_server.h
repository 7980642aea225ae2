#pragma once

#include "core/json.h"
#include "data/noti/device_noti_message.h"

#include <QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace orvia {

class Clock;

// What one binding pass left bound.
struct DeviceNotiBindResult
{
    QSet<int> boundPorts = {};
    // At least one port of the pass was taken by another listener.
    bool addressInUse = false;

    friend bool operator==(const DeviceNotiBindResult &, const DeviceNotiBindResult &) = default;
};

// Receives the notifications the streamer pushes: plain HTTP/1.1 requests on a few ports of
// this PC. Every POST becomes a DeviceNotiMessage on messageReceived(); which ports to hold,
// and what a message means, are the caller's business.
//
// Each request is bounded: its header and its body (maxBodyBytes; larger gets 400 and the
// connection closes) and the time it may take to arrive (readTimeout, after which the
// connection is cut without an answer). Only the sender named by the trusted-sender getter is
// believed: a connection from any other address is closed at once, unread, except this PC's
// own (the self-test), whose requests are answered "ok" and published nowhere. Answers are 200
// "ok", or 400 "Bad payload" for a POST body that is not UTF-8 JSON.
class DeviceNotiServer : public QObject
{
    Q_OBJECT

public:
    // The two ports the app always asks for, in the order it binds them.
    static constexpr int PrimaryPort = 9001;
    static constexpr int SecondaryPort = 9284;

    struct Options
    {
        // Every IPv4 interface; tests bind a loopback address.
        QHostAddress bindAddress = QHostAddress(QHostAddress::AnyIPv4);
        qsizetype maxHeaderBytes = 16 * 1024;
        qsizetype maxBodyBytes = 64 * 1024;
        std::chrono::milliseconds readTimeout{5'000};
        // Each phase of the self-test: connecting, then sending and reading the status.
        std::chrono::milliseconds selfTestTimeout{1'000};
        // Open connections per port, and from one sender; one more is closed at once.
        int maxConnections = 32;
        int maxConnectionsPerSender = 8;
    };

    // `clock` times requests and self-tests and must outlive the server.
    explicit DeviceNotiServer(Clock &clock, QObject *parent = nullptr);
    DeviceNotiServer(Clock &clock, Options options, QObject *parent = nullptr);
    ~DeviceNotiServer() override;

    // Returns the address the app believes (the connected streamer's), or none while no
    // streamer is connected, when every sender is ignored. Unset, every sender is believed.
    void setTrustedSender(std::function<std::optional<QString>()> connectedAddress);

    // Makes the bound ports equal to `ports` as far as binding succeeds, binding in the given
    // order: ports left out are closed (their connections cut), ports already bound are kept,
    // new ones are bound. Never fails.
    DeviceNotiBindResult listenOn(const QList<int> &ports);
    // Closes every port at once; messageReceived keeps its listeners for a later listenOn.
    void stop();
    // True when at least one port is bound and each answers a loopback self-test with 200,
    // tried in binding order up to the first that fails.
    [[nodiscard]] QCoro::Task<bool> probe();

    [[nodiscard]] QSet<int> ports() const;
    [[nodiscard]] bool isRunning() const { return !m_servers.empty(); }

    // The port the streamer names in its answer to the app's announcement ("port": an integer,
    // a number or numeric text), accepted only in 1024..65535 and outside `ownPorts` (ports
    // this app already uses for something else); none otherwise.
    [[nodiscard]] static std::optional<int> acceptedNamedPort(
        const Json *value, const QSet<int> &ownPorts);

Q_SIGNALS:
    void messageReceived(const orvia::DeviceNotiMessage &message);

private:
    Q_DISABLE_COPY_MOVE(DeviceNotiServer)

    class Connection;

    void accept(QTcpServer *server);
    [[nodiscard]] bool admits(const QTcpServer &server, const QTcpSocket &socket) const;
    [[nodiscard]] bool believes(const QString &sender) const;
    // Reads one complete POST; false when the body is not UTF-8 JSON.
    bool publish(const QByteArray &target, const QByteArray &body, const QTcpSocket &socket);

    Clock &m_clock;
    Options m_options;
    std::function<std::optional<QString>()> m_trustedSender;
    std::vector<std::pair<int, std::unique_ptr<QTcpServer>>> m_servers;
};

} // namespace orvia

Q_DECLARE_METATYPE(orvia::DeviceNotiMessage)

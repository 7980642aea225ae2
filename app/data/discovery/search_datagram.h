#pragma once

#include "core/clock.h"
#include "core/json.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class QObject;
class QUdpSocket;

namespace orvia::discovery {

// The search broadcast that streamers and amplifiers both answer: the datagram
// "SEARCH_DEVICE" to UDP port 8888, sent again every 600 ms while a search runs.
inline constexpr quint16 SearchPort = 8888;
inline constexpr std::chrono::milliseconds SearchResendInterval{600};

// The socket of one search: it sends the datagram and hands on each answer that reads as a
// JSON object (lenient UTF-8, a non-null "data" member unwrapped), with the IPv4 address it
// came from. Closing it from inside an answer handler is safe.
class SearchSocket
{
public:
    using AnswerHandler = std::function<void(const Json &payload, const QString &sender)>;

    SearchSocket();
    ~SearchSocket();
    SearchSocket(const SearchSocket &) = delete;
    SearchSocket &operator=(const SearchSocket &) = delete;

    // Binds `address` on a free port; answers reach `onAnswer` while `context` lives. The
    // socket's error text when it cannot bind.
    [[nodiscard]] std::optional<QString> open(
        const QHostAddress &address, QObject *context, AnswerHandler onAnswer);
    [[nodiscard]] bool isOpen() const { return bool(m_socket); }
    // To port 8888 of every target that is an address, now and every 600 ms of `clock` until
    // closed. "255.255.255.255" goes once by each of `limitedBroadcastInterfaces` (system
    // interface indexes) when there are any, else once where the routes send it.
    void sendRepeatedly(
        QStringList targets, Clock &clock, QList<int> limitedBroadcastInterfaces = {});
    void close();

private:
    void readAnswers();
    void send();

    std::unique_ptr<QUdpSocket> m_socket;
    AnswerHandler m_onAnswer;
    QStringList m_targets;
    QList<int> m_limitedBroadcastInterfaces;
    TimerHandle m_resend;
};

} // namespace orvia::discovery

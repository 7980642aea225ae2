#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>

class QUdpSocket;

namespace orvia::test {

class FakeStreamer;

// The streamer's channel for cover art embedded in media files, on a private test network's
// address: a request datagram "opn:0,<file on the device>" on UDP port 51054 is answered to
// the sender's port 51053 with {"filename": <the file>, "path": <its album's picture>} for a
// file of the streamer's library, {"filename": <the file>} for any other.
class EmbeddedArtChannel : public QObject
{
public:
    // `streamer` must outlive this object.
    explicit EmbeddedArtChannel(FakeStreamer &streamer);
    ~EmbeddedArtChannel() override;

    // Binds port 51054 of `lanAddress` (198.18.0.0/15 only); false when it cannot.
    bool start(const QHostAddress &lanAddress);
    [[nodiscard]] int answered() const { return m_answered; }

    // The answer to one request datagram; empty for a datagram that is no request.
    [[nodiscard]] QByteArray answerTo(const QByteArray &request) const;

private:
    void receive();

    FakeStreamer &m_streamer;
    std::unique_ptr<QUdpSocket> m_socket;
    int m_answered = 0;
};

} // namespace orvia::test

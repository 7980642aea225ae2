#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QUdpSocket;

namespace orvia {

// The streamer's answer to a request for a file's embedded cover art. At least one of the two
// is non-empty.
struct OrviaThumbUdpMessage
{
    std::optional<QString> filename = {}; // the media file, as the streamer writes it
    std::optional<QString> path = {}; // the streamer's path of the extracted picture, if any

    friend bool operator==(const OrviaThumbUdpMessage &, const OrviaThumbUdpMessage &) = default;
};

// The channel to the streamer for cover art embedded in media files: a request datagram to
// the streamer's UDP port 51054, answers on this PC's UDP port 51053. Nothing here reports a
// failure: a taken port, a bad address or a malformed answer just gives no answer.
class OrviaThumbUdp : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~OrviaThumbUdp() override;

    // Binds both sockets once; true when they are bound. A failed binding is tried again on
    // the next call.
    virtual bool ensureListening() = 0;
    // Asks `deviceAddress` (a numeric IP address) for the art of `path` on the streamer. Both
    // are trimmed; nothing is sent when either is empty.
    virtual void requestEmbeddedArt(const QString &deviceAddress, const QString &path) = 0;

Q_SIGNALS:
    // Every answer, to every listener connected at the time.
    void messageReceived(const orvia::OrviaThumbUdpMessage &message);

private:
    Q_DISABLE_COPY_MOVE(OrviaThumbUdp)
};

// The channel over two UDP sockets on every IPv4 interface. Answers are accepted only from the
// connected streamer: any host on the LAN can send datagrams to the port, and a forged answer
// would put its picture on the screen.
class IoOrviaThumbUdp final : public OrviaThumbUdp
{
    Q_OBJECT

public:
    // `connectedStreamer`: the connected streamer's address, none or empty when there is none.
    explicit IoOrviaThumbUdp(
        std::function<std::optional<QString>()> connectedStreamer, QObject *parent = nullptr);
    ~IoOrviaThumbUdp() override;

    bool ensureListening() override;
    void requestEmbeddedArt(const QString &deviceAddress, const QString &path) override;

private:
    void receive();

    std::function<std::optional<QString>()> m_connectedStreamer;
    std::unique_ptr<QUdpSocket> m_receiver;
    std::unique_ptr<QUdpSocket> m_sender;
};

[[nodiscard]] std::unique_ptr<OrviaThumbUdp> createOrviaThumbUdp(
    std::function<std::optional<QString>()> connectedStreamer);

// The request datagram for a file path on the streamer.
[[nodiscard]] QByteArray thumbRequestDatagram(const QString &path);
// An answer datagram read as a message; none when it is not a JSON object or names nothing.
[[nodiscard]] std::optional<OrviaThumbUdpMessage> parseThumbAnswer(const QByteArray &datagram);

} // namespace orvia

/*
 * Answers UDP requests for the cover of a media file out of the fake streamer's library. start()
 * binds the socket and connects it to receive(), which passes each datagram to answerTo() and
 * sends back what that returns. An empty answer means that nothing is sent.
 */
#include "embedded_art_udp.h"

#include "core/json.h"
#include "fakes/fake_streamer.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

constexpr quint16 RequestPort = 51054;
constexpr quint16 AnswerPort = 51053;

} // namespace ORVIA_UNIT
} // namespace

EmbeddedArtChannel::EmbeddedArtChannel(FakeStreamer &streamer) : m_streamer(streamer)
{ }

EmbeddedArtChannel::~EmbeddedArtChannel() = default;

bool EmbeddedArtChannel::start(const QHostAddress &lanAddress)
{
    if (!lanAddress.isInSubnet(QHostAddress(u"198.18.0.0"_s), 15))
        return false;
    // The socket becomes a member only once it is bound, so a failed start leaves m_socket as it
    // was.
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(lanAddress, ORVIA_UNIT::RequestPort))
        return false;
    connect(socket.get(), &QUdpSocket::readyRead, this, &EmbeddedArtChannel::receive);
    m_socket = std::move(socket);
    return true;
}

QByteArray EmbeddedArtChannel::answerTo(const QByteArray &request) const
{
    // The prefix is six characters long, hence mid(6) below.
    if (!request.startsWith("opn:0,"))
        return {};
    const QString file = QString::fromUtf8(request.mid(6)).trimmed();
    if (file.isEmpty())
        return {};
    // The device's own form of a library path.
    QString path = file;
    // The prefix is 14 characters long: "/mnt/media_rw/A1/x.flac" becomes "/storage/A1/x.flac",
    // the form the library's tracks are compared in.
    if (path.startsWith(u"/mnt/media_rw/"_s))
        path = u"/storage/"_s + path.mid(14);
    // Echoes the file as it was asked for, not the rewritten path.
    Json answer{{"filename", file.toStdString()}};
    for (const Json &album : m_streamer.state().albums) {
        for (const Json &track : album.value("tracks", Json::array())) {
            const QString trackPath = QString::fromStdString(track.value("#pat", std::string()))
                + QString::fromStdString(track.value("#ptp", std::string()));
            if (trackPath == path) {
                answer["path"] = "/v1/albumarts/" + album.value("#abi", std::string()) + "/0";
                return QByteArray::fromStdString(answer.dump());
            }
        }
    }
    return QByteArray::fromStdString(answer.dump());
}

void EmbeddedArtChannel::receive()
{
    // Drains the socket, because readyRead is not emitted again while a datagram is left unread.
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        const QByteArray answer = answerTo(datagram.data());
        if (answer.isEmpty())
            continue;
        m_socket->writeDatagram(answer, datagram.senderAddress(), ORVIA_UNIT::AnswerPort);
        ++m_answered;
    }
}

} // namespace orvia::test

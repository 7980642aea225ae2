/*
 * Asks a streamer over UDP for the cover art embedded in a media file and emits its answers as
 * messages. A request opens both sockets on first use, maps the file path to the streamer's own
 * and sends one datagram. Answers arrive independently through the receiver's readyRead signal,
 * pass a sender check and a JSON check, and are emitted without being matched to a request.
 * Listeners therefore have to compare the message's filename themselves.
 */
#include "data/discovery/cover_art_udp.h"

#include "core/json.h"
#include "core/lenient_json.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr quint16 AnswerPort = 51053;
constexpr quint16 RequestPort = 51054;

} // namespace ORVIA_UNIT
} // namespace

OrviaThumbUdp::~OrviaThumbUdp() = default;

IoOrviaThumbUdp::IoOrviaThumbUdp(
    std::function<std::optional<QString>()> connectedStreamer, QObject *parent)
    : OrviaThumbUdp(parent), m_connectedStreamer(std::move(connectedStreamer))
{ }

// Defined here because the header only forward-declares QUdpSocket, and deleting the two sockets
// needs the complete type.
IoOrviaThumbUdp::~IoOrviaThumbUdp() = default;

std::unique_ptr<OrviaThumbUdp> createOrviaThumbUdp(
    std::function<std::optional<QString>()> connectedStreamer)
{
    return std::make_unique<IoOrviaThumbUdp>(std::move(connectedStreamer));
}

bool IoOrviaThumbUdp::ensureListening()
{
    if (m_receiver && m_sender)
        return true;
    auto receiver = std::make_unique<QUdpSocket>();
    auto sender = std::make_unique<QUdpSocket>();
    if (!receiver->bind(
            QHostAddress::AnyIPv4, ORVIA_UNIT::AnswerPort, QAbstractSocket::ShareAddress)
        || !sender->bind(QHostAddress::AnyIPv4, 0))
        return false;
    // The members are set only after both binds succeeded. On a failure the local sockets close
    // again, so the next call starts afresh instead of finding one half bound.
    connect(receiver.get(), &QUdpSocket::readyRead, this, &IoOrviaThumbUdp::receive);
    m_receiver = std::move(receiver);
    m_sender = std::move(sender);
    return true;
}

void IoOrviaThumbUdp::requestEmbeddedArt(const QString &deviceAddress, const QString &path)
{
    const QString device = deviceAddress.trimmed();
    const QString file = path.trimmed();
    // ensureListening() comes last, so an empty argument opens no socket, and before the send, so
    // the answer port is bound by the time the streamer replies.
    if (device.isEmpty() || file.isEmpty() || !ensureListening())
        return;
    // Host names are not resolved: a request to one is dropped like any other failed send.
    const QHostAddress target(device);
    if (target.isNull())
        return;
    m_sender->writeDatagram(thumbRequestDatagram(file), target, ORVIA_UNIT::RequestPort);
}

void IoOrviaThumbUdp::receive()
{
    // Drains the whole queue, since one readyRead may stand for several datagrams. The connected
    // streamer is asked for anew per datagram, so a change of streamer takes effect at once; with
    // none connected, the datagram is read and discarded.
    while (m_receiver->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_receiver->receiveDatagram();
        const QHostAddress streamer(m_connectedStreamer().value_or(QString()).trimmed());
        if (streamer.isNull()
            || !streamer.isEqual(datagram.senderAddress(), QHostAddress::ConvertV4MappedToIPv4))
            continue;
        if (const auto message = parseThumbAnswer(datagram.data()))
            Q_EMIT messageReceived(*message);
    }
}

QByteArray thumbRequestDatagram(const QString &path)
{
    QString onDevice = path;
    // A path already below "/mnt/" is sent unchanged. Otherwise the first "/storage" is cut out
    // and the mount prefix put in front: "/storage/AB12/a.flac" becomes
    // "/mnt/media_rw/AB12/a.flac", sent as "opn:0,/mnt/media_rw/AB12/a.flac".
    if (!onDevice.startsWith(u"/mnt/"_s)) {
        const qsizetype storage = onDevice.indexOf(u"/storage"_s);
        if (storage >= 0)
            onDevice.remove(storage, 8);
        onDevice.prepend(u"/mnt/media_rw"_s);
    }
    return (u"opn:0,"_s + onDevice).toUtf8();
}

std::optional<OrviaThumbUdpMessage> parseThumbAnswer(const QByteArray &datagram)
{
    // A line break inside a text value reads as one; anywhere else it breaks the JSON.
    QString text = QString::fromUtf8(datagram);
    text.replace(u'\n', u"\\n"_s).replace(u'\r', u"\\n"_s);
    const auto json = parseJson(text);
    if (!json || !json->is_object())
        return std::nullopt;
    OrviaThumbUdpMessage message{
        .filename = presentMemberText(*json, "filename"), .path = presentMemberText(*json, "path")};
    // An absent member and an empty one count the same; either of the two is enough for a message.
    if (message.filename.value_or(QString()).isEmpty()
        && message.path.value_or(QString()).isEmpty())
        return std::nullopt;
    return message;
}

} // namespace orvia

#include "moc_cover_art_udp.cpp"

#include "services/http/raw_http_request.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/http_exception.h"
#include "services/http/duration_text.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace raw_http_detail {

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

// How reading ended: the answer is in (or the peer closed), or an error with its text.
struct ReadEnd
{
    std::optional<QString> error = {};
    bool timeout = false;
};

bool isChunked(const QByteArray &header)
{
    for (const QByteArray &line : header.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        if (line.left(colon).trimmed().toLower() == "transfer-encoding"
            && line.mid(colon + 1).toLower().contains("chunked"))
            return true;
    }
    return false;
}

// Collects the answer and notices when it is complete.
struct AnswerReader
{
    QByteArray buffer;
    qsizetype headerEnd = -1;
    std::optional<qint64> contentLength;
    bool chunked = false;

    // True when the answer is complete.
    bool append(const QByteArray &chunk)
    {
        buffer += chunk;
        if (headerEnd < 0) {
            headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return false;
            const QByteArray header = buffer.left(headerEnd);
            chunked = isChunked(header);
            contentLength = RawHttp::contentLength(header);
        }
        const QByteArray body = buffer.mid(headerEnd + 4);
        if (chunked)
            return RawHttp::decodeChunked(body).has_value();
        return contentLength && body.size() >= *contentLength;
    }
};

// The reading phase: the socket's events and the two timers, of which the first to come
// decides. The idle timer is started first, so with no data at all it is the one that fires.
struct ReadWatch
{
    ReadWatch(QTcpSocket *socket, Clock &clock) : socket(socket), clock(clock) { }

    QTcpSocket *socket;
    Clock &clock;
    AnswerReader reader;
    Completer<ReadEnd> ended;
    TimerHandle idle;
    TimerHandle overall;

    void start()
    {
        armIdle();
        overall = clock.singleShot(RawHttp::overallTimeout, socket, [this] {
            end({.error = u"RawHttp overall timeout after "_s
                     + durationText(RawHttp::overallTimeout),
                 .timeout = true});
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { received(); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { closed(); });
        QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                         [this](QAbstractSocket::SocketError error) {
                             // The peer closing is the end of the answer, not a failure.
                             if (error == QAbstractSocket::RemoteHostClosedError)
                                 closed();
                             else
                                 end({.error = socket->errorString()});
                         });
        if (socket->bytesAvailable() > 0)
            received();
    }

    void armIdle()
    {
        idle = clock.singleShot(RawHttp::idleTimeout, socket, [this] {
            end({.error = u"RawHttp idle timeout after "_s + durationText(RawHttp::idleTimeout),
                 .timeout = true});
        });
    }

    void received()
    {
        if (ended.isCompleted())
            return;
        armIdle();
        if (reader.append(socket->readAll()))
            end({});
    }

    void closed()
    {
        if (ended.isCompleted())
            return;
        reader.append(socket->readAll());
        end({});
    }

    void end(ReadEnd outcome)
    {
        if (ended.safeComplete(std::move(outcome)))
            stop();
    }

    void stop()
    {
        idle.cancel();
        overall.cancel();
        socket->disconnect();
    }
};

QString parseAnswer(const AnswerReader &reader)
{
    if (reader.headerEnd < 0)
        throw RawHttpError(u"RawHttp answer ended before its header was complete"_s);
    const QString header = QString::fromLatin1(reader.buffer.left(reader.headerEnd));
    const QStringList statusLine = header.section(u"\r\n"_s, 0, 0).split(u' ', Qt::SkipEmptyParts);
    bool ok = false;
    int status = statusLine.value(1).toInt(&ok);
    if (!ok)
        status = 0;

    QByteArray body = reader.buffer.mid(reader.headerEnd + 4);
    if (reader.chunked) {
        const auto decoded = RawHttp::decodeChunked(body);
        if (!decoded)
            throw RawHttpError(u"RawHttp chunked body cut off before its last chunk"_s);
        body = *decoded;
    } else if (reader.contentLength) {
        if (body.size() < *reader.contentLength) {
            throw RawHttpError(u"RawHttp body shorter than its Content-Length: %1 of %2 bytes"_s
                                   .arg(body.size())
                                   .arg(*reader.contentLength));
        }
        body.truncate(*reader.contentLength);
    }
    const QString text = QString::fromUtf8(body);
    if (status < 200 || status > 299)
        throw HTTPException(status, u"HTTP "_s + QString::number(status));
    return text;
}

} // namespace raw_http_detail

using namespace raw_http_detail;

RawHttpError::RawHttpError(const QString &message) : std::runtime_error(message.toStdString()) { }

std::optional<qint64> RawHttp::contentLength(const QByteArray &header)
{
    for (const QByteArray &rawLine : header.split('\n')) {
        const QByteArray line = rawLine.endsWith('\r') ? rawLine.chopped(1) : rawLine;
        const qsizetype colon = line.indexOf(':');
        if (colon < 1)
            continue;
        if (line.left(colon).trimmed().toLower() != "content-length")
            continue;
        bool ok = false;
        const qint64 value = line.mid(colon + 1).trimmed().toLongLong(&ok);
        return ok && value >= 0 ? std::optional<qint64>(value) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QByteArray> RawHttp::decodeChunked(const QByteArray &body)
{
    QByteArray decoded;
    qsizetype at = 0;
    for (;;) {
        const qsizetype lineEnd = body.indexOf("\r\n", at);
        if (lineEnd < 0)
            return std::nullopt;
        // The size may carry extensions after ";".
        const QByteArray sizeText = body.mid(at, lineEnd - at).split(';').first().trimmed();
        bool ok = false;
        const qint64 size = sizeText.toLongLong(&ok, 16);
        if (!ok || size < 0)
            return std::nullopt;
        at = lineEnd + 2;
        if (size == 0) {
            // Optional trailer lines, then the empty line that ends the body.
            for (;;) {
                const qsizetype trailerEnd = body.indexOf("\r\n", at);
                if (trailerEnd < 0)
                    return std::nullopt;
                if (trailerEnd == at)
                    return decoded;
                at = trailerEnd + 2;
            }
        }
        if (body.size() < at + size + 2)
            return std::nullopt;
        decoded += body.mid(at, size);
        at += size + 2;
    }
}

QCoro::Task<QString> RawHttp::request(QString url, QStringList extraHeaderLines, Clock *clockPtr)
{
    const QUrl parsed(url);
    if (parsed.scheme() != u"http"_s)
        throw std::invalid_argument((u"RawHttp는 평문 http만 지원: "_s + url).toStdString());
    const QString host = parsed.host();
    const int port = parsed.port(80);
    const QString target = parsed.path(QUrl::FullyEncoded).isEmpty()
        ? u"/"_s
        : parsed.path(QUrl::FullyEncoded);
    Clock &clock = clockPtr ? *clockPtr : Clock::instance();

    std::unique_ptr<QTcpSocket, DeleteLater> socket(new QTcpSocket);
    QTcpSocket *raw = socket.get();

    // Connecting.
    {
        const Completer<ReadEnd> connected;
        QObject::connect(raw, &QTcpSocket::connected, raw,
                         [connected] { connected.safeComplete({}); });
        QObject::connect(raw, &QTcpSocket::errorOccurred, raw, [connected, raw] {
            connected.safeComplete({.error = raw->errorString()});
        });
        const TimerHandle timer = clock.singleShot(connectTimeout, raw, [connected] {
            connected.safeComplete({.error = u"RawHttp connect timeout after "_s
                                                 + durationText(connectTimeout),
                                    .timeout = true});
        });
        raw->connectToHost(host, quint16(port));
        const ReadEnd outcome = co_await connected.future();
        raw->disconnect();
        if (outcome.error) {
            raw->abort();
            if (outcome.timeout)
                throw RawHttpTimeoutError(*outcome.error);
            throw RawHttpError(*outcome.error);
        }
    }

    const bool ipv6 = QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol;
    QString head = u"POST "_s + target + u" HTTP/1.1\r\n"_s;
    head += u"Host: "_s + (ipv6 ? u'[' + host + u']' : host) + u':' + QString::number(port)
        + u"\r\n"_s;
    head += u"Connection: close\r\n"_s;
    for (const QString &line : std::as_const(extraHeaderLines))
        head += line + u"\r\n"_s;
    head += u"Content-Length: 0\r\n\r\n"_s;
    raw->write(head.toUtf8());
    raw->flush();

    // Reading: the answer, the peer's close, an error or a timer, whichever comes first.
    ReadWatch watch(raw, clock);
    watch.start();
    const ReadEnd outcome = co_await watch.ended.future();
    watch.stop();
    raw->disconnect();
    raw->abort();
    if (outcome.error) {
        if (outcome.timeout)
            throw RawHttpTimeoutError(*outcome.error);
        throw RawHttpError(*outcome.error);
    }
    co_return parseAnswer(watch.reader);
}

} // namespace orvia

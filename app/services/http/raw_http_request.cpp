#include "services/http/raw_http_request.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/delete_later.h"
#include "core/http_exception.h"
#include "services/http/duration_text.h"
#include "services/http/raw_http_answer.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qint64 ReadBufferBytes = 256 * 1024;

// How reading ended: the answer is in (or the peer closed), or an error with its text.
struct ReadEnd
{
    std::optional<QString> error = {};
    bool timeout = false;
};

// The reading phase: the socket's events and the two timers, of which the first to come
// decides. The idle timer is started first, so with no data at all it is the one that fires.
struct ReadWatch
{
    ReadWatch(QTcpSocket *socket, Clock &clock) : socket(socket), clock(clock) { }

    QTcpSocket *socket;
    Clock &clock;
    RawHttpAnswer answer;
    Completer<ReadEnd> ended;
    TimerHandle idle;
    TimerHandle overall;

    void start()
    {
        armIdle();
        overall = clock.singleShot(RawHttp::overallTimeout, socket, [this] {
            end({.error
                = u"RawHttp overall timeout after "_s + durationText(RawHttp::overallTimeout),
                .timeout = true});
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { received(); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { closed(); });
        QObject::connect(
            socket, &QTcpSocket::errorOccurred, socket, [this](QAbstractSocket::SocketError error) {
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
        switch (answer.append(socket->readAll())) {
        case RawHttpAnswer::Progress::NeedMore:
            break;
        case RawHttpAnswer::Progress::Complete:
            end({});
            break;
        case RawHttpAnswer::Progress::Failed:
            // Stops reading at once: nothing that comes later can mend the answer.
            end({.error = answer.error()});
            break;
        }
    }

    void closed()
    {
        received();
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

QByteArray readAnswer(const RawHttpAnswer &answer)
{
    if (const std::optional<QString> reason = answer.incompleteReason())
        throw RawHttpError(*reason);
    const int status = answer.status();
    if (status < 200 || status > 299)
        throw HTTPException(status, u"HTTP "_s + QString::number(status));
    return answer.body();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

RawHttpError::RawHttpError(const QString &message) : std::runtime_error(message.toStdString())
{ }

QCoro::Task<QString> RawHttp::request(Clock &clock, QString url, QStringList extraHeaderLines)
{
    QCoro::Task<QByteArray> reading
        = requestBytes(clock, std::move(url), std::move(extraHeaderLines));
    co_return QString::fromUtf8(co_await std::move(reading));
}

QCoro::Task<QByteArray> RawHttp::requestBytes(
    Clock &clock, QString url, QStringList extraHeaderLines)
{
    const QUrl parsed(url);
    if (parsed.scheme() != u"http"_s)
        throw std::invalid_argument((u"RawHttp는 평문 http만 지원: "_s + url).toStdString());
    const QString host = parsed.host();
    const int port = parsed.port(80);
    const QString target
        = parsed.path(QUrl::FullyEncoded).isEmpty() ? u"/"_s : parsed.path(QUrl::FullyEncoded);

    DeleteLaterPtr<QTcpSocket> socket(new QTcpSocket);
    QTcpSocket *raw = socket.get();
    // The streamer is on this computer's own network: never through a proxy the environment
    // names (which could not reach it), as the HTTP client sends LAN addresses direct.
    raw->setProxy(QNetworkProxy::NoProxy);
    // The socket takes from the system only what the answer reads next: unbounded, it takes all
    // that came between two turns of the event loop (megabytes on a fast network), which its
    // read copies once more before the answer takes it in.
    raw->setReadBufferSize(ReadBufferBytes);

    // Connecting.
    {
        const Completer<ReadEnd> connected;
        QObject::connect(
            raw, &QTcpSocket::connected, raw, [connected] { connected.safeComplete({}); });
        QObject::connect(raw, &QTcpSocket::errorOccurred, raw,
            [connected, raw] { connected.safeComplete({.error = raw->errorString()}); });
        const TimerHandle timer = clock.singleShot(connectTimeout, raw, [connected] {
            connected.safeComplete(
                {.error = u"RawHttp connect timeout after "_s + durationText(connectTimeout),
                    .timeout = true});
        });
        raw->connectToHost(host, quint16(port));
        QCoro::Task<ReadEnd> connecting = connected.future();
        const ReadEnd outcome = co_await std::move(connecting);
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
    QCoro::Task<ReadEnd> reading = watch.ended.future();
    const ReadEnd outcome = co_await std::move(reading);
    watch.stop();
    raw->disconnect();
    raw->abort();
    if (outcome.error) {
        if (outcome.timeout)
            throw RawHttpTimeoutError(*outcome.error);
        throw RawHttpError(*outcome.error);
    }
    co_return readAnswer(watch.answer);
}

} // namespace orvia

#include "core/clock.h"
#include "core/http_exception.h"
#include "loopback.h"
#include "services/http/raw_http_answer.h"
#include "services/http/raw_http_request.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace raw_http_bounds_test_detail {

// Answers every connection with `head`, then with the pieces `next` gives, each written once
// the socket has sent most of the one before (so a body of any length streams without piling
// up here), and closes when `next` gives an empty piece.
class StreamingServer : public QObject
{
public:
    using Pieces = std::function<QByteArray()>;

    StreamingServer(QByteArray head, Pieces next) : m_head(std::move(head)), m_next(std::move(next))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    bool listen() { return m_server.listen(nextLoopbackAddress(), 9285); }
    [[nodiscard]] QString url() const
    {
        return u"http://%1:9285/total_queue_get_file"_s.arg(m_server.serverAddress().toString());
    }
    [[nodiscard]] qint64 bytesSent() const { return m_sent; }

private:
    void serve(QTcpSocket *socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // The request is read whole before the answer begins.
            m_request += socket->readAll();
            if (m_answering || !m_request.contains("\r\n\r\n"))
                return;
            m_answering = true;
            socket->write(m_head);
            writeMore(socket);
        });
        connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { writeMore(socket); });
    }

    void writeMore(QTcpSocket *socket)
    {
        while (socket->state() == QAbstractSocket::ConnectedState
            && socket->bytesToWrite() < 256 * 1024) {
            const QByteArray piece = m_next();
            if (piece.isEmpty()) {
                socket->disconnectFromHost();
                return;
            }
            m_sent += socket->write(piece);
        }
    }

    QTcpServer m_server;
    QByteArray m_head;
    Pieces m_next;
    QByteArray m_request;
    bool m_answering = false;
    qint64 m_sent = 0;
};

// The body, or the failure as "<kind>: <what>".
QCoro::Task<QString> fetchRaw(QString url)
{
    try {
        QCoro::Task<QString> requesting = RawHttp::request(Clock::instance(), std::move(url));
        const QString body = co_await std::move(requesting);
        co_return body;
    } catch (const RawHttpTimeoutError &error) {
        co_return u"timeout: "_s + error.message();
    } catch (const RawHttpError &error) {
        co_return u"error: "_s + error.message();
    } catch (const std::exception &error) {
        co_return u"other: "_s + QString::fromUtf8(error.what());
    }
}

StreamingServer::Pieces endless(QByteArray piece)
{
    return [piece] { return piece; };
}

const QByteArray ChunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"_ba;
const QString OverTheLimit = u"error: RawHttp answer body over its limit of %1 bytes"_s.arg(
    RawHttpAnswer::MaximumBodyBytes);

// Feeds `answer` to a reader in pieces of `pieceSize` bytes and gives the outcome as text:
// "body: …", "failed: …" or "incomplete: …" (as it stands when the peer closes).
QString readInPieces(const QByteArray &answer, qsizetype pieceSize, qint64 maximumBodyBytes)
{
    RawHttpAnswer reader(maximumBodyBytes);
    for (qsizetype at = 0; at < answer.size(); at += pieceSize)
        reader.append(QByteArrayView(answer).sliced(at, std::min(pieceSize, answer.size() - at)));
    if (reader.progress() == RawHttpAnswer::Progress::Failed)
        return u"failed: "_s + reader.error();
    if (const auto reason = reader.incompleteReason())
        return u"incomplete: "_s + *reason;
    return u"body %1: "_s.arg(reader.status()) + QString::fromLatin1(reader.body());
}

} // namespace raw_http_bounds_test_detail

using namespace raw_http_bounds_test_detail;

// What a hostile or broken queue-file server cannot do to the raw reader: overflow its
// arithmetic, make it keep an endless answer, or make it work over the whole body per read.
class RawHttpBoundsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The streaming server writes on until it sees the reader's close; a write that meets it
    // must fail quietly, as in any server, not end the test.
    void initTestCase() { m_sigpipe = std::signal(SIGPIPE, SIG_IGN); }
    void cleanupTestCase() { std::signal(SIGPIPE, m_sigpipe); }

    void stopsAnswersThatCanNeverBeRead_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("piece"); // sent for ever after the head
        QTest::addColumn<QString>("outcome");

        QTest::addRow("a chunk size near the largest number")
            << ChunkedHead + "7fffffffffffffff\r\nabc"_ba
            << "x"_ba << OverTheLimit;
        QTest::addRow("a chunk size past the limit after a chunk")
            << ChunkedHead + "3\r\nabc\r\n4000000\r\n"_ba
            << "x"_ba << OverTheLimit;
        QTest::addRow("a Content-Length past the limit")
            << "HTTP/1.1 200 OK\r\nContent-Length: 9223372036854775807\r\n\r\n"_ba
            << "x"_ba << OverTheLimit;
        QTest::addRow("endless chunks")
            << ChunkedHead << "4000\r\n"_ba + QByteArray(0x4000, 'q') + "\r\n"_ba << OverTheLimit;
        QTest::addRow("an endless body without a length")
            << "HTTP/1.1 200 OK\r\n\r\n"_ba << QByteArray(64 * 1024, 'q') << OverTheLimit;
        QTest::addRow("a chunk size that is no number")
            << ChunkedHead + "zz\r\n"_ba
            << "x"_ba << u"error: RawHttp chunk size is not a number: zz"_s;
        QTest::addRow("an endless chunk-size line")
            << ChunkedHead + "5"_ba
            << "0"_ba << u"error: RawHttp chunk line longer than 8192 bytes"_s;
        QTest::addRow("an endless header")
            << "HTTP/1.1 200 OK\r\n"_ba
            << "X-Pad: 1\r\n"_ba << u"error: RawHttp answer header longer than 65536 bytes"_s;
    }

    void stopsAnswersThatCanNeverBeRead()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, piece);
        QFETCH(QString, outcome);
        StreamingServer server(head, endless(piece));
        QVERIFY(server.listen());
        QCOMPARE(QCoro::waitFor(fetchRaw(server.url())), outcome);
        // Reading stopped at the limit, not long after it.
        QVERIFY2(server.bytesSent() < RawHttpAnswer::MaximumBodyBytes + 4 * 1024 * 1024,
            qPrintable(QString::number(server.bytesSent())));
    }

    // Bodies of many reads are decoded as they come, once: a big one within the limit is read
    // whole and fast, where decoding everything again per read took longer than the time-out.
    void readsBigBodiesInManyPieces_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<QByteArray>("tail"); // after the pieces, before the close
        QTest::addColumn<QByteArray>("bodyPiece"); // what each piece adds to the body

        constexpr qint64 pieceBytes = 0x4000;
        const QByteArray data(pieceBytes, 'q');
        QTest::addRow("chunked") << ChunkedHead << "4000\r\n"_ba + data + "\r\n"_ba
                                 << "0\r\n\r\n"_ba << data;
        QTest::addRow("with a Content-Length")
            << "HTTP/1.1 200 OK\r\nContent-Length: %1\r\n\r\n"_ba << data << QByteArray() << data;
        // The close comes while most of the body still waits in the system for the reader.
        QTest::addRow("to the close")
            << "HTTP/1.1 200 OK\r\n\r\n"_ba << data << QByteArray() << data;
    }

    void readsBigBodiesInManyPieces()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, piece);
        QFETCH(QByteArray, tail);
        QFETCH(QByteArray, bodyPiece);
        constexpr qint64 count = 2048; // 32 MiB
        head.replace("%1", QByteArray::number(count * bodyPiece.size()));
        auto left = std::make_shared<qint64>(count);
        auto tailSent = std::make_shared<bool>(false);
        StreamingServer server(head, [piece, tail, left, tailSent]() -> QByteArray {
            if ((*left)-- > 0)
                return piece;
            if (*tailSent || tail.isEmpty())
                return {};
            *tailSent = true;
            return tail;
        });
        QVERIFY(server.listen());
        const QString body = QCoro::waitFor(fetchRaw(server.url()));
        QCOMPARE(body.size(), count * bodyPiece.size());
        QVERIFY(body == QString::fromLatin1(bodyPiece.repeated(count)));
    }

    // However the bytes are split into reads, the reader ends the same way.
    void readsTheSameInAnyPieces_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("outcome");

        constexpr qint64 standard = RawHttpAnswer::MaximumBodyBytes;
        QTest::addRow("chunked with extensions and a trailer")
            << ChunkedHead + "5\r\nhello\r\n6;x=y\r\n world\r\n0\r\nX-T: 1\r\n\r\nignored"_ba
            << standard << u"body 200: hello world"_s;
        QTest::addRow("Content-Length, then more")
            << "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nabcdef"_ba << standard
            << u"body 404: abcd"_s;
        QTest::addRow("no length")
            << "HTTP/1.1 200 OK\r\n\r\nto the close"_ba << standard << u"body 200: to the close"_s;
        QTest::addRow("chunked, cut off")
            << ChunkedHead + "5\r\nhel"_ba << standard
            << u"incomplete: RawHttp chunked body cut off before its last chunk"_s;
        // The framing counts: "4\r\nabcd\r\n0\r\n\r\n" is 14 bytes.
        QTest::addRow("a body at the limit")
            << ChunkedHead + "4\r\nabcd\r\n0\r\n\r\n"_ba << qint64(14) << u"body 200: abcd"_s;
        QTest::addRow("a body past the limit")
            << ChunkedHead + "5\r\nabcde\r\n0\r\n\r\n"_ba << qint64(14)
            << u"failed: RawHttp answer body over its limit of 14 bytes"_s;
    }

    void readsTheSameInAnyPieces()
    {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, limit);
        QFETCH(QString, outcome);
        for (qsizetype pieceSize = 1; pieceSize <= answer.size(); ++pieceSize)
            QCOMPARE(readInPieces(answer, pieceSize, limit), outcome);
    }

private:
    void (*m_sigpipe)(int) = SIG_DFL;
};

} // namespace orvia::test

using orvia::test::RawHttpBoundsTest;
ORVIA_TEST(RawHttpBoundsTest)
#include "raw_http_bounds_test.moc"

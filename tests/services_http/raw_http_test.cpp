/*
 * Sends RawHttp requests to a local test server and checks the bytes that go out, the bodies that
 * come back and the kind of failure each bad answer ends in. fetchRaw awaits one request and sorts
 * what it throws into a RawOutcome, so the slots compare plain values. The slots for good and bad
 * answers share answeredWith, which serves fixed bytes. Only the time-out slot passes a clock of
 * its own, so that thirty seconds go by at once; the others run on the real one.
 */
#include "core/http_exception.h"
#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "observed_clock.h"
#include "services/http/raw_http_request.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace raw_http_test_detail {

// Either `body` is set or the other fields describe the failure. A failure with status -1 and both
// flags false is of some other kind, such as a body cut off too early.
struct RawOutcome
{
    // An empty text is still a success, as with a 204; only an unset optional means that the
    // request failed.
    std::optional<QString> body;
    QString error; // what() of the failure
    // The default is -1 and not 0, because a status line without a number is reported as an
    // HTTPException with status 0.
    int httpStatus = -1; // of an HTTPException
    bool timeout = false;
    bool invalidArgument = false;
};

// A null clock stands for Clock::instance(). The url is a copy owned by the coroutine's frame, so
// a temporary may be passed.
QCoro::Task<RawOutcome> fetchRaw(QString url, Clock *clock)
{
    RawOutcome outcome;
    try {
        QCoro::Task<QString> requesting
            = RawHttp::request(clock ? *clock : Clock::instance(), std::move(url));
        outcome.body = co_await std::move(requesting);
    } catch (const HTTPException &error) {
        outcome.httpStatus = error.statusCode();
        outcome.error = error.message();
    } catch (const RawHttpTimeoutError &error) {
        outcome.timeout = true;
        outcome.error = error.message();
    } catch (const std::invalid_argument &error) {
        outcome.invalidArgument = true;
        outcome.error = QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        // This handler has to stay last. Placed earlier it would also take std::invalid_argument,
        // and invalidArgument would stay false.
        outcome.error = QString::fromUtf8(error.what());
    }
    co_return outcome;
}

} // namespace raw_http_test_detail

using namespace raw_http_test_detail;

class RawHttpTest : public QObject
{
    Q_OBJECT

private:
    // Answers the queue-file request with `bytes` as they stand, closing afterwards or not.
    RawOutcome answeredWith(const QByteArray &bytes, bool close)
    {
        TestHttpServer server;
        server.route("POST", u"/total_queue_get_file"_s, TestHttpServer::raw(bytes, close));
        // The empty outcome has neither a body nor an error text, so the calling slot fails on it:
        // one requires the body, the other a piece of the error.
        if (!server.listen(nextLoopbackAddress(), 9285))
            return {};
        return QCoro::waitFor(fetchRaw(server.url(u"/total_queue_get_file"_s), nullptr));
    }

private Q_SLOTS:
    void sendsTheMinimalPost()
    {
        TestHttpServer server;
        server.route("POST", u"/total_queue_get_file"_s, TestHttpServer::reply(200, "queue"));
        QVERIFY(server.listen(nextLoopbackAddress(), 9285));
        // The query is given only to be dropped: the target checked below ends at the path.
        const RawOutcome outcome
            = QCoro::waitFor(fetchRaw(server.url(u"/total_queue_get_file?ignored=1"_s), nullptr));
        QCOMPARE(outcome.body, u"queue"_s);
        const TestHttpRequest &request = server.requests().first();
        QCOMPARE(request.target, "/total_queue_get_file"_ba);
        QCOMPARE(request.header("host"), server.address().toString().toUtf8() + ":9285");
        QCOMPARE(request.header("connection"), "close"_ba);
        QCOMPARE(request.header("content-length"), "0"_ba);
    }

    void writesPort80WhenTheUrlNamesNone()
    {
        TestHttpServer server;
        server.route("POST", u"/"_s, TestHttpServer::reply(200, "root"));
        // Many systems let only privileged processes bind ports below 1024, so a failed bind skips
        // the test.
        if (!server.listen(nextLoopbackAddress(), 80))
            QSKIP("port 80 cannot be bound here (needs privileges)");
        // This URL has neither a port nor a path, so both defaults are checked, ":80" in the Host
        // header and "/" as the target.
        const RawOutcome outcome
            = QCoro::waitFor(fetchRaw(u"http://"_s + server.address().toString(), nullptr));
        QCOMPARE(outcome.body, u"root"_s);
        QCOMPARE(server.requests().first().target, "/"_ba);
        QCOMPARE(
            server.requests().first().header("host"), server.address().toString().toUtf8() + ":80");
    }

    void readsAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("close");
        QTest::addColumn<QString>("body");

        // Fifteen bytes follow the header but only ten are announced, so "abcde" is left out. The
        // server keeps the connection open, so a reader that waited for the close would run into
        // its time-out.
        QTest::addRow("cut to its length, without waiting for the close")
            << "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0123456789abcde"_ba << false
            << u"0123456789"_s;
        // Without a length only the close marks the end, so this row has to close.
        QTest::addRow("read until the close without a length")
            << "HTTP/1.1 200 OK\r\n\r\nall of it"_ba << true << u"all of it"_s;
        QTest::addRow("length in another case, with blanks")
            << "HTTP/1.1 200 OK\r\n  CONTENT-length :  4 \r\n\r\nabcd"_ba << false << u"abcd"_s;
        // The sizes 5 and 6 count "hello" and " world" with its leading blank; the extension after
        // the semicolon is ignored, and size 0 ends the body while the connection stays open.
        QTest::addRow("chunked, decoded")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;x=y\r\n world\r\n0\r\n\r\n"_ba
            << false << u"hello world"_s;
        QTest::addRow("204 without a body")
            << "HTTP/1.1 204 No Content\r\n\r\n"_ba << true << QString();
        // The length counts bytes, here three. The byte 0xff never occurs in valid UTF-8, so it
        // becomes one replacement character and its neighbours survive.
        QTest::addRow("malformed UTF-8 replaced")
            << "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\na\xffz"_ba << false << u"a\uFFFDz"_s;
    }

    void readsAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, close);
        QFETCH(QString, body);
        const RawOutcome outcome = answeredWith(answer, close);
        QVERIFY2(outcome.body, qPrintable(outcome.error));
        QCOMPARE(*outcome.body, body);
    }

    void failsOnBadOrCutAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status"); // -1: not an HTTP error
        QTest::addColumn<QString>("error");

        QTest::addRow("404") << "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"_ba << 404
                             << u"HTTP 404"_s;
        QTest::addRow("status line without a status") << "HTTP/1.1\r\n\r\n"_ba << 0 << u"HTTP 0"_s;
        QTest::addRow("header never completes")
            << "HTTP/1.1 200 OK\r\nContent-Le"_ba << -1 << u"header was complete"_s;
        QTest::addRow("body shorter than its length")
            << "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"_ba << -1
            << u"shorter than its Content-Length: 3 of 10"_s;
        QTest::addRow("chunked body cut off")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel"_ba << -1
            << u"chunked body cut off"_s;
    }

    void failsOnBadOrCutAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, error);
        // The connection is closed after the bytes, since a cut answer can be told from a slow one
        // only at the close.
        const RawOutcome outcome = answeredWith(answer, true);
        QVERIFY(!outcome.body);
        QCOMPARE(outcome.httpStatus, status);
        QVERIFY2(outcome.error.contains(error), qPrintable(outcome.error));
    }

    void refusesHttpsBeforeConnecting()
    {
        // The server really listens, so a count of zero connections means that none was tried, not
        // that one was refused.
        TestHttpServer server;
        QVERIFY(server.listen(nextLoopbackAddress(), 9285));
        const QString url = u"https://"_s + server.address().toString() + u":9285/x"_s;
        const RawOutcome outcome = QCoro::waitFor(fetchRaw(url, nullptr));
        QVERIFY(outcome.invalidArgument);
        QCOMPARE(outcome.error, u"RawHttp는 평문 http만 지원: "_s + url);
        QCOMPARE(server.connectionCount(), 0);
    }

    void timesOutWhenIdleOrTooSlow_data()
    {
        QTest::addColumn<bool>("someData");
        QTest::addColumn<QString>("error");
        QTest::addRow("nothing arrives") << false << u"RawHttp idle timeout after 0:00:30.000000"_s;
        QTest::addRow("data, but never the whole answer")
            << true << u"RawHttp overall timeout after 0:00:30.000000"_s;
    }

    void timesOutWhenIdleOrTooSlow()
    {
        QFETCH(bool, someData);
        QFETCH(QString, error);
        FakeClock clock;
        ObservedClock observed(clock);
        TestHttpServer server;
        // The data row sends 2 of 9 promised bytes and leaves the connection open, so the answer
        // can neither finish nor count as cut off.
        server.route("POST", u"/q"_s,
            someData ? TestHttpServer::raw("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nab", false)
                     : TestHttpServer::hold());
        QVERIFY(server.listen(nextLoopbackAddress(), 9285));
        auto task = fetchRaw(server.url(u"/q"_s), &observed);
        QVERIFY(server.waitForRequests(1));
        // The idle timer is armed once at the start and again for each chunk.
        QVERIFY(waitUntil([&] { return observed.askedFor(30s) >= (someData ? 3 : 2); }));
        // The timers were armed before the fake clock moved, so after 29,999 ms they are one
        // millisecond short. The next one makes both due together, and the expected text fixes
        // which is reported: idle when nothing came, overall once data did.
        clock.advance(29'999);
        QVERIFY(!task.isReady());
        clock.advance(1);
        const RawOutcome outcome = QCoro::waitFor(std::move(task));
        QVERIFY(outcome.timeout);
        QCOMPARE(outcome.error, error);
    }
};

} // namespace orvia::test

using orvia::test::RawHttpTest;
ORVIA_TEST(RawHttpTest)
#include "raw_http_test.moc"

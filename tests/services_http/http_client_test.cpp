/*
 * Tests HttpClient from end to end: body decoding, headers, the interceptor chain, time-outs,
 * cancelling, redirects, body limits and lifetimes. A test sets up a route or a raw peer, starts a
 * request with attempt() and reads the Outcome, which holds a response or a failure. Time-outs run
 * on a FakeClock that moves only when told; there the test first waits until the client has
 * reached the state in question, then advances. The limit tests use peers that send without end
 * and watch the process's memory or the bytes sent. A few tests go below the client and put the
 * reply's read buffer on a bare QNetworkAccessManager.
 */
#include "captured_log.h"
#include "core/network_reply.h"
#include "fake_clock.h"
#include "fakes/endless_peer.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "http_test_support.h"
#include "observed_clock.h"
#include "process_memory.h"
#include "services/http/http_client.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTest>
#include <QThread>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace http_test_support;

namespace http_client_test_detail {

// `count` chunks of `size` bytes of a chunked body, without the chunk that would end it.
QByteArray chunks(int count, int size)
{
    // The size line of a chunk is hexadecimal: a size of 16384 gives "4000", a line break, 16384
    // times x and another line break.
    const QByteArray chunk = QByteArray::number(size, 16) + "\r\n" + QByteArray(size, 'x') + "\r\n";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n"
        + chunk.repeated(count);
}

// A server on its own address, by name (localhost) or by IP, over https when `tls` (with a
// certificate for both, from `ca`).
std::unique_ptr<TestHttpServer> serverAt(const QHostAddress &address, bool tls, const TestCa &ca)
{
    auto server = std::make_unique<TestHttpServer>();
    if (tls) {
        // The certificate covers the name and the address alike, so a client that trusts `ca`
        // accepts this server however the test addresses it.
        const TestCertificate certificate = ca.issue(u"localhost"_s, {u"localhost"_s}, {address});
        server->setTls(certificate.certificate, certificate.key, certificate.chain);
    }
    // A null result means that the address could not be listened on; the caller has to check for
    // it before use.
    if (!server->listen(address))
        return nullptr;
    return server;
}

} // namespace http_client_test_detail

// Each test gets a fresh m_server from init(), so request counts start at zero. Tests that need a
// second host, a silent server or an endless peer create it as a local.
class HttpClientTest : public QObject
{
    Q_OBJECT

    // Which side of the chain a table row acts on.
    enum ChainSide { OnRequestSide = 1, OnResponseSide, OnErrorSide };

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        QVERIFY(m_server->listen());
    }
    void cleanup() { m_server.reset(); }

    void decodesBodiesByContentType_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("logged"); // a line names the answer that could not be read

        // The kinds travel through the table as plain ints, so the enum needs no registration as a
        // Qt meta type.
        const int json = int(ResponseBody::Kind::Json);
        const int text = int(ResponseBody::Kind::Text);
        // For JSON rows the text column is what toJsonText() writes from the parsed value, not the
        // bytes sent; for text rows it is the decoded body itself.
        QTest::addRow("JSON object") << "application/json; charset=utf-8"_ba
                                     << R"({"a":1})"_ba << json << u"{\"a\":1}"_s << false;
        QTest::addRow("vendor JSON") << "application/vnd.x+json"_ba
                                     << "[1,2]"_ba << json << u"[1,2]"_s << false;
        QTest::addRow("plain text stays text")
            << "text/plain"_ba
            << R"({"a":1})"_ba << text << u"{\"a\":1}"_s << false;
        // Each of the two invalid bytes becomes one U+FFFD, and the text around them is kept.
        QTest::addRow("invalid UTF-8 is replaced")
            << "text/plain"_ba
            << "ok\xff\xfe!"_ba << text << u"ok\uFFFD\uFFFD!"_s << false;
        // The content type promises JSON but parsing fails: the caller still gets the body as
        // text, and the log gets one line about it.
        QTest::addRow("broken JSON stays text") << "application/json"_ba
                                                << "{nope"_ba << text << u"{nope"_s << true;
        // The brackets balance, so this is well-formed JSON; it is the depth of 100,000 arrays
        // that the reader does not take. It must give up in an orderly way and hand back the whole
        // text.
        const QByteArray deep = QByteArray(100'000, '[') + QByteArray(100'000, ']');
        QTest::addRow("JSON nested past reading stays text")
            << "application/json"_ba << deep << text << QString::fromLatin1(deep) << true;
        // An empty body is no broken JSON: it becomes empty text and nothing is logged.
        QTest::addRow("empty JSON body is empty text") << "application/json"_ba
                                                       << ""_ba << text << QString() << false;
        // Three kinds of damage inside strings that still parse as JSON: an escaped surrogate
        // without its partner becomes one U+FFFD, two invalid bytes become two, and a three-byte
        // sequence cut after its second byte becomes two as well.
        QTest::addRow("bad strings in JSON are replaced")
            << "application/json"_ba
            << "[\"lone \\ud800\", \"ok\xff\xfe!\", \"cut \xe2\x82\"]"_ba << json
            << u"[\"lone \uFFFD\",\"ok\uFFFD\uFFFD!\",\"cut \uFFFD\uFFFD\"]"_s << false;
    }

    // Each body of the table above reads the same when its request has it read on a worker
    // (a list page, read off the GUI thread at any size): a JSON body then says so, so that
    // its records are read there too.
    void decodesBodiesByContentTypeOnAWorker_data() { decodesBodiesByContentType_data(); }
    // Qt Test finds a test's rows by its name plus _data, so this slot needs a data slot of its
    // own even though the rows are the same.
    void decodesBodiesByContentTypeOnAWorker() { decodesBodiesByContentType(true); }

    void decodesBodiesByContentType() { decodesBodiesByContentType(false); }

private:
    // Shared body of the two slots above. It stands in a plain private section, not among the
    // slots, and QFETCH reads the row of whichever test is running.
    void decodesBodiesByContentType(bool onWorker)
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, logged);

        m_server->route("GET", u"/body"_s, TestHttpServer::reply(200, body, contentType));
        auto client = HttpClient::create(Clock::instance());
        const CapturedLog log;
        // The query carries a value that must not reach the log: the line about an unreadable body
        // may name the address, but without its query.
        RequestOptions options
            = RequestOptions::get(m_server->url(u"/body"_s) + u"?token=secret"_s);
        if (onWorker)
            options.offThreadBodyBytes = 0;
        const Outcome outcome = QCoro::waitFor(attempt(client, std::move(options)));
        QCOMPARE(log.count(u"cannot be read as JSON"_s), logged ? 1 : 0);
        if (logged) {
            QVERIFY(log.count(m_server->url(u"/body"_s)) == 1);
            QCOMPARE(log.count(u"secret"_s), 0);
        }
        QVERIFY(outcome.response);
        QCOMPARE(outcome.response->statusCode, 200);
        QCOMPARE(int(outcome.response->data.kind()), kind);
        // Text bodies give no JSON here, so the branch taken follows what the client decoded; the
        // kind has already been compared above.
        if (outcome.response->data.json())
            QCOMPARE(toJsonText(*outcome.response->data.json()), text);
        else
            QCOMPARE(outcome.response->data.text(), text);
        // Being asked to read on a worker is not enough: a body that ended up as text, broken JSON
        // among them, does not report it.
        QCOMPARE(outcome.response->data.readsOnWorker(),
            onWorker && kind == int(ResponseBody::Kind::Json));
    }

private Q_SLOTS:

    void headerNamesIgnoreCaseOnly_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("same");

        QTest::addRow("letters of either case") << u"Content-Type"_s << u"cONTENT-tYPE"_s << true;
        QTest::addRow("same text") << u"X-Agent"_s << u"X-Agent"_s << true;
        QTest::addRow("other length") << u"X-Agent"_s << u"X-Agents"_s << false;
        QTest::addRow("dash is not underscore") << u"X-Agent"_s << u"X_Agent"_s << false;
        // Characters one case bit apart that are not letters.
        QTest::addRow("at sign is not backtick") << u"X@"_s << u"X`"_s << false;
        // The bracket is 0x5B and the brace 0x7B, 0x20 apart just like an upper and a lower case
        // letter. A comparison that merely ignored that bit would take them for the same name.
        QTest::addRow("bracket is not brace") << u"X["_s << u"X{"_s << false;
        QTest::addRow("non-ASCII letters fold too") << u"X-Ä"_s << u"x-ä"_s << true;
        QTest::addRow("non-ASCII letters differ") << u"X-Ä"_s << u"X-Ö"_s << false;
    }

    void headerNamesIgnoreCaseOnly()
    {
        QFETCH(QString, set);
        QFETCH(QString, asked);
        QFETCH(bool, same);

        HttpHeaders headers{{set, u"1"_s}};
        QCOMPARE(headers.contains(asked), same);
        // Setting under the second spelling either replaces the one entry, leaving size 1 and
        // value 2, or adds another, leaving size 2 and the first value still 1. So set() and
        // value() are held to the same comparison as contains().
        headers.set(asked, u"2"_s);
        QCOMPARE(headers.size(), same ? 1 : 2);
        QCOMPARE(headers.value(set), std::optional<QString>(same ? u"2"_s : u"1"_s));
    }

    void statusOutsideTheRuleFailsWithTheAnswer()
    {
        m_server->route("GET", u"/missing"_s, TestHttpServer::json(404, Json{{"error", "x"}}));
        auto client = HttpClient::create(Clock::instance());

        // Without a rule of its own the request takes 404 for a failure, but the failure carries
        // the answer, so a caller can still read the server's error body.
        const Outcome failed
            = QCoro::waitFor(attempt(client, RequestOptions::get(m_server->url(u"/missing"_s))));
        QVERIFY(failed.failure);
        QCOMPARE(failed.failure->kind(), HttpFailureKind::BadResponse);
        QVERIFY(failed.failure->response());
        QCOMPARE(failed.failure->response()->statusCode, 404);
        QCOMPARE(toJsonText(failed.failure->response()->data.toJson()), u"{\"error\":\"x\"}"_s);

        RequestOptions accepting = RequestOptions::get(m_server->url(u"/missing"_s));
        // The request's own rule decides instead of the default one: the same 404 now comes back
        // as a response.
        accepting.validateStatus = [](int status) { return status == 200 || status == 404; };
        const Outcome accepted = QCoro::waitFor(attempt(client, accepting));
        QVERIFY(accepted.response);
        QCOMPARE(accepted.response->statusCode, 404);
    }

    void sendsQueryHeadersAndBodies()
    {
        m_server->route("*", u"/echo"_s, TestHttpServer::reply(200, "ok"));
        auto client = HttpClient::create(Clock::instance());

        RequestOptions get = RequestOptions::get(m_server->url(u"/echo?x=1"_s));
        // Null drops the parameter, while 0 and false are real values and are sent. The x=1
        // already in the path stays in front of what the map adds.
        get.queryParameters = Json{{"q", "a b&c"}, {"skip", nullptr}, {"n", 0}, {"f", false}};
        get.headers.set(u"X-Test"_s, u"yes"_s);
        QVERIFY(QCoro::waitFor(attempt(client, get)).response);

        RequestOptions remove;
        remove.method = u"DELETE"_s;
        remove.path = m_server->url(u"/echo"_s);
        remove.data = Json{{"id", 7}};
        QVERIFY(QCoro::waitFor(attempt(client, remove)).response);

        QCOMPARE(m_server->requestCount(), 2);
        const TestHttpRequest &first = m_server->requests().at(0);
        QCOMPARE(first.query.query(QUrl::FullyDecoded), u"x=1&q=a b&c&n=0&f=false"_s);
        // In the fully decoded string above, the & inside the value looks like a separator. Asking
        // for the single item shows that it was encoded on the wire: had it not been, q would end
        // at "a b".
        QCOMPARE(first.query.queryItemValue(u"q"_s, QUrl::FullyDecoded), u"a b&c"_s);
        QCOMPARE(first.header("x-test"), "yes"_ba);
        // The JSON content type goes out with this GET too, though it has no body.
        QCOMPARE(first.header("content-type"), "application/json; charset=utf-8"_ba);
        const TestHttpRequest &second = m_server->requests().at(1);
        QCOMPARE(second.method, "DELETE"_ba);
        QCOMPARE(second.body, R"({"id":7})"_ba);
    }

    // Responses and errors pass the interceptors in the order in which they were added, as
    // requests do, and not in reverse as in a nested chain.
    void chainRunsEachSideInListOrder()
    {
        m_server->route("GET", u"/ok"_s, TestHttpServer::reply(200, "ok"));
        m_server->route("GET", u"/bad"_s, TestHttpServer::reply(500, "bad"));
        QStringList trail;
        auto client = HttpClient::create(Clock::instance());
        client->addInterceptor(std::make_shared<Probe>(u"a"_s, &trail));
        client->addInterceptor(std::make_shared<Probe>(u"b"_s, &trail));

        const Outcome ok
            = QCoro::waitFor(attempt(client, RequestOptions::get(m_server->url(u"/ok"_s))));
        QVERIFY(ok.response);
        QCOMPARE(
            trail, (QStringList{u"a.request"_s, u"b.request"_s, u"a.response"_s, u"b.response"_s}));
        // The answer carries the options as the request side left them.
        QVERIFY(ok.response->requestOptions.extra.isTrue(u"a"_s));
        QVERIFY(ok.response->requestOptions.extra.isTrue(u"b"_s));

        trail.clear();
        const Outcome bad
            = QCoro::waitFor(attempt(client, RequestOptions::get(m_server->url(u"/bad"_s))));
        QVERIFY(bad.failure);
        // A 500 breaks the status rule, so the answer goes down the error side and no interceptor
        // sees it as a response.
        QCOMPARE(trail, (QStringList{u"a.request"_s, u"b.request"_s, u"a.error"_s, u"b.error"_s}));
    }

    // Each row lets one interceptor end one side of the chain and lists the steps that may still
    // run. Neither an answer nor a failure made by a step is passed on to the interceptors after
    // it.
    void chainSkipsWhatAStepEnds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("who");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("trail");
        QTest::addColumn<int>("status"); // 0: the caller gets a failure

        const int request = OnRequestSide;
        const int response = OnResponseSide;
        const int error = OnErrorSide;
        const int answer = int(StepAction::Answer);
        const int fail = int(StepAction::Fail);
        // The statuses 299, 298 and 297 differ by side, so the number the caller receives shows
        // which side made the answer.
        QTest::addRow("answer on request side skips sending and responses")
            << u"/ok"_s << u"a"_s << request << answer << QStringList{u"a.request"_s} << 299;
        // The failure comes from `b`, so `a` has already run its request side; still, neither of
        // them sees an error.
        QTest::addRow("fail on request side skips the error side")
            << u"/ok"_s << u"b"_s << request << fail << QStringList{u"a.request"_s, u"b.request"_s}
            << 0;
        QTest::addRow("answer on response side replaces the answer")
            << u"/ok"_s << u"a"_s << response << answer
            << QStringList{u"a.request"_s, u"b.request"_s, u"a.response"_s} << 298;
        QTest::addRow("fail on response side skips the error side")
            << u"/ok"_s << u"a"_s << response << fail
            << QStringList{u"a.request"_s, u"b.request"_s, u"a.response"_s} << 0;
        QTest::addRow("answer on error side ends the error side")
            << u"/bad"_s << u"a"_s << error << answer
            << QStringList{u"a.request"_s, u"b.request"_s, u"a.error"_s} << 297;
        QTest::addRow("fail on error side ends the error side")
            << u"/bad"_s << u"a"_s << error << fail
            << QStringList{u"a.request"_s, u"b.request"_s, u"a.error"_s} << 0;
    }

    void chainSkipsWhatAStepEnds()
    {
        QFETCH(QString, path);
        QFETCH(QString, who);
        QFETCH(int, side);
        QFETCH(int, action);
        QFETCH(QStringList, trail);
        QFETCH(int, status);

        m_server->route("GET", u"/ok"_s, TestHttpServer::reply(200, "ok"));
        m_server->route("GET", u"/bad"_s, TestHttpServer::reply(500, "bad"));
        QStringList seen;
        auto a = std::make_shared<Probe>(u"a"_s, &seen);
        auto b = std::make_shared<Probe>(u"b"_s, &seen);
        // One probe is told to act, on one side only; everything else keeps its default and lets
        // the request pass, so the trail changes because of that single step.
        Probe &acting = who == u"a"_s ? *a : *b;
        const auto what = StepAction(action);
        if (side == OnRequestSide)
            acting.onRequestDo = what;
        else if (side == OnResponseSide)
            acting.onResponseDo = what;
        else
            acting.onErrorDo = what;
        auto client = HttpClient::create(Clock::instance());
        client->setInterceptors({a, b});

        const Outcome outcome
            = QCoro::waitFor(attempt(client, RequestOptions::get(m_server->url(path))));
        QCOMPARE(seen, trail);
        if (status == 0) {
            QVERIFY(outcome.failure);
        } else {
            QVERIFY(outcome.response);
            QCOMPARE(outcome.response->statusCode, status);
        }
        // A step that ends the request side must keep the request from being sent at all; on the
        // other two sides the server has answered once before the step acts.
        QCOMPARE(m_server->requestCount(), side == OnRequestSide ? 0 : 1);
    }

    void connectTimerEndsAStalledHandshake()
    {
        // While it lives, the FakeClock is what Clock::instance() returns, so it has to exist
        // before the client is created with that clock.
        FakeClock clock;
        TestHttpServer silent;
        // The server takes the connection and then says nothing. With an https address the TLS
        // handshake cannot finish, so the request stays in its connecting phase.
        silent.setSilent(true);
        QVERIFY(silent.listen());
        auto client = HttpClient::create(Clock::instance());
        QStringList trail;
        client->addInterceptor(std::make_shared<Probe>(u"a"_s, &trail));

        auto task = attempt(client,
            RequestOptions::get(
                u"https://%1:%2/x"_s.arg(silent.address().toString()).arg(silent.port())));
        // Time may move only once the connection is there; the stall is then the handshake's and
        // not that of reaching the server.
        QVERIFY(waitUntil([&] { return silent.connectionCount() == 1; }));
        // At 9,999 ms the request must still be waiting; one more millisecond completes the 10 s
        // of the default connect time-out.
        clock.advance(9'999);
        QVERIFY(!task.isReady());
        clock.advance(1);
        const Outcome outcome = QCoro::waitFor(std::move(task));
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), HttpFailureKind::ConnectionTimeout);
        QCOMPARE(trail, (QStringList{u"a.request"_s, u"a.error"_s}));
    }

    // The silence allowed after sending is the receive time-out alone: the connect time-out must
    // neither cut it short nor add to it. The rows make each of the two the longer one in turn.
    void receiveTimerCountsSilenceAfterSending_data()
    {
        QTest::addColumn<int>("connectMs"); // 0: the client's 10 s
        QTest::addColumn<int>("receiveMs"); // 0: the client's 30 s
        QTest::addColumn<int>("silenceMs"); // the whole receive time-out
        QTest::addColumn<int>("answeredAfterMs");

        // Answered after 20 s of silence: past the connect time-out, within the receive one.
        QTest::addRow("defaults") << 0 << 0 << 30'000 << 20'000;
        // With 60 s to connect and 5 s to receive, an answer after 4 s arrives and silence ends at
        // 5 s. A timer still set for connecting would let the request wait far longer.
        QTest::addRow("receive time-out shorter than the connect one")
            << 60'000 << 5'000 << 5'000 << 4'000;
    }

    // Sends the same request twice, answering the first within the allowed silence and leaving the
    // second unanswered, so both sides of the limit are seen with one set of options.
    void receiveTimerCountsSilenceAfterSending()
    {
        QFETCH(int, connectMs);
        QFETCH(int, receiveMs);
        QFETCH(int, silenceMs);
        QFETCH(int, answeredAfterMs);

        FakeClock clock;
        ObservedClock observed(clock);
        m_server->route("GET", u"/slow"_s, TestHttpServer::hold());
        auto client = HttpClient::create(observed);
        RequestOptions options = RequestOptions::get(m_server->url(u"/slow"_s));
        if (connectMs)
            options.connectTimeout = std::chrono::milliseconds(connectMs);
        if (receiveMs)
            options.receiveTimeout = std::chrono::milliseconds(receiveMs);
        // The client reads the time first when it hears the request went out: from then on
        // the silence counts.
        const auto sent
            = [&observed] { return waitUntil([&observed] { return observed.timeReadings >= 1; }); };

        auto late = attempt(client, options);
        QVERIFY(m_server->waitForRequests(1));
        // Without this wait the clock could be advanced before the client has noted when the
        // request went out, and the silence would be counted from a later moment.
        QVERIFY(sent());
        clock.advance(answeredAfterMs);
        QVERIFY(!late.isReady());
        m_server->pending().first()->respond(200, "late");
        const Outcome answered = QCoro::waitFor(std::move(late));
        QVERIFY(answered.response);
        QCOMPARE(answered.response->data.text(), u"late"_s);

        // The readings made for the first request would satisfy sent() at once, so the count
        // starts again for the second.
        observed.timeReadings = 0;
        auto silent = attempt(client, options);
        QVERIFY(m_server->waitForRequests(2));
        QVERIFY(sent());
        // With the defaults this stops at 29,999 ms, where the request must still be open; the
        // next millisecond makes it 30,000 and ends it.
        clock.advance(silenceMs - 1);
        QVERIFY(!silent.isReady());
        clock.advance(1);
        const Outcome timedOut = QCoro::waitFor(std::move(silent));
        QVERIFY(timedOut.failure);
        QCOMPARE(timedOut.failure->kind(), HttpFailureKind::ReceiveTimeout);
    }

    void cancelAndCloseFailAsCancellation()
    {
        m_server->route("GET", u"/slow"_s, TestHttpServer::hold());
        auto client = HttpClient::create(Clock::instance());

        RequestOptions options = RequestOptions::get(m_server->url(u"/slow"_s));
        // The request gets a copy of the options but shares the token, which is why cancelling
        // through this copy reaches it.
        options.cancelToken = std::make_shared<CancelToken>();
        auto cancelled = attempt(client, options);
        QVERIFY(m_server->waitForRequests(1));
        options.cancelToken->cancel(u"user left"_s);
        const Outcome first = QCoro::waitFor(std::move(cancelled));
        QVERIFY(first.failure);
        QCOMPARE(first.failure->kind(), HttpFailureKind::Cancel);

        QStringList trail;
        // Added after the cancelled request has ended, so the trail below holds the closed one
        // alone.
        client->addInterceptor(std::make_shared<Probe>(u"a"_s, &trail));
        auto closed = attempt(client, RequestOptions::get(m_server->url(u"/slow"_s)));
        QVERIFY(m_server->waitForRequests(2));
        // Closing ends the request in flight as a cancellation, and the interceptors see it on
        // their error side.
        client->close();
        const Outcome second = QCoro::waitFor(std::move(closed));
        QVERIFY(second.failure);
        QCOMPARE(second.failure->kind(), HttpFailureKind::Cancel);
        QCOMPARE(trail, (QStringList{u"a.request"_s, u"a.error"_s}));

        // A closed client refuses new requests. The kind is now ConnectionError, not Cancel, and
        // the server's count staying at 2 shows that nothing was sent.
        const Outcome after
            = QCoro::waitFor(attempt(client, RequestOptions::get(m_server->url(u"/slow"_s))));
        QVERIFY(after.failure);
        QCOMPARE(after.failure->kind(), HttpFailureKind::ConnectionError);
        QCOMPARE(m_server->requestCount(), 2);
    }

    void redirectsKeepAuthorizationOnlyWithinTheOrigin()
    {
        TestHttpServer other;
        QVERIFY(other.listen());
        // The landing path is the same on both servers and only the body differs, so the text
        // tells where the request ended up.
        other.route("GET", u"/landing"_s, TestHttpServer::reply(200, "there"));
        m_server->route("GET", u"/landing"_s, TestHttpServer::reply(200, "here"));
        // A relative Location resolves against the address asked, so this redirect stays within
        // the origin.
        m_server->route("GET", u"/same"_s, [](const std::shared_ptr<TestHttpExchange> &exchange) {
            exchange->respond(302, {}, {{"Location", "/landing"}});
        });
        // The cloud, addressed by name, may send a request on to another host.
        TestHttpServer named;
        QVERIFY(named.listen(QHostAddress::LocalHost));
        const QByteArray elsewhere = other.url(u"/landing"_s).toUtf8();
        named.route(
            "GET", u"/away"_s, [elsewhere](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(301, {}, {{"Location", elsewhere}});
            });
        auto client = HttpClient::create(Clock::instance());

        RequestOptions same = RequestOptions::get(m_server->url(u"/same"_s));
        same.headers.set(u"Authorization"_s, u"Bearer secret"_s);
        const Outcome stayed = QCoro::waitFor(attempt(client, same));
        QVERIFY(stayed.response);
        QCOMPARE(stayed.response->data.text(), u"here"_s);
        QVERIFY(stayed.response->isRedirect);
        QCOMPARE(stayed.response->redirects.size(), 1);
        // The last request is the second hop, the one to the landing path: the token had to be
        // sent again there.
        QCOMPARE(m_server->requests().last().header("authorization"), "Bearer secret"_ba);

        // Addressed by name, because a redirect to another host is followed for a named host and
        // refused for an IP address; the table test below covers both.
        RequestOptions away = RequestOptions::get(u"http://localhost:%1/away"_s.arg(named.port()));
        away.headers.set(u"Authorization"_s, u"Bearer secret"_s);
        const Outcome moved = QCoro::waitFor(attempt(client, away));
        QVERIFY(moved.response);
        QCOMPARE(moved.response->data.text(), u"there"_s);
        QCOMPARE(other.requestCount(), 1);
        // The request itself is followed to the other origin, but the bearer token must stay
        // behind, or the new host would receive a credential meant for the first.
        QVERIFY(!other.requests().first().hasHeader("authorization"));
    }

    // The issue's own case among them: a streamer over https sending its device call to
    // plain http on another host.
    void redirectsKeepToTheirHostAndScheme_data()
    {
        // The rows follow from two conditions. A redirect from https to http is refused whatever
        // the host. Otherwise a first host addressed by name may send the request anywhere, and
        // one addressed by IP only to the same host, where another port does not matter. For
        // example, a device over https pointing to https on another host is refused, while a
        // service doing the same is followed.
        QTest::addColumn<bool>("byName"); // the first host: the cloud's kind, else a device's
        QTest::addColumn<bool>("fromTls");
        QTest::addColumn<bool>("sameHost"); // the redirect's host: the same, on another port
        QTest::addColumn<bool>("toTls");
        QTest::addColumn<bool>("followed");

        QTest::addRow("device: its host, another port") << false << false << true << false << true;
        QTest::addRow("device: up to https on its host") << false << false << true << true << true;
        QTest::addRow("device: another host") << false << false << false << false << false;
        QTest::addRow("device: another host over https") << false << true << false << true << false;
        QTest::addRow("device: down to http on its host")
            << false << true << true << false << false;
        QTest::addRow("device: down to http on another host")
            << false << true << false << false << false;
        QTest::addRow("service: another host") << true << false << false << false << true;
        QTest::addRow("service: another host over https") << true << true << false << true << true;
        QTest::addRow("service: down to http on another host")
            << true << true << false << false << false;
        QTest::addRow("service: down to http on its host")
            << true << true << true << false << false;
    }

    void redirectsKeepToTheirHostAndScheme()
    {
        QFETCH(bool, byName);
        QFETCH(bool, fromTls);
        QFETCH(bool, sameHost);
        QFETCH(bool, toTls);
        QFETCH(bool, followed);

        using http_client_test_detail::serverAt;
        const TestCa ca;
        // Another loopback address makes the target really another host; a second port on one
        // address would not, as that counts as the same host.
        const QHostAddress fromAddress
            = byName ? QHostAddress(QHostAddress::LocalHost) : nextLoopbackAddress();
        const auto from = serverAt(fromAddress, fromTls, ca);
        const auto to = serverAt(sameHost ? fromAddress : nextLoopbackAddress(), toTls, ca);
        // serverAt() returns null if it could not listen, and both servers are used right after
        // this.
        QVERIFY(from && to);
        to->route("GET", u"/landing"_s, TestHttpServer::reply(200, "landed"));
        const QString host = byName ? u"localhost"_s : fromAddress.toString();
        // The same host has to be spelt the same way: redirecting from localhost to its IP address
        // would look like a change of host and spoil the row.
        const QString toHost = sameHost ? host : to->address().toString();
        const QByteArray location = (toTls ? u"https"_s : u"http"_s).toUtf8() + "://"
            + toHost.toUtf8() + ':' + QByteArray::number(to->port()) + "/landing";
        from->route("GET", u"/device_get_info"_s,
            [location](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(303, {}, {{"Location", location}});
            });
        // The client trusts the CA behind both servers, so a failure here comes from the redirect
        // rule and not from a certificate.
        auto client = HttpClient::create(
            Clock::instance(), {.securityContext = DeviceSecurityContext({ca.certificate()}, {})});

        const QString start = (fromTls ? u"https://"_s : u"http://"_s) + host + u':'
            + QString::number(from->port()) + u"/device_get_info"_s;
        const Outcome outcome = QCoro::waitFor(attempt(client, RequestOptions::get(start)));
        QCOMPARE(from->requestCount(), 1);
        // Zero arrivals shows that the refusal comes before anything is sent to the target, not
        // after its answer.
        QCOMPARE(to->requestCount(), followed ? 1 : 0);
        if (followed) {
            QVERIFY2(outcome.response, outcome.failure ? outcome.failure->what() : "no outcome");
            QCOMPARE(outcome.response->data.text(), u"landed"_s);
        } else {
            QVERIFY(outcome.failure);
            QCOMPARE(outcome.failure->kind(), HttpFailureKind::Unknown);
            // The kind is Unknown, which says little by itself, so the message has to show that
            // the redirect was the reason.
            QVERIFY(outcome.failure->message().startsWith(u"Redirect refused: "_s));
        }
    }

    void bodiesPastTheirLimitStopTheReading_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("answer"); // written as it stands, the connection left open
        QTest::addColumn<qint64>("limit"); // 0: the default
        QTest::addColumn<int>("kept"); // -1: the request fails as too large

        using http_client_test_detail::chunks;
        const QByteArray declared
            = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: ";
        // Three bytes of body follow a length one past the default. The length alone must end the
        // request, since the bytes that came are far below the limit and no more will follow.
        QTest::addRow("declared length past the default")
            << "GET"_ba << declared + QByteArray::number(DefaultMaxBodyBytes + 1) + "\r\n\r\nabc"
            << qint64(0) << -1;
        QTest::addRow("declared length past the request's own")
            << "GET"_ba << declared + "70000\r\n\r\nabc" << qint64(65'536) << -1;
        // 64 chunks of 16,384 bytes are 1,048,576 bytes against a limit of 262,144. No length was
        // declared, so the client has to count what arrives.
        QTest::addRow("chunks without end")
            << "GET"_ba << chunks(64, 16'384) << qint64(262'144) << -1;
        // Neither a length nor chunks: the end of the connection would end the body. The 300,000
        // bytes sent pass the limit of 262,144 first.
        QTest::addRow("no length, more than allowed")
            << "GET"_ba
            << "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n"_ba
                + QByteArray(300'000, 'x')
            << qint64(262'144) << -1;
        // The limit is inclusive: 65,536 bytes with a limit of 65,536 are kept whole.
        QTest::addRow("exactly the limit")
            << "GET"_ba << declared + "65536\r\n\r\n" + QByteArray(65'536, 'x') << qint64(65'536)
            << 65'536;
        // The length in an answer to HEAD describes the body a GET would bring. Checking it
        // against the limit would refuse an answer that has no body to read.
        QTest::addRow("a HEAD answer declares a body it does not send")
            << "HEAD"_ba << declared + "100000000\r\n\r\n"
            << qint64(0) << 0;
    }

    void bodiesPastTheirLimitStopTheReading()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, answer);
        QFETCH(qint64, limit);
        QFETCH(int, kept);

        m_server->route(method, u"/big"_s, TestHttpServer::raw(answer, false));
        auto client = HttpClient::create(Clock::instance());
        RequestOptions options = RequestOptions::get(m_server->url(u"/big"_s));
        options.method = QString::fromLatin1(method);
        // The body is asked for as bytes so that its size can be compared as received, without
        // decoding in between.
        options.responseType = ResponseType::Bytes;
        if (limit)
            options.maxBodyBytes = limit;

        auto task = attempt(client, options);
        // The answer never ends: only the limit ends the request.
        QVERIFY(waitUntil([&] { return task.isReady(); }));
        const Outcome outcome = QCoro::waitFor(std::move(task));
        if (kept >= 0) {
            QVERIFY2(outcome.response, outcome.failure ? outcome.failure->what() : "no outcome");
            QCOMPARE(outcome.response->data.bytes().size(), kept);
            return;
        }
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), HttpFailureKind::Unknown);
        // The message names the limit in force: the request's own, or the default where the row
        // gives 0.
        QVERIFY(outcome.failure->message().contains(
            u"larger than the %1 bytes"_s.arg(limit ? limit : DefaultMaxBodyBytes)));
    }

    // Qt reads the socket on a thread of its own: an answer sent without end as fast as
    // loopback carries it still stops at the cap, and the reply buffers no more than a little
    // past it meanwhile.
    void endlessAnswersAtFullSpeedStopAtTheCap_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addRow("chunked") << "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                    "Transfer-Encoding: chunked\r\n\r\n"_ba;
        QTest::addRow("no length") << "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                      "Connection: close\r\n\r\n"_ba;
    }

    void endlessAnswersAtFullSpeedStopAtTheCap()
    {
        QFETCH(QByteArray, head);
        EndlessPeer peer(head);
        auto client = HttpClient::create(Clock::instance());
        RequestOptions options = RequestOptions::get(peer.url(u"/state"_s).toString());
        // The peer calls its answer JSON, but asking for bytes keeps parsing out of the test, and
        // with it the memory that parsing would take.
        options.responseType = ResponseType::Bytes;

        const qint64 before = residentBytes();
        qint64 peak = 0;
        auto task = attempt(client, options);
        QVERIFY(waitUntil(
            [&] {
                // Memory is sampled on each poll, since a peak in between would be gone by the
                // time the request has failed.
                peak = std::max(peak, residentBytes() - before);
                return task.isReady();
            },
            scaledBudget(20s)));
        const Outcome outcome = QCoro::waitFor(std::move(task));
        QVERIFY(outcome.failure);
        QVERIFY(outcome.failure->message().contains(
            u"larger than the %1 bytes"_s.arg(DefaultMaxBodyBytes)));
        // Room is left on purpose: resident memory includes more than the body. What must not
        // happen is growth with the amount the peer sends.
        QCOMPARE_LT(peak, 8 * DefaultMaxBodyBytes);
    }

    // The same while the client's thread is kept busy: it turns its event loop only every
    // 20 ms, as a window does that lays out a long list. Qt's own thread goes on reading the
    // socket meanwhile, and posts each chunk it decoded to this thread in an event of its own:
    // a body of one-byte chunks took 600 MiB before its first 2 MiB had come. Now what waits
    // for this thread stays within a small read buffer, whatever the chunks.
    void endlessAnswersStopAtTheCapWhileTheThreadIsBusy_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("chunkBytes");
        QTest::addColumn<bool>("reachesTheCap"); // or is closed after two seconds of turns
        const QByteArray chunked = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                   "Transfer-Encoding: chunked\r\n\r\n"_ba;
        QTest::addRow("chunks of 64 KiB") << chunked << 64 * 1024 << true;
        QTest::addRow("chunks of 4 KiB") << chunked << 4096 << true;
        QTest::addRow("chunks of 64 bytes") << chunked << 64 << true;
        // Chunks this small bring the body forward too slowly to reach the cap in the test's time,
        // so this row checks the memory alone and then closes the client.
        QTest::addRow("chunks of one byte") << chunked << 1 << false;
        QTest::addRow("no length") << "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                      "Connection: close\r\n\r\n"_ba
                                   << 1024 * 1024 << true;
    }

    void endlessAnswersStopAtTheCapWhileTheThreadIsBusy()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, chunkBytes);
        QFETCH(bool, reachesTheCap);
        EndlessPeer peer(head, chunkBytes);
        auto client = HttpClient::create(Clock::instance());
        // What the first request sets up (Qt's network thread and its buffers) is not the
        // answer's.
        m_server->route("GET", u"/small"_s, TestHttpServer::reply(200, "{}", "application/json"));
        // A small request first, so that its one-off memory is part of `before` and not charged to
        // the endless answer.
        QVERIFY(QCoro::waitFor(attempt(client, RequestOptions::get(m_server->url(u"/small"_s))))
                    .response);
        RequestOptions options = RequestOptions::get(peer.url(u"/state"_s).toString());
        options.responseType = ResponseType::Bytes;

        const qint64 before = residentBytes();
        qint64 peak = 0;
        auto task = attempt(client, options);
        // A turn takes about 20 ms, so this is at most some 20 s for the rows that must reach the
        // cap and 2 s for the one that is closed.
        const int turns = reachesTheCap ? 1'000 : 100;
        for (int turn = 0; turn < turns && !task.isReady(); ++turn) {
            QElapsedTimer busy;
            busy.start();
            // Spinning keeps this thread from its event loop, as heavy layout would, and uses the
            // time to sample memory while Qt's thread goes on reading.
            while (busy.elapsed() < 20)
                peak = std::max(peak, residentBytes() - before);
            QCoreApplication::processEvents();
        }
        qInfo("peak %lld MiB, sent %lld MiB", peak >> 20, peer.sent() >> 20);
        // This answer would go on without end; closing the client gives the task an outcome that
        // can be waited for.
        if (!reachesTheCap)
            client->close();
        QVERIFY(waitUntil([&] { return task.isReady(); }));
        const Outcome outcome = QCoro::waitFor(std::move(task));
        QVERIFY(outcome.failure);
        // The two endings have different messages, so a row meant to reach the cap cannot pass by
        // being closed, nor the other way round.
        const QString stopped = reachesTheCap
            ? u"larger than the %1 bytes"_s.arg(DefaultMaxBodyBytes)
            : u"the HTTP client was closed"_s;
        QVERIFY2(
            outcome.failure->message().contains(stopped), qPrintable(outcome.failure->message()));
        // The cap, and what Qt's thread and the sanitizers' list of freed blocks hold meanwhile.
        QCOMPARE_LT(peak, DefaultMaxBodyBytes + 48 * 1024 * 1024);
    }

    // What happens now and then on a busy machine, made certain: this thread is put aside for
    // 300 ms right after the request has started, before it gives the reply its read buffer. Qt's
    // thread still reads no more than that buffer before this thread takes it, so the peer only
    // fills the socket's buffers meanwhile; and the body flows once it does. A request with a
    // body starts from the event loop: the pause comes between its start and the next call,
    // and the read buffer set before that start must still reach it.
    void aBoundedStartHoldsTheReadBufferWhileThisThreadIsAside_data()
    {
        QTest::addColumn<bool>("withBody");
        QTest::addRow("without a body") << false;
        QTest::addRow("with a body") << true;
    }

    void aBoundedStartHoldsTheReadBufferWhileThisThreadIsAside()
    {
        QFETCH(bool, withBody);
        EndlessPeer peer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                         "Transfer-Encoding: chunked\r\n\r\n"_ba,
            4096);
        QNetworkAccessManager network;
        // Keeps a proxy configured on the machine from coming between the test and its local peer.
        network.setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest request(peer.url(u"/state"_s));
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        // A real sleep, not a wait that runs the event loop: this thread must do nothing at all,
        // while Qt's network thread carries on.
        const auto aside = [] { QThread::msleep(300); };
        // startBounded() gets the start of the request as a function, so the pause can be placed
        // inside it: after the request has begun and before the reply is handed over to be
        // bounded.
        const ReplyPtr reply = startBounded(DefaultMaxBodyBytes, [&] {
            if (withBody) {
                ReplyPtr started(network.post(request, "{}"_ba));
                // Queued after the post, so the pause waits for the event loop as the start of the
                // request does, instead of coming before it.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), aside, Qt::QueuedConnection);
                return started;
            }
            ReplyPtr started(network.get(request));
            aside();
            return started;
        });
        if (withBody) {
            QCoreApplication::processEvents(); // the start, the pause, the read buffer
            QTest::qWait(50); // the body goes out, the answer comes in
        }
        // Again nothing is taken from the reply. If Qt read on regardless, the peer would go on
        // sending all this time and pass the 16 MiB checked next.
        QThread::msleep(700);
        QCOMPARE_LT(peer.sent(), 16 * 1024 * 1024);

        // Holding back must not turn into a standstill. More than four read buffers' worth cannot
        // have been waiting in one, so reaching it proves that data flows again as it is taken.
        qint64 taken = 0;
        QVERIFY(waitUntil([&] {
            taken += reply->readAll().size();
            return taken > 4 * ReplyBodyBound::ReadBufferBytes;
        }));
    }

    // The next hop of a redirect starts without the read buffer: the body's bound gives it
    // again before the caller lets the redirect go on.
    void aRedirectKeepsTheReadBuffer()
    {
        EndlessPeer peer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                         "Transfer-Encoding: chunked\r\n\r\n"_ba,
            4096);
        m_server->route("GET", u"/moved"_s,
            TestHttpServer::raw("HTTP/1.1 302 Found\r\nLocation: "
                + peer.url(u"/state"_s).toEncoded() + "\r\nContent-Length: 0\r\n\r\n"));
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest request(QUrl(m_server->url(u"/moved"_s)));
        // Under this policy Qt emits redirected() and waits for redirectAllowed() before it
        // follows, which leaves a moment to prepare the reply for its next hop.
        request.setAttribute(
            QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        const ReplyPtr reply(network.get(request));
        // Called before the connection below is made: Qt runs slots in the order they were
        // connected, so what the bound does on a redirect comes before the redirect is let go.
        limitReplyBody(reply.get(), DefaultMaxBodyBytes);
        QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(),
            [&reply] { Q_EMIT reply->redirectAllowed(); });

        // The peer sends only after the redirect has reached it, so from here on the second hop is
        // what is measured.
        QVERIFY(waitUntil([&] { return peer.sent() > 0; }));
        const qint64 before = peer.sent();
        // Nobody reads the reply during this sleep, so what the peer still gets rid of is limited
        // by the read buffer and the sockets' own buffers.
        QThread::msleep(700);
        QCOMPARE_LT(peer.sent() - before, 16 * 1024 * 1024);
    }

    // Each byte is a sign of life, so the receive time-out never runs out.
    void answerTimeEndsASlowDrip_data()
    {
        QTest::addColumn<int>("answerMs"); // 0: unset
        QTest::addColumn<int>("endsAtMs");
        // Unset, the limit for the whole answer follows from the default receive time-out: three
        // times 30 s is 90 s.
        QTest::addRow("three times the receive time-out") << 0 << 90'000;
        QTest::addRow("the request's own") << 20'000 << 20'000;
    }

    void answerTimeEndsASlowDrip()
    {
        QFETCH(int, answerMs);
        QFETCH(int, endsAtMs);

        FakeClock clock;
        ObservedClock observed(clock);
        m_server->route("GET", u"/drip"_s, TestHttpServer::hold());
        auto client = HttpClient::create(observed);
        RequestOptions options = RequestOptions::get(m_server->url(u"/drip"_s));
        if (answerMs)
            options.answerTimeout = std::chrono::milliseconds(answerMs);
        // A later clock reading shows that the client has taken in what was just sent. Without
        // waiting for it, the clock could move on before the byte counted as a sign of life.
        const auto heard = [&observed](int before) {
            return waitUntil([&observed, before] { return observed.timeReadings > before; });
        };

        auto task = attempt(client, options);
        QVERIFY(m_server->waitForRequests(1));
        QVERIFY(heard(0)); // on the wire at 0 ms
        const auto exchange = m_server->pending().first();
        int readings = observed.timeReadings;
        exchange->sendRaw("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n");
        QVERIFY(heard(readings));
        // One byte every 2 s keeps the silence far below the receive time-out. For the limit of
        // 20,000 ms the loop runs from 2,000 to 18,000 and the advance after it lands on exactly
        // 20,000.
        for (int at = 2'000; at < endsAtMs; at += 2'000) {
            clock.advance(2'000);
            QVERIFY2(!task.isReady(), qPrintable(QString::number(at)));
            // Noted before the byte goes out; taken afterwards, it might already include the
            // reading that the byte causes, and the wait would look for one more.
            readings = observed.timeReadings;
            exchange->sendRaw("1\r\nx\r\n");
            QVERIFY(heard(readings));
        }
        clock.advance(2'000);
        // No waiting here: the advance itself must have ended the request, although the last byte
        // is only 2 s old.
        QVERIFY(task.isReady());
        const Outcome outcome = QCoro::waitFor(std::move(task));
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), HttpFailureKind::ReceiveTimeout);
        // The kind is the same as for plain silence, so the words in the message tell the two
        // limits apart.
        QVERIFY(outcome.failure->message().contains(u"in all"_s));
    }

    // A request keeps its client; when its clock goes first (a test's clock, the installed
    // one or the client's own), the reply's later signs of life must not call into it.
    void aRetiredClientsRequestsInFlightPassNoInterceptor_data()
    {
        QTest::addColumn<int>("status");
        QTest::addRow("an answer") << 200;
        QTest::addRow("a failure") << 500;
    }

    // The owner goes while the answer is out: the answer still reaches the caller, but no
    // interceptor sees it (their state went with the owner); later requests are refused.
    void aRetiredClientsRequestsInFlightPassNoInterceptor()
    {
        QFETCH(int, status);

        m_server->route("GET", u"/slow"_s, TestHttpServer::hold());
        QStringList trail;
        auto client = HttpClient::create(Clock::instance());
        client->addInterceptor(std::make_shared<Probe>(u"a"_s, &trail));
        auto task = attempt(client, RequestOptions::get(m_server->url(u"/slow"_s)));
        // The request has to be out before the client is retired; its request side is then already
        // in the trail, and nothing may be added to it afterwards.
        QVERIFY(m_server->waitForRequests(1));
        client->retire();
        m_server->pending().first()->respond(status, "late");
        QVERIFY(waitUntil([&] { return task.isReady(); }));
        const Outcome outcome = QCoro::waitFor(std::move(task));
        // Retiring changes who sees the answer, not how it is judged: 200 is still a response, and
        // 500 a failure that carries the answer.
        QCOMPARE(outcome.response.has_value(), status == 200);
        if (outcome.failure) {
            QVERIFY(outcome.failure->response());
            QCOMPARE(outcome.failure->response()->statusCode, std::optional(status));
        }
        QCOMPARE(trail, QStringList{u"a.request"_s});

        // A request made after retiring is refused before the chain starts: the trail does not
        // even gain another request step.
        const Outcome after
            = QCoro::waitFor(attempt(client, RequestOptions::get(m_server->url(u"/slow"_s))));
        QVERIFY(after.failure);
        QCOMPARE(after.failure->kind(), HttpFailureKind::ConnectionError);
        QCOMPARE(trail, QStringList{u"a.request"_s});
    }

    void aRequestOutlivesItsClock_data()
    {
        QTest::addColumn<bool>("given");
        QTest::addRow("the client's own clock") << true;
        QTest::addRow("the installed clock") << false;
    }

    // Destroys the clock while a request runs on it, then lets the answer arrive. The client's
    // timers and time readings belonged to that clock, so the reply's later events must get by
    // without it.
    void aRequestOutlivesItsClock()
    {
        QFETCH(bool, given);

        m_server->route("POST", u"/slow"_s, TestHttpServer::hold());
        auto clock = std::make_unique<FakeClock>();
        // In both rows the client runs on the FakeClock just created: either it is passed in
        // directly, or Clock::instance() returns it because it is installed.
        auto client = HttpClient::create(given ? *clock : Clock::instance());
        auto task
            = attempt(client, RequestOptions::post(m_server->url(u"/slow"_s), Json{{"a", 1}}));
        QVERIFY(m_server->waitForRequests(1));
        // From here on neither way of reaching the clock is valid. The answer is sent only
        // afterwards, so each sign of life from it falls into this state.
        clock.reset();
        m_server->pending().first()->respond(200, "late");
        QVERIFY(waitUntil([&] { return task.isReady(); }));
        const Outcome outcome = QCoro::waitFor(std::move(task));
        QVERIFY(outcome.response);
        QCOMPARE(outcome.response->data.text(), u"late"_s);
    }

    // Neither the caller nor the task is kept: the request alone holds the client, and lets it
    // go when it ends, inside the abort of its own reply by the receive timer.
    void aClientLetGoInsideItsReplysAbort()
    {
        FakeClock clock;
        ObservedClock observed(clock);
        m_server->route("GET", u"/slow"_s, TestHttpServer::hold());
        QStringList trail;
        std::weak_ptr<HttpClient> weak;
        {
            auto client = HttpClient::create(observed, {.receiveTimeout = 5s});
            weak = client;
            client->addInterceptor(std::make_shared<Probe>(u"a"_s, &trail));
            // The task is dropped at once and the client's last pointer here goes with the block,
            // so what keeps both going is the request in flight.
            static_cast<void>(client->fetch(RequestOptions::get(m_server->url(u"/slow"_s))));
        }
        QVERIFY(m_server->waitForRequests(1));
        // The receive timer counts from this reading, so advancing earlier would leave the 5 s
        // incomplete and the client alive.
        QVERIFY(waitUntil([&observed] { return observed.timeReadings >= 1; }));
        QVERIFY(!weak.expired());
        clock.advance(5'000);
        // Checked straight after the advance: the timer aborts the reply, the request ends, and
        // the client is destroyed while that abort is still running. The trail then shows that the
        // error side was passed before the client went.
        QVERIFY(weak.expired());
        QCOMPARE(trail, (QStringList{u"a.request"_s, u"a.error"_s}));
        clock.settle();
    }

private:
    std::unique_ptr<TestHttpServer> m_server;
};

} // namespace orvia::test

using orvia::test::HttpClientTest;
// The class has Q_OBJECT in a .cpp, so the moc output included after this line is what supplies
// its meta-object, through which Qt Test finds the slots.
ORVIA_TEST(HttpClientTest)
#include "http_client_test.moc"

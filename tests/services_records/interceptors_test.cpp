/*
 * Drives each interceptor by hand, without a client or a network, and checks what it records,
 * reports, logs and passes on. runAnswered() and runFailed() call the request side first and then
 * feed its output to the response or error side, because the interceptors leave data in the
 * options' extra values between the two. The result comes back as an InterceptedExchange whose
 * empty fields show that a side did not pass anything on. Tests of the network log share m_log,
 * which init() replaces before every test function and data row. The static helpers for snapshots,
 * body text and play classification are also called directly.
 */
#include "captured_log.h"
#include "fake_clock.h"
#include "services/interceptors/network_log_interceptor.h"
#include "services/interceptors/orvia_dio_log_interceptor.h"
#include "services/interceptors/play_analytics_interceptor.h"
#include "services/network_log/network_log.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The smallest chain that shows an interceptor's behaviour: its request side, then the
// exchange's outcome through its response or error side, as the client runs them.
struct InterceptedExchange
{
    RequestOptions sent; // what the request side passed on
    std::optional<HttpResponse> answer; // what the response side passed on
    std::optional<HttpFailure> failure; // what the error side passed on
};

// Ties the answer to the options it belongs to, so the response side can read back what the
// request side stored in them.
HttpResponse answerFor(const RequestOptions &options, int status, ResponseBody body)
{
    HttpResponse response;
    response.requestOptions = options;
    response.statusCode = status;
    response.data = std::move(body);
    return response;
}

// Runs the success path and blocks until each side is done. With a clock, takesMs passes between
// request and answer; without one, takesMs has no effect.
InterceptedExchange runAnswered(Interceptor &interceptor, RequestOptions options, int status,
    ResponseBody body, FakeClock *clock = nullptr, qint64 takesMs = 0)
{
    InterceptedExchange exchange;
    RequestStep step = QCoro::waitFor(interceptor.onRequest(std::move(options)));
    // The request side must hand back options here, as the optional is read without a check; both
    // later steps build on this copy and not on the caller's options.
    exchange.sent = *step.options;
    if (clock)
        clock->advance(takesMs);
    ResponseStep answered
        = QCoro::waitFor(interceptor.onResponse(answerFor(exchange.sent, status, std::move(body))));
    // Any other action leaves answer empty, so a test's QVERIFY on it proves that the interceptor
    // let the response through.
    if (answered.action == StepAction::Next)
        exchange.answer = answered.response;
    return exchange;
}

// Runs the failure path. Without a status the failure carries no response, as when no server
// answered; with one it carries that status and the body {"error":"x"}, whatever the kind is.
InterceptedExchange runFailed(Interceptor &interceptor, RequestOptions options,
    HttpFailureKind kind, std::optional<int> status, QString message = u"failed"_s)
{
    InterceptedExchange exchange;
    RequestStep step = QCoro::waitFor(interceptor.onRequest(std::move(options)));
    exchange.sent = *step.options;
    std::optional<HttpResponse> response;
    if (status)
        response = answerFor(exchange.sent, *status, ResponseBody::fromJson(Json{{"error", "x"}}));
    ErrorStep failed = QCoro::waitFor(
        interceptor.onError(HttpFailure(exchange.sent, kind, std::move(message), response)));
    if (failed.action == StepAction::Next)
        exchange.failure = failed.failure;
    return exchange;
}

// A request with one secret and one harmless value, so a test can see that the token is masked and
// the volume is kept.
RequestOptions statePoll()
{
    return RequestOptions::post(u"http://192.168.0.10:9300/get_current_state"_s,
        Json{{"orviaToken", "t0k3n"}, {"volume", 3}});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Slots ending in _data fill the rows for the slot of the same name, and Qt Test runs that slot
// once per row.
class InterceptorsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Starts every test with an empty, enabled log that captures both bodies; tests that need
    // another mode or a disabled log change it themselves.
    void init()
    {
        m_log = std::make_unique<NetworkLog>();
        m_log->setEnabled(true);
        m_log->setDetailMode(NetworkLogDetailMode::Full);
    }

    void recordsOneEntryPerExchange()
    {
        FakeClock clock;
        NetworkLogInterceptor interceptor(*m_log, clock);
        // The fake clock moves 42 ms between the two sides, which is the exact duration the entry
        // must show.
        const InterceptedExchange exchange = runAnswered(interceptor, statePoll(), 200,
            ResponseBody::fromJson(Json{{"titleName", "A"}}), &clock, 42);

        QVERIFY(exchange.answer);
        QCOMPARE(exchange.answer->statusCode, std::optional<int>(200));
        QCOMPARE(m_log->entries().size(), 1);
        const NetworkLogEntry entry = m_log->entries().first();
        QCOMPARE(entry.method, u"POST"_s);
        QCOMPARE(entry.host, u"192.168.0.10"_s);
        QCOMPARE(entry.path, u"/get_current_state"_s);
        QCOMPARE(entry.durationMs, qint64(42));
        // The clock is read after the exchange has ended, and the entry must hold that moment in
        // local time.
        QCOMPARE(entry.time, clock.now().toLocalTime());
        QCOMPARE(
            entry.requestText, std::optional<QString>(u"{\"orviaToken\":\"***\",\"volume\":3}"_s));
        QCOMPARE(entry.responseText, std::optional<QString>(u"{\"titleName\":\"A\"}"_s));
        QCOMPARE(entry.errorType, std::optional<QString>());
    }

    void capturesByDetailMode_data()
    {
        // The mode travels as an int because a plain int column needs no metatype for the enum;
        // the test turns it back with networkLogDetailModeFromValue().
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("request");
        QTest::addColumn<bool>("response");
        QTest::addRow("basic") << int(NetworkLogDetailMode::Basic) << false << false;
        QTest::addRow("request body") << int(NetworkLogDetailMode::RequestBody) << true << false;
        QTest::addRow("response body") << int(NetworkLogDetailMode::ResponseBody) << false << true;
        QTest::addRow("full") << int(NetworkLogDetailMode::Full) << true << true;
    }
    void capturesByDetailMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, request);
        QFETCH(bool, response);
        m_log->setDetailMode(networkLogDetailModeFromValue(mode));
        NetworkLogInterceptor interceptor(*m_log, Clock::instance());
        runAnswered(interceptor, statePoll(), 200, ResponseBody());
        QCOMPARE(m_log->entries().size(), 1);
        QCOMPARE(m_log->entries().first().requestText.has_value(), request);
        QCOMPARE(m_log->entries().first().responseText.has_value(), response);
        // A captured empty body is an empty string, while a body the mode leaves out is no value
        // at all; the two must stay distinguishable.
        if (response)
            QCOMPARE(*m_log->entries().first().responseText, QString());
    }

    void leavesOutExcludedExchanges_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("exclude");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<bool>("recorded");

        // Rows with recorded set to false must leave no trace in the log, neither for an answer
        // nor for a failure.
        QTest::addRow("access_token in query")
            << u"https://api.x/a"_s << false << R"({"access_token":"z"})"_ba << false;
        // The parameter name is matched without regard to case, and also when it is written into
        // the URL and the query map is empty.
        QTest::addRow("any letter case, in the URL itself")
            << u"https://api.x/a?Access_Token=z"_s << false << "{}"_ba << false;
        QTest::addRow("signature") << u"https://api.x/a"_s << false << R"({"sig":"1"})"_ba << false;
        QTest::addRow("health check")
            << u"http://192.168.0.10:9283/check_server"_s << false << "{}"_ba << false;
        QTest::addRow("marked excluded") << u"https://api.x/a"_s << true << "{}"_ba << false;
        // Not every credential drops the exchange: this name is kept in the log, but its value z
        // must not appear.
        QTest::addRow("other credential names are recorded, redacted")
            << u"https://api.x/a"_s << false << R"({"user_auth_token":"z"})"_ba << true;
        QTest::addRow("plain") << u"https://api.x/a"_s << false << R"({"page":2})"_ba << true;
    }
    void leavesOutExcludedExchanges()
    {
        QFETCH(QString, url);
        QFETCH(bool, exclude);
        QFETCH(QByteArray, query);
        QFETCH(bool, recorded);

        NetworkLogInterceptor interceptor(*m_log, Clock::instance());
        RequestOptions options = RequestOptions::get(url);
        options.queryParameters = Json::parse(query);
        // A caller can keep a single request out of the log through this extra value, whatever its
        // URL is.
        if (exclude)
            options.extra.set(u"networkLogExclude"_s, true);
        runAnswered(interceptor, options, 200, ResponseBody::fromText(u"ok"_s));
        runFailed(interceptor, options, HttpFailureKind::BadResponse, 500);
        // The same request is answered once and fails once. Statuses 200 and 500 differ, so the
        // log does not fold them and a recorded row gives two entries.
        QCOMPARE(m_log->entries().size(), recorded ? 2 : 0);
        // The quotes around z limit the search to a complete JSON value. For excluded rows the
        // loop has nothing to visit; recorded rows have a query, so their request text exists.
        for (const NetworkLogEntry &entry : m_log->entries())
            QVERIFY2(!entry.requestText->contains(u"\"z\""_s), qPrintable(*entry.requestText));
    }

    void failureWithoutAnswerShowsItsKind()
    {
        NetworkLogInterceptor interceptor(*m_log, Clock::instance());
        const InterceptedExchange exchange
            = runFailed(interceptor, statePoll(), HttpFailureKind::ConnectionError, std::nullopt);
        // Recording must not swallow the failure: the caller still gets it, with the same kind.
        QVERIFY(exchange.failure);
        QCOMPARE(exchange.failure->kind(), HttpFailureKind::ConnectionError);
        const NetworkLogEntry entry = m_log->entries().first();
        QCOMPARE(entry.statusCode, std::optional<int>());
        QCOMPARE(entry.errorType, std::optional<QString>(u"connectionError"_s));
        QVERIFY(entry.line().contains(u" POST connectionError "_s));
        // In Full mode a failure without an answer still gets a response text, an empty one.
        QCOMPARE(entry.responseText, std::optional<QString>(QString()));
    }

    void failureWithAnswerKeepsItsStatusAndBody()
    {
        NetworkLogInterceptor interceptor(*m_log, Clock::instance());
        runFailed(interceptor, statePoll(), HttpFailureKind::BadResponse, 404);
        const NetworkLogEntry entry = m_log->entries().first();
        // When the failure carries an answer, the entry keeps both the status and the kind, so
        // neither replaces the other.
        QCOMPARE(entry.statusCode, std::optional<int>(404));
        QCOMPARE(entry.errorType, std::optional<QString>(u"badResponse"_s));
        QCOMPARE(entry.responseText, std::optional<QString>(u"{\"error\":\"x\"}"_s));
    }

    void buildsRequestSnapshots_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("body"); // 0 none, 1 map, 2 bytes, 3 empty bytes, 4 form, 5 text
        QTest::addColumn<QByteArray>("query");
        // No value means there was nothing to show, which differs from an empty text.
        QTest::addColumn<std::optional<QString>>("snapshot");

        // Query values that are null are dropped, and a query without a body stands alone, without
        // the "query:" heading.
        QTest::addRow("get with query only")
            << u"GET"_s << 0 << R"({"page":2,"q":"x","none":null})"_ba
            << std::optional<QString>(u"{\"page\":2,\"q\":\"x\"}"_s);
        // With both parts present the body comes first, and the heading separates it from the
        // query.
        QTest::addRow("post with body and query")
            << u"POST"_s << 1 << R"({"page":2})"_ba
            << std::optional<QString>(u"{\"a\":1}\nquery:\n{\"page\":2}"_s);
        // Once the null is dropped nothing remains, so there is no snapshot instead of an empty
        // {}.
        QTest::addRow("query values all absent")
            << u"GET"_s << 0 << R"({"a":null})"_ba << std::optional<QString>();
        // Binary bodies are shown by their size only, here 2048 bytes, and never by content.
        QTest::addRow("bytes") << u"POST"_s << 2 << "{}"_ba
                               << std::optional<QString>(u"bytes(2048)"_s);
        // Empty bytes still count as a body and give bytes(0), unlike the empty text further down,
        // which is left out.
        QTest::addRow("empty bytes")
            << u"POST"_s << 3 << "{}"_ba << std::optional<QString>(u"bytes(0)"_s);
        // Only text fields appear, with the password masked; the attached a.jpg is left out
        // altogether.
        QTest::addRow("form fields, secrets hidden, files not listed")
            << u"POST"_s << 4 << "{}"_ba
            << std::optional<QString>(u"FormData(name=kim, password=***)"_s);
        // As the empty text adds nothing, the result has the form of a query alone. The value of
        // key is masked, while the number next to it stays readable.
        QTest::addRow("empty text body is no part; a bare key is a query credential")
            << u"POST"_s << 5 << R"({"key":"abc","n":1})"_ba
            << std::optional<QString>(u"{\"key\":\"***\",\"n\":1}"_s);
    }
    void buildsRequestSnapshots()
    {
        QFETCH(QString, method);
        QFETCH(int, body);
        QFETCH(QByteArray, query);
        QFETCH(std::optional<QString>, snapshot);

        RequestOptions options = RequestOptions::get(u"https://api.x/a"_s);
        options.method = method;
        options.queryParameters = Json::parse(query);
        // Turns the row's number into a body of the matching type; 0 falls through to default and
        // leaves the options without one.
        switch (body) {
        case 1:
            options.data = Json{{"a", 1}};
            break;
        case 2:
            options.data = QByteArray(2048, 'x');
            break;
        case 3:
            options.data = QByteArray();
            break;
        case 4:
            // The first list holds the text fields, the second the files with field name, file
            // name, content and type.
            options.data = MultipartForm{{{u"name"_s, u"kim"_s}, {u"password"_s, u"pw1"_s}},
                {{u"file"_s, u"a.jpg"_s, QByteArray("jpg"), u"image/jpeg"_s}}};
            break;
        case 5:
            options.data = QString();
            break;
        default:
            break;
        }
        QCOMPARE(NetworkLogInterceptor::stringifyRequest(options), snapshot);

        // The snapshot is taken as the request passes, whether or not the log is on.
        m_log->setEnabled(false);
        NetworkLogInterceptor interceptor(*m_log, Clock::instance());
        const RequestStep step = QCoro::waitFor(interceptor.onRequest(options));
        // The response side gets the snapshot through this extra value; when there is none,
        // reading it must give no value, as in the direct call above.
        QCOMPARE(step.options->extra.text(u"_qaLogRequestSnapshot"_s), snapshot);
        // The start time travels the same way and has to be there even while the log is off.
        QVERIFY(step.options->extra.integer(u"_qaLogStartMicros"_s));
    }

    void bytesAnswerAndLongAnswer()
    {
        QCOMPARE(
            NetworkLogInterceptor::stringifyBody(ResponseBody::fromBytes(QByteArray(2048, 'x'))),
            std::optional<QString>(u"bytes(2048)"_s));
        QCOMPARE(NetworkLogInterceptor::stringifyBody(ResponseBody::fromBytes({})),
            std::optional<QString>(u"bytes(0)"_s));
        // Here a missing body gives no text at all; the empty string seen in recorded entries
        // comes from a later step.
        QCOMPARE(NetworkLogInterceptor::stringifyBody(ResponseBody()), std::optional<QString>());

        // The JSON text is 20012 characters long: 20000 letters plus 12 for the key, quotes, colon
        // and braces. That is above the limit of 16384.
        const Json large{{"items", std::string(20000, 'a')}};
        const std::optional<QString> text
            = NetworkLogInterceptor::stringifyBody(ResponseBody::fromJson(large));
        QVERIFY(text);
        // The mark comes on top of the limit: a line break, the ellipsis character and 11
        // characters for "(truncated)" make 13, so the result has 16397.
        QCOMPARE(text->size(), 16384 + 13); // "\n…(truncated)"
        QVERIFY(text->endsWith(u"\n\u2026(truncated)"_s));
        // The kept part must be the unchanged start of the full JSON text.
        QCOMPARE(text->left(16384), toJsonText(large).left(16384));
    }

    void capturedTextsHideSecrets()
    {
        NetworkLogInterceptor interceptor(*m_log, Clock::instance());
        // One secret lies at the top level and one inside a nested object, so masking has to go
        // down into the body.
        RequestOptions login = RequestOptions::post(u"https://api.orviaone.example/v1/auth/login"_s,
            Json{{"email", "kim@x"}, {"password", "hunter2"}, {"device", {{"pw", "1234"}}}});
        login.queryParameters = Json{{"code", "oauthcode"}, {"lang", "ko"}};
        // The closing brace is left out on purpose, so this text does not parse as JSON; the
        // tokens must be hidden even then.
        runAnswered(interceptor, login, 200,
            ResponseBody::fromText(u"{\"access_token\":\"eyJabc.def\",\"refresh_token\":\"r1\""_s));
        const NetworkLogEntry entry = m_log->entries().first();
        // block() is searched along with the two texts, so a secret cannot slip in through the
        // printed form either.
        const QString texts = *entry.requestText + *entry.responseText + entry.block();
        for (const QString &secret :
            {u"hunter2"_s, u"1234"_s, u"oauthcode"_s, u"eyJabc"_s, u"r1"_s})
            QVERIFY2(!texts.contains(secret), qPrintable(texts));
        // Checks the other direction: values that are not secret have to survive, or the log would
        // be of little use.
        QVERIFY(texts.contains(u"kim@x"_s) && texts.contains(u"\"lang\":\"ko\""_s));
    }

    void passesEverythingOnUnchanged()
    {
        NetworkLogInterceptor interceptor(*m_log, Clock::instance());
        RequestOptions options = statePoll();
        options.headers.set(u"X-Agent"_s, u"a"_s);
        options.extra.set(u"noRetry"_s, true);
        const InterceptedExchange exchange
            = runAnswered(interceptor, options, 201, ResponseBody::fromText(u"ok"_s));
        QCOMPARE(exchange.sent.headers, options.headers);
        QVERIFY(exchange.sent.extra.isTrue(u"noRetry"_s));
        // Compares the bodies by value, so the token must still be the real one after the log has
        // made its masked copy.
        QVERIFY(*bodyMap(exchange.sent.data) == *bodyMap(options.data));
        QCOMPARE(exchange.answer->statusCode, std::optional<int>(201));
        QCOMPARE(exchange.answer->data.text(), u"ok"_s);
    }

    void logsFailedCloudRequests_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<std::optional<int>>("status");
        // An empty warning means that the row expects no log line.
        QTest::addColumn<QString>("warning");

        // The logged URL loses its query, so the token value zz does not reach the log; the text
        // after :: is the failure's message.
        QTest::addRow("cloud failure")
            << u"https://api.orviaone.example/v1/member?token=zz"_s << false
            << std::optional<int>(500)
            << u"\u2717 badResponse 500 https://api.orviaone.example/v1/member :: failed"_s;
        // Without an answer, a dash stands where the status would be.
        QTest::addRow("development cloud, no answer")
            << u"https://dev-api.orviaone.example/v1"_s << false << std::optional<int>()
            << u"\u2717 connectionError - https://dev-api.orviaone.example/v1 :: failed"_s;
        QTest::addRow("silent") << u"https://api.orviaone.example/v1/member"_s << true
                                << std::optional<int>(500) << QString();
        // The version must match as a whole path segment: v10 begins with v1 but does not count.
        QTest::addRow("not version 1") << u"https://api.orviaone.example/v10/member"_s << false
                                       << std::optional<int>(500) << QString();
        QTest::addRow("other host")
            << u"https://api.tidal.example/v1/x"_s << false << std::optional<int>(500) << QString();
    }
    void logsFailedCloudRequests()
    {
        QFETCH(QString, url);
        QFETCH(bool, silent);
        QFETCH(std::optional<int>, status);
        QFETCH(QString, warning);

        CapturedLog log;
        OrviaDioLogInterceptor interceptor;
        RequestOptions options = RequestOptions::get(url);
        if (silent)
            options.extra.set(u"silent"_s, true);
        // Runs a successful exchange first. As the count below allows no line beyond the
        // failure's, this also proves that success logs nothing.
        runAnswered(interceptor, options, 200, ResponseBody());
        const InterceptedExchange failed = runFailed(interceptor, options,
            status ? HttpFailureKind::BadResponse : HttpFailureKind::ConnectionError, status);

        // Even a silent or foreign request must have its failure passed on; only the logging
        // differs between rows.
        QVERIFY(failed.failure);
        QCOMPARE(log.lines().size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QVERIFY2(log.lines().first().contains(u"[orvia.W] "_s + warning),
                qPrintable(log.lines().first()));
    }

    void classifiesPlayRequests_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("service"); // empty: no event
        QTest::addColumn<QString>("kind");

        // The next row uses the same path with play type 13 and yields no event, so the path alone
        // does not decide.
        QTest::addRow("tidal video") << u"/tidalplay_set_queue.video"_s << R"({"playType":12})"_ba
                                     << u"tidal"_s << u"video"_s;
        QTest::addRow("adds to queue")
            << u"/tidalplay_set_queue.video"_s << R"({"playType":13})"_ba << QString() << QString();
        // The type may also come under another key and as text, and "16" still has to be
        // understood as a number.
        QTest::addRow("adds to queue, number as text")
            << u"/tidalPlay_set_queue"_s << R"({"musicPlayType":"16"})"_ba << QString()
            << QString();
        QTest::addRow("external usb 11")
            << u"/external_usb"_s << R"({"musicType":11})"_ba << u"music"_s << u"audio"_s;
        // JSON may deliver the type as a floating-point number; 11.0 must count the same as 11.
        QTest::addRow("external usb 11.0")
            << u"/external_usb"_s << R"({"musicType":11.0})"_ba << u"music"_s << u"audio"_s;
        QTest::addRow("external usb 22")
            << u"/external_usb"_s << R"({"musicType":22})"_ba << QString() << QString();
        QTest::addRow("capitals") << u"/MUSIC_SONG"_s << "{}"_ba << u"music"_s << u"audio"_s;
        // The trailing slash makes the last path segment empty, so music_song is not found there.
        QTest::addRow("empty last segment")
            << u"/music_song/"_s << "{}"_ba << QString() << QString();
        // This path says nothing about video, so the kind has to come from play type 21.
        QTest::addRow("queue video by play type")
            << u"/total_queue_play_list_add"_s << R"({"playType":21})"_ba << u"queue"_s
            << u"video"_s;
        QTest::addRow("rerovove") << u"/dovarude_vozezav_music_set_queue"_s
                                  << R"({"playType":15})"_ba << u"rerovove"_s << u"audio"_s;
        QTest::addRow("not a play request")
            << u"/get_current_state"_s << "{}"_ba << QString() << QString();
        // The body is an array, so the test passes a null pointer for it, and the path alone must
        // be enough to classify the request.
        QTest::addRow("body not a map")
            << u"/qobuz_set_queue"_s << "[13]"_ba << u"qobuz"_s << u"audio"_s;
    }
    void classifiesPlayRequests()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, service);
        QFETCH(QString, kind);

        const Json json = Json::parse(body);
        // The pointer refers to the local json, which lives until the end of the test.
        const std::optional<PlayAnalytics> analytics
            = playAnalyticsFromRequest(path, json.is_object() ? &json : nullptr);
        if (service.isEmpty()) {
            QVERIFY(!analytics);
        } else {
            QVERIFY(analytics);
            QCOMPARE(analytics->service, service);
            QCOMPARE(analytics->kind, kind);
        }
    }

    void reportsSucceededPlayRequests()
    {
        QList<Json> events;
        // The callback holds a reference to events, so the list is declared before the interceptor
        // and outlives it.
        OrviaDioPlayAnalyticsInterceptor interceptor(
            [&events](const Json &event) { events.append(event); });
        const RequestOptions play = RequestOptions::post(
            u"https://192.168.0.10:9283/tidalPlay_set_queue"_s, Json{{"playType", 12}});

        const InterceptedExchange answered = runAnswered(interceptor, play, 200, ResponseBody());
        QVERIFY(answered.answer);
        QCOMPARE(events.size(), 1);
        QCOMPARE(toJsonBytes(events.first()), R"({"service":"tidal","kind":"audio"})"_ba);

        // Neither a timeout nor a 500 answer counts as played, so the number of events stays at
        // one.
        runFailed(interceptor, play, HttpFailureKind::ConnectionTimeout, std::nullopt);
        runFailed(interceptor, play, HttpFailureKind::BadResponse, 500);
        QCOMPARE(events.size(), 1);
        // The status decides, not the failure: an exchange that fails with a 204 answer still
        // counts as a successful play and raises the count to two, while the failure itself is
        // passed on.
        const InterceptedExchange failed
            = runFailed(interceptor, play, HttpFailureKind::Unknown, 204);
        QVERIFY(failed.failure);
        QCOMPARE(events.size(), 2);
    }

private:
    std::unique_ptr<NetworkLog> m_log;
};

} // namespace orvia::test

using orvia::test::InterceptorsTest;
ORVIA_TEST(InterceptorsTest)
#include "interceptors_test.moc"

/*
 * Tests how a streaming service's session is read from and handed to a streamer: which answers
 * hold a session, which failures count as passing, how tries are spaced, and how generic commands
 * decode their answers. The parsing and classifying tests call static functions with rows of data.
 * The others send requests through an AccountRig to a fake streamer and check both the outcome and
 * what the fake received. Pauses run on a fake clock, so a retry goes ahead only when the test
 * advances it.
 */
#include "fake_clock.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

namespace {
namespace ORVIA_UNIT {

// Counts the failures that came back through the chain.
class FailureCount final : public Interceptor
{
public:
    // Called when a request fails. The failure is passed on unchanged, so counting it does not
    // alter what the service sees.
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override
    {
        ++count;
        co_return ErrorStep::next(std::move(failure));
    }

    int count = 0;
};

// The streamer rig on a clock of the test's own, so the pauses between tries are stepped.
struct AccountRig
{
    explicit AccountRig(FakeStreamer::Options options = {}) : rig(options)
    {
        // The constructor's body runs after all members are initialized, so failures exists here
        // although it is declared after the rig.
        rig.dio.client()->addInterceptor(failures);
    }

    FakeClock clock; // before the rig: its client is timed by the installed clock
    StreamerRig rig;
    std::shared_ptr<FailureCount> failures = std::make_shared<FailureCount>();

    OrviaDeviceAccountDioService &service() { return rig.service<OrviaDeviceAccountDioService>(); }
    [[nodiscard]] QString base() const { return rig.fake.controlBase(); }
    [[nodiscard]] int requestsTo(const QString &path) const
    {
        return int(rig.fake.requestsTo(path).size());
    }
    void answer(const QString &path, TestHttpHandler handler)
    {
        rig.fake.route(streamer_port::Control, "POST", path, std::move(handler));
    }
};

// What a read gave: the session, "-" for none, "!" for a failure.
template<class T>
QString shown(const Outcome<std::optional<T>> &outcome)
{
    // Two layers are told apart: the outer value is missing when the call failed, the inner one
    // when the call succeeded but found no session.
    if (outcome.failed() || !outcome.value)
        return u"!"_s;
    if (!*outcome.value)
        return u"-"_s;
    // A text session is compared as it stands; other types are compared by their JSON text.
    if constexpr (std::is_same_v<T, QString>)
        return **outcome.value;
    else
        return toJsonText(**outcome.value);
}

// The command name goes to the service; the same name with a leading slash is the path under which
// the fake is asked and records requests.
const QString TidalRead = u"tidalPlay_get_session_info"_s;
const QString TidalReadPath = u"/tidalPlay_get_session_info"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A slot whose name ends in _data feeds the slot of the same name, which runs once per row. Tests
// with a rig build it inside the slot, so no request count or clock time carries over from one row
// to the next.
class DeviceAccountServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheSessionOutOfTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("session"); // "-" for none

        QTest::addRow("data object") << sq("{'code':'OK','data':{'accessToken':'a','n':1}}")
                                     << u"{\"accessToken\":\"a\",\"n\":1}"_s;
        // Data that is itself a text is handed on as it stands, here the text {"k":1}.
        QTest::addRow("data text") << sq("{'data':'{\\'k\\':1}'}") << u"{\"k\":1}"_s;
        // Empty data is no session, but a token key is enough to make the whole answer the
        // session, even when the token's value is empty.
        QTest::addRow("empty data, token key: the whole answer")
            << sq("{'data':'','access_token':''}") << u"{\"data\":\"\",\"access_token\":\"\"}"_s;
        // The key's presence counts, not its value: null still gives the whole answer.
        QTest::addRow("token key with a null value")
            << sq("{'token':null}") << u"{\"token\":null}"_s;
        QTest::addRow("each token key counts")
            << sq("{'QOBUZ_LoginUserItem':{}}") << u"{\"QOBUZ_LoginUserItem\":{}}"_s;
        QTest::addRow("neither data nor a token") << sq("{'data':'','code':'OK'}") << u"-"_s;
        // Data that is neither an object nor a text gives no session, even when it is not empty.
        QTest::addRow("data a list") << sq("{'data':[1]}") << u"-"_s;
        // An answer that is a bare JSON string is the session itself, without its quotes; an empty
        // one, as in the next row, counts as none.
        QTest::addRow("plain text") << QByteArray("\"session-text\"") << u"session-text"_s;
        QTest::addRow("empty text") << QByteArray("\"\"") << u"-"_s;
        QTest::addRow("a number") << QByteArray("7") << u"-"_s;
        QTest::addRow("null") << QByteArray("null") << u"-"_s;
    }
    void readsTheSessionOutOfTheAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, session);
        // The function is static and takes parsed JSON, so no streamer or clock is needed here.
        const std::optional<QString> read
            = OrviaDeviceAccountDioService::sessionText(parseJson(answer).value());
        QCOMPARE(read.value_or(u"-"_s), session);
    }

    void aSleepingStreamerIsToldApart_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // The SLEEP code wins over usable data: this answer would otherwise give {"a":1} as the
        // session.
        QTest::addRow("code text") << sq("{'code':'SLEEP','data':{'a':1}}");
        QTest::addRow("code only") << sq("{'code':'SLEEP'}");
    }
    void aSleepingStreamerIsToldApart()
    {
        QFETCH(QByteArray, answer);
        QVERIFY_THROWS_EXCEPTION(DeviceSessionSleepException,
            (void)OrviaDeviceAccountDioService::sessionText(parseJson(answer).value()));
        QCOMPARE(QByteArray(DeviceSessionSleepException().what()),
            QByteArray("DeviceSessionSleepException"));
    }

    void readsBackWhatWasHandedOver()
    {
        AccountRig r;
        QVERIFY(r.rig.started);
        // Before anything is handed over, the read succeeds and finds no session, which is "-" and
        // not the "!" of a failure.
        QCOMPARE(shown(run(r.service().fetchServiceSession(r.base(), TidalRead))), u"-"_s);

        Json session = Json::object();
        session["accessToken"] = "tok-1";
        // An empty value on purpose: the checks below prove that it is neither dropped on the way
        // out nor lost when read back.
        session["countryCode"] = "";
        QVERIFY(
            !run(r.service().setServiceSession(r.base(), u"tidalPlay_set_session_info"_s, session))
                 .failed());
        // The empty text reaches the streamer.
        QVERIFY(r.rig.receivedJson(u"/tidalPlay_set_session_info"_s) == session);
        QVERIFY(r.rig.sent->last().extra.isTrue(u"preserveEmptyValues"_s));

        QCOMPARE(
            shown(run(r.service().fetchServiceSession(r.base(), TidalRead))), toJsonText(session));
        // Taken after the second read, so these checks concern that read and not the handing over:
        // a POST with no body, marked noRetry.
        const RequestOptions &sent = r.rig.sent->last();
        QVERIFY(sent.extra.isTrue(u"noRetry"_s));
        QCOMPARE(sent.method, u"POST"_s);
        QVERIFY(!hasBody(sent.data));
        QVERIFY(r.rig.received(TidalReadPath).request.body.isEmpty());
    }

    void aSleepingStreamerIsNotAskedAgain()
    {
        AccountRig r;
        QVERIFY(r.rig.started);
        r.rig.fake.state().asleep = true;
        const auto read = run(r.service().fetchServiceSession(r.base(), TidalRead));
        QVERIFY(read.errorAs<DeviceSessionSleepException>());
        // The sleep answer ends the call at the first request; it is reported as its own exception
        // type, not as a failed connection to be tried again.
        QCOMPARE(r.requestsTo(TidalReadPath), 1);
    }

    void aFailingStatusIsNotTriedAgain()
    {
        AccountRig r;
        QVERIFY(r.rig.started);
        r.answer(TidalReadPath, TestHttpServer::json(500, Json::object()));
        const auto read = run(r.service().fetchServiceSession(r.base(), TidalRead));
        const std::optional<HttpFailure> failure = read.errorAs<HttpFailure>();
        QVERIFY(failure);
        QCOMPARE(failure->kind(), HttpFailureKind::BadResponse);
        QCOMPARE(r.requestsTo(TidalReadPath), 1);
        // A further try would first wait on the fake clock, so no pending timer means that none
        // was planned.
        QCOMPARE(r.clock.pendingTimers(), 0);
    }

    void brokenConnectionsAreTriedAgainAfterGrowingPauses_data()
    {
        QTest::addColumn<int>("breaks");
        // With 2 breaks, tries one and two are cut off and the third is answered. With 3, the
        // third breaks as well and the service gives up.
        QTest::addRow("answered on the third try") << 2;
        QTest::addRow("broken every time") << 3;
    }
    void brokenConnectionsAreTriedAgainAfterGrowingPauses()
    {
        QFETCH(int, breaks);
        AccountRig r;
        QVERIFY(r.rig.started);
        // Shared between the handler, which counts the requests that arrive, and the test, which
        // reads the count.
        auto tries = std::make_shared<int>(0);
        r.answer(TidalReadPath, [tries, breaks](const std::shared_ptr<TestHttpExchange> &e) {
            if (++*tries <= breaks)
                TestHttpServer::breakMidAnswer()(e);
            else
                e->respondJson(200, Json{{"data", "s3"}});
        });

        // The task starts running at once and is held, not awaited, so the test can move the clock
        // while the read is paused. catching() turns an exception into an Outcome to be looked at
        // later.
        QCoro::Task<Outcome<std::optional<QString>>> reading
            = catching(r.service().fetchServiceSession(r.base(), TidalRead));
        // Each pause is the one timer left once a try has failed.
        QVERIFY(waitUntil([&] { return r.failures->count == 1 && r.clock.pendingTimers() == 1; }));
        // The first pause is 350 ms: 349 leave the count at one, and the next millisecond lets the
        // second try start.
        r.clock.advance(349);
        QCOMPARE(*tries, 1);
        r.clock.advance(1);
        QVERIFY(waitUntil([&] { return r.failures->count == 2 && r.clock.pendingTimers() == 1; }));
        // The second pause is twice the first, 700 ms, again approached to one millisecond before
        // its end.
        r.clock.advance(699);
        QCOMPARE(*tries, 2);
        r.clock.advance(1);
        // Runs the event loop until the third try has ended; no more clock steps are needed,
        // whichever row is running.
        const Outcome<std::optional<QString>> outcome = QCoro::waitFor(std::move(reading));
        QCOMPARE(*tries, 3);
        // After a third failure no new pause is waiting, so three tries are the limit.
        QCOMPARE(r.clock.pendingTimers(), 0);
        if (breaks < 3) {
            QCOMPARE(shown(outcome), u"s3"_s);
        } else {
            const std::optional<HttpFailure> failure = outcome.errorAs<HttpFailure>();
            QVERIFY(failure);
            // The last failure is still of the passing kind: the service stopped because its tries
            // were used up, not because the failure was final.
            QVERIFY(OrviaDeviceAccountDioService::isTransient(*failure));
        }
    }

    void tellsPassingFailuresApart_data()
    {
        QTest::addColumn<HttpFailureKind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<bool>("transient");

        using K = HttpFailureKind;
        QTest::addRow("connect time-out") << K::ConnectionTimeout << u""_s << u""_s << true;
        QTest::addRow("send time-out") << K::SendTimeout << u""_s << u""_s << true;
        QTest::addRow("receive time-out") << K::ReceiveTimeout << u""_s << u""_s << true;
        QTest::addRow("connection error") << K::ConnectionError << u""_s << u""_s << true;
        // For an Unknown failure the text decides, and the capitals in "Reset" show that case does
        // not matter.
        QTest::addRow("reset, in the underlying error")
            << K::Unknown << u"x"_s << u"Connection Reset by peer"_s << true;
        // The message is consulted here because the underlying error text is empty.
        QTest::addRow("broken pipe, in the message")
            << K::Unknown << u"write: Broken pipe"_s << u""_s << true;
        QTest::addRow("abort") << K::Unknown << u""_s << u"Software caused connection abort"_s
                               << true;
        QTest::addRow("closed") << K::Unknown << u""_s << u"connection closed"_s << true;
        // Once there is an underlying error text, a message that would match on its own is
        // ignored.
        QTest::addRow("the underlying error decides, not the message")
            << K::Unknown << u"connection reset"_s << u"certificate expired"_s << false;
        QTest::addRow("bad certificate") << K::Unknown << u"The certificate did not verify"_s
                                         << u"The certificate has expired"_s << false;
        // For a failing status or a cancelled request the kind alone decides: the same "connection
        // reset" text does not make them transient.
        QTest::addRow("failing status")
            << K::BadResponse << u"connection reset"_s << u""_s << false;
        QTest::addRow("cancelled") << K::Cancel << u"connection reset"_s << u""_s << false;
    }
    void tellsPassingFailuresApart()
    {
        QFETCH(HttpFailureKind, kind);
        QFETCH(QString, message);
        QFETCH(QString, errorText);
        QFETCH(bool, transient);
        // The failure is built by hand and no request is sent; the address only fills the options.
        const HttpFailure failure(
            RequestOptions::post(u"http://127.0.0.1/x"_s), kind, message, std::nullopt, errorText);
        QCOMPARE(OrviaDeviceAccountDioService::isTransient(failure), transient);
    }

    void genericCommandsDecodeTheirAnswers()
    {
        AccountRig r;
        QVERIFY(r.rig.started);
        const QString path = u"/app_package_info_get"_s;
        const QString command = u"app_package_info_get"_s;

        // A JSON list sent as text: no map, but postAny hands it on.
        r.answer(path, TestHttpServer::reply(200, "[1,2]", "text/plain"));
        // postJson takes only a map, so a list gives no value rather than a failure.
        QCOMPARE(shown(run(r.service().postJson(r.base(), command))), u"-"_s);
        QVERIFY(r.rig.received(path).request.body.isEmpty());
        // A failed call becomes a null Json here, which equals no list, so the check fails instead
        // of reading a missing value.
        QVERIFY(run(r.service().postAny(r.base(), command)).value.value_or(Json())
            == Json::array({1, 2}));
        // Called without a body, postAny sends an empty object, whereas postJson above sent no
        // bytes at all.
        QVERIFY(r.rig.receivedJson(path) == Json::object());

        // A map sent as text is decoded; the body goes as given.
        r.answer(path, TestHttpServer::reply(200, sq("{'version':'1.2'}"), "text/plain"));
        QCOMPARE(shown(run(r.service().postJson(r.base(), command, Json{{"isContinue", true}}))),
            u"{\"version\":\"1.2\"}"_s);
        // The extra parentheses keep the macro from splitting its argument at the comma inside the
        // braces.
        QVERIFY(r.rig.receivedJson(path) == (Json{{"isContinue", true}}));

        // Text that is not JSON stays text.
        r.answer(path, TestHttpServer::reply(200, "done", "text/plain"));
        QVERIFY(
            run(r.service().postAny(r.base(), command, Json{{"path", "/a"}})).value.value_or(Json())
            == Json("done"));
        // The same answer through postJson: text that does not decode to a map is "no value", not
        // an error.
        QCOMPARE(shown(run(r.service().postJson(r.base(), command))), u"-"_s);

        // Failures propagate.
        r.answer(path, TestHttpServer::json(404, Json::object()));
        // Here, unlike with an answer of the wrong shape, the caller gets the HttpFailure itself.
        QVERIFY(run(r.service().postJson(r.base(), command)).errorAs<HttpFailure>());
        QVERIFY(run(r.service().postAny(r.base(), command)).errorAs<HttpFailure>());
    }
};

ORVIA_TEST(DeviceAccountServiceTest)

} // namespace orvia::test

#include "device_account_service_test.moc"

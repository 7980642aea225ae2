/*
 * Tests the requester in two ways: its parser directly on JSON bodies, and its health and wake
 * requests over loopback sockets against the fake streamer of HealthRig. Each socket test builds
 * its own rig, checks that the fake started, and runs the request's coroutine to its end with
 * QCoro::waitFor. The limit of a health check is timed by the rig's fake clock, so a test has to
 * advance that clock to see a time-out. No test here calls make(), so no monitor sends checks of
 * its own and the last request recorded is the test's.
 */
#include "core/clock.h"
#include "health_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace health_rig;

class DeviceHealthRequesterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only the exact word "error" turns online off; a missing code or any other word leaves it on.
    // Sleep comes from either the trimmed word in code or a true isSleep.
    void readsTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("sleep");

        QTest::addRow("awake") << R"({"code":"OK","isSleep":false})"_ba << true << true << false;
        QTest::addRow("no code counts as online") << R"({})"_ba << true << true << false;
        QTest::addRow("error") << R"({"code":"error"})"_ba << true << false << false;
        QTest::addRow("Error is not error") << R"({"code":"Error"})"_ba << true << true << false;
        QTest::addRow("sleep word with blanks")
            << R"({"code":" sleep "})"_ba << true << true << true;
        QTest::addRow("isSleep") << R"({"code":"OK","isSleep":true})"_ba << true << true << true;
        // The error word beats the flag: an offline streamer is not reported as asleep, even if
        // the same body says so.
        QTest::addRow("isSleep with error is offline")
            << R"({"code":"error","isSleep":true})"_ba << true << false << false;
        // The two fields differ in strictness. Text in isSleep makes the whole answer unreadable,
        // while a number in code is taken as text: 200 becomes "200", which is not "error", so the
        // streamer is online.
        QTest::addRow("isSleep as text") << R"({"isSleep":"true"})"_ba << false << false << false;
        QTest::addRow("code as number reads as its text")
            << R"({"code":200})"_ba << true << true << false;
        QTest::addRow("code as boolean reads as its text")
            << R"({"code":true})"_ba << true << true << false;
        QTest::addRow("code as object")
            << R"({"code":{"value":"OK"}})"_ba << false << false << false;
        QTest::addRow("not an object") << R"(["OK"])"_ba << false << false << false;
    }

    void readsTheAnswer()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, readable);
        QFETCH(bool, online);
        QFETCH(bool, sleep);
        // The value() call needs each body to be valid JSON. Text that does not parse belongs in
        // failuresReadAsOffline, which sends it through the whole request.
        const auto answer = DeviceHealthRequester::readAnswer(parseJson(body).value());
        QCOMPARE(answer.has_value(), readable);
        // For unreadable rows the online and sleep columns are mere fillers and are not compared.
        if (answer) {
            QCOMPARE(answer->online, online);
            QCOMPARE(answer->sleep, sleep);
        }
    }

    void sendsTheCheckTheStreamerExpects()
    {
        HealthRig rig;
        QVERIFY(rig.started);
        const auto result = QCoro::waitFor(rig.requester->requestHealth(
            rig.fake.statePollingBase(), u"192.168.7.20"_s, u"studio-pc"_s, 4, u"2.4.0"_s, 3s));
        QVERIFY(!result.error);
        QCOMPARE(result.data->online, true);

        const auto sent = rig.fake.lastRequestTo(u"/check_server"_s);
        QVERIFY(sent);
        // The path alone would not show that the check went to the polling server, so the port it
        // arrived on is checked too.
        QCOMPARE(sent->port, streamer_port::StatePolling);
        QCOMPARE(sent->request.header("Cache-Control"), "no-cache"_ba);
        const Json expected = parseJson(
            R"({"connectIP":"192.168.7.20","connectName":"studio-pc","connectVer":"2.4.0",)"
            R"("connectType":4,"port":9001})"_ba)
                                  .value();
        // Comparing the whole body as text makes an extra field fail just as a missing one does.
        QCOMPARE(toJsonText(sent->json().value()), toJsonText(expected));
    }

    // The string in each row picks a branch in the test body. A name without a branch of its own
    // falls through to the unreadable reply, so a new row needs a new branch.
    void failuresReadAsOffline_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addRow("status 500") << u"500"_s;
        QTest::addRow("refused") << u"refused"_s;
        QTest::addRow("silent past the limit") << u"silent"_s;
        QTest::addRow("unreadable") << u"unreadable"_s;
    }

    void failuresReadAsOffline()
    {
        QFETCH(QString, failure);
        HealthRig rig;
        QVERIFY(rig.started);
        QString base = rig.fake.statePollingBase();
        if (failure == u"500"_s)
            rig.fake.route(streamer_port::StatePolling, "POST", u"/check_server"_s,
                TestHttpServer::json(500, Json::object()));
        else if (failure == u"refused"_s)
            base = u"http://"_s + nextLoopbackAddress().toString() + u":9300"_s;
        else if (failure == u"silent"_s)
            rig.fake.route(
                streamer_port::StatePolling, "POST", u"/check_server"_s, TestHttpServer::hold());
        else
            rig.fake.route(streamer_port::StatePolling, "POST", u"/check_server"_s,
                TestHttpServer::reply(200, "not json", "text/plain"));

        // A QCoro task starts running when it is created, so the check is already under way while
        // the clock is moved below. Waiting for the silent case here would hang, as fake time
        // stands still until advanced.
        auto task = rig.requester->requestHealth(base, u"192.168.7.20"_s, u"pc"_s, 4, u"1"_s, 3s);
        if (failure == u"silent"_s) {
            // The request must have reached the fake before time moves, or the limit could pass
            // with nothing held there.
            QVERIFY(rig.fake.waitForRequests(1));
            // Pins the limit to the millisecond: at 2999 ms of 3000 the request is still held, and
            // one more ends it.
            rig.clock.advance(2'999);
            QVERIFY(rig.fake.server(streamer_port::StatePolling).pending().size() == 1);
            rig.clock.advance(1);
        }
        const auto result = QCoro::waitFor(std::move(task));
        QVERIFY(result.error);
        // The fallback is an online answer, so a result without data differs from the default
        // answer and fails. An error alone is not enough; the offline answer must come with it.
        QCOMPARE(result.data.value_or(DeviceHealthAnswer{.online = true}), DeviceHealthAnswer{});
    }

    void marksACertificateThatDoesNotVerify()
    {
        HealthRig rig;
        QVERIFY(rig.started);
        // A client that knows nothing of the streamer's CA.
        const auto stranger = HttpClient::create(Clock::instance());
        // A plain requester replaces the rig's, whose client trusts the fake's CA. The getter
        // holds its own shared pointer, which keeps the client alive for both requests.
        DeviceHealthRequester requester([stranger] { return stranger; }, rig.clock);
        const auto rejected = QCoro::waitFor(requester.requestHealth(
            rig.fake.controlBase(), u"192.168.7.20"_s, u"pc"_s, 4, u"1"_s, 3s));
        QVERIFY(rejected.error);
        QVERIFY(rejected.data->tlsRejected);
        QVERIFY(!rejected.data->online);

        // Also https, but at an address where the connection is refused before any certificate is
        // seen. It shows that tlsRejected marks a certificate failure and not just any failed
        // https request.
        const auto refused = QCoro::waitFor(
            requester.requestHealth(u"https://"_s + nextLoopbackAddress().toString() + u":9283"_s,
                u"192.168.7.20"_s, u"pc"_s, 4, u"1"_s, 3s));
        QVERIFY(refused.error);
        QVERIFY(!refused.data->tlsRejected);
    }

    void wakePressesThePowerKey()
    {
        HealthRig rig;
        QVERIFY(rig.started);
        // The fake starts asleep so that the last check on it proves the order took effect, not
        // merely that it was answered.
        rig.fake.state().asleep = true;
        const auto woken
            = QCoro::waitFor(rig.requester->requestWake(rig.fake.controlBase(), u"tok-1"_s));
        QCOMPARE(woken, ResultValue<>::fromSuccess(true));
        const Json expected = parseJson(
            R"({"barControl":"remote_bar_order_sleep_on_off","value":-1,"orviaToken":"tok-1"})"_ba)
                                  .value();
        QCOMPARE(toJsonText(rig.fake.lastRequestTo(u"/remote_bar_order"_s)->json().value()),
            toJsonText(expected));
        QVERIFY(!rig.fake.state().asleep);

        // A base of blanks counts as empty. The result then carries both false and an error, so
        // callers can rely on either; the missing token plays no part in the message.
        const auto empty = QCoro::waitFor(rig.requester->requestWake(u"  "_s, std::nullopt));
        QCOMPARE(empty.data, false);
        QCOMPARE(empty.error->message, u"wakeFromStandby: empty control base"_s);
    }
};

ORVIA_TEST(DeviceHealthRequesterTest)

} // namespace orvia::test

#include "device_health_requester_test.moc"

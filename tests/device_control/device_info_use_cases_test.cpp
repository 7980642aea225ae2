/*
 * Drives the name, health and music play type use cases against a fake streamer and checks both
 * what they return and what they sent. Each test builds its own InfoRig, so nothing carries over
 * from one test to the next. A test sets the fake's state or replaces a route, takes one coroutine
 * to its end with run, then looks at the result, the request bodies or the counters. Results are
 * layered: the outer value belongs to the finished coroutine, the inner one is the use case's own
 * answer, which may itself be empty or hold an error.
 */
#include "device_control_rig.h"
#include "dio_services_rig.h"
#include "test_registry.h"
#include "usecases/device_name_use_cases.h"
#include "usecases/health_use_cases.h"
#include "usecases/music_play_type_use_cases.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

namespace device_info_test_detail {

// The base is built before these members, so busy and the connection getter exist when the use
// cases take them. The getter captures the rig's address and reads `connection` at each call: a
// test may clear the connection after construction, but the rig must stay where it was built.
struct InfoRig : DeviceControlRig
{
    DeviceNameUseCases names{{.services = appDioServices(), .connection = connectionGetter()}};
    // Takes no connection getter: the control base and the token are handed over with each call,
    // so clearing `connection` has no effect here.
    HealthUseCases health{appDioServices().orviaHealth};
    MusicPlayTypeUseCases playType{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};

    [[nodiscard]] QString base() const { return streamer.fake.controlBase(); }
    [[nodiscard]] ResultValue<DeviceHealthCheck> check()
    {
        // Copies the result out of the temporary outcome, which is gone at the end of this
        // statement.
        return *run(health.requestHealth(base(), u"127.0.0.1"_s, u"Orvia One"_s, 3, u"1.0"_s))
                    .value;
    }
};

} // namespace device_info_test_detail

using namespace device_info_test_detail;

class DeviceInfoUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Blanks on both sides are dropped, so "  Study  " is read as "Study".
    void namesAreReadTrimmed()
    {
        InfoRig rig;
        // Checked first, so that a fake that could not start fails here and not as a puzzling
        // wrong name further down.
        QVERIFY(rig.streamer.started);
        rig.streamer.fake.state().deviceName = u"  Study  "_s;
        QCOMPARE(*run(rig.names.fetchOrviaName()).value, std::optional<QString>(u"Study"_s));
        QCOMPARE(*run(rig.names.fetchSpotifyName()).value,
            std::optional<QString>(rig.state().spotifyName));
    }

    void blankOrFailedNameIsNothing()
    {
        InfoRig rig;
        rig.streamer.fake.state().deviceName = u"   "_s;
        // Three blanks trim to nothing, which counts as having no name. The failed read below
        // gives the same empty optional, so a caller cannot tell the two cases apart.
        QCOMPARE(*run(rig.names.fetchOrviaName()).value, std::optional<QString>());
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/spotify.name.get"_s,
            TestHttpServer::json(500, Json::object()));
        QCOMPARE(*run(rig.names.fetchSpotifyName()).value, std::optional<QString>());
    }

    // QTest pairs this slot with renamesGoToTheirPath by the _data suffix and runs that test once
    // per row.
    void renamesGoToTheirPath_data()
    {
        QTest::addColumn<bool>("isDeviceName");
        QTest::addColumn<QString>("path");
        QTest::addRow("the streamer") << true << u"/orvia.name.set"_s;
        QTest::addRow("spotify connect") << false << u"/spotify.name.set"_s;
    }

    void renamesGoToTheirPath()
    {
        QFETCH(bool, isDeviceName);
        QFETCH(QString, path);
        InfoRig rig;
        QCOMPARE(*run(rig.names.setDeviceName(u"Den"_s, isDeviceName)).value, true);
        // Comparing the whole list also proves that exactly one request went to this path.
        QCOMPARE(rig.streamer.bodiesTo(path),
            QStringList{ProcessStreamerRig::compact(R"({"deviceName":"Den"})")});
        // Replaced after the successful rename, so the same call on the same rig now shows that a
        // 500 becomes false.
        rig.streamer.fake.route(
            streamer_port::Control, "POST", path, TestHttpServer::json(500, Json::object()));
        QCOMPARE(*run(rig.names.setDeviceName(u"Den"_s, isDeviceName)).value, false);
    }

    void namesWithoutStreamerSendNothing()
    {
        InfoRig rig;
        rig.connection = {};
        QCOMPARE(*run(rig.names.fetchOrviaName()).value, std::optional<QString>());
        QCOMPARE(*run(rig.names.setDeviceName(u"Den"_s, true)).value, false);
        // The count is what tells this case from a failed send, which would give the same empty
        // optional and the same false.
        QCOMPARE(rig.requestCount(), 0);
    }

    // A code outranks isSleep: 'error' with isSleep true is offline and not asleep. isSleep
    // decides when there is no code, and an empty object means online and awake. The last row
    // shows that case and surrounding blanks in the code do not matter.
    void healthOfAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("sleep");
        QTest::addRow("code sleep") << sq("{'code': 'sleep'}") << true << true;
        QTest::addRow("code error") << sq("{'code': 'error', 'isSleep': true}") << false << false;
        QTest::addRow("isSleep alone") << sq("{'isSleep': true}") << true << true;
        QTest::addRow("empty") << sq("{}") << true << false;
        QTest::addRow("code ok") << sq("{'code': 'OK', 'isSleep': false}") << true << false;
        QTest::addRow("code SLEEP padded") << sq("{'code': ' SLEEP '}") << true << true;
    }

    void healthOfAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, online);
        QFETCH(bool, sleep);
        InfoRig rig;
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/check_server"_s,
            TestHttpServer::json(200, Json::parse(answer.toStdString())));
        const ResultValue<DeviceHealthCheck> status = rig.check();
        QVERIFY(!status.error);
        QCOMPARE(status.data->online, online);
        QCOMPARE(status.data->sleep, sleep);
        // The fallback of 0 makes a request without a port fail the comparison.
        QCOMPARE(rig.receivedJson(u"/check_server"_s).value("port", 0), 9001);
    }

    // A failed check reads as an offline streamer, never as an error.
    void failedHealthCheckIsOffline()
    {
        InfoRig rig;
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/check_server"_s,
            TestHttpServer::json(500, Json::object()));
        const ResultValue<DeviceHealthCheck> status = rig.check();
        QVERIFY(!status.error);
        // The expected value is the default-constructed record, so its defaults have to describe
        // an offline streamer.
        QCOMPARE(*status.data, DeviceHealthCheck{});
    }

    void wakeSendsTheStandbyKey()
    {
        InfoRig rig;
        rig.streamer.fake.state().asleep = true;
        const auto woken = run(rig.health.requestWake(rig.base(), u"dev-token"_s));
        QCOMPARE(woken.value->data, std::optional<bool>(true));
        // The flag lives in the fake, so its change proves that the request arrived and took
        // effect, beyond the call merely reporting true.
        QCOMPARE(rig.streamer.fake.state().asleep, false);
        // A base made of blanks counts as empty, and the refusal comes back as an error inside the
        // result.
        const auto blank = run(rig.health.requestWake(u"  "_s, u"dev-token"_s));
        QVERIFY(blank.value->error);
        QVERIFY(blank.value->error->message.contains(u"wakeFromStandby: empty control base"_s));
    }

    void playTypeStartsAt15WithoutStreamer()
    {
        InfoRig rig;
        rig.connection = {};
        QCOMPARE(*run(rig.playType.fetch()).value, 15);
        QCOMPARE(*run(rig.playType.setType(13)).value, false);
        // The refused change to 13 must leave the starting value of 15 in place.
        QCOMPARE(rig.playType.currentType(), 15);
        QCOMPARE(rig.requestCount(), 0);
    }

    void playTypeIsReadFromTheStreamer()
    {
        InfoRig rig;
        // The streamer gives the type as the text "13" inside a data object; the read has to turn
        // it into the number 13.
        rig.streamer.fake.route(streamer_port::Control, "GET", u"/get.music.play.type"_s,
            TestHttpServer::json(200, Json{{"data", {{"musicPlayType", "13"}}}}));
        QCOMPARE(*run(rig.playType.fetch()).value, 13);
        // A read also updates the stored value, not just its own return value.
        QCOMPARE(rig.playType.currentType(), 13);
    }

    void failedPlayTypeReadKeepsTheValue()
    {
        InfoRig rig;
        // The fake's own answer is 12, which differs from the starting value of 15. The 12
        // expected after the failure therefore proves that the last value read is kept, with no
        // fall back to the start.
        QCOMPARE(*run(rig.playType.fetch()).value, 12);
        // Both methods are made to fail, so the read cannot succeed through the other one.
        for (const QByteArray method : {"GET", "POST"})
            rig.streamer.fake.route(streamer_port::Control, method, u"/get.music.play.type"_s,
                TestHttpServer::json(500, Json::object()));
        QCOMPARE(*run(rig.playType.fetch()).value, 12);
    }

    // Each row asks for 16. If the streamer reports 13, the value becomes 13; if it accepts
    // without naming a value, the requested 16 is taken; if it refuses, the starting 15 stays.
    void playTypeChange_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("after");
        QTest::addRow("reported back") << 200 << sq("{'musicPlaytype': 13}") << true << 13;
        QTest::addRow("not reported") << 200 << sq("{}") << true << 16;
        QTest::addRow("refused") << 500 << sq("{}") << false << 15;
    }

    // A change is a device send; the value follows what the streamer says.
    void playTypeChange()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, taken);
        QFETCH(int, after);
        InfoRig rig;
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/set.music.play.type"_s,
            TestHttpServer::json(status, Json::parse(answer.toStdString())));
        QCOMPARE(*run(rig.playType.setType(16)).value, taken);
        QCOMPARE(rig.playType.currentType(), after);
        // Holds for the refused row too: the counter goes up for the send, whatever the answer
        // turns out to be.
        QCOMPARE(rig.peakBusy, 1);
        QCOMPARE(rig.receivedJson(u"/set.music.play.type"_s).value("musicPlaytype", 0), 16);
    }
};

} // namespace orvia::test

using orvia::test::DeviceInfoUseCasesTest;
// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp and not
// in a header.
ORVIA_TEST(DeviceInfoUseCasesTest)
#include "device_info_use_cases_test.moc"

#include "amp_rig.h"
#include "dio_services_rig.h"
#include "repositories/amp_repository.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

namespace amp_repository_test_detail {

using WriteCall = std::function<QCoro::Task<ResultValue<bool>>(const AmpRepository &, AmpRig &)>;

const ErrorValue UnknownError{.message = u"Unknown error"_s};

} // namespace amp_repository_test_detail

} // namespace orvia::test

Q_DECLARE_METATYPE(orvia::test::amp_repository_test_detail::WriteCall)

namespace orvia::test {

using namespace amp_repository_test_detail;

class AmpRepositoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every write reaches the amplifier with its own path and body, and reports the answer.
    void writesSendWhatTheAmplifierExpects_data()
    {
        QTest::addColumn<WriteCall>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        const auto row = [](const char *name, WriteCall call, const char *path, const char *body) {
            QTest::addRow("%s", name) << call << QString::fromLatin1(path) << sq(body);
        };
        using R = const AmpRepository;
        row(
            "input", [](R &r, AmpRig &a) { return r.setAmpInput(a.ampIp(), 3); }, "input",
            "{'input':3}");
        row(
            "power state", [](R &r, AmpRig &a) { return r.setAmpPowerState(a.ampIp(), 1); },
            "power", "{'state':1}");
        row(
            "power mode", [](R &r, AmpRig &a) { return r.setAmpPowerMode(a.ampIp(), 2); }, "power",
            "{'mode':2}");
        row(
            "volume", [](R &r, AmpRig &a) { return r.setAmpVolume(a.ampIp(), 65535); }, "volume",
            "{'volume':65535}");
        row(
            "volume step down", [](R &r, AmpRig &a) { return r.setAmpVolumeStep(a.ampIp(), 0); },
            "volstep", "{'dir':0}");
        row(
            "function mode", [](R &r, AmpRig &a) { return r.setAmpFuncMode(a.ampIp(), 1); },
            "funcmode", "{'mode':1}");
        row(
            "volume speed", [](R &r, AmpRig &a) { return r.setAmpVolSpeed(a.ampIp(), 3); },
            "volspeed", "{'speed':3}");
        row(
            "auto power-off", [](R &r, AmpRig &a) { return r.setAmpAutoShutdown(a.ampIp(), 30); },
            "apo", "{'period':30}");
        row(
            "pure lock", [](R &r, AmpRig &a) { return r.setAmpPureLock(a.ampIp(), 1); }, "purelock",
            "{'state':1}");
        row(
            "firmware hand-over",
            [](R &r, AmpRig &a) {
                return r.setAmpFirmware(a.ampIp(), Json::parse(sq("{'url':'u','checksum':'c'}")));
            },
            "ota", "{'url':'u','checksum':'c'}");
    }
    void writesSendWhatTheAmplifierExpects()
    {
        QFETCH(WriteCall, call);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        AmpRig rig;
        QVERIFY(rig.started);
        const AmpRepository repository(appDioServices().orviaAmp);

        QCOMPARE(
            run(call(repository, rig)).value, std::optional(ResultValue<bool>::fromSuccess(true)));
        const TestHttpRequest sent = rig.amplifier.lastRequestTo(path);
        QCOMPARE(sent.method, "PUT"_ba);
        QCOMPARE(toJsonText(sent.json().value_or(Json())), toJsonText(Json::parse(body)));
        QVERIFY(!sent.hasHeader("orviaToken"));

        // A refusal is a failure beside false, never a silent success.
        rig.amplifier.server().route("PUT", u"/api/v1/"_s + path, TestHttpServer::reply(500, "no"));
        const auto refused = run(call(repository, rig));
        QCOMPARE(refused.value->data, std::optional(false));
        QVERIFY(refused.value->error);
        QCOMPARE(refused.value->error->statusCode, 500);
    }

    // The firmware hand-over and the streamer's link are done on any 2xx answer.
    void anySuccessStatusCounts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("done");
        QTest::addRow("200") << 200 << true;
        QTest::addRow("201") << 201 << true;
        QTest::addRow("204") << 204 << true;
        QTest::addRow("404") << 404 << false;
        QTest::addRow("500") << 500 << false;
    }
    void anySuccessStatusCounts()
    {
        QFETCH(int, status);
        QFETCH(bool, done);
        AmpRig rig;
        QVERIFY(rig.started);
        const AmpRepository repository(appDioServices().orviaAmp);
        rig.amplifier.server().route("PUT", u"/api/v1/ota"_s, TestHttpServer::reply(status));
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/remote_set_connect_amp_item"_s,
            TestHttpServer::reply(status));

        const auto firmware = run(repository.setAmpFirmware(rig.ampIp(), Json::object())).value;
        const auto link = run(repository.setConnectAmp(rig.base(),
                                  AmpConnectData{.ip = u"10.0.0.7"_s, .model = u"TB190"_s}))
                              .value;
        QCOMPARE(firmware->data, std::optional(done));
        QCOMPARE(link->data, std::optional(done));
        QCOMPARE(firmware->error.has_value(), !done);
        QCOMPARE(link->error.has_value(), !done);
    }

    void powerAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("connectError");
        QTest::addColumn<bool>("map");
        QTest::addRow("on") << sq("{'state':1}") << true << false << true;
        QTest::addRow("on as text is not on") << sq("{'state':'1'}") << false << false << true;
        QTest::addRow("low-power standby") << sq("{'state':0}") << false << true << true;
        QTest::addRow("standby, mode null")
            << sq("{'state':0,'mode':null}") << false << true << true;
        QTest::addRow("standby, mode 0") << sq("{'state':0,'mode':0}") << false << false << true;
        QTest::addRow("standby, mode 1") << sq("{'state':0,'mode':1}") << false << false << true;
        QTest::addRow("standby as text") << sq("{'state':'0'}") << false << false << true;
        QTest::addRow("not an object") << sq("[1]") << false << false << false;
    }
    void powerAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, on);
        QFETCH(bool, connectError);
        QFETCH(bool, map);
        AmpRig rig;
        QVERIFY(rig.started);
        const AmpRepository repository(appDioServices().orviaAmp);
        rig.answerAmp("GET", u"power"_s, 200, answer);

        QCOMPARE(run(repository.isAmpPowerOn(rig.ampIp())).value,
            std::optional(ResultValue<bool>::fromSuccess(on)));
        QCOMPARE(run(repository.checkAmpConnectError(rig.ampIp())).value,
            std::optional(ResultValue<bool>::fromSuccess(connectError)));
        const auto reply = run(repository.fetchAmpPower(rig.ampIp())).value;
        QCOMPARE(reply->data.has_value(), map);
        QVERIFY(!reply->error);
    }

    // The power look is quick and never retried: a failed one is a failure at once.
    void failedPowerLookIsAFailure()
    {
        AmpRig rig;
        QVERIFY(rig.started);
        const AmpRepository repository(appDioServices().orviaAmp);
        rig.answerAmp("GET", u"power"_s, 503, "down");
        const auto on = run(repository.isAmpPowerOn(rig.ampIp())).value;
        QCOMPARE(on->data, std::optional(false));
        QCOMPARE(on->error->statusCode, 503);
        const auto error = run(repository.checkAmpConnectError(rig.ampIp())).value;
        QVERIFY(error->error);
        QCOMPARE(rig.amplifier.requestCount(u"power"_s), 2);
    }

    void fullStateAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("failed");
        QTest::addRow("plain state") << sq("{'state':1,'volume':300}") << true << false;
        QTest::addRow("wrapped in data")
            << sq("{'data':{'powerstate':0,'volmax':9}}") << true << false;
        QTest::addRow("error number with a volume")
            << sq("{'errno':3,'volume':300}") << true << true;
        QTest::addRow("error number 0") << sq("{'errno':0,'volume':300}") << true << false;
        QTest::addRow("network fields only") << sq("{'mac':'AA','ssid':'home'}") << true << true;
        QTest::addRow("not an object") << sq("'busy'") << false << true;
    }
    void fullStateAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, record);
        QFETCH(bool, failed);
        AmpRig rig;
        QVERIFY(rig.started);
        const AmpRepository repository(appDioServices().orviaAmp);
        rig.answerAmp("GET", u"all"_s, 200, answer);
        const auto all = run(repository.fetchAmpAll(rig.ampIp())).value;
        QCOMPARE(all->data.has_value(), record);
        QCOMPARE(all->error, failed ? std::optional(UnknownError) : std::nullopt);
    }

    void muteReportsTheStateBack_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<std::optional<qint64>>("state");
        QTest::addRow("integer") << sq("{'state':1}") << std::optional<qint64>(1);
        QTest::addRow("text") << sq("{'state':'0'}") << std::optional<qint64>(0);
        QTest::addRow("missing") << sq("{}") << std::optional<qint64>();
        QTest::addRow("not an object") << sq("true") << std::optional<qint64>();
    }
    void muteReportsTheStateBack()
    {
        QFETCH(QByteArray, answer);
        QFETCH(std::optional<qint64>, state);
        AmpRig rig;
        QVERIFY(rig.started);
        const AmpRepository repository(appDioServices().orviaAmp);
        rig.answerAmp("PUT", u"mute"_s, 200, answer);
        const auto mute = run(repository.setAmpMute(rig.ampIp(), 1)).value;
        QCOMPARE(mute->data, state);
        QVERIFY(!mute->error);
    }

    // The streamer's link: a record of the maker's, explicitly none, or a failed read.
    void streamerLink()
    {
        AmpRig rig;
        QVERIFY(rig.started);
        const AmpRepository repository(appDioServices().orviaAmp);
        QCOMPARE(run(repository.fetchConnectAmp(rig.base())).value,
            std::optional(ResultValue<AmpConnectData>{}));

        const AmpConnectData linked{.ip = u"10.0.0.7"_s,
            .model = u"TB190"_s,
            .name = u"Amp"_s,
            .maxOutputValue = 20,
            .input = 2,
            .mac = u"AA-BB"_s};
        QCOMPARE(
            run(repository.setConnectAmp(rig.base(), linked)).value->data, std::optional(true));
        QCOMPARE(run(repository.fetchConnectAmp(rig.base())).value->data, std::optional(linked));

        rig.link().connectAmp = Json::parse(sq("{'ip':'10.0.0.7','model':'XA10'}"));
        QCOMPARE(run(repository.fetchConnectAmp(rig.base())).value,
            std::optional(ResultValue<AmpConnectData>{}));

        rig.streamer.fake.route(streamer_port::Control, "GET", u"/remote_get_connect_amp_item"_s,
            TestHttpServer::reply(500, "down"));
        const auto failed = run(repository.fetchConnectAmp(rig.base())).value;
        QVERIFY(!failed->data);
        QCOMPARE(failed->error->statusCode, 500);
    }

    void volumeHostSelection()
    {
        AmpRig rig;
        QVERIFY(rig.started);
        const AmpRepository repository(appDioServices().orviaAmp);
        QCOMPARE(run(repository.setAmpSelect(rig.base(), true)).value->data,
            std::optional(AmpSelectData{.isAmpVolSelect = true}));
        QCOMPARE(
            rig.streamer.fake.lastRequestTo(u"/remote_set_connect_amp_vol_select"_s)->request.body,
            "true"_ba);
        QCOMPARE(run(repository.fetchAmpSelect(rig.base())).value->data,
            std::optional(AmpSelectData{.isAmpVolSelect = true}));

        // An empty answer names no selection, and is no failure either.
        rig.streamer.fake.route(streamer_port::Control, "POST",
            u"/remote_set_connect_amp_vol_select"_s, TestHttpServer::reply(200));
        QCOMPARE(run(repository.setAmpSelect(rig.base(), false)).value,
            std::optional(ResultValue<AmpSelectData>{}));
    }

    void firmwareInformation()
    {
        AmpRig rig;
        QVERIFY(rig.started);
        const AmpRepository repository(appDioServices().orviaAmp);
        rig.firmware.route("GET", u"/v1/firmware"_s,
            TestHttpServer::json(
                200, Json::parse(sq("{'version':'2.0','url':'https://x/f.bin'}"))));
        const auto info = run(repository.fetchAmpFirmwareInfo(u"TB290"_s)).value;
        QCOMPARE(toJsonText(*info->data),
            QString::fromUtf8(sq("{'version':'2.0','url':'https://x/f.bin'}")));
        QCOMPARE(rig.firmware.requests().last().query.queryItemValue(u"productName"_s), u"TB290"_s);

        rig.firmware.route("GET", u"/v1/firmware"_s, TestHttpServer::json(200, Json::array()));
        QCOMPARE(run(repository.fetchAmpFirmwareInfo(u"TB290"_s)).value,
            std::optional(ResultValue<Json>::fromError(UnknownError)));
    }
};

} // namespace orvia::test

using orvia::test::AmpRepositoryTest;
ORVIA_TEST(AmpRepositoryTest)
#include "amp_repository_test.moc"

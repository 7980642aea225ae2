/*
 * Checks which requests the FM tuner and amplifier services send and how they read the answers.
 * Calls to the streamer need only a ControlRig; AmpRig adds a fake amplifier and an http server
 * for the cloud, and points the services at both before a test makes its first call. Many tests
 * are tables, whose rows hold either a call with the method, path and body it must produce, or a
 * raw answer with the value it must be read as. To try an unusual answer a test replaces a route
 * on the fake and calls the service again. The started flag of a rig is checked first, because
 * later results mean nothing if a server does not listen.
 */
#include "control_test_support.h"
#include "fakes/fake_amplifier.h"
#include "services/streamer/orvia_amp_dio_service.h"
#include "services/streamer/orvia_fm_dio_service.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace control_test_support;

namespace {
namespace ORVIA_UNIT {

// A rig with a fake amplifier on a loopback address and port of its own, and a fake cloud
// (plain http) for the FM lists and the firmware server.
struct AmpRig
{
    // The addresses are handed over after the servers have started, because the port and the base
    // url are asked of the running servers. They are set even when a start failed, so a test has
    // to check started before it calls anything.
    AmpRig()
    {
        // The chain stops at the first failure: if the amplifier does not start, the cloud does
        // not listen either.
        started = control.rig.started && amplifier.start() && cloud.listen();
        amp().setAmpPort(amplifier.port());
        amp().setFirmwareServerBase(cloud.baseUrl());
        fm().setCloudBase(cloud.baseUrl());
    }
    // The port set in the constructor must still hold in later calls, so this relies on the rig
    // giving the same service object each time.
    OrviaAmpDioService &amp() { return control.service<OrviaAmpDioService>(); }
    OrviaFmDioService &fm() { return control.service<OrviaFmDioService>(); }
    [[nodiscard]] QString address() const { return amplifier.address(); }

    // Members are destroyed in reverse order, so the cloud and the amplifier go before the rig
    // whose services talk to them.
    ControlRig control;
    FakeAmplifier amplifier;
    TestHttpServer cloud;
    bool started = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

using AmpCall = std::function<QCoro::Task<>(AmpRig &)>;

} // namespace orvia::test

// Lets a table column hold an AmpCall. The macro has to stand at global scope and before the first
// use of the type in addColumn or QFETCH, which is why the namespace is closed and opened again
// around it.
Q_DECLARE_METATYPE(orvia::test::AmpCall)

namespace orvia::test {

// The FM tuner with its cloud lists, and the amplifier with the streamer's amplifier link.
class FmAndAmpServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Bodies are compared as text, so the tables also fix the order of the keys and the spelling
    // of numbers. An empty expected body means that none is sent, which differs from the {} of the
    // volume control read.
    void tunerCommandsCarryBareValues_data()
    {
        addRequestColumns();
        using Rig = ControlRig;
        using F = OrviaFmDioService;
        addRequestRow(
            "state: no body", [](Rig &r) { return discard(r.service<F>().getData(r.base())); },
            "POST", u"/get.fmtuner.data"_s, "");
        addRequestRow(
            "country: the bare integer",
            [](Rig &r) { return r.service<F>().setCountry(r.base(), 2); }, "POST",
            u"/set.fmtuner.country"_s, "2");
        // The arguments come as name, country, region, while the body starts with the region:
        // Busan, 2, 11 gives regionId 11 and countryId 2.
        addRequestRow(
            "region: keys in order",
            [](Rig &r) { return r.service<F>().setRegion(r.base(), u"Busan"_s, 2, 11); }, "POST",
            u"/set.fmtuner.region"_s, sq("{'regionId':11,'cityname':'Busan','countryId':2}"));
        // Here 2 is the country, 3 the slot and 91.9 the frequency. The misspelt key is what the
        // streamer expects, so it must not be corrected.
        addRequestRow(
            "favourite: the streamer spells countyId",
            [](Rig &r) { return r.service<F>().setFavorite(r.base(), 2, 3, 91.9); }, "POST",
            u"/set.fmtuner.fav"_s, sq("{'hz':91.9,'favPos':3,'countyId':2}"));
        addRequestRow(
            "channel", [](Rig &r) { return r.service<F>().play(r.base(), 3); }, "POST",
            u"/set.fmtuner.play"_s, "3");
        addRequestRow(
            "favourite slot", [](Rig &r) { return r.service<F>().playFav(r.base(), 1); }, "POST",
            u"/set.fmtuner.play_fav"_s, "1");
        addRequestRow(
            "frequency", [](Rig &r) { return r.service<F>().playHz(r.base(), 87.5); }, "POST",
            u"/set.fmtuner.play_hz"_s, "87.5");
        // The body is the JSON literal without quotes, not an object and not a string.
        addRequestRow(
            "power: the four characters true",
            [](Rig &r) { return r.service<F>().powerOnOff(r.base(), true); }, "POST",
            u"/set.fmtuner.play_power_on_off"_s, "true");
        using A = OrviaAmpDioService;
        addRequestRow(
            "linked amplifier: a GET",
            [](Rig &r) { return discard(r.service<A>().fetchConnectAmp(r.base())); }, "GET",
            u"/remote_get_connect_amp_item"_s, "");
        addRequestRow(
            "volume control read",
            [](Rig &r) { return discard(r.service<A>().fetchAmpSelect(r.base())); }, "POST",
            u"/remote_get_connect_amp_vol_select"_s, "{}");
        addRequestRow(
            "volume control: the bare boolean",
            [](Rig &r) { return discard(r.service<A>().setAmpSelect(r.base(), true)); }, "POST",
            u"/remote_set_connect_amp_vol_select"_s, "true");
        // Fields that the caller leaves unset are sent too, with their defaults 0 and false.
        addRequestRow(
            "link an amplifier",
            [](Rig &r) {
                return discard(r.service<A>().setConnectAmp(r.base(),
                    AmpConnectData{.ip = u"10.0.0.7"_s, .model = u"TB190"_s, .name = u"Amp"_s}));
            },
            "POST", u"/remote_set_connect_amp_item"_s,
            sq("{'data':{'ip':'10.0.0.7','model':'TB190','name':'Amp','max_output_value':0,"
               "'isPowerLink':false,'input':0}}"));
    }
    void tunerCommandsCarryBareValues() { checkRequestRow(); }

    // Sends commands one after another to the same fake and reads the tuner state back, so the
    // order matters: the favourite is stored before another frequency is played, and recalled
    // after it.
    void tunerFollowsTheCommands()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &fm = rig.service<OrviaFmDioService>();
        QVERIFY(!run(fm.powerOnOff(rig.base(), true)).failed());
        QVERIFY(!run(fm.play(rig.base(), 2)).failed());
        QVERIFY(!run(fm.setFavorite(rig.base(), 2, 1, 101.3)).failed());
        QVERIFY(!run(fm.playHz(rig.base(), 99.9)).failed());
        Json data = *run(fm.getData(rig.base())).value;
        QCOMPARE(data["isPowerOn"].get<bool>(), true);
        // 99.9 shows that storing 101.3 in slot 1 did not leave the tuner on that frequency once
        // playHz had run.
        QCOMPARE(data["lastHz"].get<double>(), 99.9);
        QVERIFY(!run(fm.playFav(rig.base(), 1)).failed());
        data = *run(fm.getData(rig.base())).value;
        // The slot was stored as 101.3, so playing slot 1 must bring that value back in place of
        // 99.9.
        QCOMPARE(data["lastHz"].get<double>(), 101.3);
        QVERIFY(!run(fm.setCountry(rig.base(), 2)).failed());
        QVERIFY(!run(fm.setRegion(rig.base(), u"Seoul"_s, 2, 4)).failed());
        // In setRegion the country comes before the region: the arguments 2 and 4 end up as
        // country 2 and region 4.
        QCOMPARE(rig.state().fmRegionId, 4);
        QCOMPARE(rig.state().fmCountryId, 2);
    }

    // The state may come wrapped in data or bare. It is unwrapped only when data holds something,
    // so a null data leaves the whole answer, the null key included.
    void tunerStateForms_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("state");
        QTest::addRow("inside data") << sq("{'data':{'hz':87.5}}") << sq("{'hz':87.5}");
        QTest::addRow("data null: the whole")
            << sq("{'data':null,'hz':1}") << sq("{'data':null,'hz':1}");
        QTest::addRow("a list") << sq("[1,2]") << sq("[1,2]");
    }
    void tunerStateForms()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, state);
        ControlRig rig;
        QVERIFY(rig.rig.started);
        // Replaces the fake's own answer for this path, so that the row's bytes are what the
        // service reads.
        rig.rig.fake.route(streamer_port::Control, "POST", u"/get.fmtuner.data"_s,
            TestHttpServer::reply(200, answer, "application/json"));
        QCOMPARE(
            toJsonBytes(*run(rig.service<OrviaFmDioService>().getData(rig.base())).value), state);
    }

    // Gives the cloud one entry for each list, then checks both the values read and the queries
    // sent. Queries are compared as text, so the order of their parameters counts.
    void cloudListsAskTheCloud()
    {
        AmpRig rig;
        QVERIFY(rig.started);
        // The id is text here and is still read as the number 7.
        rig.cloud.route("GET", u"/radio/member/country"_s,
            TestHttpServer::json(200, Json{{"countries", {{{"id", "7"}, {"name", "Korea"}}}}}));
        rig.cloud.route("GET", u"/radio/member/region"_s,
            TestHttpServer::json(200, Json{{"regions", {{{"id", 5}, {"name", "Seoul"}}}}}));
        rig.cloud.route("GET", u"/radio/member/channel/classic"_s,
            TestHttpServer::json(200, Json{{"radioChannels", {{{"frequency", 93.1}}}}}));
        QCOMPARE(*run(rig.fm().getCountries()).value, (QList<FmCountry>{{7, u"Korea"_s}}));
        QCOMPARE(*run(rig.fm().getRegions()).value, (QList<FmRegion>{{5, u"Seoul"_s}}));
        // Without a country the query has no countryId. A channel without a title stays in the
        // list with an empty one.
        QCOMPARE(
            *run(rig.fm().getChannels(std::nullopt)).value, (QList<FmChannel>{{93.1, QString()}}));
        // Another country goes to the same path, so the route above answers again and only the
        // query differs.
        QVERIFY(!run(rig.fm().getChannels(3)).failed());

        // Requests are kept in the order in which they arrived, which is the order of the four
        // calls above.
        const QList<TestHttpRequest> &asked = rig.cloud.requests();
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked[0].query.toString(), u"page=0&size=10"_s);
        // getRegions takes no country here and asks for country 2 by itself.
        QCOMPARE(asked[1].query.toString(), u"countryId=2&page=0&pageSize=30"_s);
        QCOMPARE(asked[2].query.toString(), u"page=0&pageSize=100"_s);
        QCOMPARE(asked[3].query.toString(), u"countryId=3&page=0&pageSize=100"_s);
        for (const TestHttpRequest &request : asked)
            QVERIFY(!request.header("Accept-Language").isEmpty());
    }

    void countryReading()
    {
        // Text 7 and real 7.9 both become 7, and both entries stay, so equal ids are not merged.
        // The entry without a name, the one with the id x and the bare string are dropped. The
        // numeric name 12 is turned into text.
        const Json body{{"countries",
            {{{"id", "7"}, {"name", "A"}}, {{"id", 7.9}, {"name", "B"}}, {{"id", 3}},
                {{"id", "x"}, {"name", "C"}}, {{"id", 4}, {"name", 12}}, "not a map"}}};
        QCOMPARE(OrviaFmDioService::readCountries(body),
            (QList<FmCountry>{{7, u"A"_s}, {7, u"B"_s}, {4, u"12"_s}}));
        // A value that is not a list gives an empty result instead of a failure.
        QCOMPARE(OrviaFmDioService::readCountries(Json{{"countries", "x"}}), QList<FmCountry>{});
    }

    // One region with an unreadable country id is skipped; it used to fail the whole list.
    void regionReading()
    {
        AmpRig rig;
        QVERIFY(rig.started);
        // Stricter than the countries: the id must be a number, so the text 5 is dropped while 7.8
        // becomes 7. An empty name drops the entry, and so does a country object whose id is
        // missing or is text. A country that is no object at all counts as none, so region 8
        // stays.
        const Json body{{"regions",
            {{{"id", 1}, {"name", "No country"}},
                {{"id", 2}, {"name", "Country without id"}, {"country", Json::object()}},
                {{"id", 3}, {"name", ""}}, {{"id", "5"}, {"name", "Id as text"}},
                {{"id", 6}, {"name", "Text country id"}, {"country", {{"id", "2"}}}},
                {{"id", 7.8}, {"name", "Real id"}, {"country", {{"id", 2}}}},
                {{"id", 8}, {"name", "Other country"}, {"country", "Korea"}}}}};
        rig.cloud.route("GET", u"/radio/member/region"_s, TestHttpServer::json(200, body));
        // The list goes through the whole call and not only through readRegions, so a bad entry
        // that made the request fail would show here.
        const auto regions = run(rig.fm().getRegions());
        QVERIFY2(!regions.failed(), qPrintable(errorText(regions)));
        QCOMPARE(*regions.value,
            (QList<FmRegion>{{1, u"No country"_s}, {7, u"Real id"_s}, {8, u"Other country"_s}}));
        QCOMPARE(OrviaFmDioService::readRegions(Json::array()), QList<FmRegion>{});
    }

    void channelReading()
    {
        // A frequency may be text with a unit behind it: 87.5 MHz gives 87.5. MHz alone has no
        // number and true is not taken as 1, so both are dropped. The last entry has no title and
        // is kept.
        const Json body{{"radioChannels",
            {{{"frequency", "87.5 MHz"}, {"title", "Classic"}},
                {{"frequency", 98}, {"title", "Jazz"}},
                {{"frequency", "MHz"}, {"title", "Nothing"}},
                {{"frequency", true}, {"title", "Flag"}}, {{"frequency", 101.1}}}}};
        QCOMPARE(OrviaFmDioService::readChannels(body),
            (QList<FmChannel>{{87.5, u"Classic"_s}, {98.0, u"Jazz"_s}, {101.1, QString()}}));
    }

    void amplifierRequests_data()
    {
        QTest::addColumn<AmpCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // Taking the call as an AmpCall turns each lambda into the one type that the column holds;
        // a bare lambda would not match it. The name goes through a %s format, so a percent sign
        // in it would do no harm.
        const auto row
            = [](const char *name, AmpCall call, QByteArray method, QString path, QByteArray body) {
                  QTest::addRow("%s", name) << call << method << path << body;
              };
        // An AmpCall gives no value, so calls that do give one are wrapped in discard.
        row(
            "power read", [](AmpRig &r) { return discard(r.amp().fetchAmpPower(r.address())); },
            "GET", u"power"_s, "");
        row(
            "full state", [](AmpRig &r) { return discard(r.amp().fetchAmpAll(r.address())); },
            "GET", u"all"_s, "");
        // State and mode go to the same path and are told apart by their key alone, so each call
        // must send only its own.
        row(
            "power state", [](AmpRig &r) { return r.amp().setAmpPowerState(r.address(), 0); },
            "PUT", u"power"_s, sq("{'state':0}"));
        row(
            "power mode", [](AmpRig &r) { return r.amp().setAmpPowerMode(r.address(), 2); }, "PUT",
            u"power"_s, sq("{'mode':2}"));
        row(
            "input", [](AmpRig &r) { return r.amp().setAmpInput(r.address(), 3); }, "PUT",
            u"input"_s, sq("{'input':3}"));
        row(
            "mute", [](AmpRig &r) { return discard(r.amp().setAmpMute(r.address(), 1)); }, "PUT",
            u"mute"_s, sq("{'state':1}"));
        row(
            "volume", [](AmpRig &r) { return r.amp().setAmpVolume(r.address(), 44); }, "PUT",
            u"volume"_s, sq("{'volume':44}"));
        // Only the direction is sent, so the new volume is worked out on the other side.
        row(
            "volume step", [](AmpRig &r) { return r.amp().setAmpVolumeStep(r.address(), -1); },
            "PUT", u"volstep"_s, sq("{'dir':-1}"));
        row(
            "function mode", [](AmpRig &r) { return r.amp().setAmpFuncMode(r.address(), 1); },
            "PUT", u"funcmode"_s, sq("{'mode':1}"));
        row(
            "volume speed", [](AmpRig &r) { return r.amp().setAmpVolSpeed(r.address(), 2); }, "PUT",
            u"volspeed"_s, sq("{'speed':2}"));
        row(
            "auto power-off", [](AmpRig &r) { return r.amp().setAmpAutoShutdown(r.address(), 30); },
            "PUT", u"apo"_s, sq("{'period':30}"));
        row(
            "pure lock", [](AmpRig &r) { return r.amp().setAmpPureLock(r.address(), 1); }, "PUT",
            u"purelock"_s, sq("{'state':1}"));
        // The caller's JSON is passed on with the same keys in the same order and nothing added.
        row(
            "firmware: the body unchanged",
            [](AmpRig &r) {
                return discard(r.amp().setAmpFirmware(
                    r.address(), Json{{"url", "u"}, {"checksum", "c"}, {"iv", "i"}}));
            },
            "PUT", u"ota"_s, sq("{'url':'u','checksum':'c','iv':'i'}"));
    }
    void amplifierRequests()
    {
        QFETCH(AmpCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        AmpRig rig;
        QVERIFY(rig.started);
        // The rows are filled before any rig exists, so a stored call gets the rig of this run as
        // its argument.
        const auto outcome = run(call(rig));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        // Asked by path, so the row fails if the request went to another one.
        const TestHttpRequest received = rig.amplifier.lastRequestTo(path);
        QCOMPARE(received.method, method);
        // The body is compared byte by byte, and an empty expected body means that the GET carried
        // none.
        QCOMPARE(received.body, body);
        // Plain http on the amplifier's own address.
        QCOMPARE(rig.control.rig.sent->last().uri().scheme(), u"http"_s);
        QCOMPARE(rig.control.rig.sent->last().uri().host(), rig.address());
    }

    // Sends commands to one amplifier, reads the result back and looks at the options each request
    // was sent with. sent->last() means the most recent call, so the options have to be checked
    // before the next one is made.
    void amplifierStateAndOptions()
    {
        AmpRig rig;
        QVERIFY(rig.started);
        auto &amp = rig.amp();
        QVERIFY(!run(amp.setAmpVolume(rig.address(), 40)).failed());
        QVERIFY(!run(amp.setAmpVolumeStep(rig.address(), 1)).failed());
        QVERIFY(!run(amp.setAmpPowerState(rig.address(), 0)).failed());
        const std::optional<AmpAllData> all = *run(amp.fetchAmpAll(rig.address())).value;
        QVERIFY(all);
        // 40 was set and one step up was made, which gives 41.
        QCOMPARE(all->volume, std::optional<qint64>(41));
        QCOMPARE(all->state, std::optional<qint64>(0));
        // The full read has no time limit of its own and may be retried, unlike the power read
        // below.
        QCOMPARE(rig.control.rig.sent->last().receiveTimeout, std::nullopt);
        QVERIFY(!rig.control.rig.sent->last().extra.isTrue(u"noRetry"_s));

        const auto power = run(amp.fetchAmpPower(rig.address()));
        // The outcome holds an optional that in turn holds an optional JSON, hence the two stars.
        // The state is still the 0 set above.
        QCOMPARE(toJsonBytes(**power.value), sq("{'state':0,'mode':0}"));
        // This refers to an entry in the list of sent requests, so it is used only until the next
        // call adds another.
        const RequestOptions &quick = rig.control.rig.sent->last();
        QCOMPARE(quick.receiveTimeout, std::optional(std::chrono::milliseconds(3s)));
        QVERIFY(quick.extra.isTrue(u"noRetry"_s));
        QVERIFY(quick.extra.isTrue(u"silent"_s));

        QVERIFY(!run(amp.setAmpInput(rig.address(), 4)).failed());
        QCOMPARE(rig.amplifier.lastRequestTo(u"input"_s).header("content-type"),
            QByteArray("application/json"));
        QVERIFY(rig.control.rig.sent->last().extra.isTrue(u"preserveEmptyValues"_s));
        QCOMPARE(rig.amplifier.state().input, 4);
        // Unlike the other setters used here, mute gives a value: the state read from the
        // amplifier's answer.
        QCOMPARE(*run(amp.setAmpMute(rig.address(), 1)).value, std::optional<qint64>(1));
    }

    // The quick check gives up after 3 s and is not retried.
    void quickCheckGivesUpSoon()
    {
        AmpRig rig;
        QVERIFY(rig.started);
        // Routes on the server take the full path, while lastRequestTo is asked with the short
        // name power. The held route keeps the request open without an answer.
        rig.amplifier.server().route("GET", u"/api/v1/power"_s, TestHttpServer::hold());
        QElapsedTimer timer;
        timer.start();
        const auto outcome = run(rig.amp().fetchAmpPower(rig.address()));
        QVERIFY(outcome.failed());
        // The bound lies well above 3 s to leave room for a slow machine. Two tries of 3 s would
        // still fit in it, so it is the request count below that shows there was no second one.
        QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(rig.amplifier.server().requestCount(), 1);
    }

    // A row gives the amplifier's answer and the state read from it. Text 1 and real 0.6 both give
    // 1, the latter by rounding, whereas the FM ids are cut off.
    void muteAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<std::optional<qint64>>("state");
        QTest::addRow("text") << sq("{'state':'1'}") << std::optional<qint64>(1);
        QTest::addRow("real rounded") << sq("{'state':0.6}") << std::optional<qint64>(1);
        // An answer that cannot be read gives no state, but the call itself still succeeds.
        QTest::addRow("a list") << sq("[1]") << std::optional<qint64>();
        QTest::addRow("a word") << sq("{'state':'on'}") << std::optional<qint64>();
        QTest::addRow("no state") << sq("{}") << std::optional<qint64>();
    }
    void muteAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(std::optional<qint64>, state);
        AmpRig rig;
        QVERIFY(rig.started);
        rig.amplifier.server().route(
            "PUT", u"/api/v1/mute"_s, TestHttpServer::reply(200, answer, "application/json"));
        // The call asks for state 1 in every row, yet some rows expect none, so the result has to
        // come from the answer and not from the argument.
        QCOMPARE(*run(rig.amp().setAmpMute(rig.address(), 1)).value, state);
    }

    // Only a 200 counts as done for the firmware update and the link; another 2xx gives false
    // and a failing status fails.
    void exactly200Counts_data()
    {
        // done is the value of a call that did not fail, so it means nothing in a row where fails
        // is true.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("fails");
        QTest::addRow("200") << 200 << true << false;
        QTest::addRow("204") << 204 << false << false;
        QTest::addRow("500") << 500 << false << true;
    }
    void exactly200Counts()
    {
        QFETCH(int, status);
        QFETCH(bool, done);
        QFETCH(bool, fails);
        AmpRig rig;
        QVERIFY(rig.started);
        rig.amplifier.server().route("PUT", u"/api/v1/ota"_s, TestHttpServer::reply(status));
        // The same status is set on the streamer, so one row covers both the firmware update and
        // the link.
        rig.control.rig.fake.route(streamer_port::Control, "POST",
            u"/remote_set_connect_amp_item"_s, TestHttpServer::reply(status));
        const auto firmware = run(rig.amp().setAmpFirmware(rig.address(), Json::object()));
        const auto link = run(rig.amp().setConnectAmp(rig.control.base(), AmpConnectData{}));
        QCOMPARE(firmware.failed(), fails);
        QCOMPARE(link.failed(), fails);
        // A failed outcome has no value, so the values are read only when the status did not fail.
        if (!fails) {
            QCOMPARE(*firmware.value, done);
            QCOMPARE(*link.value, done);
        }
    }

    // Writes the link and the volume control to the fake streamer and reads them back through the
    // same service.
    void ampLinkRoundTrip()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &amp = rig.service<OrviaAmpDioService>();
        // Before anything is linked the call succeeds and gives nothing, which is different from a
        // failure.
        QCOMPARE(*run(amp.fetchConnectAmp(rig.base())).value, std::nullopt);
        const AmpConnectData linked{
            .ip = u"10.0.0.7"_s, .model = u"TB190"_s, .name = u"Amp"_s, .maxOutputValue = 60};
        QCOMPARE(*run(amp.setConnectAmp(rig.base(), linked)).value, true);
        // The whole record is compared, so the maximum of 60 and the fields left at their defaults
        // must survive the way there and back.
        QCOMPARE(*run(amp.fetchConnectAmp(rig.base())).value, std::optional(linked));
        QCOMPARE(*run(amp.setAmpSelect(rig.base(), true)).value,
            std::optional(AmpSelectData{.isAmpVolSelect = true}));
        QCOMPARE(*run(amp.fetchAmpSelect(rig.base())).value, AmpSelectData{.isAmpVolSelect = true});

        // Replaces the route with a 200 that has no body. The request succeeds, but there is no
        // state to read, so the result is empty and not false.
        rig.rig.fake.route(streamer_port::Control, "POST", u"/remote_set_connect_amp_vol_select"_s,
            TestHttpServer::reply(200));
        QCOMPARE(*run(amp.setAmpSelect(rig.base(), false)).value, std::nullopt);
    }

    // A missing or unreadable flag reads as false here and the call still gives a value. Of the
    // texts in these rows only 1 counts as true, while the number 2 does.
    void ampSelectReading_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("selected");
        QTest::addRow("text 1") << sq("{'isAmpVolSelect':'1'}") << true;
        QTest::addRow("yes is not a flag here") << sq("{'isAmpVolSelect':'yes'}") << false;
        QTest::addRow("on is not a flag here") << sq("{'isAmpVolSelect':'on'}") << false;
        // The flag is looked for at the top level only, unlike the tuner state, which is taken out
        // of data.
        QTest::addRow("no data unwrapping") << sq("{'data':{'isAmpVolSelect':true}}") << false;
        QTest::addRow("a number") << sq("{'isAmpVolSelect':2}") << true;
        QTest::addRow("a list") << sq("[true]") << false;
    }
    void ampSelectReading()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, selected);
        ControlRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.route(streamer_port::Control, "POST", u"/remote_get_connect_amp_vol_select"_s,
            TestHttpServer::reply(200, answer, "application/json"));
        QCOMPARE(
            run(rig.service<OrviaAmpDioService>().fetchAmpSelect(rig.base())).value->isAmpVolSelect,
            selected);
    }

    // The cloud is asked with the product name, and an object in the answer is handed on as it
    // came.
    void firmwareInformation()
    {
        AmpRig rig;
        QVERIFY(rig.started);
        rig.cloud.route(
            "GET", u"/v1/firmware"_s, TestHttpServer::json(200, Json{{"version", "1.5.0"}}));
        QCOMPARE(toJsonBytes(**run(rig.amp().fetchAmpFirmwareInfo(u"TB190"_s)).value),
            sq("{'version':'1.5.0'}"));
        QCOMPARE(rig.cloud.requests().last().query.toString(), u"productName=TB190"_s);
        // A second route for the same path replaces the first. A list is no firmware record, so
        // the call succeeds with nothing in it.
        rig.cloud.route("GET", u"/v1/firmware"_s, TestHttpServer::json(200, Json::array()));
        QCOMPARE(*run(rig.amp().fetchAmpFirmwareInfo(u"TB190"_s)).value, std::nullopt);
    }
};

} // namespace orvia::test

using orvia::test::FmAndAmpServicesTest;
// The using line above lets the macro name the class without its namespace. The meta-object code
// is included last, because it needs the complete class.
ORVIA_TEST(FmAndAmpServicesTest)
#include "fm_and_amp_services_test.moc"

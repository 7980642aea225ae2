/*
 * Runs the FM state holder against a fake streamer and a fake cloud over real loopback sockets. A
 * test sets the fake tuner, lets a fetch copy it into the state, then acts through OrviaFmWithBloc
 * or the event bus and compares the state with the requests the fakes recorded. A fetch comes
 * first wherever a frequency, band or channel list matters, because tuning starts from what the
 * last read left. The frequency hold runs on the fake clock, while network waits take real time.
 */
#include "fm_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace fm_test;

namespace {
namespace ORVIA_UNIT {

// Routes on the streamer's control port. Play carries an index into the cloud channel list, PlayHz
// a frequency as text with one decimal.
const QString Data = u"/get.fmtuner.data"_s;
const QString Play = u"/set.fmtuner.play"_s;
const QString PlayHz = u"/set.fmtuner.play_hz"_s;

// A holder over the rig's use case, its tuner on at 91.9 MHz in country 1.
struct BlocRig : FmRig
{
    // The holder already exists when this body runs, but it has read nothing yet, so the values
    // set here reach its state with the first fetch.
    BlocRig()
    {
        tuner().fmPower = true;
        tuner().fmHz = 91.9;
    }

    // Each call makes a new wrapper over the same holder, so the state carries over between calls.
    // A temporary one lives until the end of the full expression, which covers the wait inside
    // succeeded(); a test that leaves a task running past its statement keeps the wrapper in a
    // local.
    [[nodiscard]] OrviaFmWithBloc with() { return OrviaFmWithBloc(bloc); }
    [[nodiscard]] const OrviaFmState &state() const { return bloc.state(); }
    // Blocks until the reply is in. False covers a reply without data as well as one that answered
    // false.
    bool fetch() { return succeeded(with().blocToFetch()); }
    // Answers held requests of the control port, oldest first.
    void answerHeld(int status = 200)
    {
        // Answers whatever is pending at this moment; a request that arrives later on a held route
        // needs another call.
        for (const auto &exchange : net.streamer.server(streamer_port::Control).pending())
            exchange->respondJson(status, Json::object());
    }
    // Requests on the route are still recorded while held, so a test can count them before any
    // reply goes out.
    void holdRoute(const QString &path)
    {
        net.streamer.route(streamer_port::Control, "POST", path, TestHttpServer::hold());
    }

    // Being a member of the derived struct, it is built after the use case, bus and clock it is
    // given and destroyed before them.
    OrviaFmBloc bloc{{.fm = fm, .events = events, .clock = clock}};
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Each test builds its own rig, so requests, routes and state never carry over from one test to
// the next.
class OrviaFmBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fetchJoinsTheTunerAndTheCloudLists()
    {
        BlocRig rig;
        QVERIFY(rig.net.started);
        // Only places 0 and 3 are filled; the state is expected to spread them over six places,
        // with 0 for an empty one.
        rig.tuner().fmFavorites = {{0, 95.1}, {3, 101.3}};
        QCOMPARE(rig.state().status, OrviaFmStatus::Loading);
        QVERIFY(rig.fetch());
        const OrviaFmState &state = rig.state();
        QCOMPARE(state.status, OrviaFmStatus::Loaded);
        QVERIFY(state.powerOn);
        QVERIFY(state.isStereo);
        QCOMPARE(state.hz, std::optional(91.9));
        QCOMPARE(state.countryId, std::optional(1));
        QCOMPARE(state.countryName(), std::optional(u"Korea"_s));
        QCOMPARE(state.countries.size(), 3);
        QCOMPARE(state.channelHz, (QList<double>{89.1, 91.9, 95.1, 101.3, 107.7}));
        QCOMPARE(state.displayChannelTitle(91.9), std::optional(u"Jazz Harbour"_s));
        QCOMPARE(state.favHz, (QList<double>{95.1, 0, 0, 101.3, 0, 0}));
        // The country the tuner reported, 1, must be the one the cloud is asked about.
        const auto channels = rig.net.cloud.requestsTo(u"/v1/radio/member/channel/classic"_s);
        QCOMPARE(channels.size(), 1);
        QCOMPARE(channels.first().query.queryItemValue(u"countryId"_s), u"1"_s);

        // The countries are asked once; the channels on every read.
        QVERIFY(rig.fetch());
        QCOMPARE(rig.cloudRequestsTo(u"/v1/radio/member/country"_s), 1);
        QCOMPARE(rig.cloudRequestsTo(u"/v1/radio/member/channel/classic"_s), 2);
    }

    // Without a streamer a fetch shows the disconnected state; nothing else is sent and every
    // reply is empty.
    void withoutStreamerNothingIsSent()
    {
        BlocRig rig;
        QVERIFY(rig.net.started);
        // Loads a full state first, so the comparison with the disconnected state below proves
        // that the old values are gone. The requests of this read are then cleared to let the
        // final counts be zero.
        QVERIFY(rig.fetch());
        rig.net.streamer.clearRequests();
        rig.net.cloud.clearRequests();
        rig.connected = false;
        QVERIFY(!rig.fetch());
        QCOMPARE(rig.state(), OrviaFmState::disconnected());
        auto with = rig.with();
        QVERIFY(!succeeded(with.blocToTogglePower()));
        QVERIFY(!succeeded(with.blocToTune(true)));
        QVERIFY(!succeeded(with.blocToSetHz(99.9)));
        QVERIFY(!succeeded(with.blocToPreset(0)));
        QVERIFY(!succeeded(with.blocToSaveFav(0, 99.9)));
        QVERIFY(!succeeded(with.blocToSetCountry(3)));
        // These two calls and the notification are not waited for, so the 50 ms of real time below
        // give a stray request the chance to show up.
        with.blocToPlayIndex(2);
        with.blocToPoll();
        rig.events.publish(DeviceNotiEvent{.messageType = u"fm_tuner_stereo_noti"_s});
        rig.deliver();
        QTest::qWait(50);
        QCOMPARE(rig.net.streamer.requests().size(), 0);
        QCOMPARE(rig.net.cloud.requests().size(), 0);
    }

    // A failed read shows the error with the tuner off and keeps the rest; failed cloud lists
    // keep the last ones.
    void failedReadsKeepWhatTheyCan()
    {
        BlocRig rig;
        QVERIFY(rig.net.started);
        QVERIFY(rig.fetch());
        const OrviaFmState before = rig.state();
        // Only the channel list fails here. The tuner moves to 95.1 at the same time, which shows
        // that the fetch still succeeds and applies the streamer's part.
        rig.net.cloud.answer("GET", u"/v1/radio/member/channel/classic"_s, 500, "{}");
        rig.tuner().fmHz = 95.1;
        QVERIFY(rig.fetch());
        QCOMPARE(rig.state().hz, std::optional(95.1));
        QCOMPARE(rig.state().channelHz, before.channelHz);
        QCOMPARE(rig.state().channelTitles, before.channelTitles);

        // Now the tuner's own read fails: power, stereo and title are reset, while the frequency
        // stays at the last one read, 95.1.
        rig.net.streamer.route(streamer_port::Control, "POST", Data, TestHttpServer::reply(500));
        QVERIFY(!rig.fetch());
        QCOMPARE(rig.state().status, OrviaFmStatus::Error);
        QVERIFY(!rig.state().powerOn);
        QVERIFY(!rig.state().isStereo);
        QCOMPARE(rig.state().deviceTitle, QString());
        QCOMPARE(rig.state().hz, std::optional(95.1));
        QCOMPARE(rig.state().countries, before.countries);
        // A reply with status 200 whose body is not JSON counts as a failed read too.
        rig.net.streamer.route(streamer_port::Control, "POST", Data,
            TestHttpServer::reply(200, "not json", "text/plain"));
        QVERIFY(!rig.fetch());
        QCOMPARE(rig.state().status, OrviaFmStatus::Error);
    }

    // Next and previous walk the cloud list; nothing beyond its ends is sent.
    void tuningWalksTheCloudList_data()
    {
        QTest::addColumn<QList<double>>("channels");
        QTest::addColumn<double>("from");
        QTest::addColumn<bool>("up");
        // The position expected in the request, counted from 0; -1 means that nothing is sent, the
        // call does not succeed and the frequency stays at "from".
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("to");
        const QList<double> korea{89.1, 91.9, 95.1, 101.3, 107.7};
        QTest::addRow("next") << korea << 91.9 << true << 2 << 95.1;
        QTest::addRow("previous") << korea << 91.9 << false << 0 << 89.1;
        // 93.0 is not in the list, so the step goes to the nearest channel above it: 95.1 at index
        // 2.
        QTest::addRow("next between channels") << korea << 93.0 << true << 2 << 95.1;
        QTest::addRow("none above the last") << korea << 107.7 << true << -1 << 107.7;
        QTest::addRow("none below the first") << korea << 89.1 << false << -1 << 89.1;
        // The channel lies only 0.0000004 MHz above the current frequency, which must count as
        // equal; a plain greater-than would tune to it.
        QTest::addRow("a hair above is not above")
            << QList<double>{87.5000004} << 87.5 << true << -1 << 87.5;
        QTest::addRow("an empty list") << QList<double>{} << 91.9 << true << -1 << 91.9;
    }
    void tuningWalksTheCloudList()
    {
        QFETCH(QList<double>, channels);
        QFETCH(double, from);
        QFETCH(bool, up);
        QFETCH(int, index);
        QFETCH(double, to);
        BlocRig rig;
        QVERIFY(rig.net.started);
        Json list = Json::array();
        for (const double hz : channels)
            list.push_back(Json{{"frequency", hz}, {"title", "Station"}});
        // Replaces the cloud's list for country 1, the rig's default, and must happen before the
        // fetch that reads it.
        rig.net.cloud.fmChannels()["1"] = list;
        rig.tuner().fmHz = from;
        QVERIFY(rig.fetch());
        QCOMPARE(succeeded(rig.with().blocToTune(up)), index >= 0);
        QCOMPARE(rig.state().hz, std::optional(to));
        QCOMPARE(
            rig.bodiesTo(Play), index >= 0 ? QStringList{QString::number(index)} : QStringList{});
    }

    // The target is clamped to the band and rounded to 0.1 MHz, and sent as the cloud
    // channel's index when the list has it, else as the frequency.
    void settingTheFrequency_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("shown");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        // Country 1 has a band of 86.0 to 110.0, so 120.0 becomes 110.0; the next row's country 3
        // ends at 91.3. Neither limit is in the country's cloud list, so both go out as
        // frequencies.
        QTest::addRow("above the band") << 1 << 120.0 << 110.0 << PlayHz << u"110.0"_s;
        QTest::addRow("above the low band") << 3 << 120.0 << 91.3 << PlayHz << u"91.3"_s;
        QTest::addRow("below the band") << 1 << 10.0 << 86.0 << PlayHz << u"86.0"_s;
        QTest::addRow("rounded") << 1 << 87.56 << 87.6 << PlayHz << u"87.6"_s;
        // Rounding comes before the lookup: 95.14 becomes 95.1, which is index 2 in 89.1, 91.9,
        // 95.1, so the index is sent in place of the frequency.
        QTest::addRow("a cloud channel") << 1 << 95.14 << 95.1 << Play << u"2"_s;
    }
    void settingTheFrequency()
    {
        QFETCH(int, country);
        QFETCH(double, requested);
        QFETCH(double, shown);
        QFETCH(QString, path);
        QFETCH(QString, body);
        BlocRig rig;
        QVERIFY(rig.net.started);
        // Set before the fetch, since the clamp uses the band of the country held in the state.
        rig.tuner().fmCountryId = country;
        QVERIFY(rig.fetch());
        QVERIFY(succeeded(rig.with().blocToSetHz(requested)));
        QCOMPARE(rig.state().hz, std::optional(shown));
        QCOMPARE(rig.bodiesTo(path), QStringList{body});
        // Exactly one of the two routes is used, never both.
        QCOMPARE(rig.requestsTo(Play) + rig.requestsTo(PlayHz), 1);
    }

    // The streamer's reports lag: for 4 s the frequency the app tuned wins, then the
    // streamer's.
    void aTunedFrequencyIsHeldForFourSeconds()
    {
        BlocRig rig;
        QVERIFY(rig.net.started);
        QVERIFY(rig.fetch());
        QVERIFY(succeeded(rig.with().blocToTune(true)));
        QCOMPARE(rig.state().hz, std::optional(95.1));
        // Puts the tuner back to the old frequency, so its reports disagree with what the app has
        // just tuned.
        rig.tuner().fmHz = 91.9;
        rig.clock.advance(3999ms);
        QVERIFY(rig.fetch());
        QCOMPARE(rig.state().hz, std::optional(95.1));
        // The hold ends at exactly 4000 ms: 3999 ms still shows 95.1, one more millisecond shows
        // the streamer's 91.9.
        rig.clock.advance(1ms);
        QVERIFY(rig.fetch());
        QCOMPARE(rig.state().hz, std::optional(91.9));

        // Another streamer lets go of the hold at once.
        QVERIFY(succeeded(rig.with().blocToSetHz(99.9)));
        rig.tuner().fmHz = 91.9;
        rig.events.publish(DeviceChangedEvent{.switched = true});
        rig.deliver();
        // Three fetches came before, so the fourth read is the one the event caused. The state
        // needs a wait of its own, because the request is recorded before its reply has been
        // applied.
        QVERIFY(eventually([&] { return rig.requestsTo(Data) == 4; }));
        QVERIFY(eventually([&] { return rig.state().hz == 91.9; }));
    }

    // Set-frequency requests run one after the other, in order.
    void aSecondFrequencyWaitsForTheFirst()
    {
        BlocRig rig;
        QVERIFY(rig.net.started);
        QVERIFY(rig.fetch());
        rig.holdRoute(PlayHz);
        // Kept in a local because both tasks outlive the statements that start them.
        auto with = rig.with();
        QCoro::Task<ResultValue<bool>> first = with.blocToSetHz(99.9);
        QCoro::Task<ResultValue<bool>> second = with.blocToSetHz(100.3);
        QVERIFY(eventually([&] { return rig.requestsTo(PlayHz) == 1; }));
        // Gives the second request time to go out too early, if nothing held it back.
        QTest::qWait(50);
        QCOMPARE(rig.requestsTo(PlayHz), 1);
        // The first request has no reply yet, so the frequency is shown ahead of the answer; the
        // second one's 100.3 appears only when its turn comes.
        QCOMPARE(rig.state().hz, std::optional(99.9));
        rig.answerHeld();
        QVERIFY(eventually([&] { return rig.requestsTo(PlayHz) == 2; }));
        QCOMPARE(rig.state().hz, std::optional(100.3));
        rig.answerHeld();
        QVERIFY(succeeded(std::move(first)));
        QVERIFY(succeeded(std::move(second)));
        QCOMPARE(rig.bodiesTo(PlayHz), (QStringList{u"99.9"_s, u"100.3"_s}));
    }

    // A stereo notification asks for a poll; one that arrives while a poll runs is dropped.
    // A poll changes power, stereo and title only.
    void stereoNotificationsPoll()
    {
        BlocRig rig;
        QVERIFY(rig.net.started);
        QVERIFY(rig.fetch());
        // Keeps the coming poll in flight, so that the next notifications arrive while it runs.
        rig.holdRoute(Data);
        rig.tuner().fmStereo = false;
        rig.tuner().fmHz = 101.3;
        rig.tuner().fmTitle = u"No Channel"_s;
        const auto stereo = DeviceNotiEvent{.messageType = u"fm_tuner_stereo_noti"_s};
        rig.events.publish(stereo);
        rig.deliver();
        QVERIFY(eventually([&] { return rig.requestsTo(Data) == 2; }));
        rig.events.publish(stereo);
        rig.events.publish(DeviceNotiEvent{.messageType = u"cd_play_position_noti"_s});
        rig.deliver();
        QTest::qWait(50);
        // Still the fetch and one poll: neither the second stereo notification nor the CD one
        // caused a read.
        QCOMPARE(rig.requestsTo(Data), 2);
        // Serves later reads only; the poll already held stays pending and is answered by hand
        // below.
        rig.net.streamer.route(streamer_port::Control, "POST", Data, [&rig](const auto &e) {
            Json data = Json::object();
            data["isPowerOn"] = true;
            data["isStereo"] = rig.tuner().fmStereo;
            data["lastHz"] = rig.tuner().fmHz;
            data["title"] = toStd(rig.tuner().fmTitle);
            data["countryId"] = 3;
            e->respondJson(200, Json{{"data", data}});
        });
        const auto held = rig.net.streamer.server(streamer_port::Control).pending();
        QCOMPARE(held.size(), 1);
        // The frequency and country differ from the state on purpose: 101.3 against 91.9 and 3
        // against 1. The checks that both stay put would prove nothing otherwise.
        held.first()->respondJson(200,
            Json{{"data",
                {{"isPowerOn", true}, {"isStereo", false}, {"lastHz", 101.3},
                    {"title", "No Channel"}, {"countryId", 3}}}});
        QVERIFY(eventually([&] { return !rig.state().isStereo; }));
        QVERIFY(!rig.state().hasDeviceChannel());
        QCOMPARE(rig.state().hz, std::optional(91.9));
        QCOMPARE(rig.state().countryId, std::optional(1));
        // With the poll finished, a notification must be taken up again; a poll still marked as
        // running would swallow it.
        rig.events.publish(stereo);
        rig.deliver();
        QVERIFY(eventually([&] { return rig.requestsTo(Data) == 3; }));
    }

    // Power on re-reads the tuner; a refused switch puts the flag back.
    void powerFollowsTheStreamer()
    {
        BlocRig rig;
        QVERIFY(rig.net.started);
        rig.tuner().fmPower = false;
        QVERIFY(rig.fetch());
        QVERIFY(succeeded(rig.with().blocToTogglePower()));
        QVERIFY(rig.state().powerOn);
        // One read from the fetch and one from switching on. Switching off below adds none, so the
        // count stays at 2.
        QCOMPARE(rig.requestsTo(Data), 2);
        QVERIFY(succeeded(rig.with().blocToTogglePower()));
        QVERIFY(!rig.state().powerOn);
        QCOMPARE(rig.requestsTo(Data), 2);
        // The body carries the wanted power state, not a bare toggle.
        QCOMPARE(rig.bodiesTo(u"/set.fmtuner.play_power_on_off"_s),
            (QStringList{u"true"_s, u"false"_s}));
        rig.net.streamer.route(streamer_port::Control, "POST", u"/set.fmtuner.play_power_on_off"_s,
            TestHttpServer::reply(500));
        QVERIFY(!succeeded(rig.with().blocToTogglePower()));
        QVERIFY(!rig.state().powerOn);
    }

    // A slot plays what it holds (an empty one is sent too and changes nothing shown); a
    // stored favourite is read back.
    void favouriteSlots()
    {
        BlocRig rig;
        QVERIFY(rig.net.started);
        rig.tuner().fmFavorites = {{1, 101.3}};
        QVERIFY(rig.fetch());
        QVERIFY(succeeded(rig.with().blocToPreset(1)));
        QCOMPARE(rig.state().hz, std::optional(101.3));
        // Slot 4 is empty and 9 lies beyond the six places shown; both are sent and succeed, and
        // the frequency stays at 101.3.
        QVERIFY(succeeded(rig.with().blocToPreset(4)));
        QVERIFY(succeeded(rig.with().blocToPreset(9)));
        QCOMPARE(rig.state().hz, std::optional(101.3));
        QCOMPARE(rig.bodiesTo(u"/set.fmtuner.play_fav"_s), (QStringList{u"1"_s, u"4"_s, u"9"_s}));

        QVERIFY(succeeded(rig.with().blocToSaveFav(2, 95.14)));
        // Compared as exact text, so key names and their order count. The frequency is rounded
        // first, 95.14 to 95.1, and the current country goes along.
        QCOMPARE(rig.bodiesTo(u"/set.fmtuner.fav"_s),
            QStringList{u"{\"hz\":95.1,\"favPos\":2,\"countyId\":1}"_s});
        QCOMPARE(rig.state().favHz.value(2), 95.1);

        rig.tuner().fmPower = false;
        QVERIFY(rig.fetch());
        // With the tuner off neither call succeeds, and the count below shows that the second save
        // was never sent.
        QVERIFY(!succeeded(rig.with().blocToPreset(1)));
        QVERIFY(!succeeded(rig.with().blocToSaveFav(0, 95.1)));
        QCOMPARE(rig.requestsTo(u"/set.fmtuner.fav"_s), 1);
    }

    // A new country (and a region for country 2) is sent, and the channel list follows it.
    void countryChange()
    {
        BlocRig rig;
        QVERIFY(rig.net.started);
        QVERIFY(rig.fetch());
        QVERIFY(succeeded(rig.with().blocToSetCountry(2, 12, u"Shanghai"_s)));
        QCOMPARE(rig.bodiesTo(u"/set.fmtuner.country"_s), QStringList{u"2"_s});
        QCOMPARE(rig.bodiesTo(u"/set.fmtuner.region"_s),
            QStringList{u"{\"regionId\":12,\"cityname\":\"Shanghai\",\"countryId\":2}"_s});
        QCOMPARE(rig.state().countryId, std::optional(2));
        QCOMPARE(rig.state().regionId, std::optional(12));
        QCOMPARE(rig.state().channelHz, (QList<double>{88.7, 97.4, 103.9}));
        // Looks at the last channel request, since the first fetch already asked for country 1.
        QCOMPARE(rig.net.cloud.requestsTo(u"/v1/radio/member/channel/classic"_s)
                     .last()
                     .query.queryItemValue(u"countryId"_s),
            u"2"_s);
        // Another country without a region sends no region; the band follows.
        QVERIFY(succeeded(rig.with().blocToSetCountry(3)));
        // Still the one region request from the change to country 2.
        QCOMPARE(rig.requestsTo(u"/set.fmtuner.region"_s), 1);
        QCOMPARE(rig.state().bandMax, 91.3);
    }
};

} // namespace orvia::test

using orvia::test::OrviaFmBlocTest;
// The class with Q_OBJECT is defined in a .cpp, so the moc file included below has to come after
// it.
ORVIA_TEST(OrviaFmBlocTest)
#include "orvia_fm_bloc_test.moc"

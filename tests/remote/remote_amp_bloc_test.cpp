#include "remote_amp_rig.h"
#include "test_registry.h"
#include "usecases/amp_volume_scales.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(orvia::RemoteAmpState::Patch)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Every state the holder emits, in order.
struct StateLog
{
    explicit StateLog(RemoteAmpBloc &bloc)
    {
        QObject::connect(&bloc, &BlocBase::stateChanged, &bloc,
            [this, holder = &bloc] { states.append(holder->state()); });
    }
    QList<RemoteAmpState> states;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class RemoteAmpBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The power mode comes only from a complete read of the amplifier: no copy drops it.
    void copiesKeepThePowerMode_data()
    {
        QTest::addColumn<RemoteAmpState::Patch>("patch");
        const AmpConnectData other{.ip = u"10.0.0.9"_s, .model = u"TB290"_s};
        QTest::addRow("nothing") << RemoteAmpState::Patch{};
        QTest::addRow("another amplifier") << RemoteAmpState::Patch{.connectAmp = other};
        QTest::addRow("link broken") << RemoteAmpState::Patch{.isAmpConnectError = true};
        QTest::addRow("not selected") << RemoteAmpState::Patch{.isAmpSelected = false};
        QTest::addRow("volume") << RemoteAmpState::Patch{.ampUiVolume = 7};
        QTest::addRow("muted") << RemoteAmpState::Patch{.isAmpMuted = true};
        QTest::addRow("range") << RemoteAmpState::Patch{.volMin = 1, .volMax = 2};
        QTest::addRow("maximum output") << RemoteAmpState::Patch{.maxOutputIndex = 3};
        QTest::addRow("loading") << RemoteAmpState::Patch{.isLoading = true};
        QTest::addRow("off") << RemoteAmpState::Patch{.isAmpPowerOn = false};
        QTest::addRow("input") << RemoteAmpState::Patch{.ampInput = 4};
    }

    void copiesKeepThePowerMode()
    {
        QFETCH(RemoteAmpState::Patch, patch);
        RemoteAmpState state;
        state.isAmpSelected = true;
        state.isAmpPowerOn = true;
        state.ampPowerMode = 0;
        const RemoteAmpState copy = state.copyWith(patch);
        QCOMPARE(copy.ampPowerMode, std::optional(0));
        if (patch.connectAmp)
            QCOMPARE(copy.connectAmp, patch.connectAmp);
        if (patch.ampUiVolume)
            QCOMPARE(copy.ampUiVolume, *patch.ampUiVolume);
        if (patch.ampInput)
            QCOMPARE(copy.ampInput, patch.ampInput);
    }

    // A load first paints what is remembered of the amplifier, before any answer comes, then
    // the amplifier as it answers.
    void aLoadPaintsTheRememberedAmplifierFirst()
    {
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        rig.amplifier.state().volume = 32768;
        rig.amplifier.state().input = 3;
        QVERIFY(rig.load());
        QVERIFY(rig.state().displayIsAmp());
        const int shown = rig.state().ampUiVolume;
        QVERIFY(shown > 0);
        QCOMPARE(rig.state().ampInput, std::optional(2));
        QCOMPARE(rig.state().ampPowerMode, std::optional(1));

        // The app starts again: a new holder over what was remembered.
        rig.bloc.reset();
        rig.amp.markUserAmpUiVolume(0); // no guard of an earlier user's step
        rig.makeBloc();
        rig.bloc->blocToLoadAmp();
        const RemoteAmpState painted = rig.state();
        QVERIFY(painted.isLoading);
        QCOMPARE(painted.connectAmp->ip, rig.ampIp());
        QVERIFY(painted.isAmpPowerOn);
        QVERIFY(painted.isAmpSelected);
        QCOMPARE(painted.ampUiVolume, shown);
        QCOMPARE(painted.ampInput, std::optional(2));
        QVERIFY(rig.until([&rig] { return !rig.state().isLoading; }));
        QVERIFY(rig.state().displayIsAmp());
    }

    // Of two loads in quick succession only the second one emits after its first wait.
    void onlyTheNewestLoadEmits()
    {
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        rig.makeBloc();
        StateLog log(*rig.bloc);
        rig.bloc->blocToLoadAmp();
        rig.bloc->blocToLoadAmp();
        QVERIFY(rig.until([&rig] { return !rig.state().isLoading; }));
        // The first load's answers are in too: they emitted nothing.
        QVERIFY(rig.settled());
        int finished = 0;
        for (const RemoteAmpState &state : std::as_const(log.states))
            finished += state.isLoading ? 0 : 1;
        QCOMPARE(finished, 1);
        QVERIFY(rig.state().displayIsAmp());
    }

    void aHolderGoneWhileItsLoadIsOutEndsWithoutIt_data()
    {
        QTest::addColumn<bool>("atTheAmplifier");
        QTest::addRow("the streamer's link read") << false;
        QTest::addRow("the amplifier's reading") << true;
    }

    // The holder goes (its page closed, the app ends) while a load waits for an answer: the
    // load ends without it when the answer comes.
    void aHolderGoneWhileItsLoadIsOutEndsWithoutIt()
    {
        QFETCH(bool, atTheAmplifier);
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        QList<std::shared_ptr<TestHttpExchange>> held;
        const TestHttpHandler keep
            = [&held](const std::shared_ptr<TestHttpExchange> &exchange) { held.append(exchange); };
        if (atTheAmplifier)
            rig.amplifier.server().route("GET", u"/api/v1/all"_s, keep);
        else
            rig.streamer.fake.route(
                streamer_port::Control, "GET", u"/remote_get_connect_amp_item"_s, keep);
        rig.makeBloc();
        rig.bloc->blocToLoadAmp();
        QVERIFY(rig.until([&held] { return !held.isEmpty(); }));
        rig.bloc.reset();
        held.constFirst()->respondJson(200, Json::object());
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(held.size(), 1);
    }

    // What the link and the amplifier's answers make of the state.
    void theLinkDecidesWhatIsShown_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("hasAmp");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("connectError");
        QTest::addColumn<bool>("displayIsAmp");

        QTest::addRow("on and the volume host") << u"on"_s << true << true << false << true;
        QTest::addRow("nothing linked") << u"unlinked"_s << false << true << false << false;
        QTest::addRow("the streamer is the volume host")
            << u"streamer host"_s << true << false << false << false;
        QTest::addRow("link broken") << u"broken"_s << true << false << true << false;
        QTest::addRow("not answering") << u"gone"_s << false << true << false << false;
    }

    void theLinkDecidesWhatIsShown()
    {
        QFETCH(QString, situation);
        QFETCH(bool, hasAmp);
        QFETCH(bool, selected);
        QFETCH(bool, connectError);
        QFETCH(bool, displayIsAmp);
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        if (situation == u"unlinked"_s)
            rig.link().connectAmp = nullptr;
        if (situation == u"streamer host"_s)
            rig.link().ampVolSelect = false;
        if (situation == u"broken"_s) {
            rig.amplifier.state().state = 0;
            rig.amplifier.state().reportsPowerMode = false;
        }
        if (situation == u"gone"_s)
            rig.amplifier.stopAnswering();
        QVERIFY(rig.load());
        QCOMPARE(rig.state().hasAmpConnect(), hasAmp);
        QCOMPARE(rig.state().isAmpSelected, selected);
        QCOMPARE(rig.state().isAmpConnectError, connectError);
        QCOMPARE(rig.state().displayIsAmp(), displayIsAmp);
        if (connectError) {
            QVERIFY(!rig.state().isAmpPowerOn);
            QVERIFY(!rig.amp.readCachedAmpPowerOn(rig.ampIp()));
        }
    }

    // An amplifier that does not answer is looked for by its MAC once a minute per address at
    // most; found at a new address, it is linked there and loaded.
    void anUnansweringAmplifierIsFoundAgainByItsMac()
    {
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        FakeAmplifier moved;
        moved.state() = rig.amplifier.state();
        QVERIFY(moved.start(nextLoopbackAddress(), rig.amplifier.port()));
        rig.amplifier.stopAnswering();

        QVERIFY(rig.load());
        QVERIFY(!rig.state().connectAmp);
        QVERIFY(rig.until([&rig] { return rig.discovery.streams.size() == 1; }));
        // The search finds nothing this time.
        rig.discovery.last()->close();
        QVERIFY(rig.settled());

        rig.clock.advance(59s);
        QVERIFY(rig.load());
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.discovery.streams.size(), 1);

        rig.clock.advance(1s);
        QVERIFY(rig.load());
        QVERIFY(rig.until([&rig] { return rig.discovery.streams.size() == 2; }));
        rig.discovery.last()->add(DiscoveredDevice{.ip = moved.address(),
            .name = u"TB190"_s,
            .deviceType = u"AMP"_s,
            .deviceVersion = u"TB190"_s});
        rig.discovery.last()->close();
        QVERIFY(rig.until([&rig, &moved] {
            return rig.state().connectAmp && rig.state().connectAmp->ip == moved.address()
                && !rig.state().isLoading;
        }));
        QVERIFY(rig.state().displayIsAmp());
        QCOMPARE(rig.link().connectAmp.value("ip", std::string()), moved.address().toStdString());
    }

    // A set beyond the scale shows and sends the top of the model's scale.
    void volumeOnTheModelsScale_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("top");
        QTest::addRow("TB290") << u"TB290"_s << 60;
        QTest::addRow("TB190") << u"TB190"_s << 99;
    }

    void volumeOnTheModelsScale()
    {
        QFETCH(QString, model);
        QFETCH(int, top);
        RemoteAmpRig rig(model);
        QVERIFY(rig.started);
        QVERIFY(rig.load());
        rig.bloc->blocToSetAmpVolume(120);
        QCOMPARE(rig.state().ampUiVolume, top);
        const int raw = amp_volume::uiToAmpRawVolume(
            top, model, rig.state().maxOutputIndex, rig.state().volMax, rig.state().volMin);
        QVERIFY(rig.until([&rig, raw] { return rig.lastSentVolume() == raw; }));

        // At the top a step up neither shows nor sends anything.
        QVERIFY(rig.settled());
        const int sets = rig.ampRequests(u"volume"_s);
        const qsizetype emits = rig.changes->size();
        rig.bloc->blocToStepAmpVolume(1);
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.changes->size(), emits);
        QCOMPARE(rig.ampRequests(u"volume"_s), sets);
        QCOMPARE(rig.ampRequests(u"volstep"_s), 0);
    }

    // A step on a TB290 is a set; on another model it is one volstep, read back 500 ms after
    // the last successful step.
    void stepsByModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("asSet");
        QTest::addRow("TB290") << u"TB290"_s << true;
        QTest::addRow("TB190") << u"TB190"_s << false;
    }

    void stepsByModel()
    {
        QFETCH(QString, model);
        QFETCH(bool, asSet);
        RemoteAmpRig rig(model);
        QVERIFY(rig.started);
        rig.amplifier.state().volume = 20000;
        QVERIFY(rig.load());
        QVERIFY(rig.settled());
        const int before = rig.state().ampUiVolume;
        const int reads = rig.ampRequests(u"all"_s);
        rig.bloc->blocToStepAmpVolume(1);
        rig.bloc->blocToStepAmpVolume(1);
        QCOMPARE(rig.state().ampUiVolume, before + 2);
        if (asSet) {
            QVERIFY(rig.until([&] { return rig.ampRequests(u"volume"_s) >= 1; }));
            QCOMPARE(rig.ampRequests(u"volstep"_s), 0);
            QVERIFY(rig.settled());
            rig.clock.advance(1s);
            QVERIFY(rig.settled());
            rig.drain();
            QCOMPARE(rig.ampRequests(u"all"_s), reads);
            return;
        }
        QVERIFY(rig.until([&] { return rig.ampRequests(u"volstep"_s) == 2; }));
        // The read-back is timed from the step's answer: the answers reach the app first.
        QVERIFY(rig.settled());
        QCOMPARE(rig.amplifier.lastRequestTo(u"volstep"_s).body.contains("1"), true);
        rig.clock.advance(499ms);
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.ampRequests(u"all"_s), reads);
        rig.clock.advance(1ms);
        QVERIFY(rig.until([&rig, reads] { return rig.ampRequests(u"all"_s) == reads + 1; }));
        QVERIFY(rig.settled());
        rig.clock.advance(1s);
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.ampRequests(u"all"_s), reads + 1);
    }

    // Within 5 s of the user's own change, a read-back more than a step away is ignored.
    void aReadBackDoesNotUndoTheUsersChange()
    {
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.load());
        rig.bloc->blocToSetAmpVolume(50);
        QVERIFY(rig.settled());
        // Someone turns the amplifier's own knob meanwhile.
        rig.amplifier.state().volume = 1000;
        const int reads = rig.ampRequests(u"all"_s);
        rig.bloc->add(RemoteAmpSyncVolumeEvent{});
        QVERIFY(rig.until([&rig, reads] { return rig.ampRequests(u"all"_s) > reads; }));
        QVERIFY(rig.settled());
        QCOMPARE(rig.state().ampUiVolume, 50);
        rig.clock.advance(5001ms);
        rig.bloc->add(RemoteAmpSyncVolumeEvent{});
        QVERIFY(rig.until([&rig] { return rig.state().ampUiVolume != 50; }));
    }

    // Quick sets go out one at a time, waiting ones replaced by newer ones: the amplifier ends
    // on the last value shown.
    void quickSetsEndOnTheLastValue()
    {
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.load());
        QVERIFY(rig.settled());
        const int before = rig.ampRequests(u"volume"_s);
        for (const int ui : {10, 20, 30, 40, 45})
            rig.bloc->blocToSetAmpVolume(ui);
        QCOMPARE(rig.state().ampUiVolume, 45);
        const int raw = amp_volume::uiToAmpRawVolume(
            45, u"TB190"_s, rig.state().maxOutputIndex, rig.state().volMax, rig.state().volMin);
        QVERIFY(rig.until([&rig, raw] { return rig.amplifier.state().volume == raw; }));
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.amplifier.state().volume, raw);
        QCOMPARE(rig.ampRequests(u"volume"_s) - before, 2);
    }

    // Power: a standby amplifier in power mode 0 cannot be woken over the network; one that
    // can is read again 800 ms and 2500 ms after it came on.
    void powerOnRefusedInModeZero()
    {
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        rig.amplifier.state().powerMode = 0;
        QVERIFY(rig.load());
        QCOMPARE(rig.state().ampPowerMode, std::optional(0));
        // Switched off by hand, shown so.
        rig.amplifier.state().state = 0;
        rig.bloc->add(RemoteAmpCheckPowerEvent{});
        QVERIFY(rig.until([&rig] { return !rig.state().isAmpPowerOn; }));
        QVERIFY(rig.settled());
        const RemoteAmpState before = rig.state();
        const int switches = rig.ampRequests(u"power"_s);
        QCOMPARE(
            QCoro::waitFor(rig.bloc->toggleAmpPower()), AmpPowerToggleResult::blockedLowPowerMode);
        QCOMPARE(rig.state(), before);
        QCOMPARE(rig.ampRequests(u"power"_s), switches);
    }

    void powerOnReadsTheVolumeTwice()
    {
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.load());
        // Switched off by hand, shown so.
        rig.amplifier.state().state = 0;
        rig.bloc->add(RemoteAmpCheckPowerEvent{});
        QVERIFY(rig.until([&rig] { return !rig.state().isAmpPowerOn; }));
        QVERIFY(rig.settled());
        const auto result = QCoro::waitFor(rig.bloc->toggleAmpPower());
        QCOMPARE(result, AmpPowerToggleResult::success);
        QVERIFY(rig.state().isAmpPowerOn);
        QCOMPARE(rig.amplifier.state().state, 1);
        QVERIFY(rig.settled());
        const int reads = rig.ampRequests(u"all"_s);
        rig.clock.advance(799ms);
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.ampRequests(u"all"_s), reads);
        rig.clock.advance(1ms);
        QVERIFY(rig.until([&rig, reads] { return rig.ampRequests(u"all"_s) == reads + 1; }));
        // The first read is answered before the second goes out (two at once would share one).
        QVERIFY(rig.settled());
        rig.clock.advance(1700ms);
        QVERIFY(rig.until([&rig, reads] { return rig.ampRequests(u"all"_s) == reads + 2; }));
    }

    // A mute the amplifier refuses ends as it was; an input taken is shown zero-based.
    void muteAndInput()
    {
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.load());
        rig.answerAmp("PUT", u"mute"_s, 500, "{}");
        rig.bloc->blocToToggleAmpMute();
        QVERIFY(rig.state().isAmpMuted);
        QVERIFY(rig.until([&rig] { return !rig.state().isAmpMuted; }));

        QVERIFY(QCoro::waitFor(rig.bloc->setAmpInput(3)));
        QCOMPARE(rig.state().ampInput, std::optional(2));
        QCOMPARE(rig.amplifier.state().input, 3);
    }

    // The user chooses the volume host: the streamer's own volume has its information read
    // again; the amplifier, once it answers that it is on, has its volume read.
    void theUserChoosesTheVolumeHost()
    {
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.load());
        QVERIFY(rig.state().displayIsAmp());
        QVERIFY(QCoro::waitFor(rig.bloc->selectOrviaVolume()));
        QVERIFY(!rig.state().isAmpSelected);
        QVERIFY(!rig.state().displayIsAmp());
        QVERIFY(!rig.link().ampVolSelect);
        QCOMPARE(rig.streamerVolumeRefreshes, 1);

        QVERIFY(rig.settled());
        const int reads = rig.ampRequests(u"all"_s);
        QVERIFY(QCoro::waitFor(rig.bloc->selectAmpVolume()));
        QVERIFY(rig.state().displayIsAmp());
        QVERIFY(rig.link().ampVolSelect);
        QVERIFY(rig.until([&rig, reads] { return rig.ampRequests(u"all"_s) == reads + 1; }));

        // An amplifier in standby cannot become the host.
        QVERIFY(QCoro::waitFor(rig.bloc->selectOrviaVolume()));
        rig.amplifier.state().state = 0;
        QVERIFY(!QCoro::waitFor(rig.bloc->selectAmpVolume()));
        QVERIFY(!rig.state().isAmpSelected);
    }

    // The host check answers true for a sleeping streamer and changes nothing.
    void aSleepingStreamerKeepsTheHost()
    {
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.load());
        QVERIFY(rig.settled());
        const RemoteAmpState before = rig.state();
        rig.connection.version = u"SLEEP"_s;
        const int requests = rig.amplifier.server().requests().size();
        QVERIFY(QCoro::waitFor(rig.bloc->ensurePlaybackHost(true)));
        QCOMPARE(rig.state(), before);
        QCOMPARE(rig.amplifier.server().requests().size(), requests);
    }

    // An amplifier gone to standby hands the volume back to the streamer, whose volume
    // information is read once.
    void theStreamerTakesOverFromAnAmplifierInStandby()
    {
        RemoteAmpRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.load());
        QVERIFY(rig.state().displayIsAmp());
        rig.amplifier.state().state = 0;
        QCoro::Task<bool> ensuring = rig.bloc->ensurePlaybackHost(true);
        QVERIFY(rig.untilAdvancing([&rig] { return !rig.state().displayIsAmp(); }));
        QVERIFY(QCoro::waitFor(std::move(ensuring)));
        QCOMPARE(rig.streamerVolumeRefreshes, 1);
        QVERIFY(!rig.state().isAmpSelected);
    }
};

} // namespace orvia::test

using orvia::test::RemoteAmpBlocTest;
ORVIA_TEST(RemoteAmpBlocTest)
#include "remote_amp_bloc_test.moc"

#include "amp_host_rig.h"
#include "mini_player_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Amp = AmpSituation;

// The mini player's volume pop-up over the player rig and the app's real amplifier state
// holder over a fake amplifier.
struct TargetRig : MiniPlayerRig
{
    TargetRig()
    {
        popup = std::make_unique<PcMiniPlayerVolumeController>(
            PcMiniPlayerVolumeController::Inputs{.player = bloc,
                .clock = clock,
                .volumeKeys = volumeKeys,
                .events = &events,
                .sendMute = remoteBarMute(remote),
                .amp = &ampHost.bloc});
    }

    [[nodiscard]] bool linkAmp(Amp situation, const QString &model = u"TB190"_s, int ui = 20)
    {
        return ampHost.link(situation, model, ui);
    }
    [[nodiscard]] QStringList orders(qsizetype expected) { return ampHost.orders(expected); }
    [[nodiscard]] QStringList received() { return ampHost.received(); }

    AmpHostRig ampHost{
        streamer.fake, busy, streamer.preferences.prefs(), clock, [this] { return connection; }};
    RemoteAmpBloc &ampBloc = ampHost.bloc;
    FakeAmplifier &amplifier = ampHost.amplifier;
    std::unique_ptr<PcMiniPlayerVolumeController> popup;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class VolumeHostPopupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Which volume the pop-up shows, on which scale and with which label.
    void theTargetDecidesScaleAndLabel_data()
    {
        QTest::addColumn<int>("amp");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("isAmp");
        QTest::addColumn<qreal>("maximum");
        QTest::addColumn<QString>("label");

        QTest::newRow("no amplifier") << int(Amp::none) << u"TB290"_s << false << 99.0 << u"30"_s;
        QTest::newRow("TB290 in dB") << int(Amp::on) << u"TB290"_s << true << 60.0 << u"-15dB"_s;
        QTest::newRow("TB190 in steps") << int(Amp::on) << u"TB190"_s << true << 99.0 << u"45"_s;
        QTest::newRow("TB290 not selected")
            << int(Amp::notSelected) << u"TB290"_s << false << 99.0 << u"30"_s;
        QTest::newRow("TB290 off") << int(Amp::off) << u"TB290"_s << false << 99.0 << u"30"_s;
        QTest::newRow("TB290 link broken")
            << int(Amp::linkBroken) << u"TB290"_s << false << 99.0 << u"30"_s;
    }

    void theTargetDecidesScaleAndLabel()
    {
        QFETCH(int, amp);
        QFETCH(QString, model);
        QFETCH(bool, isAmp);
        QFETCH(qreal, maximum);
        QFETCH(QString, label);
        TargetRig rig;
        rig.fake().volume = 30;
        QVERIFY(rig.start());
        rig.showVolume(30);
        QVERIFY(rig.linkAmp(Amp(amp), model, 45));
        QCOMPARE(rig.ampBloc.displayIsAmp(), isAmp);
        QCOMPARE(rig.popup->popupMaximum(), maximum);
        QCOMPARE(rig.popup->popupLabel(), label);
    }

    // With the streamer's output at a fixed pre-out level, every way to its volume is refused
    // with one toast per 2 s; the amplifier as target is not held back.
    void aFixedPreOutLevelHoldsTheStreamerVolume()
    {
        TargetRig rig;
        rig.fake().volume = 30;
        QVERIFY(rig.start());
        rig.showVolume(30);
        QVERIFY(rig.readVolumeInfo());
        rig.preout = true;
        QVERIFY(rig.readVolumeInfo());

        rig.popup->step(1);
        QCOMPARE(rig.toasts.message(), u"disable_preout_level"_s);
        const int toldOnce = rig.toasts.sequence();
        rig.popup->dragVolume(45);
        rig.popup->endVolume(45);
        rig.popup->wheel(-120);
        QCOMPARE(rig.toasts.sequence(), toldOnce);
        QCOMPARE(rig.popup->popupValue(), 30.0);
        rig.clock.advance(2000);
        rig.popup->step(1);
        QCOMPARE(rig.toasts.sequence(), toldOnce + 1);
        QVERIFY(rig.settled());
        QCOMPARE(rig.bloc.volume(), 30);
        QVERIFY(rig.volumeSets().isEmpty());

        QVERIFY(rig.linkAmp(Amp::on));
        rig.popup->step(-1);
        QCOMPARE(rig.orders(1), QStringList{u"step -1"_s});
        QCOMPARE(rig.volumeSets(), QList<int>{});
        QCOMPARE(rig.toasts.sequence(), toldOnce + 1);
    }

    // What the volume keys' controller knows holds back every on-screen control of the
    // streamer's volume: here a fixed pre-out level it learnt from an output change, which no
    // read of the volume target saw.
    void theControlsAskTheVolumeKeysGuards_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("pop-up step") << u"pop-up step"_s;
        QTest::newRow("pop-up drag") << u"pop-up drag"_s;
        QTest::newRow("pop-up release") << u"pop-up release"_s;
        QTest::newRow("pop-up wheel") << u"pop-up wheel"_s;
    }

    void theControlsAskTheVolumeKeysGuards()
    {
        QFETCH(QString, control);
        TargetRig rig;
        rig.fake().volume = 30;
        QVERIFY(rig.start());
        rig.showVolume(30);
        rig.volumeKeys.applyPreoutBlocked(true);

        const QHash<QString, std::function<void()>> controls{
            {u"pop-up step"_s, [&] { rig.popup->step(1); }},
            {u"pop-up drag"_s, [&] { rig.popup->dragVolume(45); }},
            {u"pop-up release"_s, [&] { rig.popup->endVolume(45); }},
            {u"pop-up wheel"_s, [&] { rig.popup->wheel(-120); }},
        };
        controls.value(control)();
        QVERIFY(rig.settled());
        QCOMPARE(rig.toasts.message(), u"disable_preout_level"_s);
        QCOMPARE(rig.toasts.sequence(), 1);
        QVERIFY(rig.volumeSets().isEmpty());
        QCOMPARE(rig.bloc.volume(), 30);
        QCOMPARE(rig.popup->popupValue(), 30.0);
    }

    // The refusals go through the volume keys' controller: one toast per text and 2 s.
    void theRefusalsShareOneToastGap()
    {
        TargetRig rig;
        rig.fake().volume = 60;
        rig.fake().maxVolume = 60;
        QVERIFY(rig.start());
        QVERIFY(rig.readVolumeInfo());
        rig.showVolume(60);
        // The wheel stops at the maximum the controller knows.
        rig.popup->wheel(-120);
        QCOMPARE(rig.toasts.message(), u"max_vol_check"_s);
        const int told = rig.toasts.sequence();
        rig.clock.advance(500);
        rig.popup->wheel(-120);
        QCOMPARE(rig.toasts.sequence(), told);
        rig.clock.advance(1500);
        rig.popup->wheel(-120);
        QCOMPARE(rig.toasts.sequence(), told + 1);
        QVERIFY(rig.settled());
        QVERIFY(rig.volumeSets().isEmpty());
        QCOMPARE(rig.bloc.volume(), 60);
    }

    // A drag of the pop-up on the amplifier only previews (the amplifier's volume follows
    // at once); the release sends the final value, whatever the model.
    void anAmplifierDragPreviewsUntilTheRelease_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("TB190") << u"TB190"_s;
        QTest::newRow("TB290") << u"TB290"_s;
    }

    void anAmplifierDragPreviewsUntilTheRelease()
    {
        QFETCH(QString, model);
        TargetRig rig;
        QVERIFY(rig.linkAmp(Amp::on, model, 30));
        rig.popup->dragVolume(40);
        QCOMPARE(rig.ampBloc.ampUiVolume(), 40);
        QCOMPARE(rig.popup->popupLabel(), rig.ampBloc.ampLabel(40));
        rig.clock.advance(250);
        rig.popup->dragVolume(45);
        rig.popup->endVolume(47);
        QCOMPARE(rig.orders(1), QStringList{u"set 47"_s});
        QCOMPARE(rig.ampBloc.ampUiVolume(), 47);
        QCOMPARE(rig.volumeSets(), QList<int>{});
    }

    // The same final amplifier value released twice within 800 ms is sent once.
    void anAmplifierReleaseIsNotRepeatedWithin800Ms_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("sends");
        QTest::newRow("500 ms") << 500 << 1;
        QTest::newRow("900 ms") << 900 << 2;
    }

    void anAmplifierReleaseIsNotRepeatedWithin800Ms()
    {
        QFETCH(int, gap);
        QFETCH(int, sends);
        TargetRig rig;
        QVERIFY(rig.linkAmp(Amp::on, u"TB290"_s, 30));
        rig.popup->endVolume(33);
        (void)rig.orders(1);
        rig.clock.advance(gap);
        rig.popup->endVolume(33);
        const QStringList orders = rig.orders(sends);
        QCOMPARE(orders.size(), sends);
        QCOMPARE(orders.first(), u"set 33"_s);
    }

    // The pop-up's "+" and "-": a tap steps once at its release; held, a step 200 ms after the
    // press and one every 150 ms after that until the release. A cancel ends the repeat, and a
    // cancelled tap does nothing.
    void thePopUpsButtonsRepeatWhileHeld_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<int>("steps");
        QTest::newRow("tap") << 1 << 150 << false << 1;
        QTest::newRow("cancelled tap") << 1 << 150 << true << 0;
        QTest::newRow("199 ms: still a tap") << -1 << 199 << false << 1;
        QTest::newRow("200 ms: a long press") << -1 << 200 << false << 1;
        QTest::newRow("349 ms") << 1 << 349 << false << 1;
        QTest::newRow("350 ms") << 1 << 350 << false << 2;
        QTest::newRow("500 ms") << -1 << 500 << false << 3;
        QTest::newRow("cancelled at 500 ms") << 1 << 500 << true << 3;
    }

    void thePopUpsButtonsRepeatWhileHeld()
    {
        QFETCH(int, direction);
        QFETCH(int, heldMs);
        QFETCH(bool, cancelled);
        QFETCH(int, steps);
        TargetRig rig;
        QVERIFY(rig.linkAmp(Amp::on));
        rig.popup->pressStep(direction);
        rig.clock.advance(heldMs);
        if (cancelled)
            rig.popup->cancelStep();
        else
            rig.popup->releaseStep();
        rig.clock.advance(1000);
        QCOMPARE(rig.orders(steps), QStringList(steps, u"step %1"_s.arg(direction)));
    }

    // A second press ends the first one's repeat.
    void aNewPressEndsTheHeldButton()
    {
        TargetRig rig;
        QVERIFY(rig.linkAmp(Amp::on));
        rig.popup->pressStep(1);
        rig.clock.advance(200);
        rig.popup->pressStep(-1);
        rig.clock.advance(350);
        rig.popup->releaseStep();
        rig.clock.advance(1000);
        QCOMPARE(rig.orders(3), (QStringList{u"step 1"_s, u"step -1"_s, u"step -1"_s}));
    }

    // Mute and wheel in the pop-up go to the amplifier while it is the volume host, not to the
    // streamer; a refused mute leaves the flag as it was.
    void thePopUpMutesAndWheelsTheAmplifier()
    {
        TargetRig rig;
        rig.fake().volume = 30;
        QVERIFY(rig.start());
        QVERIFY(rig.linkAmp(Amp::on));
        rig.popup->wheel(-120);
        rig.clock.advance(60);
        rig.popup->wheel(120);
        rig.popup->toggleMute();
        QVERIFY(rig.popup->isMuted());
        // The steps go one after the other; the mute goes on its own, so it may come between.
        const QStringList orders = rig.orders(3);
        QCOMPARE(orders.filter(u"step"_s), (QStringList{u"step 1"_s, u"step -1"_s}));
        QCOMPARE(orders.count(u"mute"_s), 1);
        QVERIFY(rig.popup->isMuted());
        rig.amplifier.server().route(
            "PUT", u"/api/v1/mute"_s, TestHttpServer::reply(500, "{}", "application/json"));
        rig.popup->toggleMute();
        // The refusal has come back: the flag stands as it was.
        QVERIFY(waitUntil([&] { return rig.received().count(u"mute"_s) == 2; }));
        QVERIFY(waitUntil([&] { return rig.popup->isMuted(); }));
        (void)rig.orders(4);
        QVERIFY(rig.popup->isMuted());
        QCOMPARE(rig.ampBloc.ampUiVolume(), 20);
        QCOMPARE(rig.volumeSets(), QList<int>{});
        QCOMPARE(rig.fake().volume, 30);
    }
};

} // namespace orvia::test

using orvia::test::VolumeHostPopupTest;
ORVIA_TEST(VolumeHostPopupTest)
#include "volume_host_popup_test.moc"

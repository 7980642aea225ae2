#include "mini_player_rig.h"
#include "orvia_one/shared/player/volume_target.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(orvia::VolumeTarget::AmpState)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using AmpState = VolumeTarget::AmpState;

AmpState ampOn(const QString &model, int ui)
{
    return AmpState{.ip = u"127.0.0.9"_s,
        .model = model,
        .selected = true,
        .powerOn = true,
        .connectError = false,
        .muted = false,
        .uiVolume = ui};
}

// The mini player's volume pop-up over the player rig, with a volume target whose amplifier
// orders are written down instead of sent.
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
                .target = &target});
    }

    // An amplifier order, written down; answers whether the amplifier takes it.
    QCoro::Task<bool> order(QString text)
    {
        amp.append(text);
        co_return ampTakes;
    }

    QStringList amp;
    bool ampTakes = true;
    VolumeTarget target{
        {.amp = {.setVolume = [this](AmpState, int ui) { return order(u"set %1"_s.arg(ui)); },
             .stepVolume
             = [this](AmpState, int direction) { return order(u"step %1"_s.arg(direction)); },
             .toggleMute = [this](AmpState) { return order(u"mute"_s); }}}};
    std::unique_ptr<PcMiniPlayerVolumeController> popup;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class VolumeTargetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Which volume the pop-up shows, on which scale and with which label.
    void theTargetDecidesScaleAndLabel_data()
    {
        QTest::addColumn<AmpState>("amp");
        QTest::addColumn<bool>("isAmp");
        QTest::addColumn<qreal>("maximum");
        QTest::addColumn<QString>("label");

        const AmpState tb290 = ampOn(u"TB290"_s, 45);
        AmpState unselected = tb290;
        unselected.selected = false;
        AmpState off = tb290;
        off.powerOn = false;
        AmpState unreachable = tb290;
        unreachable.connectError = true;
        QTest::newRow("no amplifier") << AmpState{} << false << 99.0 << u"30"_s;
        QTest::newRow("TB290 in dB") << tb290 << true << 60.0 << u"-15dB"_s;
        QTest::newRow("TB190 in steps") << ampOn(u"TB190"_s, 45) << true << 99.0 << u"45"_s;
        QTest::newRow("TB290 not selected") << unselected << false << 99.0 << u"30"_s;
        QTest::newRow("TB290 off") << off << false << 99.0 << u"30"_s;
        QTest::newRow("TB290 unreachable") << unreachable << false << 99.0 << u"30"_s;
    }

    void theTargetDecidesScaleAndLabel()
    {
        QFETCH(AmpState, amp);
        QFETCH(bool, isAmp);
        QFETCH(qreal, maximum);
        QFETCH(QString, label);
        TargetRig rig;
        rig.fake().volume = 30;
        QVERIFY(rig.start());
        rig.showVolume(30);
        rig.target.setAmpState(amp);
        QCOMPARE(rig.target.displayIsAmp(), isAmp);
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

        rig.target.setAmpState(ampOn(u"TB190"_s, 20));
        rig.popup->step(-1);
        QCOMPARE(rig.amp, QStringList{u"step -1"_s});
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
        rig.target.setAmpState(ampOn(model, 30));
        rig.popup->dragVolume(40);
        QCOMPARE(rig.target.ampUiVolume(), 40);
        QCOMPARE(rig.popup->popupLabel(), rig.target.ampLabel(40));
        rig.clock.advance(250);
        rig.popup->dragVolume(45);
        rig.popup->endVolume(47);
        QCOMPARE(rig.amp, QStringList{u"set 47"_s});
        QCOMPARE(rig.target.ampUiVolume(), 47);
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
        rig.target.setAmpState(ampOn(u"TB290"_s, 30));
        rig.popup->endVolume(33);
        rig.clock.advance(gap);
        rig.popup->endVolume(33);
        QCOMPARE(rig.amp.size(), sends);
        QCOMPARE(rig.amp.first(), u"set 33"_s);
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
        rig.target.setAmpState(ampOn(u"TB190"_s, 20));
        rig.popup->pressStep(direction);
        rig.clock.advance(heldMs);
        if (cancelled)
            rig.popup->cancelStep();
        else
            rig.popup->releaseStep();
        rig.clock.advance(1000);
        QCOMPARE(rig.amp, QStringList(steps, u"step %1"_s.arg(direction)));
    }

    // A second press ends the first one's repeat.
    void aNewPressEndsTheHeldButton()
    {
        TargetRig rig;
        rig.target.setAmpState(ampOn(u"TB190"_s, 20));
        rig.popup->pressStep(1);
        rig.clock.advance(200);
        rig.popup->pressStep(-1);
        rig.clock.advance(350);
        rig.popup->releaseStep();
        rig.clock.advance(1000);
        QCOMPARE(rig.amp, (QStringList{u"step 1"_s, u"step -1"_s, u"step -1"_s}));
    }

    // Mute and wheel in the pop-up go to the amplifier while it is the target; a refused mute
    // leaves the flag.
    void thePopUpMutesAndWheelsTheAmplifier()
    {
        TargetRig rig;
        rig.target.setAmpState(ampOn(u"TB190"_s, 20));
        rig.popup->wheel(-120);
        rig.clock.advance(60);
        rig.popup->wheel(120);
        rig.popup->toggleMute();
        QVERIFY(rig.popup->isMuted());
        QCOMPARE(rig.amp, (QStringList{u"step 1"_s, u"step -1"_s, u"mute"_s}));
        rig.ampTakes = false;
        rig.popup->toggleMute();
        QVERIFY(rig.popup->isMuted());
        QCOMPARE(rig.target.ampUiVolume(), 20);
    }
};

} // namespace orvia::test

using orvia::test::VolumeTargetTest;
ORVIA_TEST(VolumeTargetTest)
#include "volume_target_test.moc"

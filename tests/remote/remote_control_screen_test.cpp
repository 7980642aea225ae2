/*
 * Drives the remote's controller without its page and checks the requests that reach the fake
 * streamer and amplifier, together with the toasts, dialogs and shown values that follow. Each
 * test builds its own rig, sets up the fakes, and lets screen() create the controller on first
 * use, so whatever inputs() copies must be set before that. Requests are asynchronous: a test
 * waits for the expected effect, and where it must prove that nothing more was sent it settles and
 * drains the rig before counting. Holds, polls and retries run on the rig's fake clock, which
 * moves only when a test advances it.
 */
#include "now_playing/volume_keys_fakes.h"
#include "orvia_one/features/remote/bloc/amp_source_knob.h"
#include "remote_control_rig.h"
#include "test_registry.h"

#include <QTest>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

// The remote control's screen against the fake streamer and the fake amplifier: what each key
// sends, the sleep timer and its read-back, the VU mode, the volume holds and the amplifier's
// input.
class RemoteControlScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachKeySendsItsCommand_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("command");

        // The first column names a method that is invoked by its text, so renaming it in the
        // controller fails when the test runs, not when it is built.
        QTest::newRow("standby") << u"standby"_s << u"remote_bar_order_sleep_on_off"_s;
        QTest::newRow("reboot") << u"reboot"_s << u"remote_bar_order.reboot"_s;
        QTest::newRow("back") << u"back"_s << u"remote_bar_order.back"_s;
        QTest::newRow("home") << u"home"_s << u"remote_bar_order.home"_s;
        QTest::newRow("display") << u"screenOnOff"_s << u"remote_bar_order.screen_onoff"_s;
        QTest::newRow("clock") << u"clock"_s << u"remote_bar_order.clock"_s;
        QTest::newRow("mute") << u"toggleStreamerMute"_s << u"remote_bar_order.mute"_s;
    }

    void eachKeySendsItsCommand()
    {
        QFETCH(QString, method);
        QFETCH(QString, command);
        RemoteControlRig rig;
        QVERIFY(rig.started);
        QVERIFY(QMetaObject::invokeMethod(&rig.screen(), method.toLatin1().constData()));
        QVERIFY(rig.until([&] { return !rig.barOrders().isEmpty(); }));
        QCOMPARE(rig.barOrders(), QStringList{command});
        // A key carries the value -1. barValues() reports a request without a value as -2, so a
        // key that left the field out would not pass.
        QCOMPARE(rig.barValues(), QList<int>{-1});
        // The mute shown for the streamer flips once the streamer took it.
        if (method == u"toggleStreamerMute"_s)
            QVERIFY(rig.until([&] { return rig.player.muteFlips == 1; }));
    }

    void powerOffAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    void powerOffAsksFirst()
    {
        QFETCH(bool, confirm);
        RemoteControlRig rig;
        QVERIFY(rig.started);
        rig.screen().powerOff();
        QVERIFY(rig.dialogOpens());
        QCOMPARE(rig.dialog()->message(), u"power_off_dlg_content"_s);
        // The open question alone must send nothing; the command may go out only after the
        // confirmation.
        QCOMPARE(rig.streamerRequests(u"/remote_bar_order"_s), 0);
        if (confirm)
            rig.dialog()->confirm();
        else
            rig.dialog()->cancel();
        if (confirm)
            QVERIFY(rig.until([&rig] { return rig.control.state().powerOffs == 1; }));
        // The cancelled case has no event to wait for, so the rig is settled and drained first; a
        // command sent by mistake would then be in the count.
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.barOrders(),
            confirm ? QStringList{u"remote_bar_order.power_onoff"_s} : QStringList());
        QCOMPARE(rig.control.state().powerOffs, confirm ? 1 : 0);
    }

    void withoutAStreamerNothingIsSent()
    {
        RemoteControlRig rig;
        QVERIFY(rig.started);
        rig.connected = false;
        RemoteControlScreen &screen = rig.screen();
        for (const char *method : {"standby", "reboot", "back", "home", "screenOnOff", "clock",
                 "toggleStreamerMute", "openTimer", "openVuMode", "connectAmp"}) {
            // Every refusal shows the same text, so the message alone could be left over from the
            // previous method. A higher sequence number proves that this call raised its own
            // toast.
            const int before = rig.toasts.sequence();
            QVERIFY(QMetaObject::invokeMethod(&screen, method));
            QVERIFY2(rig.until([&] { return rig.toasts.sequence() > before; }), method);
            QCOMPARE(rig.toasts.message(), u"remote_not_connected"_s);
        }
        // The sleep timer and VU mode pickers are refused before they open, unlike the power-off
        // question that follows.
        QCOMPARE(rig.dialogs.openCount(), 0);
        // Power off still asks; confirmed, it is refused without a streamer.
        const int before = rig.toasts.sequence();
        screen.powerOff();
        QVERIFY(rig.dialogOpens());
        rig.dialog()->confirm();
        QVERIFY(rig.until([&] { return rig.toasts.sequence() > before; }));
        QCOMPARE(rig.toasts.message(), u"remote_not_connected"_s);
        rig.drain();
        // Counts requests to the whole fake streamer and not just key commands, so a read of the
        // timer or of the VU modes would also fail here.
        QCOMPARE(rig.streamer.fake.requests().size(), 0);
    }

    // Every key, the sleep timer and the VU mode tell the user when the streamer does not take
    // them (it answers with an error or cuts the connection); a refused mute does not flip.
    void aRefusedKeySaysSo_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("cut");
        for (const char *method : {"standby", "reboot", "back", "home", "screenOnOff", "clock",
                 "toggleStreamerMute", "openTimer", "openVuMode"}) {
            QTest::addRow("%s, 500", method) << QString::fromLatin1(method) << false;
            QTest::addRow("%s, cut", method) << QString::fromLatin1(method) << true;
        }
    }

    void aRefusedKeySaysSo()
    {
        QFETCH(QString, method);
        QFETCH(bool, cut);
        RemoteControlRig rig;
        QVERIFY(rig.started);
        TestHttpServer &control = rig.streamer.fake.server(streamer_port::Control);
        // The VU mode is set on its own path, while the keys and the sleep timer share the first
        // one. Failing only these two leaves the reading of the VU modes intact, so that picker
        // still opens.
        for (const QString &path : {u"/remote_bar_order"_s, u"/vu.mode.type.set"_s}) {
            control.failRequests(path,
                cut ? TestHttpServer::closeConnection()
                    : TestHttpServer::reply(500, "{}", "application/json"));
        }
        const int before = rig.toasts.sequence();
        QVERIFY(QMetaObject::invokeMethod(&rig.screen(), method.toLatin1().constData()));
        // The two methods that start with "open" send nothing until an option is confirmed; the
        // other names send at once.
        if (method.startsWith(u"open"_s)) {
            QVERIFY(rig.dialogOpens());
            rig.dialog()->select(0);
            rig.dialog()->confirm();
        }
        // A cut connection may be tried again after a pause on the app's clock.
        QVERIFY(rig.untilAdvancing([&] { return rig.toasts.sequence() > before; }));
        QCOMPARE(rig.toasts.message(), u"remote_key_refused"_s);
        rig.drain();
        // One refused action gives exactly one toast, even if a cut connection was tried again in
        // between.
        QCOMPARE(rig.toasts.sequence(), before + 1);
        QCOMPARE(rig.player.muteFlips, 0);
    }

    void theSleepTimerOffSendsOneAndClearsTheCountdown()
    {
        RemoteControlRig rig;
        QVERIFY(rig.started);
        RemoteControlScreen &screen = rig.screen();
        screen.openTimer();
        QVERIFY(rig.dialogOpens());
        QCOMPARE(rig.dialog()->optionLabels().size(), 10);
        QCOMPARE(rig.dialog()->selectedIndex(), 0);
        // Off is index 0 but is sent as 1. The countdown is cleared without asking the streamer,
        // hence no reads of the remaining time.
        rig.dialog()->select(0);
        rig.dialog()->confirm();
        QVERIFY(rig.until([&] { return !rig.barOrders().isEmpty(); }));
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.barOrders(), QStringList{u"remote_bar_order.timer"_s});
        QCOMPARE(rig.barValues(), QList<int>{1});
        QCOMPARE(screen.sleepRemainingMinutes(), 0);
        QCOMPARE(rig.streamerRequests(u"/sleep.time.get"_s), 0);
    }

    void thirtyMinutesSendsFourAndIsReadBackEverySecond()
    {
        RemoteControlRig rig;
        QVERIFY(rig.started);
        int reported = 30;
        // The handler reads the variable at each request, so assigning to it changes what the next
        // poll is told.
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/sleep.time.get"_s,
            [&reported](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, Json{{"timer", reported}});
            });
        RemoteControlScreen &screen = rig.screen();
        screen.openTimer();
        QVERIFY(rig.dialogOpens());
        rig.dialog()->select(3);
        rig.dialog()->confirm();
        QVERIFY(rig.until([&] { return screen.sleepRemainingMinutes() == 30; }));
        // Index 3 goes out as value 4, and timerOption() keeps that value, not the index.
        QCOMPARE(rig.barValues(), QList<int>{4});
        QCOMPARE(screen.sleepSubLabel(), u"30min"_s);
        QCOMPARE(screen.timerOption(), 4);
        // Later checks count from this baseline, so they measure the polls caused by each advance
        // of the clock and not how many reads the start needed.
        const int reads = rig.streamerRequests(u"/sleep.time.get"_s);

        reported = 29;
        // One second of fake time brings one read: 30 becomes 29 with a single further request.
        rig.clock.advance(1s);
        QVERIFY(rig.until([&] { return screen.sleepRemainingMinutes() == 29; }));
        QCOMPARE(rig.streamerRequests(u"/sleep.time.get"_s), reads + 1);

        reported = 0;
        rig.clock.advance(1s);
        QVERIFY(rig.until([&] { return screen.sleepRemainingMinutes() == 0; }));
        QCOMPARE(screen.sleepSubLabel(), QString());
        // The poll ends with the countdown.
        rig.clock.advance(3s);
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.streamerRequests(u"/sleep.time.get"_s), reads + 2);

        // The picker opens on the option last sent.
        screen.openTimer();
        QVERIFY(rig.dialogOpens());
        // The countdown has ended, but the option last sent, 4, is still remembered and opens the
        // picker at index 3.
        QCOMPARE(rig.dialog()->selectedIndex(), 3);
        rig.dialog()->cancel();
    }

    void aFirstReadOfZeroIsReadOnceMoreAfter400Ms()
    {
        RemoteControlRig rig;
        QVERIFY(rig.started);
        int reported = 0;
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/sleep.time.get"_s,
            [&reported](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, Json{{"timer", reported}});
            });
        RemoteControlScreen &screen = rig.screen();
        screen.openTimer();
        QVERIFY(rig.dialogOpens());
        rig.dialog()->select(1);
        rig.dialog()->confirm();
        QVERIFY(rig.until([&] { return rig.streamerRequests(u"/sleep.time.get"_s) == 1; }));
        // The poll is timed from the first read's answer.
        QVERIFY(rig.settled());
        // Changed only after the first read was answered with 0, so that read cannot already see
        // the 10.
        reported = 10;
        // 399 ms must bring no request and one more millisecond must bring the second read, which
        // fixes the delay at 400 ms from the first answer.
        rig.clock.advance(399ms);
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.streamerRequests(u"/sleep.time.get"_s), 1);
        rig.clock.advance(1ms);
        QVERIFY(rig.until([&] { return screen.sleepRemainingMinutes() == 10; }));
        QCOMPARE(rig.streamerRequests(u"/sleep.time.get"_s), 2);
    }

    void theVuModePicker_data()
    {
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("selected");

        QTest::newRow("one mode is only off")
            << QStringList{u"Classic"_s} << 0 << QStringList{u"remote_vu_mode_off"_s} << 0;
        // Index 7 in a list of three is brought down to 2, so the picker opens with Needle
        // selected.
        QTest::newRow("a current mode beyond the list picks the last")
            << QStringList{u"Classic"_s, u"Bar"_s, u"Needle"_s} << 7
            << QStringList{u"remote_vu_mode_off"_s, u"Bar"_s, u"Needle"_s} << 2;
    }

    void theVuModePicker()
    {
        QFETCH(QStringList, modes);
        QFETCH(int, current);
        QFETCH(QStringList, labels);
        QFETCH(int, selected);
        RemoteControlRig rig;
        QVERIFY(rig.started);
        // Set before the picker opens, because its labels and its selection come from what the
        // streamer reports at that point.
        rig.control.state().vuModes = modes;
        rig.control.state().vuMode = current;
        rig.screen().openVuMode();
        QVERIFY(rig.dialogOpens());
        QCOMPARE(rig.dialog()->optionLabels(), labels);
        QCOMPARE(rig.dialog()->selectedIndex(), selected);
        rig.dialog()->select(0);
        rig.dialog()->confirm();
        // The request count matters in the row that starts in mode 0: the mode is 0 before and
        // after, so only the request shows that the choice was sent.
        QVERIFY(rig.until([&] { return rig.streamerRequests(u"/vu.mode.type.set"_s) == 1; }));
        QCOMPARE(rig.control.state().vuMode, 0);
    }

    void aStreamerWithoutVuModesSaysSo()
    {
        RemoteControlRig rig;
        QVERIFY(rig.started);
        rig.control.state().vuModes = {};
        rig.screen().openVuMode();
        QVERIFY(rig.until([&] { return rig.toasts.message() == u"not_support_mode"_s; }));
        QCOMPARE(rig.dialogs.openCount(), 0);
    }

    void theStreamerHoldStopsAtTheTop()
    {
        RemoteControlRig rig;
        QVERIFY(rig.started);
        rig.player.setVolume(98);
        RemoteControlScreen &screen = rig.screen();
        // The volume reaches the controller through the player's event queue. Pressing before it
        // arrives would start the hold from another value than 98.
        QTRY_COMPARE(screen.streamerVolume(), 98);
        screen.pressStreamerVolume(1);
        rig.clock.advance(500ms);
        rig.clock.advance(150ms);
        rig.clock.advance(150ms);
        screen.releaseStreamerVolume();
        // The press steps 98 to 99 at once. The repeats at 500, 650 and 800 ms are already at the
        // top and add nothing, so a single volume event is recorded.
        QTRY_COMPARE(rig.player.volumes, QList<int>{99});
        QCOMPARE(rig.player.locally, QList<bool>{true});
    }

    void aRefusedStepKeepsTheHeldValue()
    {
        RemoteControlRig rig;
        QVERIFY(rig.started);
        FakeVolumeKeySources noStreamer;
        noStreamer.loaded = false;
        noStreamer.health = DeviceHealthStatus::Unknown;
        VolumeHardwareController keys(
            {.clock = rig.clock, .watch = noStreamer, .streamer = noStreamer});
        // Must be set before the first call of screen(), which builds the controller from a copy
        // of this pointer; set later, the guard would not be consulted.
        rig.volumeKeys = &keys;
        rig.player.setVolume(30);
        RemoteControlScreen &screen = rig.screen();
        QTRY_COMPARE(screen.streamerVolume(), 30);
        screen.pressStreamerVolume(1);
        // The output went to a fixed level: the repeat is refused and the held value stays.
        keys.applyPreoutBlocked(true);
        rig.clock.advance(500ms);
        keys.applyPreoutBlocked(false);
        rig.clock.advance(150ms);
        screen.releaseStreamerVolume();
        QTRY_COMPARE(rig.player.volumes, (QList<int>{31, 32}));
        // A hold does not start while the level is fixed.
        keys.applyPreoutBlocked(true);
        screen.pressStreamerVolume(1);
        // 700 ms would cover the first step and the repeats at 500 and 650 ms, so an unchanged
        // list shows that the hold never started.
        rig.clock.advance(700ms);
        screen.releaseStreamerVolume();
        QCOMPARE(rig.player.volumes, (QList<int>{31, 32}));
    }

    void theAmplifierHoldsByModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("sets");

        // A TB290 previews each step and sends one set at the release; other models step.
        QTest::newRow("TB290") << u"TB290"_s << 0 << 1;
        // Three steps come from the press itself, the repeat at 500 ms and the one at 650 ms.
        QTest::newRow("TB190") << u"TB190"_s << 3 << 0;
    }

    void theAmplifierHoldsByModel()
    {
        QFETCH(QString, model);
        QFETCH(int, steps);
        QFETCH(int, sets);
        RemoteControlRig rig(model);
        QVERIFY(rig.started);
        QVERIFY(rig.load());
        RemoteControlScreen &screen = rig.screen();
        QVERIFY(screen.isAmpLinked());
        // Loading the amplifier may already have used this request, so sets are counted from here
        // and not from zero.
        const int volumeSets = rig.ampRequests(u"volume"_s);
        const int start = screen.ampVolume();
        screen.pressAmpVolume(1);
        rig.clock.advance(500ms);
        rig.clock.advance(150ms);
        screen.releaseAmpVolume();
        QVERIFY(rig.until([&] {
            return rig.ampRequests(u"volstep"_s) == steps
                && rig.ampRequests(u"volume"_s) == volumeSets + sets;
        }));
        // The wait above ends as soon as the counts match. Settling and counting again catches a
        // step or set that arrives late, such as one from a repeat that outlived the release.
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.ampRequests(u"volstep"_s), steps);
        QCOMPARE(rig.ampRequests(u"volume"_s), volumeSets + sets);
        if (model == u"TB290"_s)
            QCOMPARE(screen.ampVolume(), start + 3);
    }

    void aTb290HoldEndingWhereItBeganSendsNothing()
    {
        RemoteControlRig rig(u"TB290"_s);
        QVERIFY(rig.started);
        QVERIFY(rig.load());
        RemoteControlScreen &screen = rig.screen();
        // Previewing moves the shown volume to 60 without the amplifier being set. A step up from
        // there has nowhere to go, so the release finds the value the hold began with and sends no
        // volume.
        rig.bloc->blocToPreviewAmpVolume(60);
        QTRY_COMPARE(screen.ampVolume(), 60);
        const int volumeSets = rig.ampRequests(u"volume"_s);
        screen.pressAmpVolume(1);
        rig.clock.advance(500ms);
        screen.releaseAmpVolume();
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.ampRequests(u"volume"_s), volumeSets);
    }

    void theInputKnobSwitchesATb190OnEveryTap()
    {
        RemoteControlRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.load());
        RemoteControlScreen &screen = rig.screen();
        QCOMPARE(screen.ampInputLabel(), u"LINE-1"_s);
        screen.openAmpInput();
        QVERIFY(rig.dialogOpens());
        auto *knob = qobject_cast<AmpSourceKnob *>(
            rig.dialog()->contentProperties().value(u"knob"_s).value<QObject *>());
        QVERIFY(knob);
        // Index 2 is sent as input 3, and it is sent while the dialog is still open: the request
        // is checked before confirm() is called.
        knob->select(2);
        QVERIFY(rig.until([&] { return rig.ampRequests(u"input"_s) == 1; }));
        QCOMPARE(Json::parse(rig.amplifier.lastRequestTo(u"input"_s).body.toStdString())
                     .value("input", 0),
            3);
        rig.dialog()->confirm();
        QVERIFY(rig.until([&] { return screen.ampInputLabel() == u"LINE-3"_s; }));
    }

    void anotherModelHasNoInputKnob()
    {
        RemoteControlRig rig(u"TB290"_s);
        QVERIFY(rig.started);
        QVERIFY(rig.load());
        rig.screen().openAmpInput();
        // Only a TB190 gets the knob. Another linked model gets a toast in place of the dialog,
        // and its label stays at LINE-1.
        QVERIFY(rig.until([&] { return rig.toasts.message() == u"not_amp_setting"_s; }));
        QCOMPARE(rig.dialogs.openCount(), 0);
        QCOMPARE(rig.screen().ampInputLabel(), u"LINE-1"_s);
    }

    void theBannerAndTheAmplifiersHalf()
    {
        RemoteControlRig rig;
        QVERIFY(rig.started);
        RemoteControlScreen &screen = rig.screen();
        QCOMPARE(screen.versionText(), u"ORVIA One Ver1.4.2"_s);
        // Here the controller exists before the amplifier is loaded, so the checks that follow
        // also show that it picks up a link made later.
        QVERIFY(rig.load());
        QVERIFY(screen.isAmpLinked());
        QCOMPARE(screen.ampModel(), u"TB190"_s);
        QCOMPARE(screen.ampTitle(), u"Amp"_s);
        QVERIFY(screen.ampPowerDot());
        // Without a streamer the amplifier's power is not shown.
        rig.connected = false;
        // The connection is asked for again at each call, so the change shows at once without a
        // reload. The empty device name comes from the default connection that the rig then hands
        // out.
        QVERIFY(!screen.ampPowerDot());
        QCOMPARE(screen.deviceName(), QString());
    }
};

} // namespace orvia::test

using orvia::test::RemoteControlScreenTest;
ORVIA_TEST(RemoteControlScreenTest)
#include "remote_control_screen_test.moc"

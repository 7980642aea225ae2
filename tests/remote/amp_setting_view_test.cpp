/*
 * Runs the amplifier settings view and the current status view against a fake amplifier, and
 * checks both what they show and which requests reached the fake. A typical test sets the fake's
 * state, opens the view so that its first read carries that state, then acts and waits for the
 * effect. Dialogs are worked through the rig: a view method asks for one, dialogOpens() waits for
 * it, and confirm() submits the choice. Fake time moves only when a test or an advancing wait
 * moves it, so timeouts and progress can be checked at exact moments.
 */
#include "amp_setting_view_rig.h"
#include "orvia_one/features/remote/bloc/amp_current_status_view.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Rigs are locals of the slots and the class has no fields, so no amplifier state, open dialog or
// fake time carries over from one test to the next.
class AmpSettingViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The amplifier reports firmware 1.80 while the rig is given 9.9, so an update is offered. The
    // default rig in tb190HasTheFrontMcu offers none.
    void rowsFollowTheAmplifier()
    {
        AmpSettingViewRig rig(u"TB290"_s, u"9.9"_s);
        QVERIFY(rig.started && rig.loaded);
        // Set before open(), because the rows show what was read: period 3 becomes "3 Hour" and
        // mode 1 the keep-alive text.
        rig.amplifier.state().apoPeriod = 3;
        rig.amplifier.state().powerMode = 1;
        const auto view = rig.open();
        QVERIFY(view);
        QVERIFY(view->isConnected());
        QVERIFY(!view->isTb190());
        QCOMPARE(view->apoText(), u"3 Hour"_s);
        QCOMPARE(view->powerModeText(), qtTrId("power_keep_alive_mode"));
        QCOMPARE(view->fwVersionText(), u"1.80"_s);
        QCOMPARE(view->addressText(), rig.ampIp());
        QCOMPARE(view->minDb(), -40);
        QCOMPARE(view->maxDb(), 0);
        QVERIFY(view->hasFirmwareUpdate());
        QStringList keys;
        for (const AmpKeyValueModel::Row &row : view->firmwareRows())
            keys.append(row.key);
        // The comparison covers order as well as content, and a TB290 must have no "front mcu"
        // row.
        QCOMPARE(keys,
            QStringList({u"sdk"_s, u"chip cores"_s, u"chip revision"_s, u"fw"_s, u"main mcu"_s}));
    }

    void tb190HasTheFrontMcu()
    {
        AmpSettingViewRig rig;
        QVERIFY(rig.started && rig.loaded);
        const auto view = rig.open();
        QVERIFY(view);
        QVERIFY(view->isTb190());
        // The dB range depends on the model: 0 to 32 here, -40 to 0 on the TB290.
        QCOMPARE(view->minDb(), 0);
        QCOMPARE(view->maxDb(), 32);
        QCOMPARE(view->firmwareRows().last().key, u"front mcu"_s);
        QCOMPARE(view->firmwareRows().last().value, u"1.07"_s);
        QVERIFY(!view->hasFirmwareUpdate());
    }

    void aFailedReadShowsNotConnected()
    {
        AmpSettingViewRig rig;
        QVERIFY(rig.started && rig.loaded);
        rig.amplifier.stopAnswering();
        // Built directly instead of through open(), so that the loading state can be checked
        // before any event is processed.
        auto view = std::make_unique<AmpSettingView>(rig.inputs());
        QVERIFY(view->isLoading());
        // Fake time has to move for the read to give up, so the wait advances the clock, with a
        // limit of 30 s.
        QVERIFY(
            rig.untilAdvancing([&view] { return !view->isLoading(); }, std::chrono::seconds(30)));
        QVERIFY(!view->isConnected());
    }

    // The dialog opens on at 3 hours, the steps stop at 1 and 24, and off sends 0.
    void autoShutdownDialog()
    {
        AmpSettingViewRig rig;
        QVERIFY(rig.started && rig.loaded);
        rig.amplifier.state().apoPeriod = 3;
        const auto view = rig.open();
        QVERIFY(view);
        view->openAutoShutdown();
        QVERIFY(rig.dialogOpens());
        AmpSettingChoice *choice = rig.choice();
        QVERIFY(choice);
        QVERIFY(choice->isOn());
        QCOMPARE(choice->hours(), 3);
        QCOMPARE(choice->hoursText(), u"3 Hour"_s);
        // Thirty steps overshoot both ends: 3 + 30 would be 33 but stops at 24, and 24 - 30 would
        // be -6 but stops at 1.
        for (int i = 0; i < 30; ++i)
            choice->stepHours(1);
        QCOMPARE(choice->hours(), 24);
        for (int i = 0; i < 30; ++i)
            choice->stepHours(-1);
        QCOMPARE(choice->hours(), 1);
        // Stepping down to the lowest hour does not switch the timer off; only turnOff() does.
        QVERIFY(choice->isOn());
        choice->turnOff();
        QCOMPARE(choice->hoursText(), u"OFF"_s);
        rig.dialog()->confirm();
        // The request must have arrived before its body is read below.
        QVERIFY(rig.until([&rig] { return rig.ampRequests(u"apo"_s) == 1; }));
        const Json body = Json::parse(rig.amplifier.lastRequestTo(u"apo"_s).body.toStdString());
        // The fallback of -1 tells a missing "period" from the 0 that means off.
        QCOMPARE(int(body.value("period", -1)), 0);
        QVERIFY(rig.untilAdvancing([&view] { return view->apoText() == u"OFF"_s; }));
    }

    // Without a period the choice starts off but holds 1 hour. A step while off still moves the
    // hours to 2 without switching on, so turnOn() then yields 2.
    void autoShutdownOffOpensAtOneHour()
    {
        AmpSettingChoice *choice = AmpSettingChoice::forAutoShutdown(std::nullopt, nullptr);
        QVERIFY(!choice->isOn());
        QCOMPARE(choice->hours(), 1);
        choice->stepHours(1);
        QVERIFY(!choice->isOn());
        choice->turnOn();
        QCOMPARE(choice->autoShutdownValue(), 2);
        delete choice;
    }

    // The row follows the amplifier's re-read; nothing goes out without a choice.
    void powerMode()
    {
        AmpSettingViewRig rig;
        QVERIFY(rig.started && rig.loaded);
        rig.amplifier.state().powerMode = 0;
        const auto view = rig.open();
        QVERIFY(view);
        QCOMPARE(view->powerModeText(), qtTrId("power_normal_mode"));
        view->openPowerMode();
        QVERIFY(rig.dialogOpens());
        // The selected index equals the mode number, so choosing 1 sends mode 1.
        QCOMPARE(rig.choice()->selected(), 0);
        rig.choice()->select(1);
        rig.dialog()->confirm();
        QVERIFY(rig.untilAdvancing(
            [&view] { return view->powerModeText() == qtTrId("power_keep_alive_mode"); }));
        const Json body = Json::parse(rig.amplifier.lastRequestTo(u"power"_s).body.toStdString());
        QCOMPARE(int(body.value("mode", -1)), 1);
        QCOMPARE(rig.amplifier.state().powerMode, 1);
    }

    void absentPowerModeSendsNothing()
    {
        AmpSettingViewRig rig;
        QVERIFY(rig.started && rig.loaded);
        rig.amplifier.state().allExtras["powermode"] = nullptr;
        const auto view = rig.open();
        QVERIFY(view);
        QCOMPARE(view->powerModeText(), u"-"_s);
        // Counted after open(), so that only requests caused by the dialog could change the
        // number.
        const int before = rig.ampRequests(u"power"_s);
        view->openPowerMode();
        QVERIFY(rig.dialogOpens());
        QCOMPARE(rig.choice()->selected(), -1);
        rig.dialog()->confirm();
        // A request that must not come cannot be waited for. The dialog's closing is awaited
        // instead, then the requests under way, and drain() leaves a last moment for a late one.
        QVERIFY(rig.until([&rig] { return rig.dialogs.openCount() == 0; }));
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.ampRequests(u"power"_s), before);
    }

    // A refused change shows its toast and the row keeps what the amplifier reported.
    void refusedChangeKeepsTheRow()
    {
        AmpSettingViewRig rig;
        QVERIFY(rig.started && rig.loaded);
        const auto view = rig.open();
        QVERIFY(view);
        // Set after open(), so that the view has loaded normally and only the change is refused.
        rig.amplifier.state().settingStatus = 500;
        view->openPureLock();
        QVERIFY(rig.dialogOpens());
        rig.dialog()->select(1);
        rig.dialog()->confirm();
        QVERIFY(rig.untilAdvancing([&rig] { return !rig.toasts.message().isEmpty(); }));
        QCOMPARE(rig.toasts.message(), qtTrId("amp_setting_fail"));
        QCOMPARE(view->pureLockText(), u"UNLOCK"_s);
    }

    void acceptedUpdateShowsProgressUntilItCloses()
    {
        AmpSettingViewRig rig(u"TB190"_s, u"9.9"_s);
        QVERIFY(rig.started && rig.loaded);
        const auto view = rig.open();
        QVERIFY(view && view->hasFirmwareUpdate());
        view->updateFirmware();
        QVERIFY(rig.dialogOpens());
        auto *progress = qobject_cast<AmpUpdateProgress *>(
            rig.dialog()->contentProperties().value(u"progress"_s).value<QObject *>());
        QVERIFY(progress);
        QVERIFY(!rig.dialog()->barrierDismissible());
        // Progress follows the fake clock: 20 s gives 50 and 40 s gives 100.
        rig.clock.advance(std::chrono::seconds(20));
        QCOMPARE(progress->progress(), 50.0);
        rig.clock.advance(std::chrono::seconds(20));
        QCOMPARE(progress->progress(), 100.0);
        QVERIFY(!progress->isTicking());
        // At 100 the ticking has ended but the dialog stays open; it closes after another 2000 ms.
        QCOMPARE(rig.dialogs.openCount(), 1);
        rig.clock.advance(std::chrono::milliseconds(2000));
        QVERIFY(rig.until([&rig] { return rig.dialogs.openCount() == 0; }));
    }

    void refusedUpdateShowsNothing()
    {
        AmpSettingViewRig rig(u"TB190"_s, u"9.9"_s);
        QVERIFY(rig.started && rig.loaded);
        rig.amplifier.state().otaStatus = 403;
        const auto view = rig.open();
        QVERIFY(view);
        view->updateFirmware();
        // Waiting for the request first proves that the update was asked for; otherwise zero
        // dialogs would also hold before anything was sent.
        QVERIFY(rig.until([&rig] { return rig.ampRequests(u"ota"_s) == 1; }));
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.dialogs.openCount(), 0);
    }

    // Closing the dialog early ends its timers with it.
    void progressTimerGoesWithTheDialog()
    {
        AmpSettingViewRig rig(u"TB190"_s, u"9.9"_s);
        QVERIFY(rig.started && rig.loaded);
        const auto view = rig.open();
        QVERIFY(view);
        view->updateFirmware();
        QVERIFY(rig.dialogOpens());
        // QPointer turns null when the object is destroyed, which is how the test sees the
        // progress object go.
        QPointer<QObject> progress
            = rig.dialog()->contentProperties().value(u"progress"_s).value<QObject *>();
        rig.dialog()->close(std::nullopt);
        QVERIFY(rig.until([&progress] { return progress.isNull(); }));
        // 60 s is longer than the 42 s a full update dialog lasts, so a timer that outlived the
        // dialog would fire here.
        rig.clock.advance(std::chrono::seconds(60));
    }

    void statusStartsFromTheHandedState()
    {
        AmpSettingViewRig rig;
        QVERIFY(rig.started && rig.loaded);
        rig.amplifier.state().allExtras["phono_base"] = 5;
        // The handed state and the amplifier differ on purpose: phono_base 1 shows as -90 degrees
        // and 5 as 30, so the angle tells which one is on display before and after the read.
        AmpCurrentStatusView view({.amp = &rig.amp,
            .model = u"TB190"_s,
            .ip = rig.ampIp(),
            .ampAll = QVariant::fromValue(AmpAllData{.phono_base = 1})});
        QVERIFY(view.hasStatus());
        QCOMPARE(view.bassAngle(), -90.0);
        QVERIFY(rig.until([&view] { return !view.isLoading(); }));
        QCOMPARE(view.bassAngle(), 30.0);
        QCOMPARE(view.speakerAngle(), 30.0);
    }

    void statusKeepsItsStateWhenTheReadFails()
    {
        AmpSettingViewRig rig;
        QVERIFY(rig.started && rig.loaded);
        rig.amplifier.stopAnswering();
        AmpCurrentStatusView view({.amp = &rig.amp,
            .model = u"TB290"_s,
            .ip = rig.ampIp(),
            .ampAll = QVariant::fromValue(AmpAllData{.preamp = 1})});
        // A handed preamp of 1 counts as not on. After the failed read, hasStatus() must still
        // hold as well, showing that the status was not dropped.
        QVERIFY(!view.preampOn());
        QVERIFY(
            rig.untilAdvancing([&view] { return !view.isLoading(); }, std::chrono::seconds(30)));
        QVERIFY(view.hasStatus());
        QVERIFY(!view.preampOn());
    }

    void statusWithoutAnAddressAsksNothing()
    {
        AmpSettingViewRig rig;
        QVERIFY(rig.started && rig.loaded);
        const int before = rig.ampRequests(u"all"_s);
        // With no address given, the view is never loading, not even right after construction, and
        // has no status.
        AmpCurrentStatusView view({.amp = &rig.amp});
        QVERIFY(!view.isLoading());
        QVERIFY(!view.hasStatus());
        QVERIFY(rig.settled());
        rig.drain();
        QCOMPARE(rig.ampRequests(u"all"_s), before);
    }
};

} // namespace orvia::test

using orvia::test::AmpSettingViewTest;
ORVIA_TEST(AmpSettingViewTest)
#include "amp_setting_view_test.moc"

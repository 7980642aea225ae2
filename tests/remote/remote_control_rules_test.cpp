/*
 * Checks the remote's rules without a streamer, an amplifier or QML: option tables and labels, the
 * geometry and turning of the input knob, the knob's dialog, and the drag state behind a volume
 * card. The table functions are called with plain values and compared directly. The knob reports
 * through a callback and the card through its send signal, so those tests collect what was
 * reported and compare it with what is shown. Card tests move a fake clock by hand, since whether
 * a drag is sent depends on the time since the last send.
 */
#include "fake_clock.h"
#include "orvia_one/features/remote/bloc/amp_source_knob.h"
#include "orvia_one/features/remote/bloc/remote_control_rules.h"
#include "orvia_one/features/remote/bloc/remote_volume_card_state.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The remote control's fixed tables, the input knob and the volume card's drag state.
class RemoteControlRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSleepTimerOffersOffAndTenToNinetyMinutes()
    {
        const QList<SleepTimerOption> options = sleepTimerOptions();
        QCOMPARE(options.size(), 10);
        // The value sent is the index plus one, so Off is 1 and not 0. The parentheses around the
        // braces keep the macro from splitting its arguments at the comma.
        QCOMPARE(options.first(), (SleepTimerOption{.value = 1, .minutes = 0}));
        QCOMPARE(options.at(3), (SleepTimerOption{.value = 4, .minutes = 30}));
        QCOMPARE(options.last(), (SleepTimerOption{.value = 10, .minutes = 90}));
        // Without a catalogue the keys show as themselves.
        QCOMPARE(sleepTimerLabel(options.first()), u"remote_timer_off"_s);
    }

    void theInputLabel_data()
    {
        QTest::addColumn<std::optional<QString>>("model");
        QTest::addColumn<std::optional<int>>("input");
        QTest::addColumn<QString>("label");

        using Model = std::optional<QString>;
        using Input = std::optional<int>;
        // The streamed type must be exactly the column's type, so the text and the number are
        // wrapped as optionals; a bare QString would not fit the column.
        QTest::newRow("a TB190 on its third input") << Model(u"TB190"_s) << Input(2) << u"LINE-3"_s;
        QTest::newRow("a TB190 on balance") << Model(u"TB190"_s) << Input(4) << u"BALANCE"_s;
        // An input outside 0 to 4 falls back to LINE-1 and is not clamped: 5 does not read
        // BALANCE. The knob differs, as it clamps 9 to 4.
        QTest::newRow("a TB190 out of range") << Model(u"TB190"_s) << Input(5) << u"LINE-1"_s;
        QTest::newRow("a TB190 below range") << Model(u"TB190"_s) << Input(-1) << u"LINE-1"_s;
        QTest::newRow("a TB190 with no input known") << Model(u"TB190"_s) << Input() << u"LINE-1"_s;
        QTest::newRow("a TB290 always reads LINE-1")
            << Model(u"TB290"_s) << Input(3) << u"LINE-1"_s;
        QTest::newRow("no amplifier") << Model() << Input(3) << u"LINE-1"_s;
    }

    void theInputLabel()
    {
        QFETCH(std::optional<QString>, model);
        QFETCH(std::optional<int>, input);
        QFETCH(QString, label);
        QCOMPARE(ampInputLabel(model, input), label);
    }

    void theVuPickerNamesTheFirstModeOff()
    {
        // The first mode's own name is replaced whatever it is, and the later names are kept.
        QCOMPARE(vuModeLabels({u"Classic"_s}), QStringList{u"remote_vu_mode_off"_s});
        QCOMPARE(vuModeLabels({u"Classic"_s, u"Bar"_s}),
            (QStringList{u"remote_vu_mode_off"_s, u"Bar"_s}));
        QCOMPARE(vuModeInitialIndex(7, 3), 2);
        QCOMPARE(vuModeInitialIndex(-2, 3), 0);
    }

    void theKnobTurnsTheShorterWay_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("degrees");

        // Going down from LINE-1 the inputs lie at 0, -45, -90, -120 and -150 degrees. BALANCE to
        // LINE-1 is therefore +150 one way or -210 the other, and the shorter is taken.
        QTest::newRow("BALANCE to LINE-1") << 4 << 0 << 150.0;
        QTest::newRow("LINE-1 to BALANCE") << 0 << 4 << -150.0;
        QTest::newRow("LINE-2 to LINE-3") << 1 << 2 << -45.0;
        QTest::newRow("LINE-1 to LINE-3") << 0 << 2 << -90.0;
        QTest::newRow("PHONO to LINE-2") << 3 << 1 << 75.0;
        QTest::newRow("the same input") << 3 << 3 << 0.0;
    }

    void theKnobTurnsTheShorterWay()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, degrees);
        // Compared as whole thousandths of a degree, because a fuzzy comparison of doubles is
        // unreliable when the expected value is 0.
        QCOMPARE(qRound(shortestDeltaTurns(from, to) * 360 * 1000), qRound(degrees * 1000));
    }

    void theKnobsLayoutFollowsItsWidth()
    {
        const KnobLayout wide = knobLayout(350);
        QCOMPARE(wide.centerX, 0.64 * 350);
        QCOMPARE(wide.knobCenterY, 0.54 * 350);
        // 0.0914 of 350 is about 32, above the minimum of 26; for a width of 250 it would be about
        // 23, so the minimum applies.
        QCOMPARE(wide.labelHeight, 0.0914 * 350);
        // A narrow knob places its names as if 26 high.
        QCOMPARE(knobLayout(250).labelHeight, 26.0);
    }

    void theKnobAddsUpItsTurnsAndReportsEveryTap()
    {
        QList<int> inputs;
        AmpSourceKnob knob(4, [&inputs](int input) { inputs.append(input); });
        // Turns accumulate and do not wrap: BALANCE starts at 210, going to LINE-1 adds 150 to
        // make 360 and not 0, and going back returns to 210. An animation following this value
        // therefore never spins the long way round.
        QCOMPARE(qRound(knob.turns() * 360), 210);
        knob.select(0);
        QCOMPARE(qRound(knob.turns() * 360), 360);
        knob.select(4);
        QCOMPARE(qRound(knob.turns() * 360), 210);
        // The selected input again: no turn, but the amplifier is told.
        knob.select(4);
        QCOMPARE(qRound(knob.turns() * 360), 210);
        QCOMPARE(inputs, (QList<int>{1, 5, 5}));

        QCOMPARE(AmpSourceKnob(-3, {}).selectedIndex(), 0);
        QCOMPARE(AmpSourceKnob(-3, {}).turns(), 0.0);
        QCOMPARE(AmpSourceKnob(9, {}).selectedIndex(), 4);
    }

    void theKnobDialogAnswersTheLastTapOnConfirmOnly_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    void theKnobDialogAnswersTheLastTapOnConfirmOnly()
    {
        QFETCH(bool, confirm);
        DialogService dialogs;
        QList<int> inputs;
        std::optional<std::optional<int>> answer;
        // The references are parameters and not captures, because the lambda object is a temporary
        // that is gone once this statement ends, while the coroutine is still waiting for the
        // dialog.
        auto waiting = [](DialogService &dialogs, QList<int> &inputs,
                           std::optional<std::optional<int>> &answer) -> QCoro::Task<> {
            AmpSourceKnobDialogOptions options{.title = u"select_source"_s,
                .confirmText = u"confirm"_s,
                .cancelText = u"cancel"_s,
                .initialIndex = 7,
                .onChanged = [&inputs](int input) { inputs.append(input); }};
            // A QCoro task runs at once up to its first suspension, so the dialog is already open
            // when the next check counts it.
            QCoro::Task<std::optional<int>> showing
                = showAmpSourceKnobDialog(dialogs, std::move(options));
            answer = co_await std::move(showing);
        }(dialogs, inputs, answer);
        QCOMPARE(dialogs.openCount(), 1);
        auto *knob = dialogs.topDialog()->contentProperties().value(u"knob"_s).value<QObject *>();
        auto *typed = qobject_cast<AmpSourceKnob *>(knob);
        QVERIFY(typed);
        QCOMPARE(typed->selectedIndex(), 4);
        typed->select(1);
        typed->select(2);
        if (confirm)
            dialogs.topDialog()->confirm();
        else
            dialogs.topDialog()->cancel();
        QTRY_VERIFY(answer.has_value());
        // The answer is the index, 2, while the callback got inputs counted from 1. Cancelling
        // empties the answer but does not take back the inputs already reported.
        QCOMPARE(*answer, confirm ? std::optional<int>(2) : std::nullopt);
        QCOMPARE(inputs, (QList<int>{2, 3}));
    }

    void theVolumeCardSendsItsDrags()
    {
        FakeClock clock;
        RemoteVolumeCardState card(clock);
        QSignalSpy sent(&card, &RemoteVolumeCardState::send);
        card.setVolume(30);
        card.setMaxVolume(99);
        card.setVolumeLabel(u"30"_s);

        // Not selected: nothing.
        card.drag(40);
        card.release(40);
        QCOMPARE(sent.size(), 0);
        QCOMPARE(card.shownValue(), 30);

        card.setSelected(true);
        card.setEnabled(false);
        card.drag(40);
        QCOMPARE(sent.size(), 0);

        card.setEnabled(true);
        // 40.4 goes out as 40 at 0 ms; 41 at 50 ms comes too soon and is dropped; 42 goes out at
        // 110 ms; the same 42 at 310 ms is not repeated.
        card.drag(40.4);
        clock.advance(std::chrono::milliseconds(50));
        card.drag(41);
        clock.advance(std::chrono::milliseconds(60));
        card.drag(42);
        clock.advance(std::chrono::milliseconds(200));
        card.drag(42);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).at(0).toInt(), 40);
        QCOMPARE(sent.at(1).at(0).toInt(), 42);
        // The dragged value shows as its number until the device reports a new volume.
        QCOMPARE(card.shownValue(), 42);
        QCOMPARE(card.shownLabel(), u"42"_s);
        // A streamer card's release always goes out, and the slider stays where it was let go.
        card.release(42);
        QCOMPARE(sent.size(), 3);
        QCOMPARE(card.shownValue(), 42);
        // A newly reported volume ends the dragged value. The label is a separate input that was
        // not set again, so it returns to the text given at the start, "30".
        card.setVolume(45);
        QCOMPARE(card.shownValue(), 45);
        QCOMPARE(card.shownLabel(), u"30"_s);
    }

    void theAmplifierCardDropsAReleaseOnTheValueJustSent()
    {
        FakeClock clock;
        RemoteVolumeCardState card(clock);
        card.setCommitIntervalMs(800);
        card.setMaxVolume(60);
        card.setSelected(true);
        QSignalSpy sent(&card, &RemoteVolumeCardState::send);
        card.drag(20);
        clock.advance(std::chrono::milliseconds(300));
        // At 300 ms of an 800 ms interval the release repeats the 20 just sent and is dropped. At
        // 1200 ms the interval has passed, so the same value is sent again.
        card.release(20);
        QCOMPARE(sent.size(), 1);
        clock.advance(std::chrono::milliseconds(900));
        card.release(20);
        QCOMPARE(sent.size(), 2);
    }

    void switchingTheSelectedDeviceDropsTheDraggedValue()
    {
        FakeClock clock;
        RemoteVolumeCardState card(clock);
        card.setVolume(10);
        card.setSelected(true);
        card.drag(15);
        QCOMPARE(card.shownValue(), 15);
        card.setSelected(false);
        QCOMPARE(card.localValue(), std::nullopt);
        QCOMPARE(card.shownValue(), 10);
        // A volume above the slider's top shows at its top.
        card.setMaxVolume(60);
        card.setVolume(80);
        QCOMPARE(card.shownValue(), 60);
    }

    void aDirectCardKeepsShowingTheReportedVolume()
    {
        FakeClock clock;
        RemoteVolumeCardState card(clock);
        card.setVolume(10);
        card.setVolumeLabel(u"10"_s);
        card.setSelected(true);
        card.setDirect(true);
        QSignalSpy sent(&card, &RemoteVolumeCardState::send);
        card.drag(25);
        // In direct mode the drag is sent, but no local value replaces the reported 10 on the
        // slider or in the label.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(card.shownValue(), 10);
        QCOMPARE(card.shownLabel(), u"10"_s);
    }
};

} // namespace orvia::test

using orvia::test::RemoteControlRulesTest;
ORVIA_TEST(RemoteControlRulesTest)
#include "remote_control_rules_test.moc"

/*
 * Sends events to the equaliser's two state holders over a fake streamer and a fake clock, then
 * compares the state shown, the requests the fake recorded and the snapshot kept in the store.
 * EqualizerBlocRig wires up the main holder; EqualizerDetailRig adds the band detail's holder over
 * the same streamer and store. Time moves when a test advances the clock, so quiet periods are
 * exact to the millisecond. Requests can end later than the event that starts them, so tests wait
 * or drain before counting writes. Gains are kept as positions with 10 as flat and sent less 10:
 * position 17 goes out as 7.
 */
#include "equalizer_streamer_rig.h"
#include "orvia_one/features/device_settings/bloc/equalizer_bloc.h"
#include "orvia_one/features/device_settings/bloc/equalizer_detail_bloc.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace streamer_test_support;

namespace {
namespace ORVIA_UNIT {

// The equaliser state holder over the fake streamer, on the fake clock.
struct EqualizerBlocRig : EqualizerStreamerRig
{
    // The holder works on the base rig's streamer, store and clock, so it is closed here while
    // they still live. A test may have closed it already, so a second close has to be harmless.
    ~EqualizerBlocRig() { bloc.close(); }

    EqualizerBloc bloc{{.interceptor = eq, .store = store, .clock = clock}};

    // Takes an event that has a completer: the event carries one copy and the local one gives the
    // future to wait on. A reply that ends without a value counts as false, just like a refusal.
    template<typename Event>
    bool answer(Event event)
    {
        EqualizerReply reply;
        event.completer = reply;
        bloc.add(std::move(event));
        return run(reply.future()).value.value_or(false);
    }

    // The streamer in `mode` with a snapshot of `snapshotMode` kept here (none when absent),
    // then loaded.
    void loadIn(int mode, std::optional<int> snapshotMode, QList<int> snapshotGains = {})
    {
        // Set on the fake itself, not through a request, so the starting mode does not show up
        // among the recorded writes.
        state().eqMode = mode;
        if (snapshotMode) {
            // With no gains given, the snapshot keeps its own flat ones. Assigning the empty list
            // would make a snapshot without gains, which the detail's holder does not count.
            EqualizerLocalSnapshot snapshot{.eqMode = *snapshotMode};
            if (!snapshotGains.isEmpty())
                snapshot.gainValue = snapshotGains;
            QVERIFY(!run(store.save(snapshot)).failed());
        }
        // The load must be answered with true, so a test of a load that may fail sends the event
        // itself. A failed check here returns from this helper, not from the test that called it.
        QVERIFY(answer(EqualizerLoadEvent{}));
        // Values written back can follow the answer. They have to reach the fake before a test
        // takes its first count.
        drain();
    }

    [[nodiscard]] bool waitForGainWrites(int count)
    {
        // At least `count`, not exactly: a test that wants one write and no more compares the size
        // again after moving the clock on.
        return waitUntil([this, count] { return gainWrites().size() >= count; });
    }
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class EqualizerBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The second drag restarts the quiet period. The first is at 0 ms and the second at 50 ms; at
    // 149 ms nothing has gone out, and at 150 ms the last position is sent.
    void dragsSendOnlyTheLastGainAQuietPeriodAfterIt()
    {
        EqualizerBlocRig rig;
        rig.loadIn(3, 3);
        const int before = rig.writeCount();
        rig.bloc.add(EqualizerGainDragEvent{.gainIndex = 2, .position = 15});
        rig.clock.advance(50ms);
        rig.bloc.add(EqualizerGainDragEvent{.gainIndex = 2, .position = 17});
        // Read without draining: a drag changes the shown gain within add, before anything is
        // sent.
        QCOMPARE(rig.bloc.state().gainValue.at(2), 17);
        rig.clock.advance(99ms);
        rig.drain();
        QCOMPARE(rig.writeCount(), before);
        rig.clock.advance(1ms);
        QVERIFY(rig.waitForGainWrites(1));
        // Three more quiet periods, to show that the timer does not fire again for the same drag.
        rig.clock.advance(300ms);
        rig.drain();
        QCOMPARE(rig.gainWrites().size(), 1);
        // The band goes out as `hzType` and the gain as 17 - 10 = 7. The whole text is compared,
        // so an extra field would fail too.
        QCOMPARE(toJsonText(rig.gainWrites().first()), u"{\"hzType\":2,\"value\":7,\"type\":2}"_s);
        QCOMPARE(rig.state().eqGains.value(3).at(2), 17);
        // A drag is never kept on this computer; only a release is.
        QCOMPARE(rig.store.load()->gainValue.at(2), 10);
    }

    // The release takes over the gain still waiting from the drag. If the timer were left running,
    // the 300 ms below would bring a second write. The position is also limited at the low end: -3
    // becomes 0, which is sent as -10, shown as 0 and kept as 0.
    void aReleaseSendsAtOnceAndNeverTwice()
    {
        EqualizerBlocRig rig;
        rig.loadIn(4, 4);
        rig.bloc.add(EqualizerGainDragEvent{.gainIndex = 1, .position = -3});
        QVERIFY(rig.answer(EqualizerGainCommitEvent{}));
        QVERIFY(rig.waitForGainWrites(1));
        rig.clock.advance(300ms);
        rig.drain();
        QCOMPARE(rig.gainWrites().size(), 1);
        QCOMPARE(rig.gainWrites().first().value("value", 0), -10);
        QCOMPARE(rig.bloc.state().gainValue.at(1), 0);
        QCOMPARE(rig.store.load()->gainValue.at(1), 0);
        QCOMPARE(rig.store.load()->eqMode, 4);
    }

    // Closing sends the waiting gain instead of dropping it, 50 ms into the quiet period. Position
    // 25 is limited to 20, the top of the range, and so goes out as 10. The clock then moves past
    // the old deadline to show that the timer does not send it again.
    void closingWithinTheQuietPeriodStillSends()
    {
        EqualizerBlocRig rig;
        rig.loadIn(5, 5);
        rig.bloc.add(EqualizerGainDragEvent{.gainIndex = 5, .position = 25});
        rig.clock.advance(50ms);
        rig.bloc.close();
        QVERIFY(rig.waitForGainWrites(1));
        QCOMPARE(rig.gainWrites().first().value("value", 0), 10);
        rig.clock.advance(300ms);
        rig.drain();
        QCOMPARE(rig.gainWrites().size(), 1);
    }

    // Mode 7 is fixed, so a drag cannot change it in place: the holder moves to custom mode 3
    // first. The second drag finds a custom mode already active and selects nothing, which leaves
    // one mode write and one gain write for the two drags.
    void aDragOnRockSelectsCustomOneOnce()
    {
        EqualizerBlocRig rig;
        rig.loadIn(7, 7);
        rig.bloc.add(EqualizerGainDragEvent{.gainIndex = 1, .position = 12});
        QCOMPARE(rig.bloc.state().eqMode, 3);
        QVERIFY(rig.bloc.state().isCustomActive());
        rig.bloc.add(EqualizerGainDragEvent{.gainIndex = 1, .position = 13});
        rig.clock.advance(100ms);
        QVERIFY(rig.waitForGainWrites(1));
        rig.drain();
        QCOMPARE(rig.writes(1).size(), 1);
        QCOMPARE(rig.writes(1).first().value("eqMode", -1), 3);
        QCOMPARE(rig.state().eqMode, 3);
        QCOMPARE(rig.gainWrites().size(), 1);
    }

    // The drag to 18 is still waiting when the reset comes. Were it not dropped, a seventh gain
    // write with the value 8 would follow the reset and undo it for that band.
    void aResetDropsThePendingGain()
    {
        EqualizerBlocRig rig;
        rig.loadIn(3, 3);
        rig.bloc.add(EqualizerGainDragEvent{.gainIndex = 2, .position = 18});
        QVERIFY(rig.answer(EqualizerResetEvent{}));
        rig.clock.advance(300ms);
        rig.drain();
        // The reset's own six flat gains, and nothing else.
        const QList<Json> gains = rig.gainWrites();
        QCOMPARE(gains.size(), 6);
        // The fallback is -1, so a write that lacks the field fails here instead of passing as a
        // flat gain.
        for (const Json &gain : gains)
            QCOMPARE(gain.value("value", -1), 0);
        QCOMPARE(rig.bloc.state().gainValue, QList<int>(6, 10));
        QCOMPARE(rig.store.load()->gainValue, QList<int>(6, 10));
    }

    // A snapshot of the streamer's current mode wins over the streamer's own values; one of
    // another mode is passed over.
    void theSnapshotCountsOnlyForItsOwnMode_data()
    {
        QTest::addColumn<int>("snapshotMode");
        QTest::addColumn<bool>("snapshotShown");
        QTest::newRow("same mode") << 4 << true;
        QTest::newRow("another mode") << 8 << false;
    }
    void theSnapshotCountsOnlyForItsOwnMode()
    {
        QFETCH(int, snapshotMode);
        QFETCH(bool, snapshotShown);
        EqualizerBlocRig rig;
        // Unlike the snapshot in both gains and frequencies, so the values shown tell which source
        // was used.
        rig.state().eqGains[4] = {11, 12, 13, 14, 15, 16};
        rig.state().eqFreqs[4] = {5, 25, 45, 65, 85};
        rig.loadIn(4, snapshotMode, {9, 9, 9, 9, 9, 9});
        const EqualizerState &shown = rig.bloc.state();
        QCOMPARE(shown.isLoading, false);
        QCOMPARE(shown.eqMode, 4);
        // With the same mode the whole snapshot counts, so its default frequencies are shown as
        // well, not the streamer's 5, 25, 45, 65, 85.
        QCOMPARE(shown.gainValue,
            (snapshotShown ? QList<int>(6, 9) : QList<int>{11, 12, 13, 14, 15, 16}));
        QCOMPARE(shown.bandFreqArr,
            (snapshotShown ? QList<int>{10, 30, 50, 70, 90} : QList<int>{5, 25, 45, 65, 85}));
        // Written back only when the snapshot was another mode's: the streamer's own values.
        QCOMPARE(rig.gainWrites().size(), snapshotShown ? 0 : 6);
        // The widths may still be on their way after loadIn has drained, so they are waited for
        // before the counts below.
        if (!snapshotShown)
            QVERIFY(rig.waitUntil([&rig] { return rig.writes(7).size() == 1; }));
        QCOMPARE(rig.writes(6).size(), snapshotShown ? 0 : 1);
        QCOMPARE(rig.writes(7).size(), snapshotShown ? 0 : 1);
        // The same in both rows: a snapshot that counts is shown but not sent, so the streamer
        // keeps 11 to 16 while the screen shows 9.
        QCOMPARE(rig.state().eqGains.value(4), (QList<int>{11, 12, 13, 14, 15, 16}));
        // In the second row the snapshot of mode 8 has been replaced by one of mode 4, so the next
        // load in mode 4 would use it.
        QCOMPARE(rig.store.load()->eqMode, 4);
        QCOMPARE(rig.store.load()->gainValue, shown.gainValue);
    }

    // A failed read shows the fallback but neither sends it to the streamer nor keeps it.
    void aLoadWithAFailedReadWritesNothingBack()
    {
        EqualizerBlocRig rig;
        rig.state().eqGains[6] = {12, 12, 12, 12, 12, 12};
        // The gains still arrive, as 12s, so part of the load is real. One failed read is enough
        // to hold back the whole write-back; otherwise a fallback would overwrite what the
        // streamer really has.
        rig.state().eqFailedReads = {2};
        rig.loadIn(6, std::nullopt);
        QCOMPARE(rig.bloc.state().eqMode, 6);
        QCOMPARE(rig.bloc.state().gainValue, QList<int>(6, 12));
        QCOMPARE(rig.bloc.state().bandFreqArr, (QList<int>{10, 30, 50, 70, 90}));
        QCOMPARE(rig.writeCount(), 0);
        QVERIFY(!rig.store.load());
    }

    // The selection itself succeeds and is answered with true, since the mode was written. The
    // failed read stops what comes after it: no values are sent and the old mode's snapshot stays,
    // which a later load in mode 8 would not count.
    void aSelectionWithAFailedReadWritesNothingBack()
    {
        EqualizerBlocRig rig;
        rig.loadIn(2, 2);
        const EqualizerLocalSnapshot before = *rig.store.load();
        rig.state().eqFailedReads = {1};
        QVERIFY(rig.answer(EqualizerSelectPresetEvent{.eqMode = 8}));
        rig.drain();
        QCOMPARE(rig.bloc.state().eqMode, 8);
        QCOMPARE(rig.writes(1).size(), 1);
        QCOMPARE(rig.gainWrites().size(), 0);
        QCOMPARE(rig.writes(6).size(), 0);
        QCOMPARE(*rig.store.load(), before);
    }

    // All six gains are sent, flat ones included. The second is position 14, sent as 4.
    void aSelectionWritesTheStreamersValuesBack()
    {
        EqualizerBlocRig rig;
        rig.loadIn(2, 2);
        rig.state().eqGains[9] = {10, 14, 10, 10, 10, 6};
        QVERIFY(rig.answer(EqualizerSelectPresetEvent{.eqMode = 9}));
        QVERIFY(rig.waitUntil([&rig] { return rig.writes(7).size() == 1; }));
        rig.drain();
        QCOMPARE(rig.bloc.state().gainValue, (QList<int>{10, 14, 10, 10, 10, 6}));
        QCOMPARE(rig.gainWrites().size(), 6);
        QCOMPARE(rig.gainWrites().at(1).value("value", 0), 4);
        QCOMPARE(rig.store.load()->eqMode, 9);
        QCOMPARE(rig.store.load()->gainValue, (QList<int>{10, 14, 10, 10, 10, 6}));
        // The current mode again: answered at once, nothing sent.
        const int writes = rig.writeCount();
        QVERIFY(rig.answer(EqualizerSelectPresetEvent{.eqMode = 9}));
        rig.drain();
        QCOMPARE(rig.writeCount(), writes);
    }

    // The mode is written before its values are read, so a refusal ends the selection early: mode
    // 8 is not read, no gains are sent and the snapshot is still mode 2's.
    void aRefusedSelectionPutsThePreviousModeBack()
    {
        EqualizerBlocRig rig;
        rig.loadIn(2, 2);
        rig.state().eqRefusedWrites = {u"mode"_s};
        QVERIFY(!rig.answer(EqualizerSelectPresetEvent{.eqMode = 8}));
        rig.drain();
        QCOMPARE(rig.bloc.state().eqMode, 2);
        QCOMPARE(rig.readsOf(1, 8), 0);
        QCOMPARE(rig.gainWrites().size(), 0);
        QCOMPARE(rig.store.load()->eqMode, 2);
    }

    // The uneven gains 4 and 16 make the return visible; with flat ones a failed reset would look
    // like a good one.
    void aRefusedResetPutsTheGainsBack()
    {
        EqualizerBlocRig rig;
        rig.loadIn(3, 3, {4, 16, 10, 10, 10, 10});
        rig.state().eqRefusedWrites = {u"gain"_s};
        QVERIFY(!rig.answer(EqualizerResetEvent{}));
        QCOMPARE(rig.bloc.state().gainValue, (QList<int>{4, 16, 10, 10, 10, 10}));
        QCOMPARE(rig.store.load()->gainValue, (QList<int>{4, 16, 10, 10, 10, 10}));
    }

    // The switch starts off, so a taken toggle ends on and a refused one ends off. Screen, store
    // and streamer must agree in both rows.
    void aRefusedSwitchFlipsBack_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("taken") << false;
        QTest::newRow("refused") << true;
    }
    void aRefusedSwitchFlipsBack()
    {
        QFETCH(bool, refused);
        EqualizerBlocRig rig;
        rig.loadIn(0, 0);
        if (refused)
            rig.state().eqRefusedWrites = {u"enable"_s};
        QCOMPARE(rig.answer(EqualizerToggleEnableEvent{}), !refused);
        QCOMPARE(rig.bloc.state().enable, !refused);
        QCOMPARE(rig.store.load()->enable, !refused);
        QCOMPARE(rig.state().eqEnabled, !refused);
    }

    void aSaveWithoutTheModesSnapshotAndWidthsSendsTheDefaultWidths()
    {
        EqualizerBlocRig rig;
        rig.loadIn(4, 4);
        // Replaces the kept snapshot with one of another mode behind the holder's back, so the
        // save finds nothing here for mode 4 and has to ask the streamer.
        QVERIFY(!run(rig.store.save(EqualizerLocalSnapshot{.eqMode = 1})).failed());
        rig.state().eqFailedReads = {3};
        rig.state().eqFreqs[4] = {1, 2, 3, 4, 5};
        QVERIFY(rig.answer(EqualizerSaveEvent{}));
        const QList<Json> saves = rig.writes(3);
        QCOMPARE(saves.size(), 1);
        // The widths could not be read and fall back to 2.0 each, while the frequencies come from
        // the streamer. As text, widths keep their decimal and frequencies are whole numbers.
        QCOMPARE(toJsonText(saves.first()["bandWidthArr"]), u"[2.0,2.0,2.0,2.0,2.0]"_s);
        QCOMPARE(toJsonText(saves.first()["bandFreqArr"]), u"[1,2,3,4,5]"_s);
        QCOMPARE(rig.store.load()->eqMode, 4);
        QCOMPARE(rig.store.load()->bandFreqArr, (QList<int>{1, 2, 3, 4, 5}));
    }

    void withoutAStreamerTheLoadShowsWhatIsKept_data()
    {
        QTest::addColumn<bool>("snapshot");
        QTest::newRow("snapshot") << true;
        QTest::newRow("nothing kept") << false;
    }
    void withoutAStreamerTheLoadShowsWhatIsKept()
    {
        QFETCH(bool, snapshot);
        EqualizerBlocRig rig;
        // Emptied before the first load, so the holder meets no streamer from the start. loadIn
        // cannot be used here, because it expects the load to succeed.
        rig.connection = {};
        if (snapshot) {
            const EqualizerLocalSnapshot kept{.enable = true, .eqMode = 7, .gainValue = {3}};
            QVERIFY(!run(rig.store.save(kept)).failed());
        }
        QCOMPARE(rig.answer(EqualizerLoadEvent{}), snapshot);
        QCOMPARE(rig.bloc.state().isLoading, false);
        QCOMPARE(rig.bloc.state().eqMode, snapshot ? 7 : 0);
        // A short kept list is padded with flat gains.
        QCOMPARE(rig.bloc.state().gainValue,
            snapshot ? (QList<int>{3, 10, 10, 10, 10, 10}) : QList<int>(6, 10));
        QCOMPARE(rig.requestCount(), 0);
    }
};

// The band detail's state holder over the same fake.
struct EqualizerDetailRig : EqualizerBlocRig
{
    // Closes the detail's holder before the base rig closes the main one and the streamer and
    // store go.
    ~EqualizerDetailRig() { detail.close(); }

    // It gets no clock: its changes wait for a commit event, not for a quiet period.
    EqualizerDetailBloc detail{{.interceptor = eq, .store = store}};

    // Without a target the save stays on this computer; with one, the streamer is asked to store
    // that mode.
    bool save(std::optional<int> target)
    {
        Completer<bool> reply;
        detail.add(EqualizerDetailSaveEvent{.targetEqMode = target, .completer = reply});
        return run(reply.future()).value.value_or(false);
    }
    void load()
    {
        detail.add(EqualizerDetailLoadEvent{});
        // The load event is sent without a completer, so its end is read from the state.
        QVERIFY(waitUntil([this] { return !detail.state().isLoading; }));
        drain();
    }
};

class EqualizerDetailBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The edited width of 3.4 is kept under the current mode 4, the other four stay at 2.0, and
    // the streamer hears nothing.
    void aSaveWithoutATargetSendsNothing()
    {
        EqualizerDetailRig rig;
        rig.state().eqMode = 4;
        rig.load();
        rig.detail.add(EqualizerDetailWidthChangedEvent{.bandIndex = 1, .width = 3.4});
        QVERIFY(rig.detail.state().edited);
        QVERIFY(rig.save(std::nullopt));
        rig.drain();
        QCOMPARE(rig.writeCount(), 0);
        QCOMPARE(rig.store.load()->eqMode, 4);
        QCOMPARE(rig.store.load()->bandWidthArr, (QList<double>{2.0, 3.4, 2.0, 2.0, 2.0}));
    }

    void aSaveIntoACustomModeStoresThatMode_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("taken") << false;
        QTest::newRow("refused") << true;
    }
    // The frequency change is not committed, so the save is the one write. It carries the edit and
    // mode 7's gains under mode 4. A refusal is answered with false, yet the store holds mode 4 in
    // both rows.
    void aSaveIntoACustomModeStoresThatMode()
    {
        QFETCH(bool, refused);
        EqualizerDetailRig rig;
        rig.state().eqMode = 7;
        rig.state().eqGains[7] = {10, 11, 12, 13, 14, 15};
        rig.load();
        rig.detail.add(EqualizerDetailFreqChangedEvent{.bandIndex = 0, .position = 4});
        if (refused)
            rig.state().eqRefusedWrites = {u"preset"_s};
        QCOMPARE(rig.save(4), !refused);
        QCOMPARE(rig.writeCount(), 1);
        QCOMPARE(rig.saves().size(), 1);
        const Json body = rig.saves().first();
        QCOMPARE(body.value("eqMode", -1), 4);
        QCOMPARE(toJsonText(body["bandFreqArr"]), u"[4,30,50,70,90]"_s);
        QCOMPARE(toJsonText(body["gainValue"]), u"[10,11,12,13,14,15]"_s);
        QCOMPARE(rig.store.load()->eqMode, 4);
        QCOMPARE(rig.state().eqFreqs.contains(4), !refused);
    }

    void commitsSendTheFiveValuesOnce_data()
    {
        QTest::addColumn<bool>("widths");
        QTest::newRow("frequencies") << false;
        QTest::newRow("widths") << true;
    }
    // Two changes and one commit give one write with the last value. A width of 12.5 is limited to
    // 11.0; position 47 is within range and goes out as it is.
    void commitsSendTheFiveValuesOnce()
    {
        QFETCH(bool, widths);
        EqualizerDetailRig rig;
        rig.state().eqMode = 5;
        rig.load();
        if (widths) {
            rig.detail.add(EqualizerDetailWidthChangedEvent{.bandIndex = 2, .width = 1.2});
            rig.detail.add(EqualizerDetailWidthChangedEvent{.bandIndex = 2, .width = 12.5});
            rig.detail.add(EqualizerDetailWidthCommitEvent{});
        } else {
            rig.detail.add(EqualizerDetailFreqChangedEvent{.bandIndex = 2, .position = 44});
            rig.detail.add(EqualizerDetailFreqChangedEvent{.bandIndex = 2, .position = 47});
            rig.detail.add(EqualizerDetailFreqCommitEvent{});
        }
        rig.drain();
        QCOMPARE(rig.writeCount(), 1);
        const QList<Json> previews = rig.writes(widths ? 7 : 6);
        QCOMPARE(previews.size(), 1);
        const Json body = previews.first();
        // The fallback is true, so a body without the field fails. False marks a preview, as
        // opposed to a save of the mode.
        QCOMPARE(body.value("isSave", true), false);
        QCOMPARE(toJsonText(body[widths ? "bandWidthArr" : "bandFreqArr"]),
            widths ? u"[2.0,2.0,11.0,2.0,2.0]"_s : u"[10,30,47,70,90]"_s);
        const EqualizerLocalSnapshot kept = *rig.store.load();
        QCOMPARE(kept.eqMode, 5);
        QCOMPARE(widths ? kept.bandWidthArr.at(2) : double(kept.bandFreqArr.at(2)),
            widths ? 11.0 : 47.0);
    }

    // The mode matches, but the empty gains rule the snapshot out as a whole, so frequencies and
    // widths come from the streamer too. Unlike the main holder, this one writes nothing back
    // after taking the streamer's values.
    void aSnapshotWithoutGainsDoesNotCount()
    {
        EqualizerDetailRig rig;
        rig.state().eqMode = 3;
        rig.state().eqFreqs[3] = {1, 21, 41, 61, 81};
        rig.state().eqWidths[3] = {1.0, 1.0, 1.0, 1.0, 1.0};
        const EqualizerLocalSnapshot kept{.eqMode = 3, .gainValue = {}};
        QVERIFY(!run(rig.store.save(kept)).failed());
        rig.load();
        QCOMPARE(rig.detail.state().bandFreqArr, (QList<int>{1, 21, 41, 61, 81}));
        QCOMPARE(rig.detail.state().bandWidthArr, QList<double>(5, 1.0));
        QCOMPARE(rig.detail.state().gainValue, QList<int>(6, 10));
        QCOMPARE(rig.writeCount(), 0);
    }
};

} // namespace orvia::test

using orvia::test::EqualizerBlocTest;
using orvia::test::EqualizerDetailBlocTest;
// The test classes are declared in this .cpp, so moc's output has to be included below; without it
// their Q_OBJECT parts would not link.
ORVIA_TEST(EqualizerBlocTest)
ORVIA_TEST(EqualizerDetailBlocTest)

#include "equalizer_bloc_test.moc"

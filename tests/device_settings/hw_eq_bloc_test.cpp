/*
 * Drives the hardware equaliser's state holder against a fake streamer and checks both the state
 * it shows and the commands the fake received. A test first shapes the fake's state, then loads a
 * state holder over it, sends edits or events, and compares the state with the log of writes.
 * Refusals and delays set before the load also affect the load's reads; those set after it affect
 * only what follows. Since a write that never comes cannot be waited for, several tests send a
 * later store as a marker and count what arrived before it.
 */
#include "co_test.h"
#include "device_control/device_control_rig.h"
#include "dio_services_rig.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_bloc.h"
#include "real_time_wait.h"
#include "test_registry.h"
#include "usecases/equalizer_use_cases.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace hw_eq_bloc_test_detail {

// How long the fake holds a slow answer back: well within the client's timeouts.
constexpr auto HeldFor = 5s;

// A band list of the streamer: ten switched-on peaking bands at `gain` dB.
Json wireBands(double gain)
{
    // The rows of bandEdits expect these values back where an edit leaves them alone: 31 Hz from
    // the first entry of hwEqBandFreqs and the Q of 1.0.
    Json bands = Json::array();
    for (const double freq : hwEqBandFreqs)
        bands.push_back(
            Json{{"isEnabled", true}, {"type", 3}, {"freq", freq}, {"gain", gain}, {"q", 1.0}});
    return bands;
}

// A streamer with the hardware equaliser switched on at user slot 1 (bands at +2 dB) and a
// state holder over it.
struct HwEqRig : DeviceControlRig
{
    HwEqualizerUseCases hw{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
    // Declared after hw, so it is destroyed first, while the use cases it was built with still
    // exist. It is null until loaded() or a test fills it; now(), send(), ask() and askDone() need
    // it filled.
    std::unique_ptr<HwEqualizerBloc> bloc;

    HwEqRig()
    {
        // Set before a state holder exists, so that its first reads see it. Index 7 is the first
        // user slot, custom1 in the state's customSlots; 8 is a fixed preset and 9 the second user
        // slot.
        state().hwEnable = true;
        state().hwPresetIndex = 7;
        // A gain of 2 differs from flat bands at 0, so a load that fell back to flat bands cannot
        // pass for one that read this slot.
        state().hwCustomBands[7] = wireBands(2);
    }

    // A state holder for the equaliser page (or the chain page), loaded.
    HwEqualizerBloc &loaded(bool openAdvanced = false)
    {
        // A second call would replace the state holder, and references from the first would
        // dangle; the tests call this at most once for a rig.
        bloc = std::make_unique<HwEqualizerBloc>(hw, openAdvanced);
        bloc->load();
        // A load that does not end only prints a warning. The test then goes on with the state as
        // it is, and its own comparisons have to catch it.
        if (!waitForFake([this] { return !bloc->state().isLoading; }))
            qWarning("the load did not end");
        return *bloc;
    }
    // A reference into the state holder. Copy it to keep the state from before an edit, as
    // offIgnoresEdits does.
    [[nodiscard]] const HwEqualizerState &now() const { return bloc->state(); }

    // A write is listed when it arrives, before a held answer goes out, and refused writes are
    // listed too. A count of writes therefore says nothing about how many were taken.
    [[nodiscard]] const QList<Json> &writes() { return state().hwWrites; }
    [[nodiscard]] bool waitForWrites(int count)
    {
        // At least count writes, so one too many does not show here; tests that care compare
        // writeKinds() or the exact size.
        return waitForFake([this, count] { return writes().size() >= count; });
    }
    // The writes as "<set|apply> <type>" in arrival order.
    [[nodiscard]] QStringList writeKinds()
    {
        QStringList kinds;
        for (const Json &write : writes()) {
            const QString path = write.at("path").get<QString>();
            // In these tests set 0 is the equaliser switch, set 1 the chain switch, set 2 the
            // stored chain and set 3 a stored or selected preset, while apply 1 carries one band
            // and apply 0 a chain patch. A body without a type gives -1 instead of throwing.
            kinds.append((path.endsWith(u"_set"_s) ? u"set "_s : u"apply "_s)
                + QString::number(write.at("body").value("type", -1)));
        }
        return kinds;
    }
    // Answers held by hwDelays (HeldFor) go out now.
    void release() { clock.advance(HeldFor); }

    // The reply of an event, once the state holder has given it; none when it never came.
    template<typename Event>
    std::optional<bool> ask(Event event)
    {
        // Copies of a Completer share one result, so completing the event's copy answers this one
        // too. A reply that never came is an empty optional, which equals neither true nor false
        // and so fails either comparison.
        const Completer<bool> reply;
        event.completer = reply;
        bloc->add(std::move(event));
        return answerOf(reply);
    }
    template<typename Event>
    bool askDone(Event event)
    {
        // For events whose reply carries no value. The result tells only whether the reply came in
        // time, not whether the streamer took anything.
        const Completer<> reply;
        event.completer = reply;
        bloc->add(std::move(event));
        return waitForFake([reply] { return reply.isCompleted(); });
    }
    // Adds the event now; the answer is read later with answerOf.
    template<typename Event>
    Completer<bool> send(Event event)
    {
        // Returns without waiting, so that a test can release a held answer or close the state
        // holder before the reply is due; ask() would block first.
        const Completer<bool> reply;
        event.completer = reply;
        bloc->add(std::move(event));
        return reply;
    }
    std::optional<bool> answerOf(const Completer<bool> &reply)
    {
        // Kept on the heap and shared, not in a local variable, so that the place for the answer
        // can outlive this call if the wait times out and the reply comes afterwards.
        auto answer = std::make_shared<std::optional<bool>>();
        keepAnswer(reply.future(), answer);
        if (!waitForFake([answer] { return answer->has_value(); }))
            return std::nullopt;
        return *answer;
    }
};

} // namespace hw_eq_bloc_test_detail

using namespace hw_eq_bloc_test_detail;
using Setup = std::function<void(FakeControlState &)>;
using Edit = std::function<void(HwEqualizerBloc &)>;
using Store = std::function<Completer<bool>(HwEqRig &)>;

} // namespace orvia::test

// Q_DECLARE_METATYPE has to stand outside other namespaces, which is why the test namespace is
// closed and reopened around these lines. The types are then usable as data columns and with
// QFETCH.
Q_DECLARE_METATYPE(orvia::test::Setup)
Q_DECLARE_METATYPE(orvia::test::Edit)
Q_DECLARE_METATYPE(orvia::test::Store)

namespace orvia::test {

// QtTest calls each private slot as a test, except that a slot ending in _data fills the rows for
// the slot it is named after, which then runs once for each row. Every test builds its own rig, so
// no refusal, delay or write carries over to the next.
class HwEqualizerBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The switch, the preset and its bands: a user slot from the preset read, a fixed preset
    // from its details, and the fallbacks when a read fails or is malformed.
    void eqLoad_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("bandsOn");
        // Tells which source the bands came from: 2 is the rig's user slot, -3 the details held by
        // the fake, 3 the app's own table for preset 8, and 0 the flat fallback.
        QTest::addColumn<double>("firstGain");
        QTest::addRow("user slot") << Setup([](FakeControlState &) {}) << 7 << true << true << 2.0;
        QTest::addRow("fixed preset from its details") << Setup([](FakeControlState &s) {
            s.hwPresetIndex = 8;
            s.hwPresetBands[8] = wireBands(-3);
        }) << 8 << true << true << -3.0;
        QTest::addRow("fixed preset, details refused: its table") << Setup([](FakeControlState &s) {
            s.hwPresetIndex = 8;
            s.hwRefusals[u"get 4"_s] = 500;
        }) << 8 << true << true << 3.0;
        // The reads fail independently: with the preset read refused, the switch is still read as
        // on, and only the bands fall back to flat and disabled.
        QTest::addRow("preset read refused: slot 1 flat and off")
            << Setup([](FakeControlState &s) { s.hwRefusals[u"get 3"_s] = 500; }) << 7 << true
            << false << 0.0;
        // The rig's streamer is on, so the false expected here is the state holder's own starting
        // value, while preset and bands are still read.
        QTest::addRow("switch read refused: stays off")
            << Setup([](FakeControlState &s) { s.hwRefusals[u"get 0"_s] = 500; }) << 7 << false
            << true << 2.0;
        // Only the number is dropped. The user slots of the same streamer are still read, so slot
        // 7 shows +2 and not the flat bands of a refused preset read.
        QTest::addRow("preset number of the wrong type is absent: slot 1 kept") << Setup(
            [](FakeControlState &s) {
                s.hwPresetIndex = 8;
                s.hwBadPresetIndex = true;
            }) << 7 << true << true << 2.0;
    }

    void eqLoad()
    {
        QFETCH(Setup, setup);
        QFETCH(int, preset);
        QFETCH(bool, enabled);
        QFETCH(bool, bandsOn);
        QFETCH(double, firstGain);
        HwEqRig rig;
        // Has to come before loaded(), which reads the fake at once.
        setup(rig.state());
        const HwEqualizerState &state = rig.loaded().state();
        QCOMPARE(state.isLoading, false);
        QCOMPARE(state.presetIndex, preset);
        QCOMPARE(state.committedPresetIndex, preset);
        QCOMPARE(state.enabled, enabled);
        QCOMPARE(state.mode, HwEqMode::custom);
        QCOMPARE(state.bands.size(), 10);
        QCOMPARE(state.bands.at(0).enabled, bandsOn);
        QCOMPARE(state.bands.at(0).gain, firstGain);
        // Loading only reads; neither a fallback nor a malformed answer makes the state holder
        // write something back.
        QCOMPARE(rig.writes().size(), 0);
    }

    // A drag changes only the state; its end sends one live apply of that band.
    void dragSendsOneApplyAtItsEnd()
    {
        HwEqRig rig;
        HwEqualizerBloc &bloc = rig.loaded();
        for (const double freq : {260.0, 300.4, 411.6})
            bloc.blocToDragBand(4, freq, 3.26);
        bloc.blocToDragBand(4, 412.5, -1.25);
        // Band ids count from 1, while the state's list and the bandIndex on the wire count from
        // 0: band 4 is bands.at(3) and goes out as bandIndex 3.
        QCOMPARE(rig.now().selectedBandId, 4);
        // A drag already rounds what it shows: 412.5 becomes 413 whole hertz and -1.25 becomes
        // -1.3, halves going away from zero.
        QCOMPARE(rig.now().bands.at(3).freq, 413.0);
        QCOMPARE(rig.now().bands.at(3).gain, -1.3);
        QCOMPARE(rig.now().bandsAppliedUnsaved, true);
        bloc.blocToDragEnd();
        QVERIFY(rig.waitForWrites(1));
        // Compared as text, so the order of the keys and the number format are held fixed too.
        // Only the last position of the drag is in it; the three before it were not sent.
        QCOMPARE(toJsonText(rig.writes().at(0).at("body")),
            uR"({"type":1,"bandIndex":3,"band":{"isEnabled":true,"type":3,"freq":413.0,)"
            uR"("gain":-1.3,"q":1.0}})"_s);
        // The app's copy of the current slot follows the live bands.
        QCOMPARE((*rig.now().customSlots)[HwEqCustomKey::custom1], rig.now().bands);
        // A drag end without a drag sends nothing more: a later store is the next write.
        bloc.blocToDragEnd();
        QCOMPARE(rig.ask(HwEqSaveEvent{}), true);
        QCOMPARE(rig.writeKinds(), (QStringList{u"apply 1"_s, u"set 3"_s}));
    }

    // Committed edits are rounded and clamped; Q previews send nothing.
    void bandEdits_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("applies");
        // 15.4 ends at the lower limit of 20. The other columns are band 1 as loaded, which an
        // edit of the frequency alone must leave as it was.
        QTest::addRow("frequency below the range")
            << Edit([](HwEqualizerBloc &b) { b.blocToSetBandValue(1, 15.4); }) << 20.0 << 2.0 << 1.0
            << 1;
        QTest::addRow("frequency above the range")
            << Edit([](HwEqualizerBloc &b) { b.blocToSetBandValue(1, 20000.6); }) << 20000.0 << 2.0
            << 1.0 << 1;
        // The empty first value leaves the frequency alone. 7.25 is exact in binary and so a true
        // tie: rounding to even would give 7.2, not the 7.3 expected here.
        QTest::addRow("gain rounded half away from zero")
            << Edit([](HwEqualizerBloc &b) { b.blocToSetBandValue(1, {}, 7.25); }) << 31.0 << 7.3
            << 1.0 << 1;
        QTest::addRow("gain clamped")
            << Edit([](HwEqualizerBloc &b) { b.blocToSetBandValue(1, {}, -25); }) << 31.0 << -20.0
            << 1.0 << 1;
        // blocToSetQ takes no band id and works on the selected band, which is band 1 after a
        // load; bandEdits therefore looks at bands.at(0). The second argument says whether the
        // change is committed and sent.
        QTest::addRow("Q floor") << Edit([](HwEqualizerBloc &b) { b.blocToSetQ(0.004, true); })
                                 << 31.0 << 2.0 << 0.1 << 1;
        QTest::addRow("Q ceiling")
            << Edit([](HwEqualizerBloc &b) { b.blocToSetQ(12, true); }) << 31.0 << 2.0 << 10.0 << 1;
        QTest::addRow("Q rounded") << Edit([](HwEqualizerBloc &b) { b.blocToSetQ(1.234, true); })
                                   << 31.0 << 2.0 << 1.23 << 1;
        // The preview changes the shown Q and marks the bands unsaved, as bandEdits checks for
        // this row as well, yet no apply goes out.
        QTest::addRow("Q preview") << Edit([](HwEqualizerBloc &b) { b.blocToSetQ(2.5, false); })
                                   << 31.0 << 2.0 << 2.5 << 0;
        // The uncommitted 10 sends nothing. The nudge would reach 10.01 and is held at 10, so the
        // value does not change, but the one apply is still expected.
        QTest::addRow("nudge at the ceiling still applies") << Edit([](HwEqualizerBloc &b) {
            b.blocToSetQ(10, false);
            b.blocToNudgeQ(0.01);
        }) << 31.0 << 2.0 << 10.0 << 1;
    }

    void bandEdits()
    {
        QFETCH(Edit, edit);
        QFETCH(double, freq);
        QFETCH(double, gain);
        QFETCH(double, q);
        QFETCH(int, applies);
        HwEqRig rig;
        HwEqualizerBloc &bloc = rig.loaded();
        edit(bloc);
        const HwEqBand band = rig.now().bands.at(0);
        QCOMPARE(band.freq, freq);
        QCOMPARE(band.gain, gain);
        QCOMPARE(band.q, q);
        QCOMPARE(rig.now().bandsAppliedUnsaved, true);
        // A store after the edits shows how many applies went before it.
        QCOMPARE(rig.ask(HwEqSaveEvent{}), true);
        // The extra one is the save itself, which is sent behind the applies queued before it.
        QCOMPARE(rig.writes().size(), applies + 1);
    }

    // The second of two quick edits goes only after the first was answered, even when the
    // first was refused; the refused band then shows again as the streamer holds it, and the
    // refusal is told once.
    void quickEditsArriveInOrder()
    {
        HwEqRig rig;
        HwEqualizerBloc &bloc = rig.loaded();
        QSignalSpy refused(&bloc, &HwEqualizerBloc::liveApplyRefused);
        const double held = rig.now().bands.at(1).gain;
        rig.state().hwRefusals[u"apply 1"_s] = 500;
        // Limits the refusal to one request, so the first apply fails and the second is taken
        // although the refusal stays registered.
        rig.state().hwRefusalsLeft[u"apply 1"_s] = 1;
        rig.state().hwDelays[u"apply 1"_s] = HeldFor;
        bloc.blocToSetBandValue(2, {}, 5);
        bloc.blocToSetBandValue(3, {}, -4);
        // The first apply has arrived but its answer is held. Releasing it lets the second go out,
        // which is held in its turn and needs a release of its own.
        QVERIFY(rig.waitForWrites(1));
        rig.release();
        QVERIFY(rig.waitForWrites(2));
        rig.release();
        QCOMPARE(rig.writes().at(0).at("body").at("bandIndex").get<int>(), 1);
        QCOMPARE(rig.writes().at(1).at("body").at("bandIndex").get<int>(), 2);
        // No answer was outstanding when the second apply arrived. Had both edits been sent at
        // once, the first would still have been pending.
        QCOMPARE(rig.writes().at(1).at("pending").get<int>(), 0);
        QVERIFY(waitForFake([&] { return refused.size() == 1; }));
        QCOMPARE(rig.now().bands.at(1).gain, held);
        QCOMPARE(rig.now().bands.at(2).gain, -4.0);
    }

    // A run of steps the streamer refuses is told once, when the run has been answered, and
    // the band shows as the streamer holds it: as last taken, else as loaded.
    void aRunOfRefusedStepsIsToldOnce()
    {
        HwEqRig rig;
        HwEqualizerBloc &bloc = rig.loaded();
        QSignalSpy refused(&bloc, &HwEqualizerBloc::liveApplyRefused);
        bloc.blocToSetBandValue(2, {}, 5);
        // The refusals may start only after this step has arrived. It is taken, so the value to
        // return to is 5 and not the loaded 2.
        QVERIFY(rig.waitForWrites(1));
        rig.state().hwRefusals[u"apply 1"_s] = 500;
        for (const double gain : {6.0, 7.0, 8.0})
            bloc.blocToSetBandValue(2, {}, gain);
        // One write for the taken step and one for each of the three refused ones: steps made in
        // quick succession are not merged.
        QVERIFY(rig.waitForWrites(4));
        QVERIFY(waitForFake([&] { return refused.size() == 1; }));
        QCOMPARE(rig.now().bands.at(1).gain, 5.0);
        // The 5 is live on the streamer but not stored in the slot, so it still counts as unsaved
        // after the refusals.
        QCOMPARE(rig.now().bandsAppliedUnsaved, true);
        // Taken again: no word, and the band stands.
        rig.state().hwRefusals.clear();
        bloc.blocToSetBandValue(2, {}, 9);
        QVERIFY(rig.waitForWrites(5));
        // The save is answered after the apply of 9, so by now a refusal of that apply would have
        // shown in the gain or in the count of signals.
        QCOMPARE(rig.ask(HwEqSaveEvent{}), true);
        QCOMPARE(rig.now().bands.at(1).gain, 9.0);
        QCOMPARE(refused.size(), 1);
    }

    // Storing and selecting wait for the live applies queued before them: a slow apply is
    // seen by the streamer before the store.
    void storesWaitForTheQueue_data()
    {
        QTest::addColumn<Store>("store");
        QTest::addColumn<QString>("kind");
        QTest::addRow("save") << Store([](HwEqRig &r) { return r.send(HwEqSaveEvent{}); })
                              << u"set 3"_s;
        QTest::addRow("reset") << Store([](HwEqRig &r) { return r.send(HwEqResetEvent{}); })
                               << u"set 3"_s;
        QTest::addRow("select preset")
            << Store([](HwEqRig &r) { return r.send(HwEqSelectPresetEvent{.presetIndex = 8}); })
            << u"set 3"_s;
        // Chain commands wait in the same queue as band edits, so they too must arrive behind the
        // held band apply.
        QTest::addRow("store the chain")
            << Store([](HwEqRig &r) { return r.send(HwEqApplyAdvancedEvent{}); }) << u"set 2"_s;
        QTest::addRow("reset the chain")
            << Store([](HwEqRig &r) { return r.send(HwEqResetDspEvent{}); }) << u"set 2"_s;
    }

    void storesWaitForTheQueue()
    {
        QFETCH(Store, store);
        QFETCH(QString, kind);
        HwEqRig rig;
        HwEqualizerBloc &bloc = rig.loaded();
        rig.state().hwDelays[u"apply 1"_s] = HeldFor;
        bloc.blocToSetBandValue(5, 480);
        QVERIFY(rig.waitForWrites(1));
        // Sent while the apply is still unanswered. A store that skipped the queue would arrive at
        // once, with that apply pending.
        const Completer<bool> reply = store(rig);
        rig.release();
        QCOMPARE(rig.answerOf(reply), true);
        // Only the first two writes are compared, since resetting the chain goes on to send the
        // chain switch as well.
        QCOMPARE(rig.writeKinds().mid(0, 2), (QStringList{u"apply 1"_s, kind}));
        QCOMPARE(rig.writes().at(1).at("pending").get<int>(), 0);
    }

    void saveRules_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<std::optional<int>>("target");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("storedAt");
        // A storedAt of -1 is not compared with anything: saveRules returns early for rows whose
        // answer is false.
        QTest::addRow("nothing unsaved, no target")
            << 7 << false << std::optional<int>() << false << -1;
        QTest::addRow("fixed preset, target no slot")
            << 8 << true << std::optional<int>(8) << false << -1;
        QTest::addRow("fixed preset into slot 2")
            << 8 << true << std::optional<int>(9) << true << 9;
        // A user slot is saved into itself; a target matters only when a fixed preset is being
        // copied into a slot. Here 9 is given and 7 is written.
        QTest::addRow("user slot ignores the target")
            << 7 << true << std::optional<int>(9) << true << 7;
    }

    void saveRules()
    {
        QFETCH(int, preset);
        QFETCH(bool, edited);
        QFETCH(std::optional<int>, target);
        QFETCH(bool, answer);
        QFETCH(int, storedAt);
        HwEqRig rig;
        rig.state().hwPresetIndex = preset;
        HwEqualizerBloc &bloc = rig.loaded();
        if (edited)
            bloc.blocToSetBandValue(2, {}, 6);
        QCOMPARE(rig.ask(HwEqSaveEvent{.targetIndex = target}), answer);
        const QList<Json> &writes = rig.writes();
        // The log need not be empty when a save is turned down, because the edit before it sends a
        // live apply of type 1. What counts is whether the last write is of type 3.
        const bool stored = !writes.isEmpty() && writes.last().at("body").value("type", -1) == 3;
        QCOMPARE(stored, answer);
        if (!answer)
            return;
        QCOMPARE(writes.last().at("body").at("presetIndex").get<int>(), storedAt);
        QCOMPARE(writes.last().at("body").at("bands").at(1).at("gain").get<double>(), 6.0);
        QCOMPARE(rig.now().presetIndex, storedAt);
        QCOMPARE(rig.now().committedPresetIndex, storedAt);
        QCOMPARE(rig.now().bandsAppliedUnsaved, false);
        // Only rows that store into slot 7 or 9 get here, so the index has a slot key to
        // dereference.
        QCOMPARE((*rig.now().customSlots)[*hwEqCustomKeyOf(storedAt)], rig.now().bands);
    }

    void resetRules()
    {
        HwEqRig rig;
        rig.state().hwPresetIndex = 8;
        rig.loaded();
        // A fixed preset cannot be reset: the event is answered with false and nothing is sent.
        QCOMPARE(rig.ask(HwEqResetEvent{}), false);
        QCOMPARE(rig.writes().size(), 0);

        HwEqRig slot;
        HwEqualizerBloc &bloc = slot.loaded();
        bloc.blocToSetBandValue(2, {}, 6);
        QCOMPARE(slot.ask(HwEqResetEvent{}), true);
        // A reset also moves the selection, here from band 1 as loaded to band 6.
        QCOMPARE(slot.now().selectedBandId, 6);
        QCOMPARE(slot.now().bands, createFlatHwEqBands(true));
        QCOMPARE(slot.now().bandsAppliedUnsaved, false);
        // Checked on the fake as well: band 2 is stored at 0, neither the edited 6 nor the 2 the
        // slot began with.
        QCOMPARE(slot.state().hwCustomBands.value(7).at(1).at("gain").get<double>(), 0.0);
    }

    // While the equaliser is off, band edits, presets and modes change nothing.
    void offIgnoresEdits()
    {
        HwEqRig rig;
        rig.state().hwEnable = false;
        HwEqualizerBloc &bloc = rig.loaded();
        const HwEqualizerState before = rig.now();
        bloc.blocToSetBandValue(1, 100, 3);
        bloc.blocToDragBand(2, 100, 3);
        bloc.blocToDragEnd();
        bloc.blocToSetMode(int(HwEqMode::preset));
        bloc.blocToToggleBandEnabled();
        // An ignored event is still answered, so a caller waiting for the reply is not left
        // hanging.
        QCOMPARE(rig.ask(HwEqSelectPresetEvent{.presetIndex = 3}), false);
        // Compares the whole state, the selection included: a drag would otherwise have selected
        // band 2.
        QCOMPARE(rig.now(), before);
        QCOMPARE(rig.writes().size(), 0);
        // Selecting a band still works.
        bloc.blocToSelectBand(5);
        QCOMPARE(rig.now().selectedBandId, 5);
    }

    void selectPresetReadsItsBands()
    {
        HwEqRig rig;
        HwEqualizerBloc &bloc = rig.loaded();
        // Leaves an unsaved edit behind, so that the later check of bandsAppliedUnsaved shows that
        // selecting a preset clears the mark.
        bloc.blocToSetBandValue(2, {}, 6);
        QCOMPARE(rig.ask(HwEqSelectPresetEvent{.presetIndex = 5}), true);
        QCOMPARE(rig.now().presetIndex, 5);
        QCOMPARE(rig.now().committedPresetIndex, 5);
        // The streamer's own bands of the preset, not the app's table.
        const Json held = rig.state().hwPresetBands.value(5);
        // Guards the next comparison: if the fake's bands equalled the app's table, it could not
        // tell which of the two was shown.
        QVERIFY(apiBandsToUi(&held) != bandsFromFixedPreset(5));
        QCOMPARE(rig.now().bands, apiBandsToUi(&held));
        QCOMPARE(rig.now().bandsAppliedUnsaved, false);
        // Refused: nothing changes.
        rig.state().hwRefusals[u"set 3"_s] = 500;
        QCOMPARE(rig.ask(HwEqSelectPresetEvent{.presetIndex = 0}), false);
        QCOMPARE(rig.now().presetIndex, 5);
    }

    void toggles_data()
    {
        QTest::addColumn<bool>("dsp");
        QTest::addColumn<bool>("refused");
        QTest::addRow("equaliser taken") << false << false;
        QTest::addRow("equaliser refused flips back") << false << true;
        QTest::addRow("chain taken") << true << false;
        QTest::addRow("chain refused flips back") << true << true;
    }

    void toggles()
    {
        QFETCH(bool, dsp);
        QFETCH(bool, refused);
        HwEqRig rig;
        rig.state().hwDspEnable = true;
        // The chain switch is read only when the chain page is loaded, so the page has to match
        // the switch under test. It also makes dspEnable hold a value for the dereference below.
        rig.loaded(dsp);
        if (refused)
            rig.state().hwRefusals[dsp ? u"set 1"_s : u"set 0"_s] = 500;
        const std::optional<bool> answer
            = dsp ? rig.ask(HwEqToggleDspEvent{}) : rig.ask(HwEqToggleEnableEvent{});
        QCOMPARE(answer, !refused);
        const bool now = dsp ? *rig.now().dspEnable : rig.now().enabled;
        // Both switches start on. A taken toggle leaves false and a refused one returns to true,
        // so the expected value is the refused column itself.
        QCOMPARE(now, refused);
    }

    void toggleDspBeforeItIsReadSendsNothing()
    {
        HwEqRig rig;
        // The equaliser page does not read the chain switch, so there is no known value to flip,
        // and the event is answered with false.
        rig.loaded(false);
        QCOMPARE(rig.ask(HwEqToggleDspEvent{}), false);
        QCOMPARE(rig.writes().size(), 0);
    }

    // Giving up: the chain's live changes are abandoned and the bands return to the preset
    // last stored or selected.
    void restoreAfterUnsavedBandsAndChain()
    {
        HwEqRig rig;
        rig.state().hwDspEnable = true;
        HwEqualizerBloc &bloc = rig.loaded();
        const QList<HwEqBand> stored = rig.now().bands;
        bloc.blocToSetBandValue(3, {}, -8);
        bloc.add(HwEqPatchAdvancedEvent{.patch = {.gain = 4}});
        // Checked without waiting: the patch marks the chain as unsaved at once, before its apply
        // is answered.
        QVERIFY(rig.now().advancedDirty);
        QVERIFY(rig.askDone(HwEqRestoreUnsavedEvent{}));
        // The first two are the live edits of the band and the chain. Giving up then sends apply 2
        // for the chain, and set 3 selects preset 7 again to bring its bands back.
        QCOMPARE(
            rig.writeKinds(), (QStringList{u"apply 1"_s, u"apply 0"_s, u"apply 2"_s, u"set 3"_s}));
        QCOMPARE(rig.writes().last().at("body").at("presetIndex").get<int>(), 7);
        QCOMPARE(rig.now().bands, stored);
        QCOMPARE(rig.now().bandsAppliedUnsaved, false);
        QCOMPARE(rig.now().advancedDirty, false);
        // A live edit also changes the app's copy of the current slot, so that copy has to be put
        // back along with the shown bands.
        QCOMPARE((*rig.now().customSlots)[HwEqCustomKey::custom1], stored);
    }

    void restoreWithNothingUnsavedSendsNothing()
    {
        HwEqRig rig;
        rig.loaded();
        // Both events are answered although there is nothing to undo; without a reply askDone
        // would time out and return false.
        QVERIFY(rig.askDone(HwEqRestoreUnsavedEvent{}));
        QVERIFY(rig.askDone(HwEqCloseAdvancedEvent{}));
        QCOMPARE(rig.writes().size(), 0);
    }

    void chainLoad()
    {
        HwEqRig rig;
        rig.state().hwDspEnable = true;
        // The gain section is off in the defaults, so finding it on at -6 shows that the values
        // were read from the streamer.
        rig.state().hwAdvanced = Json{{"gain", {{"isEnabled", true}, {"value", -6}}}};
        const HwEqualizerState &state = rig.loaded(true).state();
        QCOMPARE(state.advancedOpen, true);
        QCOMPARE(state.dspEnable, true);
        QCOMPARE(state.advanced->gainEnabled, true);
        QCOMPARE(state.advanced->gain, -6.0);
        // The equaliser page's reads were not made.
        QCOMPARE(state.bands.size(), 0);
    }

    // A chain load that a store overtook never overwrites what was stored.
    void chainLoadOvertakenByAStoreDoesNotEmit()
    {
        HwEqRig rig;
        rig.state().hwDspEnable = true;
        rig.state().hwDelays[u"get 2"_s] = HeldFor;
        // Built by hand because loaded() would wait for the end of a load whose chain read is
        // being held.
        rig.bloc = std::make_unique<HwEqualizerBloc>(rig.hw, true);
        HwEqualizerBloc &bloc = *rig.bloc;
        bloc.load();
        // Waits until both reads of the load have arrived, so that the held one was surely asked
        // for before the store is made.
        QVERIFY(waitForFake([&rig] {
            return rig.streamer.fake.requestsTo(u"/remote_equalizer_hw_get"_s).size() >= 2;
        }));
        // Uncommitted, so it changes only the state; the store is then the single write expected
        // at the end.
        bloc.add(HwEqPatchAdvancedEvent{.patch = {.balance = 0.2}, .commit = false});
        const Completer<bool> store = rig.send(HwEqApplyAdvancedEvent{});
        QCOMPARE(rig.answerOf(store), true);
        rig.release();
        QVERIFY(waitForFake([&rig] { return !rig.now().isLoading; }));
        // The late answer ends the loading but is not shown: the balance stays at the stored 0.2.
        QCOMPARE(rig.now().advanced->balance, 0.2);
        QCOMPARE(rig.now().advancedDirty, false);
        QCOMPARE(rig.writeKinds(), QStringList{u"set 2"_s});
    }

    // A patch that switches a section on while the chain is off switches the chain on first;
    // refused, the patch is dropped.
    void patchNeedingTheChainSwitchedOn_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addRow("switched on") << false;
        QTest::addRow("refused") << true;
    }

    void patchNeedingTheChainSwitchedOn()
    {
        QFETCH(bool, refused);
        HwEqRig rig;
        rig.state().hwDspEnable = false;
        HwEqualizerBloc &bloc = rig.loaded(true);
        if (refused)
            rig.state().hwRefusals[u"set 1"_s] = 500;
        const HwEqAdvancedState before = *rig.now().advanced;
        bloc.add(HwEqPatchAdvancedEvent{.patch = {.drcEnabled = true}});
        QVERIFY(rig.waitForWrites(1));
        // The outcomes end differently. When the switch is taken, the patch follows as a second
        // write; when it is refused no second write comes, so the switch's state is watched
        // instead.
        QVERIFY(waitForFake([&rig, refused] {
            return refused ? rig.now().dspEnable == false : rig.writes().size() == 2;
        }));
        if (refused) {
            QCOMPARE(*rig.now().advanced, before);
            QCOMPARE(rig.now().advancedDirty, false);
            // A later store shows nothing else went out.
            QCOMPARE(rig.ask(HwEqApplyAdvancedEvent{}), true);
            QCOMPARE(rig.writeKinds(), (QStringList{u"set 1"_s, u"set 2"_s}));
            // The store carries the whole chain, so this shows that the refused patch was dropped
            // and not kept to go out later.
            QCOMPARE(rig.writes().last().at("body").at("drc").at("isEnabled").get<bool>(), false);
            return;
        }
        QCOMPARE(rig.now().dspEnable, true);
        QCOMPARE(rig.now().advanced->drc.isEnabled, true);
        QCOMPARE(rig.now().advancedDirty, true);
        QCOMPARE(rig.writeKinds(), (QStringList{u"set 1"_s, u"apply 0"_s}));
        QCOMPARE(rig.writes().last().at("body").at("drc").at("isEnabled").get<bool>(), true);
    }

    // A chain reset of which the streamer took one command and refused the other answers
    // false and then shows what the streamer holds.
    void halfRefusedChainResetRereadsTheChain_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("gainOn");
        QTest::addColumn<bool>("dspOn");
        // The taken store leaves the default chain, with gain off, and the refused switch leaves
        // the chain on. The other row is the reverse: gain as before, chain off.
        QTest::addRow("store taken, switch refused") << u"set 1"_s << false << true;
        QTest::addRow("store refused, switch taken") << u"set 2"_s << true << false;
    }

    void halfRefusedChainResetRereadsTheChain()
    {
        QFETCH(QString, refused);
        QFETCH(bool, gainOn);
        QFETCH(bool, dspOn);
        HwEqRig rig;
        rig.state().hwDspEnable = true;
        rig.state().hwAdvanced = Json{{"gain", {{"isEnabled", true}, {"value", -6}}}};
        rig.loaded(true);
        rig.state().hwRefusals[refused] = 500;
        QCOMPARE(rig.ask(HwEqResetDspEvent{}), false);
        // Loading the chain page takes two reads and reading it again takes two more, hence four.
        // The loading flag alone could still be false from before the second round.
        QVERIFY(waitForFake([&rig] {
            return rig.streamer.fake.requestsTo(u"/remote_equalizer_hw_get"_s).size() >= 4
                && !rig.now().isLoading;
        }));
        QCOMPARE(rig.now().advanced->gainEnabled, gainOn);
        QCOMPARE(rig.now().dspEnable, dspOn);
    }

    void chainResetStoresTheDefaults()
    {
        HwEqRig rig;
        rig.state().hwDspEnable = true;
        // One section differs from the defaults, so a reset that did nothing would not pass the
        // comparison with them.
        rig.state().hwAdvanced = Json{{"agl", {{"isEnabled", true}}}};
        rig.loaded(true);
        QCOMPARE(rig.ask(HwEqResetDspEvent{}), true);
        QCOMPARE(*rig.now().advanced, hwEqAdvancedDefaults);
        QCOMPARE(rig.now().dspEnable, false);
        // The defaults are stored first and the chain is switched off after that.
        QCOMPARE(rig.writeKinds(), (QStringList{u"set 2"_s, u"set 1"_s}));
        QCOMPARE(toJsonText(rig.writes().first().at("body")),
            toJsonText(hwEqAdvancedDefaults.toSetJson()));
    }

    // Closed while the streamer is still answering: the reply comes, the state stays.
    void nothingEmitsAfterClose()
    {
        HwEqRig rig;
        HwEqualizerBloc &bloc = rig.loaded();
        rig.state().hwDelays[u"set 3"_s] = HeldFor;
        const Completer<bool> reply = rig.send(HwEqSelectPresetEvent{.presetIndex = 2});
        // Makes sure the command has reached the fake and its answer is held, so that close()
        // falls between the two.
        QVERIFY(rig.waitForWrites(1));
        QSignalSpy changes(&bloc, &HwEqualizerBloc::stateChanged);
        bloc.close();
        rig.release();
        // Only the arrival of a reply is required; whether it is true or false after a close is
        // left open.
        QVERIFY(rig.answerOf(reply).has_value());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(rig.now().presetIndex, 7);
    }

    // What the screens read: the band rows and the selected band follow the state.
    void bandRowsFollowTheState()
    {
        HwEqRig rig;
        HwEqualizerBloc &bloc = rig.loaded();
        HwEqBandListModel &rows = *bloc.bandModel();
        // Watches the model for as long as it lives and reports inconsistent signals or indexes as
        // failures of this test, so it has to be attached before the changes below.
        QAbstractItemModelTester tester(
            &rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(rows.rowCount(), 10);
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        bloc.blocToSelectBand(3);
        bloc.blocToSetFilterType(int(HwEqFilterType::notch));
        // Row 2 is band 3, as rows count from 0 and band ids from 1.
        const QModelIndex third = rows.index(2);
        QCOMPARE(rows.data(third, HwEqBandListModel::FilterTypeRole), 2);
        QCOMPARE(rows.data(third, HwEqBandListModel::SelectedRole), true);
        // A notch has no gain to set, so the row tells the screen that its gain does not apply.
        QCOMPARE(rows.data(third, HwEqBandListModel::GainBearingRole), false);
        QCOMPARE(rows.data(third, HwEqBandListModel::ColorRole).value<QColor>(), hwEqBandColor(3));
        QCOMPARE(rows.data(rows.index(0), HwEqBandListModel::SelectedRole), false);
        QCOMPARE(bloc.selectedBandType(), 2);
        QCOMPARE(bloc.presetLabelKey(), u"hw_eq_preset_custom_1"_s);
        // Band 1 lost the selection, band 3 got it and changed type.
        QCOMPARE(changed.count(), 3);
        // Patches by key, uncommitted. The threshold of -30 is below the permitted range and is
        // held at -24.
        bloc.blocToPatchAdvanced({{u"aglTh"_s, -30}, {u"aglEnabled"_s, false}}, false);
        QCOMPARE(bloc.advancedMap().value(u"aglTh"_s).toDouble(), -24.0);
    }
};

} // namespace orvia::test

using orvia::test::HwEqualizerBlocTest;
// The class with Q_OBJECT is defined in a .cpp file, so the output of moc has to be included here,
// after the class is complete.
ORVIA_TEST(HwEqualizerBlocTest)
#include "hw_eq_bloc_test.moc"

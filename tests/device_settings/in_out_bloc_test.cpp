/*
 * Runs the in/out state holder against a fake streamer and checks both what it shows and which
 * requests it sends. A test first sets the fake's state, then has the rig make and load the
 * holder, publishes events or presses icons, and finally compares the holder's state with the
 * requests the fake has counted. Two kinds of time are in play: waitForFake lets real requests
 * travel, while delays and timers pass only when the rig's clock is advanced. Most checks that
 * nothing more was sent therefore advance the clock or settle first, so that a late request would
 * be seen.
 */
#include "co_test.h"
#include "core/event_controller.h"
#include "device_control/device_control_rig.h"
#include "dio_services_rig.h"
#include "in_out_metatypes.h"
#include "now_playing/volume_keys_fakes.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/features/device_settings/bloc/in_out_common_bloc.h"
#include "real_time_wait.h"
#include "requests_in_flight.h"
#include "test_registry.h"
#include "usecases/in_out_setting_use_cases.h"

#include <QFloat16>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace in_out_bloc_test_detail {

// How long a held answer stays back. The tests that use it advance the rig's clock by the same
// amount to let the answer go, so no test really waits five seconds.
constexpr auto HeldFor = 5s;

// The JSON of one USB DAC as the fake streamer reports it. The vendor id is the same for all of
// them, so only name, product id and the SFP mark tell two apart; the mark is off unless asked
// for, which the SFP test relies on.
Json dac(const QString &name, int productId = 1, bool isSfp = false)
{
    return Json{
        {"mIsSfp", isSfp}, {"mProductId", productId}, {"mVendorId", 7}, {"mProductName", name}};
}

// A streamer of `model` and a state holder over it.
struct InOutRig : DeviceControlRig
{
    // Watches the HTTP client the use cases send through, so that settle() can tell when no answer
    // is outstanding.
    std::shared_ptr<RequestsInFlight> inFlight = RequestsInFlight::watch(*processHttp().client());
    InOutSettingUseCases inOut{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
    EventController events;
    // Read through the isPlaying callback at the moment the holder asks, so a test may change it
    // after the holder was made.
    bool playing = false;
    // The streamer (online, no volume information); counts how often the volume support was
    // read.
    FakeVolumeKeySources volumeSources;
    VolumeHardwareController volume{
        {.clock = clock, .watch = volumeSources, .streamer = volumeSources}};
    // Declared last so that it is destroyed first: the holder keeps plain pointers to inOut,
    // events, clock and volume, which must outlive it.
    std::unique_ptr<InOutCommonBloc> bloc;

    explicit InOutRig(const QString &model = u"TK720"_s)
    {
        // The model is set before the connection is handed on, so that the volume sources are
        // given a connection that already carries it.
        connection.type = model;
        volumeSources.connection = connection;
    }

    InOutCommonBloc &made()
    {
        // Replaces any earlier holder. The callback captures this rig by address, so the rig must
        // stay where it is while the holder lives.
        bloc = std::make_unique<InOutCommonBloc>(InOutCommonBloc::Inputs{.interceptor = &inOut,
            .events = &events,
            .clock = &clock,
            .isPlaying = [this] { return playing; },
            .volume = &volume});
        return *bloc;
    }
    // Made and loaded once, with the loading state.
    InOutCommonBloc &loaded()
    {
        // State the first load should see has to be set in the fake before this call.
        made().add(InOutCommonLoadEvent{.showLoading = true});
        // Both conditions are needed. A fresh holder may not be loading yet when the wait starts,
        // so the end of loading alone could be met before the event was handled; one counted read
        // shows that the load really began. A timeout only warns and leaves the failure to the
        // test's own checks.
        if (!waitForFake([this] { return !bloc->state().isLoading && reads() >= 1; }))
            qWarning("the load did not end");
        // The load may have further requests under way once the loading flag drops; they end here,
        // so that request counts taken by the test start from rest.
        settle();
        return *bloc;
    }
    // Needs a holder, so made() or loaded() must have run. The reference follows the holder's
    // current state; copy a value that must survive the next event.
    [[nodiscard]] const InOutCommonState &now() const { return bloc->state(); }
    // Counts requests as they reach the fake, including those it refuses or whose answer it still
    // holds back.
    [[nodiscard]] int count(const QString &path) const
    {
        return int(streamer.fake.requestsTo(path).size());
    }
    // One load makes one such read, so this serves as the number of loads begun: 1 after loaded(),
    // 2 after the first re-read.
    [[nodiscard]] int reads() const { return count(u"/in.out.mode.get"_s); }
    // Lets the answers in flight arrive, and what they began run up to its next wait; fake
    // time stands still.
    void settle()
    {
        (void)waitForFake([this] { return inFlight->isIdle(); });
    }

    // Sends an event and waits for the answer given through its completer. The result has three
    // cases: true, false, and nullopt when no answer came in time. Nullopt equals neither bool, so
    // a comparison with true or false fails on a missing answer too.
    template<typename Event>
    std::optional<bool> ask(Event event)
    {
        // The event gets a copy of this completer, and the future taken from the local one
        // receives the answer given through that copy.
        const Completer<bool> reply;
        event.completer = reply;
        bloc->add(std::move(event));
        // Shared rather than local, so that an answer arriving after the wait gave up still has a
        // place to be written.
        auto answer = std::make_shared<std::optional<bool>>();
        keepAnswer(reply.future(), answer);
        if (!waitForFake([answer] { return answer->has_value(); }))
            return std::nullopt;
        return *answer;
    }
    // The icon of `label` in the grid.
    [[nodiscard]] InOutIconItem icon(const QString &label) const
    {
        // The first match in section and row order wins. A label missing from the model's grid
        // gives a default icon after a warning, so a mistyped label shows up as a press without
        // ids.
        for (const InOutIconSection &section : now().iconGrid)
            for (const QList<InOutIconItem> &row : section.rows)
                for (const InOutIconItem &item : row)
                    if (item.label == label)
                        return item;
        qWarning("no icon %s", qPrintable(label));
        return {};
    }
};

} // namespace in_out_bloc_test_detail

using namespace in_out_bloc_test_detail;
using Setup = std::function<void(FakeControlState &)>;

} // namespace orvia::test

// Lets a data table carry a function that prepares the fake. The macro specialises a Qt template
// and therefore has to stand outside the namespace, before the first addColumn or QFETCH of the
// type.
Q_DECLARE_METATYPE(orvia::test::Setup)

namespace orvia::test {

// Qt Test calls the private slots one by one, and a slot ending in _data fills the table for the
// slot of the same name. Tests share no state, since a rig is made inside the test and goes with
// it.
class InOutBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One load fills several parts of the state: the model and its icon grid come from the
    // connection, the modes and the DAC name from the streamer. The text "1,1,0,0" arrives as the
    // list 1, 1, 0, 0.
    void loadJoinsModeGridAndGates()
    {
        InOutRig rig;
        rig.state().funcMode = 2;
        rig.state().outputMode = 4;
        rig.state().internalMode = u"1,1,0,0"_s;
        rig.state().currentDac = dac(u"Aria"_s);
        rig.loaded();
        QCOMPARE(rig.now().deviceModel, OrviaDeviceModel::tk720);
        QCOMPARE(rig.now().iconGrid, *iconGridFor(u"TK720"_s));
        QCOMPARE(rig.now().snapshot.funcMode, 2);
        QCOMPARE(rig.now().snapshot.internalMode, QList<int>({1, 1, 0, 0}));
        QCOMPARE(rig.now().usbDacProductName, u"Aria"_s);
        // Empty rather than false, because this model is not asked for its headphone selector; the
        // zero count below confirms that.
        QCOMPARE(rig.now().snapshot.isNotHeadPhone, std::nullopt);
        QCOMPARE(rig.count(u"/xlr.hp.get"_s), 0);
    }

    // A failed read keeps what was shown and ends the loading state.
    void failedReadKeepsTheSnapshot()
    {
        InOutRig rig;
        rig.state().funcMode = 2;
        rig.loaded();
        // Refusal starts only after the first load succeeded. The streamer's mode then moves from
        // 2 to 3, so a state that still says 2 can only be the one kept from before.
        rig.state().inOutRefused.insert(u"/in.out.mode.get"_s);
        rig.state().funcMode = 3;
        rig.bloc->add(InOutCommonLoadEvent{.showLoading = true});
        // The read count belongs in the condition: right after add() the loading flag may still be
        // off from the first load.
        QVERIFY(waitForFake([&] { return rig.reads() == 2 && !rig.now().isLoading; }));
        rig.settle();
        QCOMPARE(rig.now().isLoading, false);
        QCOMPARE(rig.now().snapshot.funcMode, 2);
        QCOMPARE(rig.now().iconGrid.isEmpty(), false);
    }

    // An output change causes two reads, one at once and one 300 ms after the last change. Traced:
    // the first change gives read 2; the second, 100 ms later, gives read 3 and starts the wait
    // again; 299 ms after that there are still 3, and one more millisecond gives read 4.
    void outputChangeReloadsAtOnceAndAfterTheLastOne()
    {
        InOutRig rig;
        rig.loaded();
        const DeviceNotiEvent change{.messageType = u"out_put_change"_s};
        rig.events.publish(change);
        // Another message type must not reload; if it did, the exact counts below would be off.
        rig.events.publish(DeviceNotiEvent{.messageType = u"volume_change"_s});
        QVERIFY(waitForFake([&] { return rig.reads() == 2; }));
        rig.clock.advance(100ms);
        rig.events.publish(change);
        QVERIFY(waitForFake([&] { return rig.reads() == 3; }));
        // The clock now stands at 399 ms after the first change. A timer left over from that
        // change would have fired at 300 ms, so a count of 3 shows that the second change replaced
        // it.
        rig.clock.advance(299ms);
        rig.settle();
        QCOMPARE(rig.reads(), 3);
        rig.clock.advance(1ms);
        QVERIFY(waitForFake([&] { return rig.reads() == 4; }));
        // Nothing further is scheduled once the delayed read has run, however far the clock moves.
        rig.clock.advance(1s);
        rig.settle();
        QCOMPARE(rig.reads(), 4);
    }

    // Closing has to stop two things: the delayed reload already scheduled by an earlier change,
    // and the reaction to later ones.
    void closedHolderNeitherReloadsNorListens()
    {
        InOutRig rig;
        rig.loaded();
        rig.events.publish(DeviceNotiEvent{.messageType = u"out_put_change"_s});
        QVERIFY(waitForFake([&] { return rig.reads() == 2; }));
        // Closed while the 300 ms reload of the change above is still pending; advancing a full
        // second would let it fire.
        rig.bloc->close();
        rig.clock.advance(1s);
        rig.events.publish(DeviceNotiEvent{.messageType = u"out_put_change"_s});
        rig.settle();
        QCOMPARE(rig.reads(), 2);
    }

    // A load overtaken by a newer one drops its answer.
    void overtakenLoadEmitsNothing()
    {
        InOutRig rig;
        rig.loaded();
        // Holds the answer of the second read. The delay is cleared only after that request has
        // reached the fake, so it alone is held and the re-read following the press is answered at
        // once.
        rig.state().inOutDelays[u"/in.out.mode.get"_s] = HeldFor;
        rig.bloc->add(InOutCommonLoadEvent{});
        QVERIFY(waitForFake([&] { return rig.reads() == 2; }));
        rig.state().inOutDelays.clear();
        rig.state().funcMode = 130;
        const std::optional<bool> pressed
            = rig.ask(InOutCommonInputPressEvent{.icon = rig.icon(u"COAX IN"_s)});
        QCOMPARE(pressed, true);
        QCOMPARE(rig.now().snapshot.funcMode, 130);
        // The held answer is released now, after the newer load has already shown 130. It must not
        // change the state any more.
        rig.clock.advance(HeldFor);
        rig.settle();
        QCOMPARE(rig.now().snapshot.funcMode, 130);
    }

    // The path column names the command to look for even where nothing is sent; sent is then -1
    // and the count for that path has to stay 0.
    void inputPressSendsTheInputOrClock_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<InOutIconItem>("icon");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("sent"); // -1: nothing sent
        QTest::addColumn<bool>("answer");
        QTest::addRow("input") << u"TK720"_s << InOutIconItem{.label = u"OPT IN"_s, .funcMode = 2}
                               << u"/input.mode.set"_s << 2 << true;
        QTest::addRow("input without id")
            << u"TK720"_s << InOutIconItem{.label = u"X"_s} << u"/input.mode.set"_s << -1 << false;
        // On this model the input press sets the clock, and mode 3 goes out as 0, while mode 2 in
        // the next row goes out unchanged.
        QTest::addRow("tk310 internal clock 3 is 0")
            << u"TK310"_s << InOutIconItem{.label = u"OSC"_s, .clockMode = 3}
            << u"/clock.mode.set"_s << 0 << true;
        QTest::addRow("tk310 external clock as is")
            << u"TK310"_s << InOutIconItem{.label = u"EXT"_s, .clockMode = 2}
            << u"/clock.mode.set"_s << 2 << true;
        // The icon does have an input id, 2, but this model looks at the clock id alone, so the
        // press is refused.
        QTest::addRow("tk310 without clock id")
            << u"TK310"_s << InOutIconItem{.label = u"EXT"_s, .funcMode = 2} << u"/clock.mode.set"_s
            << -1 << false;
    }

    void inputPressSendsTheInputOrClock()
    {
        QFETCH(QString, model);
        QFETCH(InOutIconItem, icon);
        QFETCH(QString, path);
        QFETCH(int, sent);
        QFETCH(bool, answer);
        InOutRig rig(model);
        rig.loaded();
        QCOMPARE(rig.ask(InOutCommonInputPressEvent{.icon = icon}), answer);
        QCOMPARE(rig.count(path), sent < 0 ? 0 : 1);
        // Counting both commands together catches a press that sends the wrong one, or one in
        // addition to the expected one.
        QCOMPARE(
            rig.count(u"/input.mode.set"_s) + rig.count(u"/clock.mode.set"_s), sent < 0 ? 0 : 1);
        if (sent >= 0) {
            // The two commands name their value differently. A missing field reads as -1, which
            // can never equal the expected value here.
            const char *field = path == u"/clock.mode.set"_s ? "clockMode" : "funcMode";
            QCOMPARE(rig.receivedJson(path).value(field, -1), sent);
        }
        // Followed by a re-read either way.
        QCOMPARE(rig.reads(), 2);
    }

    // A refused command answers false; the re-read shows the streamer's real state.
    void refusedSendLeavesTheRereadState()
    {
        InOutRig rig;
        rig.state().funcMode = 1;
        rig.loaded();
        // Set after the load, so that only the command is refused and both reads succeed.
        rig.state().inOutRefused.insert(u"/input.mode.set"_s);
        QCOMPARE(rig.ask(InOutCommonInputPressEvent{.icon = rig.icon(u"OPT IN"_s)}), false);
        // The re-read happens although the command failed; it is what brings the state back in
        // line with the streamer, whose input is still 1.
        QCOMPARE(rig.reads(), 2);
        QCOMPARE(rig.now().snapshot.funcMode, 1);
        QCOMPARE(rig.now().toastMessageKey, std::nullopt);
    }

    // Picker row 0 stands for the streamer's own DAC and the listed USB DACs follow from 1. Beta
    // is second in the list, so it starts at row 2; an unknown name, or an output other than USB,
    // falls back to row 0.
    void dacPickerStartRow_data()
    {
        QTest::addColumn<int>("outputMode");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("row");
        QTest::addRow("usb out, second dac") << 3 << u"Beta"_s << 2;
        QTest::addRow("usb out, unknown dac") << 3 << u"Gamma"_s << 0;
        QTest::addRow("internal dac") << 4 << u"Beta"_s << 0;
    }

    void dacPickerStartRow()
    {
        QFETCH(int, outputMode);
        QFETCH(QString, current);
        QFETCH(int, row);
        InOutRig rig;
        rig.state().outputMode = outputMode;
        rig.state().usbDacs = {dac(u"Alpha"_s, 1), dac(u"Beta"_s, 2)};
        // Product id 3 belongs to neither listed DAC, so Beta can be found only by its name.
        rig.state().currentDac = dac(current, 3);
        rig.loaded();
        rig.bloc->add(InOutCommonUsbDacPressEvent{.icon = rig.icon(u":usbName"_s)});
        QVERIFY(waitForFake([&] { return rig.now().usbDacPickerOpen; }));
        QCOMPARE(rig.now().usbDacSelectedIndex, row);
        // The list holds just the two USB DACs. The row for the own DAC is not part of it, which
        // is why a row is one more than its place in the list.
        QCOMPARE(rig.now().usbDacList->arr.size(), 2);
        QCOMPARE(rig.now().pendingItem, rig.icon(u":usbName"_s));
    }

    // Row 0 picks the own DAC, which needs a command only when USB is the current output (mode 3).
    // Rows from 1 pick the list entry one lower, so row 3 is the blank name and row 9 lies beyond
    // the three entries; both are refused without a request.
    void confirmingTheDac_data()
    {
        QTest::addColumn<int>("outputMode");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("sentPath"); // empty: nothing sent
        QTest::addRow("own dac, not on usb out: nothing") << 4 << 0 << true << QString();
        QTest::addRow("own dac on usb out: internal output")
            << 3 << 0 << true << u"/output.mode.set"_s;
        QTest::addRow("second dac") << 4 << 2 << true << u"/usb.dac.set"_s;
        QTest::addRow("blank name refused") << 4 << 3 << false << QString();
        QTest::addRow("beyond the list refused") << 4 << 9 << false << QString();
    }

    void confirmingTheDac()
    {
        QFETCH(int, outputMode);
        QFETCH(int, row);
        QFETCH(bool, answer);
        QFETCH(QString, sentPath);
        InOutRig rig;
        rig.state().outputMode = outputMode;
        rig.state().usbDacs = {dac(u"Alpha"_s, 1), dac(u"Beta"_s, 2), dac(u"  "_s, 3)};
        rig.loaded();
        rig.bloc->add(InOutCommonUsbDacPressEvent{.icon = rig.icon(u":usbName"_s)});
        QVERIFY(waitForFake([&] { return rig.now().usbDacPickerOpen; }));
        // Selecting carries no completer and is not waited for; the confirmation added behind it
        // has to see the new row.
        rig.bloc->add(InOutCommonUsbDacSelectEvent{.index = row});
        QCOMPARE(rig.ask(InOutCommonUsbDacConfirmEvent{}), answer);
        QCOMPARE(rig.now().usbDacPickerOpen, false);
        // Confirming closes the picker but keeps the row, even after a refusal. The cancel event
        // at the end is what sets it back to 0.
        QCOMPARE(rig.now().usbDacSelectedIndex, row);
        QCOMPARE(rig.count(u"/output.mode.set"_s) + rig.count(u"/usb.dac.set"_s),
            sentPath.isEmpty() ? 0 : 1);
        // Leaving USB for the own DAC is a switch to output mode 4.
        if (sentPath == u"/output.mode.set"_s)
            QCOMPARE(rig.receivedJson(sentPath).value("outputMode", -1), 4);
        if (sentPath == u"/usb.dac.set"_s) {
            // Row 2 leads to list entry 1, and that entry is sent with all its fields, not just
            // its name.
            QCOMPARE(rig.receivedJson(sentPath).at("usbDacItem"),
                Json({{"mIsSfp", false}, {"mProductId", 2}, {"mVendorId", 7},
                    {"mProductName", "Beta"}}));
        }
        rig.bloc->add(InOutCommonUsbDacCancelEvent{});
        QVERIFY(waitForFake([&] { return rig.now().usbDacSelectedIndex == 0; }));
    }

    // In these two situations a USB DAC press is answered by a message, before any DAC list is
    // asked for.
    void dacPressToastsWithoutReadingAList_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("toast");
        QTest::addRow("tk650 at the headphone")
            << u"TK650"_s << Setup([](FakeControlState &s) { s.headphoneOnXlr = true; })
            << u"hp_selector_set_output_pre"_s;
        QTest::addRow("usb input")
            << u"TK720"_s << Setup([](FakeControlState &s) { s.funcMode = 4; })
            << u"usb_in_not_internal_dac"_s;
    }

    void dacPressToastsWithoutReadingAList()
    {
        QFETCH(QString, model);
        QFETCH(Setup, setup);
        QFETCH(QString, toast);
        InOutRig rig(model);
        setup(rig.state());
        rig.loaded();
        // The icon is written out here instead of being looked up, so the test does not depend on
        // the model's grid having it.
        rig.bloc->add(InOutCommonUsbDacPressEvent{
            .icon = {.label = u":usbName"_s, .entity = InOutEntity::output, .outputMode = 3}});
        QVERIFY(waitForFake([&] { return rig.now().toastMessageKey.has_value(); }));
        QCOMPARE(rig.now().toastMessageKey, toast);
        // Lets a list request that was begun alongside the toast reach the fake before the count
        // is taken.
        rig.settle();
        QCOMPARE(rig.count(u"/usb.dac.get"_s), 0);
        QCOMPARE(rig.now().usbDacPickerOpen, false);
        // The key stays in the state until the page reports the toast as shown; only then can the
        // same message be raised again as a change.
        rig.bloc->add(InOutCommonToastShownEvent{});
        QVERIFY(waitForFake([&] { return !rig.now().toastMessageKey; }));
    }

    // Answers that send nothing still answer true and send nothing; the toast answer raises
    // its key. Every output of the grid whose answer is one of those is pressed.
    void quietAnswersSendNothing_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<Setup>("setup");
        QTest::addRow("tk650 at the headphone")
            << u"TK650"_s << Setup([](FakeControlState &s) { s.headphoneOnXlr = true; });
        QTest::addRow("tk720 usb input")
            << u"TK720"_s << Setup([](FakeControlState &s) { s.funcMode = 4; });
    }

    void quietAnswersSendNothing()
    {
        QFETCH(QString, model);
        QFETCH(Setup, setup);
        InOutRig rig(model);
        setup(rig.state());
        rig.loaded();
        int pressed = 0;
        // Walks a copy of the grid, because each press can replace the holder's state and with it
        // the lists being iterated.
        for (const InOutIconSection &section : InOutIconGrid(rig.now().iconGrid)) {
            for (const QList<InOutIconItem> &row : section.rows) {
                for (const InOutIconItem &icon : row) {
                    // USB output (mode 3) has its own press event and tests, so it is left out
                    // here.
                    if (icon.entity != InOutEntity::output || icon.outputMode == 3)
                        continue;
                    // Asks the model's strategy directly for what the press should do, and then
                    // checks that the holder does just that. Results that would send something or
                    // open a dialog are skipped.
                    const OutputPressResult result
                        = rig.inOut.currentStrategy()->onOutputPress(icon, rig.now().snapshot);
                    const bool toast = std::holds_alternative<ShowToast>(result);
                    if (!toast && !std::holds_alternative<NoOp>(result))
                        continue;
                    ++pressed;
                    QCOMPARE(rig.ask(InOutCommonOutputPressEvent{.icon = icon}), true);
                    rig.settle();
                    QCOMPARE(rig.now().toastMessageKey.has_value(), toast);
                    // Clears the key so that the next icon starts without one; otherwise a quiet
                    // press after a toast would seem to have raised it.
                    rig.bloc->add(InOutCommonToastShownEvent{});
                    rig.settle();
                }
            }
        }
        // Guards against a grid in which no icon qualified, where the loop would pass without
        // checking anything.
        QVERIFY(pressed > 0);
        for (const QString &path : {u"/output.mode.set"_s, u"/internal.set"_s, u"/i2s.mode.set"_s})
            QCOMPARE(rig.count(path), 0);
        // Still the first load only: a press that sends nothing is not followed by a re-read,
        // unlike one that sends a command.
        QCOMPARE(rig.reads(), 1);
    }

    // An output the model asks about: only the confirmation sends the switch.
    void outputModeConfirmation()
    {
        InOutRig rig;
        rig.state().outputMode = 2;
        rig.state().internalMode = u"0,0,0,0"_s;
        rig.loaded();
        const InOutIconItem icon = rig.icon(u"OPT OUT"_s);
        // The answer is true although nothing was sent yet; it tells that the press was handled,
        // here by opening the dialog.
        QCOMPARE(rig.ask(InOutCommonOutputPressEvent{.icon = icon}), true);
        QVERIFY(rig.now().outputModeConfirmDialog.has_value());
        QCOMPARE(rig.now().pendingItem, icon);
        QCOMPARE(rig.count(u"/output.mode.set"_s) + rig.count(u"/internal.set"_s), 0);
        // Built before confirming, because the confirmation clears the pending dialog this needs.
        // It gives the expected requests: the output command, the internal one, or both, depending
        // on which values are set.
        const OutputModeConfirmRequest request = rig.inOut.currentStrategy()->buildConfirmRequest(
            *rig.now().outputModeConfirmDialog, icon, rig.now().snapshot);
        QCOMPARE(rig.ask(InOutCommonConfirmOutputModeEvent{}), true);
        QCOMPARE(rig.now().outputModeConfirmDialog, std::nullopt);
        QCOMPARE(rig.count(u"/output.mode.set"_s), request.outputMode ? 1 : 0);
        QCOMPARE(rig.count(u"/internal.set"_s), request.internalMode ? 1 : 0);
        // Makes sure the confirmation had something to send, so the two counts above cannot both
        // be satisfied by zero.
        QVERIFY(request.outputMode || request.internalMode);
        // Without a pending dialog a confirmation sends nothing.
        QCOMPARE(rig.ask(InOutCommonConfirmOutputModeEvent{}), false);
        QCOMPARE(rig.ask(InOutCommonConfirmTk650DigitalOffEvent{}), false);
    }

    // Cancelling drops the question without a command, so the output stays as it was.
    void cancelClearsBothConfirmations()
    {
        InOutRig rig;
        rig.state().outputMode = 2;
        rig.loaded();
        QCOMPARE(rig.ask(InOutCommonOutputPressEvent{.icon = rig.icon(u"OPT OUT"_s)}), true);
        QVERIFY(rig.now().outputModeConfirmDialog.has_value());
        rig.bloc->add(InOutCommonCancelOutputModeDialogEvent{});
        QVERIFY(waitForFake([&] { return !rig.now().outputModeConfirmDialog; }));
        QCOMPARE(rig.now().tk650DigitalOffDialog, std::nullopt);
        QCOMPARE(rig.count(u"/output.mode.set"_s) + rig.count(u"/internal.set"_s), 0);
    }

    // The fibre DAC reported unmarked is marked once per holder, however many loads follow.
    void sfpHealSentOnce()
    {
        InOutRig rig(u"TK310"_s);
        rig.state().outputMode = 3;
        // Neither this record nor the one in the SFP list carries the mark, and the name here has
        // blanks around it. The DAC must be recognised by being in that list, with the blanks
        // ignored.
        rig.state().currentDac = dac(u" Fibre "_s, 4);
        rig.state().sfpDacs = {dac(u"Fibre"_s, 4)};
        rig.loaded();
        // The state already shows the corrected mark, whatever the streamer reported; the command
        // that corrects the streamer follows on its own.
        QCOMPARE(rig.now().snapshot.usbDacIsSfp, true);
        QVERIFY(waitForFake([&] { return rig.count(u"/usb.dac.set"_s) == 1; }));
        QCOMPARE(rig.receivedJson(u"/usb.dac.set"_s).at("usbDacItem").at("mIsSfp"), true);
        for (int i = 0; i < 3; ++i) {
            // Puts the unmarked record back, so each further load meets the same situation as the
            // first and would send again if the holder did not remember.
            rig.state().currentDac = dac(u" Fibre "_s, 4);
            rig.bloc->add(InOutCommonLoadEvent{});
            // The first load was read 1, so round i waits for read i + 2.
            QVERIFY(waitForFake([&] { return rig.reads() == i + 2; }));
            rig.settle();
            QCOMPARE(rig.now().snapshot.usbDacIsSfp, true);
        }
        QCOMPARE(rig.count(u"/usb.dac.set"_s), 1);
    }

    // Only a quiet load that read the mode and was still the newest refreshes the volume.
    void volumeRefreshOnlyAfterQuietLoads()
    {
        InOutRig rig;
        rig.loaded();
        // The first load showed the loading state, so it does not refresh the volume.
        QCOMPARE(rig.volumeSources.metaReads, 0);
        rig.bloc->add(InOutCommonLoadEvent{});
        QVERIFY(waitForFake([&] { return rig.volumeSources.metaReads == 1; }));
        rig.state().inOutRefused.insert(u"/in.out.mode.get"_s);
        rig.bloc->add(InOutCommonLoadEvent{});
        QVERIFY(waitForFake([&] { return rig.reads() == 3; }));
        rig.state().inOutRefused.clear();
        // Read 4 is held and overtaken by read 5. Of the quiet loads, reads 2 and 5 refresh the
        // volume, while the refused read 3 and the overtaken read 4 do not, which gives the final
        // count of 2.
        rig.state().inOutDelays[u"/in.out.mode.get"_s] = HeldFor;
        rig.bloc->add(InOutCommonLoadEvent{});
        QVERIFY(waitForFake([&] { return rig.reads() == 4; }));
        rig.bloc->add(InOutCommonLoadEvent{});
        QVERIFY(waitForFake([&] { return rig.reads() == 5; }));
        rig.clock.advance(HeldFor);
        rig.settle();
        QCOMPARE(rig.volumeSources.metaReads, 2);
    }

    // This model is asked for its headphone selector during the load. The state keeps the opposite
    // sense: a headphone on the XLR output makes isNotHeadPhone false.
    void tk650ReadsTheHeadphoneSelector()
    {
        InOutRig rig(u"TK650"_s);
        rig.state().headphoneOnXlr = true;
        rig.loaded();
        QCOMPARE(rig.count(u"/xlr.hp.get"_s), 1);
        QCOMPARE(rig.now().snapshot.isNotHeadPhone, false);
        QCOMPARE(rig.now().hpValue, u"300"_s);
    }
};

} // namespace orvia::test

using orvia::test::InOutBlocTest;
// Registers the class with the test runner. The .moc file is included below because a Q_OBJECT
// class declared in a .cpp file needs its generated code in the same unit.
ORVIA_TEST(InOutBlocTest)
#include "in_out_bloc_test.moc"

/*
 * Tests the two equalisers, `eq` and `hw`, on their writes, reads, reset and one-time INIT. One
 * table of writes feeds three tests: each row is run against a willing streamer, with no streamer
 * and against a refusing one. A row holds a function of the rig and not a finished call, because
 * the rig is built only when the row runs. The rig's busy counter then tells whether the write
 * raised the overlay and gave it back. The INIT tests instead count requests to the hardware apply
 * path, since the INIT raises no overlay.
 */
#include "captured_log.h"
#include "device_control_rig.h"
#include "dio_services_rig.h"
#include "test_registry.h"
#include "usecases/equalizer_use_cases.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

namespace equalizer_test_detail {

// Both equalisers share one busy counter and one connection, so peakBusy and a cleared connection
// apply to either of them.
struct EqualizerRig : DeviceControlRig
{
    EqualizerUseCases eq{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
    HwEqualizerUseCases hw{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};

    // Answers `path` with 200 {} except for the `failing`th request, which gets 500.
    void failNth(const QString &path, int failing)
    {
        // The route handler runs after this method has returned and may be copied, so the counter
        // is shared and lives as long as the handler does.
        auto seen = std::make_shared<int>(0);
        streamer.fake.route(streamer_port::Control, "POST", path,
            [seen, failing](const std::shared_ptr<TestHttpExchange> &exchange) {
                // Counted before the comparison, so numbering starts at 1: with `failing` 3 the
                // answers are 200, 200, 500 and then 200 again.
                exchange->respondJson(++*seen == failing ? 500 : 200, Json::object());
            });
    }
    // Counts INIT sends and live edits alike, as both use this path; the INIT tests make no live
    // edits.
    [[nodiscard]] int hwApplies() const
    {
        return int(streamer.fake.requestsTo(u"/remote_equalizer_hw_apply"_s).size());
    }
};

// A write of either equaliser, and whether it should raise the busy overlay.
using Write = std::function<QCoro::Task<bool>(EqualizerRig &)>;

} // namespace equalizer_test_detail

} // namespace orvia::test

// The macro has to stand at global scope, which is why the namespace is closed above and opened
// again below. It lets Write serve as a test data column.
Q_DECLARE_METATYPE(orvia::test::equalizer_test_detail::Write)

namespace orvia::test {

using namespace equalizer_test_detail;

class EqualizerUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Also feeds writesWithoutStreamer and refusedWrites, so a new row must hold in all three:
    // exactly one request to its path on success, and false without a streamer or on a 500.
    void writes_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("busy");
        const auto row
            = [](const char *name, Write write, const char *path, const char *body, bool busy) {
                  // The name goes through "%s" because addRow takes a format string; a percent
                  // sign in a row name would otherwise be read as a placeholder.
                  QTest::addRow("%s", name) << write << QString::fromLatin1(path)
                                            << ProcessStreamerRig::compact(body) << busy;
              };
        const char *eqSet = "/remote_equalizer_set";
        const char *hwSet = "/remote_equalizer_hw_set";
        // The band index and the value travel unchanged, negative values included.
        row(
            "gain", [](EqualizerRig &r) { return r.eq.setGain(2, -10); }, eqSet,
            R"({"hzType":2,"value":-10,"type":2})", false);
        // Both previews send isSave false, which sets them apart from the preset save further down
        // with isSave true.
        row(
            "frequency preview",
            [](EqualizerRig &r) {
                return r.eq.pushFreq(3, {11, 31, 51, 71, 91});
            },
            eqSet, R"({"eqMode":3,"bandFreqArr":[11,31,51,71,91],"isSave":false,"type":6})", false);
        row(
            "width preview",
            [](EqualizerRig &r) {
                return r.eq.pushWidth(3, {1.5, 2.0, 2.0, 2.0, 2.5});
            },
            eqSet, R"({"eqMode":3,"bandWidthArr":[1.5,2.0,2.0,2.0,2.5],"isSave":false,"type":7})",
            false);
        // This equaliser sends its switch as 1 or 0, while the hardware one below sends true or
        // false.
        row(
            "switch on", [](EqualizerRig &r) { return r.eq.setEnable(true); }, eqSet,
            R"({"enable":1,"type":0})", true);
        row(
            "switch off", [](EqualizerRig &r) { return r.eq.setEnable(false); }, eqSet,
            R"({"enable":0,"type":0})", true);
        row(
            "select mode", [](EqualizerRig &r) { return r.eq.selectMode(4); }, eqSet,
            R"({"eqMode":4,"type":1,"isModeSave":true})", true);
        // Both saves take the same kind of arguments but differ in the body: this one has type 3
        // and no save flags, the preset save has type 0 with isSave and isModeSave set.
        row(
            "save explicit",
            [](EqualizerRig &r) {
                // The arrays differ in length: five frequencies and five widths go with six gains.
                return r.eq.saveExplicit(
                    {10, 30, 50, 70, 90}, {2.0, 2.0, 2.0, 2.0, 2.0}, 5, {10, 11, 12, 13, 14, 15});
            },
            eqSet,
            R"({"bandFreqArr":[10,30,50,70,90],"bandWidthArr":[2.0,2.0,2.0,2.0,2.0],)"
            R"("eqMode":5,"gainValue":[10,11,12,13,14,15],"type":3})",
            true);
        row(
            "save preset",
            [](EqualizerRig &r) {
                return r.eq.savePreset(
                    {10, 30, 50, 70, 90}, {2.0, 2.0, 2.0, 2.0, 2.0}, 3, {9, 9, 9, 9, 9, 9});
            },
            eqSet,
            R"({"eqMode":3,"bandFreqArr":[10,30,50,70,90],"bandWidthArr":[2.0,2.0,2.0,2.0,2.0],)"
            R"("gainValue":[9,9,9,9,9,9],"isSave":true,"type":0,"isModeSave":true})",
            true);
        row(
            "hw preset", [](EqualizerRig &r) { return r.hw.setPreset(7); }, hwSet,
            R"({"type":3,"presetIndex":7})", true);
        row(
            "hw switch", [](EqualizerRig &r) { return r.hw.setEnable(true); }, hwSet,
            R"({"type":0,"enable":true})", true);
        row(
            "hw dsp switch", [](EqualizerRig &r) { return r.hw.setDspEnable(false); }, hwSet,
            R"({"type":1,"dspEnable":false})", true);
        // Only the balance is set, so the rest of the expected body pins down the defaults of
        // HwEqAdvancedState. Changing one of those defaults breaks this row.
        row(
            "hw advanced",
            [](EqualizerRig &r) {
                return r.hw.setAdvanced(HwEqAdvancedState{.balanceEnabled = true, .balance = 0.25});
            },
            hwSet,
            R"({"type":2,"balance":{"isEnabled":true,"value":0.25},)"
            R"("gain":{"isEnabled":false,"value":0.0},"dcBlock":{"isEnabled":false,"value":10.0},)"
            R"("drc":{"isEnabled":false,"tc":100.0,"atc":10.0,"rtc":100.0,"d1":-80.0,"d2":-20.0,)"
            R"("r1":1.0,"r2":2.0,"o1":0.0,"o2":0.0},)"
            R"("agl":{"isEnabled":false,"tc":100.0,"atc":10.0,"rtc":100.0,"th":-20.0}})",
            true);
        // The second band asks for a gain of 30 and is sent with 24, the upper limit. The first
        // leaves q and the filter type unset and goes out with 1.0 and 3. The band ids are not
        // sent; the position in the array stands for them.
        row(
            "hw custom bands",
            [](EqualizerRig &r) {
                return r.hw.setCustomBands(
                    {HwEqBand{.id = 1, .enabled = true, .freq = 40, .gain = 3},
                        HwEqBand{.id = 2, .freq = 62, .gain = 30, .q = 2}},
                    9);
            },
            hwSet,
            R"({"type":3,"presetIndex":9,"bands":[)"
            R"({"isEnabled":true,"type":3,"freq":40.0,"gain":3.0,"q":1.0},)"
            R"({"isEnabled":false,"type":3,"freq":62.0,"gain":24,"q":2.0}]})",
            true);
        // Band ids count from 1 and the wire index from 0, so id 1 becomes bandIndex 0. The
        // highShelf filter is sent as type 7.
        row(
            "hw live band",
            [](EqualizerRig &r) {
                return r.hw.applyBand(HwEqBand{.id = 1,
                    .enabled = true,
                    .type = HwEqFilterType::highShelf,
                    .freq = 8000,
                    .gain = 2,
                    .q = 0.5});
            },
            "/remote_equalizer_hw_apply",
            R"({"type":1,"bandIndex":0,"band":{"isEnabled":true,"type":7,"freq":8000.0,)"
            R"("gain":2.0,"q":0.5}})",
            false);
        // The use case gets both the patch and the full state after it, but sends only the section
        // the patch touches. The value -6 comes from the patch, and isEnabled false from the
        // defaults it was applied to.
        row(
            "hw live chain",
            [](EqualizerRig &r) {
                const HwEqAdvancedPatch patch{.gain = -6};
                return r.hw.applyAdvanced(patch, applyHwEqPatch(hwEqAdvancedDefaults, patch));
            },
            "/remote_equalizer_hw_apply", R"({"type":0,"gain":{"isEnabled":false,"value":-6.0}})",
            false);
        row(
            "hw chain edits dropped", [](EqualizerRig &r) { return r.hw.discardAdvanced(); },
            "/remote_equalizer_hw_apply", R"({"type":2})", false);
    }

    // Live edits go without the overlay; switching, choosing and saving raise it.
    void writes()
    {
        QFETCH(Write, write);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(bool, busy);
        EqualizerRig rig;
        QVERIFY(rig.streamer.started);
        QCOMPARE(*run(write(rig)).value, true);
        // A list of one body also rules out a second request to the same path.
        QCOMPARE(rig.streamer.bodiesTo(path), QStringList{body});
        // The peak is needed because the counter is back at zero by the time the write returns;
        // the next line checks that it did come back.
        QCOMPARE(rig.peakBusy, busy ? 1 : 0);
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    // Uses the whole table again; the test fetches just the write, since without a streamer there
    // is no path or body to compare.
    void writesWithoutStreamer_data() { writes_data(); }

    void writesWithoutStreamer()
    {
        QFETCH(Write, write);
        EqualizerRig rig;
        rig.connection = {};
        QCOMPARE(*run(write(rig)).value, false);
        QCOMPARE(rig.requestCount(), 0);
    }

    void refusedWrites_data() { writes_data(); }

    void refusedWrites()
    {
        QFETCH(Write, write);
        QFETCH(QString, path);
        EqualizerRig rig;
        rig.streamer.fake.route(
            streamer_port::Control, "POST", path, TestHttpServer::json(500, Json::object()));
        QCOMPARE(*run(write(rig)).value, false);
        // A refused write has to give back its busy count as well, or the overlay would stay up.
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    // The hardware equaliser says no inside a 2xx answer.
    void hardwareRefusalCodeIsAFailure()
    {
        EqualizerRig rig;
        // Stays set for both calls below, which cover the set path with the overlay and the apply
        // path without it.
        rig.state().hwRefusal = 500;
        QCOMPARE(*run(rig.hw.setPreset(7)).value, false);
        QCOMPARE(*run(rig.hw.discardAdvanced()).value, false);
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    void readsGiveTheStreamersValues()
    {
        EqualizerRig rig;
        rig.state().eqEnabled = true;
        rig.state().eqMode = 4;
        // Stored under mode 4, the mode that fetchGain(4) asks for.
        rig.state().eqGains[4] = {12, 8, 10, 10, 10, 10};
        rig.state().eqVisible = false;
        const auto toggle = *run(rig.eq.fetchToggle()).value;
        QVERIFY(toggle);
        QCOMPARE(toggle->enable, true);
        QCOMPARE(toggle->eqMode, 4);
        // value() throws if the read gave nothing, so a missing record cannot pass for an empty
        // one.
        QCOMPARE(
            run(rig.eq.fetchGain(4)).value->value().gainValue, (QList<int>{12, 8, 10, 10, 10, 10}));
        QCOMPARE(
            run(rig.eq.fetchFreq(4)).value->value().bandFreqArr, (QList<int>{10, 30, 50, 70, 90}));
        QCOMPARE(run(rig.eq.fetchWidth(4)).value->value().bandWidthArr, QList<double>(5, 2.0));
        QCOMPARE(run(rig.eq.fetchVisibility()).value->value().isVisible, false);
        // None of the five reads above may raise the overlay.
        QCOMPARE(rig.peakBusy, 0);
    }

    // An answer without the data object is the neutral record, not nothing.
    void answerWithoutDataIsTheDefaultRecord()
    {
        EqualizerRig rig;
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/remote_equalizer_get"_s,
            TestHttpServer::json(200, Json::object()));
        const auto toggle = *run(rig.eq.fetchToggle()).value;
        QVERIFY(toggle);
        // Compare failedOrMissingReadsAreNothing, where a failed request leaves the optional
        // empty.
        QCOMPARE(*toggle, EqualizerToggleData{});
    }

    void failedOrMissingReadsAreNothing()
    {
        EqualizerRig rig;
        rig.connection = {};
        QVERIFY(!*run(rig.eq.fetchGain(0)).value);
        QVERIFY(!*run(rig.hw.fetchEnable()).value);
        QCOMPARE(rig.requestCount(), 0);
        // Puts the streamer back, so that the reads below do go out and fail on the 503 instead of
        // on the missing connection.
        rig.connection = rig.streamer.connection();
        for (const char *path : {"/remote_equalizer_get", "/remote_equalizer_hw_get"})
            rig.streamer.fake.route(streamer_port::Control, "POST", QString::fromLatin1(path),
                TestHttpServer::json(503, Json::object()));
        QVERIFY(!*run(rig.eq.fetchToggle()).value);
        // Not every failed read is empty. The presets come back without an index and with flat
        // bands, and the advanced state as its defaults, so a caller cannot tell a failed advanced
        // read from default settings. The toggle and the bands of a single preset do give nothing.
        const HwEqPresetRead presets = *run(rig.hw.fetchPresets()).value;
        QVERIFY(!presets.presetIndex);
        QCOMPARE(presets.customBands.at(0), createFlatHwEqBands());
        QCOMPARE(*run(rig.hw.fetchAdvanced()).value, hwEqAdvancedDefaults);
        QVERIFY(!*run(rig.hw.fetchPresetBands(7)).value);
    }

    void hardwareReads()
    {
        EqualizerRig rig;
        // The two switches are given in different forms, the text "1" and the number 0, and both
        // must be read as booleans.
        rig.state().hwEnable = "1";
        rig.state().hwDspEnable = 0;
        rig.state().hwCustomBands[7] = Json::array({Json{{"gain", 4}}});
        QCOMPARE(*run(rig.hw.fetchEnable()).value, std::optional<bool>(true));
        QCOMPARE(*run(rig.hw.fetchDspEnable()).value, std::optional<bool>(false));
        const std::optional<QList<HwEqBand>> preset = *run(rig.hw.fetchPresetBands(7)).value;
        QVERIFY(preset);
        // The streamer sent a single band holding only a gain; the read fills the list up to ten.
        QCOMPARE(preset->size(), 10);
        // Band 1 takes the gain of 4 that was sent and gets its id and its 31 Hz from the
        // defaults. Band 2 was not sent at all and is the plain default at 62 Hz.
        QCOMPARE(preset->at(0), (HwEqBand{.id = 1, .freq = 31, .gain = 4}));
        QCOMPARE(preset->at(1), (HwEqBand{.id = 2, .freq = 62}));
        QCOMPARE(rig.receivedJson(u"/remote_equalizer_hw_get"_s).value("type", 0), 4);
    }

    void resetMakesSixBandsFlat()
    {
        EqualizerRig rig;
        QCOMPARE(*run(rig.eq.resetGains()).value, true);
        QStringList expected;
        // One write for each band from 0 to 5. Comparing lists fixes the order as well as the
        // number of requests.
        for (int band = 0; band < 6; ++band)
            expected.append(ProcessStreamerRig::compact(
                qPrintable(u"{\"hzType\":%1,\"value\":0,\"type\":2}"_s.arg(band))));
        QCOMPARE(rig.streamer.bodiesTo(u"/remote_equalizer_set"_s), expected);
        // A reset raises the overlay, unlike a single setGain, and the count does not go above one
        // although six requests are sent.
        QCOMPARE(rig.peakBusy, 1);
    }

    void resetStopsAtTheFirstFailure()
    {
        EqualizerRig rig;
        // The third request is the one for band 2. The two before it were accepted, and those for
        // bands 3 to 5 must not go out.
        rig.failNth(u"/remote_equalizer_set"_s, 3);
        QCOMPARE(*run(rig.eq.resetGains()).value, false);
        QCOMPARE(rig.streamer.fake.requestsTo(u"/remote_equalizer_set"_s).size(), 3);
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    // Case and a trailing blank do not matter, and neither does a missing final A: "tk721 " counts
    // as supported. TK720 differs in the last digit and does not.
    void supportedModel_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("supported");
        QTest::addRow("TK721A") << u"TK721A"_s << true;
        QTest::addRow("tk721 with a blank") << u"tk721 "_s << true;
        QTest::addRow("TK720") << u"TK720"_s << false;
        QTest::addRow("unknown") << u"XYZ"_s << false;
    }

    void supportedModel()
    {
        QFETCH(QString, type);
        QFETCH(bool, supported);
        EqualizerRig rig;
        rig.connection.type = type;
        QCOMPARE(rig.hw.isSupportedDevice(), supported);
        // The task carries no result, so this only shows that it ran to its end, which it does for
        // an unsupported model too.
        QVERIFY(run(rig.hw.runInitOnce()).value);
        QCOMPARE(rig.hwApplies(), supported ? 1 : 0);
        if (supported)
            QCOMPARE(rig.streamer.bodiesTo(u"/remote_equalizer_hw_apply"_s),
                QStringList{ProcessStreamerRig::compact(R"({"type":3})")});
    }

    // Offline at start-up leaves the INIT due; once sent, never again in this run.
    void initIsSentOncePerRun()
    {
        EqualizerRig rig;
        rig.connection.type = u"TK721A"_s;
        // Kept so that the same streamer, model included, can come back after the offline call.
        const DeviceConnection online = rig.connection;
        rig.connection = {};
        QVERIFY(run(rig.hw.runInitOnce()).value);
        // Without a streamer the INIT is not marked as handled, so the next call may still send
        // it.
        QCOMPARE(rig.hw.initHandled(), false);
        rig.connection = online;
        QVERIFY(run(rig.hw.runInitOnce()).value);
        QVERIFY(run(rig.hw.runInitOnce()).value);
        QCOMPARE(rig.hwApplies(), 1);
        // The INIT runs in the background as far as the user is concerned: it never raises the
        // overlay.
        QCOMPARE(rig.peakBusy, 0);
    }

    // A first streamer of another model uses up the run's INIT.
    void unsupportedFirstStreamerUsesTheInit()
    {
        EqualizerRig rig;
        rig.connection.type = u"TK720"_s;
        QVERIFY(run(rig.hw.runInitOnce()).value);
        // The model is supported from here on, but the first call has already used up the INIT, so
        // the second sends nothing.
        rig.connection.type = u"TK721A"_s;
        QVERIFY(run(rig.hw.runInitOnce()).value);
        QCOMPARE(rig.hwApplies(), 0);
    }

    // Two calls in quick succession: the second does not wait for the first to send one too.
    void concurrentInitSendsOne()
    {
        EqualizerRig rig;
        rig.connection.type = u"TK721A"_s;
        // Runs until it has to wait for the streamer, so the second call finds it in flight. The
        // INIT must be claimed before that wait; if it were marked only after the answer, the
        // second call would find it still due.
        QCoro::Task<> first = rig.hw.runInitOnce();
        QCoro::Task<> second = rig.hw.runInitOnce();
        QVERIFY(run(std::move(first)).value);
        QVERIFY(run(std::move(second)).value);
        QCOMPARE(rig.hwApplies(), 1);
    }

    void failedInitIsLoggedAndNotRetried()
    {
        // Declared before the rig, so it is in place before the use case runs and is destroyed
        // after the rig.
        CapturedLog log;
        EqualizerRig rig;
        rig.connection.type = u"TK721A"_s;
        rig.state().hwRefusal = 500;
        QVERIFY(run(rig.hw.runInitOnce()).value);
        QVERIFY(run(rig.hw.runInitOnce()).value);
        // Two calls but one request: an INIT that was sent and refused counts as handled, in
        // contrast to one that could not be sent for lack of a streamer.
        QCOMPARE(rig.hwApplies(), 1);
        // The line names the streamer's address and must appear once, so the second call may not
        // log the failure again.
        QCOMPARE(
            log.count(u"[HwEQ] INIT failed ip="_s + rig.streamer.fake.address().toString()), 1);
    }
};

} // namespace orvia::test

using orvia::test::EqualizerUseCasesTest;
ORVIA_TEST(EqualizerUseCasesTest)
#include "equalizer_use_cases_test.moc"

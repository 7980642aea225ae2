/*
 * Checks the software and hardware equaliser services against a fake streamer, from the exact
 * request bodies to the reading of answers and the log lines. The software equaliser shares one
 * read path and one write path, and the hardware one adds a third path for apply; a type number in
 * the body selects the operation. State tests write through a service and read the fake's stored
 * values back, while table tests replace an endpoint's answer to cover wrapped, flat, refused and
 * malformed replies. Every test makes a rig of its own, so the stored state starts anew.
 */
#include "control_test_support.h"
#include "log_rules.h"
#include "services/streamer/orvia_equalizer_dio_service.h"
#include "services/streamer/orvia_hw_equalizer_dio_service.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace control_test_support;

// The streamer's software equaliser and its hardware equaliser with the DSP chain.
class EqualizerServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestsCarryTheirBodies_data()
    {
        addRequestColumns();
        using Rig = ControlRig;
        using E = OrviaEqualizerDioService;
        // The meaning of type depends on the path. On the read path 0 is the toggle and 1 the
        // gains, on the write path 0 carries the enable switch and 1 the mode, so the numbers
        // cannot be shared between the two.
        const QString get = u"/remote_equalizer_get"_s;
        const QString set = u"/remote_equalizer_set"_s;
        addRequestRow(
            "toggle read", [](Rig &r) { return discard(r.service<E>().fetchToggle(r.base())); },
            "POST", get, sq("{'type':0}"));
        addRequestRow(
            "gain read", [](Rig &r) { return discard(r.service<E>().fetchGain(r.base(), 4)); },
            "POST", get, sq("{'eqMode':4,'type':1}"));
        addRequestRow(
            "frequency read", [](Rig &r) { return discard(r.service<E>().fetchFreq(r.base(), 4)); },
            "POST", get, sq("{'eqMode':4,'type':2}"));
        addRequestRow(
            "width read", [](Rig &r) { return discard(r.service<E>().fetchWidth(r.base(), 4)); },
            "POST", get, sq("{'eqMode':4,'type':3}"));
        addRequestRow(
            "visibility read",
            [](Rig &r) { return discard(r.service<E>().fetchVisibility(r.base())); }, "POST", get,
            sq("{'type':4}"));
        // The software equaliser sends its switch as the number 0 or 1, while the hardware one
        // below sends a JSON boolean.
        addRequestRow(
            "enable", [](Rig &r) { return r.service<E>().setEnable(r.base(), false); }, "POST", set,
            sq("{'enable':0,'type':0}"));
        addRequestRow(
            "mode", [](Rig &r) { return r.service<E>().selectMode(r.base(), 3); }, "POST", set,
            sq("{'eqMode':3,'type':1,'isModeSave':true}"));
        // The service passes the value on as given. How the streamer turns it into a slider
        // position is shown in gainsAreStoredAndReadBack.
        addRequestRow(
            "one gain", [](Rig &r) { return r.service<E>().setGain(r.base(), 2, 14); }, "POST", set,
            sq("{'hzType':2,'value':14,'type':2}"));
        // There are five frequencies and five widths but six gains. Widths are reals and whole
        // ones are written with a fraction, 2.0 and not 2, so the expected text has to do the
        // same.
        addRequestRow(
            "all bands",
            [](Rig &r) {
                return r.service<E>().saveExplicit(
                    r.base(), {1, 2, 3, 4, 5}, {1.5, 2, 2, 2, 2}, 11, {10, 11, 12, 13, 14, 15});
            },
            "POST", set,
            sq("{'bandFreqArr':[1,2,3,4,5],'bandWidthArr':[1.5,2.0,2.0,2.0,2.0],'eqMode':11,"
               "'gainValue':[10,11,12,13,14,15],'type':3}"));
        // Frequencies and widths that are merely heard carry isSave false and have types of their
        // own, 6 and 7. The flag is what keeps them from replacing the stored bands.
        addRequestRow(
            "frequencies heard",
            [](Rig &r) {
                return r.service<E>().pushFreq(r.base(), 11, {1, 2, 3, 4, 5});
            },
            "POST", set, sq("{'eqMode':11,'bandFreqArr':[1,2,3,4,5],'isSave':false,'type':6}"));
        addRequestRow(
            "widths heard",
            [](Rig &r) {
                return r.service<E>().pushWidth(r.base(), 11, {2.5, 2, 2, 2, 2});
            },
            "POST", set,
            sq("{'eqMode':11,'bandWidthArr':[2.5,2.0,2.0,2.0,2.0],'isSave':false,'type':7}"));
        // This takes the same arguments as saveExplicit but sends type 0, the number the enable
        // switch uses, together with isSave and isModeSave. The other keys therefore matter as
        // much as the type.
        addRequestRow(
            "preset save",
            [](Rig &r) {
                return r.service<E>().savePreset(
                    r.base(), {1, 2, 3, 4, 5}, {2, 2, 2, 2, 2}, 11, {10, 10, 10, 10, 10, 12});
            },
            "POST", set,
            sq("{'eqMode':11,'bandFreqArr':[1,2,3,4,5],'bandWidthArr':[2.0,2.0,2.0,2.0,2.0],"
               "'gainValue':[10,10,10,10,10,12],'isSave':true,'type':0,'isModeSave':true}"));
        using H = OrviaHwEqualizerDioService;
        const QString hwGet = u"/remote_equalizer_hw_get"_s;
        const QString hwSet = u"/remote_equalizer_hw_set"_s;
        addRequestRow(
            "hardware enable read",
            [](Rig &r) { return discard(r.service<H>().fetchEnable(r.base())); }, "POST", hwGet,
            sq("{'type':0}"));
        addRequestRow(
            "DSP read", [](Rig &r) { return discard(r.service<H>().fetchDspEnable(r.base())); },
            "POST", hwGet, sq("{'type':1}"));
        addRequestRow(
            "advanced read", [](Rig &r) { return discard(r.service<H>().fetchAdvanced(r.base())); },
            "POST", hwGet, sq("{'type':2}"));
        addRequestRow(
            "bands read", [](Rig &r) { return discard(r.service<H>().fetchBands(r.base())); },
            "POST", hwGet, sq("{'type':3}"));
        addRequestRow(
            "preset read",
            [](Rig &r) { return discard(r.service<H>().fetchPresetDetail(r.base(), 5)); }, "POST",
            hwGet, sq("{'type':4,'presetIndex':5}"));
        addRequestRow(
            "hardware enable", [](Rig &r) { return r.service<H>().setEnable(r.base(), true); },
            "POST", hwSet, sq("{'type':0,'enable':true}"));
        // The switch for the DSP goes out as the number it was given, not as a boolean like the
        // hardware enable above.
        addRequestRow(
            "DSP enable", [](Rig &r) { return r.service<H>().setDspEnable(r.base(), 1); }, "POST",
            hwSet, sq("{'type':1,'dspEnable':1}"));
        addRequestRow(
            "preset choice", [](Rig &r) { return r.service<H>().setPreset(r.base(), 2); }, "POST",
            hwSet, sq("{'type':3,'presetIndex':2}"));
        // Choosing a preset and storing custom bands both use type 3; the bands key makes the
        // difference. Note the argument order, with the bands before the preset index.
        addRequestRow(
            "custom bands",
            [](Rig &r) {
                return r.service<H>().setCustomBands(r.base(), Json::array({Json{{"gain", 1}}}), 8);
            },
            "POST", hwSet, sq("{'type':3,'presetIndex':8,'bands':[{'gain':1}]}"));
        addRequestRow(
            "apply: the body as given",
            [](Rig &r) {
                return r.service<H>().apply(r.base(), Json{{"type", 2}});
            },
            "POST", u"/remote_equalizer_hw_apply"_s, sq("{'type':2}"));
    }
    void requestsCarryTheirBodies() { checkRequestRow(); }

    // Six gains, five frequencies and five widths are stored under mode 7 and read back one kind
    // at a time. The order counts: setGain names no mode, so it relies on the preset save having
    // made 7 the current one.
    void gainsAreStoredAndReadBack()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &eq = rig.service<OrviaEqualizerDioService>();
        QVERIFY(!run(eq.savePreset(rig.base(), {5, 25, 45, 65, 85}, {1, 2, 3, 2, 1}, 7,
                         {10, 12, 14, 10, 8, 6}))
                     .failed());
        // A gain goes as its offset from flat; reads give slider positions, flat at 10.
        QVERIFY(!run(eq.setGain(rig.base(), 1, 9)).failed());
        QVERIFY(!run(eq.setEnable(rig.base(), true)).failed());
        // No mode was selected explicitly, so the 7 read here comes from savePreset.
        QCOMPARE(*run(eq.fetchToggle(rig.base())).value, (EqualizerToggleData{true, 7}));
        // Band 1 was saved as 12 and then set with offset 9. The result is 10 + 9 = 19 and not 12
        // + 9 = 21: the offset counts from flat and replaces the old gain.
        QCOMPARE(
            run(eq.fetchGain(rig.base(), 7)).value->gainValue, (QList<int>{10, 19, 14, 10, 8, 6}));
        QCOMPARE(
            run(eq.fetchFreq(rig.base(), 7)).value->bandFreqArr, (QList<int>{5, 25, 45, 65, 85}));
        QCOMPARE(
            run(eq.fetchWidth(rig.base(), 7)).value->bandWidthArr, (QList<double>{1, 2, 3, 2, 1}));
        // Heard only: the stored bands stay.
        QVERIFY(!run(eq.pushFreq(rig.base(), 7, {0, 0, 0, 0, 0})).failed());
        QCOMPARE(
            run(eq.fetchFreq(rig.base(), 7)).value->bandFreqArr, (QList<int>{5, 25, 45, 65, 85}));
        // Visibility is changed directly in the fake's state, so this checks the read alone.
        rig.state().eqVisible = false;
        QVERIFY(!run(eq.fetchVisibility(rig.base())).value->isVisible);
    }

    // Some firmware answers the reads flat. Reading that as "nothing" gave the default gains,
    // which the next save wrote over the streamer's real ones.
    void flatAnswersAreRead()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        // The fake is switched to answers without a data wrapper. The gains are set unevenly so
        // that a fallback to default values would show up in the comparison, and the toggle is
        // read in the same form.
        rig.state().eqFlatAnswers = true;
        rig.state().eqGains[3] = {10, 4, 6, 8, 12, 16};
        rig.state().eqEnabled = true;
        rig.state().eqMode = 3;
        auto &eq = rig.service<OrviaEqualizerDioService>();
        QCOMPARE(
            run(eq.fetchGain(rig.base(), 3)).value->gainValue, (QList<int>{10, 4, 6, 8, 12, 16}));
        QCOMPARE(*run(eq.fetchToggle(rig.base())).value, (EqualizerToggleData{true, 3}));
    }

    void equalizerAnswerForms_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<int>>("gains");
        QTest::addRow("wrapped") << sq("{'data':{'gainValue':[10,1,2,3,4,5]}}")
                                 << QList<int>{10, 1, 2, 3, 4, 5};
        QTest::addRow("flat") << sq("{'gainValue':[10,1,2,3,4,5]}")
                              << QList<int>{10, 1, 2, 3, 4, 5};
        // A data key that holds no object is passed over, and the keys beside it are used.
        QTest::addRow("data of another kind: the reply")
            << sq("{'data':'x','gainValue':[10,1,2,3,4,5]}") << QList<int>{10, 1, 2, 3, 4, 5};
        // Neither a list nor an empty body makes the read fail. The expected gains come from a
        // default EqualizerGainData, so these rows follow the defaults rather than fixing their
        // values.
        QTest::addRow("a list: defaults") << sq("[1,2]") << EqualizerGainData{}.gainValue;
        QTest::addRow("empty: defaults") << QByteArray() << EqualizerGainData{}.gainValue;
    }
    void equalizerAnswerForms()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QList<int>, gains);
        ControlRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.route(streamer_port::Control, "POST", u"/remote_equalizer_get"_s,
            TestHttpServer::reply(200, answer, "application/json"));
        const auto read = run(rig.service<OrviaEqualizerDioService>().fetchGain(rig.base(), 0));
        QVERIFY2(!read.failed(), qPrintable(errorText(read)));
        QCOMPARE(read.value->gainValue, gains);
    }

    // A hardware read can succeed and still hold nothing, which is why the enable column is
    // optional: no value means that the streamer gave no usable answer, which is different from
    // off. The bands column holds the JSON expected from fetchBands, empty if there is none.
    void hardwareReads_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<std::optional<bool>>("enable");
        QTest::addColumn<QByteArray>("bands");
        // The code in the body overrules the rest: with 404, enable is ignored although it is
        // true. The HTTP status is still 200, so the read counts as successful but empty.
        QTest::addRow("refused code")
            << sq("{'code':404,'enable':true}") << std::optional<bool>() << QByteArray();
        QTest::addRow("the text 1")
            << sq("{'enable':'1'}") << std::optional(true) << sq("{'enable':'1'}");
        // The code may be the text '200' as well. With a data object, fetchBands returns that
        // inner object alone, without the code.
        QTest::addRow("inside data, 0") << sq("{'code':'200','data':{'enable':0}}")
                                        << std::optional(false) << sq("{'enable':0}");
        // Here 'yes' is not taken as a flag, though the text '1' above is. The reply itself
        // remains usable, so fetchBands still returns it whole.
        QTest::addRow("a word is no flag")
            << sq("{'enable':'yes'}") << std::optional<bool>() << sq("{'enable':'yes'}");
        // Without a data object the reply itself is the result, and so the code stays in it.
        QTest::addRow("code 200 as a number")
            << sq("{'code':200,'enable':false}") << std::optional(false)
            << sq("{'code':200,'enable':false}");
        QTest::addRow("a list") << sq("[true]") << std::optional<bool>() << QByteArray();
    }
    void hardwareReads()
    {
        QFETCH(QByteArray, answer);
        QFETCH(std::optional<bool>, enable);
        QFETCH(QByteArray, bands);
        ControlRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.route(streamer_port::Control, "POST", u"/remote_equalizer_hw_get"_s,
            TestHttpServer::reply(200, answer, "application/json"));
        auto &hw = rig.service<OrviaHwEqualizerDioService>();
        const auto read = run(hw.fetchEnable(rig.base()));
        QVERIFY2(!read.failed(), qPrintable(errorText(read)));
        QCOMPARE(*read.value, enable);
        const auto whole = run(hw.fetchBands(rig.base()));
        // Two layers are unwrapped: the value of the result and the optional inside it. A read
        // that holds nothing is turned into an empty byte array so that it can be compared with
        // the column.
        QCOMPARE(whole.value->has_value() ? toJsonBytes(**whole.value) : QByteArray(), bands);
    }

    // The HTTP status is 200 in all rows; success is decided by the code in the body. An empty
    // error column stands for success.
    void hardwareWriteCodes_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");
        QTest::addRow("text 200") << sq("{'code':'200'}") << QString();
        QTest::addRow("number 200") << sq("{'code':200}") << QString();
        // A reply without a code is accepted, and the two rows below show the same for an empty
        // body and a list. A write is refused just when a code is there and is not 200.
        QTest::addRow("no code") << sq("{}") << QString();
        QTest::addRow("empty") << QByteArray() << QString();
        QTest::addRow("a list") << sq("[1]") << QString();
        QTest::addRow("500") << sq("{'code':500}") << u"HW EQ command failed: 500"_s;
        // Even 201 is an error: the comparison is with 200 itself, not with the range of HTTP
        // success codes.
        QTest::addRow("text 201") << sq("{'code':'201'}") << u"HW EQ command failed: 201"_s;
    }
    void hardwareWriteCodes()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        ControlRig rig;
        QVERIFY(rig.rig.started);
        for (const QString &path : {u"/remote_equalizer_hw_set"_s, u"/remote_equalizer_hw_apply"_s})
            rig.rig.fake.route(streamer_port::Control, "POST", path,
                TestHttpServer::reply(200, answer, "application/json"));
        auto &hw = rig.service<OrviaHwEqualizerDioService>();
        const auto written = run(hw.setPreset(rig.base(), 1));
        QCOMPARE(errorText(written), error);
        // A refusal has a type of its own, so callers can tell it apart without parsing the
        // message. On success errorAs gives nothing.
        QCOMPARE(bool(written.errorAs<HwEqualizerCommandError>()), !error.isEmpty());
        QCOMPARE(errorText(run(hw.apply(rig.base(), Json{{"type", 1}}))), error);
    }

    void hardwareStateFollowsTheCommands()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &hw = rig.service<OrviaHwEqualizerDioService>();
        QVERIFY(!run(hw.setEnable(rig.base(), false)).failed());
        // The inner optional has to be present and false; an empty one would mean that the state
        // is unknown.
        QCOMPARE(*run(hw.fetchEnable(rig.base())).value, std::optional(false));
        // The value is passed as the text "1" this time, and the read still gives true.
        QVERIFY(!run(hw.setDspEnable(rig.base(), "1")).failed());
        QCOMPARE(*run(hw.fetchDspEnable(rig.base())).value, std::optional(true));
        const Json chain{{"type", 2}, {"balance", {{"left", 1}}}, {"gain", Json::object()}};
        QVERIFY(!run(hw.set(rig.base(), chain)).failed());
        QCOMPARE(toJsonBytes((**run(hw.fetchAdvanced(rig.base())).value)["balance"]["left"]),
            toJsonBytes(Json(1)));
        // The array holds bare numbers instead of band objects, and they come back unchanged under
        // preset 4. The same write also makes 4 the current preset, which the presetIndex in the
        // bands read shows.
        QVERIFY(!run(hw.setCustomBands(rig.base(), Json::array({1, 2}), 4)).failed());
        QCOMPARE(toJsonBytes((**run(hw.fetchPresetDetail(rig.base(), 4)).value)["bands"]),
            toJsonBytes(Json(Json::array({1, 2}))));
        QCOMPARE(toJsonBytes((**run(hw.fetchBands(rig.base())).value)["presetIndex"]),
            toJsonBytes(Json(4)));
        // The refusal is set at the end because the commands above need the fake to accept them.
        // With code 503 apply reports an error, and hwApplies stays at 0 because the refused
        // command is not counted.
        rig.state().hwRefusal = 503;
        QCOMPARE(errorText(run(hw.apply(rig.base(), Json{{"type", 3}}))),
            u"HW EQ command failed: 503"_s);
        QCOMPARE(rig.state().hwApplies, 0);
    }

    // The operation's name in the log depends on the type in the body: 3 is logged as INIT, 1 as
    // APPLY.
    void exchangesAreLogged_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("operation");
        QTest::addRow("initialise") << 3 << u"INIT"_s;
        QTest::addRow("apply") << 1 << u"APPLY"_s;
    }
    void exchangesAreLogged()
    {
        QFETCH(int, type);
        QFETCH(QString, operation);
        ControlRig rig;
        QVERIFY(rig.rig.started);
        // For type 3 this gives [HwEQ] INIT {"type":3}, with the body as compact JSON. The line
        // after the exchange repeats it and adds the status.
        const QString line
            = u"[HwEQ] "_s + operation + u" {\"type\":"_s + QString::number(type) + u'}';
        // The category has to be enabled before the call. The object is named because a temporary
        // would be destroyed at the end of this statement.
        const LogRules equalizerLines(u"orvia.equalizer.info=true"_s);
        // ignoreMessage also sets an expectation: the test fails if a line announced this way does
        // not appear. Both have to be registered before apply runs. They are passed as UTF-8
        // because the second one contains an arrow.
        QTest::ignoreMessage(QtInfoMsg, line.toUtf8().constData());
        QTest::ignoreMessage(QtInfoMsg, (line + u" → 200"_s).toUtf8().constData());
        QVERIFY(
            !run(rig.service<OrviaHwEqualizerDioService>().apply(rig.base(), Json{{"type", type}}))
                 .failed());
    }
};

} // namespace orvia::test

using orvia::test::EqualizerServicesTest;
ORVIA_TEST(EqualizerServicesTest)
#include "equalizer_services_test.moc"

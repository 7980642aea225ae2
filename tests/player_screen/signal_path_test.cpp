/*
 * Follows a signal path answer from its JSON to the dialog. The first tests cover the number
 * formats and the equaliser and DSP texts alone, rows() then takes whole answers through
 * signalPathDataFromResponse, signalPathRows and SignalPathRowModel, and the last test loads the
 * dialog's QML on such a model. Most expected texts are translation keys, so a translator must be
 * installed only while the last test builds its rows.
 */
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/now_playing/bloc/playing_signal_path.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Without a translator the texts are their keys, which is what these cases compare.
namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Reduces the rows to their labels, in order, so one list comparison checks which rows exist and
// where they stand.
QStringList labels(const QList<SignalPathRow> &rows)
{
    QStringList out;
    for (const SignalPathRow &row : rows)
        out.append(row.label);
    return out;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class SignalPathTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbers_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("num");
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("freq");

        QTest::addRow("whole") << 100.0 << u"100"_s << u"+100 dB"_s << u"100Hz"_s;
        // Zero takes the plus sign in the dB form, while the plain number and the frequency have
        // no plus at all.
        QTest::addRow("zero is plus") << 0.0 << u"0"_s << u"+0 dB"_s << u"0Hz"_s;
        QTest::addRow("negative") << -4.0 << u"-4"_s << u"-4 dB"_s << u"-4Hz"_s;
        QTest::addRow("one decimal") << 2.5 << u"2.5"_s << u"+2.5 dB"_s << u"2.5Hz"_s;
        // 0.66 becomes 0.7 in all three forms, so the rounding is shared and not special to one
        // unit.
        QTest::addRow("rounded to one decimal") << 0.66 << u"0.7"_s << u"+0.7 dB"_s << u"0.7Hz"_s;
        // Only the frequency changes unit: 1500 / 1000 gives 1.5kHz, while the dB form keeps the
        // full 1500.
        QTest::addRow("kilohertz") << 1500.0 << u"1500"_s << u"+1500 dB"_s << u"1.5kHz"_s;
        // The limit itself already counts as kilohertz, and a whole result has no decimal: 1kHz,
        // not 1.0kHz.
        QTest::addRow("exactly 1000") << 1000.0 << u"1000"_s << u"+1000 dB"_s << u"1kHz"_s;
    }
    void numbers()
    {
        QFETCH(double, x);
        QFETCH(QString, num);
        QFETCH(QString, db);
        QFETCH(QString, freq);
        QCOMPARE(signalPathNum(x), num);
        QCOMPARE(signalPathDb(x), db);
        QCOMPARE(signalPathFreq(x), freq);
    }

    void equaliser_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");

        QTest::addRow("absent") << QByteArray() << QString();
        // A band's number is its place in the list, counted from 1, so the disabled second band
        // leaves a gap instead of moving B3 up. A missing gain reads as +0 dB.
        QTest::addRow("second of three disabled: B1 and B3")
            << R"({"bands":[{"isEnabled":true,"freq":100},{"isEnabled":false,"freq":200},
                 {"isEnabled":true,"freq":300}]})"_ba
            << u"B1  100Hz  +0 dB\nB3  300Hz  +0 dB"_s;
        // Type 3 is peaking, the filter that goes unnamed, and a q of 1 is left out as well.
        QTest::addRow("peaking with q 1: no filter, no quality")
            << R"({"bands":[{"isEnabled":true,"freq":1500,"gain":2.5,"q":1,"type":3}]})"_ba
            << u"B1  1.5kHz  +2.5 dB"_s;
        QTest::addRow("low shelf with a quality")
            << R"({"bands":[{"isEnabled":true,"freq":100,"gain":-4,"q":0.7,"type":6}]})"_ba
            << u"B1  100Hz  -4 dB  hw_eq_filter_low_shelf  Q0.7"_s;
        QTest::addRow("type outside the table reads as peaking")
            << R"({"bands":[{"isEnabled":true,"freq":50,"type":9}]})"_ba << u"B1  50Hz  +0 dB"_s;
        // The number 1 is not accepted as true, and the text "x" is no band. Both still use up a
        // place, so the first band shown is B3.
        QTest::addRow("isEnabled must be the flag true")
            << R"({"bands":[{"isEnabled":1,"freq":50},"x",{"isEnabled":true,"freq":60}]})"_ba
            << u"B3  60Hz  +0 dB"_s;
        // The preset name has its own line above the bands. Type 0 is a real filter, low pass, and
        // must not be taken for a missing type.
        QTest::addRow("preset name first")
            << R"({"presetIndex":2,"bands":[{"isEnabled":true,"freq":60,"type":0}]})"_ba
            << u"hw_eq_preset_hiphop\nB1  60Hz  +0 dB  hw_eq_filter_low_pass"_s;
        QTest::addRow("preset alone, no bands")
            << R"({"presetIndex":8})"_ba << u"hw_eq_preset_rock"_s;
        // The user slots follow the named presets in the same numbering, and index 11 is the third
        // of them.
        QTest::addRow("user slot 11") << R"({"presetIndex":11})"_ba << u"hw_eq_preset_custom_3"_s;
        QTest::addRow("preset 0 is pop, not absent")
            << R"({"presetIndex":0})"_ba << u"hw_eq_preset_pop"_s;
        QTest::addRow("a number past the table: basic")
            << R"({"presetIndex":14})"_ba << u"hw_eq_preset_basic"_s;
        QTest::addRow("a negative number: basic")
            << R"({"presetIndex":-1})"_ba << u"hw_eq_preset_basic"_s;
        QTest::addRow("a fraction: basic")
            << R"({"presetIndex":2.5})"_ba << u"hw_eq_preset_basic"_s;
        // 1e20 is a whole number but has no int value, and converting such a double to int is
        // undefined behaviour in C++.
        QTest::addRow("a number too large for an int: basic")
            << R"({"presetIndex":1e20})"_ba << u"hw_eq_preset_basic"_s;
        // Text differs from a number that fits no preset: it gives no preset line at all, where a
        // bad number gives the basic name.
        QTest::addRow("a text index is no number: no name")
            << R"({"presetIndex":"8","bands":[{"isEnabled":true,"freq":60}]})"_ba
            << u"B1  60Hz  +0 dB"_s;
        QTest::addRow("empty object") << "{}"_ba << QString();
    }
    void equaliser()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        // An empty row stands for a setting that is absent, which is not the same input as the
        // empty object {}, although both are expected to give empty text.
        const std::optional<Json> value = json.isEmpty() ? std::nullopt : parseJson(json);
        QCOMPARE(signalPathHwEqText(value), text);
    }

    void dsp_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");

        // The JSON starts with agl, yet the expected text starts with balance: the order of the
        // lines is fixed and does not follow the answer. The text "2" in d2 is read as a number,
        // like its neighbours.
        QTest::addRow("all enabled, in order")
            << R"({"agl":{"isEnabled":true,"th":-3},"dcBlock":{"isEnabled":true,"value":20},
                 "gain":{"isEnabled":true,"value":-1.5},"balance":{"isEnabled":true,"value":2},
                 "drc":{"isEnabled":true,"d1":1,"d2":"2","r1":3.5,"r2":4,"o1":5,"o2":6}})"_ba
            << u"hw_eq_balance  2\nhw_eq_gain  -1.5 dB\nhw_eq_dc_block  20 Hz\n"
               u"hw_eq_drc  d1 1  d2 2  r1 3.5  r2 4  o1 5  o2 6\nhw_eq_agl  -3 dBFS"_s;
        // An enabled setting keeps its line even when its value cannot be read; only the value is
        // dropped.
        QTest::addRow("balance without a number: the label alone")
            << R"({"balance":{"isEnabled":true,"value":"x"}})"_ba << u"hw_eq_balance"_s;
        // The agl has no isEnabled at all, and that counts as disabled, just like false.
        QTest::addRow("disabled settings drop out")
            << R"({"gain":{"isEnabled":false,"value":3},"agl":{"th":1}})"_ba << QString();
        QTest::addRow("absent") << QByteArray() << QString();
    }
    void dsp()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        const std::optional<Json> value = json.isEmpty() ? std::nullopt : parseJson(json);
        QCOMPARE(signalPathHwSettingText(value), text);
    }

    void rows_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QStringList>("tempArr");
        QTest::addColumn<bool>("dlna");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("sourceIcon");

        const QStringList three{u"source"_s, u"ORVIA TK720"_s, u"output"_s};
        // The answer's own play type, TIDAL, picks the source icon, not the current MUSIC. An
        // empty hwEqBand object adds no row.
        QTest::addRow("neither equaliser nor dsp: three rows")
            << R"({"item":{"source":"Tidal","playType":"TIDAL","hwEqBand":{}}})"_ba << u"TK720"_s
            << u"MUSIC"_s << QStringList{} << false << three << u"signal_ico18.png"_s;
        QTest::addRow("dsp only: four rows")
            << R"({"item":{"playType":"MUSIC","hwEqBand":{},
                 "hwSetting":{"gain":{"isEnabled":true,"value":1}}}})"_ba
            << u"TK720"_s << u"MUSIC"_s << QStringList{} << false
            << QStringList{u"source"_s, u"ORVIA TK720"_s, u"hw_eq_dsp"_s, u"output"_s}
            << u"signal_ico1.png"_s;
        // The gain has no value but is enabled, which is enough for a DSP row. The answer names no
        // play type, so the icon comes from the current MUSIC.
        QTest::addRow("all five") << R"({"item":{"hwEqBand":{"bands":[{"isEnabled":true,"freq":1}]},
                 "hwSetting":{"gain":{"isEnabled":true}}}})"_ba
                                  << u"TK720"_s << u"MUSIC"_s << QStringList{} << false
                                  << QStringList{u"source"_s, u"ORVIA TK720"_s, u"equalizer"_s,
                                         u"hw_eq_dsp"_s, u"output"_s}
                                  << u"signal_ico1.png"_s;
        QTest::addRow("no device type: ORVIA; no play type: the current one")
            << R"({"item":{}})"_ba << QString() << u"RADIO"_s << QStringList{} << false
            << QStringList{u"source"_s, u"ORVIA"_s, u"output"_s} << u"signal_ico15.png"_s;
        QTest::addRow("a preset alone: the equaliser row")
            << R"({"item":{"playType":"TIDAL","hwEqBand":{"presetIndex":3}}})"_ba << u"TK721A"_s
            << u"TIDAL"_s << QStringList{} << false
            << QStringList{u"source"_s, u"ORVIA TK721A"_s, u"equalizer"_s, u"output"_s}
            << u"signal_ico18.png"_s;
        // The play type is TIDAL in both places, yet the icon differs from the first row's: the
        // DLNA flag is stronger than either.
        QTest::addRow("dlna file whatever the play type")
            << R"({"item":{"playType":"TIDAL"}})"_ba << u"TK720"_s << u"TIDAL"_s << QStringList{}
            << true << three << u"signal_ico13.png"_s;
    }
    void rows()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, deviceType);
        QFETCH(QString, playType);
        QFETCH(QStringList, tempArr);
        QFETCH(bool, dlna);
        QFETCH(QStringList, labels);
        QFETCH(QString, sourceIcon);

        const std::optional<SignalPathData> data
            = signalPathDataFromResponse(parseJson(answer).value_or(Json()));
        // The optional is read just below, so a row whose answer gives no data has to stop here.
        QVERIFY(data);
        const QList<SignalPathRow> rows = signalPathRows(*data,
            {.deviceType = deviceType, .playType = playType, .tempArr = tempArr, .isDlna = dlna});
        // The qualified name is needed because the fetched variable labels hides the function of
        // the same name.
        QCOMPARE(orvia::test::labels(rows), labels);
        // Only the end of the icon's path is compared, so the folder is not part of the
        // expectation; a failure prints the full path.
        QVERIFY2(rows.first().icon.endsWith(sourceIcon), qPrintable(rows.first().icon));

        SignalPathRowModel model(rows);
        // The tester checks the model's general rules as soon as it is built and reports breaches
        // as test failures. It is declared after the model so that it is destroyed first.
        QAbstractItemModelTester tester(&model);
        QCOMPARE(model.rowCount(), rows.size());
        // Exactly the final row carries the last mark; these cases have at least three rows, so
        // the first must not.
        QCOMPARE(model.data(model.index(int(rows.size()) - 1), SignalPathRowModel::LastRole), true);
        QCOMPARE(model.data(model.index(0), SignalPathRowModel::LastRole), false);
    }

    // The dialog's texts are made in the user's language when it opens: the preset's name
    // above the bands.
    void dialogShowsThePresetName()
    {
        QmlScreenFixture screen(u"player_"_s);
        // The translator has to be in place before signalPathRows runs, because the labels and
        // texts are translated there.
        AppTranslator *english = installAppTranslations(nullptr, AppLocale(u"en"_s, u"US"_s));
        const std::optional<SignalPathData> data = signalPathDataFromResponse(
            parseJson(R"({"item":{"source":"Tidal","playType":"TIDAL","model":"FAKE-100",
                "output":"ANALOG","hwEqBand":{"presetIndex":8,"bands":[
                {"isEnabled":true,"freq":1500,"gain":2.5,"q":1,"type":3},
                {"isEnabled":true,"freq":100,"gain":-4,"q":0.7,"type":6}]},
                "hwSetting":{"gain":{"isEnabled":true,"value":-1.5}}}})"_ba)
                .value_or(Json()));
        QVERIFY(data);
        const QList<SignalPathRow> rows
            = signalPathRows(*data, {.deviceType = u"TK721A"_s, .playType = u"TIDAL"_s});
        // The rows already hold finished English text, so the translator can go before the dialog
        // loads, and later tests see plain keys again.
        QCoreApplication::removeTranslator(english);
        SignalPathRowModel model(rows);
        QQuickItem *content
            = screen.load(u"qrc:/Orvia/Features/NowPlaying/PlayingSignalPathDialogContent.qml"_s,
                {{u"rows"_s, QVariant::fromValue<QObject *>(&model)}}, QSize(420, 560));
        QVERIFY2(content, qPrintable(screen.errors));
        const QStringList texts = screen.visibleTexts();
        // The preset and the bands form one text item with line breaks, so the whole string must
        // match. The first band has type 3 and q 1 and shows neither; the second, with type 6 and
        // q 0.7, shows both.
        QVERIFY2(texts.contains(u"Rock\nB1  1.5kHz  +2.5 dB\nB2  100Hz  -4 dB  Low shelf  Q0.7"_s),
            qPrintable(texts.join(u" | ")));
        QVERIFY(texts.contains(u"Equalizer"_s));
        screen.grab(u"signal_path_preset"_s);
    }
};

ORVIA_TEST(SignalPathTest)

} // namespace orvia::test
#include "signal_path_test.moc"

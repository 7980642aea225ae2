/*
 * Checks how equaliser settings turn into the streamer's JSON and back. The reading tests feed
 * JSON to the readers and expect defaults wherever a value is missing or of the wrong type. The
 * writing tests compare exact JSON text, so key order and the form of numbers count. Patch tests
 * start from the default chain state, apply a patch to get the next state, and then write only the
 * groups the patch touched. The tests share no mutable state, so they can run in any order.
 */
#include "test_registry.h"
#include "usecases/hw_eq_bands.h"
#include "usecases/hw_eq_chain.h"

#include <QHash>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets a patch be stored in a test data column and fetched again. The macro must stand at global
// scope, hence the full name and the place before the test namespace.
Q_DECLARE_METATYPE(orvia::HwEqAdvancedPatch)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Only for literals known to be valid JSON, because the parse result is dereferenced without a
// check. Tests that need the optional itself call parseJson directly.
Json parsed(const char *text)
{
    return *parseJson(QByteArray(text));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The hardware equaliser's wire: bands, the preset read and the processing chain, as the
// streamer exchanges them.
class HwEqWireTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Always ten bands; what is missing or unusable takes the band's defaults.
    void apiBandsToUiPadsAndDefaults_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("position");
        QTest::addColumn<QByteArray>("band"); // enabled, type, freq, gain, q
        // The name goes through "%s" so that a percent sign in it would not be taken as a format.
        const auto row = [](const char *name, const char *list, int position, const char *band) {
            QTest::addRow("%s", name) << QByteArray(list) << position << QByteArray(band);
        };
        // Three entries leave seven bands to pad. The last one carries a gain of 30 and a Q of 12,
        // both beyond what a write lets through.
        const char *three = R"([{"isEnabled":true,"type":0,"freq":40,"gain":3.5,"q":2},)"
                            R"({"isEnabled":true,"type":6,"freq":90,"gain":-2,"q":0.7},)"
                            R"({"isEnabled":false,"type":7,"freq":9000,"gain":30,"q":12}])";
        row("a read entry", three, 0, "1 0 40 3.5 2");
        // Reading keeps what the streamer reports, so 30 and 12 survive here, while writing the
        // same values would give 24 and 10.
        row("gain and Q are not clamped on reading", three, 2, "0 7 9000 30 12");
        // Position 3 is the first one past the list. It gets the fourth band's own default
        // frequency of 250, with type 3, gain 0, Q 1 and the band off.
        row("padded after the list", three, 3, "0 3 250 0 1");
        row("padded to the tenth", three, 9, "0 3 16000 0 1");
        // The text "null" parses to a JSON null, so the reader receives a valid pointer to a value
        // that is no list. A null pointer is tested separately.
        row("no list", "null", 5, "0 3 1000 0 1");
        row("not a list", R"({"a":1})", 5, "0 3 1000 0 1");
        // Only the unusable field falls back: the frequency becomes the first band's 31, while the
        // band stays switched on as sent.
        row("frequency 0", R"([{"isEnabled":true,"freq":0}])", 0, "1 3 31 0 1");
        row("negative frequency", R"([{"isEnabled":true,"freq":-5}])", 0, "1 3 31 0 1");
        row("type 9", R"([{"type":9,"freq":50}])", 0, "0 3 50 0 1");
        row("type -1", R"([{"type":-1,"freq":50}])", 0, "0 3 50 0 1");
        // The type is truncated, not rounded, so 6.8 gives 6 and not 7.
        row("type cut to whole", R"([{"type":6.8,"freq":50}])", 0, "0 6 50 0 1");
        row("enabled as 1 is off", R"([{"isEnabled":1,"freq":50}])", 0, "0 3 50 0 1");
        // A bad entry keeps its place in the list. Band one takes its defaults, and the object
        // after it still belongs to band two instead of moving up.
        row("entry that is no object", R"([7, {"freq":80}])", 0, "0 3 31 0 1");
        row("next entry still read", R"([7, {"freq":80}])", 1, "0 3 80 0 1");
        row("text numbers are absent", R"([{"freq":"50","gain":"3","q":"2","type":"1"}])", 0,
            "0 3 31 0 1");
        row("null values are absent", R"([{"freq":null,"gain":null,"q":null}])", 0, "0 3 31 0 1");
    }

    // Checks the list's shape for every row, then one band in detail. The band is flattened to
    // text so that a single column can hold all five expected values.
    void apiBandsToUiPadsAndDefaults()
    {
        QFETCH(QByteArray, list);
        QFETCH(int, position);
        QFETCH(QByteArray, band);
        const Json json = *parseJson(list);
        const QList<HwEqBand> bands = apiBandsToUi(&json);
        QCOMPARE(bands.size(), 10);
        // Ids count from 1 while list positions count from 0.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(bands.at(i).id, i + 1);
        const HwEqBand &read = bands.at(position);
        // QByteArray::number writes a double in its short form, so 250.0 reads "250" and matches
        // the expected text. The switch and the type are cast to int to print as numbers.
        const QByteArray actual = QByteArray::number(int(read.enabled)) + ' '
            + QByteArray::number(int(read.type)) + ' ' + QByteArray::number(read.freq) + ' '
            + QByteArray::number(read.gain) + ' ' + QByteArray::number(read.q);
        QCOMPARE(actual, band);
    }

    void apiBandsToUiOfNothingIsFlat()
    {
        // A null pointer means there was no list at all; it must give the same ten flat bands as
        // an empty list.
        QCOMPARE(apiBandsToUi(nullptr), createFlatHwEqBands());
        const Json empty = Json::array();
        QCOMPARE(apiBandsToUi(&empty), createFlatHwEqBands());
    }

    // Written gain is clamped to ±24 and Q to 0.1..10; a clamped edge of 24 or 10 goes as an
    // integer, as the streamer expects; the frequency is always a real.
    void bandWriteClamps_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("q");
        QTest::addColumn<QString>("json");
        QTest::addRow("in range")
            << 3.5 << 1.2 << uR"({"isEnabled":true,"type":3,"freq":1000.0,"gain":3.5,"q":1.2})"_s;
        // 30 is cut to 24 and written without a decimal point, while 0.05 is raised to 0.1, which
        // stays a real.
        QTest::addRow("above")
            << 30.0 << 0.05 << uR"({"isEnabled":true,"type":3,"freq":1000.0,"gain":24,"q":0.1})"_s;
        QTest::addRow("below")
            << -30.0 << 12.0 << uR"({"isEnabled":true,"type":3,"freq":1000.0,"gain":-24,"q":10})"_s;
        // Values that already lie on the edge are not clamped, so they keep their real form: -24.0
        // here against -24 in the row above.
        QTest::addRow("edges as given")
            << -24.0 << 10.0
            << uR"({"isEnabled":true,"type":3,"freq":1000.0,"gain":-24.0,"q":10.0})"_s;
    }

    void bandWriteClamps()
    {
        QFETCH(double, gain);
        QFETCH(double, q);
        QFETCH(QString, json);
        // The type is left out, so its default goes out as 3. The id does not appear in the
        // written band.
        const Json list = uiBandsToApi(
            {HwEqBand{.id = 6, .enabled = true, .freq = 1000, .gain = gain, .q = q}});
        QCOMPARE(list.size(), std::size_t(1));
        // Comparing text keeps 24 and 24.0 apart, which is the point of the rows above.
        QCOMPARE(toJsonText(list.at(0)), json);
    }

    // The preset read: the selected preset's number, cut to its whole part, and the five user
    // slots' lists.
    void presetRead_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("presetIndex"); // -1: none
        QTest::addRow("selected preset") << R"({"presetIndex":9})"_ba << 9;
        QTest::addRow("a real is cut") << R"({"presetIndex":8.7})"_ba << 8;
        QTest::addRow("text is no number") << R"({"presetIndex":"8"})"_ba << -1;
        // A number that does not fit gives no preset at all instead of a wrapped or clamped one.
        QTest::addRow("too large for an int") << R"({"presetIndex":1e20})"_ba << -1;
        QTest::addRow("absent") << R"({})"_ba << -1;
    }

    void presetRead()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, presetIndex);
        const HwEqPresetRead read = HwEqPresetRead::fromPayload(parseJson(payload));
        // Absence is folded into -1 so that an int column can express it; a row expecting a real
        // preset must therefore not use -1.
        QCOMPARE(read.presetIndex.value_or(-1), presetIndex);
    }

    void presetReadSlots()
    {
        // The keys count from 1 and the slots from 0, so "custom2" lands in slot 1 and "custom4"
        // in slot 3. The one-entry list is padded to ten bands, the text in "custom4" gives flat
        // bands, and so does the absent "custom1".
        const HwEqPresetRead read = HwEqPresetRead::fromPayload(parsed(
            R"({"presetIndex":9,"custom2":[{"isEnabled":true,"freq":45,"gain":2}],"custom4":"x"})"));
        QCOMPARE(read.customBands.at(1).at(0).freq, 45.0);
        QCOMPARE(read.customBands.at(1).at(0).enabled, true);
        QCOMPARE(read.customBands.at(1).size(), 10);
        QCOMPARE(read.customBands.at(3), createFlatHwEqBands());
        QCOMPARE(read.customBands.at(0), createFlatHwEqBands());
        // A failed read: no preset, five flat slots.
        const HwEqPresetRead none = HwEqPresetRead::fromPayload(std::nullopt);
        QVERIFY(!none.presetIndex);
        for (const QList<HwEqBand> &slot : none.customBands)
            QCOMPARE(slot, createFlatHwEqBands());
    }

    // One band's live command names it by its place in the list.
    void bandCommand()
    {
        // The id 4 becomes bandIndex 3. The two "type" keys differ in meaning: the outer 1 marks
        // the command, and the inner 6 is the low shelf filter.
        const HwEqBand band{.id = 4,
            .enabled = true,
            .type = HwEqFilterType::lowShelf,
            .freq = 250,
            .gain = -3.5,
            .q = 0.7};
        QCOMPARE(toJsonText(hwEqBandCommand(band)),
            uR"({"type":1,"bandIndex":3,"band":{"isEnabled":true,"type":6,"freq":250.0,)"
            uR"("gain":-3.5,"q":0.7}})"_s);
    }

    // The chain object as streamers send it: grouped, with "enable", flat, with positive dBFS
    // levels, text numbers and values of the wrong type.
    void chainReading_data()
    {
        QTest::addColumn<QByteArray>("chain");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        // Switches are expected as 1 or 0 in the same column as the values.
        const auto row = [](const char *name, const char *chain, const char *field, double value) {
            QTest::addRow("%s", name) << QByteArray(chain) << QString::fromLatin1(field) << value;
        };
        row("grouped", R"({"gain":{"isEnabled":true,"value":-6}})", "gain on", 1);
        row("grouped value", R"({"gain":{"isEnabled":true,"value":-6}})", "gain", -6);
        row("enable for isEnabled", R"({"balance":{"enable":true,"value":0.3}})", "balance on", 1);
        row("enable's value", R"({"balance":{"enable":true,"value":0.3}})", "balance", 0.3);
        // Only a JSON true switches a group on. The object has no value either, so the next row
        // expects the default balance of 0.5.
        row("a number does not switch on", R"({"balance":{"isEnabled":1}})", "balance on", 0);
        row("its value defaults", R"({"balance":{"isEnabled":1}})", "balance", 0.5);
        row("flat keys", R"({"gainEnable":true,"gainValue":30})", "gain on", 1);
        row("flat value clamped", R"({"gainEnable":true,"gainValue":30})", "gain", 24);
        row("flat text flag is off", R"({"dcBlockEnable":"true","dcBlockValue":5})", "dcBlock on",
            0);
        // A value of 0 is raised to the lowest allowed 0.01. Without a flag the group stays off,
        // as the next row checks.
        row("DC block floor", R"({"dcBlock":{"value":0}})", "dcBlock", 0.01);
        row("DC block floor is off", R"({"dcBlock":{"value":0}})", "dcBlock on", 0);
        // An object under "gain" is used only if it holds a known key. Here it holds just "x", so
        // the flat gainValue of 4 counts.
        row("group of no known key falls to flat", R"({"gain":{"x":1},"gainValue":4})", "gain", 4);
        row("positive threshold negated", R"({"agl":{"th":12}})", "agl th", -12);
        // The sign is turned first: 120 becomes -120, which then stops at the lower limit of -100.
        row("threshold clamped after negating", R"({"drc":{"d1":120}})", "drc d1", -100);
        row("text number is the default", R"({"drc":{"tc":"50"}})", "drc tc", 100);
        // A true is not read as 1; the attack time keeps its default of 10.
        row("bool where a number goes", R"({"agl":{"atc":true}})", "agl atc", 10);
        row("drc that is no object", R"({"drc":[1,2],"gain":{"value":3}})", "drc d2", -20);
        row("chain still read beside it", R"({"drc":[1,2],"gain":{"value":3}})", "gain", 3);
        row("drc switched on", R"({"drc":{"isEnabled":true}})", "drc on", 1);
        // -60 lies below d1, so d2 is lifted to one above it: -55 + 1 = -54.
        row("d2 kept above d1", R"({"drc":{"d1":-55,"d2":-60}})", "drc d2", -54);
        row("times clamped", R"({"agl":{"rtc":900}})", "agl rtc", 500);
    }

    // Reads the whole chain and looks up one field by its name in the row, so a new field needs an
    // entry in the table below before a row can use it.
    void chainReading()
    {
        QFETCH(QByteArray, chain);
        QFETCH(QString, field);
        QFETCH(double, value);
        const HwEqAdvancedState read = apiAdvancedToUi(parseJson(chain));
        const QHash<QString, double> fields{
            {u"balance on"_s, read.balanceEnabled},
            {u"balance"_s, read.balance},
            {u"gain on"_s, read.gainEnabled},
            {u"gain"_s, read.gain},
            {u"dcBlock on"_s, read.dcBlockEnabled},
            {u"dcBlock"_s, read.dcBlock},
            {u"drc on"_s, read.drc.isEnabled},
            {u"drc tc"_s, read.drc.tc},
            {u"drc d1"_s, read.drc.d1},
            {u"drc d2"_s, read.drc.d2},
            {u"agl th"_s, read.agl.th},
            {u"agl atc"_s, read.agl.atc},
            {u"agl rtc"_s, read.agl.rtc},
        };
        // QHash::value gives 0 for an unknown key, so without this check a misspelt field name
        // would pass in a row that expects 0.
        QVERIFY(fields.contains(field));
        QCOMPARE(fields.value(field), value);
    }

    void noChainIsTheDefaults()
    {
        // No payload, a payload that is no object and an object without keys must all end in the
        // complete default state.
        QCOMPARE(apiAdvancedToUi(std::nullopt), hwEqAdvancedDefaults);
        QCOMPARE(apiAdvancedToUi(Json::array()), hwEqAdvancedDefaults);
        QCOMPARE(apiAdvancedToUi(Json::object()), hwEqAdvancedDefaults);
    }

    void drcNormalisation()
    {
        // A patch obeys the same rule as a chain that was read: d2 of -60 is lifted to -54, one
        // above d1.
        const HwEqAdvancedState patched
            = applyHwEqPatch(hwEqAdvancedDefaults, {.drcD1 = -55, .drcD2 = -60});
        QCOMPARE(patched.drc.d1, -55.0);
        QCOMPARE(patched.drc.d2, -54.0);
        // d1 stops at -50 even though the default d2 of -20 would leave room for -40.
        QCOMPARE(applyHwEqPatch(hwEqAdvancedDefaults, {.drcD1 = -40}).drc.d1, -50.0);
        // The simple groups take their values as the controls give them.
        QCOMPARE(applyHwEqPatch(hwEqAdvancedDefaults, {.gain = 30}).gain, 30.0);
    }

    void storeAndLiveForms_data()
    {
        QTest::addColumn<HwEqAdvancedPatch>("patch");
        QTest::addColumn<QString>("json");
        // Only the touched group is sent, but in full: the threshold comes from the patch and the
        // other fields from the state it was applied to.
        QTest::addRow("limiter threshold alone sends the whole limiter")
            << HwEqAdvancedPatch{.aglTh = -6}
            << uR"({"type":0,"agl":{"isEnabled":false,"tc":100.0,"atc":10.0,"rtc":100.0,"th":-6.0}})"_s;
        QTest::addRow("balance alone sends both halves") << HwEqAdvancedPatch{
            .balance = 0.25} << uR"({"type":0,"balance":{"isEnabled":false,"value":0.25}})"_s;
        QTest::addRow("a switch alone sends the value too") << HwEqAdvancedPatch{
            .dcBlockEnabled = true} << uR"({"type":0,"dcBlock":{"isEnabled":true,"value":10.0}})"_s;
        // The written d2 is -54 and not the patch's -60, which shows that values are taken from
        // the normalised state.
        QTest::addRow("compressor, normalised")
            << HwEqAdvancedPatch{.drcD1 = -55, .drcD2 = -60}
            << uR"({"type":0,"drc":{"isEnabled":false,"tc":100.0,"atc":10.0,"rtc":100.0,)"
               uR"("d1":-55.0,"d2":-54.0,"r1":1.0,"r2":2.0,"o1":0.0,"o2":0.0}})"_s;
    }

    void storeAndLiveForms()
    {
        QFETCH(HwEqAdvancedPatch, patch);
        QFETCH(QString, json);
        // The patch must be applied first: it then only selects the groups to write, while the
        // next state supplies their values.
        const HwEqAdvancedState next = applyHwEqPatch(hwEqAdvancedDefaults, patch);
        QCOMPARE(toJsonText(uiAdvancedToApiPartial(patch, next)), json);
    }

    // The full form carries type 2 and all five groups, where the partial form above carries type
    // 0. The text also pins the defaults that other tests here rely on, such as d2 at -20 and the
    // DC block at 10.
    void storeIsComplete()
    {
        QCOMPARE(toJsonText(hwEqAdvancedDefaults.toSetJson()),
            uR"({"type":2,"balance":{"isEnabled":false,"value":0.5},)"
            uR"("gain":{"isEnabled":false,"value":0.0},"dcBlock":{"isEnabled":false,"value":10.0},)"
            uR"("drc":{"isEnabled":false,"tc":100.0,"atc":10.0,"rtc":100.0,"d1":-80.0,"d2":-20.0,)"
            uR"("r1":1.0,"r2":2.0,"o1":0.0,"o2":0.0},)"
            uR"("agl":{"isEnabled":false,"tc":100.0,"atc":10.0,"rtc":100.0,"th":-20.0}})"_s);
    }

    void patchesCompareByValue()
    {
        const HwEqAdvancedPatch attack{.drcAtc = 20};
        QCOMPARE(attack, (HwEqAdvancedPatch{.drcAtc = 20}));
        // A field that is set differs from one left out, so one extra switch makes two patches
        // unequal.
        QVERIFY(!(attack == HwEqAdvancedPatch{.drcEnabled = true, .drcAtc = 20}));
        QVERIFY(attack.touchesDrc());
        QVERIFY(!attack.touchesAgl());
        QVERIFY(!attack.switchesOn());
        QVERIFY((HwEqAdvancedPatch{.aglEnabled = true}).switchesOn());
        // Setting a switch to false does not count as switching on, and neither does changing a
        // value alone, as with the attack time above.
        QVERIFY(!(HwEqAdvancedPatch{.gainEnabled = false}).switchesOn());
    }
};

} // namespace orvia::test

using orvia::test::HwEqWireTest;
// The class uses Q_OBJECT inside a source file, so the .moc include has to follow the complete
// class.
ORVIA_TEST(HwEqWireTest)
#include "hw_eq_wire_test.moc"

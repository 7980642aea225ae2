/*
 * Checks the tolerant readers for loosely typed settings values and the records built from whole
 * replies. The first slots feed single values through a Probe into the flag, integer and list
 * readers; the later ones decode complete replies with fromJson and compare whole records. The
 * rules pinned on single values, such as rounding against truncating or which words mean true,
 * show up again in the record tests, so a changed reader can fail in both places. Wrong types and
 * missing keys must end in fall-back values. Literals have to be valid JSON, because parsed
 * dereferences the parser's result unchecked.
 */
#include "services/records/device_setting_readers.h"
#include "services/records/in_out_mode_data.h"
#include "services/records/signal_path_data.h"
#include "services/records/source_volume_setting_data.h"
#include "services/records/video_setting_data.h"
#include "services/records/vu_mode_data.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// These types travel through QTest columns as meta-types. The macro specialises a Qt template, so
// it has to stand at global scope, outside namespace orvia.
Q_DECLARE_METATYPE(orvia::InOutModeData)
Q_DECLARE_METATYPE(orvia::UsbDacItem)
Q_DECLARE_METATYPE(orvia::VideoSettingData)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Works only for valid JSON text: there is no check before the dereference, so a malformed literal
// would break the test itself and not show up as a failed comparison.
Json parsed(const QByteArray &text)
{
    return *parseJson(text);
}

// The member "v" of a one-member object, or nullptr for "absent".
struct Probe
{
    // value() returns a pointer into this object, so the probe has to outlive every use of that
    // pointer.
    Json object;
    [[nodiscard]] const Json *value() const { return member(object, "v"); }
};

// Wraps the bytes into an object, so 3 becomes {"v":3}. Zero bytes mean that the key is absent,
// which differs from a JSON empty text: that one is two quote characters long and is parsed as a
// value.
Probe probe(const QByteArray &value)
{
    return {value.isEmpty() ? Json::object() : parsed("{\"v\":" + value + '}')};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Table slots end in _data and are run by Qt Test before the slot they are named after. Rows list
// their values in the order of the addColumn calls.
class DeviceSettingRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both readers ignore case and surrounding blanks in text and take a number other than zero as
    // true. They differ in one row only: the word yes is true for inOutFlag and false for
    // onOffFlag.
    void flags_data()
    {
        QTest::addColumn<QByteArray>("value"); // empty: absent
        QTest::addColumn<bool>("inOut");
        QTest::addColumn<bool>("onOff");

        QTest::addRow("true") << "true"_ba << true << true;
        QTest::addRow("false") << "false"_ba << false << false;
        QTest::addRow("one") << "1"_ba << true << true;
        QTest::addRow("two") << "2"_ba << true << true;
        // A half is true for both, so the number must not be cut to an integer before it is
        // compared with zero.
        QTest::addRow("half") << "0.5"_ba << true << true;
        QTest::addRow("zero") << "0"_ba << false << false;
        QTest::addRow("text true") << R"("TRUE")"_ba << true << true;
        QTest::addRow("text one") << R"(" 1 ")"_ba << true << true;
        QTest::addRow("text on") << R"("On")"_ba << true << true;
        QTest::addRow("text yes, blanks") << R"("  Yes ")"_ba << true << false;
        QTest::addRow("text off") << R"("off")"_ba << false << false;
        QTest::addRow("text no") << R"("no")"_ba << false << false;
        QTest::addRow("text zero") << R"("0")"_ba << false << false;
        QTest::addRow("other word") << R"("enabled")"_ba << false << false;
        QTest::addRow("empty text") << R"("")"_ba << false << false;
        QTest::addRow("null") << "null"_ba << false << false;
        QTest::addRow("absent") << QByteArray() << false << false;
        // The flag is not searched for inside a list or an object, even if the content would read
        // as true.
        QTest::addRow("list") << R"(["yes"])"_ba << false << false;
        QTest::addRow("object") << R"({"on":true})"_ba << false << false;
    }

    void flags()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, inOut);
        QFETCH(bool, onOff);
        // The named probe keeps the JSON alive while both readers use pointers into it.
        const Probe read = probe(value);
        QCOMPARE(inOutFlag(read.value()), inOut);
        QCOMPARE(onOffFlag(read.value()), onOff);
    }

    // The two readers agree on whole numbers and integer text but treat reals differently. The
    // fall-backs 7 and 0 differ as well, so a row ending in 7 and 0 means that the value was not
    // readable at all.
    void integers_data()
    {
        QTest::addColumn<QByteArray>("value"); // empty: absent
        QTest::addColumn<int>("rounded"); // fallback 7
        QTest::addColumn<int>("truncated"); // fallback 0

        QTest::addRow("integer") << "3"_ba << 3 << 3;
        QTest::addRow("negative") << "-12"_ba << -12 << -12;
        QTest::addRow("text") << R"(" 42 ")"_ba << 42 << 42;
        QTest::addRow("signed text") << R"("-4")"_ba << -4 << -4;
        // The 0x prefix is honoured: 0x1f is 16 + 15 = 31.
        QTest::addRow("hexadecimal text") << R"("0x1f")"_ba << 31 << 31;
        QTest::addRow("real, up") << "2.5"_ba << 3 << 2;
        QTest::addRow("real, down") << "2.4"_ba << 2 << 2;
        QTest::addRow("negative real") << "-2.9"_ba << -3 << -2;
        // Halves are rounded away from zero, giving -3 and not -2, while truncation moves towards
        // zero.
        QTest::addRow("negative half") << "-2.5"_ba << -3 << -2;
        // A real is accepted as a number but not as text, so "2.9" is neither rounded nor
        // truncated.
        QTest::addRow("real as text") << R"("2.9")"_ba << 7 << 0;
        QTest::addRow("word") << R"("abc")"_ba << 7 << 0;
        QTest::addRow("empty text") << R"("")"_ba << 7 << 0;
        QTest::addRow("boolean") << "true"_ba << 7 << 0;
        QTest::addRow("null") << "null"_ba << 7 << 0;
        QTest::addRow("absent") << QByteArray() << 7 << 0;
        // The value exceeds the largest 32-bit int, 2147483647, and must give the fall-back
        // instead of wrapping round.
        QTest::addRow("too large") << "3000000000"_ba << 7 << 0;
        QTest::addRow("too large real") << "1e20"_ba << 7 << 0;
        QTest::addRow("list") << "[1]"_ba << 7 << 0;
    }

    void integers()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, rounded);
        QFETCH(int, truncated);
        const Probe read = probe(value);
        QCOMPARE(inOutInteger(read.value(), 7), rounded);
        QCOMPARE(truncatedInteger(read.value()), truncated);
    }

    // The text is split at commas and each part is read on its own. A part that is blank or
    // unreadable becomes 0 and is not skipped, so the later entries keep their positions.
    void internalModes_data()
    {
        QTest::addColumn<QByteArray>("value"); // empty: absent
        QTest::addColumn<QList<int>>("entries");

        QTest::addRow("as the streamer sends it") << R"("1,0,1,1")"_ba << QList<int>{1, 0, 1, 1};
        QTest::addRow("blanks and a bad entry") << R"("1, 0 ,x")"_ba << QList<int>{1, 0, 0};
        QTest::addRow("empty entry") << R"("1,,2")"_ba << QList<int>{1, 0, 2};
        QTest::addRow("one number") << "5"_ba << QList<int>{5};
        // Empty text gives no entries at all, not a single 0 for one empty part.
        QTest::addRow("empty text") << R"("")"_ba << QList<int>{};
        QTest::addRow("null") << "null"_ba << QList<int>{};
        QTest::addRow("absent") << QByteArray() << QList<int>{};
        // A list is read through its text "[1,0]": the bracketed parts do not read.
        QTest::addRow("list") << "[1,0]"_ba << QList<int>{0, 0};
        // The parts are "[1", "0" and "1]". Only the middle one reads, and its value is 0 too.
        QTest::addRow("list of three") << "[1,0,1]"_ba << QList<int>{0, 0, 0};
    }

    void internalModes()
    {
        QFETCH(QByteArray, value);
        QFETCH(QList<int>, entries);
        // The temporary probe lives until the end of the full expression, so the pointer is still
        // valid during the call.
        QCOMPARE(internalModeList(probe(value).value()), entries);
    }

    // The lists run parallel to others, so an unreadable element keeps its place.
    void listsKeepEveryElement()
    {
        const Probe mixed = probe(R"([3.7, "5", null, {"x":1}, "x", true, -2.2])"_ba);
        // Reals are cut towards zero, 3.7 to 3 and -2.2 to -2, numeric text is read, and
        // everything else in the list, true included, becomes 0.
        QCOMPARE(stepList(mixed.value()), (QList<int>{3, 5, 0, 0, 0, 0, -2}));
        const Probe names = probe(R"(["USB", null, 12, 0.5, false])"_ba);
        QCOMPARE(textList(names.value()),
            (QStringList{u"USB"_s, QString(), u"12"_s, u"0.5"_s, u"false"_s}));
        // textFormList differs from textList in the null element: it writes the word null where
        // the other leaves an empty text.
        QCOMPARE(textFormList(names.value()),
            (QStringList{u"USB"_s, u"null"_s, u"12"_s, u"0.5"_s, u"false"_s}));
        // The last entry has zero bytes and stands for an absent key, so the readers are also
        // called with nullptr here.
        for (const QByteArray &notAList : {"\"a,b\""_ba, "{}"_ba, "null"_ba, QByteArray()}) {
            QVERIFY(stepList(probe(notAList).value()).isEmpty());
            QVERIFY(textList(probe(notAList).value()).isEmpty());
            QVERIFY(textFormList(probe(notAList).value()).isEmpty());
        }
    }

    void inOutModes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<InOutModeData>("expected");

        // Codes may come as text or as numbers within one reply. The version key has no
        // counterpart in the expected record, and the clock fields, absent from this reply, stay
        // at their defaults.
        QTest::addRow("a tk720 on its USB DAC")
            << R"({"funcMode":"4","outputMode":3,"internalMode":"1,0,1,1",
                  "usbDacItem":{"mIsSfp":"false","mProductId":"8211","mVendorId":9614,
                                "mProductName":"Spring 3 KTE"},"version":"1.2"})"_ba
            << InOutModeData{.funcMode = 4,
                   .outputMode = 3,
                   .internalMode = {1, 0, 1, 1},
                   .usbDacItem = {false, 8211, 9614, u"Spring 3 KTE"_s}};
        // A real such as 4.0 is accepted as a code. The null javsMode is expected as 0, and a null
        // usbDacItem leaves the default DAC.
        QTest::addRow("a tk310 with its clock")
            << R"({"funcMode":0,"outputMode":4.0,"internalMode":"0,1,0,1,0,0",
                  "clockMode":"3","clockInfo":1,"javsMode":null,"usbDacItem":null})"_ba
            << InOutModeData{.outputMode = 4,
                   .internalMode = {0, 1, 0, 1, 0, 0},
                   .clockMode = 3,
                   .clockInfo = 1,
                   .javsMode = 0};
        // funcMode and outputMode end at the defaults of the record, and the x in internalMode
        // becomes 0 in its place.
        QTest::addRow("unreadable codes fall back")
            << R"({"funcMode":"usb","outputMode":null,"internalMode":"1, 0 ,x","clockMode":"x"})"_ba
            << InOutModeData{.internalMode = {1, 0, 0}, .clockMode = 0};
        QTest::addRow("empty object") << "{}"_ba << InOutModeData{};
        QTest::addRow("not an object") << R"(["funcMode",4])"_ba << InOutModeData{};
        QTest::addRow("text") << R"("funcMode=4")"_ba << InOutModeData{};
        // The keys are looked up at the top level only; a data wrapper is not opened.
        QTest::addRow("not read from data") << R"({"data":{"funcMode":4}})"_ba << InOutModeData{};
    }

    void inOutModes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(InOutModeData, expected);
        QCOMPARE(InOutModeData::fromJson(parsed(reply)), expected);
    }

    void dacs_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<UsbDacItem>("expected");

        // The ids are read alike from a number and from text, here 4660 and "4661".
        QTest::addRow("as the DAC list sends it")
            << R"({"mIsSfp":true,"mProductId":4660,"mVendorId":"4661","mProductName":"Fibre DAC"})"_ba
            << UsbDacItem{true, 4660, 4661, u"Fibre DAC"_s};
        QTest::addRow("yes in any case")
            << R"({"mIsSfp":" Yes "})"_ba << UsbDacItem{.mIsSfp = true};
        // The flag follows the rules of inOutFlag: yes and numbers other than zero are true, an
        // unknown word is false.
        QTest::addRow("a number flag") << R"({"mIsSfp":2})"_ba << UsbDacItem{.mIsSfp = true};
        QTest::addRow("an unknown word") << R"({"mIsSfp":"enabled"})"_ba << UsbDacItem{};
        QTest::addRow("ids that do not read")
            << R"({"mProductId":"abc","mVendorId":null})"_ba << UsbDacItem{};
        QTest::addRow("a name as a number")
            << R"({"mProductName":12})"_ba << UsbDacItem{.mProductName = u"12"_s};
        QTest::addRow("a null name") << R"({"mProductName":null})"_ba << UsbDacItem{};
        QTest::addRow("not an object") << R"("DAC")"_ba << UsbDacItem{};
    }

    void dacs()
    {
        QFETCH(QByteArray, entry);
        QFETCH(UsbDacItem, expected);
        QCOMPARE(UsbDacItem::fromJson(parsed(entry)), expected);
    }

    // toJson writes a fixed key order and plain types, whatever the input looked like.
    void aDacIsWrittenBackInTheStreamersOrder()
    {
        const UsbDacItem dac{true, 8211, 9614, u"Spring 3 KTE"_s};
        QCOMPARE(toJsonText(dac.toJson()),
            uR"({"mIsSfp":true,"mProductId":8211,"mVendorId":9614,"mProductName":"Spring 3 KTE"})"_s);
        QCOMPARE(UsbDacItem::fromJson(dac.toJson()), dac);
        QCOMPARE(UsbDacItem::fromJson(UsbDacItem{}.toJson()), UsbDacItem{});
        // The streamer sends its own order; what we write back does not depend on it.
        const Json shuffled = parsed(
            R"({"mProductName":"Spring 3 KTE","mVendorId":"9614","mProductId":8211,"mIsSfp":1})"_ba);
        // The text "9614" comes back as a number and the flag 1 as true, so the output matches
        // that of the record built by hand.
        QCOMPARE(toJsonText(UsbDacItem::fromJson(shuffled).toJson()), toJsonText(dac.toJson()));
    }

    void videoSettings_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<VideoSettingData>("expected");
        QTest::addColumn<QString>("label");

        const QStringList defaults = VideoSettingData::defaultDisplaySizes();
        QTest::addRow("as the streamer sends it")
            << R"({"isVLC":"1","isInstallVlc":true,"curDisplaySize":"1",
                  "displaySizeArr":["Best Fit","16:9","4:3","Center","Zoom"]})"_ba
            << VideoSettingData{true, true, 1,
                   {u"Best Fit"_s, u"16:9"_s, u"4:3"_s, u"Center"_s, u"Zoom"_s}}
            << u"16:9"_s;
        // An empty list is replaced by the default sizes, so the decoded record equals a default
        // one and has a label to show.
        QTest::addRow("empty list gives the defaults")
            << R"({"displaySizeArr":[]})"_ba << VideoSettingData{} << u"Best Fit"_s;
        // Empty names are removed before the index is applied, so index 0 points at 16:9.
        QTest::addRow("empty names are dropped")
            << R"({"displaySizeArr":["","16:9"],"curDisplaySize":0})"_ba
            << VideoSettingData{.displaySizeArr = {u"16:9"_s}} << u"16:9"_s;
        // The null turns into the four-letter text null before empty names are dropped, and so it
        // stays in the list.
        QTest::addRow("a null name is kept as its text")
            << R"({"displaySizeArr":[null,"4:3"]})"_ba
            << VideoSettingData{.displaySizeArr = {u"null"_s, u"4:3"_s}} << u"null"_s;
        QTest::addRow("real index truncated")
            << R"({"curDisplaySize":2.9})"_ba << VideoSettingData{.curDisplaySize = 2}
            << defaults.at(2);
        // The record keeps the index exactly as sent, and only the label lookup copes with the
        // range: 7 shows Center and, in the next row, -1 shows Best Fit.
        QTest::addRow("index past the end")
            << R"({"curDisplaySize":7})"_ba << VideoSettingData{.curDisplaySize = 7} << u"Center"_s;
        QTest::addRow("negative index") << R"({"curDisplaySize":-1})"_ba
                                        << VideoSettingData{.curDisplaySize = -1} << u"Best Fit"_s;
        QTest::addRow("sizes not a list") << R"({"isVLC":"no","displaySizeArr":"16:9"})"_ba
                                          << VideoSettingData{} << u"Best Fit"_s;
        QTest::addRow("not an object") << "[]"_ba << VideoSettingData{} << u"Best Fit"_s;
    }

    void videoSettings()
    {
        QFETCH(QByteArray, reply);
        QFETCH(VideoSettingData, expected);
        QFETCH(QString, label);
        const VideoSettingData read = VideoSettingData::fromJson(parsed(reply));
        QCOMPARE(read, expected);
        QCOMPARE(read.currentDisplaySizeLabel(), label);
    }

    void anEmptyDisplaySizeListShowsBestFit()
    {
        // fromJson would fill in the default sizes, so a record without names has to be built by
        // hand to reach this case.
        const VideoSettingData built{.curDisplaySize = 3, .displaySizeArr = {}};
        QCOMPARE(built.currentDisplaySizeLabel(), u"Best Fit"_s);
    }

    void videoOptionsDelaysAndTracks()
    {
        // The options are read from the data object when there is one.
        QCOMPARE(VlcSubOptionData::fromJson(parsed(
                     R"({"result":"OK","data":{"position":"2","arr":["Off","English",null]}})"_ba)),
            (VlcSubOptionData{2, {u"Off"_s, u"English"_s, u"null"_s}}));
        QCOMPARE(VlcSubOptionData::fromJson(parsed(R"({"position":1.9,"arr":["Off"]})"_ba)),
            (VlcSubOptionData{1, {u"Off"_s}}));
        // A data member that is not an object is passed over, and position is taken from the top
        // level.
        QCOMPARE(VlcSubOptionData::fromJson(parsed(R"({"data":"none","position":1})"_ba)),
            (VlcSubOptionData{1, {}}));
        QCOMPARE(VlcSubOptionData::fromJson(parsed(R"({"arr":"Off"})"_ba)), VlcSubOptionData{});

        QCOMPARE(VideoDelayData::fromJson(parsed(R"({"delay":"-150"})"_ba)).delay, -150);
        QCOMPARE(VideoDelayData::fromJson(parsed(R"({"delay":250.7})"_ba)).delay, 250);
        // Unlike the options above, a delay inside data is not found and stays 0.
        QCOMPARE(VideoDelayData::fromJson(parsed(R"({"data":{"delay":300}})"_ba)).delay, 0);
        QCOMPARE(VideoDelayData::fromJson(parsed("null"_ba)).delay, 0);

        // Here data is the list itself and curPosition stands beside it, not inside it.
        QCOMPARE(VideoTrackListData::fromJson(
                     parsed(R"({"data":["Track 1 - [English]",2,null],"curPosition":"1"})"_ba)),
            (VideoTrackListData{{u"Track 1 - [English]"_s, u"2"_s, u"null"_s}, 1}));
        QCOMPARE(VideoTrackListData::fromJson(parsed(R"({"data":{"0":"Track"}})"_ba)),
            VideoTrackListData{});
    }

    // Covers the record itself and signalPathDataFromResponse, which needs an object under item
    // and returns nothing without one.
    void signalPaths()
    {
        const Json reply = parsed(R"({"result":"OK","item":{
            "source":"TIDAL","playType":"TIDAL","model":"TK720","output":"USB DAC",
            "mqaInfo":"","mqaInfoTitle":"","dsdMode":0,"sampling":"96kHz",
            "hwEqBand":{"b2":"-2","b1":3,"b5":0.5},"hwSetting":{}}})"_ba);
        const auto path = signalPathDataFromResponse(reply);
        // QVERIFY leaves the slot on failure, so the dereferences below run only when a path was
        // found.
        QVERIFY(path);
        QCOMPARE(path->source, std::optional(u"TIDAL"_s));
        QCOMPARE(path->model, std::optional(u"TK720"_s));
        QCOMPARE(path->output, std::optional(u"USB DAC"_s));
        // The band map is kept as the streamer sent it, in its order.
        QVERIFY(path->hwEqBand);
        QCOMPARE(toJsonText(*path->hwEqBand), uR"({"b2":"-2","b1":3,"b5":0.5})"_s);
        // An empty hwSetting object counts as not sent.
        QCOMPARE(path->hwSetting, std::nullopt);

        const auto numbers = SignalPathData::fromJson(parsed(R"({"source":5,"model":null})"_ba));
        // A number is taken over as text, while a null leaves the field without a value, just like
        // a missing key.
        QCOMPARE(numbers.source, std::optional(u"5"_s));
        QCOMPARE(numbers.model, std::nullopt);
        QCOMPARE(numbers.playType, std::nullopt);
        QCOMPARE(
            SignalPathData::fromJson(parsed(R"({"hwEqBand":[1,2]})"_ba)).hwEqBand, std::nullopt);

        QCOMPARE(signalPathDataFromResponse(parsed(R"({"result":"OK"})"_ba)), std::nullopt);
        QCOMPARE(signalPathDataFromResponse(parsed(R"({"item":[{"source":"TIDAL"}]})"_ba)),
            std::nullopt);
        QCOMPARE(signalPathDataFromResponse(parsed("[]"_ba)), std::nullopt);
        // An empty item still yields a record, one with nothing set, which is different from the
        // missing result in the cases above.
        QCOMPARE(signalPathDataFromResponse(parsed(R"({"item":{}})"_ba)), SignalPathData{});
    }

    void sourceVolumes()
    {
        const auto read = SourceVolumeSettingData::fromJson(parsed(R"({
            "mSrcVolArr":["USB IN","OPT IN",null],
            "sourceVolumeItem":[20,"18",3.7,null],
            "mSrcVolSetting":"ON"})"_ba));
        // Names and steps run parallel, so the null in third place keeps an empty name. The steps
        // are cut towards zero, 3.7 to 3, and a null step is 0.
        QCOMPARE(read,
            (SourceVolumeSettingData{{u"USB IN"_s, u"OPT IN"_s, QString()}, {20, 18, 3, 0}, true}));
        // The switch accepts on and 1 but not yes, as onOffFlag does.
        QCOMPARE(SourceVolumeSettingData::fromJson(parsed(R"({"mSrcVolSetting":"yes"})"_ba)),
            SourceVolumeSettingData{});
        QCOMPARE(
            SourceVolumeSettingData::fromJson(parsed(R"({"mSrcVolSetting":1})"_ba)).mSrcVolSetting,
            true);
        QCOMPARE(
            SourceVolumeSettingData::fromJson(parsed(R"("off")"_ba)), SourceVolumeSettingData{});
    }

    // A step is half a decibel counted up from -10, so step 11 gives -10 + 11 * 0.5 = -4.5. Steps
    // outside 0 to 20 are held at the nearest end. Whole values carry no decimals, and two blanks
    // stand before dB.
    void sourceVolumeLabels_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("label");

        QTest::addRow("bottom") << 0 << u"-10  dB"_s;
        QTest::addRow("below the bottom") << -3 << u"-10  dB"_s;
        QTest::addRow("one step up") << 1 << u"-9.5  dB"_s;
        QTest::addRow("middle") << 10 << u"-5  dB"_s;
        QTest::addRow("a half") << 11 << u"-4.5  dB"_s;
        QTest::addRow("one below the top") << 19 << u"-0.5  dB"_s;
        QTest::addRow("top") << 20 << u"0  dB"_s;
        QTest::addRow("above the top") << 25 << u"0  dB"_s;
    }

    void sourceVolumeLabels()
    {
        QFETCH(int, step);
        QFETCH(QString, label);
        QCOMPARE(sourceVolumeDbLabel(step), label);
    }

    void vuModes()
    {
        // vu_mode is rounded away from zero, so 1.5 becomes 2 and, below, -1.5 becomes -2, where
        // the steps of the source volumes are truncated. The remaining vu_ keys and version do not
        // appear in the record.
        QCOMPARE(
            VuModeData::fromJson(parsed(
                R"({"arr":["Needle",null,"Bar"],"vu_mode":1.5,"vu_on_off":1,"vu_speed":2,"version":"3"})"_ba)),
            (VuModeData{{u"Needle"_s, QString(), u"Bar"_s}, 2}));
        QCOMPARE(VuModeData::fromJson(parsed(R"({"vu_mode":"2"})"_ba)).vuMode, 2);
        QCOMPARE(VuModeData::fromJson(parsed(R"({"vu_mode":-1.5})"_ba)).vuMode, -2);
        QCOMPARE(VuModeData::fromJson(parsed(R"({"vu_mode":"bar"})"_ba)).vuMode, 0);
        QCOMPARE(VuModeData::fromJson(parsed("{}"_ba)), VuModeData{});
        QCOMPARE(VuModeData::fromJson(parsed("7"_ba)), VuModeData{});
    }
};

} // namespace orvia::test

using orvia::test::DeviceSettingRecordsTest;
// The macro stands at global scope in this file and finds the class through the using declaration
// above it.
ORVIA_TEST(DeviceSettingRecordsTest)
#include "device_setting_records_test.moc"

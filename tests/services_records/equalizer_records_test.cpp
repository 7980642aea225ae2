/*
 * Checks the equalizer records decoded from replies and the fixed tables and formulas behind
 * presets and frequency slider. One reply is handed to several record types, each picking its own
 * keys and filling gaps with its own fall-backs. Band lists must come out at a fixed length
 * whatever was sent. The remaining slots need no JSON: they pin the preset lookup and its angles,
 * the mapping from slider position to hertz, the joins between its segments, and the text of the
 * labels.
 */
#include "services/records/equalizer_records.h"
#include "test_registry.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The reply tables pair each JSON text with the results of several readers, so a new column needs
// a value in every row and a matching QFETCH.
class EqualizerRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsVisibilityAndToggle_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("isVisible");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<int>("eqMode");

        QTest::addRow("the streamer's answers")
            << R"({"isVisible":false,"msg":"Not on this output","enable":true,"eqMode":7})"_ba
            << false << u"Not on this output"_s << true << 7;
        // The fall-backs point in opposite directions: an equalizer is visible unless told
        // otherwise, but switched off unless told otherwise.
        QTest::addRow("nothing said") << "{}"_ba << true << QString() << false << 0;
        QTest::addRow("words") << R"({"isVisible":" off ","enable":"YES","eqMode":"11"})"_ba
                               << false << QString() << true << 11;
        QTest::addRow("unknown words keep the fall-backs")
            << R"({"isVisible":"maybe","enable":"maybe","eqMode":"x"})"_ba << true << QString()
            << false << 0;
        // Numbers other than zero are true, a real eqMode is rounded, 2.5 to 3, and a numeric msg
        // becomes text.
        QTest::addRow("numbers") << R"({"isVisible":0,"enable":2,"eqMode":2.5,"msg":3})"_ba << false
                                 << u"3"_s << true << 3;
        QTest::addRow("nulls") << R"({"isVisible":null,"enable":null,"msg":null})"_ba << true
                               << QString() << false << 0;
        // The object inside the list is not looked at, or isVisible would be false here.
        QTest::addRow("a reply that is a list")
            << R"([{"isVisible":false}])"_ba << true << QString() << false << 0;
    }

    void readsVisibilityAndToggle()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, isVisible);
        QFETCH(QString, msg);
        QFETCH(bool, enable);
        QFETCH(int, eqMode);
        const Json json = *parseJson(reply);
        QCOMPARE(EqualizerVisibilityData::fromJson(json),
            (EqualizerVisibilityData{.isVisible = isVisible, .msg = msg}));
        QCOMPARE(EqualizerToggleData::fromJson(json),
            (EqualizerToggleData{.enable = enable, .eqMode = eqMode}));
    }

    // Expected lengths are fixed: six gains, five frequencies and five widths. Gains and
    // frequencies are filled with 10, widths with 2.
    void readsBandLists_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QList<int>>("gains");
        QTest::addColumn<QList<int>>("frequencies");
        QTest::addColumn<QList<double>>("widths");

        QTest::addRow("full answers")
            << R"({"gainValue":[12,8,10,14,9,11],"bandFreqArr":[5,25,45,65,85],
                   "bandWidthArr":[1.5,2,"0.7",3.0,2.2]})"_ba
            << QList<int>{12, 8, 10, 14, 9, 11} << QList<int>{5, 25, 45, 65, 85}
            << QList<double>{1.5, 2.0, 0.7, 3.0, 2.2};
        // The q in third place is unreadable and gets the same 2.0 as the two missing entries
        // after it.
        QTest::addRow("short lists are padded")
            << R"({"gainValue":[1,2,3],"bandFreqArr":[40],"bandWidthArr":[1,"0.5","q"]})"_ba
            << QList<int>{1, 2, 3, 10, 10, 10} << QList<int>{40, 10, 10, 10, 10}
            << QList<double>{1.0, 0.5, 2.0, 2.0, 2.0};
        QTest::addRow("long lists are cut")
            << R"({"gainValue":[1,2,3,4,5,6,7,8],"bandFreqArr":[1,2,3,4,5,6],
                   "bandWidthArr":[1,1,1,1,1,9]})"_ba
            << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{1, 2, 3, 4, 5}
            << QList<double>{1, 1, 1, 1, 1};
        // A bad entry is replaced where it stands, so its neighbours do not move. Real gains are
        // rounded, 2.5 to 3, and text may be hexadecimal or padded: "0x0c" is 12 and " -3 " is -3.
        QTest::addRow("unreadable entries are filled")
            << R"({"gainValue":[1,"x",2.5,null,"0x0c"," -3 "],"bandFreqArr":[true,"20"],
                   "bandWidthArr":[null,{"w":1}]})"_ba
            << QList<int>{1, 10, 3, 10, 12, -3} << QList<int>{10, 20, 10, 10, 10}
            << QList<double>{2, 2, 2, 2, 2};
        QTest::addRow("an object without the lists")
            << "{}"_ba << QList<int>{10, 10, 10, 10, 10, 10} << QList<int>{10, 10, 10, 10, 10}
            << QList<double>{2, 2, 2, 2, 2};
        QTest::addRow("lists that are text")
            << R"({"gainValue":"1,2","bandFreqArr":"10","bandWidthArr":"2"})"_ba
            << QList<int>{10, 10, 10, 10, 10, 10} << QList<int>{10, 10, 10, 10, 10}
            << QList<double>{2, 2, 2, 2, 2};
        // A reply that is no object at all gives evenly spread frequencies 20 apart. An object
        // that merely lacks the list gives 10 for each band instead, as in the rows above.
        QTest::addRow("a reply that is a list spreads the bands")
            << "[1,2,3]"_ba << QList<int>{10, 10, 10, 10, 10, 10} << QList<int>{10, 30, 50, 70, 90}
            << QList<double>{2, 2, 2, 2, 2};
        QTest::addRow("a reply that is text spreads the bands")
            << R"("bandFreqArr")"_ba << QList<int>{10, 10, 10, 10, 10, 10}
            << QList<int>{10, 30, 50, 70, 90} << QList<double>{2, 2, 2, 2, 2};
    }

    void readsBandLists()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QList<int>, gains);
        QFETCH(QList<int>, frequencies);
        QFETCH(QList<double>, widths);
        const Json json = *parseJson(reply);
        QCOMPARE(EqualizerGainData::fromJson(json).gainValue, gains);
        QCOMPARE(EqualizerFreqData::fromJson(json).bandFreqArr, frequencies);
        QCOMPARE(EqualizerWidthData::fromJson(json).bandWidthArr, widths);
    }

    // Angles grow clockwise from 0 at three o'clock, which puts 270 at the top. In these rows a
    // code n lies at (300 + 30 * n) % 360, so code 6 gives 480 % 360 = 120. Codes outside the
    // table fall back to Basic.
    void findsPresets_data()
    {
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("angle");

        QTest::addRow("Pop at the top") << 11 << u"Pop"_s << 270;
        QTest::addRow("Basic") << 0 << u"Basic"_s << 300;
        QTest::addRow("Jazz at three o'clock") << 2 << u"Jazz"_s << 0;
        QTest::addRow("Heavy Metal") << 6 << u"Heavy Metal"_s << 120;
        QTest::addRow("Hip Hop") << 10 << u"Hip Hop"_s << 240;
        QTest::addRow("a code past the table") << 12 << u"Basic"_s << 300;
        QTest::addRow("a negative code") << -1 << u"Basic"_s << 300;
    }

    void findsPresets()
    {
        QFETCH(int, typeCode);
        QFETCH(QString, name);
        QFETCH(int, angle);
        const EqualizerPresetOption preset = equalizerPresetForType(typeCode);
        QCOMPARE(preset.name, name);
        QCOMPARE(preset.angle, angle);
    }

    void presetsGoRoundTheKnob()
    {
        // Twelve labels 30 degrees apart, each mode once.
        const QList<EqualizerPresetOption> &presets = equalizerPresetOptions();
        QCOMPARE(presets.size(), 12);
        QSet<int> codes;
        for (qsizetype i = 0; i < presets.size(); ++i) {
            // The list starts at the top of the knob: index 0 is 270, index 3 wraps to 0 and index
            // 11 ends at 240.
            QCOMPARE(presets.at(i).angle, (270 + 30 * int(i)) % 360);
            codes.insert(presets.at(i).typeCode);
        }
        // The set drops duplicates, so twelve codes left over means that no mode appears twice.
        QCOMPARE(codes.size(), 12);
    }

    void mapsSliderPositionsToLabels_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("hz");
        QTest::addColumn<QString>("label");

        // The first ten positions add 3 Hz each: 20 at 0, 35 at 5 and 50 at 10.
        QTest::addRow("0") << 0 << 20 << u"20Hz"_s;
        QTest::addRow("5") << 5 << 35 << u"35Hz"_s;
        QTest::addRow("10, a boundary") << 10 << 50 << u"50Hz"_s;
        QTest::addRow("20, a boundary") << 20 << 100 << u"100Hz"_s;
        QTest::addRow("33") << 33 << 290 << u"290Hz"_s;
        QTest::addRow("45") << 45 << 750 << u"750Hz"_s;
        QTest::addRow("50, one kilohertz") << 50 << 1000 << u"1kHz"_s;
        QTest::addRow("55") << 55 << 1500 << u"1.5kHz"_s;
        QTest::addRow("65") << 65 << 3500 << u"3.5kHz"_s;
        QTest::addRow("80, a boundary") << 80 << 10000 << u"10kHz"_s;
        // From position 80 on a step is worth 600 Hz, so 81 gives 10600 and 90 gives 10000 + 10 *
        // 600 = 16000.
        QTest::addRow("81") << 81 << 10600 << u"10.6kHz"_s;
        QTest::addRow("90, the top") << 90 << 16000 << u"16kHz"_s;
        // A position outside 0 to 90 is not held at the nearest end; both sides give 10000 Hz.
        QTest::addRow("91, past the top") << 91 << 10000 << u"10kHz"_s;
        QTest::addRow("-1, below the bottom") << -1 << 10000 << u"10kHz"_s;
    }

    void mapsSliderPositionsToLabels()
    {
        QFETCH(int, position);
        QFETCH(int, hz);
        QFETCH(QString, label);
        QCOMPARE(equalizerSliderToRealFreq(position), hz);
        // The label is made from the hz column and not from the computed frequency, so the
        // formatter is checked on its own.
        QCOMPARE(equalizerFormatFrequency(hz), label);
    }

    void segmentsMeetWithoutJumps()
    {
        const std::span<const EqualizerFreqSegment> segments = equalizerFreqSegments();
        // This also guards front() and back() below, which must not be called on an empty span; a
        // failed comparison leaves the slot first.
        QCOMPARE(segments.size(), std::size_t(9));
        QCOMPARE(segments.front().start, 0);
        QCOMPARE(segments.back().end, 90);
        for (std::size_t i = 1; i < segments.size(); ++i) {
            const EqualizerFreqSegment &before = segments[i - 1];
            // Neighbours share their boundary position, and the base of the later one must equal
            // the end value of the earlier one. A segment of ten positions with base 20 and step 3
            // has to be followed by base 50, so it does not matter which of the two serves the
            // boundary.
            QCOMPARE(segments[i].start, before.end);
            QCOMPARE(
                segments[i].baseHz, before.baseHz + (before.end - before.start) * before.stepHz);
        }
    }

    void formatsFrequencies_data()
    {
        QTest::addColumn<int>("hz");
        QTest::addColumn<QString>("label");

        // What the slider produces is in the table above; these are the other edges.
        QTest::addRow("just below a kilohertz") << 999 << u"999Hz"_s;
        // Zero is lower than anything the slider produces, but it still gets a label and not an
        // empty text.
        QTest::addRow("nothing") << 0 << u"0Hz"_s;
    }

    void formatsFrequencies()
    {
        QFETCH(int, hz);
        QFETCH(QString, label);
        QCOMPARE(equalizerFormatFrequency(hz), label);
    }
};

ORVIA_TEST(EqualizerRecordsTest)

} // namespace orvia::test

#include "equalizer_records_test.moc"

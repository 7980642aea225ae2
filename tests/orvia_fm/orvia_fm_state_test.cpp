/*
 * Checks the FM feature's plain values without a network, a clock or QML: how a state takes in the
 * tuner's data, how frequencies become keys, channel indexes and position codes, and how the
 * tablet sizes and preset labels are derived. Most tests start from tuned(), a loaded state with
 * known values, apply one operation and compare the result, so a field that should be kept can be
 * told from one that was reset. Tables in the _data functions feed the test of the same name row
 * by row.
 */
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_layout.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_preset_model.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_state.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// JSON written with single quotes: moc misreads raw strings in test tables.
Json js(const char *text)
{
    // Each single quote is replaced, so a text passed in cannot contain an apostrophe. Input that
    // does not parse becomes a default Json instead of failing the test, so a typo in a row shows
    // up only as unexpected values.
    QByteArray bytes(text);
    bytes.replace('\'', '"');
    return parseJson(bytes).value_or(Json());
}

// A loaded state on a country with two channels, tuned to 95.0.
OrviaFmState tuned()
{
    // The values are chosen apart from what a read falls back to: favourites {1, 2} against an
    // empty list, and the band end 91.3 against the default 110.0. 95.0 is on neither channel and
    // outside this band, which shows that a read does not force a kept frequency into the band.
    return OrviaFmState{.status = OrviaFmStatus::Loaded,
        .powerOn = true,
        .hz = 95.0,
        .countryId = 3,
        .regionId = 7,
        .channelHz = {87.5, 89.1},
        .channelTitles = {u"Classic FM"_s, u"Jazz Harbour"_s},
        .deviceTitle = u"FM"_s,
        .favHz = {1, 2},
        .bandMin = 74.6,
        .bandMax = 91.3};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class OrviaFmStateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The streamer's tuner data in every form it has been seen in; nothing throws.
    void tunerDataReading_data()
    {
        QTest::addColumn<Json>("data");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("power");
        QTest::addColumn<bool>("stereo");
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("country");
        QTest::addColumn<int>("region");
        QTest::addColumn<QList<double>>("favourites");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("bandMax");
        const int loaded = int(OrviaFmStatus::Loaded);
        const int error = int(OrviaFmStatus::Error);
        QTest::addRow("a map") << js(
            "{'isPowerOn':true,'isStereo':true,'lastHz':101.3,'countryId':1,'regionID':11,"
            "'favArr':[91.9,0,'95.1'],'title':'KBS'}")
                               << loaded << true << true << 101.3 << 1 << 11
                               << QList<double>{91.9, 0, 95.1} << u"KBS"_s << 110.0;
        // The record may arrive as a text that holds JSON, here with blanks around it, and is then
        // parsed once more. Absent fields differ: the region keeps 7, while stereo, favourites and
        // title are reset. Country 3 read from a text still selects the band ending at 91.3.
        QTest::addRow("a JSON text of a map")
            << Json(" {\"isPowerOn\":true,\"lastHz\":\"88.1\",\"countryId\":\"3\"} ") << loaded
            << true << false << 88.1 << 3 << 7 << QList<double>{} << QString() << 91.3;
        // A real loses its fraction, so 2.7 gives country 2; a text with 0x is read as
        // hexadecimal, so 0x0c gives region 12; a numeric title becomes its text.
        QTest::addRow("texts and reals for numbers")
            << js("{'lastHz':'99.5','countryId':2.7,'regionID':'0x0c','title':12}") << loaded
            << false << false << 99.5 << 2 << 12 << QList<double>{} << u"12"_s << 110.0;
        // Only a JSON true switches these flags on; 1 and the text 'true' both read as false.
        QTest::addRow("power as 1 or a text is off")
            << js("{'isPowerOn':1,'isStereo':'true'}") << loaded << false << false << 95.0 << 3 << 7
            << QList<double>{} << QString() << 110.0;
        // An unreadable frequency, country or region keeps the old value, but favourites that are
        // not a list become an empty one. The band drops to the default although country 3 is
        // kept.
        QTest::addRow("nonsense keeps what it cannot read")
            << js("{'lastHz':'loud','countryId':[1],'regionID':{},'favArr':'1,2'}") << loaded
            << false << false << 95.0 << 3 << 7 << QList<double>{} << QString() << 110.0;
        // A favourite's place in the list is its slot, so an unreadable entry becomes 0 instead of
        // being skipped; otherwise 87.5 would move from slot 4 to slot 0.
        QTest::addRow("favourites that are not numbers are empty slots")
            << js("{'favArr':[null,'x',true,{'hz':1},87.5]}") << loaded << false << false << 95.0
            << 3 << 7 << QList<double>{0, 0, 0, 0, 87.5} << QString() << 110.0;
        // Data that is no record gives the error status. Power goes off and the device title is
        // emptied, while frequency, country, region, favourites and band keep their old values.
        // The rows below expect the same.
        QTest::addRow("a list is no record") << js("[1,2]") << error << false << false << 95.0 << 3
                                             << 7 << QList<double>{1, 2} << QString() << 91.3;
        QTest::addRow("invalid JSON text")
            << Json("{\"isPowerOn\":") << error << false << false << 95.0 << 3 << 7
            << QList<double>{1, 2} << QString() << 91.3;
        QTest::addRow("a blank text") << Json("  ") << error << false << false << 95.0 << 3 << 7
                                      << QList<double>{1, 2} << QString() << 91.3;
        QTest::addRow("a number") << Json(42) << error << false << false << 95.0 << 3 << 7
                                  << QList<double>{1, 2} << QString() << 91.3;
    }
    void tunerDataReading()
    {
        QFETCH(Json, data);
        QFETCH(int, status);
        QFETCH(bool, power);
        QFETCH(bool, stereo);
        QFETCH(double, hz);
        QFETCH(int, country);
        QFETCH(int, region);
        QFETCH(QList<double>, favourites);
        QFETCH(QString, title);
        QFETCH(double, bandMax);
        const OrviaFmState read = tuned().withTunerData(data, false);
        QCOMPARE(int(read.status), status);
        QCOMPARE(read.powerOn, power);
        QCOMPARE(read.isStereo, stereo);
        // QCOMPARE needs both sides to be of one type, so the plain column value is wrapped; the
        // comparison also fails if the state holds none.
        QCOMPARE(read.hz, std::optional(hz));
        QCOMPARE(read.countryId, std::optional(country));
        QCOMPARE(read.regionId, std::optional(region));
        QCOMPARE(read.favHz, favourites);
        QCOMPARE(read.deviceTitle, title);
        QCOMPARE(read.bandMax, bandMax);
        // The cloud's lists are never touched by a read.
        QCOMPARE(read.channelHz, tuned().channelHz);
    }

    // A reply without a country keeps the country but tunes the default band; a held
    // frequency stays whatever the streamer says.
    void bandFollowsTheCountryRead_data()
    {
        QTest::addColumn<Json>("data");
        QTest::addColumn<int>("country");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addRow("country 3") << js("{'countryId':3}") << 3 << 74.6 << 91.3;
        QTest::addRow("country 1") << js("{'countryId':1}") << 1 << 86.0 << 110.0;
        QTest::addRow("no country: kept, default band") << js("{}") << 3 << 86.0 << 110.0;
    }
    void bandFollowsTheCountryRead()
    {
        QFETCH(Json, data);
        QFETCH(int, country);
        QFETCH(double, min);
        QFETCH(double, max);
        const OrviaFmState read = tuned().withTunerData(data, false);
        QCOMPARE(read.countryId, std::optional(country));
        QCOMPARE(read.bandMin, min);
        QCOMPARE(read.bandMax, max);
        // The second argument marks the frequency as held: the reply says 88.0, yet 95.0 stays.
        QCOMPARE(tuned().withTunerData(js("{'lastHz':88.0}"), true).hz, std::optional(95.0));
    }

    // A frequency on a channel gives that channel's index. Off the channels the code is 1000 plus
    // the tenths of a MHz to the nearest one, on either side, and 1005 from half a MHz up. 88.7 is
    // 1.2 from 87.5 but 0.4 from 89.1, so 1004; 88.3 is 0.8 from both, so 1005.
    void positionCodes_data()
    {
        QTest::addColumn<QList<double>>("channels");
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("position");
        const QList<double> two{87.5, 89.1};
        QTest::addRow("on the first channel") << two << 87.5 << 0;
        QTest::addRow("on the second, by its one-decimal text") << two << 89.14 << 1;
        QTest::addRow("a tenth away") << two << 87.6 << 1001;
        QTest::addRow("two tenths") << two << 87.3 << 1002;
        QTest::addRow("three tenths") << two << 87.8 << 1003;
        QTest::addRow("four tenths, nearest the second") << two << 88.7 << 1004;
        QTest::addRow("half a MHz or more") << two << 88.3 << 1005;
        QTest::addRow("far above") << two << 108.0 << 1005;
        QTest::addRow("no channels") << QList<double>{} << 87.5 << 1005;
    }
    void positionCodes()
    {
        QFETCH(QList<double>, channels);
        QFETCH(double, hz);
        QFETCH(int, position);
        QCOMPARE(FmFrequencyLocator::posFor(channels, hz), position);
    }

    void frequencyKeysAndRounding()
    {
        // The key is rounded to one decimal first and then written with three: 101.26 becomes
        // 101.3 and then 101.300.
        QCOMPARE(FmFrequencyLocator::freqKey(87.5), u"87.500"_s);
        QCOMPARE(FmFrequencyLocator::freqKey(101.26), u"101.300"_s);
        // 91.94 rounds to 91.9, which the list holds twice; the first index wins. A channel only a
        // tenth away is no match.
        QCOMPARE(FmFrequencyLocator::channelIndexFor({87.5, 91.9, 91.9}, 91.94), std::optional(1));
        QCOMPARE(FmFrequencyLocator::channelIndexFor({87.5}, 87.6), std::nullopt);
        QCOMPARE(roundToTenth(87.56), 87.6);
        // A half rounds away from zero, for negative values too.
        QCOMPARE(roundToTenth(87.55), 87.6);
        QCOMPARE(roundToTenth(87.54), 87.5);
        QCOMPARE(roundToTenth(-0.05), -0.1);
    }

    void derivedValues()
    {
        OrviaFmState state = tuned();
        state.countries = {{1, u"Korea"_s}, {3, u"Japan"_s}};
        QCOMPARE(state.countryName(), std::optional(u"Japan"_s));
        QCOMPARE(state.channelTitleFor(89.1), std::optional(u"Jazz Harbour"_s));
        QVERIFY(state.tunedAt(87.5));
        QVERIFY(!state.tunedAt(88.0));
        // Off the channels the title is a dash. On a channel it is none when the device reports no
        // channel, as the next lines show; the device's text matches despite the blanks around it.
        QCOMPARE(state.displayChannelTitle(88.0), std::optional(u"-"_s));
        state.deviceTitle = u" No Channel "_s;
        QVERIFY(!state.hasDeviceChannel());
        QCOMPARE(state.displayChannelTitle(87.5), std::nullopt);
        // A title the cloud list does not hold: the channel counts as not tuned.
        state.channelTitles = {u"Classic FM"_s};
        QVERIFY(!state.tunedAt(89.1));
        state.countryId = 2;
        QCOMPARE(state.countryName(), std::nullopt);
        // copyWith never clears a value back to none.
        QCOMPARE(state.copyWith({.status = OrviaFmStatus::Error}).hz, std::optional(95.0));
    }

    // The tablet layout's sizes from the window.
    void tabletSizes_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("lamp");
        QTest::addColumn<double>("favourite");
        QTest::addColumn<double>("wheel");
        QTest::addRow("1200 x 650: compact")
            << QSizeF(1200, 650) << true << 120.0 << 130.0 << 16 << 14 << 37.0 << 300.0;
        // In portrait the side margin is 3 % of the width and the bottom margin 30 % of the
        // height: 24 and 384.
        QTest::addRow("800 x 1280: portrait")
            << QSizeF(800, 1280) << false << 24.0 << 384.0 << 18 << 20 << 28.0 << 300.0;
        // In landscape at this size both margins come to 10 % of the width, 192, and the favourite
        // image to 3.5 % of it, 67.2.
        QTest::addRow("1920 x 1080")
            << QSizeF(1920, 1080) << false << 192.0 << 192.0 << 18 << 20 << 67.2 << 300.0;
        // 47 % of 600 is 282. The same share of 800 would be 376, yet the portrait row above
        // expects 300, the most the wheel column gets in these rows.
        QTest::addRow("600 x 900: a narrow wheel")
            << QSizeF(600, 900) << false << 18.0 << 270.0 << 18 << 20 << 21.0 << 282.0;
    }
    void tabletSizes()
    {
        QFETCH(QSizeF, window);
        QFETCH(bool, compact);
        QFETCH(double, side);
        QFETCH(double, bottom);
        QFETCH(int, text);
        QFETCH(int, lamp);
        QFETCH(double, favourite);
        QFETCH(double, wheel);
        OrviaFmLayout layout;
        layout.setWindowSize(window);
        QCOMPARE(layout.isCompact(), compact);
        QCOMPARE(layout.sideMargin(), side);
        QCOMPARE(layout.bottomMargin(), bottom);
        QCOMPARE(layout.headerTextSize(), text);
        QCOMPARE(layout.lampSize(), lamp);
        QCOMPARE(layout.favouriteImageSize(), favourite);
        QCOMPARE(layout.wheelColumnWidth(), wheel);
        QCOMPARE(layout.favouriteLabelSize(), compact ? 12 : 16);
        // These heights do not depend on the window. They fit 22 % of the argument held between 16
        // and 24: 50 would give 11 and is raised, 100 gives 22, and 200 would give 44 and is
        // lowered.
        QCOMPARE(OrviaFmLayout::tabletTuneBarHeight(50), 16.0);
        QCOMPARE(OrviaFmLayout::tabletTuneBarHeight(100), 22.0);
        QCOMPARE(OrviaFmLayout::tabletTuneBarHeight(200), 24.0);
    }

    void favouriteLabels()
    {
        OrviaFmState state = tuned();
        // Three favourites face six slots. Slot 1 holds 0, which means empty, and slots 3 to 5 lie
        // beyond the list; both cases fall back to the slot's name.
        state.favHz = {91.94, 0, 101.3};
        QStringList on;
        for (int slot = 0; slot < OrviaFmPresetModel::SlotCount; ++slot)
            on.append(OrviaFmPresetModel::labelFor(state, slot));
        QCOMPARE(on, (QStringList{u"91.9"_s, u"M2"_s, u"101.3"_s, u"M4"_s, u"M5"_s, u"M6"_s}));
        state.powerOn = false;
        OrviaFmPresetModel model;
        model.setState(state);
        // The model has a row per slot however many favourites there are. With the power off, row
        // 2 reads M3 although 101.3 is stored there.
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.data(model.index(2), OrviaFmPresetModel::LabelRole).toString(), u"M3"_s);
    }
};

} // namespace orvia::test

using orvia::test::OrviaFmStateTest;
// The macro stands outside the namespace, so the using line above has to supply the bare class
// name.
ORVIA_TEST(OrviaFmStateTest)
#include "orvia_fm_state_test.moc"

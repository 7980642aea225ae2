/*
 * Checks the arithmetic and lookups behind the amplifier settings pages: slider positions and the
 * values under a pointer, popup and artwork sizes, and the angles, pictures and texts chosen for a
 * state. Most slots come in pairs: QtTest runs the `_data` slot first, then the slot of the same
 * name once per row, with the columns fetched by name. A cell must have exactly its column's type,
 * so whole numbers in a double column are written 0.0 or 286.0. No state passes from one slot to
 * another.
 */
#include "orvia_one/features/remote/bloc/amp_setting_maths.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace amp_setting;

class AmpSettingMathsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The model picks the scale: TB190 runs 0..32 with five ticks, TB290 -40..0 with six. The
    // fraction is the distance from the low end over the span, so -20 on TB290 gives 20 / 40 =
    // 0.5; a value off the scale counts as the nearer end.
    void maxOutputSlider_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("ticks");
        QTest::newRow("other -40..0 middle") << u"TB290"_s << -20 << -20 << 0.5 << 6;
        QTest::newRow("other below the range") << u"TB290"_s << -55 << -40 << 0.0 << 6;
        QTest::newRow("TB190 0..32") << u"TB190"_s << 8 << 8 << 0.25 << 5;
        QTest::newRow("TB190 above the range") << u"TB190"_s << 40 << 32 << 1.0 << 5;
    }
    void maxOutputSlider()
    {
        QFETCH(QString, model);
        QFETCH(int, value);
        QFETCH(int, shown);
        QFETCH(double, fraction);
        QFETCH(int, ticks);
        const MaxOutputScale scale = maxOutputScaleFor(model);
        QCOMPARE(scale.clamp(value), shown);
        QCOMPARE(scale.fraction(value), fraction);
        QCOMPARE(scale.tickCount(), ticks);
    }

    // Six ticks over a bar 500 wide: the first kept at 0, the last at the bar's end less its
    // width, the others centred on their fifth.
    void maxOutputTicksStayOnTheBar()
    {
        const MaxOutputScale scale = maxOutputScaleFor(u"TB290"_s);
        QCOMPARE(scale.tickLeft(0, 500), 0.0);
        // A fifth of 500 is 100 and a tick is 1.5 wide, so centring takes off 0.75 and leaves
        // 99.25.
        QCOMPARE(scale.tickLeft(1, 500), 99.25);
        QCOMPARE(scale.tickLeft(5, 500), 498.5);
        // Equal ends make a span of zero; the fraction must then be 0 and not the result of a
        // division by zero.
        const MaxOutputScale flat{.minDb = 0, .maxDb = 0};
        QCOMPARE(flat.fraction(0), 0.0);
    }

    void maxOutputPointer_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("value");
        QTest::newRow("middle of -40..0") << u"TB290"_s << 250.0 << -20;
        QTest::newRow("left of the bar") << u"TB290"_s << -30.0 << -40;
        QTest::newRow("right of the bar") << u"TB290"_s << 900.0 << 0;
        // 0.5 of a step rounds away from zero.
        QTest::newRow("half a step, TB190") << u"TB190"_s << 7.8125 << 1;
        // 6.25 of 500 over 40 steps is half a step. The step is rounded before the minimum is
        // added, 1 - 40 = -39; rounding the sum -39.5 away from zero would give -40.
        QTest::newRow("half a step, negative") << u"TB290"_s << 6.25 << -39;
    }
    void maxOutputPointer()
    {
        QFETCH(QString, model);
        QFETCH(double, x);
        QFETCH(int, value);
        QCOMPARE(maxOutputScaleFor(model).valueAt(x, 500), value);
    }

    void volSpeed_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<double>("thumb");
        // The stored speed 0..15 is shown one higher, as 1..16. On a bar 300 wide the thumb's left
        // edge travels 0..286, which leaves 14 for the thumb itself.
        QTest::newRow("top") << 15 << 16 << 286.0;
        QTest::newRow("bottom") << 0 << 1 << 0.0;
        QTest::newRow("stored above the range") << 20 << 16 << 286.0;
        QTest::newRow("negative") << -3 << 1 << 0.0;
    }
    void volSpeed()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(double, thumb);
        QCOMPARE(vol_speed::shown(stored), shown);
        QCOMPARE(vol_speed::thumbLeft(stored, 300), thumb);
        // A speed read off the screen goes back to the one it shows.
        QCOMPARE(vol_speed::shown(vol_speed::stored(shown)), shown);
    }

    void volSpeedStoredOfShown()
    {
        QCOMPARE(vol_speed::stored(1), 0);
        QCOMPARE(vol_speed::stored(16), 15);
        // 17 and 0 lie just outside the shown range and are held to the stored ends, not turned
        // into 16 and -1.
        QCOMPARE(vol_speed::stored(17), 15);
        QCOMPARE(vol_speed::stored(0), 0);
    }

    void volSpeedPointer()
    {
        QCOMPARE(vol_speed::valueAt(0, 300), 0);
        // Half the bar is 7.5 of the 15 steps and rounds up to 8.
        QCOMPARE(vol_speed::valueAt(150, 300), 8);
        QCOMPARE(vol_speed::valueAt(400, 300), 15);
        // A bar without width has nothing to divide by and gives 0.
        QCOMPARE(vol_speed::valueAt(10, 0), 0);
    }

    void popup_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QSizeF>("popup");
        // The popup is 32 smaller than the window each way, 700 - 32 = 668, up to 800 x 750. A
        // window under 32 gives 0, not a negative size.
        QTest::newRow("700 x 600") << QSizeF(700, 600) << QSizeF(668, 568);
        QTest::newRow("1920 x 1080") << QSizeF(1920, 1080) << QSizeF(800, 750);
        QTest::newRow("tiny") << QSizeF(20, 10) << QSizeF(0, 0);
    }
    void popup()
    {
        QFETCH(QSizeF, window);
        QFETCH(QSizeF, popup);
        QCOMPARE(popupSize(window), popup);
    }

    void artworkNeverEnlarges_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("scale");
        QTest::newRow("narrower") << 153.0 << 0.5;
        QTest::newRow("wider") << 700.0 << 1.0;
        // No width gives full size, since 0 / 306 would shrink the artwork to nothing.
        QTest::newRow("unknown") << 0.0 << 1.0;
        QTest::newRow("infinite") << qInf() << 1.0;
    }
    void artworkNeverEnlarges()
    {
        QFETCH(double, available);
        QFETCH(double, scale);
        QCOMPARE(artScale(available, 306), scale);
    }

    void knobAngles_data()
    {
        QTest::addColumn<std::optional<qint64>>("value");
        QTest::addColumn<double>("bass");
        QTest::addColumn<double>("treble");
        QTest::addColumn<double>("speaker");
        QTest::newRow("absent") << std::optional<qint64>() << 0.0 << 0.0 << 60.0;
        // 0 is a position for treble but not for bass, which rests at 0 degrees instead of (0 - 4)
        // * 30 = -120.
        QTest::newRow("0") << std::optional<qint64>(0) << 0.0 << -60.0 << 60.0;
        // Both knobs turn 30 degrees a step, bass around 4 and treble around 2: (1 - 4) * 30 = -90
        // and (1 - 2) * 30 = -30. The speaker knob has angles of its own for 1 and 2 and stands at
        // 60 for the other rows.
        QTest::newRow("1") << std::optional<qint64>(1) << -90.0 << -30.0 << 0.0;
        QTest::newRow("2") << std::optional<qint64>(2) << -60.0 << 0.0 << 30.0;
        QTest::newRow("4") << std::optional<qint64>(4) << 0.0 << 60.0 << 60.0;
        QTest::newRow("5") << std::optional<qint64>(5) << 30.0 << 90.0 << 60.0;
        QTest::newRow("6") << std::optional<qint64>(6) << 0.0 << 0.0 << 60.0;
    }
    void knobAngles()
    {
        QFETCH(std::optional<qint64>, value);
        QFETCH(double, bass);
        QFETCH(double, treble);
        QFETCH(double, speaker);
        QCOMPARE(bassAngle(value), bass);
        QCOMPARE(trebleAngle(value), treble);
        QCOMPARE(speakerAngle(value), speaker);
    }

    void switchImages_data()
    {
        QTest::addColumn<std::optional<qint64>>("value");
        QTest::addColumn<QString>("btl");
        QTest::addColumn<QString>("dimmer");
        // An absent value takes the same picture as 3 for btl, but the same as 1 for the dimmer.
        QTest::newRow("absent") << std::optional<qint64>() << u"set_switch3"_s << u"set_b_on"_s;
        QTest::newRow("1") << std::optional<qint64>(1) << u"set_switch1"_s << u"set_b_on"_s;
        QTest::newRow("2") << std::optional<qint64>(2) << u"set_switch2"_s << u"set_b_on1"_s;
        QTest::newRow("3") << std::optional<qint64>(3) << u"set_switch3"_s << u"set_b_off"_s;
    }
    void switchImages()
    {
        QFETCH(std::optional<qint64>, value);
        QFETCH(QString, btl);
        QFETCH(QString, dimmer);
        const auto path
            = [](const QString &name) { return u"assets/images/svg/"_s + name + u".svg"_s; };
        QCOMPARE(btlImage(value), path(btl));
        QCOMPARE(dimmerImage(value), path(dimmer));
    }

    // An absent switch counts as on; the TB290 reads its pre-amplifier switch the other way.
    void absentSwitchesShowOn()
    {
        const AmpPanelPictures absent = panelPictures(AmpAllData{});
        QVERIFY(absent.preampOn);
        QVERIFY(absent.tb290PreampOn);
        QVERIFY(absent.phonoOn);
        QCOMPARE(absent.pureAngle, 30.0);
        QCOMPARE(absent.subsonicImage, u"assets/images/svg/set_b_on.svg"_s);
        const AmpPanelPictures zero
            = panelPictures(AmpAllData{.preamp = 0, .pure = 0, .attenuator = 0});
        // A reported 0 differs from an absent value: it turns the ordinary switch off, yet leaves
        // the TB290 one on.
        QVERIFY(!zero.preampOn);
        QVERIFY(zero.tb290PreampOn);
        QCOMPARE(zero.pureAngle, 0.0);
        QCOMPARE(zero.attenuatorImage, u"assets/images/svg/set_b_off.svg"_s);
        QVERIFY(!panelPictures(AmpAllData{.preamp = 1}).tb290PreampOn);
    }

    void rowTexts()
    {
        QCOMPARE(apoText(AmpAllData{}), u"OFF"_s);
        QCOMPARE(apoText(AmpAllData{.apoperiod = 3}), u"3 Hour"_s);
        QCOMPARE(pureLockText(AmpAllData{.purelock = 1}), u"LOCK"_s);
        QCOMPARE(pureLockText(AmpAllData{.purelock = 2}), u"UNLOCK"_s);
    }
};

} // namespace orvia::test

using orvia::test::AmpSettingMathsTest;
// Q_OBJECT in a .cpp needs the .moc include that follows, or the class's meta-object stays
// undefined and linking fails.
ORVIA_TEST(AmpSettingMathsTest)
#include "amp_setting_maths_test.moc"

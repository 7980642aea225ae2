/*
 * Turns amplifier values into slider positions, texts and pictures, and pointer positions back
 * into values. Both sliders work alike: a value is clamped and made a fraction of the track, and a
 * pointer position goes back through the rounded, clamped inverse. For the panels, panelPictures()
 * first reduces the amplifier's state to image names and angles, and artwork() then places those
 * in the layers of one box. Nothing here keeps state, so a result depends on the arguments alone.
 */
#include "orvia_one/features/remote/bloc/amp_setting_maths.h"
#include "orvia_one/features/remote/bloc/amp_setting_maths_qml.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia::amp_setting {

namespace {
namespace ORVIA_UNIT {

constexpr double TickWidth = 1.5;
constexpr double ThumbSize = 14;

QString picture(const QString &name)
{
    return u"assets/images/svg/"_s + name + u".svg"_s;
}

// An absent value counts as not 0.
bool notZero(std::optional<qint64> value)
{
    // The emptiness test comes first, so the value is read only when there is one.
    return !value || *value != 0;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int roundHalfAway(double value)
{
    // 2.5 gives 3 and -2.5 gives -3; the rounded value must fit an int.
    return int(std::round(value));
}

int MaxOutputScale::clamp(int value) const
{
    // std::clamp needs its lower bound first, so the bounds are ordered here and a scale given
    // upside down still works.
    return std::clamp(value, std::min(minDb, maxDb), std::max(minDb, maxDb));
}

double MaxOutputScale::fraction(int value) const
{
    // Equal bounds would divide by zero below.
    if (maxDb == minDb)
        return 0;
    return std::clamp(double(clamp(value) - minDb) / double(maxDb - minDb), 0.0, 1.0);
}

int MaxOutputScale::tickCount() const
{
    // One tick per 8 dB plus the one at the start: 32 / 8 + 1 = 5, 40 / 8 + 1 = 6.
    return roundHalfAway(double(maxDb - minDb) / 8) + 1;
}

double MaxOutputScale::tickLeft(int index, double barWidth) const
{
    const int count = tickCount();
    // Fewer than two ticks would divide by zero or less, and a bar no wider than the mark would
    // give the clamp below an upper bound under its lower one.
    if (count < 2 || barWidth <= TickWidth)
        return 0;
    // Centres the mark on its position. With 5 ticks on a bar 300 wide, tick 1 starts at 75 - 0.75
    // = 74.25; the end ticks would stick out by 0.75, so the clamp moves them to 0 and 298.5.
    const double left = index * barWidth / (count - 1) - TickWidth / 2;
    return std::clamp(left, 0.0, barWidth - TickWidth);
}

int MaxOutputScale::valueAt(double x, double barWidth) const
{
    if (barWidth <= 0)
        return clamp(minDb);
    // The offset from minDb is what gets rounded, not the final value. On -40..0, x = 150 of 300
    // gives 0.5 * 40 = 20, so -20; a pointer dragged past either end stays at that end.
    return clamp(minDb + roundHalfAway(x / barWidth * (maxDb - minDb)));
}

MaxOutputScale maxOutputScaleFor(const QString &model)
{
    if (model == u"TB190")
        return {.minDb = 0, .maxDb = 32};
    return {.minDb = -40, .maxDb = 0};
}

namespace vol_speed {

int clamp(int value)
{
    return std::clamp(value, 0, Max);
}

double fraction(int value)
{
    return double(clamp(value)) / Max;
}

int shown(int value)
{
    return clamp(value) + 1;
}

int stored(int shown)
{
    // A shown 0 would be stored as -1, so the clamp makes it 0.
    return clamp(shown - 1);
}

int valueAt(double x, double trackWidth)
{
    if (trackWidth <= 0)
        return 0;
    // On a track 300 wide, x = 100 gives 100 / 300 * 15 = 5.
    return clamp(roundHalfAway(x / trackWidth * Max));
}

double thumbLeft(int value, double trackWidth)
{
    // The thumb travels the track less its own width: on 300, speed 15 puts it at 286, its right
    // edge on the track's end. On a track under 14 wide both bounds are 0, so it stays at 0.
    return std::clamp(
        fraction(value) * (trackWidth - ThumbSize), 0.0, std::max(0.0, trackWidth - ThumbSize));
}

} // namespace vol_speed

QSizeF popupSize(const QSizeF &window)
{
    // A window of 1000 x 700 gives 800 x 668, and one under 32 wide gives width 0, not a negative
    // one.
    return {
        std::clamp(window.width() - 32, 0.0, 800.0), std::clamp(window.height() - 32, 0.0, 750.0)};
}

double artScale(double available, double designWidth)
{
    // A width that is infinite, NaN, zero or negative counts as not known.
    if (!std::isfinite(available) || available <= 0 || designWidth <= 0)
        return 1;
    return std::clamp(available / designWidth, 0.0, 1.0);
}

QString apoText(const AmpAllData &all)
{
    // An absent period reads as 0 and so as OFF.
    const qint64 hours = all.apoperiod.value_or(0);
    if (hours == 0)
        return u"OFF"_s;
    return QString::number(hours) + u" Hour"_s;
}

QString pureLockText(const AmpAllData &all)
{
    // An empty optional never equals 1, so an absent value reads UNLOCK.
    return all.purelock == 1 ? u"LOCK"_s : u"UNLOCK"_s;
}

double bassAngle(std::optional<qint64> value)
{
    if (!value || *value < 1 || *value > 5)
        return 0;
    // 1..5 become -90, -60, -30, 0 and 30. An absent or foreign value gets 0, the same angle as 4.
    return -90 + double(*value - 1) * 30;
}

double trebleAngle(std::optional<qint64> value)
{
    if (!value || *value < 0 || *value > 5)
        return 0;
    // 0..5 become -60 to 90 in steps of 30; here the fallback 0 is the angle of 2.
    return -60 + double(*value) * 30;
}

QString btlImage(std::optional<qint64> value)
{
    if (value == 2)
        return picture(u"set_switch2"_s);
    if (value == 1)
        return picture(u"set_switch1"_s);
    return picture(u"set_switch3"_s);
}

double speakerAngle(std::optional<qint64> value)
{
    if (value == 1)
        return 0;
    if (value == 2)
        return 30;
    // Any other value lands here, an absent one included.
    return 60;
}

QString dimmerImage(std::optional<qint64> value)
{
    if (value == 3)
        return picture(u"set_b_off"_s);
    if (value == 2)
        return picture(u"set_b_on1"_s);
    return picture(u"set_b_on"_s);
}

AmpPanelPictures panelPictures(const AmpAllData &all)
{
    const auto toggle = [](std::optional<qint64> value) {
        return picture(notZero(value) ? u"set_b_on"_s : u"set_b_off"_s);
    };
    // The two preamp flags read the same field differently: 0 is off for preampOn but on for
    // tb290PreampOn, and 1 is the reverse. An absent value turns both on.
    return {.preampOn = notZero(all.preamp),
        .tb290PreampOn = all.preamp != 1,
        .tweeterOn = notZero(all.tweeter),
        .phonoOn = notZero(all.phono),
        .bassAngle = bassAngle(all.phono_base),
        .trebleAngle = trebleAngle(all.phono_treble),
        .mmmcImage = picture(notZero(all.mmmc) ? u"set_switch1"_s : u"set_switch3"_s),
        .pureAngle = notZero(all.pure) ? 30.0 : 0.0,
        .btlImage = btlImage(all.btl),
        .speakerAngle = speakerAngle(all.speaker),
        .dimmerImage = dimmerImage(all.dimmer),
        .subsonicImage = toggle(all.subsonic),
        .attenuatorImage = toggle(all.attenuator)};
}

Artwork artwork(ArtBox box, const AmpPanelPictures &p)
{
    const QString on = picture(u"set_on"_s);
    const QString off = picture(u"set_off"_s);
    const auto switchBox = [&](const QString &background, bool isOn) {
        return Artwork{
            306, 150, {{0, 0, 306, 150, picture(background)}, {-5, 50, 44, 70, isOn ? on : off}}};
    };
    const auto toggle = [](const QString &switchImage, const QString &icon, const QString &label) {
        return Artwork{76, 108,
            {{30, 0, 46, 83, switchImage}, {0, 10, 46, 54, picture(icon)},
                {30, 54, 46, 54, picture(label)}}};
    };
    switch (box) {
    case ArtBox::Preamp:
        return switchBox(u"set_preamp"_s, p.preampOn);
    case ArtBox::Tb290Preamp:
        return switchBox(u"set_preamp"_s, p.tb290PreampOn);
    case ArtBox::Crossover:
        return switchBox(u"set_crossover"_s, p.tweeterOn);
    case ArtBox::Phono:
        return {306, 170,
            {{0, 0, 306, 170, picture(u"set_phono"_s)}, {0, 50, 44, 70, p.phonoOn ? on : off},
                {75, 57, 83, 83, picture(u"set_phono_btn"_s), p.bassAngle},
                {185, 57, 83, 83, picture(u"set_phono_btn"_s), p.trebleAngle}}};
    case ArtBox::Mmmc:
        return {306, 75,
            {{112.5, 8.5, 81, 58, picture(u"set_phono_background"_s)},
                {132.5, 32.5, 38, 17, p.mmmcImage}}};
    case ArtBox::Pure:
        return {306, 75,
            {{127.8, 8.5, 81, 58, picture(u"set_pure"_s)},
                {94.7, 28, 86, 34, picture(u"set_bypure_btn"_s), p.pureAngle}}};
    case ArtBox::Btl:
        return {306, 150,
            {{90.5, 46, 120, 64, picture(u"set_btl_mode1"_s)}, {132.5, 70, 38, 17, p.btlImage}}};
    case ArtBox::Speaker:
        return {306, 150,
            {{100.26, 16, 118, 129, picture(u"set_speak"_s)},
                {94.7, 79, 64, 43, picture(u"speaker_btn"_s), p.speakerAngle}}};
    case ArtBox::Dimmer:
        return toggle(p.dimmerImage, u"dimmer_123"_s, u"dimmerLabel"_s);
    case ArtBox::Subsonic:
        return toggle(p.subsonicImage, u"ampOnOff"_s, u"subsonicLabel"_s);
    case ArtBox::Attenuator:
        return toggle(p.attenuatorImage, u"ampOnOff"_s, u"attenuator"_s);
    case ArtBox::Tb290Dimmer:
        return {306, 150,
            {{143.1, 21, 46, 83, p.dimmerImage}, {112.5, 36, 46, 54, picture(u"dimmer_123"_s)},
                {143.1, 81, 46, 54, picture(u"dimmerLabel"_s)}}};
    }
    // Reached only by a value outside the enum, since the switch has no default; gives an artwork
    // of no size and no layers.
    return {};
}

} // namespace orvia::amp_setting

#include "moc_amp_setting_maths_qml.cpp"

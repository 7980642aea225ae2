#include "services/records/equalizer_records.h"

#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int MissingEntry = 10;
constexpr double MissingWidth = 2.0;
constexpr int GainCount = 6;
constexpr int BandCount = 5;

// The equaliser's own flag rule: on/off and yes/no count as words too, and a word it does not
// know keeps the caller's fallback.
bool equalizerFlag(const Json *value, bool fallback)
{
    if (value && (value->is_boolean() || value->is_number()))
        return wordFlag(value);
    const QString word = value ? lenientTextForm(*value).trimmed().toLower() : QString();
    if (word == u"true"_s || word == u"1"_s || word == u"on"_s || word == u"yes"_s)
        return true;
    if (word == u"false"_s || word == u"0"_s || word == u"off"_s || word == u"no"_s)
        return false;
    return fallback;
}

int equalizerInteger(const Json *value, int fallback)
{
    return narrowToInt(roundedInteger(value)).value_or(fallback);
}

double equalizerReal(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    bool ok = false;
    const double number = lenientTextForm(value).toDouble(&ok);
    return ok ? number : MissingWidth;
}

// `read` each element of a list, cut or padded with `fill` to `count` entries; a value that
// is not a list is `count` times `fill`.
template<class T, class Read>
QList<T> fixedLengthList(const Json *value, qsizetype count, T fill, Read read)
{
    QList<T> list;
    list.reserve(count);
    if (value && value->is_array()) {
        for (const Json &element : *value) {
            if (list.size() == count)
                break;
            list.append(read(element));
        }
    }
    while (list.size() < count)
        list.append(fill);
    return list;
}

QList<int> equalizerIntegers(const Json &reply, std::string_view key, qsizetype count)
{
    return fixedLengthList(presentMember(reply, key), count, MissingEntry,
        [](const Json &element) { return equalizerInteger(&element, MissingEntry); });
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

EqualizerVisibilityData EqualizerVisibilityData::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.isVisible = equalizerFlag(presentMember(value, "isVisible"), true),
        .msg = memberText(value, "msg")};
}

EqualizerToggleData EqualizerToggleData::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.enable = equalizerFlag(presentMember(value, "enable"), false),
        .eqMode = equalizerInteger(presentMember(value, "eqMode"), 0)};
}

EqualizerGainData EqualizerGainData::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.gainValue = equalizerIntegers(value, "gainValue", GainCount)};
}

EqualizerFreqData EqualizerFreqData::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.bandFreqArr = equalizerIntegers(value, "bandFreqArr", BandCount)};
}

EqualizerWidthData EqualizerWidthData::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.bandWidthArr = fixedLengthList(
                presentMember(value, "bandWidthArr"), BandCount, MissingWidth, equalizerReal)};
}

const QList<EqualizerPresetOption> &equalizerPresetOptions()
{
    static const QList<EqualizerPresetOption> presets = {
        {u"Pop"_s, 270, 11},
        {u"Basic"_s, 300, 0},
        {u"Classic"_s, 330, 1},
        {u"Jazz"_s, 0, 2},
        {u"Custom1"_s, 30, 3},
        {u"Custom2"_s, 60, 4},
        {u"Custom3"_s, 90, 5},
        {u"Heavy Metal"_s, 120, 6},
        {u"Rock"_s, 150, 7},
        {u"Folk"_s, 180, 8},
        {u"Dance"_s, 210, 9},
        {u"Hip Hop"_s, 240, 10},
    };
    return presets;
}

EqualizerPresetOption equalizerPresetForType(int typeCode)
{
    const QList<EqualizerPresetOption> &presets = equalizerPresetOptions();
    for (const auto &preset : presets) {
        if (preset.typeCode == typeCode)
            return preset;
    }
    return presets.at(1); // Basic
}

std::span<const EqualizerFreqSegment> equalizerFreqSegments()
{
    static constexpr EqualizerFreqSegment segments[] = {
        {0, 10, 3, 20},
        {10, 20, 5, 50},
        {20, 30, 10, 100},
        {30, 40, 30, 200},
        {40, 50, 50, 500},
        {50, 60, 100, 1000},
        {60, 70, 300, 2000},
        {70, 80, 500, 5000},
        {80, 90, 600, 10000},
    };
    return segments;
}

int equalizerSliderToRealFreq(int position)
{
    const std::span<const EqualizerFreqSegment> segments = equalizerFreqSegments();
    for (const auto &segment : segments) {
        if (segment.start <= position && position <= segment.end)
            return segment.baseHz + (position - segment.start) * segment.stepHz;
    }
    return segments.back().baseHz;
}

QString equalizerFormatFrequency(int hz)
{
    if (hz < 1000)
        return QString::number(hz) + u"Hz"_s;
    const double kilohertz = hz / 1000.0;
    const bool whole = hz % 1000 == 0;
    return (whole ? QString::number(hz / 1000) : QString::number(kilohertz, 'f', 1)) + u"kHz"_s;
}

} // namespace orvia

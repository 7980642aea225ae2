/*
 * Holds the label tables of the device settings and picks the list that belongs to a setting key.
 * The filter, pre-out and DSD functions each hand a table to lookUp, which returns the first row
 * with a matching key, or a fallback. Filters and pre-out levels first pass the key through
 * modelKey; DSD modes use it unchanged. Speaker curves and sampling rates come from fixed arrays
 * whose order matters to the callers.
 */
#include "models/device_config_labels.h"

#include <algorithm>
#include <array>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using Labels = std::initializer_list<const char *>;

// An initializer_list does not own its elements, so a row is good only during the call it is
// written in. toList copies the labels out before lookUp returns; do not store rows.
struct LabelRow
{
    std::initializer_list<const char *> keys;
    Labels labels;
};

QStringList toList(Labels labels)
{
    QStringList list;
    list.reserve(qsizetype(labels.size()));
    for (const char *label : labels)
        list.append(QString::fromUtf8(label));
    return list;
}

// The row whose keys hold `key`, else `fallback`.
QStringList lookUp(std::initializer_list<LabelRow> table, const QString &key, Labels fallback)
{
    // Keys are compared whole, and the first matching row wins, so a key repeated in a later row
    // has no effect there.
    for (const LabelRow &row : table) {
        for (const char *candidate : row.keys) {
            if (key == QLatin1String(candidate))
                return toList(row.labels);
        }
    }
    return toList(fallback);
}

// The tk330 and tk330b share the key "tk330_2"; the model tells their lists apart.
QString modelKey(const QString &key, const QString &model)
{
    // "tk330_2" with "TK330B" becomes "tk330_2_TK330B". Every other key passes through and its
    // model is ignored. An unlisted or empty model gives a key that no row holds, which leads to
    // the fallback.
    return key == u"tk330_2"_s ? u"tk330_2_"_s + model : key;
}

// The value is kept beside the label because the display order differs from it: "TallBoy Speaker"
// is at position 1 but has value 2. Convert a chosen label with speakerValueToIndex, not by its
// position.
struct SpeakerCurve
{
    int value;
    const char *label;
};

// In the order the settings page offers them.
constexpr std::array<SpeakerCurve, 4> SpeakerCurves = {{
    {0, "BookShelf Speaker"},
    {2, "TallBoy Speaker"},
    {3, "Floor Standing Speaker"},
    {1, "Default Volume Curve"},
}};

// The TK330B list differs from this one only at position 1, where it has the hybrid filter.
constexpr Labels CommonFirFilters = {
    "Brick Wall filter",
    "Corrected minimum phase Fast Roll-off filter",
    "Apodizing Fast Roll-off filter",
    "Minimum phase Slow Roll-off filter",
    "Minimum phase Fast Roll-off filter",
    "Linear phase Slow Roll-off filter",
    "Linear phase Fast Roll-off filter",
};

// Each DSD list keeps the same three positions: native, over PCM, to PCM. A mode that is not
// supported stays in the list with a note in its label, so the others do not shift.
constexpr Labels DefaultDsdModes = {"Native DSD", "DSD over PCM", "DSD to PCM(upto DSD512)"};

struct Rate
{
    const char *label;
    double kHz; // 0: no limit
};

// Kept in ascending order, so a cap only cuts off the end and every label left keeps its position
// from the full list.
constexpr std::array<Rate, 9> ResampleRates = {{
    {"Original", 0},
    {"44.1kHz", 44.1},
    {"48kHz", 48},
    {"88.2kHz", 88.2},
    {"96kHz", 96},
    {"176.4kHz", 176.4},
    {"192kHz", 192},
    {"352.8kHz", 352.8},
    {"384kHz", 384},
}};

// "Auto" must stay at position 0, because filteredResampleRateValues treats index 0 as no cap.
constexpr std::array<Rate, 5> MaxSamplingRates = {{
    {"Auto", 0},
    {"48kHz", 48},
    {"96kHz", 96},
    {"192kHz", 192},
    {"384kHz", 384},
}};

} // namespace ORVIA_UNIT
} // namespace

QString indexToSpeakerValue(int value)
{
    using namespace ORVIA_UNIT;
    const auto found = std::find_if(SpeakerCurves.begin(), SpeakerCurves.end(),
        [&](const SpeakerCurve &curve) { return curve.value == value; });
    // The fallback is the first table entry, which has value 0 and so agrees with the fallback of
    // speakerValueToIndex: 7 gives "BookShelf Speaker", which converts back to 0.
    return QLatin1String(found == SpeakerCurves.end() ? SpeakerCurves.front().label : found->label);
}

int speakerValueToIndex(const QString &label)
{
    using namespace ORVIA_UNIT;
    const auto found = std::find_if(SpeakerCurves.begin(), SpeakerCurves.end(),
        [&](const SpeakerCurve &curve) { return label == QLatin1String(curve.label); });
    return found == SpeakerCurves.end() ? 0 : found->value;
}

QStringList speakerVolumeCurveLabels()
{
    QStringList labels;
    for (const auto &curve : ORVIA_UNIT::SpeakerCurves)
        labels.append(QLatin1String(curve.label));
    return labels;
}

// The same position can mean different filters: position 0 is "Minimum Phase" for "tk650_1" but
// "Brick Wall filter" in the common list. Take the list for the right key before reading a stored
// position.
QStringList firFilterLabels(const QString &key, const QString &model)
{
    using namespace ORVIA_UNIT;
    // clang-format off
    return lookUp({
        {{"tk330_2_TK330"}, {
            "Sharp Roll-off filter", "Slow Roll-off filter", "Short Delay Sharp Roll-off filter",
            "Short Delay Slow Roll-off filter", "Super Slow Roll-off filter",
            "Low Dispersion Short Delay filter"}},
        {{"tk330_2_TK330B"}, {
            "Brick Wall filter", "Hybrid Fast Roll-off filter", "Apodizing Fast Roll-off filter",
            "Minimum phase Slow Roll-off filter", "Minimum phase Fast Roll-off filter",
            "Linear phase Slow Roll-off filter", "Linear phase Fast Roll-off filter"}},
        {{"tk650_1", "tk650_3", "tk331_2"}, {
            "Minimum Phase", "Linear Phase Apodizing", "Linear Phase Fast Roll-off",
            "Linear Phase Slow Roll-off", "Minimum Phase Fast Roll-off",
            "Minimum Phase Slow Roll-off", "Minimum Phase Slow Roll-off Low Dispersion"}},
    }, modelKey(key, model), CommonFirFilters);
    // clang-format on
}

// The two "tk330_2" models differ in length as well as in labels: TK330 has 12 levels and TK330B
// has 10, so position 9 is 7000mV on the first and 6500mV on the second. An unlisted model gives
// an empty list, not a common one.
QStringList preoutLevelLabels(const QString &key, const QString &model)
{
    using namespace ORVIA_UNIT;
    // clang-format off
    return lookUp({
        {{"tk720_2", "tk721a_2"}, {
            "160mV", "300mV", "600mV", "1000mV", "1300mV", "1600mV", "1900mV", "2000mV"}},
        {{"tk450_1"}, {"200mV", "300mV", "500mV", "1000mV", "2000mV", "2200mV"}},
        {{"tk410_1"}, {"200mV", "300mV", "500mV", "1000mV", "2000mV", "3000mV"}},
        {{"tk330_2_TK330", "tk331_2"}, {
            "200mV (Unbalanced 100mV)", "300mV (Unbalanced 150mV)", "500mV (Unbalanced 250mV)",
            "1000mV (Unbalanced 500mV)", "2000mV (Unbalanced 1000mV)",
            "3000mV (Unbalanced 1500mV)", "4000mV (Unbalanced 2000mV)",
            "5000mV (Unbalanced 2500mV)", "6000mV (Unbalanced 3000mV)",
            "7000mV (Unbalanced 3500mV)", "8000mV (Unbalanced 4000mV)",
            "9000mV (Unbalanced 4500mV)"}},
        {{"tk330_2_TK330B"}, {
            "200mV (Unbalanced 65mV)", "300mV (Unbalanced 100mV)", "500mV (Unbalanced 160mV)",
            "1000mV (Unbalanced 325mV)", "2000mV (Unbalanced 650mV)",
            "3000mV (Unbalanced 1000mV)", "4000mV (Unbalanced 1300mV)",
            "5000mV (Unbalanced 1600mV)", "6000mV (Unbalanced 1900mV)",
            "6500mV (Unbalanced 2200mV)"}},
        {{"tk650_1"}, {
            "500mV (Unbalanced 250mV)", "1000mV (Unbalanced 500mV)",
            "2000mV (Unbalanced 1000mV)", "3000mV (Unbalanced 1500mV)",
            "4000mV (Unbalanced 2000mV)", "5000mV (Unbalanced 2500mV)",
            "6000mV (Unbalanced 3000mV)", "7000mV (Unbalanced 3500mV)",
            "8000mV (Unbalanced 4000mV)", "9000mV (Unbalanced 4500mV)",
            "10000mV (Unbalanced 5000mV)"}},
    }, modelKey(key, model), {});
    // clang-format on
}

// The key is not combined with a model here, so both tk330 models match the plain "tk330_2" row.
// "hdmi" matches only by itself; an "hdmi_" key that is not listed gets the default modes.
QStringList dsdModeLabels(const QString &key)
{
    using namespace ORVIA_UNIT;
    const Labels upToDsd512
        = {"Native DSD(upto DSD512)", "DSD over PCM(Not Supported)", "DSD to PCM(upto DSD512)"};
    const Labels pcmOnly
        = {"Native DSD(Not Supported)", "DSD over PCM(Not Supported)", "DSD to PCM(upto DSD512)"};
    const Labels allModes = {"Native DSD", "DSD over PCM", "DSD to PCM"};
    // clang-format off
    return lookUp({
        {{"hdmi"}, upToDsd512},
        {{"hdmi_TK720", "hdmi_TK410", "hdmi_TK330", "hdmi_TK650", "hdmi_TK331"}, pcmOnly},
        {{"tk410_1"}, {"Native DSD(upto DSD256)", "DSD over PCM(upto DSD128)", "DSD to PCM(upto DSD512)"}},
        {{"tk720_1", "tk721a_1", "tk450_2", "tk310_1", "tk330_1", "tk650_2", "tk331_1"}, allModes},
        {{"tk720_2", "tk720_3", "tk721a_2", "tk721a_3", "tk450_1", "tk330_2", "tk650_1", "tk650_3",
          "tk331_2"}, upToDsd512},
    }, key, DefaultDsdModes);
    // clang-format on
}

QStringList resampleRateLabels()
{
    QStringList labels;
    for (const auto &rate : ORVIA_UNIT::ResampleRates)
        labels.append(QLatin1String(rate.label));
    return labels;
}

QStringList maxSamplingRateLabels()
{
    QStringList labels;
    for (const auto &rate : ORVIA_UNIT::MaxSamplingRates)
        labels.append(QLatin1String(rate.label));
    return labels;
}

QStringList filteredResampleRateValues(int maxRateIndex)
{
    using namespace ORVIA_UNIT;
    // Also keeps negative indexes away from the cast below, where they would turn into huge
    // positions and make at() throw.
    if (maxRateIndex <= 0 || maxRateIndex >= int(MaxSamplingRates.size()))
        return resampleRateLabels();
    const double cap = MaxSamplingRates.at(std::size_t(maxRateIndex)).kHz;
    QStringList labels;
    // Index 2 caps at 96, which leaves "Original", "44.1kHz", "48kHz", "88.2kHz" and "96kHz".
    for (const auto &rate : ResampleRates) {
        // "Original" has no rate of its own and is always offered.
        if (rate.kHz <= cap)
            labels.append(QLatin1String(rate.label));
    }
    return labels;
}

} // namespace orvia

/*
 * Converts equaliser bands between the app's value type and the JSON the streamer exchanges.
 * Reading goes through HwEqApiBand::fromJson, which tolerates bad fields, and then apiBandsToUi,
 * which adds the ids and replaces unusable types and frequencies; the preset read runs that path
 * once per user slot. Writing goes through HwEqApiBand::toJson, where gain and Q are limited, for
 * whole lists and for the single-band command alike. Nothing is kept between calls.
 */
#include "usecases/hw_eq_bands.h"

#include <cmath>
#include <limits>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// These limits apply on writing only: a gain of 30 read from the streamer stays 30 in the band and
// goes out as 24.
constexpr double MaxWireGain = 24;
constexpr double MinWireQ = 0.1;
constexpr double MaxWireQ = 10;

// A JSON number as a real; anything else (absent, null, text, bool) is none.
std::optional<double> numberOf(const Json *value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<HwEqFilterType> hwEqFilterTypeOf(int number)
{
    // Checked before the cast, since casting an int to the enum would also accept a number that
    // matches no enumerator.
    if (number < 0 || number >= HwEqFilterTypeCount)
        return std::nullopt;
    return HwEqFilterType(number);
}

HwEqBand HwEqBand::copyWith(const Changes &changes) const
{
    HwEqBand next = *this;
    if (changes.enabled)
        next.enabled = *changes.enabled;
    if (changes.type)
        next.type = *changes.type;
    if (changes.freq)
        next.freq = *changes.freq;
    if (changes.gain)
        next.gain = *changes.gain;
    if (changes.q)
        next.q = *changes.q;
    return next;
}

QList<HwEqBand> createFlatHwEqBands(bool enabled)
{
    QList<HwEqBand> bands;
    bands.reserve(HwEqBandCount);
    for (int i = 0; i < HwEqBandCount; ++i) {
        bands.append(HwEqBand{.id = i + 1,
            .enabled = enabled,
            .type = HwEqFilterType::peakingEQ,
            .freq = hwEqBandFreqs.at(std::size_t(i)),
            .gain = 0,
            .q = 1});
    }
    return bands;
}

HwEqApiBand HwEqApiBand::fromJson(const Json &object)
{
    HwEqApiBand band;
    const Json *enabled = member(object, "isEnabled");
    band.isEnabled = enabled && enabled->is_boolean() && enabled->get<bool>();
    if (const std::optional<double> type = numberOf(member(object, "type"))) {
        // Far outside 0..7 stays outside it without overflowing the conversion.
        const double whole = std::trunc(*type);
        // 3.9 becomes 3, while 1e12 becomes -1, which hwEqFilterTypeOf rejects and apiBandsToUi
        // then turns into peaking.
        band.type = std::isfinite(whole) && std::abs(whole) < 1000 ? int(whole) : -1;
    }
    // The fallback is the field's own initial value. For the frequency that is 0, which
    // apiBandsToUi takes as "use the nominal one".
    band.freq = numberOf(member(object, "freq")).value_or(band.freq);
    band.gain = numberOf(member(object, "gain")).value_or(band.gain);
    band.q = numberOf(member(object, "q")).value_or(band.q);
    return band;
}

Json HwEqApiBand::toJson() const
{
    Json object = Json::object();
    object["isEnabled"] = isEnabled;
    object["type"] = type;
    object["freq"] = freq;
    if (gain < -MaxWireGain)
        object["gain"] = -int(MaxWireGain);
    else if (gain > MaxWireGain)
        object["gain"] = int(MaxWireGain);
    else
        object["gain"] = gain;
    if (q < MinWireQ)
        object["q"] = MinWireQ;
    else if (q > MaxWireQ)
        object["q"] = int(MaxWireQ);
    else
        object["q"] = q;
    return object;
}

Json uiBandsToApi(const QList<HwEqBand> &bands)
{
    Json list = Json::array();
    for (const HwEqBand &band : bands) {
        list.push_back(HwEqApiBand{.isEnabled = band.enabled,
            .type = hwEqFilterNumber(band.type),
            .freq = band.freq,
            .gain = band.gain,
            .q = band.q}
                           .toJson());
    }
    return list;
}

QList<HwEqBand> apiBandsToUi(const Json *list)
{
    // Null is accepted so that fromPayload can pass nullptr when there is no payload.
    if (!list || !list->is_array() || list->empty())
        return createFlatHwEqBands();
    QList<HwEqBand> bands;
    bands.reserve(HwEqBandCount);
    for (int i = 0; i < HwEqBandCount; ++i) {
        // The size is tested first because at() throws past the end; a list of three entries still
        // gives ten bands.
        const bool present = std::size_t(i) < list->size() && list->at(std::size_t(i)).is_object();
        const HwEqApiBand entry
            = present ? HwEqApiBand::fromJson(list->at(std::size_t(i))) : HwEqApiBand{};
        const double nominal = hwEqBandFreqs.at(std::size_t(i));
        // For example, a third entry without "freq" reads as 0, fails the test and gets 125 Hz.
        const bool usableFreq = present && !std::isnan(entry.freq) && entry.freq > 0;
        bands.append(HwEqBand{.id = i + 1,
            .enabled = entry.isEnabled,
            .type = hwEqFilterTypeOf(entry.type).value_or(HwEqFilterType::peakingEQ),
            .freq = usableFreq ? entry.freq : nominal,
            .gain = entry.gain,
            .q = entry.q});
    }
    return bands;
}

Json hwEqBandCommand(const HwEqBand &band)
{
    Json command = Json::object();
    command["type"] = 1;
    command["bandIndex"] = band.id - 1;
    // Going through a one-entry list gives a live edit the same limits as a full list. Band id 3
    // is sent with "bandIndex" 2.
    command["band"] = uiBandsToApi({band}).at(0);
    return command;
}

HwEqPresetRead HwEqPresetRead::fromPayload(const std::optional<Json> &payload)
{
    HwEqPresetRead read;
    static constexpr std::array<const char *, 5> keys{
        "custom1", "custom2", "custom3", "custom4", "custom5"};
    // The position of a key decides its slot, "custom1" filling index 0, so the order of the keys
    // matters.
    for (std::size_t i = 0; i < keys.size(); ++i)
        read.customBands.at(i) = apiBandsToUi(payload ? member(*payload, keys.at(i)) : nullptr);
    const Json *index = payload ? member(*payload, "presetIndex") : nullptr;
    if (index && index->is_number()) {
        const double whole = std::trunc(index->get<double>());
        // The range is checked before the conversion, because converting a double that does not
        // fit an int is undefined. 2.7 gives preset 2; 1e12 leaves the preset empty.
        if (std::isfinite(whole) && std::abs(whole) <= double(std::numeric_limits<int>::max()))
            read.presetIndex = int(whole);
    }
    return read;
}

} // namespace orvia

#include "orvia_one/features/device_settings/bloc/hw_eq_bands.h"

#include <cmath>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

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

QList<HwEqBand> bandsWithGains(const QList<double> &gains)
{
    QList<HwEqBand> bands = createFlatHwEqBands(true);
    for (int i = 0; i < bands.size() && i < gains.size(); ++i)
        bands[i] = bands.at(i).copyWith({.gain = gains.at(i)});
    return bands;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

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

QList<HwEqBand> bandsFromFixedPreset(int presetIndex)
{
    return bandsWithGains(hwEqFixedPresetGains(presetIndex));
}

HwEqApiBand HwEqApiBand::fromJson(const Json &object)
{
    HwEqApiBand band;
    const Json *enabled = member(object, "isEnabled");
    band.isEnabled = enabled && enabled->is_boolean() && enabled->get<bool>();
    if (const std::optional<double> type = numberOf(member(object, "type"))) {
        // Far outside 0..7 stays outside it without overflowing the conversion.
        const double whole = std::trunc(*type);
        band.type = std::isfinite(whole) && std::abs(whole) < 1000 ? int(whole) : -1;
    }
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
    if (!list || !list->is_array() || list->empty())
        return createFlatHwEqBands();
    QList<HwEqBand> bands;
    bands.reserve(HwEqBandCount);
    for (int i = 0; i < HwEqBandCount; ++i) {
        const bool present = std::size_t(i) < list->size() && list->at(std::size_t(i)).is_object();
        const HwEqApiBand entry
            = present ? HwEqApiBand::fromJson(list->at(std::size_t(i))) : HwEqApiBand{};
        const double nominal = hwEqBandFreqs.at(std::size_t(i));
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

HwEqCustomSlots HwEqCustomSlots::withSlot(HwEqCustomKey key, QList<HwEqBand> bands) const
{
    HwEqCustomSlots next = *this;
    next.m_slots.at(std::size_t(key)) = std::move(bands);
    return next;
}

HwEqCustomSlots HwEqCustomSlots::flat()
{
    HwEqCustomSlots slots;
    slots.m_slots.fill(createFlatHwEqBands());
    return slots;
}

HwEqCustomSlots HwEqCustomSlots::fromGetType3(const std::optional<Json> &payload)
{
    if (!payload)
        return flat();
    HwEqCustomSlots slots;
    static constexpr std::array<const char *, 5> keys{
        "custom1", "custom2", "custom3", "custom4", "custom5"};
    for (std::size_t i = 0; i < keys.size(); ++i)
        slots.m_slots.at(i) = apiBandsToUi(member(*payload, keys.at(i)));
    return slots;
}

} // namespace orvia

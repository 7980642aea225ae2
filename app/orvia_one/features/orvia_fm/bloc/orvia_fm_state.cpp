/*
 * Reads the streamer's tuner JSON into a state value and matches frequencies against the cloud
 * channel list. withTunerData reads the record leniently and passes it through copyWith, so an
 * unreadable frequency, country or region falls back to the one held; the band is then set from
 * the country just read. Channel lookups go through freqKey and compare texts of one decimal
 * instead of doubles, so tiny binary differences do not hide a match. Nothing here keeps data
 * between calls: each change yields a new state.
 */
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_state.h"

#include "core/lenient_json.h"

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A real as it is, a text read as a real; nothing for anything else.
std::optional<double> realOf(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number()) {
        const double number = value->get<double>();
        return std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    if (value->is_string()) {
        bool ok = false;
        const double number = fromStd(value->get<std::string>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(number))
            return number;
    }
    return std::nullopt;
}

// An integer as it is, another number made whole, a text read as an integer.
std::optional<int> integerOf(const Json *value)
{
    // A boolean, null, list or map gives nothing, which copyWith later takes as "keep the current
    // value".
    if (!value || !(value->is_number() || value->is_string()))
        return std::nullopt;
    return narrowToInt(integerPartOrIntegerText(value));
}

// The record of the tuner data: a map, or a text that decodes to one.
std::optional<Json> recordOf(const Json &data)
{
    if (data.is_object())
        return data;
    if (!data.is_string())
        return std::nullopt;
    const QString text = fromStd(data.get<std::string>()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Decoded only once: a text that holds an array or another JSON text gives nothing.
    std::optional<Json> decoded = parseJson(text.toUtf8());
    if (!decoded || !decoded->is_object())
        return std::nullopt;
    return decoded;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FmBand FmBand::ofCountry(std::optional<int> countryId)
{
    if (countryId == 3)
        return {.min = 74.6, .max = 91.3};
    return {};
}

OrviaFmState OrviaFmState::disconnected()
{
    return OrviaFmState{.status = OrviaFmStatus::Disconnected};
}

OrviaFmState OrviaFmState::copyWith(const OrviaFmChange &change) const
{
    OrviaFmState next = *this;
    next.status = change.status.value_or(status);
    next.powerOn = change.powerOn.value_or(powerOn);
    next.isStereo = change.isStereo.value_or(isStereo);
    if (change.hz)
        next.hz = change.hz;
    if (change.countryId)
        next.countryId = change.countryId;
    if (change.regionId)
        next.regionId = change.regionId;
    // Presence is tested, not content: an empty list or text passed in replaces the current one,
    // which is how the lists and the title can be emptied.
    if (change.channelHz)
        next.channelHz = *change.channelHz;
    if (change.channelTitles)
        next.channelTitles = *change.channelTitles;
    if (change.deviceTitle)
        next.deviceTitle = *change.deviceTitle;
    if (change.favHz)
        next.favHz = *change.favHz;
    if (change.countries)
        next.countries = *change.countries;
    next.bandMin = change.bandMin.value_or(bandMin);
    next.bandMax = change.bandMax.value_or(bandMax);
    return next;
}

bool OrviaFmState::hasDeviceChannel() const
{
    const QString title = deviceTitle.trimmed();
    // Case and outer spaces do not matter: " No Channel " counts as no channel.
    return !title.isEmpty() && title.toLower() != u"no channel"_s;
}

std::optional<QString> OrviaFmState::channelTitleFor(double f) const
{
    const std::optional<int> index = FmFrequencyLocator::channelIndexFor(channelHz, f);
    // The titles may be fewer than the frequencies. An index past their end counts as no title, so
    // tunedAt is false there too.
    if (!index || *index >= channelTitles.size())
        return std::nullopt;
    return channelTitles.at(*index);
}

std::optional<QString> OrviaFmState::displayChannelTitle(double f) const
{
    if (!hasDeviceChannel())
        return std::nullopt;
    return channelTitleFor(f).value_or(u"-"_s);
}

bool OrviaFmState::tunedAt(double f) const
{
    return channelTitleFor(f).has_value();
}

std::optional<QString> OrviaFmState::countryName() const
{
    for (const FmCountry &country : countries) {
        if (countryId && country.first == *countryId)
            return country.second;
    }
    return std::nullopt;
}

OrviaFmState OrviaFmState::withTunerData(const Json &data, bool keepHz) const
{
    const std::optional<Json> record = recordOf(data);
    // Only these four fields change. The frequency, country, favourites and channel lists stay, so
    // a later good read builds on them.
    if (!record)
        return copyWith({.status = OrviaFmStatus::Error,
            .powerOn = false,
            .isStereo = false,
            .deviceTitle = QString()});
    const std::optional<int> country = integerOf(presentMember(*record, "countryId"));
    const std::optional<int> region = integerOf(presentMember(*record, "regionID"));
    // Stays empty when favArr is missing or not an array, and then empties the slots held, because
    // copyWith gets a present, empty list.
    QList<double> favourites;
    if (const Json *slots = presentMember(*record, "favArr"); slots && slots->is_array()) {
        for (const Json &slot : *slots)
            favourites.append(realOf(&slot).value_or(0));
    }
    const Json *title = presentMember(*record, "title");
    OrviaFmState next = copyWith({.status = OrviaFmStatus::Loaded,
        .powerOn = isTrueMember(*record, "isPowerOn"),
        .isStereo = isTrueMember(*record, "isStereo"),
        .hz = keepHz ? std::nullopt : realOf(presentMember(*record, "lastHz")),
        .countryId = country,
        .regionId = region,
        .deviceTitle = title ? lenientTextForm(*title) : QString(),
        .favHz = favourites});
    // The band follows the country as read: a reply without one tunes the default band.
    const FmBand band = FmBand::ofCountry(country);
    next.bandMin = band.min;
    next.bandMax = band.max;
    return next;
}

QString FmFrequencyLocator::freqKey(double f)
{
    // Rounded before formatting, so that roundToTenth decides the halves and not the number
    // formatter, which would see the binary value.
    return QString::number(roundToTenth(f), 'f', 1) + u"00"_s;
}

std::optional<int> FmFrequencyLocator::channelIndexFor(const QList<double> &list, double f)
{
    const QString key = freqKey(f);
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (freqKey(list.at(i)) == key)
            return int(i);
    }
    return std::nullopt;
}

int FmFrequencyLocator::posFor(const QList<double> &list, double f)
{
    if (list.isEmpty())
        return 1005;
    if (const std::optional<int> index = channelIndexFor(list, f))
        return *index;
    double nearest = std::numeric_limits<double>::infinity();
    for (const double channel : list)
        nearest = std::min(nearest, std::fabs(f - channel));
    // Rounding absorbs binary noise in the difference: 87.7 with 87.5 as its nearest channel is
    // about 0.2 away, which gives 2 and the code 1002.
    const double tenths = std::round(nearest * 10);
    // Also takes 0, which is possible without an exact match: 87.46 and 87.44 have the keys 87.500
    // and 87.400, yet lie only 0.02 apart.
    if (tenths <= 1)
        return 1001;
    if (tenths >= 5)
        return 1005;
    return 1000 + int(tenths);
}

double roundToTenth(double f)
{
    // The decimal text decides a half: 87.55 is 87.6 although its binary value lies below.
    const double scaled = f * 10;
    const double nearest = std::round(scaled);
    // A fraction within 1e-9 of one half is treated as a half and moved away from zero: 87.55
    // scales to about 875.5, is cut to 875, gains 1 and gives 87.6; -0.25 gives -0.3.
    if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1e-9)
        return (std::trunc(scaled) + (scaled < 0 ? -1 : 1)) / 10;
    return nearest / 10;
}

} // namespace orvia

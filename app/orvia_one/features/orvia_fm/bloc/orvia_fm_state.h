#pragma once

#include "core/json.h"
#include "services/streamer/orvia_fm_dio_service.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

enum class OrviaFmStatus { Loading, Loaded, Error, Disconnected };

// The tunable band in MHz.
struct FmBand
{
    double min = 86.0;
    double max = 110.0;

    // Country 3 tunes 74.6 to 91.3; every other country, and none, 86.0 to 110.0. The band
    // never comes from the streamer or the cloud.
    [[nodiscard]] static FmBand ofCountry(std::optional<int> countryId);

    friend bool operator==(const FmBand &, const FmBand &) = default;
};

// What OrviaFmState::copyWith changes; an absent field keeps the current value.
struct OrviaFmChange
{
    std::optional<OrviaFmStatus> status = {};
    std::optional<bool> powerOn = {};
    std::optional<bool> isStereo = {};
    std::optional<double> hz = {};
    std::optional<int> countryId = {};
    std::optional<int> regionId = {};
    std::optional<QList<double>> channelHz = {};
    std::optional<QStringList> channelTitles = {};
    std::optional<QString> deviceTitle = {};
    std::optional<QList<double>> favHz = {};
    std::optional<QList<FmCountry>> countries = {};
    std::optional<double> bandMin = {};
    std::optional<double> bandMax = {};
};

// The FM tuner as its screen shows it: the streamer's tuner (power, stereo, frequency,
// country, region, favourite slots, title) joined with the cloud's lists of the tuner's
// country.
struct OrviaFmState
{
    OrviaFmStatus status = OrviaFmStatus::Loading;
    bool powerOn = false;
    bool isStereo = false;
    // MHz; what the screen shows and the tuner plays.
    std::optional<double> hz = {};
    std::optional<int> countryId = {};
    // Only country 2 has regions.
    std::optional<int> regionId = {};
    // The cloud channel list of the country, in cloud order, and the titles by the same index.
    QList<double> channelHz = {};
    QStringList channelTitles = {};
    QString deviceTitle = {};
    // By slot; 0 marks an empty slot.
    QList<double> favHz = {};
    QList<FmCountry> countries = {};
    double bandMin = 86.0;
    double bandMax = 110.0;

    [[nodiscard]] static OrviaFmState disconnected();

    // A field can never be cleared back to none once it has a value.
    [[nodiscard]] OrviaFmState copyWith(const OrviaFmChange &change) const;

    // The streamer names a channel: its title, trimmed, is neither empty nor "no channel".
    [[nodiscard]] bool hasDeviceChannel() const;
    // The cloud title of the channel at `f`; none when no listed channel is at `f`.
    [[nodiscard]] std::optional<QString> channelTitleFor(double f) const;
    // None without a device channel; else the cloud title at `f`, or "-".
    [[nodiscard]] std::optional<QString> displayChannelTitle(double f) const;
    // `f` sits on a cloud channel.
    [[nodiscard]] bool tunedAt(double f) const;
    [[nodiscard]] std::optional<QString> countryName() const;

    // The state read from the streamer's tuner data (a map, or a JSON text of one), over
    // `*this`. Data that gives no map turns it to error with the tuner off; otherwise loaded,
    // with what the data holds (a missing or unreadable frequency, country or region keeps
    // the current one) and the band of its country. `keepHz`: the current frequency stays
    // whatever the data says (the app tuned it a moment ago). Never throws.
    [[nodiscard]] OrviaFmState withTunerData(const Json &data, bool keepHz) const;

    friend bool operator==(const OrviaFmState &, const OrviaFmState &) = default;
};

// Matches frequencies by their text with one decimal. Stateless.
struct FmFrequencyLocator
{
    // `f` with exactly one decimal and "00" after it: 87.5 gives "87.500".
    [[nodiscard]] static QString freqKey(double f);
    // The first index whose frequency has the key of `f`.
    [[nodiscard]] static std::optional<int> channelIndexFor(const QList<double> &list, double f);
    // What the wheel tells the streamer while it moves: the channel index at `f`; else by the
    // distance to the nearest listed channel in tenths of MHz (rounded): 1 or less 1001,
    // 2 → 1002, 3 → 1003, 4 → 1004, 5 and more 1005. An empty list gives 1005.
    [[nodiscard]] static int posFor(const QList<double> &list, double f);
};

// `f` rounded to one decimal, halves away from zero.
[[nodiscard]] double roundToTenth(double f);

} // namespace orvia

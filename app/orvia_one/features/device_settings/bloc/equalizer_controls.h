#pragma once

#include "services/records/equalizer_records.h"

#include <QList>
#include <QString>

// The geometry and texts of the device equaliser's controls: the mode knob, the gain rows and
// the band frequency track. Angles are screen degrees: 0 points right, 90 down, 270 up.
namespace orvia::equalizer_controls {

// Gain positions run 0..20 (10 is 0 dB), frequency positions 0..90, widths 0..11.
inline constexpr int GainPositions = 20;
inline constexpr int FlatGain = 10;
inline constexpr int FreqPositions = 90;
inline constexpr double MaxWidth = 11.0;
inline constexpr double WidthStep = 0.2;

// The angle equal to `to` modulo 360 that lies within -180..+180 of `from`; a difference of
// exactly 180 turns by -180.
[[nodiscard]] double shortestPath(double from, double to);
// The preset whose angle is nearest to `angle` (any value); on a tie the earlier preset of the
// table.
[[nodiscard]] EqualizerPresetOption nearestPreset(double angle);
// The angle (0..360) of the point (x, y) of the knob's whole box seen from its centre, for a
// knob of diameter `size`.
[[nodiscard]] double touchAngle(double x, double y, double size);

// The knob's whole box: the picture and the names around it.
[[nodiscard]] inline double knobOuterWidth(double size)
{
    return size + 152;
}
[[nodiscard]] inline double knobOuterHeight(double size)
{
    return size + 100;
}
[[nodiscard]] inline double knobLabelRadius(double size)
{
    return size * 0.5 + 26;
}
// The largest knob (at most 200) whose whole box fits a half of `width` x `height`.
[[nodiscard]] double knobSize(double width, double height);

// The main row's peak bar: the highest band position over 20, never below 0.
[[nodiscard]] double mainPeak(const QList<int> &gainValue);
// "-7 dB" for position 3: the unclamped offset from flat.
[[nodiscard]] QString gainText(int position);
// A gain row given less than 48 of height draws its compact form.
[[nodiscard]] inline bool isCompactGainRow(double height)
{
    return height < 48;
}
// "150Hz" for position 25, "1.5kHz" for 55.
[[nodiscard]] QString frequencyLabel(int position);

// `list` with exactly `count` entries: missing ones taken from `defaults`.
template<typename T>
[[nodiscard]] QList<T> padded(QList<T> list, const QList<T> &defaults)
{
    const qsizetype count = defaults.size();
    if (list.size() > count)
        list.resize(count);
    for (qsizetype i = list.size(); i < count; ++i)
        list.append(defaults.at(i));
    return list;
}
[[nodiscard]] const QList<int> &defaultGains();
[[nodiscard]] const QList<int> &defaultFrequencies();
[[nodiscard]] const QList<double> &defaultWidths();

// The band frequency track, `width` wide: its bar is 0.85 of it, its handles 30 wide.
struct FreqTrack
{
    double width = 0;

    static constexpr double HandleSize = 30;

    [[nodiscard]] double trackWidth() const { return 0.85 * width; }
    [[nodiscard]] double trackLeft() const { return (width - trackWidth()) / 2; }
    // The room the handles' left edges move in.
    [[nodiscard]] double travel() const { return trackWidth() - HandleSize; }
    // A handle's left edge from the bar's left edge.
    [[nodiscard]] double offsetOf(int position) const;
    // The position of handle `index` of `positions` moved by `delta` from where it is drawn,
    // kept one handle width from its neighbours; where they leave it no room it stays.
    [[nodiscard]] int dragged(const QList<int> &positions, int index, double delta) const;
};

} // namespace orvia::equalizer_controls

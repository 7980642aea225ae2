#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <span>

namespace orvia {

// The streamer's software equaliser as its read call ("/remote_equalizer_get") answers it: a
// main gain and five bands, each with a gain, a centre frequency (a slider position 0..90, not
// hertz) and a width. Every reader takes any JSON value and never fails: unreadable entries
// are filled so that gains always hold 6 entries and frequencies and widths 5.

// Whether the equaliser may be opened on this streamer; when not, `msg` says why.
struct EqualizerVisibilityData
{
    bool isVisible = true;
    QString msg = {};

    // "isVisible" true, false, 0/1, on/off, yes/no; absent or any other word allows it.
    [[nodiscard]] static EqualizerVisibilityData fromJson(const Json &value);

    friend bool operator==(const EqualizerVisibilityData &, const EqualizerVisibilityData &)
        = default;
};

struct EqualizerToggleData
{
    bool enable = false;
    int eqMode = 0; // the preset's type code

    [[nodiscard]] static EqualizerToggleData fromJson(const Json &value);

    friend bool operator==(const EqualizerToggleData &, const EqualizerToggleData &) = default;
};

struct EqualizerGainData
{
    // Entry 0 is the main gain ("MAIN"), entries 1-5 the gains of bands 1-5.
    QList<int> gainValue = {10, 10, 10, 10, 10, 10};

    [[nodiscard]] static EqualizerGainData fromJson(const Json &value);

    friend bool operator==(const EqualizerGainData &, const EqualizerGainData &) = default;
};

struct EqualizerFreqData
{
    // Slider positions of bands 1-5. A reply that is not an object gives this spread; a
    // missing or unreadable entry of an object gives 10.
    QList<int> bandFreqArr = {10, 30, 50, 70, 90};

    [[nodiscard]] static EqualizerFreqData fromJson(const Json &value);

    friend bool operator==(const EqualizerFreqData &, const EqualizerFreqData &) = default;
};

struct EqualizerWidthData
{
    QList<double> bandWidthArr = {2.0, 2.0, 2.0, 2.0, 2.0}; // bands 1-5

    [[nodiscard]] static EqualizerWidthData fromJson(const Json &value);

    friend bool operator==(const EqualizerWidthData &, const EqualizerWidthData &) = default;
};

// A preset of the streamer's equaliser. `angle` places its label on the circular preset knob:
// degrees in screen coordinates from three o'clock, clockwise (270 is the top). `typeCode` is
// the streamer's mode number (`eqMode`).
struct EqualizerPresetOption
{
    QString name = {};
    int angle = 0;
    int typeCode = 0;

    friend bool operator==(const EqualizerPresetOption &, const EqualizerPresetOption &) = default;
};

// The twelve presets in knob order, from "Pop" at the top.
[[nodiscard]] const QList<EqualizerPresetOption> &equalizerPresetOptions();

// The preset of `typeCode`; "Basic" for a code no preset has.
[[nodiscard]] EqualizerPresetOption equalizerPresetForType(int typeCode);

// A run of slider positions over which the frequency grows by `stepHz` per step from `baseHz`
// at `start`.
struct EqualizerFreqSegment
{
    int start = 0;
    int end = 0;
    int stepHz = 0;
    int baseHz = 0;
};

// The nine segments that cover positions 0..90, 20 Hz to 16 kHz.
[[nodiscard]] std::span<const EqualizerFreqSegment> equalizerFreqSegments();

// Hertz at a slider position; the first segment holding it wins at a boundary. A position
// outside 0..90 gives 10000.
[[nodiscard]] int equalizerSliderToRealFreq(int position);

// "750Hz" below 1 kHz, else kilohertz with one decimal unless whole: "2kHz", "3.5kHz".
[[nodiscard]] QString equalizerFormatFrequency(int hz);

} // namespace orvia

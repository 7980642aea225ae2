#pragma once

#include <QString>
#include <QStringList>

namespace orvia {

// The labelled choices of the device settings pages. Where a list is returned, a label's
// position is the value sent to the streamer. Keys are the setting keys of the in/out grids
// ("usb", "hdmi_TK720", "tk720_2", …), compared exactly.

// The speaker volume curves: 0 "BookShelf Speaker", 1 "Default Volume Curve", 2 "TallBoy
// Speaker", 3 "Floor Standing Speaker". Another value gives "BookShelf Speaker".
[[nodiscard]] QString indexToSpeakerValue(int value);
// The value of a curve label; 0 for any other label.
[[nodiscard]] int speakerValueToIndex(const QString &label);
// The curves in the order the settings page offers them.
[[nodiscard]] QStringList speakerVolumeCurveLabels();

// The FIR filter names of a setting key. The tk330 and tk330b share the key "tk330_2" but not
// their filters, so for that key `model` ("TK330", "TK330B", …) picks the list; a key (or
// model) without a list of its own gives the seven common filters.
[[nodiscard]] QStringList firFilterLabels(const QString &key, const QString &model);
// The pre-out levels of a setting key, chosen like the filters; empty for a key without levels.
[[nodiscard]] QStringList preoutLevelLabels(const QString &key, const QString &model);
// The DSD modes of a setting key; a key without a list of its own gives "Native DSD",
// "DSD over PCM", "DSD to PCM(upto DSD512)".
[[nodiscard]] QStringList dsdModeLabels(const QString &key);

// The PCM resampling rates: "Original", then 44.1 kHz up to 384 kHz.
[[nodiscard]] QStringList resampleRateLabels();
// The maximum-rate setting: "Auto", "48kHz", "96kHz", "192kHz", "384kHz".
[[nodiscard]] QStringList maxSamplingRateLabels();
// The rates offered under the maximum-rate setting at `maxRateIndex`: "Original" and every rate
// up to its cap. "Auto" and an index outside the list offer every rate.
[[nodiscard]] QStringList filteredResampleRateValues(int maxRateIndex);

} // namespace orvia

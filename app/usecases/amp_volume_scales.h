#pragma once

#include <QString>

#include <optional>

// The amplifiers take a raw volume of 0 to 65535; the screens show a small step scale instead:
// 0 to 60 steps of 1 dB on the TB290 (shown "-60dB" to "0dB"), 0 to 99 plain steps on every
// other model. These conversions have no state and never fail: every input is clamped or
// defaulted. Model codes compare as exact, case-sensitive text; none counts as another model.
namespace orvia::amp_volume {

inline constexpr int Tb290UiMax = 60;
inline constexpr int DefaultUiMax = 99;
// The TB190's maximum-output settings: index 0 to 32 of its table.
inline constexpr int Tb190MaxOutputTop = 32;
// The range assumed when the amplifier reports none.
inline constexpr int DefaultVolMin = 200;
inline constexpr int DefaultVolMax = 55000;

struct RawRange
{
    int max = DefaultVolMax;
    int min = DefaultVolMin;

    friend bool operator==(const RawRange &, const RawRange &) = default;
};

// 60 for "TB290", 99 otherwise.
[[nodiscard]] int ampUiMax(const std::optional<QString> &model);
[[nodiscard]] int clampAmpUi(const std::optional<QString> &model, int ui);
// TB290: the clamped step minus 60, then "dB" ("-12dB"); other models: the step as it is.
[[nodiscard]] QString formatAmpVolumeLabel(int ui, const std::optional<QString> &model);

// 0 or less means the full range (32); above 32 counts as 32.
[[nodiscard]] int resolveTb190MaxOutputIndex(int index);
// The maximum from the maximum-output table, capped by the reported maximum (55000 when none);
// the reported minimum (200 when none).
[[nodiscard]] RawRange resolveTb190Range(
    int maxOutputIndex, std::optional<int> volMax, std::optional<int> volMin);
// Linear steps of (max - min - 1) / 100: only a raw value at or above max shows as 99.
[[nodiscard]] int tb190RawToUi(int raw, int min, int max);
[[nodiscard]] int tb190UiToRaw(int ui, int min, int max);
// The highest step whose dB threshold the raw value reaches; 65535 and up give 60.
[[nodiscard]] int tb290RawToUi(int raw);
// The raw value sent for a step; step 60 (0 dB) sends the full 65535, which reads back as 60.
[[nodiscard]] int tb290UiToRaw(int ui);

// The step the amplifier's raw volume shows as, and the raw value a step sends, by model.
[[nodiscard]] int calculateAmpUiVolume(int raw, const std::optional<QString> &model,
    int maxOutputIndex, std::optional<int> volMax, std::optional<int> volMin);
[[nodiscard]] int uiToAmpRawVolume(int ui, const std::optional<QString> &model, int maxOutputIndex,
    std::optional<int> volMax, std::optional<int> volMin);

// The linked record stores the TB290's maximum output as its index plus 40 (a stored 0 reads
// as 0); other models store the index itself.
[[nodiscard]] int ampMaxOutputStoredToUi(const std::optional<QString> &model, int stored);
[[nodiscard]] int ampMaxOutputUiToStored(const std::optional<QString> &model, int ui);

// The system volume overlay's 0..100: TB290 and TB190 scale their steps, other models show
// the step unchanged.
[[nodiscard]] double uiToNativeOverlayVolume(int ui, const std::optional<QString> &model);
// A TB290 step from an overlay percentage, halves away from zero, clamped to 0..60.
[[nodiscard]] int nativeOverlayVolumeToUi(double percent);

} // namespace orvia::amp_volume

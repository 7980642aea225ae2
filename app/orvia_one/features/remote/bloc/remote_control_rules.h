#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// The fixed tables and small rules of the remote control, apart from any screen.

// One choice of the sleep-timer picker: `value` is what the streamer is sent, `minutes` what
// it stands for (0: off).
struct SleepTimerOption
{
    int value = 1;
    int minutes = 0;

    friend bool operator==(const SleepTimerOption &, const SleepTimerOption &) = default;
};

// Off (1), then 10 … 90 minutes as 2 … 10.
[[nodiscard]] QList<SleepTimerOption> sleepTimerOptions();
// "remote_timer_off", or "remote_timer_min" with the minutes, translated.
[[nodiscard]] QString sleepTimerLabel(const SleepTimerOption &option);

// The VU-meter picker's labels: the streamer's mode names, the first one shown as
// "remote_vu_mode_off" (translated).
[[nodiscard]] QStringList vuModeLabels(const QStringList &modes);
// The mode shown selected: `current` kept within the list; 0 for an empty list.
[[nodiscard]] int vuModeInitialIndex(int current, qsizetype count);

// One input of a TB190 on its selector knob. Angles are the screen's: 0 points right and they
// grow clockwise, so -90 is straight up.
struct AmpSourceOption
{
    QString label;
    qreal angleDegrees = 0;
    // What the amplifier's input command takes; the state keeps this less one.
    int inputNumber = 1;
};

inline constexpr int AmpSourceCount = 5;

// "LINE-1", "LINE-2", "LINE-3", "PHONO", "BALANCE", in index order.
[[nodiscard]] const QList<AmpSourceOption> &ampSourceOptions();
// The name of the amplifier's current input: that of the zero-based `input` on a TB190 when it
// is known and in range, "LINE-1" in every other case.
[[nodiscard]] QString ampInputLabel(const std::optional<QString> &model, std::optional<int> input);

// Where the knob's parts go in a square `width` wide.
struct KnobLayout
{
    qreal width = 0;
    qreal height = 0;
    // The centre of the arc of names and bars (and the knob picture's horizontal centre).
    qreal centerX = 0;
    qreal centerY = 0;
    qreal knobCenterY = 0;
    qreal labelRadius = 0;
    qreal knobSize = 0;
    // A name button's nominal size, used only to place it.
    qreal labelWidth = 0;
    qreal labelHeight = 0;
    qreal barLength = 0;
};

[[nodiscard]] KnobLayout knobLayout(qreal width);

// The knob picture's rotation, in turns (1 = 360 degrees, clockwise), for input `index`:
// "LINE-1" is the picture unturned.
[[nodiscard]] qreal knobTurnsFor(int index);
// The shorter way from input `from` to input `to`, in turns: at most half a turn,
// counter-clockwise for a difference above 180 degrees, clockwise otherwise (180 included).
[[nodiscard]] qreal shortestDeltaTurns(int from, int to);

} // namespace orvia

#pragma once

#include "core/clock.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

// Press-and-hold of a "-" or "+" volume button: one step at the press, one after the repeat
// delay, then one every 150 ms until the release.
//
// A press first ends a running one (without its commit); when `mayStart` is given and answers
// false, that is all it does. Otherwise `pressed` is told and `stepsThrough` decides for this
// press whether it steps through: each step then only hands the direction (+1 or -1) to
// `stepThrough`, and the release commits nothing. Without stepping through each step moves the
// held value by one within 0 … maximum (read at each step) and asks `step`, which may refuse
// and so undo it; a step that would leave the range does nothing. At the release `commit`,
// when given, receives the held value if it differs from the value at the press.
class VolumeButtonHold : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds RepeatInterval{150};

    struct Inputs
    {
        // Required; must outlive the hold.
        Clock &clock;
        // Required: the volume a press starts from.
        std::function<int()> current;
        // Required: the top of the range.
        std::function<int()> maximum;
        // Required: true when the step to the value is taken.
        std::function<bool(int)> step;
        // Each step of a press that steps through; absent: such a step does nothing.
        std::function<void(int direction)> stepThrough = {};
        // Optional; see above.
        std::function<void(int)> commit = {};
        // Called at each press that starts, before the first step; optional.
        std::function<void()> pressed = {};
        // Whether a press may start; absent: always.
        std::function<bool()> mayStart = {};
        // Whether a press steps through; absent: never.
        std::function<bool()> stepsThrough = {};
        std::chrono::milliseconds repeatDelay{500};
    };

    explicit VolumeButtonHold(Inputs inputs, QObject *parent = nullptr);

    void pressSub() { press(-1); }
    void pressAdd() { press(1); }
    // Ends a press (with its commit); without one it does nothing.
    void pressOut();
    // Ends a press without its commit.
    void stop();
    [[nodiscard]] bool isHeld() const { return m_direction != 0; }

private:
    void press(int direction);
    void stepOnce();

    Inputs m_inputs;
    int m_direction = 0;
    bool m_steppingThrough = false;
    std::optional<int> m_startValue;
    std::optional<int> m_held;
    TimerHandle m_timer;
};

} // namespace orvia

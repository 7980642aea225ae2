#pragma once

#include "core/clock.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

// Press-and-hold of a "-" or "+" volume button: one step at the press, one after the repeat
// delay, then one every 150 ms until the release. Each step moves the held value by one within
// 0 … maximum and asks `step`, which may refuse and so undo it; a step that would leave the
// range does nothing. At the release `commit`, when given, receives the held value if it
// differs from the value at the press.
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
        // Called at each press, before the first step; optional.
        std::function<void()> pressed = {};
        // Optional; see above.
        std::function<void(int)> commit = {};
        std::chrono::milliseconds repeatDelay{500};
    };

    explicit VolumeButtonHold(Inputs inputs, QObject *parent = nullptr);

    void pressSub() { press(-1); }
    void pressAdd() { press(1); }
    // Ends a press (with its commit); without one it does nothing.
    void pressOut();
    // Ends a press without its commit.
    void stop();
    [[nodiscard]] bool isHeld() const { return m_held.has_value(); }

private:
    void press(int direction);
    void stepOnce();

    Inputs m_inputs;
    int m_direction = 0;
    int m_startValue = 0;
    std::optional<int> m_held;
    TimerHandle m_timer;
};

} // namespace orvia

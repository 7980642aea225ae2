#pragma once

#include "core/clock.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace orvia {

// A button that repeats while it is held: a short press (released before the long-press delay)
// acts once at its release; a long press acts once when it is recognised and then every
// interval until the release or a cancel. A cancelled short press does nothing. A new press
// first ends a running one.
class HoldRepeat : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds LongPressDelay{200};
    static constexpr std::chrono::milliseconds RepeatInterval{150};

    // `clock` must outlive the hold; `act` is what the button does, once per repeat.
    HoldRepeat(Clock &clock, std::function<void()> act, QObject *parent = nullptr);

    void press();
    void release();
    // The pointer was taken away (a drag elsewhere, the window lost it): no more repeats.
    void cancel();
    [[nodiscard]] bool isHeld() const { return m_held; }
    // True once the press became a long press.
    [[nodiscard]] bool isRepeating() const { return m_repeating; }

private:
    Clock &m_clock;
    std::function<void()> m_act;
    bool m_held = false;
    bool m_repeating = false;
    TimerHandle m_timer;
};

} // namespace orvia

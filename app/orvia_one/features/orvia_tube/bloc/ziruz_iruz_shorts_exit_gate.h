#pragma once

#include <chrono>
#include <optional>

namespace orvia {

class Clock;
class ToastBloc;

// How often the video-site tab leaves a short and warns about it: one leave at a time, none
// sooner than ExitGap after the last (a leave refused so only warns), and the warning at most
// every ToastGap. While a leave runs the page stays covered. Without a clock every moment is 0.
class ZiruzIruzShortsExitGate
{
public:
    static constexpr std::chrono::milliseconds ExitGap{1500};
    static constexpr std::chrono::milliseconds ToastGap{1200};

    // `toasts` null: no warning is shown.
    ZiruzIruzShortsExitGate(Clock *clock, ToastBloc *toasts);

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool coversPage() const { return m_overlayShown; }

    // Starts a leave (busy, the page covered) unless the last one began less than ExitGap ago,
    // which it refuses with a warning.
    bool tryBegin();
    // The leave ended, or was called off: nothing running and nothing covered.
    void end();
    // The warning that shorts are not shown, unless one was shown less than ToastGap ago.
    void warn();

private:
    [[nodiscard]] std::chrono::milliseconds now() const;

    Clock *m_clock = nullptr;
    ToastBloc *m_toasts = nullptr;
    std::optional<std::chrono::milliseconds> m_lastToastAt;
    std::optional<std::chrono::milliseconds> m_lastExitAt;
    bool m_busy = false;
    bool m_overlayShown = false;
};

} // namespace orvia

#pragma once

#include "core/clock.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

// Hands the amplifier a volume at most once per `gap`: a value given after a quiet gap goes at
// once; the values given within the gap after a send wait, and only the latest of them goes
// when the gap has passed.
class AmpVolumeThrottle
{
public:
    // `send` is called with each volume that goes; its timer runs in `context`.
    AmpVolumeThrottle(Clock &clock, std::chrono::milliseconds gap, QObject *context,
        std::function<void(int ui)> send);

    void send(int ui);
    // Drops the value waiting, if any.
    void cancel();

private:
    Clock &m_clock;
    std::chrono::milliseconds m_gap;
    QObject *m_context;
    std::function<void(int)> m_send;
    std::optional<std::chrono::milliseconds> m_lastSentAt;
    std::optional<int> m_pending;
    TimerHandle m_trailing;
};

} // namespace orvia

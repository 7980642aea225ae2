#pragma once

#include "core/clock.h"
#include "models/playback_state.h"

#include <QObject>

#include <chrono>

namespace orvia {

// The position a seek bar shows, moving on with the clock between two polls of the streamer
// instead of jumping once per answer. While the streamer plays, the last reported position
// advances with the monotonic time since it arrived, by at most one second, so a stalled or
// buffering streamer (which keeps reporting one position) shows at most a second too much and
// nothing ever runs past the track's end. Paused, or without a position the bar may show
// (PlaybackState::seekDisplaySec gives 0), it is the reported position as is.
//
// Polls no more often than the state holder does: it only re-reads the clock.
class PlaybackProgressClock : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds MostAhead{1000};

    explicit PlaybackProgressClock(Clock &clock, QObject *parent = nullptr);

    // Each playback the holder shows; a new reported position (or playing flag) restarts the
    // count from now.
    void follow(const PlaybackState &playback);
    // Whole seconds.
    [[nodiscard]] int displaySec() const;

Q_SIGNALS:
    // displaySec() moved on without a new playback.
    void advanced();

private:
    using Ms = std::chrono::milliseconds;

    [[nodiscard]] Ms ahead() const;
    [[nodiscard]] bool advances() const;
    void scheduleTick();

    Clock &m_clock;
    PlaybackState m_playback;
    Ms m_reportedAt{};
    TimerHandle m_tick;
};

} // namespace orvia

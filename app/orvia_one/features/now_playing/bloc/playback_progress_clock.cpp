/*
 * Estimates the playing position between reports. follow() stores each report and restarts the
 * count when a compared field differs; displaySec() adds the elapsed time, and a single-shot timer
 * re-arms itself to emit advanced() at second changes until the lead is used up.
 */
#include "orvia_one/features/now_playing/bloc/playback_progress_clock.h"

#include <algorithm>

namespace orvia {

PlaybackProgressClock::PlaybackProgressClock(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_reportedAt(clock.monotonicNow())
{ }

void PlaybackProgressClock::follow(const PlaybackState &playback)
{
    const PlaybackState &was = m_playback;
    // Has to run before m_playback is overwritten, since the old values are read through a
    // reference to it. A repeated identical report leaves the count running, which keeps a stalled
    // streamer at the one-second cap.
    const bool restart = playback.positionMs != was.positionMs
        || playback.isPlaying != was.isPlaying || playback.durationSec != was.durationSec
        || playback.playType != was.playType || playback.trackId != was.trackId
        || playback.path != was.path || playback.title != was.title;
    m_playback = playback;
    if (!restart)
        return;
    m_reportedAt = m_clock.monotonicNow();
    scheduleTick();
}

bool PlaybackProgressClock::advances() const
{
    const PlaybackState &p = m_playback;
    return p.isPlaying && p.hasTrack() && p.durationSec > 0 && p.positionMs >= 0
        && p.positionSec <= p.durationSec;
}

PlaybackProgressClock::Ms PlaybackProgressClock::ahead() const
{
    if (!advances())
        return Ms(0);
    return std::min(m_clock.monotonicNow() - m_reportedAt, MostAhead);
}

int PlaybackProgressClock::displaySec() const
{
    if (!advances())
        return m_playback.seekDisplaySec();
    const qint64 ms = qint64(m_playback.positionMs) + ahead().count();
    return int(std::min<qint64>(ms / 1000, m_playback.durationSec));
}

void PlaybackProgressClock::scheduleTick()
{
    m_tick.cancel();
    const Ms elapsed = m_clock.monotonicNow() - m_reportedAt;
    if (!advances() || elapsed >= MostAhead)
        return;
    // Wakes when the shown second turns, or when the lead runs out.
    const qint64 ms = qint64(m_playback.positionMs) + elapsed.count();
    const Ms toNextSecond(1000 - ms % 1000);
    // From 12400 ms the first wait is 600 ms and turns the display to 13; the next is min(1000,
    // 400) = 400 ms, after which elapsed reaches 1000 and no timer is set.
    const Ms wait = std::min(toNextSecond, MostAhead - elapsed);
    m_tick = m_clock.singleShot(wait, this, [this, before = displaySec()] {
        if (displaySec() != before)
            Q_EMIT advanced();
        scheduleTick();
    });
}

} // namespace orvia

#include "moc_playback_progress_clock.cpp"

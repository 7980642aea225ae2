// PlayerBloc: when polls run, how an answer is merged with what is shown, and how device
// switches, pauses and app resumes start, stop and reset polling.
#include "orvia_one/features/now_playing/bloc/player_bloc.h"

#include "core/logging.h"
#include "interceptors/player_interceptor.h"
#include "orvia_one/features/now_playing/bloc/player_bloc_detail.h"

#include <QPointer>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace player_bloc_detail {

constexpr std::chrono::milliseconds PlayingPollInterval{500};
constexpr std::chrono::milliseconds IdlePollInterval{2000};
// The tenth idle poll in a row stops polling; the nine before it each re-arm the 2 s wait, so a
// paused streamer is asked for about 18 s plus the request times.
constexpr int IdlePollsBeforeStop = 10;
constexpr std::chrono::milliseconds ScheduledPollDelay{500};
// Longest time a suspension blocks polls if nothing lifts it; its expiry starts no poll by itself.
constexpr std::chrono::milliseconds SuspendedPollHold{60000};
// Polls in a row that may report a duration of 0 for a track whose duration is known.
constexpr int ZeroDurationPollsKept = 3;
// Exclusive bound: 4 s off the target can count as reached, 5 s cannot.
constexpr int SeekReachedWithinSec = 5;

} // namespace player_bloc_detail

// The order of the checks decides overlaps: during scheduleStatePoll's delay both the hold and the
// timer are set, and that reads as HeldOff, not Scheduled.
PlayerBloc::PollCondition PlayerBloc::pollCondition() const
{
    if (m_poll.inFlight > 0)
        return PollCondition::Polling;
    if (m_poll.holdUntil && now() < *m_poll.holdUntil)
        return PollCondition::HeldOff;
    return m_poll.timer.isActive() ? PollCondition::Scheduled : PollCondition::Stopped;
}

// Asks for one poll after a quiet delay; another call within the delay starts it afresh. The hold
// keeps a poll that finishes meanwhile from replacing this timer with its own interval, since
// schedulePoll returns while it lasts.
void PlayerBloc::scheduleStatePoll()
{
    if (isClosed()) {
        m_poll.holdUntil.reset();
        return;
    }
    m_poll.holdUntil = now() + player_bloc_detail::ScheduledPollDelay;
    m_poll.timer = m_inputs.clock.singleShot(player_bloc_detail::ScheduledPollDelay, this, [this] {
        // Lifted before the tick is added, because poll() returns at once while a hold is in
        // force.
        m_poll.holdUntil.reset();
        if (!isClosed())
            add(PlayerTickEvent{});
    });
}

// Raising the generation makes the answer of a poll under way stale, so it is neither shown nor
// used to re-arm the timer. onStart and onStop lift the hold early, and scheduleStatePoll replaces
// it with its shorter one.
void PlayerBloc::suspendStatePoll()
{
    ++m_poll.generation;
    m_poll.holdUntil = now() + player_bloc_detail::SuspendedPollHold;
    stopPollTimer();
    m_inputs.player.cancelStatePoll();
}

void PlayerBloc::stopPollTimer()
{
    m_poll.timer = TimerHandle();
}

void PlayerBloc::schedulePoll(Ms interval)
{
    if (m_poll.holdUntil && now() < *m_poll.holdUntil)
        return;
    m_poll.timer = m_inputs.clock.singleShot(interval, this, [this] {
        if (!isClosed())
            add(PlayerTickEvent{});
    });
}

// Takes no value when the poll failed or had no answer; that counts as playing, so a brief failure
// keeps the fast interval and clears the idle count.
void PlayerBloc::scheduleAfterPoll(std::optional<bool> playing)
{
    if (playing.value_or(true)) {
        m_poll.idlePolls = 0;
        schedulePoll(player_bloc_detail::PlayingPollInterval);
        return;
    }
    ++m_poll.idlePolls;
    if (m_poll.idlePolls >= player_bloc_detail::IdlePollsBeforeStop) {
        // A streamer left paused is not asked again until something wakes polling up.
        m_poll.idlePolls = 0;
        stopPollTimer();
        return;
    }
    schedulePoll(player_bloc_detail::IdlePollInterval);
}

// The new epoch outdates an earlier resume fetch at once, even one still waiting for its answer.
void PlayerBloc::armResumeFetch()
{
    if (m_inputs.isDeviceSwitchQuiet())
        return;
    m_poll.lifecycle = Lifecycle::ResumeFetching;
    add(PlayerStartEvent{.epoch = ++m_poll.resumeEpoch});
}

// A start without an epoch is always carried out; one with an epoch only while no later resume has
// been armed. The reply is completed even when the poll is skipped.
QCoro::Task<> PlayerBloc::onStart(PlayerStartEvent event, Emitter emitter)
{
    QPointer self(this);
    if (!event.epoch || *event.epoch == m_poll.resumeEpoch) {
        ++m_poll.generation;
        // A leftover suspension would make the poll below return without asking.
        m_poll.holdUntil.reset();
        stopPollTimer();
        if (!m_inputs.isDeviceUnreachable()) {
            QCoro::Task<> polling = poll(event.epoch, emitter);
            co_await std::move(polling);
            if (!self)
                co_return;
        }
    }
    // The resume fetch is over, answered or not: the next resume may arm another.
    if (event.epoch && *event.epoch == m_poll.resumeEpoch)
        m_poll.lifecycle = Lifecycle::Foreground;
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

// Clearing the hold lets a later tick poll at once, and the raised generation keeps a late answer
// from restarting the timer.
void PlayerBloc::onStop(PlayerStopEvent, Emitter)
{
    ++m_poll.generation;
    m_poll.holdUntil.reset();
    stopPollTimer();
    m_inputs.player.cancelStatePoll();
    m_poll.zeroDurationPolls = 0;
    m_poll.idlePolls = 0;
}

QCoro::Task<> PlayerBloc::onTick(PlayerTickEvent, Emitter emitter)
{
    return poll(std::nullopt, std::move(emitter));
}

// Drops what was held for the previous device, so its seek target, favourite or late poll answer
// cannot show up on the new one.
void PlayerBloc::onDeviceSwitchReset(PlayerDeviceSwitchResetEvent, Emitter emitter)
{
    ++m_poll.generation;
    clearSeekHold();
    m_poll.zeroDurationPolls = 0;
    m_heldRadioFavorite.reset();
    m_optimisticMark.reset();
    m_lastTubeAudioIdentity.reset();
    m_inputs.player.setOverlayMuted(std::nullopt);
    if (state().playback.hasTrack() || !state().isLoaded)
        emitter(PlayerBlocState::emptyLoaded());
}

// One round: ask, merge, emit, re-arm. Polls may overlap, and only the newest may change the state
// or the timer.
QCoro::Task<> PlayerBloc::poll(std::optional<int> epoch, Emitter emitter)
{
    if (m_poll.holdUntil && now() < *m_poll.holdUntil)
        co_return;
    m_poll.holdUntil.reset();
    // Taken before the wait and compared after it: a newer poll, a stop, a suspension or a device
    // switch raises the counter in between.
    const int generation = ++m_poll.generation;
    if (m_inputs.isDeviceUnreachable()) {
        stopPollTimer();
        m_poll.idlePolls = 0;
        co_return;
    }

    QPointer self(this);
    // A count, not a flag, since a second poll may start before the first returns. Every exception
    // is caught below, so the decrement is reached whenever the bloc still exists.
    ++m_poll.inFlight;
    std::optional<PlaybackState> answer;
    try {
        QCoro::Task<std::optional<PlaybackState>> polling = m_inputs.player.currentState();
        answer = co_await std::move(polling);
    } catch (const std::exception &error) {
        Logging::d(u"player.tick failed: "_s + Logging::describe(error));
    } catch (...) {
        Logging::d(u"player.tick failed: an exception not derived from std::exception"_s);
    }
    if (!self)
        co_return;
    --m_poll.inFlight;

    // Worked out before the merge, which moves the answer away.
    std::optional<bool> playing;
    if (answer)
        playing = answer->hasTrack() && answer->isPlaying;

    // mergePolled changes the seek hold and the counters, so a stale answer must not reach it.
    if (answer && isPollCurrent(generation, epoch) && !emitter.isDone()) {
        bool keepLocalVolume = false;
        PlaybackState merged = mergePolled(std::move(*answer), keepLocalVolume);
        LoadedParts parts;
        // A changed identity empties the audio track list and language, which belonged to the
        // previous one.
        if (takeTubeAudioIdentity(merged))
            parts = {.tubeAudioTracks = QStringList(), .tubeAudioLang = QString()};
        if (keepLocalVolume) {
            // The dereference holds because mergePolled sets the flag only when a local volume
            // exists.
            merged.volume = *state().localVolume;
            parts = keepingLocalVolume(std::move(parts));
        }
        emitter(loaded(std::move(merged), std::move(parts)));
    }
    // A poll overtaken by a newer one leaves the timer to it.
    if (isPollCurrent(generation, epoch) && !isClosed())
        scheduleAfterPoll(playing);
}

bool PlayerBloc::isPollCurrent(int generation, std::optional<int> epoch) const
{
    return generation == m_poll.generation && (!epoch || *epoch == m_poll.resumeEpoch);
}

// Fills gaps in the answer from the shown state and applies the user's pending choices. It also
// advances counters and ends holds, so it runs once per accepted answer.
PlaybackState PlayerBloc::mergePolled(PlaybackState answer, bool &keepLocalVolume)
{
    const PlaybackState previous = state().playback;

    // The state poll carries no volume: it reaches the state only as pushed or set values.
    // The mute flag the use case laid over the answer stands.
    answer.volume = previous.volume;

    const bool sameTrack = playerSameTrackIdentity(answer, previous);
    if (!sameTrack) {
        m_poll.zeroDurationPolls = 0;
        clearSeekHold();
    } else if (answer.durationSec > 0 || previous.durationSec < 1) {
        m_poll.zeroDurationPolls = 0;
    } else if (m_poll.zeroDurationPolls >= player_bloc_detail::ZeroDurationPollsKept) {
        m_poll.zeroDurationPolls = 0;
    } else {
        // Streamers report 0 for a poll or two while they buffer; the known duration stands.
        ++m_poll.zeroDurationPolls;
        answer.durationSec = previous.durationSec;
    }

    // A missing quality text is taken over only within one play type, and across tracks only if
    // HDMI is on before or after.
    const bool samePlayType = answer.playType == previous.playType;
    if (answer.qualityText.isEmpty() && !previous.qualityText.isEmpty() && samePlayType
        && (sameTrack || answer.isHdmiOn || previous.isHdmiOn)) {
        answer.qualityText = previous.qualityText;
        if (answer.uiState == 0)
            answer.uiState = previous.uiState;
    }

    if (sameTrack && samePlayType && answer.artist.isEmpty() && !previous.artist.isEmpty()) {
        answer.artist = previous.artist;
        if (answer.artistId.value_or(QString()).isEmpty())
            answer.artistId = previous.artistId;
        if (answer.artists.isEmpty())
            answer.artists = previous.artists;
    }

    // The held favourite lasts while the path matches its url; the first other path ends it for
    // good.
    if (m_heldRadioFavorite) {
        if (m_heldRadioFavorite->url == answer.path)
            answer.isFavorite = m_heldRadioFavorite->favorite;
        else
            m_heldRadioFavorite.reset();
    }

    const PlayerBlocState &current = state();
    keepLocalVolume = false;
    if (current.localVolume && current.localVolumeAt) {
        // A failed send leaves the time of its local volume here. If that is still the shown one,
        // the hold ends with this poll; a newer local volume has another time and stays.
        if (m_localVolumeReleaseAt == current.localVolumeAt)
            m_localVolumeReleaseAt.reset();
        else
            keepLocalVolume = answer.volume != *current.localVolume;
    }

    // A seek the streamer never carries out must not pin the bar for the rest of the track.
    if (m_seekHold && now() - m_seekHold->startedAt > player_bloc_detail::SeekHoldLimit)
        clearSeekHold();
    // Tested against the reported position, before the target overwrites it.
    if (seekCaughtUp(answer.positionSec)) {
        clearSeekHold();
    } else if (m_seekHold) {
        answer.positionSec = m_seekHold->targetSec;
        answer.positionMs = player_bloc_detail::seekPositionMs(m_seekHold->targetSec);
    }
    return answer;
}

// Near is not enough for short seeks: from 100 to 103, a report of 100 is within 5 s but no closer
// than the start, so the hold stays; 101 ends it.
bool PlayerBloc::seekCaughtUp(int positionSec) const
{
    if (!m_seekHold)
        return false;
    const int distance = std::abs(positionSec - m_seekHold->targetSec);
    if (distance >= player_bloc_detail::SeekReachedWithinSec)
        return false;
    return distance == 0 || distance < std::abs(m_seekHold->fromSec - m_seekHold->targetSec);
}

void PlayerBloc::clearSeekHold()
{
    m_seekHold.reset();
}

// True once per change of identity, and for the first answer after a device switch, when no
// identity is stored.
bool PlayerBloc::takeTubeAudioIdentity(const PlaybackState &answer)
{
    const QString identity = playerTubeAudioIdentity(answer);
    if (m_lastTubeAudioIdentity == identity)
        return false;
    m_lastTubeAudioIdentity = identity;
    return true;
}

} // namespace orvia

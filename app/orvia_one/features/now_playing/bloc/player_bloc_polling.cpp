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
constexpr int IdlePollsBeforeStop = 10;
constexpr std::chrono::milliseconds ScheduledPollDelay{500};
constexpr std::chrono::milliseconds SuspendedPollHold{60000};
// Polls in a row that may report a duration of 0 for a track whose duration is known.
constexpr int ZeroDurationPollsKept = 3;
constexpr int SeekReachedWithinSec = 5;

} // namespace player_bloc_detail

PlayerBloc::PollCondition PlayerBloc::pollCondition() const
{
    if (m_pollsInFlight > 0)
        return PollCondition::Polling;
    if (m_pollHoldUntil && now() < *m_pollHoldUntil)
        return PollCondition::HeldOff;
    return m_pollTimer.isActive() ? PollCondition::Scheduled : PollCondition::Stopped;
}

void PlayerBloc::scheduleStatePoll()
{
    if (isClosed()) {
        m_pollHoldUntil.reset();
        return;
    }
    m_pollHoldUntil = now() + player_bloc_detail::ScheduledPollDelay;
    m_pollTimer = m_clock->singleShot(player_bloc_detail::ScheduledPollDelay, this, [this] {
        m_pollHoldUntil.reset();
        if (!isClosed())
            add(PlayerTickEvent{});
    });
}

void PlayerBloc::suspendStatePoll()
{
    ++m_pollGeneration;
    m_pollHoldUntil = now() + player_bloc_detail::SuspendedPollHold;
    stopPollTimer();
    m_inputs.player->cancelStatePoll();
}

void PlayerBloc::stopPollTimer()
{
    m_pollTimer = TimerHandle();
}

void PlayerBloc::schedulePoll(Ms interval)
{
    if (m_pollHoldUntil && now() < *m_pollHoldUntil)
        return;
    m_pollTimer = m_clock->singleShot(interval, this, [this] {
        if (!isClosed())
            add(PlayerTickEvent{});
    });
}

void PlayerBloc::scheduleAfterPoll(std::optional<bool> playing)
{
    if (playing.value_or(true)) {
        m_idlePolls = 0;
        schedulePoll(player_bloc_detail::PlayingPollInterval);
        return;
    }
    ++m_idlePolls;
    if (m_idlePolls >= player_bloc_detail::IdlePollsBeforeStop) {
        // A streamer left paused is not asked again until something wakes polling up.
        m_idlePolls = 0;
        stopPollTimer();
        return;
    }
    schedulePoll(player_bloc_detail::IdlePollInterval);
}

bool PlayerBloc::isDeviceUnreachable() const
{
    if (m_inputs.isDeviceUnreachable)
        return m_inputs.isDeviceUnreachable();
    return player_bloc_detail::deviceHealthSaysUnreachable();
}

bool PlayerBloc::isDeviceSwitchQuiet() const
{
    if (m_inputs.isDeviceSwitchQuiet)
        return m_inputs.isDeviceSwitchQuiet();
    return player_bloc_detail::deviceSwitchGateRaised();
}

void PlayerBloc::armResumeFetch()
{
    if (isDeviceSwitchQuiet())
        return;
    m_lifecycle = Lifecycle::ResumeFetching;
    add(PlayerStartEvent{.epoch = ++m_resumeEpoch});
}

QCoro::Task<> PlayerBloc::onStart(PlayerStartEvent event, Emitter emitter)
{
    QPointer self(this);
    if (!event.epoch || *event.epoch == m_resumeEpoch) {
        ++m_pollGeneration;
        m_pollHoldUntil.reset();
        stopPollTimer();
        if (!isDeviceUnreachable()) {
            co_await poll(event.epoch, emitter);
            if (!self)
                co_return;
        }
    }
    // The resume fetch is over, answered or not: the next resume may arm another.
    if (event.epoch && *event.epoch == m_resumeEpoch)
        m_lifecycle = Lifecycle::Foreground;
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

void PlayerBloc::onStop(PlayerStopEvent, Emitter)
{
    ++m_pollGeneration;
    m_pollHoldUntil.reset();
    stopPollTimer();
    m_inputs.player->cancelStatePoll();
    m_zeroDurationPolls = 0;
    m_idlePolls = 0;
}

QCoro::Task<> PlayerBloc::onTick(PlayerTickEvent, Emitter emitter)
{
    return poll(std::nullopt, std::move(emitter));
}

void PlayerBloc::onDeviceSwitchReset(PlayerDeviceSwitchResetEvent, Emitter emitter)
{
    ++m_pollGeneration;
    clearSeekHold();
    m_zeroDurationPolls = 0;
    m_heldRadioFavorite.reset();
    m_heldRadioFavoriteUrl.reset();
    m_optimisticSince.reset();
    m_optimisticTrackKey.reset();
    m_lastTubeAudioIdentity.reset();
    m_tubeAudioTracks.clear();
    m_tubeAudioLang.clear();
    m_mutedOverlay.reset();
    if (state().playback.hasTrack() || !state().isLoaded)
        emitter(PlayerBlocState::emptyLoaded());
}

QCoro::Task<> PlayerBloc::poll(std::optional<int> epoch, Emitter emitter)
{
    if (m_pollHoldUntil && now() < *m_pollHoldUntil)
        co_return;
    m_pollHoldUntil.reset();
    const int generation = ++m_pollGeneration;
    if (isDeviceUnreachable()) {
        stopPollTimer();
        m_idlePolls = 0;
        co_return;
    }

    QPointer self(this);
    ++m_pollsInFlight;
    std::optional<PlaybackState> answer;
    try {
        answer = co_await m_inputs.player->currentState();
    } catch (const std::exception &error) {
        Logging::d(u"player.tick failed: "_s + Logging::describe(error));
    } catch (...) {
        Logging::d(u"player.tick failed: an exception not derived from std::exception"_s);
    }
    if (!self)
        co_return;
    --m_pollsInFlight;

    std::optional<bool> playing;
    if (answer)
        playing = answer->hasTrack() && answer->isPlaying;

    if (answer && isPollCurrent(generation, epoch) && !emitter.isDone()) {
        bool keepLocalVolume = false;
        PlaybackState merged = mergePolled(std::move(*answer), keepLocalVolume);
        clearTubeAudioIfTrackChanged(merged);
        if (keepLocalVolume) {
            merged.volume = *state().localVolume;
            emitter(loaded(std::move(merged), keepingLocalVolume()));
        } else {
            emitter(loaded(std::move(merged)));
        }
    }
    // A poll overtaken by a newer one leaves the timer to it.
    if (isPollCurrent(generation, epoch) && !isClosed())
        scheduleAfterPoll(playing);
}

bool PlayerBloc::isPollCurrent(int generation, std::optional<int> epoch) const
{
    return generation == m_pollGeneration && (!epoch || *epoch == m_resumeEpoch);
}

PlaybackState PlayerBloc::mergePolled(PlaybackState answer, bool &keepLocalVolume)
{
    const PlaybackState previous = state().playback;

    // The state poll carries no volume: it reaches the state only as pushed or set values.
    answer.volume = previous.volume;
    if (m_mutedOverlay)
        answer.muted = *m_mutedOverlay;

    const bool sameTrack = playerSameTrackIdentity(answer, previous);
    if (!sameTrack) {
        m_zeroDurationPolls = 0;
        clearSeekHold();
    } else if (answer.durationSec > 0 || previous.durationSec < 1) {
        m_zeroDurationPolls = 0;
    } else if (m_zeroDurationPolls >= player_bloc_detail::ZeroDurationPollsKept) {
        m_zeroDurationPolls = 0;
    } else {
        // Streamers report 0 for a poll or two while they buffer; the known duration stands.
        ++m_zeroDurationPolls;
        answer.durationSec = previous.durationSec;
    }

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

    if (m_heldRadioFavorite) {
        if (m_heldRadioFavoriteUrl == answer.path) {
            answer.isFavorite = *m_heldRadioFavorite;
        } else {
            m_heldRadioFavorite.reset();
            m_heldRadioFavoriteUrl.reset();
        }
    }

    const PlayerBlocState &current = state();
    keepLocalVolume = false;
    if (current.localVolume && current.localVolumeAt) {
        if (m_localVolumeReleaseAt == current.localVolumeAt)
            m_localVolumeReleaseAt.reset();
        else
            keepLocalVolume = answer.volume != *current.localVolume;
    }

    // A seek the streamer never carries out must not pin the bar for the rest of the track.
    if (m_seekStartedAt && now() - *m_seekStartedAt > player_bloc_detail::SeekHoldLimit)
        clearSeekHold();
    if (seekCaughtUp(answer.positionSec)) {
        clearSeekHold();
    } else if (m_seekTargetSec) {
        answer.positionSec = *m_seekTargetSec;
        answer.positionMs = player_bloc_detail::seekPositionMs(*m_seekTargetSec);
    }
    return answer;
}

bool PlayerBloc::seekCaughtUp(int positionSec) const
{
    if (!m_seekTargetSec || !m_seekStartedAt)
        return false;
    const int distance = std::abs(positionSec - *m_seekTargetSec);
    if (distance >= player_bloc_detail::SeekReachedWithinSec)
        return false;
    if (!m_seekFromSec)
        return true;
    return distance == 0 || distance < std::abs(*m_seekFromSec - *m_seekTargetSec);
}

void PlayerBloc::clearSeekHold()
{
    m_seekTargetSec.reset();
    m_seekFromSec.reset();
    m_seekStartedAt.reset();
}

void PlayerBloc::clearTubeAudioIfTrackChanged(const PlaybackState &answer)
{
    const QString identity = playerTubeAudioIdentity(answer);
    if (m_lastTubeAudioIdentity == identity)
        return;
    m_lastTubeAudioIdentity = identity;
    m_tubeAudioTracks.clear();
    m_tubeAudioLang.clear();
}

} // namespace orvia

/*
 * Keeps the player's shown state in step with the streamer by a chain of polls, where each current
 * poll arms a single-shot timer for the next. The timers only ask the host for a poll, and an
 * answer passes through the merge before the host turns it into a new state. Two shared values
 * steer it all: a generation number that each start, stop, suspend and poll raises, making older
 * polls stale, and a hold time before which no poll runs. A stale poll neither shows its answer
 * nor arms a timer, so whatever overtook it decides how polling goes on.
 */
#include "orvia_one/features/now_playing/bloc/player_polling.h"

#include "core/logging.h"
#include "orvia_one/features/now_playing/bloc/player_poll_merge.h"
#include "usecases/player_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr std::chrono::milliseconds PlayingPollInterval{500};
constexpr std::chrono::milliseconds IdlePollInterval{2000};
// The tenth idle answer stops the timer, so nine waits of 2 s come first: polling ends about 18 s
// after the first idle answer, plus the time the answers take.
constexpr int IdlePollsBeforeStop = 10;
constexpr std::chrono::milliseconds ScheduledPollDelay{500};
constexpr std::chrono::milliseconds SuspendedPollHold{60000};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlayerPolling::PlayerPolling(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

PlayerPolling::~PlayerPolling() = default;

PlayerPolling::Ms PlayerPolling::now() const
{
    return m_inputs.clock.monotonicNow();
}

// A count rather than a flag, because a newer poll may start while an older one still awaits its
// answer.
bool PlayerPolling::isPolling() const
{
    return m_inFlight > 0;
}

// A hold that has run out counts as none, even though its value stays set until something clears
// it.
bool PlayerPolling::isHeldOff() const
{
    return m_holdUntil && now() < *m_holdUntil;
}

bool PlayerPolling::isScheduled() const
{
    return m_timer.isActive();
}

void PlayerPolling::schedule()
{
    if (m_inputs.host.isHolderClosed()) {
        m_holdUntil.reset();
        return;
    }
    // The hold covers the same 500 ms as the timer, so ticks arriving in between do not poll
    // early. Assigning the handle replaces a timer that was already waiting.
    m_holdUntil = now() + ScheduledPollDelay;
    m_timer = m_inputs.clock.singleShot(ScheduledPollDelay, this, [this] {
        // The hold must go before the poll is asked for, or a poll running at this very moment
        // could still find itself held off and do nothing.
        m_holdUntil.reset();
        if (!m_inputs.host.isHolderClosed())
            m_inputs.host.requestPoll();
    });
}

void PlayerPolling::suspend()
{
    // Raised before the cancel, so an answer that still arrives is already stale and its poll arms
    // no timer. The hold runs out by itself after 60 s, but nothing here asks for a poll then.
    ++m_generation;
    m_holdUntil = now() + SuspendedPollHold;
    stop();
    m_inputs.player.cancelStatePoll();
}

void PlayerPolling::releaseHold()
{
    m_holdUntil.reset();
}

void PlayerPolling::stop()
{
    m_timer = TimerHandle();
}

void PlayerPolling::dropAnswersInFlight()
{
    ++m_generation;
}

void PlayerPolling::schedulePoll(Ms interval)
{
    // While held off, the waiting timer may be the one from schedule(); replacing it would lose
    // the poll that ends the hold.
    if (isHeldOff())
        return;
    m_timer = m_inputs.clock.singleShot(interval, this, [this] {
        if (!m_inputs.host.isHolderClosed())
            m_inputs.host.requestPoll();
    });
}

void PlayerPolling::scheduleAfterPoll(std::optional<bool> playing)
{
    // No answer counts as playing: a failed poll is repeated after 500 ms and sets the idle count
    // back to zero.
    if (playing.value_or(true)) {
        m_idlePolls = 0;
        schedulePoll(PlayingPollInterval);
        return;
    }
    ++m_idlePolls;
    if (m_idlePolls >= IdlePollsBeforeStop) {
        // A streamer left paused is not asked again until something wakes polling up.
        m_idlePolls = 0;
        stop();
        return;
    }
    schedulePoll(IdlePollInterval);
}

void PlayerPolling::onAppResumed()
{
    // One resume fetch at a time: the state returns to Foreground only when onStart finishes with
    // the newest epoch.
    if (m_lifecycle == Lifecycle::ResumeFetching || m_inputs.isDeviceSwitchQuiet())
        return;
    m_lifecycle = Lifecycle::ResumeFetching;
    m_inputs.host.requestResumeStart(++m_resumeEpoch);
}

QCoro::Task<> PlayerPolling::onStart(PlayerStartEvent event, Emitter emitter)
{
    QPointer self(this);
    // A start without an epoch always polls. One with an outdated epoch leaves the running poll
    // alone and only gets its reply.
    if (!event.epoch || *event.epoch == m_resumeEpoch) {
        ++m_generation;
        m_holdUntil.reset();
        stop();
        if (!m_inputs.isDeviceUnreachable()) {
            QCoro::Task<> polling = poll(event.epoch, emitter);
            co_await std::move(polling);
            if (!self)
                co_return;
        }
    }
    // The resume fetch is over, answered or not: the next resume may arm another.
    if (event.epoch && *event.epoch == m_resumeEpoch)
        m_lifecycle = Lifecycle::Foreground;
    // Success means that the start was handled, not that the streamer answered.
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

void PlayerPolling::onStop(PlayerStopEvent, Emitter)
{
    ++m_generation;
    m_holdUntil.reset();
    stop();
    m_inputs.player.cancelStatePoll();
    m_inputs.merge.restartDurationCount();
    m_idlePolls = 0;
}

QCoro::Task<> PlayerPolling::onTick(PlayerTickEvent, Emitter emitter)
{
    return poll(std::nullopt, std::move(emitter));
}

QCoro::Task<> PlayerPolling::poll(std::optional<int> epoch, Emitter emitter)
{
    if (isHeldOff())
        co_return;
    m_holdUntil.reset();
    // Each poll keeps the number it raised, so of two overlapping polls only the later one still
    // matches when the answers come in.
    const int generation = ++m_generation;
    if (m_inputs.isDeviceUnreachable()) {
        stop();
        m_idlePolls = 0;
        co_return;
    }

    // The object may be destroyed while the coroutine waits, so no member may be touched after the
    // await until this pointer is tested. Failures are caught here so that the in-flight count is
    // always lowered again.
    QPointer self(this);
    ++m_inFlight;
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
    --m_inFlight;

    // Stays unset without an answer, which scheduleAfterPoll tells apart from "not playing". It is
    // read before the answer is moved into show().
    std::optional<bool> playing;
    if (answer)
        playing = answer->hasTrack() && answer->isPlaying;
    // Currency is tested again after showing, because emitting a state may set off a command or a
    // stop that overtakes this poll.
    if (answer && isPollCurrent(generation, epoch) && !emitter.isDone())
        show(std::move(*answer), emitter);
    // A poll overtaken by a newer one leaves the timer to it.
    if (isPollCurrent(generation, epoch) && !m_inputs.host.isHolderClosed())
        scheduleAfterPoll(playing);
}

void PlayerPolling::show(PlaybackState answer, Emitter &emitter)
{
    const PlayerBlocState &shown = m_inputs.host.shownState();
    PlayerPollMerge::Merged merged = m_inputs.merge.merge(std::move(answer), shown, now());
    if (changesNothing(merged, shown))
        return;
    PlayerLoadedParts parts;
    if (merged.otherVideo)
        parts = {.tubeAudioTracks = QStringList(), .tubeAudioLang = QString()};
    // The merge may ask to keep the local volume only while the shown state has one, since it is
    // dereferenced here.
    if (merged.keepLocalVolume) {
        merged.playback.volume = *shown.localVolume;
        parts = keepingLocalVolume(shown, std::move(parts));
    }
    emitter(m_inputs.host.loaded(std::move(merged.playback), std::move(parts)));
}

// An answer equal to the state shown, with no hold, local volume or video change that the
// new state would end, is not made into a state: the polls of a streamer that stands still
// then cost no copy of the state.
bool PlayerPolling::changesNothing(
    const PlayerPollMerge::Merged &merged, const PlayerBlocState &shown)
{
    // A local volume that is no longer kept needs a new state even when the playback is equal,
    // because only that state clears it.
    return shown.isLoaded && !merged.otherVideo && !shown.isOptimisticHold
        && shown.optimisticIds.isEmpty()
        && (merged.keepLocalVolume || (!shown.localVolume && !shown.localVolumeAt))
        && merged.playback == shown.playback;
}

bool PlayerPolling::isPollCurrent(int generation, std::optional<int> epoch) const
{
    return generation == m_generation && (!epoch || *epoch == m_resumeEpoch);
}

} // namespace orvia

#include "moc_player_polling.cpp"

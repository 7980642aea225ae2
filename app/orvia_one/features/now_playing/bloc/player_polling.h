#pragma once

#include "core/clock.h"
#include "orvia_one/features/now_playing/bloc/player_bloc_host.h"
#include "orvia_one/features/now_playing/bloc/player_poll_merge.h"
#include "orvia_one/shared/player/player_events.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class PlayerUseCases;
class PlayerPollMerge;

// When PlayerBloc asks the streamer what it plays, and which answers it shows.
//
// Every 500 ms while the streamer plays (or after a poll without an answer), every 2 s while it
// does not, and not at all after ten polls in a row that found it not playing, until a start,
// a command or a notification's tick. No poll runs while the health monitor reports the
// streamer unreachable. An answer is shown only when no start, stop, reset, command or other
// poll came after its poll; an app resume starts a fetch of its own, whose answer is dropped
// once a newer resume came.
//
// A part of PlayerBloc, which registers the handlers below and lives exactly as long.
class PlayerPolling : public QObject
{
    Q_OBJECT

public:
    using Emitter = PlayerEmitter;

    struct Inputs
    {
        // All must outlive the part.
        PlayerBlocHost &host;
        PlayerUseCases &player;
        PlayerPollMerge &merge;
        Clock &clock;
        // Required: true while the health monitor reports the streamer offline, unknown or
        // without Wi-Fi.
        std::function<bool()> isDeviceUnreachable;
        // Required: true while a device switch runs.
        std::function<bool()> isDeviceSwitchQuiet;
    };

    explicit PlayerPolling(Inputs inputs, QObject *parent = nullptr);
    ~PlayerPolling() override;

    // Where polling stands: a poll awaits its answer; no poll may run yet (a command runs, or
    // one is due within 500 ms of a command); a poll timer waits.
    [[nodiscard]] bool isPolling() const;
    [[nodiscard]] bool isHeldOff() const;
    [[nodiscard]] bool isScheduled() const;

    // One poll 500 ms from now; polls asked for before then do nothing.
    void schedule();
    // Holds polling off for up to 60 s and drops the poll in flight; end with schedule(),
    // releaseHold() and a poll, or a start.
    void suspend();
    // Lets the next poll run at once.
    void releaseHold();
    // Stops the poll timer.
    void stop();
    // Answers of the polls already sent are not shown.
    void dropAnswersInFlight();
    // The app came back to the foreground: one resume fetch, unless one runs.
    void onAppResumed();

    // One poll now, unless polling is held off, and the next one scheduled after it.
    QCoro::Task<> poll(std::optional<int> epoch, Emitter emitter);

    QCoro::Task<> onStart(PlayerStartEvent event, Emitter emitter);
    void onStop(PlayerStopEvent event, Emitter emitter);
    QCoro::Task<> onTick(PlayerTickEvent event, Emitter emitter);

private:
    Q_DISABLE_COPY_MOVE(PlayerPolling)

    using Ms = std::chrono::milliseconds;
    enum class Lifecycle { Foreground, ResumeFetching };

    [[nodiscard]] Ms now() const;
    [[nodiscard]] bool isPollCurrent(int generation, std::optional<int> epoch) const;
    // Shows `answer` over the state, with its guesses.
    void show(PlaybackState answer, Emitter &emitter);
    [[nodiscard]] static bool changesNothing(
        const PlayerPollMerge::Merged &merged, const PlayerBlocState &shown);
    void schedulePoll(Ms interval);
    void scheduleAfterPoll(std::optional<bool> playing);

    Inputs m_inputs;
    TimerHandle m_timer;
    // Raised by every start, stop, reset, command and poll: an answer is shown only when no
    // other raise came after its poll's.
    int m_generation = 0;
    // Raised by every resume fetch; an answer to an older one is not shown.
    int m_resumeEpoch = 0;
    Lifecycle m_lifecycle = Lifecycle::Foreground;
    // Polls in a row that found the streamer not playing.
    int m_idlePolls = 0;
    int m_inFlight = 0;
    // No poll runs before then: a command runs, or has just ended.
    std::optional<Ms> m_holdUntil;
};

} // namespace orvia

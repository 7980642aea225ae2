#pragma once

#include "core/clock.h"
#include "core/json.h"
#include "core/result_value.h"
#include "orvia_one/features/now_playing/bloc/player_bloc_host.h"
#include "orvia_one/shared/player/player_events.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class EventController;
class PlayerUseCases;
class PlayerPolling;
class PlayerPollMerge;

// The commands PlayerBloc sends the streamer: play/pause, next, previous, shuffle, repeat,
// HDMI, the radio favourite, seek, and the play requests of the queue and content screens.
//
// Every command suspends polling while it runs and ends with a poll, so the screen shows the
// streamer's answer; the only guesses shown are a seek position (until the streamer catches
// up) and a radio favourite set elsewhere. Transport clicks closer than 500 ms are one click.
// A command answers its sender true when it went through, the streamer's reason when it
// refused, and nothing when there is nothing to say; a refusal with a reason is also told once
// to the holder's one sink of refusals.
//
// A part of PlayerBloc, which registers the handlers below and lives exactly as long.
class PlayerTransport : public QObject
{
    Q_OBJECT

public:
    using Emitter = PlayerEmitter;

    struct Inputs
    {
        // All must outlive the part.
        PlayerBlocHost &host;
        PlayerUseCases &player;
        BusyController &busy;
        EventController &events;
        PlayerPolling &polling;
        PlayerPollMerge &merge;
        Clock &clock;
    };

    explicit PlayerTransport(Inputs inputs, QObject *parent = nullptr);
    ~PlayerTransport() override;

    QCoro::Task<> onToggle(PlayerToggleEvent event, Emitter emitter);
    QCoro::Task<> onNext(PlayerNextEvent event, Emitter emitter);
    QCoro::Task<> onPrev(PlayerPrevEvent event, Emitter emitter);
    QCoro::Task<> onShuffle(PlayerShuffleEvent event, Emitter emitter);
    QCoro::Task<> onRepeat(PlayerRepeatEvent event, Emitter emitter);
    QCoro::Task<> onHdmiToggle(PlayerHdmiToggleEvent event, Emitter emitter);
    QCoro::Task<> onSeek(PlayerSeekEvent event, Emitter emitter);
    QCoro::Task<> onFavoriteToggle(PlayerFavoriteToggleEvent event, Emitter emitter);
    void onExternalFavoriteSync(PlayerExternalFavoriteSyncEvent event, Emitter emitter);
    QCoro::Task<> onQueuePlay(PlayerQueuePlayEvent event, Emitter emitter);

    // The sync event of a radio favourite changed on another screen (the channel of a
    // RadioFavoriteEvent); none for the changes this holder announced itself, or without the
    // channel's address and flag.
    [[nodiscard]] static std::optional<PlayerExternalFavoriteSyncEvent> externalFavoriteSyncOf(
        const Json &channel);

private:
    Q_DISABLE_COPY_MOVE(PlayerTransport)

    using Ms = std::chrono::milliseconds;
    // A command as the use case sends it.
    using TransportCommand = std::function<QCoro::Task<ResultValue<bool>>()>;

    [[nodiscard]] bool acceptTransportClick();
    // A debounced transport command: suspended polling, a busy send, then a poll.
    QCoro::Task<> runDebouncedCommand(TransportCommand command, PlayerReply reply, Emitter emitter);
    // Runs `command` under the busy counter with polling suspended: its outcome, the empty
    // result when it threw.
    QCoro::Task<ResultValue<bool>> runTransportCommand(TransportCommand command, QString tag);
    QCoro::Task<> finishTransport(PlayerReply reply, ResultValue<bool> outcome, Emitter emitter);
    QCoro::Task<> skip(TransportCommand command, PlayerReply reply);
    // Answers a command's sender and tells a refusal with a reason to the holder.
    void answerCommand(PlayerReply &reply, ResultValue<bool> answer);
    // Tells the rest of the app that the radio channel of `playback` is now `favorite`.
    void announceRadioFavorite(const PlaybackState &playback, bool favorite);

    Inputs m_inputs;
    std::optional<Ms> m_lastTransportClickAt;
};

} // namespace orvia

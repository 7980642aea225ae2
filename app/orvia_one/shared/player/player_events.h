#pragma once

#include "core/completer.h"
#include "core/result_value.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

// The events of PlayerBloc. Each is a plain value; one that asks for an answer carries the
// reply completer its sender awaits. A command answers ResultValue with true when it ran, the
// empty ResultValue when it was refused, did not apply or failed.

namespace orvia {

using PlayerReply = Completer<ResultValue<bool>>;

// Starts polling at once (one poll now). `epoch` marks the start of an app-resume fetch; a
// start of an older resume is ignored.
struct PlayerStartEvent
{
    std::optional<PlayerReply> reply = {};
    std::optional<int> epoch = {};
};

// Stops polling until the next start, command or notification.
struct PlayerStopEvent
{
};

// One state poll.
struct PlayerTickEvent
{
};

// Forgets everything of the previous streamer and shows the empty playback.
struct PlayerDeviceSwitchResetEvent
{
};

// Marks `ids` as playing until the streamer reports the new track (at most 8 s). An empty set
// changes nothing.
struct PlayerOptimisticPlayEvent
{
    QSet<QString> ids = {};
};

struct PlayerClearOptimisticPlayEvent
{
};

struct PlayerToggleEvent
{
    PlayerReply reply = {};
};

struct PlayerNextEvent
{
    PlayerReply reply = {};
};

struct PlayerPrevEvent
{
    PlayerReply reply = {};
};

namespace player_event_detail {

template<typename T>
QCoro::Task<> runQueuePlayAction(
    std::function<QCoro::Task<T>()> action, Completer<std::optional<T>> reply)
{
    std::exception_ptr failure;
    try {
        T result = co_await action();
        reply.safeComplete(std::optional<T>(std::move(result)));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && !reply.isCompleted())
        reply.completeError(failure);
}

} // namespace player_event_detail

// A play request of the queue or the content screens, run with polling suspended, one at a
// time: one that arrives while another runs is dropped and answered with nothing.
struct PlayerQueuePlayEvent
{
    // Runs the action and answers the sender with its result or its failure; never throws.
    std::function<QCoro::Task<>()> play = {};
    // Answers the sender with nothing (absent), unless answered already.
    std::function<void()> answerEmpty = {};

    // The event for `action`, whose result (or failure) `reply` gets; a dropped event gives
    // `reply` the absent value.
    template<typename T>
    [[nodiscard]] static PlayerQueuePlayEvent of(
        std::function<QCoro::Task<T>()> action, Completer<std::optional<T>> reply)
    {
        return PlayerQueuePlayEvent{
            .play
            = [action = std::move(action),
                  reply] { return player_event_detail::runQueuePlayAction<T>(action, reply); },
            .answerEmpty = [reply] { reply.safeComplete(std::nullopt); },
        };
    }
};

struct PlayerShuffleEvent
{
    PlayerReply reply = {};
};

struct PlayerRepeatEvent
{
    PlayerReply reply = {};
};

// Seeks to `seconds` (clamped to 0 … 2^30).
struct PlayerSeekEvent
{
    int seconds = 0;
    PlayerReply reply = {};
};

enum class PlayerVolumeStep { Up, Down };

// A volume the user gave: 0 … 99 as the callers clamp it. `applyLocally` shows it at once and
// holds it against older streamer values; `sendToDevice` sends it. With `step` the streamer's
// own volume is stepped instead of set to `value`.
struct PlayerVolumeEvent
{
    int value = 0;
    std::optional<PlayerReply> reply = {};
    bool applyLocally = true;
    bool sendToDevice = true;
    std::optional<PlayerVolumeStep> step = {};
};

// A volume the streamer reported by itself (a notification, the hardware volume reader).
struct PlayerExternalVolumeEvent
{
    int value = 0;
};

struct PlayerExternalMuteEvent
{
    bool muted = false;
};

// Reads the streamer's mute state again.
struct PlayerMuteRefreshEvent
{
};

// Shows the mute flag flipped; the caller has already sent the mute toggle itself.
struct PlayerMuteToggleEvent
{
};

// The favourite of the playing radio channel.
struct PlayerFavoriteToggleEvent
{
    PlayerReply reply = {};
};

struct PlayerHdmiToggleEvent
{
    PlayerReply reply = {};
};

// A radio channel's favourite changed on another screen.
struct PlayerExternalFavoriteSyncEvent
{
    QString url = {};
    bool favorite = false;
    std::optional<QString> title = {};
};

// Reads the audio languages of the video playing.
struct PlayerTubeAudioCheckEvent
{
};

// The audio language picked among those offered.
struct PlayerTubeAudioLangEvent
{
    QString language = {};
};

} // namespace orvia

// PlayerBloc: transport commands, seek, the radio favourite, queue plays, the optimistic
// playing mark and the audio tracks of videos.
#include "orvia_one/features/now_playing/bloc/player_bloc.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "interceptors/player_interceptor.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/features/now_playing/bloc/player_bloc_detail.h"
#include "orvia_one/features/now_playing/bloc/player_reply_toast.h"

#include <QPointer>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace player_bloc_detail {

// About 1.07 billion seconds. Such a target still fits an int as seconds, but not as milliseconds,
// which is why seekPositionMs() caps separately.
constexpr int SeekTargetMaxSec = 1 << 30;

// A command that answers nothing of its own went through once it returned.
QCoro::Task<ResultValue<bool>> confirmedCommand(QCoro::Task<> command)
{
    // A throw passes through here to runTransportCommand(), which logs it and answers the empty
    // result. A plain return is therefore the only sign of success.
    co_await std::move(command);
    co_return ResultValue<bool>::fromSuccess(true);
}

bool succeeded(const ResultValue<bool> &outcome)
{
    // An outcome with neither an error nor a true value is not a success. That covers the default
    // result left behind when a send throws.
    return !outcome.error && outcome.data == true;
}

// What the caller of a command is told: true when it went through; the streamer's reason when
// it refused, so that the screen can show it; the empty result when there is nothing to say
// (a thrown failure, which is logged, or no streamer to send to).
ResultValue<bool> commandReply(const ResultValue<bool> &outcome)
{
    if (succeeded(outcome))
        return ResultValue<bool>::fromSuccess(true);
    if (outcome.error)
        return ResultValue<bool>::fromError(*outcome.error);
    return {};
}

// The product is formed in 64 bits and only then capped. 90 gives 90000, while 3000000 would give
// 3000000000 and is cut to 2147483647 instead of overflowing.
int seekPositionMs(int seconds)
{
    return int(std::min<qint64>(qint64(seconds) * 1000, std::numeric_limits<int>::max()));
}

} // namespace player_bloc_detail

void PlayerBloc::answerCommand(PlayerReply &reply, ResultValue<bool> answer)
{
    // Read before the answer is moved into the reply, because the answer must not be used after
    // that.
    const QString refusal = playerRefusalKey(answer);
    reply.safeComplete(std::move(answer));
    if (!refusal.isEmpty())
        Q_EMIT commandRefused(refusal);
}

// One time stamp serves all transport commands and the radio favourite, so a skip right after a
// toggle is dropped too. Seeks do not pass through here. A dropped click leaves the stamp alone:
// of clicks at 0, 400 and 600 ms the second is refused and the third goes through, since it is
// measured from 0.
bool PlayerBloc::acceptTransportClick()
{
    const Ms at = now();
    if (m_lastTransportClickAt
        && at - *m_lastTransportClickAt < player_bloc_detail::TransportClickDebounce)
        return false;
    m_lastTransportClickAt = at;
    return true;
}

// Suspends polling but does not resume it, so every caller must follow up with a poll or
// scheduleStatePoll(). A throw ends here as the empty result. The holder may be destroyed during
// the send, so callers check for that before they touch a member.
QCoro::Task<ResultValue<bool>> PlayerBloc::runTransportCommand(
    TransportCommand command, QString tag)
{
    suspendStatePoll();
    ResultValue<bool> outcome;
    try {
        QCoro::Task<ResultValue<bool>> sending = m_inputs.busy.runSend(std::move(command));
        outcome = co_await std::move(sending);
    } catch (...) {
        logCaught(tag, std::current_exception());
    }
    co_return outcome;
}

// Success lifts the hold and polls at once. Failure leaves the poll to scheduleStatePoll(), 500 ms
// later. A closed holder neither polls nor reports a refusal.
QCoro::Task<> PlayerBloc::finishTransport(
    PlayerReply reply, ResultValue<bool> outcome, Emitter emitter)
{
    if (isClosed()) {
        reply.safeComplete({});
        co_return;
    }
    if (!player_bloc_detail::succeeded(outcome)) {
        scheduleStatePoll();
        answerCommand(reply, player_bloc_detail::commandReply(outcome));
        co_return;
    }
    m_poll.holdUntil.reset();
    // Completed before the poll, so the sender does not wait for the streamer's next state.
    reply.safeComplete(ResultValue<bool>::fromSuccess(true));
    QCoro::Task<> polling = poll(std::nullopt, std::move(emitter));
    co_await std::move(polling);
}

QCoro::Task<> PlayerBloc::runDebouncedCommand(
    TransportCommand command, PlayerReply reply, Emitter emitter)
{
    // The sender of a dropped click still gets an answer, an empty one, so its task ends and shows
    // no toast.
    if (!acceptTransportClick()) {
        reply.safeComplete({});
        co_return;
    }
    // The coroutine can outlive the holder while the command runs. finishTransport() is a member,
    // so it may be called only after this pointer is checked.
    QPointer self(this);
    QCoro::Task<ResultValue<bool>> running
        = runTransportCommand(std::move(command), u"player.command"_s);
    ResultValue<bool> outcome = co_await std::move(running);
    if (!self) {
        reply.safeComplete({});
        co_return;
    }
    QCoro::Task<> finishing
        = finishTransport(std::move(reply), std::move(outcome), std::move(emitter));
    co_await std::move(finishing);
}

QCoro::Task<> PlayerBloc::onToggle(PlayerToggleEvent event, Emitter emitter)
{
    // The command captures the player and not the holder, because Inputs requires the player to
    // outlive the holder and the send may still be running when the holder goes.
    PlayerInterceptor *player = &m_inputs.player;
    return runDebouncedCommand(
        [player] { return player->playPause(); },
        std::move(event.reply), std::move(emitter));
}

QCoro::Task<> PlayerBloc::onShuffle(PlayerShuffleEvent event, Emitter emitter)
{
    PlayerInterceptor *player = &m_inputs.player;
    return runDebouncedCommand(
        [player] { return player->toggleShuffle(); },
        std::move(event.reply), std::move(emitter));
}

QCoro::Task<> PlayerBloc::onRepeat(PlayerRepeatEvent event, Emitter emitter)
{
    PlayerInterceptor *player = &m_inputs.player;
    return runDebouncedCommand(
        [player] { return player->toggleRepeat(); },
        std::move(event.reply), std::move(emitter));
}

QCoro::Task<> PlayerBloc::onHdmiToggle(PlayerHdmiToggleEvent event, Emitter emitter)
{
    // Fails by a throw when the streamer does not confirm it.
    PlayerInterceptor *player = &m_inputs.player;
    // The call returns no result, so confirmedCommand() makes a true of its return. A throw
    // becomes the empty result, and the sender is told nothing to show.
    return runDebouncedCommand(
        [player] { return player_bloc_detail::confirmedCommand(player->toggleHdmi()); },
        std::move(event.reply), std::move(emitter));
}

QCoro::Task<> PlayerBloc::onNext(PlayerNextEvent event, Emitter)
{
    PlayerInterceptor *player = &m_inputs.player;
    return skip([player] { return player->next(); },
        std::move(event.reply));
}

QCoro::Task<> PlayerBloc::onPrev(PlayerPrevEvent event, Emitter)
{
    PlayerInterceptor *player = &m_inputs.player;
    return skip([player] { return player->previous(); },
        std::move(event.reply));
}

// Differs from runDebouncedCommand() in how it ends: it polls at once after a failure too, and it
// does so through a tick event, which is why onNext() and onPrev() leave their emitter unused.
QCoro::Task<> PlayerBloc::skip(TransportCommand command, PlayerReply reply)
{
    if (!acceptTransportClick()) {
        reply.safeComplete({});
        co_return;
    }
    QPointer self(this);
    QCoro::Task<ResultValue<bool>> running
        = runTransportCommand(std::move(command), u"player.skip"_s);
    const ResultValue<bool> outcome = co_await std::move(running);
    if (!self || isClosed()) {
        reply.safeComplete({});
        co_return;
    }
    // Also after a failure: the poll shows what the streamer plays now.
    m_poll.holdUntil.reset();
    add(PlayerTickEvent{});
    answerCommand(reply, player_bloc_detail::commandReply(outcome));
}

QCoro::Task<> PlayerBloc::onSeek(PlayerSeekEvent event, Emitter emitter)
{
    const PlaybackState current = state().playback;
    if (!current.supportsSeek()) {
        event.reply.safeComplete({});
        co_return;
    }
    // A negative request becomes 0. The duration is not used as an upper limit here.
    const int target = std::clamp(event.seconds, 0, player_bloc_detail::SeekTargetMaxSec);
    const Ms startedAt = now();
    // Set before the first emission and before any wait. The start time also identifies this seek
    // afterwards, when a failure may clear only its own hold.
    m_seekHold
        = SeekHold{.targetSec = target, .fromSec = current.positionSec, .startedAt = startedAt};
    // The bar jumps at once; polls keep showing the target until the streamer gets there.
    emitter(loaded(current.copyWith({.positionMs = player_bloc_detail::seekPositionMs(target),
                       .positionSec = target}),
        keepingLocalVolume()));

    QPointer self(this);
    // Also drops a poll already in flight, whose answer could still carry the position from before
    // the seek.
    suspendStatePoll();
    ResultValue<bool> outcome;
    try {
        outcome = co_await m_inputs.player.seek(target);
    } catch (...) {
        logCaught(u"player.command"_s, std::current_exception());
    }
    // A throw counts as a failure too, because the outcome then keeps its default value.
    const bool failed = !player_bloc_detail::succeeded(outcome);
    if (!self) {
        event.reply.safeComplete({});
        co_return;
    }
    if (!isClosed()) {
        m_poll.holdUntil.reset();
        // The emitter is copied here and the poll follows a failed seek as well. Unlike the
        // transport commands, a seek answers its sender only after this poll.
        QCoro::Task<> polling = poll(std::nullopt, emitter);
        co_await std::move(polling);
        // The poll is a second wait during which the holder can go, so the pointer is checked
        // again before any member is used.
        if (!self) {
            event.reply.safeComplete({});
            co_return;
        }
    }
    answerCommand(event.reply, player_bloc_detail::commandReply(outcome));
    // Only this seek's own hold: a later seek keeps its target.
    if (failed && m_seekHold && m_seekHold->startedAt == startedAt
        && m_seekHold->targetSec == target)
        clearSeekHold();
}

QCoro::Task<> PlayerBloc::onFavoriteToggle(PlayerFavoriteToggleEvent event, Emitter emitter)
{
    const PlaybackState current = state().playback;
    // The radio test comes first, so a request on a track that is not radio does not use up the
    // 500 ms click window.
    if (!current.isRadio() || !acceptTransportClick()) {
        event.reply.safeComplete({});
        co_return;
    }
    // The streamer's answer says only whether the toggle was taken, so the new value is derived
    // from the flag shown before the send.
    const bool newFavorite = !current.isFavorite;
    QPointer self(this);
    suspendStatePoll();
    // Stays false when the send throws. Unlike a thrown transport command, that failure is
    // therefore reported to the user, with the same key as a refusal.
    bool taken = false;
    try {
        PlayerInterceptor *player = &m_inputs.player;
        QCoro::Task<bool> sending
            = m_inputs.busy.runSend([player] { return player->toggleRadioFavorite(); });
        taken = co_await std::move(sending);
    } catch (...) {
        logCaught(u"player.command"_s, std::current_exception());
    }
    if (!self || isClosed()) {
        event.reply.safeComplete({});
        co_return;
    }
    if (!taken) {
        scheduleStatePoll();
        answerCommand(event.reply,
            ResultValue<bool>::fromError(
                ErrorValue{.message = u"radio_favorite_failed"_s, .statusCode = 0}));
        co_return;
    }
    m_poll.holdUntil.reset();
    event.reply.safeComplete(ResultValue<bool>::fromSuccess(true));
    // Built from the playback copied before the send, so the event names the channel that was
    // toggled even if another one shows by now.
    Json channel = Json::object();
    channel["source"] = "player";
    channel["playType"] = current.playType;
    channel["url"] = current.path;
    channel["favorite"] = newFavorite;
    m_inputs.events.publish(RadioFavoriteEvent{.channel = std::move(channel)});
    QCoro::Task<> polling = poll(std::nullopt, std::move(emitter));
    co_await std::move(polling);
}

void PlayerBloc::onRadioFavoriteEvent(const Json &channel)
{
    // Changes this holder announced itself carry the source "player" and are not taken back.
    const QString source = memberText(channel, "source");
    if (source != u"orvia_radio"_s && source != u"radio"_s)
        return;
    const Json *url = presentMember(channel, "url");
    const Json *favorite = presentMember(channel, "favorite");
    // Without both a channel address and a flag there is nothing to apply. The title is optional
    // and serves as a second way to match.
    if (!url || !favorite)
        return;
    std::optional<QString> title;
    if (const Json *given = presentMember(channel, "title"))
        title = lenientTextForm(*given);
    // Handed on as an event because a new state can be emitted only from a handler.
    add(PlayerExternalFavoriteSyncEvent{
        .url = lenientTextForm(*url), .favorite = wordFlag(favorite), .title = title});
}

void PlayerBloc::onExternalFavoriteSync(PlayerExternalFavoriteSyncEvent event, Emitter emitter)
{
    const PlaybackState playback = state().playback;
    if (!playback.isRadio())
        return;
    // An empty path or title never matches, otherwise two channels that both lack one would count
    // as the same.
    const bool samePath = !playback.path.isEmpty() && playback.path == event.url;
    const bool sameTitle = event.title && !event.title->isEmpty() && *event.title == playback.title;
    if (!samePath && !sameTitle)
        return;
    // The streamer may report the old flag for a while; polls keep this one for the channel.
    m_heldRadioFavorite = HeldRadioFavorite{.url = event.url, .favorite = event.favorite};
    emitter(loaded(playback.copyWith({.isFavorite = event.favorite})));
}

QCoro::Task<> PlayerBloc::onQueuePlay(PlayerQueuePlayEvent event, Emitter)
{
    QPointer self(this);
    suspendStatePoll();
    if (event.play)
        co_await event.play();
    else if (event.answerEmpty)
        event.answerEmpty();
    // The matching end of the suspension above, for a play request and for an empty answer alike.
    if (self)
        scheduleStatePoll();
}

void PlayerBloc::onOptimisticPlay(PlayerOptimisticPlayEvent event, Emitter emitter)
{
    if (event.ids.isEmpty())
        return;
    // The track playing before the new item started: the mark ends when another one shows.
    m_optimisticMark
        = OptimisticMark{.since = now(), .trackKey = playerTrackKey(state().playback)};
    // The playback itself stays as it is; only the mark is laid over it. The local volume is
    // passed along because loaded() drops one that is not given.
    emitter(loaded(state().playback,
        keepingLocalVolume({.isOptimisticHold = true, .optimisticIds = std::move(event.ids)})));
}

void PlayerBloc::onClearOptimisticPlay(PlayerClearOptimisticPlayEvent, Emitter emitter)
{
    // With no mark shown, nothing is emitted.
    if (!state().isOptimisticHold && state().optimisticIds.isEmpty())
        return;
    m_optimisticMark.reset();
    emitter(loaded(state().playback,
        keepingLocalVolume({.isOptimisticHold = false, .optimisticIds = QSet<QString>()})));
}

QCoro::Task<> PlayerBloc::onTubeAudioCheck(PlayerTubeAudioCheckEvent, Emitter emitter)
{
    const PlaybackState playback = state().playback;
    // Taken before the request and compared after it, so that tracks read for one video are not
    // shown with the next.
    const QString identity = playerTubeAudioIdentity(playback);
    const DeviceConnection connection
        = m_inputs.connection ? m_inputs.connection() : DeviceConnection{};
    // A missing version counts as 0, so 9 or unknown asks for nothing and 10 does.
    const bool usesStateApiV10 = connection.isConnected() && connection.apiVersion.value_or(0) > 9;
    if (usesStateApiV10 && isZiruzIruzPlayType(playback.playType)) {
        QPointer self(this);
        std::optional<OrviaQueueDioService::TubeAudioTrack> answer;
        try {
            QCoro::Task<std::optional<OrviaQueueDioService::TubeAudioTrack>> reading
                = m_inputs.player.fetchTubeAudioTracks();
            answer = co_await std::move(reading);
        } catch (...) {
            logCaught(u"player.tubeAudio"_s, std::current_exception());
        }
        // The pointer must be tested first, since state() needs a living holder.
        if (!self || emitter.isDone() || playerTubeAudioIdentity(state().playback) != identity)
            co_return;
        // A failed request or no answer gives an empty list, which clears the tracks shown before.
        // The language is read from the answer only when the list has entries, and so only when
        // there is an answer.
        const QStringList tracks = answer ? answer->audioTrack : QStringList();
        emitter(loaded(state().playback,
            {.tubeAudioTracks = tracks,
                .tubeAudioLang = tracks.isEmpty() ? QString() : answer->lang}));
        co_return;
    }
    // Reached for other play types and older streamers. It emits only if there are tracks or a
    // language left to clear.
    if (state().tubeAudioTracks.isEmpty() && state().tubeAudioLang.isEmpty())
        co_return;
    emitter(loaded(playback, {.tubeAudioTracks = QStringList(), .tubeAudioLang = QString()}));
}

void PlayerBloc::onTubeAudioLang(PlayerTubeAudioLangEvent event, Emitter emitter)
{
    // Only a language from the tracks now shown is taken. The choice changes the state alone; no
    // command is sent from here.
    if (!state().tubeAudioTracks.contains(event.language))
        return;
    emitter(loaded(state().playback,
        {.tubeAudioTracks = state().tubeAudioTracks, .tubeAudioLang = std::move(event.language)}));
}

} // namespace orvia

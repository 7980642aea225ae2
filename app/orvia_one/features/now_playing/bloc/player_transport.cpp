#include "orvia_one/features/now_playing/bloc/player_transport.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/now_playing/bloc/player_poll_merge.h"
#include "orvia_one/features/now_playing/bloc/player_polling.h"
#include "orvia_one/features/now_playing/bloc/player_reply_toast.h"
#include "usecases/player_use_cases.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int SeekTargetMaxSec = 1 << 30;
// Two transport clicks closer than this are one click.
constexpr std::chrono::milliseconds TransportClickDebounce{500};

// A command that answers nothing of its own went through once it returned.
QCoro::Task<ResultValue<bool>> confirmedCommand(QCoro::Task<> command)
{
    co_await std::move(command);
    co_return ResultValue<bool>::fromSuccess(true);
}

bool succeeded(const ResultValue<bool> &outcome)
{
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

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlayerTransport::PlayerTransport(Inputs inputs, QObject *parent) : QObject(parent), m_inputs(inputs)
{ }

PlayerTransport::~PlayerTransport() = default;

void PlayerTransport::answerCommand(PlayerReply &reply, ResultValue<bool> answer)
{
    const QString refusal = playerRefusalKey(answer);
    reply.safeComplete(std::move(answer));
    if (!refusal.isEmpty())
        m_inputs.host.tellRefused(refusal);
}

bool PlayerTransport::acceptTransportClick()
{
    const Ms at = m_inputs.clock.monotonicNow();
    if (m_lastTransportClickAt && at - *m_lastTransportClickAt < TransportClickDebounce)
        return false;
    m_lastTransportClickAt = at;
    return true;
}

QCoro::Task<ResultValue<bool>> PlayerTransport::runTransportCommand(
    TransportCommand command, QString tag)
{
    m_inputs.polling.suspend();
    ResultValue<bool> outcome;
    try {
        QCoro::Task<ResultValue<bool>> sending = m_inputs.busy.runSend(std::move(command));
        outcome = co_await std::move(sending);
    } catch (...) {
        logCaught(tag, std::current_exception());
    }
    co_return outcome;
}

QCoro::Task<> PlayerTransport::finishTransport(
    PlayerReply reply, ResultValue<bool> outcome, Emitter emitter)
{
    if (m_inputs.host.isHolderClosed()) {
        reply.safeComplete({});
        co_return;
    }
    if (!succeeded(outcome)) {
        m_inputs.polling.schedule();
        answerCommand(reply, commandReply(outcome));
        co_return;
    }
    m_inputs.polling.releaseHold();
    reply.safeComplete(ResultValue<bool>::fromSuccess(true));
    QCoro::Task<> polling = m_inputs.polling.poll(std::nullopt, std::move(emitter));
    co_await std::move(polling);
}

QCoro::Task<> PlayerTransport::runDebouncedCommand(
    TransportCommand command, PlayerReply reply, Emitter emitter)
{
    if (!acceptTransportClick()) {
        reply.safeComplete({});
        co_return;
    }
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

QCoro::Task<> PlayerTransport::onToggle(PlayerToggleEvent event, Emitter emitter)
{
    PlayerUseCases *player = &m_inputs.player;
    return runDebouncedCommand(
        [player] { return player->playPause(); }, std::move(event.reply), std::move(emitter));
}

QCoro::Task<> PlayerTransport::onShuffle(PlayerShuffleEvent event, Emitter emitter)
{
    PlayerUseCases *player = &m_inputs.player;
    return runDebouncedCommand(
        [player] { return player->toggleShuffle(); }, std::move(event.reply), std::move(emitter));
}

QCoro::Task<> PlayerTransport::onRepeat(PlayerRepeatEvent event, Emitter emitter)
{
    PlayerUseCases *player = &m_inputs.player;
    return runDebouncedCommand(
        [player] { return player->toggleRepeat(); }, std::move(event.reply), std::move(emitter));
}

QCoro::Task<> PlayerTransport::onHdmiToggle(PlayerHdmiToggleEvent event, Emitter emitter)
{
    // Fails by a throw when the streamer does not confirm it.
    PlayerUseCases *player = &m_inputs.player;
    return runDebouncedCommand([player] { return confirmedCommand(player->toggleHdmi()); },
        std::move(event.reply), std::move(emitter));
}

QCoro::Task<> PlayerTransport::onNext(PlayerNextEvent event, Emitter)
{
    PlayerUseCases *player = &m_inputs.player;
    return skip([player] { return player->next(); }, std::move(event.reply));
}

QCoro::Task<> PlayerTransport::onPrev(PlayerPrevEvent event, Emitter)
{
    PlayerUseCases *player = &m_inputs.player;
    return skip([player] { return player->previous(); }, std::move(event.reply));
}

QCoro::Task<> PlayerTransport::skip(TransportCommand command, PlayerReply reply)
{
    if (!acceptTransportClick()) {
        reply.safeComplete({});
        co_return;
    }
    QPointer self(this);
    QCoro::Task<ResultValue<bool>> running
        = runTransportCommand(std::move(command), u"player.skip"_s);
    const ResultValue<bool> outcome = co_await std::move(running);
    if (!self || m_inputs.host.isHolderClosed()) {
        reply.safeComplete({});
        co_return;
    }
    // Also after a failure: the poll shows what the streamer plays now.
    m_inputs.polling.releaseHold();
    m_inputs.host.requestPoll();
    answerCommand(reply, commandReply(outcome));
}

QCoro::Task<> PlayerTransport::onSeek(PlayerSeekEvent event, Emitter emitter)
{
    const PlaybackState current = m_inputs.host.shownState().playback;
    if (!current.supportsSeek()) {
        event.reply.safeComplete({});
        co_return;
    }
    const int target = std::clamp(event.seconds, 0, SeekTargetMaxSec);
    const Ms startedAt = m_inputs.clock.monotonicNow();
    m_inputs.merge.holdSeek(
        {.targetSec = target, .fromSec = current.positionSec, .startedAt = startedAt});
    // The bar jumps at once; polls keep showing the target until the streamer gets there.
    emitter(m_inputs.host.loaded(
        current.copyWith({.positionMs = seekPositionMs(target), .positionSec = target}),
        keepingLocalVolume(m_inputs.host.shownState())));

    QPointer self(this);
    m_inputs.polling.suspend();
    ResultValue<bool> outcome;
    try {
        outcome = co_await m_inputs.player.seek(target);
    } catch (...) {
        logCaught(u"player.command"_s, std::current_exception());
    }
    const bool failed = !succeeded(outcome);
    if (!self) {
        event.reply.safeComplete({});
        co_return;
    }
    if (!m_inputs.host.isHolderClosed()) {
        m_inputs.polling.releaseHold();
        QCoro::Task<> polling = m_inputs.polling.poll(std::nullopt, emitter);
        co_await std::move(polling);
        if (!self) {
            event.reply.safeComplete({});
            co_return;
        }
    }
    answerCommand(event.reply, commandReply(outcome));
    // Only this seek's own hold: a later seek keeps its target.
    if (failed)
        m_inputs.merge.dropSeekHold(startedAt, target);
}

QCoro::Task<> PlayerTransport::onFavoriteToggle(PlayerFavoriteToggleEvent event, Emitter emitter)
{
    const PlaybackState current = m_inputs.host.shownState().playback;
    if (!current.isRadio() || !acceptTransportClick()) {
        event.reply.safeComplete({});
        co_return;
    }
    QPointer self(this);
    m_inputs.polling.suspend();
    bool taken = false;
    try {
        PlayerUseCases *player = &m_inputs.player;
        QCoro::Task<bool> sending
            = m_inputs.busy.runSend([player] { return player->toggleRadioFavorite(); });
        taken = co_await std::move(sending);
    } catch (...) {
        logCaught(u"player.command"_s, std::current_exception());
    }
    if (!self || m_inputs.host.isHolderClosed()) {
        event.reply.safeComplete({});
        co_return;
    }
    if (!taken) {
        m_inputs.polling.schedule();
        answerCommand(event.reply,
            ResultValue<bool>::fromError(
                ErrorValue{.message = u"radio_favorite_failed"_s, .statusCode = 0}));
        co_return;
    }
    m_inputs.polling.releaseHold();
    event.reply.safeComplete(ResultValue<bool>::fromSuccess(true));
    announceRadioFavorite(current, !current.isFavorite);
    QCoro::Task<> polling = m_inputs.polling.poll(std::nullopt, std::move(emitter));
    co_await std::move(polling);
}

void PlayerTransport::announceRadioFavorite(const PlaybackState &playback, bool favorite)
{
    Json channel = Json::object();
    channel["source"] = "player";
    channel["playType"] = playback.playType;
    channel["url"] = playback.path;
    channel["favorite"] = favorite;
    m_inputs.events.publish(RadioFavoriteEvent{.channel = std::move(channel)});
}

std::optional<PlayerExternalFavoriteSyncEvent> PlayerTransport::externalFavoriteSyncOf(
    const Json &channel)
{
    // Changes this holder announced itself carry the source "player" and are not taken back.
    const QString source = memberText(channel, "source");
    if (source != u"orvia_radio"_s && source != u"radio"_s)
        return std::nullopt;
    const Json *url = presentMember(channel, "url");
    const Json *favorite = presentMember(channel, "favorite");
    if (!url || !favorite)
        return std::nullopt;
    std::optional<QString> title;
    if (const Json *given = presentMember(channel, "title"))
        title = lenientTextForm(*given);
    return PlayerExternalFavoriteSyncEvent{
        .url = lenientTextForm(*url), .favorite = wordFlag(favorite), .title = title};
}

void PlayerTransport::onExternalFavoriteSync(PlayerExternalFavoriteSyncEvent event, Emitter emitter)
{
    const PlaybackState playback = m_inputs.host.shownState().playback;
    if (!playback.isRadio())
        return;
    const bool samePath = !playback.path.isEmpty() && playback.path == event.url;
    const bool sameTitle = event.title && !event.title->isEmpty() && *event.title == playback.title;
    if (!samePath && !sameTitle)
        return;
    // The streamer may report the old flag for a while; polls keep this one for the channel.
    m_inputs.merge.holdRadioFavorite(event.url, event.favorite);
    emitter(m_inputs.host.loaded(playback.copyWith({.isFavorite = event.favorite})));
}

QCoro::Task<> PlayerTransport::onQueuePlay(PlayerQueuePlayEvent event, Emitter)
{
    QPointer self(this);
    m_inputs.polling.suspend();
    if (event.play)
        co_await event.play();
    else if (event.answerEmpty)
        event.answerEmpty();
    if (self)
        m_inputs.polling.schedule();
}

} // namespace orvia

#include "moc_player_transport.cpp"

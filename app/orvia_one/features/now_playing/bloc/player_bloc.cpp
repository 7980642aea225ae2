/*
 * Owns the now-playing state and wires together the parts that change it. Input arrives as events,
 * from the blocTo methods, poll requests or the app's bus, and is routed to handlers in the
 * polling, transport, volume and tube-audio parts or in this class. The first three share m_merge,
 * and all four get this object as their host. States with a playback are built by loaded(), which
 * carries over most of what a caller leaves out, and onStateChanged() then signals by kind of
 * change. Parts have to exist before their handlers are registered.
 */
#include "orvia_one/features/now_playing/bloc/player_bloc.h"

#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/now_playing/bloc/player_polling.h"
#include "orvia_one/features/now_playing/bloc/player_reply_toast.h"
#include "orvia_one/features/now_playing/bloc/player_transport.h"
#include "orvia_one/features/now_playing/bloc/player_tube_audio.h"
#include "orvia_one/features/now_playing/bloc/player_volume.h"
#include "usecases/playable_queue_helpers.h"
#include "usecases/player_use_cases.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// How long items started here are shown as playing without the streamer's confirmation.
constexpr std::chrono::milliseconds OptimisticHoldLimit{8000};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Type, id, path and title all count, so a change in one of them makes a new key: "RADIO||/a|News"
// differs from "RADIO||/a|Jazz" although the path stayed the same.
QString playerTrackKey(const PlaybackState &playback)
{
    return QStringList{playback.playType, playback.trackId, playback.path, playback.title}.join(
        u'|');
}

// The first field filled on both sides decides alone: ids, then paths, and only then title, album
// and play type together. An id on one side only is passed over, so "7" and "" with equal paths
// count as the same track. Two playbacks without a track are never the same.
bool playerSameTrackIdentity(const PlaybackState &a, const PlaybackState &b)
{
    if (!a.hasTrack() || !b.hasTrack())
        return false;
    if (!a.trackId.isEmpty() && !b.trackId.isEmpty())
        return a.trackId == b.trackId;
    if (!a.path.isEmpty() && !b.path.isEmpty())
        return a.path == b.path;
    return a.title == b.title && a.album == b.album && a.playType == b.playType;
}

// Takes the first filled of id, title and path, so a playback without an id still gets an
// identity; the play type in front keeps equal ids of different sources apart.
QString playerTubeAudioIdentity(const PlaybackState &playback)
{
    QString item = playback.trackId.trimmed();
    if (item.isEmpty())
        item = playback.title.trimmed();
    if (item.isEmpty())
        item = playback.path;
    return playback.playType + u'|' + item;
}

bool isZiruzIruzPlayType(const QString &playType)
{
    return playType.compare(u"ZIRUZIRUZ"_s, Qt::CaseInsensitive) == 0
        || playType.compare(u"YOUTUBE"_s, Qt::CaseInsensitive) == 0;
}

PlayerBloc::PlayerBloc(Inputs inputs, QObject *parent)
    : AbstractPlayerBloc(parent), m_inputs(std::move(inputs))
{
    // The bus handlers call the switch gate without a check and polling is handed both, so a
    // missing one ends construction here.
    if (!m_inputs.isDeviceUnreachable || !m_inputs.isDeviceSwitchQuiet)
        throw std::logic_error("PlayerBloc needs the device health and device switch gates");
    makeParts();
    registerHandlers();
    subscribe();
}

PlayerBloc::~PlayerBloc()
{
    // Named with its class, so the call is not dispatched virtually during destruction. After an
    // earlier close() it does nothing.
    PlayerBloc::close();
}

void PlayerBloc::makeParts()
{
    PlayerBlocHost &host = *this;
    // Built first because the transport below takes a reference to it.
    m_polling = std::make_unique<PlayerPolling>(PlayerPolling::Inputs{
        .host = host,
        .player = m_inputs.player,
        .merge = m_merge,
        .clock = m_inputs.clock,
        .isDeviceUnreachable = m_inputs.isDeviceUnreachable,
        .isDeviceSwitchQuiet = m_inputs.isDeviceSwitchQuiet,
    });
    m_transport = std::make_unique<PlayerTransport>(PlayerTransport::Inputs{
        .host = host,
        .player = m_inputs.player,
        .busy = m_inputs.busy,
        .events = m_inputs.events,
        .polling = *m_polling,
        .merge = m_merge,
        .clock = m_inputs.clock,
    });
    m_volume = std::make_unique<PlayerVolume>(PlayerVolume::Inputs{
        .host = host, .player = m_inputs.player, .merge = m_merge, .clock = m_inputs.clock});
    m_tubeAudio = std::make_unique<PlayerTubeAudio>(PlayerTubeAudio::Inputs{
        .host = host, .player = m_inputs.player, .connection = m_inputs.connection});
}

void PlayerBloc::registerHandlers()
{
    PlayerPolling &polling = *m_polling;
    onPart(polling, &PlayerPolling::onStart);
    onPart(polling, &PlayerPolling::onStop);
    onPart(polling, &PlayerPolling::onTick, restartable());
    on(&PlayerBloc::onDeviceSwitchReset);
    on(&PlayerBloc::onOptimisticPlay);
    on(&PlayerBloc::onClearOptimisticPlay);

    PlayerTubeAudio &tubeAudio = *m_tubeAudio;
    onPart(tubeAudio, &PlayerTubeAudio::onTubeAudioCheck, restartable());
    onPart(tubeAudio, &PlayerTubeAudio::onTubeAudioLang);

    PlayerTransport &transport = *m_transport;
    onPart(transport, &PlayerTransport::onToggle);
    onPart(transport, &PlayerTransport::onNext);
    onPart(transport, &PlayerTransport::onPrev);
    onPart(transport, &PlayerTransport::onQueuePlay,
        droppable([](const PlayerQueuePlayEvent &dropped) {
            // A dropped request does not reach onQueuePlay, so its empty answer is given here;
            // otherwise its sender could wait for an answer that does not come.
            if (dropped.answerEmpty)
                dropped.answerEmpty();
        }));
    onPart(transport, &PlayerTransport::onShuffle);
    onPart(transport, &PlayerTransport::onRepeat);
    onPart(transport, &PlayerTransport::onSeek);
    onPart(transport, &PlayerTransport::onFavoriteToggle);
    onPart(transport, &PlayerTransport::onHdmiToggle);
    onPart(transport, &PlayerTransport::onExternalFavoriteSync);

    PlayerVolume &volume = *m_volume;
    onPart(volume, &PlayerVolume::onVolume);
    onPart(volume, &PlayerVolume::onExternalVolume);
    onPart(volume, &PlayerVolume::onExternalMute);
    onPart(volume, &PlayerVolume::onMuteRefresh);
    onPart(volume, &PlayerVolume::onMuteToggle);
}

void PlayerBloc::subscribe()
{
    EventController &events = m_inputs.events;
    m_subscriptions.push_back(events.subscribe<DeviceSwitchStartedEvent>(
        this, [this](const DeviceSwitchStartedEvent &event) {
            if (!event.sameDevice)
                add(PlayerDeviceSwitchResetEvent{});
        }));
    m_subscriptions.push_back(
        events.subscribe<DeviceChangedEvent>(this, [this](const DeviceChangedEvent &event) {
            if (m_inputs.isDeviceSwitchQuiet())
                return;
            const bool otherDevice = !event.sameDevice && !event.resync;
            // Cleared directly for another device, because the reset below is added only while a
            // track shows.
            if (otherDevice)
                m_inputs.player.setOverlayMuted(std::nullopt);
            // Added ahead of the start, so that the old device's playback is cleared before
            // polling starts for the new one.
            if (otherDevice && state().playback.hasTrack())
                add(PlayerDeviceSwitchResetEvent{});
            add(PlayerStartEvent{});
        }));
    const auto startUnlessQuiet = [this] {
        if (!m_inputs.isDeviceSwitchQuiet())
            add(PlayerStartEvent{});
    };
    m_subscriptions.push_back(events.subscribe<DeviceOnlineRestoredEvent>(
        this, [startUnlessQuiet](const DeviceOnlineRestoredEvent &) { startUnlessQuiet(); }));
    // A pause is obeyed during a quiet device switch as well; only the starts are held back.
    m_subscriptions.push_back(events.subscribe<DevicePollingPauseEvent>(
        this, [this](const DevicePollingPauseEvent &) { add(PlayerStopEvent{}); }));
    m_subscriptions.push_back(events.subscribe<DevicePollingResumeEvent>(
        this, [startUnlessQuiet](const DevicePollingResumeEvent &) { startUnlessQuiet(); }));
    m_subscriptions.push_back(events.subscribe<AppResumedEvent>(
        this, [this](const AppResumedEvent &) { m_polling->onAppResumed(); }));
    m_subscriptions.push_back(
        events.subscribe<DeviceNotiEvent>(this, [this](const DeviceNotiEvent &event) {
            if (event.messageType == u"queue_play"_s)
                add(PlayerTubeAudioCheckEvent{});
        }));
    m_subscriptions.push_back(
        events.subscribe<RadioFavoriteEvent>(this, [this](const RadioFavoriteEvent &event) {
            if (auto sync = PlayerTransport::externalFavoriteSyncOf(event.channel))
                add(std::move(*sync));
        }));
}

void PlayerBloc::close()
{
    if (isClosed())
        return;
    // Polling and the bus subscriptions end before the base class closes, so that neither adds an
    // event to a closed holder.
    m_polling->stop();
    m_subscriptions.clear();
    Bloc::close();
}

PlayerBloc::PollCondition PlayerBloc::pollCondition() const
{
    // The order ranks the answers: a running poll is reported as Polling even if another is
    // scheduled, and a hold-off outranks a schedule.
    if (m_polling->isPolling())
        return PollCondition::Polling;
    if (m_polling->isHeldOff())
        return PollCondition::HeldOff;
    return m_polling->isScheduled() ? PollCondition::Scheduled : PollCondition::Stopped;
}

void PlayerBloc::scheduleStatePoll()
{
    m_polling->schedule();
}

void PlayerBloc::suspendStatePoll()
{
    m_polling->suspend();
}

void PlayerBloc::requestPoll()
{
    add(PlayerTickEvent{});
}

void PlayerBloc::requestResumeStart(int epoch)
{
    add(PlayerStartEvent{.epoch = epoch});
}

void PlayerBloc::tellRefused(const QString &toastKey)
{
    Q_EMIT commandRefused(toastKey);
}

PlayerBloc::Ms PlayerBloc::now() const
{
    return m_inputs.clock.monotonicNow();
}

bool PlayerBloc::optimisticMarkEnded(const PlaybackState &playback) const
{
    if (!m_optimisticMark)
        return false;
    // The hold ends only past the limit: at exactly 8000 ms it still stands. A playback without a
    // track is no change of track, so a gap between two items leaves the mark alone until the time
    // runs out.
    const bool timedOut = now() - m_optimisticMark->since > OptimisticHoldLimit;
    const bool trackChanged
        = playback.hasTrack() && playerTrackKey(playback) != m_optimisticMark->trackKey;
    return timedOut || trackChanged;
}

PlayerBlocState PlayerBloc::loaded(PlaybackState playback, PlayerLoadedParts parts) const
{
    const PlayerBlocState &current = state();
    // Omitted hold, ids and tube-audio tracks keep their current values, but localVolume and
    // localVolumeAt are taken from parts as they are. Leaving them out drops the local volume,
    // which is why the handlers here wrap their parts in keepingLocalVolume().
    bool hold = parts.isOptimisticHold.value_or(current.isOptimisticHold);
    QSet<QString> ids = parts.optimisticIds.value_or(current.optimisticIds);
    // The mark itself stays, since this method is const; onStateChanged() removes it once a state
    // without ids is in place.
    if (!ids.isEmpty() && optimisticMarkEnded(playback)) {
        ids.clear();
        hold = false;
    }
    QStringList tubeAudioTracks = current.tubeAudioTracks;
    QString tubeAudioLang = current.tubeAudioLang;
    // Tracks and language change as a pair: new tracks without a language clear the old language,
    // and a language without tracks is ignored.
    if (parts.tubeAudioTracks) {
        tubeAudioTracks = *parts.tubeAudioTracks;
        tubeAudioLang = parts.tubeAudioLang.value_or(QString());
    }
    // Only addresses the streamer itself serves are shown for its own videos.
    const std::optional<QString> safeArt
        = resolvePlaybackVideoThumbnailUrl(playback.playType, playback.artUrl);
    if (safeArt.value_or(QString()) != playback.artUrl.value_or(QString()))
        playback.artUrl = safeArt;
    return PlayerBlocState{
        .isLoaded = true,
        .playback = std::move(playback),
        .localVolume = parts.localVolume,
        .localVolumeAt = parts.localVolumeAt,
        .isOptimisticHold = hold && !ids.isEmpty(),
        .optimisticIds = ids,
        .tubeAudioTracks = std::move(tubeAudioTracks),
        .tubeAudioLang = std::move(tubeAudioLang),
    };
}

void PlayerBloc::onStateChanged(const PlayerBlocState &previous)
{
    // The mark ends with the first state that no longer shows it.
    if (state().optimisticIds.isEmpty())
        m_optimisticMark.reset();
    const PlaybackState &before = previous.playback;
    const PlaybackState &after = state().playback;
    // Progress has its own signal, so a poll that only moves the position does not make bindings
    // to playbackChanged() run again.
    if (!playbackSameExceptProgress(before, after))
        Q_EMIT playbackChanged();
    if (before.positionMs != after.positionMs || before.positionSec != after.positionSec
        || before.bufferSec != after.bufferSec)
        Q_EMIT progressChanged();
    if (before.volume != after.volume || before.muted != after.muted)
        Q_EMIT volumeChanged();
}

QStringList PlayerBloc::optimisticIdList() const
{
    QStringList ids(state().optimisticIds.cbegin(), state().optimisticIds.cend());
    // QSet has no fixed order; sorting gives equal sets equal lists.
    ids.sort();
    return ids;
}

void PlayerBloc::onDeviceSwitchReset(PlayerDeviceSwitchResetEvent, Emitter emitter)
{
    // Comes before the clearing, so that an answer still under way cannot bring the previous
    // device's playback back.
    m_polling->dropAnswersInFlight();
    m_merge.forgetDevice();
    m_optimisticMark.reset();
    m_inputs.player.setOverlayMuted(std::nullopt);
    // A state already loaded and without a track is left as it is, and nothing is emitted.
    if (state().playback.hasTrack() || !state().isLoaded)
        emitter(PlayerBlocState::emptyLoaded());
}

void PlayerBloc::onOptimisticPlay(PlayerOptimisticPlayEvent event, Emitter emitter)
{
    if (event.ids.isEmpty())
        return;
    // The track playing before the new item started: the mark ends when another one shows.
    m_optimisticMark = OptimisticMark{.since = now(), .trackKey = playerTrackKey(state().playback)};
    // loaded() checks the mark, so it has to be the new one by now: an old mark past 8 s would
    // clear the fresh ids at once.
    emitter(loaded(state().playback,
        keepingLocalVolume(
            state(), {.isOptimisticHold = true, .optimisticIds = std::move(event.ids)})));
}

void PlayerBloc::onClearOptimisticPlay(PlayerClearOptimisticPlayEvent, Emitter emitter)
{
    if (!state().isOptimisticHold && state().optimisticIds.isEmpty())
        return;
    m_optimisticMark.reset();
    // The explicit empty set is needed, because absent ids would keep the current ones.
    emitter(loaded(state().playback,
        keepingLocalVolume(
            state(), {.isOptimisticHold = false, .optimisticIds = QSet<QString>()})));
}

// An empty key means there is nothing to tell. Standard exceptions end that way too, so the
// awaiting view gets a string instead of an error.
QCoro::Task<QString> PlayerBloc::toastKeyOf(QCoro::Task<ResultValue<bool>> reply)
{
    try {
        const ResultValue<bool> result = co_await std::move(reply);
        co_return playerRefusalKey(result);
    } catch (const AbandonedCompleterError &) {
        // The holder was closed before it took the request: nothing to tell.
    } catch (const std::exception &error) {
        Logging::caught(u"player.reply"_s, error);
    }
    co_return QString();
}

template<typename Event>
QCoro::QmlTask PlayerBloc::ask(Event event)
{
    // One copy of the reply travels in the event to its handler, while the task returned here
    // waits on the other and turns the result into a toast key.
    PlayerReply reply;
    event.reply = reply;
    add(std::move(event));
    return toastKeyOf(reply.future());
}

QCoro::QmlTask PlayerBloc::blocToToggle()
{
    return ask(PlayerToggleEvent{});
}

QCoro::QmlTask PlayerBloc::blocToNext()
{
    return ask(PlayerNextEvent{});
}

QCoro::QmlTask PlayerBloc::blocToPrev()
{
    return ask(PlayerPrevEvent{});
}

QCoro::QmlTask PlayerBloc::blocToShuffle()
{
    return ask(PlayerShuffleEvent{});
}

QCoro::QmlTask PlayerBloc::blocToRepeat()
{
    return ask(PlayerRepeatEvent{});
}

QCoro::QmlTask PlayerBloc::blocToFavoriteToggle()
{
    return ask(PlayerFavoriteToggleEvent{});
}

QCoro::QmlTask PlayerBloc::blocToHdmiToggle()
{
    return ask(PlayerHdmiToggleEvent{});
}

QCoro::QmlTask PlayerBloc::blocToSeek(int seconds)
{
    return ask(PlayerSeekEvent{.seconds = seconds});
}

void PlayerBloc::blocToMuteToggle()
{
    add(PlayerMuteToggleEvent{});
}

} // namespace orvia

#include "moc_player_bloc.cpp"

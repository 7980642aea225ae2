#include "orvia_one/features/now_playing/bloc/player_bloc.h"

#include "core/busy_controller.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "interceptors/playable_queue_helpers.h"
#include "interceptors/player_interceptor.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/features/now_playing/bloc/player_bloc_detail.h"
#include "orvia_one/features/now_playing/bloc/player_reply_toast.h"

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString playerTrackKey(const PlaybackState &playback)
{
    return QStringList{playback.playType, playback.trackId, playback.path, playback.title}.join(
        u'|');
}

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
    : Bloc(PlayerBlocState{}, parent), m_inputs(std::move(inputs))
{
    if (!m_inputs.isDeviceUnreachable || !m_inputs.isDeviceSwitchQuiet)
        throw std::logic_error("PlayerBloc needs the device health and device switch gates");

    on(&PlayerBloc::onStart);
    on(&PlayerBloc::onStop);
    on(&PlayerBloc::onTick, restartable());
    on(&PlayerBloc::onDeviceSwitchReset);
    on(&PlayerBloc::onOptimisticPlay);
    on(&PlayerBloc::onClearOptimisticPlay);
    on(&PlayerBloc::onToggle);
    on(&PlayerBloc::onNext);
    on(&PlayerBloc::onPrev);
    on(&PlayerBloc::onQueuePlay, droppable([](const PlayerQueuePlayEvent &dropped) {
        if (dropped.answerEmpty)
            dropped.answerEmpty();
    }));
    on(&PlayerBloc::onShuffle);
    on(&PlayerBloc::onRepeat);
    on(&PlayerBloc::onSeek);
    on(&PlayerBloc::onVolume);
    on(&PlayerBloc::onExternalVolume);
    on(&PlayerBloc::onExternalMute);
    on(&PlayerBloc::onMuteRefresh);
    on(&PlayerBloc::onMuteToggle);
    on(&PlayerBloc::onFavoriteToggle);
    on(&PlayerBloc::onHdmiToggle);
    on(&PlayerBloc::onExternalFavoriteSync);
    on(&PlayerBloc::onTubeAudioCheck, restartable());
    on(&PlayerBloc::onTubeAudioLang);

    subscribe();
}

PlayerBloc::~PlayerBloc()
{
    PlayerBloc::close();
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
            if (otherDevice)
                m_inputs.player.setOverlayMuted(std::nullopt);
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
    m_subscriptions.push_back(events.subscribe<DevicePollingPauseEvent>(
        this, [this](const DevicePollingPauseEvent &) { add(PlayerStopEvent{}); }));
    m_subscriptions.push_back(events.subscribe<DevicePollingResumeEvent>(
        this, [startUnlessQuiet](const DevicePollingResumeEvent &) { startUnlessQuiet(); }));
    m_subscriptions.push_back(
        events.subscribe<AppResumedEvent>(this, [this](const AppResumedEvent &) {
            if (m_poll.lifecycle != Lifecycle::ResumeFetching)
                armResumeFetch();
        }));
    m_subscriptions.push_back(
        events.subscribe<DeviceNotiEvent>(this, [this](const DeviceNotiEvent &event) {
            if (event.messageType == u"queue_play"_s)
                add(PlayerTubeAudioCheckEvent{});
        }));
    m_subscriptions.push_back(events.subscribe<RadioFavoriteEvent>(
        this, [this](const RadioFavoriteEvent &event) { onRadioFavoriteEvent(event.channel); }));
}

void PlayerBloc::close()
{
    if (isClosed())
        return;
    stopPollTimer();
    m_subscriptions.clear();
    Bloc::close();
}

PlayerBloc::Ms PlayerBloc::now() const
{
    return m_inputs.clock.monotonicNow();
}

bool PlayerBloc::optimisticMarkEnded(const PlaybackState &playback) const
{
    if (!m_optimisticMark)
        return false;
    const bool timedOut = now() - m_optimisticMark->since > player_bloc_detail::OptimisticHoldLimit;
    const bool trackChanged
        = playback.hasTrack() && playerTrackKey(playback) != m_optimisticMark->trackKey;
    return timedOut || trackChanged;
}

PlayerBlocState PlayerBloc::loaded(PlaybackState playback, LoadedParts parts) const
{
    const PlayerBlocState &current = state();
    bool hold = parts.isOptimisticHold.value_or(current.isOptimisticHold);
    QSet<QString> ids = parts.optimisticIds.value_or(current.optimisticIds);
    if (!ids.isEmpty() && optimisticMarkEnded(playback)) {
        ids.clear();
        hold = false;
    }
    QStringList tubeAudioTracks = current.tubeAudioTracks;
    QString tubeAudioLang = current.tubeAudioLang;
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

PlayerBloc::LoadedParts PlayerBloc::keepingLocalVolume(LoadedParts parts) const
{
    parts.localVolume = state().localVolume;
    parts.localVolumeAt = state().localVolumeAt;
    return parts;
}

void PlayerBloc::onStateChanged(const PlayerBlocState &previous)
{
    // The mark ends with the first state that no longer shows it.
    if (state().optimisticIds.isEmpty())
        m_optimisticMark.reset();
    const PlaybackState &before = previous.playback;
    const PlaybackState &after = state().playback;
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
    ids.sort();
    return ids;
}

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

QCoro::QmlTask PlayerBloc::blocToToggle()
{
    PlayerReply reply;
    add(PlayerToggleEvent{.reply = reply});
    return toastKeyOf(reply.future());
}

QCoro::QmlTask PlayerBloc::blocToNext()
{
    PlayerReply reply;
    add(PlayerNextEvent{.reply = reply});
    return toastKeyOf(reply.future());
}

QCoro::QmlTask PlayerBloc::blocToPrev()
{
    PlayerReply reply;
    add(PlayerPrevEvent{.reply = reply});
    return toastKeyOf(reply.future());
}

QCoro::QmlTask PlayerBloc::blocToShuffle()
{
    PlayerReply reply;
    add(PlayerShuffleEvent{.reply = reply});
    return toastKeyOf(reply.future());
}

QCoro::QmlTask PlayerBloc::blocToRepeat()
{
    PlayerReply reply;
    add(PlayerRepeatEvent{.reply = reply});
    return toastKeyOf(reply.future());
}

QCoro::QmlTask PlayerBloc::blocToFavoriteToggle()
{
    PlayerReply reply;
    add(PlayerFavoriteToggleEvent{.reply = reply});
    return toastKeyOf(reply.future());
}

QCoro::QmlTask PlayerBloc::blocToHdmiToggle()
{
    PlayerReply reply;
    add(PlayerHdmiToggleEvent{.reply = reply});
    return toastKeyOf(reply.future());
}

QCoro::QmlTask PlayerBloc::blocToSeek(int seconds)
{
    PlayerReply reply;
    add(PlayerSeekEvent{.seconds = seconds, .reply = reply});
    return toastKeyOf(reply.future());
}

void PlayerBloc::blocToMuteToggle()
{
    add(PlayerMuteToggleEvent{});
}

} // namespace orvia

#include "moc_player_bloc.cpp"

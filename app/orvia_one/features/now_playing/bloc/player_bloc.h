#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "core/device_connection.h"
#include "core/event_controller.h"
#include "core/json.h"
#include "orvia_one/features/now_playing/bloc/player_bloc_host.h"
#include "orvia_one/features/now_playing/bloc/player_poll_merge.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "orvia_one/shared/player/player_bloc_state.h"
#include "orvia_one/shared/player/player_events.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {

class BusyController;
class PlayerUseCases;
class PlayerPolling;
class PlayerTransport;
class PlayerTubeAudio;
class PlayerVolume;

// The one app-wide state of what the connected streamer plays, shared by every screen that
// shows or steers playback.
//
// The streamer pushes no play state, so the holder polls it: every 500 ms while it plays (or
// after a poll without an answer), every 2 s while it does not, and not at all after ten polls
// in a row that found it not playing, until a start, a command or a notification's tick. No
// poll runs while the health monitor reports the streamer unreachable. Every command suspends
// polling while it runs and ends with a poll, so the screen shows the streamer's answer; the
// only guesses shown are a seek position (until the streamer catches up, at most 5 s) and the
// optimistic playing mark (until the new track shows, at most 8 s).
//
// Created once by the composition root; lives until the process ends. QML reads it through
// its properties. Every entry point of a player command (the mini player, the player tab, the
// keyboard, the media keys) sends it through the blocTo… methods, whose tasks answer a toast
// key (empty unless the command failed with a message to show); the refusal of a transport
// command or a seek is also told once through commandRefused, which the one toast sink of
// them all listens to (showPlayerRefusals), so no sender shows it itself.
//
// The holder publishes the state and builds every loaded state; its parts, each with one
// reason to change, handle the events: PlayerPolling (when to poll, which answers count),
// PlayerPollMerge (the guesses laid over an answer), PlayerTransport (the commands),
// PlayerVolume (volume and mute) and PlayerTubeAudio (a video's audio languages). They reach
// the holder only through PlayerBlocHost.
class PlayerBloc : public AbstractPlayerBloc, private PlayerBlocHost
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)
    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY playbackChanged)
    Q_PROPERTY(QString title READ title NOTIFY playbackChanged)
    Q_PROPERTY(QString artist READ artist NOTIFY playbackChanged)
    Q_PROPERTY(QString album READ album NOTIFY playbackChanged)
    Q_PROPERTY(QString artUrl READ artUrl NOTIFY playbackChanged)
    Q_PROPERTY(QString playType READ playType NOTIFY playbackChanged)
    Q_PROPERTY(QString qualityText READ qualityText NOTIFY playbackChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playbackChanged)
    Q_PROPERTY(int durationSec READ durationSec NOTIFY playbackChanged)
    Q_PROPERTY(int shuffleMode READ shuffleMode NOTIFY playbackChanged)
    Q_PROPERTY(int repeatMode READ repeatMode NOTIFY playbackChanged)
    Q_PROPERTY(bool favorite READ isFavorite NOTIFY playbackChanged)
    Q_PROPERTY(bool hdmiOn READ isHdmiOn NOTIFY playbackChanged)
    Q_PROPERTY(bool supportsSeek READ supportsSeek NOTIFY playbackChanged)
    Q_PROPERTY(bool supportsTrackSkip READ supportsTrackSkip NOTIFY playbackChanged)
    Q_PROPERTY(bool supportsPlaybackToggle READ supportsPlaybackToggle NOTIFY playbackChanged)
    Q_PROPERTY(int positionSec READ positionSec NOTIFY progressChanged)
    Q_PROPERTY(int bufferSec READ bufferSec NOTIFY progressChanged)
    Q_PROPERTY(int seekDisplaySec READ seekDisplaySec NOTIFY progressChanged)
    Q_PROPERTY(int volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ isMuted NOTIFY volumeChanged)
    Q_PROPERTY(bool optimisticHold READ isOptimisticHold NOTIFY stateChanged)
    Q_PROPERTY(QStringList optimisticIds READ optimisticIdList NOTIFY stateChanged)
    Q_PROPERTY(QStringList tubeAudioTracks READ tubeAudioTracks NOTIFY stateChanged)
    Q_PROPERTY(QString tubeAudioLang READ tubeAudioLang NOTIFY stateChanged)

public:
    struct Inputs
    {
        // Required, and all must outlive the holder: the app's player use case, the busy
        // counter its sends run under, the app's event bus.
        PlayerUseCases &player;
        BusyController &busy;
        EventController &events;
        // The connected streamer, read at the time of use (the audio tracks of a video are
        // asked for only from API version 10 on). Absent: no streamer.
        std::function<DeviceConnection()> connection = {};
        // Required: true while the health monitor reports the streamer offline, unknown or
        // without Wi-Fi.
        std::function<bool()> isDeviceUnreachable;
        // Required: true while a device switch runs.
        std::function<bool()> isDeviceSwitchQuiet;
        // Required; must outlive the holder.
        Clock &clock;
    };

    // Where polling stands, for diagnostics and tests.
    enum class PollCondition {
        Stopped, // no poll timer
        Scheduled, // a poll timer waits
        Polling, // a poll awaits its answer
        HeldOff, // a command runs, or a poll is due within 500 ms of a command
    };
    Q_ENUM(PollCondition)

    explicit PlayerBloc(Inputs inputs, QObject *parent = nullptr);
    ~PlayerBloc() override;

    // Stops the poll timer and every subscription, then the holder.
    void close() override;

    // One poll 500 ms from now; polls asked for before then do nothing. For commands that
    // change what plays (the queue's own play request among them).
    void scheduleStatePoll();
    // Holds polling off for up to 60 s and drops the poll in flight; end with
    // scheduleStatePoll() or a start.
    void suspendStatePoll();

    [[nodiscard]] PollCondition pollCondition() const;

    [[nodiscard]] bool hasTrack() const { return state().playback.hasTrack(); }
    [[nodiscard]] QString title() const { return state().playback.title; }
    [[nodiscard]] QString artist() const { return state().playback.artist; }
    [[nodiscard]] QString album() const { return state().playback.album; }
    [[nodiscard]] QString artUrl() const { return state().playback.artUrl.value_or(QString()); }
    [[nodiscard]] QString playType() const { return state().playback.playType; }
    [[nodiscard]] QString qualityText() const { return state().playback.qualityText; }
    [[nodiscard]] bool isPlaying() const { return state().playback.isPlaying; }
    [[nodiscard]] int durationSec() const { return state().playback.durationSec; }
    [[nodiscard]] int shuffleMode() const { return state().playback.shuffleMode; }
    [[nodiscard]] int repeatMode() const { return state().playback.repeatMode; }
    [[nodiscard]] bool isFavorite() const { return state().playback.isFavorite; }
    [[nodiscard]] bool isHdmiOn() const { return state().playback.isHdmiOn; }
    [[nodiscard]] bool supportsSeek() const { return state().playback.supportsSeek(); }
    [[nodiscard]] bool supportsTrackSkip() const { return state().playback.supportsTrackSkip(); }
    [[nodiscard]] bool supportsPlaybackToggle() const
    {
        return state().playback.supportsPlaybackToggle();
    }
    [[nodiscard]] int positionSec() const { return state().playback.positionSec; }
    [[nodiscard]] int bufferSec() const { return state().playback.bufferSec; }
    [[nodiscard]] int seekDisplaySec() const { return state().playback.seekDisplaySec(); }
    [[nodiscard]] int volume() const { return state().playback.volume; }
    [[nodiscard]] bool isMuted() const { return state().playback.muted; }
    [[nodiscard]] QStringList optimisticIdList() const;
    [[nodiscard]] QStringList tubeAudioTracks() const { return state().tubeAudioTracks; }
    [[nodiscard]] QString tubeAudioLang() const { return state().tubeAudioLang; }

    Q_INVOKABLE QCoro::QmlTask blocToToggle() override;
    Q_INVOKABLE QCoro::QmlTask blocToNext() override;
    Q_INVOKABLE QCoro::QmlTask blocToPrev() override;
    Q_INVOKABLE QCoro::QmlTask blocToShuffle();
    Q_INVOKABLE QCoro::QmlTask blocToRepeat();
    QCoro::QmlTask blocToFavoriteToggle();
    QCoro::QmlTask blocToHdmiToggle();
    Q_INVOKABLE QCoro::QmlTask blocToSeek(int seconds);
    void blocToMuteToggle();

protected:
    void onStateChanged(const PlayerBlocState &previous) override;

private:
    Q_DISABLE_COPY_MOVE(PlayerBloc)

    using Ms = std::chrono::milliseconds;

    // Answers the reply of a blocTo… helper as a toast key, catching everything.
    static QCoro::Task<QString> toastKeyOf(QCoro::Task<ResultValue<bool>> reply);
    // Adds `event` with a reply of its own: the toast key of its answer.
    template<typename Event>
    QCoro::QmlTask ask(Event event);
    void makeParts();
    void registerHandlers();
    void subscribe();

    // PlayerBlocHost.
    [[nodiscard]] const PlayerBlocState &shownState() const override { return state(); }
    [[nodiscard]] PlayerBlocState loaded(
        PlaybackState playback, PlayerLoadedParts parts) const override;
    [[nodiscard]] bool isHolderClosed() const override { return isClosed(); }
    void requestPoll() override;
    void requestResumeStart(int epoch) override;
    void tellRefused(const QString &toastKey) override;

    [[nodiscard]] bool optimisticMarkEnded(const PlaybackState &playback) const;
    [[nodiscard]] Ms now() const;

    void onDeviceSwitchReset(PlayerDeviceSwitchResetEvent event, Emitter emitter);
    void onOptimisticPlay(PlayerOptimisticPlayEvent event, Emitter emitter);
    void onClearOptimisticPlay(PlayerClearOptimisticPlayEvent event, Emitter emitter);

    // The mark on just-started items: it ends after the hold limit or once another track
    // shows than the one playing when it was set.
    struct OptimisticMark
    {
        Ms since{};
        QString trackKey;
    };

    Inputs m_inputs;
    PlayerPollMerge m_merge;
    std::unique_ptr<PlayerPolling> m_polling;
    std::unique_ptr<PlayerTransport> m_transport;
    std::unique_ptr<PlayerVolume> m_volume;
    std::unique_ptr<PlayerTubeAudio> m_tubeAudio;
    std::optional<OptimisticMark> m_optimisticMark;
    std::vector<EventSubscription> m_subscriptions;
};

// The key of the track `playback` shows: play type, track id, path and title joined by "|".
[[nodiscard]] QString playerTrackKey(const PlaybackState &playback);
// Whether two playbacks show the same track: by track id when both have one, else by path,
// else by title, album and play type; never without a track on both sides.
[[nodiscard]] bool playerSameTrackIdentity(const PlaybackState &a, const PlaybackState &b);
// The identity of the video whose audio tracks were read: play type, "|", and the trimmed
// track id, else the trimmed title, else the path.
[[nodiscard]] QString playerTubeAudioIdentity(const PlaybackState &playback);
// The play type is the video service's ("ZIRUZIRUZ" or "YOUTUBE", any letter case).
[[nodiscard]] bool isZiruzIruzPlayType(const QString &playType);

} // namespace orvia

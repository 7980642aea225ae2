#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "core/device_connection.h"
#include "core/event_controller.h"
#include "core/json.h"
#include "orvia_one/features/now_playing/bloc/player_bloc_state.h"
#include "orvia_one/features/now_playing/bloc/player_events.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace orvia {

class BusyController;
class PlayerInterceptor;

// What a loaded state of PlayerBloc is built from besides its playback; absent fields take
// the defaults of PlayerBloc::loaded().
struct PlayerLoadedParts
{
    std::optional<bool> isOptimisticHold = {};
    std::optional<int> localVolume = {};
    std::optional<std::chrono::milliseconds> localVolumeAt = {};
    std::optional<QSet<QString>> optimisticIds = {};
    std::optional<QStringList> tubeAudioTracks = {};
    std::optional<QString> tubeAudioLang = {};
};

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
class PlayerBloc : public ORVIA_BLOC(PlayerBlocState)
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
        PlayerInterceptor &player;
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

    // Runs `action` as a queue play (see PlayerQueuePlayEvent): its result, its failure, or
    // nothing when another queue play was running.
    template<typename T>
    QCoro::Task<std::optional<T>> queuePlay(std::function<QCoro::Task<T>()> action)
    {
        Completer<std::optional<T>> reply;
        add(PlayerQueuePlayEvent::of<T>(std::move(action), reply));
        return reply.future();
    }

    [[nodiscard]] bool isLoaded() const { return state().isLoaded; }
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
    [[nodiscard]] bool isOptimisticHold() const { return state().isOptimisticHold; }
    [[nodiscard]] QStringList optimisticIdList() const;
    [[nodiscard]] QStringList tubeAudioTracks() const { return state().tubeAudioTracks; }
    [[nodiscard]] QString tubeAudioLang() const { return state().tubeAudioLang; }

    Q_INVOKABLE QCoro::QmlTask blocToToggle();
    Q_INVOKABLE QCoro::QmlTask blocToNext();
    Q_INVOKABLE QCoro::QmlTask blocToPrev();
    Q_INVOKABLE QCoro::QmlTask blocToShuffle();
    Q_INVOKABLE QCoro::QmlTask blocToRepeat();
    QCoro::QmlTask blocToFavoriteToggle();
    QCoro::QmlTask blocToHdmiToggle();
    Q_INVOKABLE QCoro::QmlTask blocToSeek(int seconds);
    void blocToMuteToggle();

Q_SIGNALS:
    // Raised beside stateChanged() only when the playback changed in more than position,
    // buffer and volume.
    void playbackChanged();
    // Position or buffer changed.
    void progressChanged();
    void volumeChanged();
    // A transport command (play/pause, next, previous, shuffle, repeat, HDMI, the radio
    // favourite) or a seek was refused with a reason to show: its toast key.
    void commandRefused(const QString &toastKey);

protected:
    void onStateChanged(const PlayerBlocState &previous) override;

private:
    Q_DISABLE_COPY_MOVE(PlayerBloc)

    enum class Lifecycle { Foreground, ResumeFetching };

    using Ms = std::chrono::milliseconds;
    using LoadedParts = PlayerLoadedParts;

    // Answers the reply of a blocTo… helper as a toast key, catching everything.
    static QCoro::Task<QString> toastKeyOf(QCoro::Task<ResultValue<bool>> reply);
    void subscribe();

    // Every loaded state is built here, without touching the holder: it ends an expired
    // optimistic mark, takes given audio tracks over (else keeps the current ones), makes the
    // art safe to show, and drops a local volume that is not passed.
    [[nodiscard]] PlayerBlocState loaded(PlaybackState playback, LoadedParts parts = {}) const;
    [[nodiscard]] bool optimisticMarkEnded(const PlaybackState &playback) const;
    // The current local volume and its time, for the emissions that keep the hold.
    [[nodiscard]] LoadedParts keepingLocalVolume(LoadedParts parts = {}) const;
    [[nodiscard]] Ms now() const;

    // Polling.
    QCoro::Task<> onStart(PlayerStartEvent event, Emitter emitter);
    void onStop(PlayerStopEvent event, Emitter emitter);
    QCoro::Task<> onTick(PlayerTickEvent event, Emitter emitter);
    void onDeviceSwitchReset(PlayerDeviceSwitchResetEvent event, Emitter emitter);
    QCoro::Task<> poll(std::optional<int> epoch, Emitter emitter);
    [[nodiscard]] bool isPollCurrent(int generation, std::optional<int> epoch) const;
    [[nodiscard]] PlaybackState mergePolled(PlaybackState answer, bool &keepLocalVolume);
    void schedulePoll(Ms interval = Ms(500));
    void scheduleAfterPoll(std::optional<bool> playing);
    void stopPollTimer();
    void clearSeekHold();
    [[nodiscard]] bool seekCaughtUp(int positionSec) const;
    // Remembers the video `answer` shows; true when it is another than the one before.
    [[nodiscard]] bool takeTubeAudioIdentity(const PlaybackState &answer);
    void armResumeFetch();

    // Commands.
    [[nodiscard]] bool acceptTransportClick();
    QCoro::Task<> onToggle(PlayerToggleEvent event, Emitter emitter);
    QCoro::Task<> onNext(PlayerNextEvent event, Emitter emitter);
    QCoro::Task<> onPrev(PlayerPrevEvent event, Emitter emitter);
    QCoro::Task<> onQueuePlay(PlayerQueuePlayEvent event, Emitter emitter);
    QCoro::Task<> onShuffle(PlayerShuffleEvent event, Emitter emitter);
    QCoro::Task<> onRepeat(PlayerRepeatEvent event, Emitter emitter);
    QCoro::Task<> onSeek(PlayerSeekEvent event, Emitter emitter);
    QCoro::Task<> onFavoriteToggle(PlayerFavoriteToggleEvent event, Emitter emitter);
    QCoro::Task<> onHdmiToggle(PlayerHdmiToggleEvent event, Emitter emitter);
    void onOptimisticPlay(PlayerOptimisticPlayEvent event, Emitter emitter);
    void onClearOptimisticPlay(PlayerClearOptimisticPlayEvent event, Emitter emitter);
    void onExternalFavoriteSync(PlayerExternalFavoriteSyncEvent event, Emitter emitter);
    QCoro::Task<> onTubeAudioCheck(PlayerTubeAudioCheckEvent event, Emitter emitter);
    void onTubeAudioLang(PlayerTubeAudioLangEvent event, Emitter emitter);
    void onRadioFavoriteEvent(const Json &channel);
    // A debounced transport command: suspended polling, a busy send, then a poll.
    using TransportCommand = std::function<QCoro::Task<ResultValue<bool>>()>;
    QCoro::Task<> runDebouncedCommand(TransportCommand command, PlayerReply reply, Emitter emitter);
    // Runs `command` under the busy counter with polling suspended: its outcome, the empty
    // result when it threw.
    QCoro::Task<ResultValue<bool>> runTransportCommand(TransportCommand command, QString tag);
    QCoro::Task<> finishTransport(PlayerReply reply, ResultValue<bool> outcome, Emitter emitter);
    QCoro::Task<> skip(TransportCommand command, PlayerReply reply);
    // Answers a command's sender and tells a refusal with a reason (commandRefused).
    void answerCommand(PlayerReply &reply, ResultValue<bool> answer);

    // Volume and mute.
    void onVolume(PlayerVolumeEvent event, Emitter emitter);
    QCoro::Task<> sendVolume(PlayerVolumeEvent event, std::optional<Ms> localVolumeAt);
    void onExternalVolume(PlayerExternalVolumeEvent event, Emitter emitter);
    void onExternalMute(PlayerExternalMuteEvent event, Emitter emitter);
    QCoro::Task<> onMuteRefresh(PlayerMuteRefreshEvent event, Emitter emitter);
    void onMuteToggle(PlayerMuteToggleEvent event, Emitter emitter);
    // Hands `muted` to the use case, which lays it over the polls, and shows it.
    void showMuted(bool muted, Emitter emitter);

    // Where polling stands.
    struct PollSession
    {
        TimerHandle timer;
        // Raised by every start, stop, reset, command and poll: an answer is shown only when
        // no other raise came after its poll's.
        int generation = 0;
        // Raised by every resume fetch; an answer to an older one is not shown.
        int resumeEpoch = 0;
        Lifecycle lifecycle = Lifecycle::Foreground;
        // Polls in a row that reported no duration for a track whose duration is known.
        int zeroDurationPolls = 0;
        // Polls in a row that found the streamer not playing.
        int idlePolls = 0;
        int inFlight = 0;
        // No poll runs before then: a command runs, or has just ended.
        std::optional<Ms> holdUntil;
    };

    // A position shown while the streamer has not yet reported it.
    struct SeekHold
    {
        int targetSec = 0;
        int fromSec = 0;
        Ms startedAt{};
    };

    // The mark on just-started items: it ends after the hold limit or once another track
    // shows than the one playing when it was set.
    struct OptimisticMark
    {
        Ms since{};
        QString trackKey;
    };

    // A radio favourite flag set from elsewhere in the app, kept over polls of its channel
    // while the streamer may still report the old one.
    struct HeldRadioFavorite
    {
        QString url;
        bool favorite = false;
    };

    Inputs m_inputs;
    PollSession m_poll;
    std::optional<SeekHold> m_seekHold;
    std::optional<OptimisticMark> m_optimisticMark;
    std::optional<HeldRadioFavorite> m_heldRadioFavorite;
    std::optional<Ms> m_lastTransportClickAt;
    // The time of the local volume whose send failed: the next poll drops that volume.
    std::optional<Ms> m_localVolumeReleaseAt;
    // The video whose audio tracks the state holds.
    std::optional<QString> m_lastTubeAudioIdentity;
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

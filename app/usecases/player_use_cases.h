#pragma once

#include "core/device_connection.h"
#include "core/result_value.h"
#include "models/playback_state.h"
#include "repositories/player_repository.h"
#include "repositories/queue_repository.h"
#include "services/http/request_options.h"
#include "services/records/player_state_response.h"
#include "services/records/signal_path_data.h"
#include "services/streamer/orvia_player_dio_service.h"
#include "services/streamer/orvia_queue_dio_service.h"
#include "usecases/player_state_mapping.h"
#include "usecases/player_track_extraction.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class LocalPlaybackEngine;
struct DioServices;

// The streamer's volume information.
struct PlayerVolumeMeta
{
    std::optional<int> maxVolume = {};
    bool usbEnable = false;
    std::optional<int> volume = {};
    std::optional<int> volumeNotSupported = {};

    friend bool operator==(const PlayerVolumeMeta &, const PlayerVolumeMeta &) = default;
};

// The app's one use case for playback. Every operation first decides where playback runs: on
// the connected streamer, through PlayerRepository, or on this computer, through the
// LocalPlaybackEngine. The connection is read anew on every call, never kept.
//
// An operation on the streamer does nothing and gives its empty result while no streamer is
// connected (no control API base). Operations that have no local counterpart (mute, HDMI, song
// recognition, fast seek, video audio tracks, signal path, the device's now-playing view)
// address the streamer also while this computer plays.
//
// Besides the commands it keeps the volume and mute last set or read, which it lays over every
// polled state until the polled streamer changes, and the play type and art of the last mapped
// state, which the next mapping and seek read. It is the one keeper of the mute flag: the
// state holder hands it the flags the streamer pushes and the toggles the user makes.
class PlayerUseCases : public QObject
{
    Q_OBJECT

public:
    // The playing video's audio languages, as the streamer names them.
    using TubeAudioTrack = QueueRepository::TubeAudioTrack;

    struct Inputs
    {
        // Required; both must outlive the use case. The app's HTTP client, and the busy
        // counter the sends that raise the busy overlay run under.
        DioServices &services;
        BusyController &busy;
        // The connection of the loaded connection state, else an empty one.
        std::function<DeviceConnection()> connection = {};
        // The signed-in cloud account's access token; nothing when nobody is signed in.
        std::function<std::optional<QString>()> memberToken = {};
        // The loaded state's target, else RemoteDevice.
        std::function<PlaybackTarget()> playbackTarget = {};
        LocalPlaybackEngine *localEngine = nullptr;
    };

    explicit PlayerUseCases(Inputs inputs, QObject *parent = nullptr);
    ~PlayerUseCases() override;

    // Transport. Each answers what became of the request: on this computer success at once; on
    // the streamer the repository's result (data false with the error when the streamer refused
    // or could not be reached); the empty result without a streamer. An UnauthorisedException
    // passes through.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> playPause();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> next();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> previous();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> toggleRepeat();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> toggleShuffle();
    // Sent in milliseconds; in seconds while the last polled play type is exactly "ROON".
    [[nodiscard]] QCoro::Task<ResultValue<bool>> seek(int seconds);
    // True only when the streamer took it; false on this computer and without a streamer.
    [[nodiscard]] QCoro::Task<bool> toggleRadioFavorite();

    // One volume request in flight at a time: a value arriving meanwhile waits, a newer one
    // replacing it, and is sent when the request ends unless it equals the value just sent.
    // The value is clamped to 0..99 and, unless `skipOverlay`, shown over polled states at
    // once. Pass `skipOverlay` true when the caller has not shown the value itself. Failures
    // are logged, never passed on. On this computer: the engine's volume, 0..100.
    [[nodiscard]] QCoro::Task<> setVolume(int volume, bool skipOverlay = false);
    // One step; on this computer the engine's volume ±1 within 0..99. Failures are logged.
    [[nodiscard]] QCoro::Task<> setVolumeUpDown(bool up);
    // Reads the mute state into the overlay; answers the overlay afterwards (an earlier value,
    // or none, when the read failed). Failures are ignored.
    [[nodiscard]] QCoro::Task<std::optional<bool>> refreshMuted();
    // Lays `muted` over the polled states like a read flag: one the streamer pushed or a toggle
    // already sent. None forgets the flag, for another streamer.
    void setOverlayMuted(std::optional<bool> muted) { m_overlayMuted = muted; }
    // Nothing when there is no streamer or its answer could not be read.
    [[nodiscard]] QCoro::Task<std::optional<PlayerVolumeMeta>> fetchVolumeMeta();
    // Throws AppError("hdmi") unless the streamer took it (also without a streamer).
    [[nodiscard]] QCoro::Task<> toggleHdmi();
    [[nodiscard]] QCoro::Task<> shazamSearch();
    [[nodiscard]] QCoro::Task<> shazamSearchCancel();
    // 10 s forward or back, as a busy send.
    [[nodiscard]] QCoro::Task<> setFastMoveSeek(bool forward);
    // The audio languages of the playing video; nothing on any failure.
    [[nodiscard]] QCoro::Task<std::optional<TubeAudioTrack>> fetchTubeAudioTracks();
    // A busy send; an empty language sends nothing. Failures reach the caller.
    [[nodiscard]] QCoro::Task<> setTubeAudioTrack(QString language);
    // The streamer's signal path; the empty result (no data, no error) without a connected
    // streamer, and the error when the streamer fails or answers with no path.
    [[nodiscard]] QCoro::Task<ResultValue<SignalPathData>> fetchSignalPath();
    [[nodiscard]] QCoro::Task<> remoteCurrentPlayView();
    // Forgets a CD play type, so that the art rule for a starting CD applies to the next one.
    void clearCdPlayTypeHint();

    // One state poll: cancels the poll before it, asks the state-polling base and maps the
    // answer. Nothing when there is no streamer, when the request failed, was refused or was
    // overtaken, or when the polled base changed meanwhile (another streamer, address or API
    // version), which also clears the volume and mute overlays. On this computer the engine's
    // state. An UnauthorisedException passes through.
    [[nodiscard]] QCoro::Task<std::optional<PlaybackState>> currentState();
    // Cancels the running poll, if any; it then gives nothing.
    void cancelStatePoll();

    [[nodiscard]] std::optional<int> overlayVolume() const { return m_overlayVolume; }
    [[nodiscard]] std::optional<bool> overlayMuted() const { return m_overlayMuted; }
    [[nodiscard]] const QString &currentSourceType() const { return m_currentSourceType; }
    [[nodiscard]] const std::optional<QString> &lastArtUrl() const { return m_lastArtUrl; }
    [[nodiscard]] const player_extraction::SubAppDecoder &subAppDecoder() const
    {
        return m_stateReader.decoder();
    }

private:
    Q_DISABLE_COPY_MOVE(PlayerUseCases)

    struct DeviceAddress
    {
        QString base;
        std::optional<QString> token;
    };

    [[nodiscard]] bool isLocal() const;
    // The control API base and device token, or nothing while no streamer is connected.
    [[nodiscard]] std::optional<DeviceAddress> device() const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> sendCommand(
        int code, std::optional<int> seek = {});
    // An engine command on this computer, else the command code on the streamer.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> transport(
        void (LocalPlaybackEngine::*local)(), PlayerCommandCode code);
    // Runs an engine command; success at once.
    ResultValue<bool> runLocally(void (LocalPlaybackEngine::*command)());
    [[nodiscard]] QCoro::Task<> sendVolume(int volume, bool skipOverlay);
    [[nodiscard]] PlaybackState mapState(const PlayerStateResponse &reply, const QString &deviceIp);

    Inputs m_inputs;
    PlayerRepository m_repository;
    // The playing video's audio languages.
    QueueRepository m_queue;
    std::optional<int> m_overlayVolume;
    std::optional<bool> m_overlayMuted;
    bool m_volumeSendInFlight = false;
    std::optional<int> m_pendingVolume;
    bool m_pendingSkipOverlay = false;
    CancelTokenPtr m_statePollCancel;
    QString m_currentSourceType = QStringLiteral("NONE");
    std::optional<QString> m_lastArtUrl;
    PlayerStateReader m_stateReader;
};

} // namespace orvia

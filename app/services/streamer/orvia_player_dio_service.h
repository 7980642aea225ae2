#pragma once

#include "core/json.h"
#include "services/http/dio_service.h"
#include "services/http/orvia_dio_response.h"
#include "services/records/mute_response.h"
#include "services/records/player_state_response.h"
#include "services/records/signal_path_data.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The codes of "currentPlayState" in the transport command.
enum class PlayerCommandCode {
    PlayPause = 17,
    Next = 18,
    Previous = 19,
    // Seek to "currentPlaySeekto" (milliseconds; seconds while the play type is "ROON").
    Seek = 22,
    ToggleRadioFavorite = 23,
    StepRepeat = 24,
    ToggleShuffle = 25,
};

// Now-playing control of the streamer: the state poll, transport, volume, mute, HDMI, signal
// path, the fixed-step seek, song recognition, the now-playing view and the page reader of the
// streamer's cache of video-service items.
//
// Every method takes the streamer base first. The state poll uses the polling base exactly as
// given; every other method passes the base through playControlBase. A device token is sent
// as "orviaToken" only when present and not empty. Methods that return nothing throw the
// client's failure; the typed ones return failing statuses inside the response.
class OrviaPlayerDioService : public DioService
{
public:
    using DioService::DioService;

    // One page of the streamer's cache of video-service items; `items` in answer order.
    struct CacheContentsPage
    {
        bool isLast = true;
        QList<Json> items;

        friend bool operator==(const CacheContentsPage &, const CacheContentsPage &) = default;
    };

    // POST "/get_current_state" on the polling base: 3 s to connect and to receive, never
    // retried; the answer is normalised (PlayerStateResponse::normaliseStateReply) before it
    // is read. A cancelled poll throws the client's cancellation.
    QCoro::Task<OrviaDioResponse<PlayerStateResponse>> fetchState(
        QString base, CancelTokenPtr cancel, std::optional<QString> token);

    // POST "/current_play_state" with `code` (PlayerCommandCode); "currentPlaySeekto" only for
    // a seek position of 0 or more. 8 s to receive and never retried, so a failed command is
    // sent once.
    QCoro::Task<> sendCommand(QString base, int code, std::optional<QString> token,
        std::optional<qint64> seekPosition = std::nullopt);

    // The streamer's volume answer as it came, or nothing when it is not an object. Never
    // throws: a failure is logged and gives nothing.
    QCoro::Task<std::optional<Json>> fetchVolumeRaw(QString base, std::optional<QString> token);

    // Sends `volume` clamped to 0..99 (the top of the streamer's scale is 99).
    QCoro::Task<> setVolume(QString base, int volume, std::optional<QString> token);

    // `value` is the whole body: the player sends true for one step up, false for one down.
    QCoro::Task<> setVolumeUpDown(QString base, Json value);

    QCoro::Task<> toggleHdmi(QString base, std::optional<QString> token);
    QCoro::Task<OrviaDioResponse<MuteResponse>> fetchMute(
        QString base, std::optional<QString> token);
    // The signal path of the answer's "item" object; nothing when it has none.
    QCoro::Task<std::optional<SignalPathData>> fetchSignalPath(QString base);
    QCoro::Task<> remoteCurrentPlayView(QString base);

    // Moves 10 s forward (`isPlus`) or back.
    QCoro::Task<> setFastMoveSeek(QString base, bool isPlus);

    // Song recognition on the streamer. The member's cloud token goes along as a bearer token
    // only over https: over plain http it is left out rather than sent in the clear.
    QCoro::Task<> shazamSearch(
        QString base, std::optional<QString> token, std::optional<QString> memberToken);
    QCoro::Task<> shazamSearchCancel(
        QString base, std::optional<QString> token, std::optional<QString> memberToken);

    QCoro::Task<CacheContentsPage> cacheContentsPage(QString base, int page);

    // The page rule of cacheContentsPage, for any answer body.
    [[nodiscard]] static CacheContentsPage readCacheContentsPage(const Json &body);

    // The option sets: commands (8 s to receive) and the state poll (3 s to connect and to
    // receive), both never retried.
    [[nodiscard]] static RequestOptions withCommandOptions(RequestOptions options);
    [[nodiscard]] static RequestOptions withStateOptions(RequestOptions options);

private:
    QCoro::Task<> sendShazam(QString base, QString path, std::optional<QString> token,
        std::optional<QString> memberToken);
};

} // namespace orvia

#pragma once

#include "core/json.h"
#include "core/result_value.h"
#include "services/http/request_options.h"
#include "services/records/mute_response.h"
#include "services/records/player_state_response.h"
#include "services/records/signal_path_data.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class OrviaPlayerDioService;
class OrviaPlayerDioService;

// The streamer's playback control as results instead of exceptions: transport, the
// now-playing state, volume, mute, HDMI, song recognition, fast seek, the signal path and the
// device's now-playing view.
//
// `base` is the control API base (the service derives the play-control base from it), except
// for fetchState, which takes the state-polling base and uses it as it is. A device token is
// left out of the request when it is empty. Commands report data true once the device answered
// 2xx, whatever its body says; see RepositoryMixin for the failure forms. An
// UnauthorisedException passes through every method.
class PlayerRepository
{
public:
    // `service` must outlive the repository.
    explicit PlayerRepository(OrviaPlayerDioService &service);

    PlayerRepository(const PlayerRepository &) = delete;
    PlayerRepository &operator=(const PlayerRepository &) = delete;

    // `seek` (milliseconds; seconds while the play type is "ROON") is sent only when it is 0 or
    // more.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> sendCommand(QString base, int code,
        std::optional<QString> token, std::optional<int> seek = std::nullopt) const;
    // A cancelled poll fails with status 0.
    [[nodiscard]] QCoro::Task<ResultValue<PlayerStateResponse>> fetchState(
        QString statePollingBase, CancelTokenPtr cancel, std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<ResultValue<MuteResponse>> fetchMute(
        QString base, std::optional<QString> token) const;
    // The volume is clamped to 0..99 on the wire.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setVolume(
        QString base, int volume, std::optional<QString> token) const;
    // One step up (`up`) or down; the flag is the whole body and no device token goes along.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setVolumeUpDown(QString base, bool up) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> toggleHdmi(
        QString base, std::optional<QString> token) const;
    // `memberToken` is the cloud account's token, sent as a bearer header when not empty.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> shazamSearch(
        QString base, std::optional<QString> token, std::optional<QString> memberToken) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> shazamSearchCancel(
        QString base, std::optional<QString> token, std::optional<QString> memberToken) const;
    // 10 s forward or back.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setFastMoveSeek(QString base, bool forward) const;
    // An answer without an "item" object fails with "Unknown error".
    [[nodiscard]] QCoro::Task<ResultValue<SignalPathData>> fetchSignalPath(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> remoteCurrentPlayView(QString base) const;
    // The volume answer's body as the streamer sent it (its range and step read from it);
    // failures are thrown.
    [[nodiscard]] QCoro::Task<std::optional<Json>> fetchVolumeRaw(
        QString base, std::optional<QString> token) const;

private:
    // Looked up at every call, so a network reset's new client is always the one used.
    [[nodiscard]] OrviaPlayerDioService &service() const;

    OrviaPlayerDioService &m_service;
};

} // namespace orvia

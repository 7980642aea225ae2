/*
 * Sends playback commands and reads the player's state through one service reference, and lets
 * RepositoryMixin shape the outcome. The wrapper decides what a caller sees: command gives a flag,
 * convertedReply a record, optionalValue a value that may be missing. fetchVolumeRaw uses none of
 * them, so its failures arrive as exceptions. A command does not update a state fetched before;
 * the next fetchState has to bring the change.
 */
#include "repositories/player_repository.h"

#include "core/logging.h"
#include "repositories/repository_mixin.h"
#include "services/http/orvia_http_dio.h"
#include "services/streamer/orvia_player_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PlayerRepository::PlayerRepository(OrviaPlayerDioService &service) : m_service(service)
{
    Logging::d(u"PlayerRepository Init"_s);
}

OrviaPlayerDioService &PlayerRepository::service() const
{
    return m_service;
}

QCoro::Task<ResultValue<bool>> PlayerRepository::sendCommand(
    QString base, int code, std::optional<QString> token, std::optional<int> seek) const
{
    // The position is handed on as 64-bit: 90000 stays 90000 and an absent seek stays absent. A
    // negative value is carried over too; this method does not filter it.
    std::optional<qint64> seekPosition;
    if (seek)
        seekPosition = *seek;
    QCoro::Task<ResultValue<bool>> request = RepositoryMixin::command(
        service().sendCommand(std::move(base), code, std::move(token), seekPosition));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<PlayerStateResponse>> PlayerRepository::fetchState(
    QString statePollingBase, CancelTokenPtr cancel, std::optional<QString> token) const
{
    // The cancel token is moved into the request and not kept, so a caller that may stop the poll
    // needs its own pointer to it.
    return RepositoryMixin::convertedReply(
        service().fetchState(std::move(statePollingBase), std::move(cancel), std::move(token)));
}

QCoro::Task<ResultValue<MuteResponse>> PlayerRepository::fetchMute(
    QString base, std::optional<QString> token) const
{
    return RepositoryMixin::convertedReply(service().fetchMute(std::move(base), std::move(token)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::setVolume(
    QString base, int volume, std::optional<QString> token) const
{
    return RepositoryMixin::command(service().setVolume(std::move(base), volume, std::move(token)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::setVolumeUpDown(QString base, bool up) const
{
    return RepositoryMixin::command(service().setVolumeUpDown(std::move(base), Json(up)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::toggleHdmi(
    QString base, std::optional<QString> token) const
{
    return RepositoryMixin::command(service().toggleHdmi(std::move(base), std::move(token)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::shazamSearch(
    QString base, std::optional<QString> token, std::optional<QString> memberToken) const
{
    // Both tokens have the same type, so swapping them compiles but would send the cloud token
    // where the device token belongs; shazamSearchCancel uses the same order.
    return RepositoryMixin::command(
        service().shazamSearch(std::move(base), std::move(token), std::move(memberToken)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::shazamSearchCancel(
    QString base, std::optional<QString> token, std::optional<QString> memberToken) const
{
    return RepositoryMixin::command(
        service().shazamSearchCancel(std::move(base), std::move(token), std::move(memberToken)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::setFastMoveSeek(QString base, bool forward) const
{
    return RepositoryMixin::command(service().setFastMoveSeek(std::move(base), forward));
}

QCoro::Task<ResultValue<SignalPathData>> PlayerRepository::fetchSignalPath(QString base) const
{
    // The service can answer without a value, and optionalValue makes that an error rather than an
    // empty record.
    return RepositoryMixin::optionalValue(service().fetchSignalPath(std::move(base)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::remoteCurrentPlayView(QString base) const
{
    return RepositoryMixin::command(service().remoteCurrentPlayView(std::move(base)));
}

QCoro::Task<std::optional<Json>> PlayerRepository::fetchVolumeRaw(
    QString base, std::optional<QString> token) const
{
    return service().fetchVolumeRaw(std::move(base), std::move(token));
}

} // namespace orvia

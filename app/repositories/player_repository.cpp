#include "repositories/player_repository.h"

#include "core/logging.h"
#include "repositories/repository_mixin.h"
#include "services/http/orvia_http_dio.h"
#include "services/streamer/orvia_player_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PlayerRepository::PlayerRepository()
{
    Logging::d(u"PlayerRepository Init"_s);
}

PlayerRepository &PlayerRepository::instance()
{
    static PlayerRepository repository;
    return repository;
}

OrviaPlayerDioService &PlayerRepository::service()
{
    return OrviaHttpDio::instance().getService<OrviaPlayerDioService>();
}

QCoro::Task<ResultValue<bool>> PlayerRepository::sendCommand(
    QString base, int code, std::optional<QString> token, std::optional<int> seek) const
{
    std::optional<qint64> seekPosition;
    if (seek)
        seekPosition = *seek;
    co_return co_await RepositoryMixin::command(
        service().sendCommand(std::move(base), code, std::move(token), seekPosition));
}

QCoro::Task<ResultValue<PlayerStateResponse>> PlayerRepository::fetchState(
    QString statePollingBase, CancelTokenPtr cancel, std::optional<QString> token) const
{
    co_return co_await RepositoryMixin::convertedReply(
        service().fetchState(std::move(statePollingBase), std::move(cancel), std::move(token)));
}

QCoro::Task<ResultValue<MuteResponse>> PlayerRepository::fetchMute(
    QString base, std::optional<QString> token) const
{
    co_return co_await RepositoryMixin::convertedReply(
        service().fetchMute(std::move(base), std::move(token)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::setVolume(
    QString base, int volume, std::optional<QString> token) const
{
    co_return co_await RepositoryMixin::command(
        service().setVolume(std::move(base), volume, std::move(token)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::setVolumeUpDown(QString base, bool up) const
{
    co_return co_await RepositoryMixin::command(
        service().setVolumeUpDown(std::move(base), Json(up)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::toggleHdmi(
    QString base, std::optional<QString> token) const
{
    co_return co_await RepositoryMixin::command(
        service().toggleHdmi(std::move(base), std::move(token)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::shazamSearch(
    QString base, std::optional<QString> token, std::optional<QString> memberToken) const
{
    co_return co_await RepositoryMixin::command(
        service().shazamSearch(std::move(base), std::move(token), std::move(memberToken)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::shazamSearchCancel(
    QString base, std::optional<QString> token, std::optional<QString> memberToken) const
{
    co_return co_await RepositoryMixin::command(
        service().shazamSearchCancel(std::move(base), std::move(token), std::move(memberToken)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::setFastMoveSeek(QString base, bool forward) const
{
    co_return co_await RepositoryMixin::command(
        service().setFastMoveSeek(std::move(base), forward));
}

QCoro::Task<ResultValue<SignalPathData>> PlayerRepository::fetchSignalPath(QString base) const
{
    co_return co_await RepositoryMixin::optionalValue(service().fetchSignalPath(std::move(base)));
}

QCoro::Task<ResultValue<bool>> PlayerRepository::remoteCurrentPlayView(QString base) const
{
    co_return co_await RepositoryMixin::command(service().remoteCurrentPlayView(std::move(base)));
}

} // namespace orvia

#include "repositories/queue_repository.h"

#include "core/logging.h"
#include "repositories/repository_mixin.h"
#include "services/http/http_exceptions.h"
#include "services/http/orvia_http_dio.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QueueRepository::QueueRepository(OrviaQueueDioService &service) : m_service(service)
{
    Logging::d(u"QueueRepository Init"_s);
}

OrviaQueueDioService &QueueRepository::service() const
{
    return m_service;
}

QCoro::Task<ResultValue<QueueChecksumResponse>> QueueRepository::fetchChecksum(
    QString base, std::optional<QString> token) const
{
    QCoro::Task<ResultValue<QueueChecksumResponse>> request = RepositoryMixin::convertedReply(
        service().fetchChecksum(std::move(base), std::move(token)));
    co_return co_await std::move(request);
}

QCoro::Task<QString> QueueRepository::fetchQueueFileRaw(QString fileBase) const
{
    QCoro::Task<QString> request = service().fetchQueueFileRaw(std::move(fileBase));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> QueueRepository::reorder(
    QString base, QString checksum, QList<int> indexArr, QString playType) const
{
    QCoro::Task<ResultValue<bool>> request = RepositoryMixin::flagCommand(service().reorder(
        std::move(base), std::move(checksum), std::move(indexArr), std::move(playType)));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> QueueRepository::deleteItems(QString base, QString checksum,
    QList<int> indexArr, QString playType, std::optional<QString> token) const
{
    QCoro::Task<ResultValue<bool>> request
        = RepositoryMixin::flagCommand(service().deleteItems(std::move(base), std::move(checksum),
            std::move(indexArr), std::move(playType), std::move(token)));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> QueueRepository::playAt(QString base, QString checksum,
    QString currentPlayer, QString data, int position, QString queueMode) const
{
    QCoro::Task<ResultValue<bool>> request
        = RepositoryMixin::flagCommand(service().playAt(std::move(base), std::move(checksum),
            std::move(currentPlayer), std::move(data), position, std::move(queueMode)));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<QueuePositionResponse>> QueueRepository::fetchCurrentPosition(
    QString base) const
{
    QCoro::Task<ResultValue<QueuePositionResponse>> request
        = RepositoryMixin::convertedReply(service().fetchCurrentPosition(std::move(base)));
    co_return co_await std::move(request);
}

QCoro::Task<Json> QueueRepository::fetchRecommendData(
    QString base, std::optional<QString> token) const
{
    QCoro::Task<Json> request = service().fetchRecommendData(std::move(base), std::move(token));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> QueueRepository::playRecommendTrack(
    QString base, QString playTag, int position, QString data, std::optional<QString> token) const
{
    QCoro::Task<ResultValue<bool>> request = RepositoryMixin::command(service().playRecommendTrack(
        std::move(base), std::move(playTag), position, std::move(data), std::move(token)));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> QueueRepository::toggleRecommendMode(
    QString base, std::optional<QString> token) const
{
    QCoro::Task<ResultValue<bool>> request = RepositoryMixin::command(
        service().toggleRecommendMode(std::move(base), std::move(token)));
    co_return co_await std::move(request);
}

QCoro::Task<OrviaQueueDioService::VideoQueuePage> QueueRepository::fetchVideoQueue(
    QString base, std::optional<QString> token) const
{
    QCoro::Task<OrviaQueueDioService::VideoQueuePage> request
        = service().fetchVideoQueue(std::move(base), std::move(token));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> QueueRepository::deleteVideoQueueItems(
    QString base, QList<int> positions, std::optional<QString> token) const
{
    QCoro::Task<ResultValue<bool>> request = RepositoryMixin::command(
        service().deleteVideoQueueItems(std::move(base), std::move(positions), std::move(token)));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> QueueRepository::playVideoQueueAt(
    QString base, int position, std::optional<QString> token) const
{
    QCoro::Task<ResultValue<bool>> request = RepositoryMixin::command(
        service().playVideoQueueAt(std::move(base), position, std::move(token)));
    co_return co_await std::move(request);
}

QCoro::Task<QStringList> QueueRepository::fetchUsbMounts(
    QString base, std::optional<QString> token) const
{
    QStringList mounts;
    try {
        QCoro::Task<QStringList> request
            = service().fetchUsbMounts(std::move(base), std::move(token));
        mounts = co_await std::move(request);
    } catch (const UnauthorisedException &) {
        throw;
    } catch (const std::logic_error &) {
        throw;
    } catch (const std::exception &) {
        // No drive list reads as no drives: every entry then counts as playable.
        mounts.clear();
    }
    co_return mounts;
}

QCoro::Task<std::optional<OrviaQueueDioService::TubeAudioTrack>>
QueueRepository::getTubeAudioTrack(QString base, std::optional<QString> token) const
{
    return service().getTubeAudioTrack(std::move(base), std::move(token));
}

QCoro::Task<> QueueRepository::setTubeAudioTrack(QString base, QString language) const
{
    return service().setTubeAudioTrack(std::move(base), std::move(language));
}

} // namespace orvia

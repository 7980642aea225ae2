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
    return RepositoryMixin::convertedReply(
        service().fetchChecksum(std::move(base), std::move(token)));
}

QCoro::Task<QByteArray> QueueRepository::fetchQueueFileRaw(QString fileBase) const
{
    return service().fetchQueueFileRaw(std::move(fileBase));
}

QCoro::Task<ResultValue<bool>> QueueRepository::reorder(
    QString base, QString checksum, QList<int> indexArr, QString playType) const
{
    return RepositoryMixin::flagCommand(service().reorder(
        std::move(base), std::move(checksum), std::move(indexArr), std::move(playType)));
}

QCoro::Task<ResultValue<bool>> QueueRepository::deleteItems(QString base, QString checksum,
    QList<int> indexArr, QString playType, std::optional<QString> token) const
{
    return RepositoryMixin::flagCommand(service().deleteItems(std::move(base), std::move(checksum),
        std::move(indexArr), std::move(playType), std::move(token)));
}

QCoro::Task<ResultValue<bool>> QueueRepository::playAt(QString base, QString checksum,
    QString currentPlayer, QString data, int position, QString queueMode) const
{
    return RepositoryMixin::flagCommand(service().playAt(std::move(base), std::move(checksum),
        std::move(currentPlayer), std::move(data), position, std::move(queueMode)));
}

QCoro::Task<ResultValue<QueuePositionResponse>> QueueRepository::fetchCurrentPosition(
    QString base) const
{
    return RepositoryMixin::convertedReply(service().fetchCurrentPosition(std::move(base)));
}

QCoro::Task<Json> QueueRepository::fetchRecommendData(
    QString base, std::optional<QString> token) const
{
    return service().fetchRecommendData(std::move(base), std::move(token));
}

QCoro::Task<ResultValue<bool>> QueueRepository::playRecommendTrack(
    QString base, QString playTag, int position, QString data, std::optional<QString> token) const
{
    return RepositoryMixin::command(service().playRecommendTrack(
        std::move(base), std::move(playTag), position, std::move(data), std::move(token)));
}

QCoro::Task<ResultValue<bool>> QueueRepository::toggleRecommendMode(
    QString base, std::optional<QString> token) const
{
    return RepositoryMixin::command(
        service().toggleRecommendMode(std::move(base), std::move(token)));
}

QCoro::Task<OrviaQueueDioService::VideoQueuePage> QueueRepository::fetchVideoQueue(
    QString base, std::optional<QString> token) const
{
    return service().fetchVideoQueue(std::move(base), std::move(token));
}

QCoro::Task<ResultValue<bool>> QueueRepository::deleteVideoQueueItems(
    QString base, QList<int> positions, std::optional<QString> token) const
{
    return RepositoryMixin::command(
        service().deleteVideoQueueItems(std::move(base), std::move(positions), std::move(token)));
}

QCoro::Task<ResultValue<bool>> QueueRepository::playVideoQueueAt(
    QString base, int position, std::optional<QString> token) const
{
    return RepositoryMixin::command(
        service().playVideoQueueAt(std::move(base), position, std::move(token)));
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

QCoro::Task<std::optional<OrviaQueueDioService::TubeAudioTrack>> QueueRepository::getTubeAudioTrack(
    QString base, std::optional<QString> token) const
{
    return service().getTubeAudioTrack(std::move(base), std::move(token));
}

QCoro::Task<> QueueRepository::setTubeAudioTrack(QString base, QString language) const
{
    return service().setTubeAudioTrack(std::move(base), std::move(language));
}

} // namespace orvia

/*
 * Sends tracks to the queue of a chosen source, and reads, edits and plays what is queued.
 * setQueue picks an endpoint by the route in its QueueSend, while the other methods go to the main
 * queue service through service(). Failures take two forms: methods that return a ResultValue go
 * through RepositoryMixin, and the others let the service's exceptions out. fetchUsbMounts stands
 * between the two, turning most failures into an empty list.
 */
#include "repositories/queue_repository.h"

#include "core/logging.h"
#include "repositories/repository_mixin.h"
#include "services/dio_services.h"
#include "services/http/http_exceptions.h"
#include "services/http/orvia_http_dio.h"
#include "services/streamer/device_call.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The media kinds of the streamer's file queues.
constexpr int FileMusicMedia = 20;
// The storage and network routes share the two kinds: StorageVideos and NetworkVideos send 21,
// StorageFiles and NetworkFiles send 20.
constexpr int FileVideoMedia = 21;

} // namespace ORVIA_UNIT
} // namespace

QueueEndpoints QueueEndpoints::of(DioServices &services)
{
    // Designated initialisers have to follow the declaration order of QueueEndpoints, or this does
    // not compile. Only addresses are taken, so the DioServices must outlive the endpoints and a
    // repository built on them.
    return {
        .queue = &services.orviaQueue,
        .library = &services.orviaMusic,
        .tidal = &services.tidalPlay,
        .qobuz = &services.qobuzPlay,
        .bugs = &services.bugsPlay,
        .kugou = &services.kugouPlay,
        .appleMusic = &services.appleMusicPlay,
        .tube = &services.ziruzIruzPlay,
        .rerovove = &services.rerovovePlay,
    };
}

// Sets the queue endpoint alone. The Total route and the methods built on service() work; setQueue
// with another route throws std::logic_error.
QueueRepository::QueueRepository(OrviaQueueDioService &service)
    : QueueRepository(QueueEndpoints{.queue = &service})
{ }

QueueRepository::QueueRepository(QueueEndpoints endpoints) : m_endpoints(endpoints)
{
    Logging::d(u"QueueRepository Init"_s);
}

// Turns a missing service into an exception at the point of use instead of a null dereference. The
// type matters: fetchUsbMounts relies on std::logic_error to tell a wiring mistake from a failed
// request.
template<class Service>
Service &QueueRepository::endpoint(Service *service, QueueRoute route)
{
    if (!service)
        throw std::logic_error(
            "QueueRepository: no service for queue route " + std::to_string(int(route)));
    return *service;
}

OrviaQueueDioService &QueueRepository::service() const
{
    // Total only labels the error here: a missing queue service is reported with that route's
    // number even when the call was, say, fetchChecksum.
    return endpoint(m_endpoints.queue, QueueRoute::Total);
}

// Not a coroutine: it returns the service's own task, so a missing endpoint or unknown route
// throws at the call itself, before there is a task to await. One case runs per call, so a field
// of `queue` is moved at most once.
QCoro::Task<> QueueRepository::setQueue(QueueSend queue) const
{
    // For the services that take a number: true gives 1, false gives 0. Total gets the bool
    // itself, and the Rerovove and Storage routes pass no shuffle at all.
    const int shuffle = queue.shuffle ? 1 : 0;
    const QueueRoute route = queue.route;
    switch (route) {
    case QueueRoute::Library:
        return endpoint(m_endpoints.library, route)
            .setQueue(std::move(queue.base), queue.playType, std::move(queue.deviceToken),
                std::move(queue.envelope), shuffle, std::move(queue.tracks));
    case QueueRoute::Total:
        return service().addToQueue(std::move(queue.base), queue.playType,
            std::move(queue.envelope), std::move(queue.deviceToken), queue.shuffle,
            std::move(queue.tracks));
    case QueueRoute::Tidal:
    case QueueRoute::TidalVideo:
        // Both routes share one service; the comparison gives it true for TidalVideo and false for
        // Tidal.
        return endpoint(m_endpoints.tidal, route)
            .setQueue(std::move(queue.base), queue.playType, std::move(queue.envelope),
                std::move(queue.deviceToken), std::move(queue.tracks),
                route == QueueRoute::TidalVideo, shuffle);
    case QueueRoute::Qobuz:
        return endpoint(m_endpoints.qobuz, route)
            .setQueue(std::move(queue.base), queue.playType, std::move(queue.envelope),
                std::move(queue.deviceToken), shuffle,
                device_call::jsonArray(std::move(queue.tracks)));
    case QueueRoute::Bugs:
    case QueueRoute::BugsMusicVideo:
        return endpoint(m_endpoints.bugs, route)
            .setQueue(std::move(queue.base), queue.playType, std::move(queue.envelope),
                std::move(queue.deviceToken), device_call::jsonArray(std::move(queue.tracks)),
                route == QueueRoute::BugsMusicVideo, shuffle);
    case QueueRoute::Kugou:
        return endpoint(m_endpoints.kugou, route)
            .setQueue(std::move(queue.base), queue.playType, std::move(queue.envelope),
                std::move(queue.deviceToken), device_call::jsonArray(std::move(queue.tracks)),
                shuffle);
    case QueueRoute::AppleMusic:
        return endpoint(m_endpoints.appleMusic, route)
            .setQueue(std::move(queue.base), queue.playType, std::move(queue.envelope),
                std::move(queue.deviceToken), device_call::jsonArray(std::move(queue.tracks)),
                shuffle);
    case QueueRoute::Tube:
        // This call takes a plain token, so an absent one becomes a null QString, which counts as
        // empty.
        return endpoint(m_endpoints.tube, route)
            .setQueue(std::move(queue.base), queue.playType, queue.deviceToken.value_or(QString()),
                shuffle, device_call::jsonArray(std::move(queue.tracks)),
                std::move(queue.envelope));
    case QueueRoute::Rerovove:
    case QueueRoute::RerovovePremium:
        // The only case that passes currentPosition; the envelope and shuffle of `queue` have no
        // effect on it.
        return endpoint(m_endpoints.rerovove, route)
            .setQueue(std::move(queue.base), route == QueueRoute::RerovovePremium,
                std::move(queue.deviceToken), device_call::jsonArray(std::move(queue.tracks)),
                queue.currentPosition, queue.playType);
    case QueueRoute::StorageFiles:
    case QueueRoute::StorageVideos: {
        const bool videos = route == QueueRoute::StorageVideos;
        // StorageVideos passes 0, false and media 21; StorageFiles passes no number, true and
        // media 20. The envelope and shuffle are left out.
        return endpoint(m_endpoints.library, route)
            .setExternalUsbQueue(std::move(queue.base),
                videos ? std::optional<int>(0) : std::nullopt, !videos, queue.playType,
                videos ? ORVIA_UNIT::FileVideoMedia : ORVIA_UNIT::FileMusicMedia,
                std::move(queue.deviceToken), std::move(queue.tracks));
    }
    case QueueRoute::NetworkFiles:
    case QueueRoute::NetworkVideos:
        // Neither the device token nor the envelope goes along on the network routes.
        return endpoint(m_endpoints.library, route)
            .setNetworkMusicQueue(std::move(queue.base), queue.playType,
                route == QueueRoute::NetworkVideos ? ORVIA_UNIT::FileVideoMedia
                                                   : ORVIA_UNIT::FileMusicMedia,
                shuffle, std::move(queue.tracks));
    }
    // Reached only by a value with no case above, such as a QueueRoute added without one, because
    // the cases all return.
    throw std::logic_error("QueueRepository: unknown queue route");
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
    // Handed back without a wrapper, so a failure reaches the caller as an exception, unlike
    // playRecommendTrack and toggleRecommendMode, which give a ResultValue.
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

QCoro::Task<QueueRepository::VideoQueuePage> QueueRepository::fetchVideoQueue(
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
    // The result has to be awaited inside the try: a failure while the request runs surfaces at
    // the co_await, and returning the task, as the neighbouring methods do, would carry it past
    // these handlers.
    try {
        QCoro::Task<QStringList> request
            = service().fetchUsbMounts(std::move(base), std::move(token));
        mounts = co_await std::move(request);
    } catch (const UnauthorisedException &) {
        throw;
    } catch (const std::logic_error &) {
        // A missing queue service stays visible as an error. This handler must stand before the
        // one for std::exception, the base of std::logic_error: the first match wins, and the
        // mistake would otherwise read as an empty list.
        throw;
    } catch (const std::exception &) {
        // No drive list reads as no drives: every entry then counts as playable.
        mounts.clear();
    }
    co_return mounts;
}

QCoro::Task<std::optional<QueueRepository::TubeAudioTrack>> QueueRepository::getTubeAudioTrack(
    QString base, std::optional<QString> token) const
{
    return service().getTubeAudioTrack(std::move(base), std::move(token));
}

QCoro::Task<> QueueRepository::setTubeAudioTrack(QString base, QString language) const
{
    return service().setTubeAudioTrack(std::move(base), std::move(language));
}

} // namespace orvia

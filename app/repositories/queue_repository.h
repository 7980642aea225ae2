#pragma once

#include "core/json.h"
#include "core/result_value.h"
#include "services/records/queue_checksum_response.h"
#include "services/records/queue_position_response.h"
#include "services/streamer/orvia_queue_dio_service.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

class AppleMusicPlayDioService;
class BugsPlayDioService;
class KugouPlayDioService;
class OrviaMusicDioService;
class OrviaQueueDioService;
class QobuzPlayDioService;
class RerovovePlayDioService;
class TidalPlayDioService;
class ZiruzIruzPlayDioService;
struct DioServices;

// The streamer's endpoints that take a new play queue, one per kind of track sent.
enum class QueueRoute {
    // The streamer's own library records (OrviaMusicDioService::setQueue).
    Library,
    // Ready-made queue records, of any source, to the total queue (addToQueue).
    Total,
    Tidal,
    TidalVideo,
    Qobuz,
    Bugs,
    BugsMusicVideo,
    Kugou,
    AppleMusic,
    // The video service's items, or a cloud playlist of them (`envelope` of type
    // "orvia_playlist"); the device token goes as text, empty when there is none.
    Tube,
    // The classical video service's free videos and its premium tracks.
    Rerovove,
    RerovovePremium,
    // Files of the streamer's own storage (USB drives, folders): music played as a folder,
    // videos from their first entry.
    StorageFiles,
    StorageVideos,
    // Files of a media server or a network share; the device token does not go with them.
    NetworkFiles,
    NetworkVideos,
};

// One new play queue: where it goes and what it holds. `base` is the control API base;
// `envelope` the "playlist" value naming the playlist the queue comes from; `deviceToken` goes
// as it is given.
struct QueueSend
{
    QueueRoute route = QueueRoute::Total;
    QString base = {};
    QList<Json> tracks = {};
    int playType = 0;
    std::optional<Json> envelope = {};
    std::optional<QString> deviceToken = {};
    bool shuffle = false;
    // The entry the queue starts at, for the classical video service's routes; every other
    // route starts at the first.
    int currentPosition = 0;
};

// The services a repository reaches; a route whose service is absent is a programming error
// (std::logic_error).
struct QueueEndpoints
{
    OrviaQueueDioService *queue = nullptr;
    OrviaMusicDioService *library = nullptr;
    TidalPlayDioService *tidal = nullptr;
    QobuzPlayDioService *qobuz = nullptr;
    BugsPlayDioService *bugs = nullptr;
    KugouPlayDioService *kugou = nullptr;
    AppleMusicPlayDioService *appleMusic = nullptr;
    ZiruzIruzPlayDioService *tube = nullptr;
    RerovovePlayDioService *rerovove = nullptr;

    // Every endpoint, from the app's services.
    [[nodiscard]] static QueueEndpoints of(DioServices &services);
};

// The streamer's play-queue endpoints as results: a new queue of any source, the checksum and the
// file, the edits with their checksum rule, the position, the recommendation list and its mode, the
// video queue and the mounted drives. It keeps no state and no cache.
//
// `base` is the control API base. The edits (reorder, deleteItems, playAt) answer the
// streamer's confirmation flag: true when it took the edit against `checksum`, false when the
// app's copy was stale; a failed request gives data false and the error. fetchQueueFileRaw,
// fetchRecommendData and fetchVideoQueue pass their failures on; fetchUsbMounts gives an empty
// list on failure. An UnauthorisedException passes through every method.
class QueueRepository
{
public:
    using TubeAudioTrack = OrviaQueueDioService::TubeAudioTrack;
    using VideoQueuePage = OrviaQueueDioService::VideoQueuePage;

    // `service` must outlive the repository; it sends no new queue but to the total queue.
    explicit QueueRepository(OrviaQueueDioService &service);
    // The services must outlive the repository.
    explicit QueueRepository(QueueEndpoints endpoints);

    QueueRepository(const QueueRepository &) = delete;
    QueueRepository &operator=(const QueueRepository &) = delete;

    // Sends `queue` to its route's endpoint; an empty track list sends nothing. The request's
    // failures are thrown.
    [[nodiscard]] QCoro::Task<> setQueue(QueueSend queue) const;

    [[nodiscard]] QCoro::Task<ResultValue<QueueChecksumResponse>> fetchChecksum(
        QString base, std::optional<QString> token) const;
    // The queue file's bytes, by the raw request to the queue-file base (plain http, 9285).
    [[nodiscard]] QCoro::Task<QByteArray> fetchQueueFileRaw(QString fileBase) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> reorder(
        QString base, QString checksum, QList<int> indexArr, QString playType) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteItems(QString base, QString checksum,
        QList<int> indexArr, QString playType, std::optional<QString> token) const;
    // `data` is the entry's track text, sent back as the queue file holds it.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> playAt(QString base, QString checksum,
        QString currentPlayer, QString data, int position, QString queueMode) const;
    [[nodiscard]] QCoro::Task<ResultValue<QueuePositionResponse>> fetchCurrentPosition(
        QString base) const;
    [[nodiscard]] QCoro::Task<Json> fetchRecommendData(
        QString base, std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> playRecommendTrack(QString base, QString playTag,
        int position, QString data, std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> toggleRecommendMode(
        QString base, std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<QueueRepository::VideoQueuePage> fetchVideoQueue(
        QString base, std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteVideoQueueItems(
        QString base, QList<int> positions, std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> playVideoQueueAt(
        QString base, int position, std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<QStringList> fetchUsbMounts(
        QString base, std::optional<QString> token) const;
    // The playing video's audio languages and the choice of one, as the streamer answers;
    // failures are thrown.
    [[nodiscard]] QCoro::Task<std::optional<TubeAudioTrack>> getTubeAudioTrack(
        QString base, std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<> setTubeAudioTrack(QString base, QString language) const;

private:
    // Looked up at every call, so a network reset's new client is always the one used.
    [[nodiscard]] OrviaQueueDioService &service() const;

    // The route's service; std::logic_error when this repository was not given it.
    template<class Service>
    [[nodiscard]] static Service &endpoint(Service *service, QueueRoute route);

    QueueEndpoints m_endpoints;
};

} // namespace orvia

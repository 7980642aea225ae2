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

class OrviaQueueDioService;

// The streamer's play-queue endpoints as results: the checksum and the file, the edits with
// their checksum rule, the position, the recommendation list and its mode, the video queue and
// the mounted drives. It keeps no state and no cache.
//
// `base` is the control API base. The edits (reorder, deleteItems, playAt) answer the
// streamer's confirmation flag: true when it took the edit against `checksum`, false when the
// app's copy was stale; a failed request gives data false and the error. fetchQueueFileRaw,
// fetchRecommendData and fetchVideoQueue pass their failures on; fetchUsbMounts gives an empty
// list on failure. An UnauthorisedException passes through every method.
class QueueRepository
{
public:
    // `service` must outlive the repository.
    explicit QueueRepository(OrviaQueueDioService &service);

    QueueRepository(const QueueRepository &) = delete;
    QueueRepository &operator=(const QueueRepository &) = delete;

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
    [[nodiscard]] QCoro::Task<OrviaQueueDioService::VideoQueuePage> fetchVideoQueue(
        QString base, std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteVideoQueueItems(
        QString base, QList<int> positions, std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> playVideoQueueAt(
        QString base, int position, std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<QStringList> fetchUsbMounts(
        QString base, std::optional<QString> token) const;
    // The playing video's audio languages and the choice of one, as the streamer answers;
    // failures are thrown.
    [[nodiscard]] QCoro::Task<std::optional<OrviaQueueDioService::TubeAudioTrack>>
    getTubeAudioTrack(QString base, std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<> setTubeAudioTrack(QString base, QString language) const;

private:
    // Looked up at every call, so a network reset's new client is always the one used.
    [[nodiscard]] OrviaQueueDioService &service() const;

    OrviaQueueDioService &m_service;
};

} // namespace orvia

#pragma once

#include "core/json.h"
#include "services/http/dio_service.h"
#include "services/http/orvia_dio_response.h"
#include "services/records/queue_checksum_response.h"
#include "services/records/queue_position_response.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// The streamer's play queue: adding tracks, the queue file and its checksum, the position,
// playing, moving and deleting entries, the recommendation list and its mode, the video queue,
// the mounted USB drives and the audio-track language of a playing video-service item.
//
// Every method takes the control base first and passes it through playControlBase, except
// fetchQueueFileRaw, which takes the queue-file base as it is. Edits carry the checksum of the
// copy the caller read and answer the streamer's check-queue flag: false means that copy was
// stale. Untyped methods throw the client's failure; answers of an unexpected shape never fail.
class OrviaQueueDioService : public DioService
{
public:
    using DioService::DioService;

    struct VideoQueuePage
    {
        int position = 0;
        QList<Json> videos;

        friend bool operator==(const VideoQueuePage &, const VideoQueuePage &) = default;
    };

    // The audio languages a playing video offers, and the one in use (possibly empty).
    struct TubeAudioTrack
    {
        QStringList audioTrack;
        QString lang;

        friend bool operator==(const TubeAudioTrack &, const TubeAudioTrack &) = default;
    };

    // Queues `tracks` with the queueing mode `playType` (12, 13, 15 or 16). With a playlist
    // envelope the body carries it and no "currentPosition". An empty list sends nothing.
    QCoro::Task<> addToQueue(QString base, int playType, std::optional<Json> playlist,
        std::optional<QString> token, bool shuffle, QList<Json> tracks);

    // The whole queue file as the bytes that came, by the raw request (plain http only: any
    // other scheme throws std::invalid_argument before anything is sent). Up to 64 MiB: it is
    // decoded only where it is parsed, off the GUI thread.
    QCoro::Task<QByteArray> fetchQueueFileRaw(QString queueFileBase);

    QCoro::Task<OrviaDioResponse<QueueChecksumResponse>> fetchChecksum(
        QString base, std::optional<QString> token);
    QCoro::Task<OrviaDioResponse<QueuePositionResponse>> fetchCurrentPosition(QString base);

    // `data` is the entry's "track" text as the queue file holds it, sent back unchanged.
    QCoro::Task<bool> playAt(QString base, QString checksum, QString currentPlayer, QString data,
        int position, QString queueMode);
    // `indexes`: the entries' previous indexes in their new order.
    QCoro::Task<bool> reorder(QString base, QString checksum, QList<int> indexes, QString playType);
    QCoro::Task<bool> deleteItems(QString base, QString checksum, QList<int> indexes,
        QString playType, std::optional<QString> token);

    // The recommendation data: the answer's "data" object, else the answer itself, else {}.
    QCoro::Task<Json> fetchRecommendData(QString base, std::optional<QString> token);
    QCoro::Task<> playRecommendTrack(QString base, QString currentPlayer, int position,
        QString data, std::optional<QString> token);
    // An empty body; the device token travels as the header "orviaToken".
    QCoro::Task<> toggleRecommendMode(QString base, std::optional<QString> token);

    QCoro::Task<VideoQueuePage> fetchVideoQueue(QString base, std::optional<QString> token);
    // `positions` in ascending order, as the video queue screen sends them.
    QCoro::Task<> deleteVideoQueueItems(
        QString base, QList<int> positions, std::optional<QString> token);
    QCoro::Task<> playVideoQueueAt(QString base, int position, std::optional<QString> token);

    // One path per mounted USB drive, in answer order, none empty.
    QCoro::Task<QStringList> fetchUsbMounts(QString base, std::optional<QString> token);

    QCoro::Task<std::optional<TubeAudioTrack>> getTubeAudioTrack(
        QString base, std::optional<QString> token);
    QCoro::Task<> setTubeAudioTrack(QString base, QString lang);

    // The readers of the answers, for any body.
    [[nodiscard]] static bool readCheckQueue(const Json &body);
    [[nodiscard]] static VideoQueuePage readVideoQueue(const Json &body);
    [[nodiscard]] static QStringList readUsbMounts(const Json &body);
    [[nodiscard]] static std::optional<TubeAudioTrack> readTubeAudioTrack(const Json &body);

private:
    QCoro::Task<HttpResponse> send(RequestOptions options);
    QCoro::Task<Json> sendForBody(QString url, Json body);
};

} // namespace orvia

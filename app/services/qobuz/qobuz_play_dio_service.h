#pragma once

#include "core/json.h"
#include "services/streamer/streamer_dio_service.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The streamer's side of Qobuz: play queues, the Qobuz login it plays with, and the downloads
// of purchased tracks. `address` is any form of the streamer's address; the calls go to its
// control API. Failures of the client propagate.
class QobuzPlayDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // Nothing is sent for an empty (or non-list) `tracks`. "orviaToken" only for a non-empty
    // device token; with a playlist envelope the body carries "playlist" and no
    // "currentPosition".
    QCoro::Task<> setQueue(QString address, int playType, std::optional<Json> playlist,
        std::optional<QString> deviceToken, int shuffle, Json tracks);
    // {"QOBUZ_LoginUserItem": loginUserItem}: the login record (QobuzUser::toLoginUserItem)
    // sent whole, nulls included, or the empty text at sign-out. A record, which holds the
    // tokens, stays out of the network log.
    QCoro::Task<> setSessionInfo(QString address, Json loginUserItem);
    // {"tracks": tracks}; nothing is sent for an empty list.
    QCoro::Task<> downloadItem(QString address, Json tracks);
    // The streamer's map of downloads ({"info": [...]}); an empty object for another shape.
    QCoro::Task<Json> downloadStateGet(QString address);
    QCoro::Task<> downloadStateClear(QString address);
    QCoro::Task<> downloadRetry(QString address);
};

} // namespace orvia

#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// Hands video-service items, or a cloud playlist of them, to the streamer's play queue.
class ZiruzIruzPlayDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    // A cloud playlist envelope of type "orvia_playlist" goes to the total queue with its
    // tracks; anything else plays the items as video-service items. Nothing is sent for an
    // empty list.
    QCoro::Task<> setQueue(QString address, int playType, QString deviceToken, int shuffle,
        Json items, std::optional<Json> playlist = std::nullopt);
};

} // namespace orvia

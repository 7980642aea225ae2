#pragma once

#include "core/json.h"
#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/cloud/ziruz_iruz_play_dio_service.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// Hands video-service items, or a member playlist of them, to the streamer's play queue.
class TubePlayRepository : private ServiceRepository<ZiruzIruzPlayDioService>
{
public:
    // `service` must outlive the repository.
    explicit TubePlayRepository(ZiruzIruzPlayDioService &service)
        : ServiceRepository(service, "TubePlayRepository")
    { }

    // `base` is the control API base; `items` a list of queue entries; `shuffle` 0 or 1. A
    // `playlist` envelope whose "type" is "orvia_playlist" sends the items as the tracks of that
    // cloud playlist to the total queue; otherwise they play as video-service items and any
    // other envelope is left out. The device token goes along when it is not empty. An empty
    // list sends nothing and reports true. Data true once the streamer answered 2xx (its body
    // is not read), else false with the error; see RepositoryMixin.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setQueue(QString base, int playType,
        std::optional<Json> playlist, std::optional<QString> token, int shuffle, Json items) const;
};

} // namespace orvia

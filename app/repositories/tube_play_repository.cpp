/*
 * Rebuilds a play request for video-service items as a QueueRepository request on the Tube route,
 * using this repository's service as its tube endpoint.
 */
#include "repositories/tube_play_repository.h"

#include "repositories/queue_repository.h"
#include "repositories/repository_mixin.h"

namespace orvia {

QCoro::Task<ResultValue<bool>> TubePlayRepository::setQueue(QString base, int playType,
    std::optional<Json> playlist, std::optional<QString> token, int shuffle, Json items) const
{
    // Anything but a JSON array leaves the list empty, which ends like an empty array.
    QList<Json> tracks;
    if (items.is_array())
        for (Json &item : items)
            tracks.append(std::move(item));
    const QueueRepository queue(QueueEndpoints{.tube = &service()});
    return RepositoryMixin::command(queue.setQueue({.route = QueueRoute::Tube,
        .base = std::move(base),
        .tracks = std::move(tracks),
        .playType = playType,
        .envelope = std::move(playlist),
        .deviceToken = std::move(token),
        .shuffle = shuffle != 0}));
}

} // namespace orvia

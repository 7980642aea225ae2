/*
 * Sends a play queue through the repository, directly when there is no busy controller and
 * otherwise through resolvePlayableQueue, whose request puts the tracks it is given into a copy of
 * the queue.
 */
#include "usecases/queue_sender.h"

#include "core/busy_controller.h"
#include "usecases/playable_queue_helpers.h"

namespace orvia {

QueueSender::QueueSender(BusyController *busy, QueueEndpoints endpoints)
    : m_busy(busy), m_repository(endpoints)
{ }

QCoro::Task<QList<Json>> QueueSender::send(QueueSend queue) const
{
    if (queue.tracks.isEmpty())
        co_return QList<Json>();
    const QueueRepository *repository = &m_repository;
    if (!m_busy) {
        // Copied first, because the queue is moved away and its tracks are the answer.
        const QList<Json> tracks = queue.tracks;
        co_await repository->setQueue(std::move(queue));
        co_return tracks;
    }
    const PlayableQueueSend request = [repository, queue](QList<Json> tracks) {
        QueueSend sent = queue;
        sent.tracks = std::move(tracks);
        return repository->setQueue(std::move(sent));
    };
    co_return co_await resolvePlayableQueue(m_busy, request, queue.tracks);
}

} // namespace orvia

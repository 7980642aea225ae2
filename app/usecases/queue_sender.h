#pragma once

#include "core/json.h"
#include "repositories/queue_repository.h"

#include <QCoroTask>
#include <QList>

namespace orvia {

class BusyController;

// The one road by which every source hands the streamer a new play queue: the tracks, the play
// type, the playlist envelope and the shuffle flag go to the route's endpoint as one busy send.
//
// send() returns the tracks it sent; an empty list returns an empty list at once, without
// sending or raising the busy overlay. What the request throws reaches the caller after the
// busy count is released. Callers raise AppError("no_playable_tracks") when the list they built
// is empty and again when send() returns an empty list.
class QueueSender
{
public:
    // `busy` may be null (the send then raises no overlay); it and the services must outlive
    // the sender.
    QueueSender(BusyController *busy, QueueEndpoints endpoints);

    QueueSender(const QueueSender &) = delete;
    QueueSender &operator=(const QueueSender &) = delete;

    [[nodiscard]] QCoro::Task<QList<Json>> send(QueueSend queue) const;

private:
    BusyController *m_busy;
    QueueRepository m_repository;
};

} // namespace orvia

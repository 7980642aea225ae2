#pragma once

#include "orvia_one/features/queue/bloc/queue_bloc_host.h"
#include "orvia_one/features/queue/bloc/queue_events.h"
#include "usecases/queue_use_cases.h"

#include <QCoroTask>

namespace orvia {

// How QueueBloc changes the streamer's queue: deleting rows, reordering entries, and sort mode,
// whose working copy is sent as one reorder when the user commits it.
//
// Every edit carries the checksum of the app's copy (through the use case), so an edit against
// a queue changed meanwhile is refused; the queue is then downloaded again and the sender is
// answered true, so the screen tells the user the queue was updated. A failed edit puts the
// state back as it was and answers the error.
//
// A part of QueueBloc, which registers the handlers below and lives exactly as long.
class QueueEdits
{
public:
    using Emitter = QueueEmitter;

    struct Inputs
    {
        // Both must outlive the part.
        const QueueHolder &holder;
        QueueUseCases &queue;
    };

    explicit QueueEdits(Inputs inputs);

    QCoro::Task<> onDelete(QueueDeleteEvent event, Emitter emitter);
    QCoro::Task<> onReorder(QueueReorderEvent event, Emitter emitter);
    void onSortModeEntered(QueueSortModeEnteredEvent event, Emitter emitter);
    void onSortReordered(QueueSortReorderedEvent event, Emitter emitter);
    QCoro::Task<> onSortModeExited(QueueSortModeExitedEvent event, Emitter emitter);

private:
    [[nodiscard]] const QueueState &state() const { return m_inputs.holder.state(); }

    Inputs m_inputs;
};

} // namespace orvia

#pragma once

#include "core/clock.h"
#include "orvia_one/features/queue/bloc/queue_bloc_host.h"
#include "orvia_one/features/queue/bloc/queue_events.h"
#include "usecases/queue_use_cases.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class QueuePositionHold;

// How QueueBloc plays what the queue tab offers: an entry of the queue, and the recommended
// tracks below it (with recommend mode turned on and off).
//
// A played entry is shown as current at once and held there against older position reports.
// A refused play means the app's copy is stale: the entry is looked up again in a freshly
// downloaded queue and played there, or answered as gone. The player's polling is held off
// while a play runs and resumed after it.
//
// A part of QueueBloc, which registers the handlers below and lives exactly as long.
class QueuePlays
{
public:
    using Emitter = QueueEmitter;

    struct Inputs
    {
        // All must outlive the part.
        const QueueHolder &holder;
        QueueUseCases &queue;
        BusyController &busy;
        Clock &clock;
        QueuePositionHold &positions;
        // The player's polling, held off around a play request and resumed after it; either
        // may be empty (no player).
        std::function<void()> suspendStatePoll = {};
        std::function<void()> scheduleStatePoll = {};
    };

    explicit QueuePlays(Inputs inputs);

    QCoro::Task<> onPlay(QueuePlayEvent event, Emitter emitter);
    QCoro::Task<> onRecommendToggle(QueueRecommendToggleEvent event, Emitter emitter);
    QCoro::Task<> onRecommendPlay(QueueRecommendPlayEvent event, Emitter emitter);

private:
    [[nodiscard]] const QueueState &state() const { return m_inputs.holder.state(); }
    // Finds the entry in a fresh read of the queue and plays it there: its queue index, or none
    // when it left the queue.
    QCoro::Task<std::optional<int>> replay(
        QueuePlayEvent event, bool forceDownload, Emitter emitter);

    Inputs m_inputs;
};

} // namespace orvia

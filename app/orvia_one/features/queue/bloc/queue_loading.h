#pragma once

#include "orvia_one/features/queue/bloc/queue_bloc_host.h"
#include "orvia_one/features/queue/bloc/queue_events.h"
#include "usecases/queue_use_cases.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace orvia {

class QueuePositionHold;

// How QueueBloc reads the streamer's queue, the playing position and the recommendations.
//
// A load shows the use case's cached entries at once when the holder has none yet, then asks
// the streamer (the use case downloads the queue file only when its checksum changed) and the
// position beside it. The shown position follows the position hold. A load always leaves a
// loaded state behind, and never a position read marked running. Edit and sort modes keep
// their rows while a load answers.
//
// A part of QueueBloc, which registers the handlers below and lives exactly as long.
class QueueLoading
{
public:
    using Emitter = QueueEmitter;

    struct Inputs
    {
        // All must outlive the part.
        const QueueHolder &holder;
        QueueUseCases &queue;
        QueuePositionHold &positions;
        // Told when the streamer's queue file could not be read and the last copy stays on
        // screen: once, until a read succeeds again. Empty: nobody is told.
        std::function<void()> fileUnreadable = {};
    };

    explicit QueueLoading(Inputs inputs);

    QCoro::Task<> onFetch(QueueFetchEvent event, Emitter emitter);
    QCoro::Task<> onSyncPosition(QueueSyncPositionEvent event, Emitter emitter);
    void onHighlightCorrected(QueueHighlightCorrectedEvent event, Emitter emitter);
    QCoro::Task<> onRecommendRefresh(QueueRecommendRefreshEvent event, Emitter emitter);
    void onRecommendOff(QueueRecommendOffEvent event, Emitter emitter);

    // The playing position; none when the read failed.
    [[nodiscard]] static QCoro::Task<std::optional<QueuePosition>> readPosition(
        QueueUseCases *queue);
    // The recommendations; none without a streamer or an answer.
    [[nodiscard]] static QCoro::Task<std::optional<QueueRecommendation>> readRecommend(
        QueueUseCases *queue);

private:
    [[nodiscard]] const QueueState &state() const { return m_inputs.holder.state(); }
    // What a load shows before the streamer answers: the cached entries, the loading state,
    // or the position read as running.
    void showLoadStarted(const std::optional<QueueLoadedState> &start, bool showLoading,
        const Emitter &emitter) const;
    // The loaded state after a load failed.
    void showLoadFailed(const std::optional<QueueLoadedState> &start, const Emitter &emitter) const;

    // Whether the unread file was told since the last read that succeeded.
    void noteFileRead(bool unread);

    Inputs m_inputs;
    bool m_toldUnread = false;
};

} // namespace orvia

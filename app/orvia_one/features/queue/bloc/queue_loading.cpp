/*
 * Handlers that read the queue, the playing position and the recommendations, and emit new states
 * from the answers. A fetch shows a first state, starts the position read, loads the queue, emits
 * both answers together and may then go on to the recommendations. The holder's state can change
 * during a wait, so the handlers look at it again afterwards. Once the emitter is done the part
 * itself may be gone, so the static read helpers work from a use case pointer and need no live
 * part.
 */
#include "orvia_one/features/queue/bloc/queue_loading.h"

#include "core/detach.h"
#include "orvia_one/features/queue/bloc/queue_position_hold.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QueueLoading::QueueLoading(Inputs inputs) : m_inputs(inputs)
{ }

QCoro::Task<std::optional<QueuePosition>> QueueLoading::readPosition(QueueUseCases *queue)
{
    // The await sits inside the try, so a failed read ends here as none; handing the task on
    // unawaited would pass its exception to the caller.
    try {
        QCoro::Task<std::optional<QueuePosition>> reading = queue->getCurrentPosition();
        co_return co_await std::move(reading);
    } catch (const std::exception &) {
        // A position read that fails counts as none: the row stays where it is.
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QueueRecommendation>> QueueLoading::readRecommend(QueueUseCases *queue)
{
    try {
        QCoro::Task<QueueRecommendation> reading = queue->getRecommend();
        co_return co_await std::move(reading);
    } catch (const std::exception &) {
        // No streamer, or it did not answer: the recommendations stay as they were.
    }
    co_return std::nullopt;
}

void QueueLoading::showLoadStarted(
    const std::optional<QueueLoadedState> &start, bool showLoading, const Emitter &emitter) const
{
    if (!start) {
        // An empty cache counts as no cache: it falls through to the loading state, or to no
        // emission at all when showLoading is false.
        if (const auto cached = m_inputs.queue.peekCachedItems(); cached && !cached->isEmpty())
            emitter(QueueState::of({.items = *cached, .isPositionLoading = true}));
        else if (showLoading)
            emitter(QueueState::loading());
    } else if (!start->isBusy()) {
        // A busy start gets no emission here, so an edit or sort in progress is not disturbed by
        // the load beginning.
        emitter(QueueState::of(start->copyWith({.isPositionLoading = true})));
    }
}

QCoro::Task<> QueueLoading::onFetch(QueueFetchEvent event, Emitter emitter)
{
    QueueUseCases *queue = &m_inputs.queue;
    // A copy, not a reference: it must still hold the state from before the load after the waits
    // below.
    const std::optional<QueueLoadedState> start = loadedStateOf(state());
    std::exception_ptr failure;
    try {
        showLoadStarted(start, event.showLoading, emitter);

        // A QCoro task runs as soon as it is made, so this read is under way while the queue
        // loads; it is only awaited after the load.
        QCoro::Task<std::optional<QueuePosition>> positionRead = readPosition(queue);
        QueueUseCases::LoadOptions options{.forceRefresh = true};
        if (start)
            options.fallback = start->items;
        QCoro::Task<QueueLoad> loading = queue->getQueue(options);
        const QueueLoad load = co_await std::move(loading);
        const std::optional<QueuePosition> reported = co_await std::move(positionRead);
        // The holder may be gone by now: nothing of it is touched before this check.
        if (emitter.isDone()) {
            // The completer is answered on this way out too, or whoever waits on the fetch would
            // wait on.
            safeComplete(event.completer, ResultValue<int>{});
            co_return;
        }
        noteFileRead(load.fileUnread);

        // The rows may have been edited during the wait, so the present loaded state comes first,
        // then the one from the start, then an empty one.
        const QueueLoadedState s
            = state().isLoaded() ? state().loaded : start.value_or(QueueLoadedState{});
        const QueuePositionHold::Resolved resolved = m_inputs.positions.resolve(reported, s);
        QueueLoadedState::Patch patch{.currentPosition = resolved.position,
            .currentPlayType = resolved.playType,
            .isPositionLoading = false};
        // Without items in the patch a busy state keeps its own rows, while the position and play
        // type are still updated.
        if (!s.isBusy())
            patch.items = load.items;
        // Recommendations are dropped with an empty queue, since the step below that would renew
        // them is skipped then.
        if (load.items.isEmpty())
            patch.recommendItems = QList<QueueItem>{};
        emitter(QueueState::of(s.copyWith(patch)));

        // A fetch set off by a notification that finds the queue unchanged leaves the
        // recommendations unread.
        if (!load.items.isEmpty() && (!event.fromNotification || load.changed)) {
            QCoro::Task<std::optional<QueueRecommendation>> recommending = readRecommend(queue);
            const std::optional<QueueRecommendation> recommended = co_await std::move(recommending);
            // This second wait may have ended the holder or begun an edit, so everything is
            // checked again and the answer is patched into the present state, not into s.
            if (recommended && !emitter.isDone() && state().isLoaded() && !state().loaded.isBusy())
                emitter(QueueState::of(state().loaded.copyWith(
                    {.recommendItems = recommended->items, .recommendMode = recommended->mode})));
        }
        // The result is the number of entries loaded, even when a busy state kept its rows, and it
        // comes only after the recommendation step.
        safeComplete(event.completer, ResultValue<int>::fromSuccess(int(load.items.size())));
        co_return;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }

    logCaught(u"queue.fetch"_s, failure);
    if (!emitter.isDone())
        showLoadFailed(start, emitter);
    safeComplete(event.completer, ResultValue<int>{});
}

void QueueLoading::noteFileRead(bool unread)
{
    // For reads that go unread, unread, read, unread, the callback runs on the first and the
    // fourth: the flag blocks the second, and the good read clears it.
    if (unread && !m_toldUnread && m_inputs.fileUnreadable)
        m_inputs.fileUnreadable();
    m_toldUnread = unread;
}

void QueueLoading::showLoadFailed(
    const std::optional<QueueLoadedState> &start, const Emitter &emitter) const
{
    // A load always leaves a loaded state behind, and never a position read marked running.
    if (state().isLoaded() || start) {
        // The present state wins over the one from the start, so changes made while the load ran
        // survive its failure.
        const QueueLoadedState s = state().isLoaded() ? state().loaded : *start;
        emitter(QueueState::of(s.copyWith({.isPositionLoading = false})));
    } else {
        emitter(QueueState::of(
            {.items = m_inputs.queue.peekCachedItems().value_or(QList<QueueItem>{})}));
    }
}

QCoro::Task<> QueueLoading::onSyncPosition(QueueSyncPositionEvent, Emitter emitter)
{
    // Under a recommend hold the position is not even asked for.
    if (m_inputs.positions.isRecommendHold() || !state().isLoaded())
        co_return;
    emitter(QueueState::of(state().loaded.copyWith({.isPositionLoading = true})));
    QCoro::Task<std::optional<QueuePosition>> reading = readPosition(&m_inputs.queue);
    const std::optional<QueuePosition> reported = co_await std::move(reading);
    // isDone() must be tested first: state() reads through the holder, which may no longer exist.
    if (emitter.isDone() || !state().isLoaded())
        co_return;
    const QueuePositionHold::Resolved resolved
        = m_inputs.positions.resolve(reported, state().loaded);
    emitter(QueueState::of(state().loaded.copyWith({.currentPosition = resolved.position,
        .currentPlayType = resolved.playType,
        .isPositionLoading = false})));
}

void QueueLoading::onHighlightCorrected(QueueHighlightCorrectedEvent event, Emitter emitter)
{
    if (!state().isLoaded())
        return;
    const QueueLoadedState &s = state().loaded;
    // A correction yields to a running read, to a recommend hold and to a fresh position. One that
    // names the current position is dropped even if its play type differs.
    if (s.isPositionLoading || m_inputs.positions.isRecommendHold() || event.position < 0
        || event.position == s.currentPosition || m_inputs.positions.isFresh())
        return;
    emitter(QueueState::of(s.copyWith({.currentPosition = event.position,
        .currentPlayType = event.playType.isEmpty() ? s.currentPlayType : event.playType})));
}

QCoro::Task<> QueueLoading::onRecommendRefresh(QueueRecommendRefreshEvent, Emitter emitter)
{
    if (!state().isLoaded())
        co_return;
    QCoro::Task<std::optional<QueueRecommendation>> reading = readRecommend(&m_inputs.queue);
    const std::optional<QueueRecommendation> recommended = co_await std::move(reading);
    if (!recommended || emitter.isDone())
        co_return;
    emitPatched(state(), {.recommendItems = recommended->items, .recommendMode = recommended->mode},
        emitter);
}

void QueueLoading::onRecommendOff(QueueRecommendOffEvent, Emitter emitter)
{
    emitPatched(state(), {.recommendMode = false}, emitter);
}

} // namespace orvia

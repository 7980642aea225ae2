// QueueBloc: loading the queue, reading the playing position, and the recommendations.

#include "orvia_one/features/queue/bloc/queue_bloc.h"

#include "core/detach.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Span of both holds, the one after a recommendation and the one set by hold(). The comparisons
// are strict, so a hold is still on at 1999 ms and over at 2000 ms.
constexpr std::chrono::milliseconds HoldDuration(2000);

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Not const because an expired stamp is cleared on the way: the first call after the span resets
// m_recommendHeldAt, and later calls stop at the empty optional.
bool QueueBloc::isRecommendHold()
{
    if (!m_recommendHeldAt)
        return false;
    if (now() - *m_recommendHeldAt < HoldDuration)
        return true;
    m_recommendHeldAt.reset();
    return false;
}

// A new hold replaces the previous one and restarts its span. A missing play type is kept as
// missing, and resolvePosition then falls back to the type in the state.
void QueueBloc::hold(int index, std::optional<QString> playType)
{
    m_hold = PositionHold{.index = index, .playType = std::move(playType), .at = now()};
}

// Tests the hold without clearing it, so onHighlightCorrected can ask without side effects on
// m_hold; resolvePosition is what drops it.
bool QueueBloc::holdIsFresh() const
{
    return m_hold && now() - m_hold->at < HoldDuration;
}

// Decides which row counts as playing, in falling priority: the recommendation hold keeps the
// state as it is, a fresh position hold beats a differing report, and otherwise the report wins.
// With index 4 held, a report of 2 yields 4 and the hold stays; a report of 4 confirms it and ends
// it, so a following report of 5 is taken at once, even within the two seconds.
QueueBloc::Resolved QueueBloc::resolvePosition(
    const std::optional<QueuePosition> &reported, const QueueLoadedState &s)
{
    if (isRecommendHold())
        return {s.currentPosition, s.currentPlayType};
    const QString reportedType = reported ? reported->playType : QString();
    if (holdIsFresh()) {
        // Copied because m_hold is reset below while the held index and type are still needed for
        // the result.
        const PositionHold held = *m_hold;
        if (!reported || reported->position != held.index)
            return {held.index, held.playType.value_or(s.currentPlayType)};
        m_hold.reset();
        return {held.index,
            !reportedType.isEmpty() ? reportedType : held.playType.value_or(s.currentPlayType)};
    }
    // Reached with no hold or an expired one. Without a report, position and type both stay; a
    // report with an empty type moves the row but keeps the type.
    m_hold.reset();
    return {reported ? reported->position : s.currentPosition,
        !reportedType.isEmpty() ? reportedType : s.currentPlayType};
}

QCoro::Task<std::optional<QueuePosition>> QueueBloc::readPosition(QueueInterceptor *queue)
{
    try {
        // The call itself sits inside the try, so an exception thrown before there is a task to
        // await also ends as no position.
        QCoro::Task<std::optional<QueuePosition>> reading = queue->getCurrentPosition();
        co_return co_await std::move(reading);
    } catch (const std::exception &) {
        // A position read that fails counts as none: the row stays where it is.
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QueueRecommendation>> QueueBloc::readRecommend(QueueInterceptor *queue)
{
    try {
        QCoro::Task<QueueRecommendation> reading = queue->getRecommend();
        co_return co_await std::move(reading);
    } catch (const std::exception &) {
        // No streamer, or it did not answer: the recommendations stay as they were.
    }
    co_return std::nullopt;
}

// Shows what is at hand, loads the queue and the position, publishes both together, then adds the
// recommendations. The state can change at each co_await, so it is read again after each one
// instead of being carried across.
QCoro::Task<> QueueBloc::onFetch(QueueFetchEvent event, Emitter emitter)
{
    QueueInterceptor *queue = &m_inputs.queue;
    // Taken before the first emit, so it stays empty on a first load even when cached items are
    // shown below.
    const std::optional<QueueLoadedState> start = loadedState();
    std::exception_ptr failure;
    try {
        // On a first load cached entries win over the loading state, which appears when nothing is
        // cached and the event asks for it. A state that is busy is left untouched.
        if (!start) {
            if (const auto cached = queue->peekCachedItems(); cached && !cached->isEmpty())
                emitter(QueueState::of({.items = *cached, .isPositionLoading = true}));
            else if (event.showLoading)
                emitter(QueueState::loading());
        } else if (!start->isBusy()) {
            emitter(QueueState::of(start->copyWith({.isPositionLoading = true})));
        }

        // A QCoro task starts running when it is created, so the position read is already under
        // way while the queue loads. Its failures are turned into an empty result and cannot fail
        // the load.
        QCoro::Task<std::optional<QueuePosition>> positionRead = readPosition(queue);
        QueueInterceptor::LoadOptions options{.forceRefresh = true};
        if (start)
            options.fallback = start->items;
        QCoro::Task<QueueLoad> loading = queue->getQueue(options);
        const QueueLoad load = co_await std::move(loading);
        const std::optional<QueuePosition> reported = co_await std::move(positionRead);
        // The run has ended, so nothing may be emitted, but the sender still gets an empty result
        // and is not left waiting.
        if (emitter.isDone()) {
            safeComplete(event.completer, ResultValue<int>{});
            co_return;
        }

        // Prefers the present state over the one from the start, so changes made during the load
        // are kept.
        const QueueLoadedState s
            = state().isLoaded() ? state().loaded : start.value_or(QueueLoadedState{});
        const Resolved resolved = resolvePosition(reported, s);
        QueueLoadedState::Patch patch{.currentPosition = resolved.position,
            .currentPlayType = resolved.playType,
            .isPositionLoading = false};
        // A busy state keeps its own items and takes over just the position and type; otherwise
        // the loaded items replace them.
        if (!s.isBusy())
            patch.items = load.items;
        if (load.items.isEmpty())
            patch.recommendItems = QList<QueueItem>{};
        emitter(QueueState::of(s.copyWith(patch)));

        // A load caused by a notification skips the recommendations when the queue did not change;
        // any other load of a non-empty queue reads them.
        if (!load.items.isEmpty() && (!event.fromNotification || load.changed)) {
            QCoro::Task<std::optional<QueueRecommendation>> recommending = readRecommend(queue);
            const std::optional<QueueRecommendation> recommended = co_await std::move(recommending);
            // Checked anew because the run may have ended, or the state become busy, during the
            // second wait.
            if (recommended && !emitter.isDone() && state().isLoaded() && !state().loaded.isBusy())
                emitter(QueueState::of(state().loaded.copyWith(
                    {.recommendItems = recommended->items, .recommendMode = recommended->mode})));
        }
        // Answered after the recommendations, so the sender waits for those too. The count is that
        // of the loaded items, even if a busy state kept its own.
        safeComplete(event.completer, ResultValue<int>::fromSuccess(int(load.items.size())));
        co_return;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }

    // Reached by a failed load alone, since every successful or ended run returns inside the try.
    logCaught(u"queue.fetch"_s, failure);
    if (!emitter.isDone()) {
        // A load always leaves a loaded state behind, and never a position read marked running.
        if (state().isLoaded() || start) {
            const QueueLoadedState s = state().isLoaded() ? state().loaded : *start;
            emitter(QueueState::of(s.copyWith({.isPositionLoading = false})));
        } else {
            // First load failed with nothing shown yet: the cached items, or an empty list, take
            // the place of the loading state.
            emitter(
                QueueState::of({.items = queue->peekCachedItems().value_or(QList<QueueItem>{})}));
        }
    }
    safeComplete(event.completer, ResultValue<int>{});
}

QCoro::Task<> QueueBloc::onSyncPosition(QueueSyncPositionEvent, Emitter emitter)
{
    if (isRecommendHold() || !state().isLoaded())
        co_return;
    // While this flag is set, onHighlightCorrected ignores corrections, so the tab cannot compete
    // with the read in progress.
    emitter(QueueState::of(state().loaded.copyWith({.isPositionLoading = true})));
    QCoro::Task<std::optional<QueuePosition>> reading = readPosition(&m_inputs.queue);
    const std::optional<QueuePosition> reported = co_await std::move(reading);
    if (emitter.isDone() || !state().isLoaded())
        co_return;
    // Goes through the same holds as a full load, against the state as it is after the wait.
    const Resolved resolved = resolvePosition(reported, state().loaded);
    emitter(QueueState::of(state().loaded.copyWith({.currentPosition = resolved.position,
        .currentPlayType = resolved.playType,
        .isPositionLoading = false})));
}

void QueueBloc::onHighlightCorrected(QueueHighlightCorrectedEvent event, Emitter emitter)
{
    if (!state().isLoaded())
        return;
    const QueueLoadedState &s = state().loaded;
    // A correction gives way to a running read and to both holds, and one that names the current
    // row is dropped to spare a needless state change.
    if (s.isPositionLoading || isRecommendHold() || event.position < 0
        || event.position == s.currentPosition || holdIsFresh())
        return;
    emitter(QueueState::of(s.copyWith({.currentPosition = event.position,
        .currentPlayType = event.playType.isEmpty() ? s.currentPlayType : event.playType})));
}

QCoro::Task<> QueueBloc::onRecommendRefresh(QueueRecommendRefreshEvent, Emitter emitter)
{
    if (!state().isLoaded())
        co_return;
    QCoro::Task<std::optional<QueueRecommendation>> reading = readRecommend(&m_inputs.queue);
    const std::optional<QueueRecommendation> recommended = co_await std::move(reading);
    // A failed read leaves the earlier recommendations in place.
    if (!recommended || emitter.isDone())
        co_return;
    patchLoaded(
        {.recommendItems = recommended->items, .recommendMode = recommended->mode}, emitter);
}

void QueueBloc::onRecommendOff(QueueRecommendOffEvent, Emitter emitter)
{
    // The recommended items stay in the state; just the mode changes.
    patchLoaded({.recommendMode = false}, emitter);
}

} // namespace orvia

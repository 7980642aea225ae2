/*
 * Coroutines that carry out a tap on a queue entry, a tap on a recommended track and the recommend
 * switch. The two play handlers first set a hold on the shown position and emit what they expect
 * to play, then send the request, and afterwards settle the hold and the event's completer by the
 * outcome. onPlay() tries the position it was given and falls back to replay(), which searches a
 * read of the queue. After a wait the handlers ask emitter.isDone() before they touch m_inputs or
 * state(), since the holder can close meanwhile.
 */
#include "orvia_one/features/queue/bloc/queue_plays.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/features/queue/bloc/queue_loading.h"
#include "orvia_one/features/queue/bloc/queue_position_hold.h"
#include "orvia_one/shared/queue/queue_types.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A queue holds `item` when an entry has its track record, or (without one) its title.
bool containsEntry(const QList<QueueItem> &items, const QueueItem &item)
{
    const QString title = item.title().trimmed();
    return std::any_of(items.cbegin(), items.cend(), [&](const QueueItem &entry) {
        // Either test is enough: an item whose record matches no entry still counts when its
        // trimmed title does. A blank title matches nothing, so untitled entries are not taken for
        // each other.
        return (item.hasTrackJson() && QueueItem::sameTrackJson(entry, item))
            || (!title.isEmpty() && entry.title().trimmed() == title);
    });
}

void callIfSet(const std::function<void()> &call)
{
    if (call)
        call();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QueuePlays::QueuePlays(Inputs inputs) : m_inputs(std::move(inputs))
{ }

QCoro::Task<> QueuePlays::onPlay(QueuePlayEvent event, Emitter emitter)
{
    // Snapshot from before the optimistic change below; a failed request puts exactly this state
    // back.
    const std::optional<QueueLoadedState> start = loadedStateOf(state());
    // The hold is set before the state is emitted, so a position report resolved from here on
    // already meets it.
    m_inputs.positions.hold(event.globalIndex, event.playType);
    if (start)
        emitter(QueueState::of(start->copyWith(
            {.currentPosition = event.globalIndex, .currentPlayType = event.playType})));
    callIfSet(m_inputs.suspendStatePoll);
    // Copies: the holder may be gone by the end, the player's polling is not.
    const std::function<void()> schedulePoll = m_inputs.scheduleStatePoll;
    QueueUseCases *queue = &m_inputs.queue;
    BusyController *busy = &m_inputs.busy;

    std::optional<int> result;
    std::exception_ptr failure;
    try {
        // A refused play means the app's copy is stale: the entry is looked up again in a
        // freshly downloaded queue and played there.
        bool forceDownload = false;
        bool played = false;
        // Without a confirmed list the given position is not tried at all; replay() then looks the
        // entry up first, and need not force a download for it.
        if (queue->listConfirmed()) {
            QCoro::Task<bool> playing = busy->runSend([queue, event] {
                return queue->playItem(
                    event.playType, event.modePosition, event.queueMode, event.data);
            });
            played = co_await std::move(playing);
            // Reached only when the request answered; a refusal therefore makes replay() download
            // the queue, while an exception skips replay() altogether.
            forceDownload = true;
            if (played)
                result = event.globalIndex;
        }
        if (!played && !emitter.isDone()) {
            QCoro::Task<std::optional<int>> replaying
                = busy->runSend([this, event, forceDownload, emitter] {
                      return replay(event, forceDownload, emitter);
                  });
            result = co_await std::move(replaying);
        }
    } catch (const std::exception &) {
        // A request that failed is no play: nothing may stay marked as playing.
        failure = std::current_exception();
    }

    // Read once after the last wait. When it is false the branches below only answer the completer
    // and leave m_inputs and state() alone.
    const bool alive = !emitter.isDone();
    if (failure) {
        logCaught(u"queue.play"_s, failure);
        if (alive) {
            m_inputs.positions.release();
            if (start && state().isLoaded())
                emitter(QueueState::of(*start));
        }
        event.completer.safeComplete({});
    } else if (!result && !alive) {
        // Closed before the entry was found: nothing was played, nothing is known.
        event.completer.safeComplete({});
    } else if (!result) {
        // The branch above has taken the closed case, so the holder is still there. Only the hold
        // is dropped here: replay() has already emitted the list in which the entry was missing.
        m_inputs.positions.release();
        event.completer.safeComplete(ResultValue<int>::fromError(
            ErrorValue{.message = u"track_not_exist_queue"_s, .code = u"track_not_exist_queue"_s}));
    } else {
        // Also answered when the holder closed during the play, because the index was known by
        // then. It can differ from event.globalIndex when replay() found the entry elsewhere.
        event.completer.safeComplete(ResultValue<int>::fromSuccess(*result));
    }
    callIfSet(schedulePoll);
}

// Reads the queue, moves the shown position to where the entry is now, and plays it there. A
// refusal after an unforced read leads to one more pass with a forced download.
QCoro::Task<std::optional<int>> QueuePlays::replay(
    QueuePlayEvent event, bool forceDownload, Emitter emitter)
{
    QueueUseCases *queue = &m_inputs.queue;
    QueueUseCases::LoadOptions options{.forceDownload = forceDownload};
    // The rows on show are handed to the read as its fallback.
    if (state().isLoaded())
        options.fallback = state().loaded.items;
    QCoro::Task<QueueLoad> reading = queue->getQueue(options);
    const QueueLoad load = co_await std::move(reading);
    if (emitter.isDone())
        co_return std::nullopt;

    // Play type and track record must both match, so the same track queued under another type is
    // not picked. Among duplicates the first one wins.
    const auto found
        = std::find_if(load.items.cbegin(), load.items.cend(), [&event](const QueueItem &item) {
              return item.playTag() == event.playType && item.trackJsonIs(event.data.toUtf8());
          });
    // The entry is gone, but the list just read is still shown so that the tab no longer offers
    // it.
    if (found == load.items.cend()) {
        emitPatched(state(), {.items = load.items}, emitter);
        co_return std::nullopt;
    }
    const int index = int(found - load.items.cbegin());
    // The player wants the place within the queue mode, the state wants the place in the whole
    // queue. With entry types A, B, A, B and the last one found, index is 3; for Total the
    // position is 3, for mode B it is 1, the number of B entries before it.
    const int position = event.queueMode == QueueTypes::Total
        ? index
        : int(std::count_if(load.items.cbegin(), found, [&event](const QueueItem &item) {
              return QueueTypes::of(item.playTag()) == event.queueMode;
          }));
    // Replaces the hold onPlay() set, whose index may point at another entry in the list just
    // read.
    m_inputs.positions.hold(index, event.playType);
    emitPatched(state(),
        {.items = load.items, .currentPosition = index, .currentPlayType = event.playType},
        emitter);

    QCoro::Task<bool> playing
        = queue->playItem(event.playType, position, event.queueMode, event.data);
    const bool played = co_await std::move(playing);
    // The forceDownload test ends the recursion: the second pass runs with it set and returns here
    // whatever the player answered.
    if (played || forceDownload || emitter.isDone())
        co_return index;
    QCoro::Task<std::optional<int>> again = replay(event, true, emitter);
    co_return co_await std::move(again);
}

QCoro::Task<> QueuePlays::onRecommendToggle(QueueRecommendToggleEvent event, Emitter emitter)
{
    if (!state().isLoaded()) {
        event.completer.safeComplete({});
        co_return;
    }
    QueueUseCases *queue = &m_inputs.queue;
    try {
        QCoro::Task<> toggling = queue->toggleRecommendMode();
        co_await std::move(toggling);
        QCoro::Task<QueueRecommendation> reading = queue->getRecommend();
        const QueueRecommendation recommended = co_await std::move(reading);
        // Checked again after two waits: the holder may have closed or left the loaded state since
        // the check at the top.
        if (!emitter.isDone() && state().isLoaded()) {
            emitPatched(state(),
                {.recommendItems = recommended.items, .recommendMode = recommended.mode}, emitter);
            event.completer.safeComplete(ResultValue<bool>::fromSuccess(recommended.mode));
        }
    } catch (const std::exception &error) {
        Logging::caught(u"queue.recommendToggle"_s, error);
    }
    event.completer.safeComplete({});
}

QCoro::Task<> QueuePlays::onRecommendPlay(QueueRecommendPlayEvent event, Emitter emitter)
{
    // Until the new entry is seen in the queue its index is unknown, so this hold freezes the
    // current row, and only the play type is changed at once.
    m_inputs.positions.holdRecommend();
    const std::optional<QueueLoadedState> start = loadedStateOf(state());
    emitPatched(state(), {.currentPlayType = event.item.playTag()}, emitter);
    QueueUseCases *queue = &m_inputs.queue;
    Clock *clock = &m_inputs.clock;
    try {
        QCoro::Task<> playing = queue->playRecommendItem(event.item, event.index);
        co_await std::move(playing);
        QueueUseCases::LoadOptions options{.forceDownload = true};
        if (start)
            options.fallback = start->items;
        QCoro::Task<QueueLoad> reading = queue->getQueue(options);
        QueueLoad load = co_await std::move(reading);
        // Tried once more after the delay. If the entry is still missing, the hold is left to run
        // out by time instead of being released below.
        if (load.items.isEmpty() || !containsEntry(load.items, event.item)) {
            // The streamer may not have written the new entry yet.
            QCoro::Task<> waiting = clock->delay(std::chrono::milliseconds(300));
            co_await std::move(waiting);
            QCoro::Task<QueueLoad> again = queue->getQueue(options);
            load = co_await std::move(again);
        }
        QCoro::Task<std::optional<QueueRecommendation>> recommending
            = QueueLoading::readRecommend(queue);
        const std::optional<QueueRecommendation> recommended = co_await std::move(recommending);
        if (!emitter.isDone() && state().isLoaded()) {
            // Has to come before resolve(), which would otherwise answer the frozen row without
            // looking at the entry hold.
            if (containsEntry(load.items, event.item))
                m_inputs.positions.releaseRecommend();
            const QueueLoadedState &s = state().loaded;
            // An empty read right after a play does not blank the list: the rows from before the
            // play stay.
            const QList<QueueItem> items = load.items.isEmpty() && start && !start->items.isEmpty()
                ? start->items
                : load.items;
            // No report is at hand, so this yields the held entry if its hold is fresh, else the
            // position already in the state.
            const QueuePositionHold::Resolved resolved
                = m_inputs.positions.resolve(std::nullopt, s);
            emitter(QueueState::of(s.copyWith({.items = items,
                .currentPosition = resolved.position,
                .currentPlayType = resolved.playType,
                .recommendItems = recommended ? recommended->items : s.recommendItems,
                .recommendMode = recommended ? recommended->mode : s.recommendMode,
                .isPositionLoading = false})));
        }
        event.completer.safeComplete(ResultValue<int>::fromSuccess(event.index));
        co_return;
    } catch (const std::exception &error) {
        Logging::caught(u"queue.recommendPlay"_s, error);
    }
    // A failed play must not keep the row frozen for the rest of the hold time.
    if (!emitter.isDone())
        m_inputs.positions.releaseRecommend();
    event.completer.safeComplete({});
}

} // namespace orvia

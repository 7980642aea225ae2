// QueueBloc: playing, deleting and reordering entries, the recommendations, and sort mode.

#include "orvia_one/features/queue/bloc/queue_bloc.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/shared/queue/queue_types.h"

#include <algorithm>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The queue indices of `rows` of the list shown for `type`.
QList<int> queueIndicesOfRows(
    const QList<QueueItem> &items, const QString &type, const QList<int> &rows)
{
    // `rows` count within the filtered list, so they are translated through the queue indices of
    // that list: with entries of the type at 1, 4 and 6, rows 0 and 2 give 1 and 6. Rows outside
    // the list are dropped, and a repeated row is repeated in the result.
    const QList<int> shown = QueueBloc::indicesOfType(items, type);
    QList<int> indices;
    for (const int row : rows) {
        if (row >= 0 && row < shown.size())
            indices.append(shown.at(row));
    }
    return indices;
}

// The playing index once the entries at `removed` are gone.
int positionAfterDelete(int position, const QList<int> &removed)
{
    // A negative position means that no entry is playing, and deleting does not change that.
    if (position < 0)
        return position;
    if (removed.contains(position))
        return -1;
    // Entries removed before the playing one shift it up: position 5 with 1, 3 and 7 removed
    // becomes 3. The indices must be distinct, since a repeated one would be counted twice.
    return position - int(std::count_if(removed.cbegin(), removed.cend(), [position](int index) {
        return index < position;
    }));
}

// Tests the indices against the unchanged list, so `removed` may come in any order; removing
// entries in place would shift the later indices.
QList<QueueItem> withoutIndices(const QList<QueueItem> &items, const QList<int> &removed)
{
    QList<QueueItem> kept;
    kept.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        if (!removed.contains(i))
            kept.append(items.at(i));
    }
    return kept;
}

// A queue holds `item` when an entry has its track record, or (without one) its title.
bool containsEntry(const QList<QueueItem> &items, const QueueItem &item)
{
    // Either match is enough: the title is compared even when `item` has a track record, so an
    // entry with another record but the same trimmed title counts too. An item with neither is
    // found nowhere.
    const QString title = item.title.trimmed();
    return std::any_of(items.cbegin(), items.cend(), [&](const QueueItem &entry) {
        return (!item.trackJson.isEmpty() && entry.trackJson == item.trackJson)
            || (!title.isEmpty() && entry.title.trimmed() == title);
    });
}

// Calling an empty std::function throws, and both polling callbacks may be empty.
void callIfSet(const std::function<void()> &call)
{
    if (call)
        call();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Marks the entry as playing before the streamer has answered, then sends the play. When the app's
// list is unconfirmed or the play is refused, replay() looks the entry up again. The reply carries
// the index that ended up playing, or the reason there is none.
QCoro::Task<> QueueBloc::onPlay(QueuePlayEvent event, Emitter emitter)
{
    // Taken before the row is marked, so that a failed request can put the former row back.
    const std::optional<QueueLoadedState> start = loadedState();
    hold(event.globalIndex, event.playType);
    if (start)
        emitter(QueueState::of(start->copyWith(
            {.currentPosition = event.globalIndex, .currentPlayType = event.playType})));
    callIfSet(m_inputs.suspendStatePoll);
    // Copies: the holder may be gone by the end, the player's polling is not.
    const std::function<void()> schedulePoll = m_inputs.scheduleStatePoll;
    // Reached through locals, so that the steps after an await need no member of a holder that may
    // be closed by then.
    QueueInterceptor *queue = &m_inputs.queue;
    BusyController *busy = &m_inputs.busy;

    std::optional<int> result;
    std::exception_ptr failure;
    try {
        // A refused play means the app's copy is stale: the entry is looked up again in a
        // freshly downloaded queue and played there.
        bool forceDownload = false;
        bool played = false;
        // An unconfirmed list skips the direct play, and replay() starts without a forced
        // download. A refusal here shows that the list is out of date, so replay() must then
        // download it.
        if (queue->listConfirmed()) {
            QCoro::Task<bool> playing = busy->runSend([queue, event] {
                return queue->playItem(
                    event.playType, event.modePosition, event.queueMode, event.data);
            });
            played = co_await std::move(playing);
            forceDownload = true;
            if (played)
                result = event.globalIndex;
        }
        // replay() works on the holder's state, so it must not start once the holder is closed.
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

    // Read after the last await; the hold and the state may be touched below only while this is
    // true.
    const bool alive = !emitter.isDone();
    if (failure) {
        logCaught(u"queue.play"_s, failure);
        if (alive) {
            m_hold.reset();
            if (start && state().isLoaded())
                emitter(QueueState::of(*start));
        }
        event.completer.safeComplete({});
    } else if (!result && !alive) {
        // Closed before the entry was found: nothing was played, nothing is known.
        event.completer.safeComplete({});
    } else if (!result) {
        // Nothing is playing for this request, so the hold must not go on shielding its row from
        // position reports.
        m_hold.reset();
        event.completer.safeComplete(ResultValue<int>::fromError(
            ErrorValue{.message = u"track_not_exist_queue"_s, .code = u"track_not_exist_queue"_s}));
    } else {
        // After a replay this can differ from the index asked for, because the entry may have
        // moved in the fresh queue.
        event.completer.safeComplete(ResultValue<int>::fromSuccess(*result));
    }
    callIfSet(schedulePoll);
}

// Finds the entry by play tag and track record in a newly read queue and plays it at its place
// there. Answers its queue index, or nothing when it is gone or the holder was closed during the
// read. With equal entries, the first one is taken.
QCoro::Task<std::optional<int>> QueueBloc::replay(
    QueuePlayEvent event, bool forceDownload, Emitter emitter)
{
    QueueInterceptor *queue = &m_inputs.queue;
    QueueInterceptor::LoadOptions options{.forceDownload = forceDownload};
    if (state().isLoaded())
        options.fallback = state().loaded.items;
    QCoro::Task<QueueLoad> reading = queue->getQueue(options);
    const QueueLoad load = co_await std::move(reading);
    if (emitter.isDone())
        co_return std::nullopt;

    const auto found
        = std::find_if(load.items.cbegin(), load.items.cend(), [&event](const QueueItem &item) {
              return item.playTag == event.playType && item.trackJson == event.data;
          });
    // The fresh list is still shown, and the empty answer makes onPlay() report the entry as
    // missing.
    if (found == load.items.cend()) {
        patchLoaded({.items = load.items}, emitter);
        co_return std::nullopt;
    }
    const int index = int(found - load.items.cbegin());
    // The streamer is given the place within the queue mode: the queue index for the total mode,
    // otherwise the number of earlier entries of that type. An entry at index 5 with entries of
    // its type at 0, 2 and 3 is sent as 3.
    const int position = event.queueMode == QueueTypes::Total
        ? index
        : int(std::count_if(load.items.cbegin(), found, [&event](const QueueItem &item) {
              return QueueTypes::of(item.playTag) == event.queueMode;
          }));
    // Replaces the hold set by onPlay(), whose index belonged to the older list.
    hold(index, event.playType);
    patchLoaded({.items = load.items, .currentPosition = index, .currentPlayType = event.playType},
        emitter);

    // Sent without runSend(), because onPlay() already runs the whole of replay() inside it.
    QCoro::Task<bool> playing
        = queue->playItem(event.playType, position, event.queueMode, event.data);
    const bool played = co_await std::move(playing);
    // A forced download is the last attempt: the index is answered then whatever the streamer
    // said, which also keeps the call below from recursing more than once.
    if (played || forceDownload || emitter.isDone())
        co_return index;
    QCoro::Task<std::optional<int>> again = replay(event, true, emitter);
    co_return co_await std::move(again);
}

// Deletes rows of the list shown for `playType`; the event's indices are rows there, not queue
// indices. Unlike a play or a reorder, nothing changes on screen until the streamer has answered.
QCoro::Task<> QueueBloc::onDelete(QueueDeleteEvent event, Emitter emitter)
{
    // Remembered separately because `s` exists even when no queue was loaded, and a failure must
    // not turn that into a loaded state.
    const bool wasLoaded = state().isLoaded();
    const QueueLoadedState s = loadedOrFresh();
    QueueInterceptor *queue = &m_inputs.queue;
    std::exception_ptr failure;
    try {
        // The streamer takes the rows in ascending order.
        QList<int> rows = event.indices;
        std::sort(rows.begin(), rows.end());
        QCoro::Task<bool> deleting = queue->deleteItems(rows, event.playType);
        const bool accepted = co_await std::move(deleting);
        // Mapped through the snapshot from before the request, the list the rows were counted in.
        const QList<int> removed = queueIndicesOfRows(s.items, event.playType, event.indices);
        QList<QueueItem> items;
        if (accepted) {
            items = withoutIndices(s.items, removed);
        } else {
            QCoro::Task<QueueLoad> reading = queue->getQueue({.forceDownload = true});
            items = (co_await std::move(reading)).items;
        }
        QueueLoadedState::Patch patch{
            .items = items, .currentPosition = positionAfterDelete(s.currentPosition, removed)};
        // An empty queue takes its recommendations with it; otherwise the patch leaves them as
        // they were.
        if (items.isEmpty())
            patch.recommendItems = QList<QueueItem>{};
        emitter(QueueState::of(s.resetModes().copyWith(patch)));
        // True tells the caller that the change was refused and the queue read again; false means
        // the delete was carried out.
        event.completer.safeComplete(ResultValue<bool>::fromSuccess(!accepted));
        co_return;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    if (wasLoaded)
        emitter(QueueState::of(s));
    event.completer.safeComplete(ResultValue<bool>::fromError(ErrorValue::fromException(failure)));
}

// Shows the new order at once, then sends it. A refusal replaces it with the downloaded queue, and
// a failure brings the former order back. Sort mode ends here too, through onSortModeExited().
QCoro::Task<> QueueBloc::onReorder(QueueReorderEvent event, Emitter emitter)
{
    const std::optional<QueueLoadedState> start = loadedState();
    const QueueLoadedState s = start.value_or(QueueLoadedState{});
    QueueInterceptor *queue = &m_inputs.queue;
    if (!event.items.isEmpty() && start) {
        // Followed by identity: an equal entry elsewhere in the queue is not the one playing.
        int position = s.currentPosition;
        // `origins` holds, for each new slot, the index its entry had before. With origins 2, 0, 1
        // and position 0, the playing entry is now in slot 1. An index missing from it gives -1.
        if (position >= 0 && position < s.items.size())
            position = int(event.origins.indexOf(position));
        emitter(QueueState::of(s.copyWith({.items = event.items, .currentPosition = position})));
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<bool> sending = queue->reorder(event.oldPositions, event.playType);
        const bool accepted = co_await std::move(sending);
        if (!accepted) {
            QCoro::Task<QueueLoad> reading = queue->getQueue({.forceDownload = true});
            const QList<QueueItem> items = (co_await std::move(reading)).items;
            if (!emitter.isDone()) {
                // The position may have moved during the requests, so the current one is preferred
                // to the snapshot's, then fitted to the new list: 9 in a queue of 6 becomes 5, and
                // an empty queue gives -1.
                int position
                    = state().isLoaded() ? state().loaded.currentPosition : s.currentPosition;
                if (items.isEmpty())
                    position = -1;
                else if (position >= items.size())
                    position = int(items.size()) - 1;
                emitter(QueueState::of(s.copyWith({.items = items, .currentPosition = position})));
            }
        }
        event.completer.safeComplete(ResultValue<bool>::fromSuccess(!accepted));
        co_return;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    if (start)
        emitter(QueueState::of(*start));
    event.completer.safeComplete(ResultValue<bool>::fromError(ErrorValue::fromException(failure)));
}

void QueueBloc::onSortModeEntered(QueueSortModeEnteredEvent event, Emitter emitter)
{
    if (!state().isLoaded())
        return;
    // Entry i names the row where the item now at row i began, so the untouched order is 0, 1, 2
    // and so on.
    QList<int> original(event.items.size());
    std::iota(original.begin(), original.end(), 0);
    emitter(QueueState::of(state().loaded.resetModes().copyWith({.sortMode = true,
        .sortItems = event.items,
        .sortOriginal = original,
        .sortGlobalIndices = event.globalIndices})));
}

void QueueBloc::onSortReordered(QueueSortReorderedEvent event, Emitter emitter)
{
    if (!state().isLoaded() || !state().loaded.sortItems || !state().loaded.sortOriginal)
        return;
    QList<QueueItem> items = *state().loaded.sortItems;
    QList<int> original = *state().loaded.sortOriginal;
    // QList::move() needs both indices inside the list.
    if (event.oldIndex < 0 || event.oldIndex >= items.size() || event.newIndex < 0
        || event.newIndex >= items.size())
        return;
    // Both lists get the same move to stay parallel: moving row 0 to row 2 turns 0, 1, 2 into 1,
    // 2, 0.
    items.move(event.oldIndex, event.newIndex);
    original.move(event.oldIndex, event.newIndex);
    emitter(
        QueueState::of(state().loaded.copyWith({.sortItems = items, .sortOriginal = original})));
}

// Leaves sort mode and, when committing a changed order, writes the sorted rows back into the full
// queue and passes it to onReorder().
QCoro::Task<> QueueBloc::onSortModeExited(QueueSortModeExitedEvent event, Emitter emitter)
{
    if (!state().isLoaded()) {
        event.completer.safeComplete(ResultValue<bool>::fromSuccess(false));
        co_return;
    }
    // A copy, because the state emitted below has left sort mode while its working lists are still
    // needed.
    const QueueLoadedState s = state().loaded;
    bool changed = false;
    // Compares the final order with the starting one, so a row dragged away and back sends
    // nothing.
    if (s.sortOriginal) {
        for (int i = 0; i < s.sortOriginal->size() && !changed; ++i)
            changed = s.sortOriginal->at(i) != i;
    }
    emitter(QueueState::of(s.resetModes()));
    if (!event.commit || !changed || !s.sortItems) {
        event.completer.safeComplete(ResultValue<bool>::fromSuccess(false));
        co_return;
    }
    // Only the shown type's slots are rewritten; entries of other types keep their places.
    QList<QueueItem> items = s.items;
    // Starts with every entry at its own place, which stays true for the slots not rewritten.
    QList<int> origins(items.size());
    std::iota(origins.begin(), origins.end(), 0);
    const QList<int> &slots = s.sortGlobalIndices;
    for (int i = 0; i < slots.size() && i < s.sortItems->size(); ++i) {
        const int slot = slots.at(i);
        if (slot < 0 || slot >= items.size())
            continue;
        items[slot] = s.sortItems->at(i);
        // With slots 1, 4, 6 and original rows 2, 0, 1, slot 1 receives the entry from row 2,
        // which was at queue index 6, so origins[1] is 6. onReorder() uses this to follow the
        // playing entry.
        origins[slot] = slots.value(s.sortOriginal->value(i, i), slot);
    }
    // `sortOriginal` is set here, since `changed` can be true only with it. The completer goes
    // along, so onReorder() gives the reply.
    QCoro::Task<> reordering = onReorder(QueueReorderEvent{.oldPositions = *s.sortOriginal,
                                             .playType = event.playType,
                                             .items = items,
                                             .origins = origins,
                                             .completer = event.completer},
        emitter);
    co_await std::move(reordering);
}

// Toggles on the streamer and reads the result back, so the mode shown is the one it reports and
// not a local guess.
QCoro::Task<> QueueBloc::onRecommendToggle(QueueRecommendToggleEvent event, Emitter emitter)
{
    if (!state().isLoaded()) {
        event.completer.safeComplete({});
        co_return;
    }
    QueueInterceptor *queue = &m_inputs.queue;
    try {
        QCoro::Task<> toggling = queue->toggleRecommendMode();
        co_await std::move(toggling);
        QCoro::Task<QueueRecommendation> reading = queue->getRecommend();
        const QueueRecommendation recommended = co_await std::move(reading);
        if (!emitter.isDone() && state().isLoaded()) {
            patchLoaded(
                {.recommendItems = recommended.items, .recommendMode = recommended.mode}, emitter);
            event.completer.safeComplete(ResultValue<bool>::fromSuccess(recommended.mode));
        }
    } catch (const std::exception &error) {
        Logging::caught(u"queue.recommendToggle"_s, error);
    }
    // Reached after a success too, so this relies on safeComplete() keeping the first answer.
    event.completer.safeComplete({});
}

// Plays a recommendation, then reads the queue again to show the entry this adds. Until that entry
// turns up, the current row is held and only the play type changes.
QCoro::Task<> QueueBloc::onRecommendPlay(QueueRecommendPlayEvent event, Emitter emitter)
{
    m_recommendHeldAt = now();
    const std::optional<QueueLoadedState> start = loadedState();
    patchLoaded({.currentPlayType = event.item.playTag}, emitter);
    QueueInterceptor *queue = &m_inputs.queue;
    Clock *clock = &m_inputs.clock;
    try {
        QCoro::Task<> playing = queue->playRecommendItem(event.item, event.index);
        co_await std::move(playing);
        QueueInterceptor::LoadOptions options{.forceDownload = true};
        if (start)
            options.fallback = start->items;
        QCoro::Task<QueueLoad> reading = queue->getQueue(options);
        QueueLoad load = co_await std::move(reading);
        // One more read after 300 ms, and no further: if the entry is still missing, the hold
        // stays and runs out by itself.
        if (load.items.isEmpty() || !containsEntry(load.items, event.item)) {
            // The streamer may not have written the new entry yet.
            QCoro::Task<> waiting = clock->delay(std::chrono::milliseconds(300));
            co_await std::move(waiting);
            QCoro::Task<QueueLoad> again = queue->getQueue(options);
            load = co_await std::move(again);
        }
        QCoro::Task<std::optional<QueueRecommendation>> recommending = readRecommend(queue);
        const std::optional<QueueRecommendation> recommended = co_await std::move(recommending);
        if (!emitter.isDone() && state().isLoaded()) {
            // With the entry in the list, the row no longer needs holding.
            if (containsEntry(load.items, event.item))
                m_recommendHeldAt.reset();
            const QueueLoadedState &s = state().loaded;
            // An empty read does not wipe a queue that had entries before the play.
            const QList<QueueItem> items = load.items.isEmpty() && start && !start->items.isEmpty()
                ? start->items
                : load.items;
            const Resolved resolved = resolvePosition(std::nullopt, s);
            emitter(QueueState::of(s.copyWith({.items = items,
                .currentPosition = resolved.position,
                .currentPlayType = resolved.playType,
                .recommendItems = recommended ? recommended->items : s.recommendItems,
                .recommendMode = recommended ? recommended->mode : s.recommendMode,
                .isPositionLoading = false})));
        }
        // The reply is the place among the recommendations, not a queue index.
        event.completer.safeComplete(ResultValue<int>::fromSuccess(event.index));
        co_return;
    } catch (const std::exception &error) {
        Logging::caught(u"queue.recommendPlay"_s, error);
    }
    // The play failed, so the held row is released at once instead of after 2 s; a closed holder
    // is left untouched.
    if (!emitter.isDone())
        m_recommendHeldAt.reset();
    event.completer.safeComplete({});
}

} // namespace orvia

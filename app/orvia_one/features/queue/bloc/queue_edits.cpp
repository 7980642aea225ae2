/*
 * Carries out the edits of the queue: deleting rows, sending a new order, and a sort mode that
 * works on a copy until it is committed. Rows of the list shown for one type are translated into
 * indices of the whole queue, so the right entries change and the playing index can follow them.
 * Entering sort mode stores the rows with their original numbers, each move permutes both, and a
 * commit merges them into the full queue and hands it to the reorder handler. A refused edit is
 * replaced by a fresh download, while an exception brings back the state held before the request.
 */
#include "orvia_one/features/queue/bloc/queue_edits.h"

#include "orvia_one/features/queue/bloc/queue_bloc.h"

#include <algorithm>
#include <numeric>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The queue indices of `rows` of the list shown for `type`.
QList<int> queueIndicesOfRows(
    const QList<QueueItem> &items, const QString &type, const QList<int> &rows)
{
    // Maps a row to its place in the whole queue: if the type's entries sit at 1, 4 and 6, rows 0
    // and 2 become 1 and 6. Rows outside the shown list are skipped.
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
    // A negative position means no row is playing, and it passes through unchanged.
    if (position < 0)
        return position;
    if (removed.contains(position))
        return -1;
    // Each removed entry ahead of the playing one moves it up by one: position 5 with 1, 3 and 8
    // removed becomes 3. The indices must be distinct, since a repeated one would count twice.
    return position - int(std::count_if(removed.cbegin(), removed.cend(), [position](int index) {
        return index < position;
    }));
}

// Builds a new list instead of erasing in place, so every index in `removed` keeps referring to
// the original numbering and their order does not matter.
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

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QueueEdits::QueueEdits(Inputs inputs) : m_inputs(inputs)
{ }

// Nothing is shown ahead of the answer, unlike onReorder. The state from before the request serves
// as the base for the new one, and as the one to return to on failure.
QCoro::Task<> QueueEdits::onDelete(QueueDeleteEvent event, Emitter emitter)
{
    const bool wasLoaded = state().isLoaded();
    const QueueLoadedState s = loadedStateOf(state()).value_or(QueueLoadedState{});
    QueueUseCases *queue = &m_inputs.queue;
    std::exception_ptr failure;
    try {
        // The streamer takes the rows in ascending order.
        QList<int> rows = event.indices;
        std::sort(rows.begin(), rows.end());
        QCoro::Task<bool> deleting = queue->deleteItems(rows, event.playType);
        const bool accepted = co_await std::move(deleting);
        // Resolved against the items held before the wait, because the row numbers in the event
        // refer to that list.
        const QList<int> removed = queueIndicesOfRows(s.items, event.playType, event.indices);
        QList<QueueItem> items;
        if (accepted) {
            items = withoutIndices(s.items, removed);
        } else {
            // Still inside the try: if this download throws, the old state returns and the sender
            // gets the error.
            QCoro::Task<QueueLoad> reading = queue->getQueue({.forceDownload = true});
            items = (co_await std::move(reading)).items;
        }
        QueueLoadedState::Patch patch{
            .items = items, .currentPosition = positionAfterDelete(s.currentPosition, removed)};
        // An empty queue takes its recommendations with it, as in a load.
        if (items.isEmpty())
            patch.recommendItems = QList<QueueItem>{};
        emitter(QueueState::of(s.resetModes().copyWith(patch)));
        event.completer.safeComplete(ResultValue<bool>::fromSuccess(!accepted));
        co_return;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    // Without a loaded state `s` is just an empty default, and emitting it would pass off a queue
    // that was not loaded as an empty one.
    if (wasLoaded)
        emitter(QueueState::of(s));
    event.completer.safeComplete(ResultValue<bool>::fromError(ErrorValue::fromException(failure)));
}

// Shows the new order at once, then sends it. An accepted order needs no further emit, a refused
// one is overwritten by the downloaded queue, and an exception puts `start` back.
QCoro::Task<> QueueEdits::onReorder(QueueReorderEvent event, Emitter emitter)
{
    const std::optional<QueueLoadedState> start = loadedStateOf(state());
    const QueueLoadedState s = start.value_or(QueueLoadedState{});
    QueueUseCases *queue = &m_inputs.queue;
    // Without items, or before the first load, there is nothing to show ahead, but the request is
    // still sent.
    if (!event.items.isEmpty() && start) {
        // Followed by identity: an equal entry elsewhere in the queue is not the one playing.
        int position = s.currentPosition;
        // `origins` maps new index to old, so searching it for the old position gives the new one:
        // with position 2 and origins 2, 0, 1 the playing row moves to 0. If the index is not
        // found, the result is -1.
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
            // The download may outlast the run; the emit is then skipped, but the sender is still
            // answered below.
            if (!emitter.isDone()) {
                // Read from the present state, which already carries the position moved above or a
                // later change. It is then fitted to the new list: 9 in a queue of 7 becomes 6,
                // and an empty queue gives -1.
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

void QueueEdits::onSortModeEntered(QueueSortModeEnteredEvent event, Emitter emitter)
{
    if (!state().isLoaded())
        return;
    // Numbers the rows 0 to n-1 as they stand on entry. Later, the value at place i tells which
    // original row now lies there, so an untouched list reads 0, 1, 2 and so on.
    QList<int> original(event.items.size());
    std::iota(original.begin(), original.end(), 0);
    // resetModes comes before the patch; onSortModeExited uses the same call to leave sort mode,
    // so in the other order it would undo the fields set here.
    emitter(QueueState::of(state().loaded.resetModes().copyWith({.sortMode = true,
        .sortItems = event.items,
        .sortOriginal = original,
        .sortGlobalIndices = event.globalIndices})));
}

void QueueEdits::onSortReordered(QueueSortReorderedEvent event, Emitter emitter)
{
    if (!state().isLoaded() || !state().loaded.sortItems || !state().loaded.sortOriginal)
        return;
    QList<QueueItem> items = *state().loaded.sortItems;
    QList<int> original = *state().loaded.sortOriginal;
    if (event.oldIndex < 0 || event.oldIndex >= items.size() || event.newIndex < 0
        || event.newIndex >= items.size())
        return;
    // Both lists must make the same move, or the numbers stop describing the rows. Moving 0 to 2
    // turns 0, 1, 2, 3 into 1, 2, 0, 3.
    items.move(event.oldIndex, event.newIndex);
    original.move(event.oldIndex, event.newIndex);
    emitter(
        QueueState::of(state().loaded.copyWith({.sortItems = items, .sortOriginal = original})));
}

QCoro::Task<> QueueEdits::onSortModeExited(QueueSortModeExitedEvent event, Emitter emitter)
{
    if (!state().isLoaded()) {
        event.completer.safeComplete(ResultValue<bool>::fromSuccess(false));
        co_return;
    }
    // A copy, since the emit below replaces the state while the sort lists are still needed.
    const QueueLoadedState s = state().loaded;
    bool changed = false;
    // Compares the outcome, not the moves made: a row dragged away and back leaves the numbers in
    // sequence, and nothing is sent.
    if (s.sortOriginal) {
        for (int i = 0; i < s.sortOriginal->size() && !changed; ++i)
            changed = s.sortOriginal->at(i) != i;
    }
    // Sort mode ends before the request goes out, so onReorder starts from the normal state and a
    // failure returns there, not to sort mode.
    emitter(QueueState::of(s.resetModes()));
    if (!event.commit || !changed || !s.sortItems) {
        event.completer.safeComplete(ResultValue<bool>::fromSuccess(false));
        co_return;
    }
    // Only the shown type's slots are rewritten; entries of other types keep their places.
    QList<QueueItem> items = s.items;
    QList<int> origins(items.size());
    std::iota(origins.begin(), origins.end(), 0);
    const QList<int> &slots = s.sortGlobalIndices;
    // Example: five entries, slots 1 and 3, the two rows swapped. Slot 1 receives the entry from 3
    // and slot 3 the one from 1, so origins becomes 0, 3, 2, 1, 4 and a playing index of 3 moves
    // to 1.
    for (int i = 0; i < slots.size() && i < s.sortItems->size(); ++i) {
        const int slot = slots.at(i);
        if (slot < 0 || slot >= items.size())
            continue;
        items[slot] = s.sortItems->at(i);
        // Turns the row's original number into its old queue index. The fallbacks cover lists of
        // unequal length: a missing number counts as i, a missing slot as the slot itself.
        origins[slot] = slots.value(s.sortOriginal->value(i, i), slot);
    }
    // The completer travels with the event, and onReorder answers it on both its success and its
    // error path, so it must not be answered here as well.
    QCoro::Task<> reordering = onReorder(QueueReorderEvent{.oldPositions = *s.sortOriginal,
                                             .playType = event.playType,
                                             .items = items,
                                             .origins = origins,
                                             .completer = event.completer},
        emitter);
    co_await std::move(reordering);
}

} // namespace orvia

/*
 * Builds each changed queue state as a patched copy, leaving the source untouched; resetModes() is
 * one fixed patch sent through copyWith().
 */
#include "orvia_one/shared/queue/queue_state.h"

#include "core/state_patch.h"

namespace orvia {

QueueLoadedState QueueLoadedState::copyWith(const Patch &p) const
{
    QueueLoadedState next = *this;
    take(next.items, p.items);
    take(next.currentPosition, p.currentPosition);
    take(next.currentPlayType, p.currentPlayType);
    take(next.recommendItems, p.recommendItems);
    take(next.recommendMode, p.recommendMode);
    take(next.selectedType, p.selectedType);
    take(next.editMode, p.editMode);
    take(next.sortMode, p.sortMode);
    take(next.selected, p.selected);
    // The target is itself optional, so an empty patch value means keep; only the clear flag makes
    // it absent.
    if (p.sortItems)
        next.sortItems = p.sortItems;
    if (p.sortOriginal)
        next.sortOriginal = p.sortOriginal;
    take(next.sortGlobalIndices, p.sortGlobalIndices);
    take(next.didAutoScroll, p.didAutoScroll);
    take(next.lastSeenPosition, p.lastSeenPosition);
    take(next.showMoveButton, p.showMoveButton);
    take(next.isPositionLoading, p.isPositionLoading);
    // Has to follow the assignments above, or a patch carrying both would end with the value.
    if (p.clearSortItems)
        next.sortItems.reset();
    if (p.clearSortOriginal)
        next.sortOriginal.reset();
    return next;
}

QueueLoadedState QueueLoadedState::resetModes() const
{
    // An empty set given as a value drops the selection; leaving it out would keep it.
    return copyWith({.editMode = false,
        .sortMode = false,
        .selected = QSet<int>{},
        .clearSortItems = true,
        .clearSortOriginal = true});
}

const QList<QueueItem> &QueueState::items() const
{
    // Static because a reference to it is returned and must outlive the call.
    static const QList<QueueItem> none;
    return isLoaded() ? loaded.items : none;
}

} // namespace orvia

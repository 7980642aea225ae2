/*
 * Derives a new screen state from an old one and answers questions about a state, without changing
 * the one it is called on.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_state.h"

#include "core/state_patch.h"

namespace orvia {

VuruzIridoState VuruzIridoState::copyWith(Patch patch) const
{
    VuruzIridoState next = *this;
    // A new field needs a line here as well as a place in Patch, or a patch that sets it has no
    // effect.
    take(next.status, patch.status);
    take(next.sections, patch.sections);
    take(next.myChannels, patch.myChannels);
    take(next.myChannelPage, patch.myChannelPage);
    take(next.myChannelsHasMore, patch.myChannelsHasMore);
    take(next.myChannelsLoadingMore, patch.myChannelsLoadingMore);
    take(next.myChannelsFailed, patch.myChannelsFailed);
    take(next.exploreCategories, patch.exploreCategories);
    take(next.editing, patch.editing);
    take(next.selectedIds, patch.selectedIds);
    take(next.selectedTab, patch.selectedTab);
    return next;
}

bool VuruzIridoState::isInitialLoading() const
{
    return status == VuruzIridoStatus::loading && sections.isEmpty();
}

QList<RadioChannel> VuruzIridoState::section(const QString &key) const
{
    return sections.value(key);
}

bool VuruzIridoState::allSelected() const
{
    // Only the counts are compared, so selectedIds must hold nothing but ids of channels in
    // myChannels: 3 ids against 3 channels is true. With no channels, 0 against 0 would match too,
    // hence the first test.
    return !myChannels.isEmpty() && selectedIds.size() == myChannels.size();
}

} // namespace orvia

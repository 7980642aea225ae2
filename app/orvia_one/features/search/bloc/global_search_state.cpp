/*
 * Works out a source's total, loading and failure status from its stored answers, and makes
 * changed copies instead of editing a result in place.
 */
#include "orvia_one/features/search/bloc/global_search_state.h"

namespace orvia {

int ServiceSearchResult::totalCount() const
{
    int total = extraCount;
    // A reported count wins over the list's size: extraCount 2, tracks counted as 150 and 3
    // uncounted albums give 155.
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        total += counts.contains(it.key()) ? counts.value(it.key()) : int(it.value().size());
    return total;
}

bool ServiceSearchResult::isFullyLoaded() const
{
    return !isLoading && items.size() >= expectedKinds;
}

bool ServiceSearchResult::hasFailed() const
{
    // Failure is judged only once enough kinds have answered; a single kind that did not fail is
    // enough to deny it.
    if (!isFullyLoaded() || items.isEmpty())
        return false;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        if (!failedKinds.contains(it.key()))
            return false;
    }
    return true;
}

ServiceSearchResult ServiceSearchResult::withAnswers(
    QMap<ContentItemKind, QList<ContentItem>> nextItems,
    QMap<ContentItemKind, int> nextCounts) const
{
    // Fields not replaced here, such as topHit and failedKinds, carry over.
    ServiceSearchResult next = *this;
    next.isLoading = false;
    next.items = std::move(nextItems);
    next.counts = std::move(nextCounts);
    return next;
}

} // namespace orvia

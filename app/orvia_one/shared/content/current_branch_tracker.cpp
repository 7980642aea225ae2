/*
 * Keeps one branch index, stored without a range check, and signals after storing so that slots
 * read the new value.
 */
#include "orvia_one/shared/content/current_branch_tracker.h"

namespace orvia {

CurrentBranchTracker::CurrentBranchTracker(QObject *parent) : QObject(parent)
{ }

CurrentBranchTracker::~CurrentBranchTracker() = default;

void CurrentBranchTracker::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT indexChanged();
}

} // namespace orvia

#include "moc_current_branch_tracker.cpp"

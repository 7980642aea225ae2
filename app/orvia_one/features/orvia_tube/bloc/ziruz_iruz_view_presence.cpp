/*
 * Decides whether a web view counts as visible from the branch shown and the selected tab; the
 * setters return false for an unchanged value.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_view_presence.h"

#include "orvia_one/shared/content/current_branch_tracker.h"

namespace orvia {

ZiruzIruzViewPresence::ZiruzIruzViewPresence(const CurrentBranchTracker *branches, int tabIndex)
    : m_branches(branches), m_tabIndex(tabIndex)
{ }

bool ZiruzIruzViewPresence::isVisible() const
{
    if (!m_branches || m_branches->index() != Branch)
        return false;
    // A view made for tab 2 shows while the current tab is 2 or -1, not 1.
    return m_tabIndex < 0 || m_currentTab < 0 || m_currentTab == m_tabIndex;
}

bool ZiruzIruzViewPresence::setCurrentTab(int index)
{
    if (m_currentTab == index)
        return false;
    m_currentTab = index;
    return true;
}

bool ZiruzIruzViewPresence::setRouteCurrent(bool current)
{
    if (m_routeCurrent == current)
        return false;
    m_routeCurrent = current;
    return true;
}

} // namespace orvia

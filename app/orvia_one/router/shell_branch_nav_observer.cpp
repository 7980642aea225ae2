/*
 * Stores the raised count before signalling, so slots reading value() see it.
 */
#include "orvia_one/router/shell_branch_nav_observer.h"

namespace orvia {

void ShellBranchNavTick::increment()
{
    ++m_value;
    Q_EMIT valueChanged(m_value);
}

} // namespace orvia

#include "moc_shell_branch_nav_observer.cpp"

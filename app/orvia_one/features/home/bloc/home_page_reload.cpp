/*
 * Ties a home branch page to a TabRefresh by moving the page's hooks into it, with the reload
 * decided in the refresh callback.
 */
#include "orvia_one/features/home/bloc/home_page_reload.h"

#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/router/shell_branches.h"

namespace orvia {

TabRefresh *followHomeTabReselection(QObject *page, EventController &events, HomePageReload hooks)
{
    return new TabRefresh({.refreshTabIndex = ShellBranchIndex::Home},
        {.events = events,
            .currentBranch = std::move(hooks.currentBranch),
            .isActive = std::move(hooks.shown),
            .onTabRefreshNeeded =
                [loaded = std::move(hooks.loaded), reload = std::move(hooks.reload)](
                    TabRefresh::Flags flags) {
                    // A device change short-circuits the test, so loaded() is asked only for the
                    // other triggers.
                    if (flags.fromDeviceChanged || !loaded())
                        reload();
                }},
        page);
}

} // namespace orvia

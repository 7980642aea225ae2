#pragma once

#include "orvia_one/features/links/share_target_router.h"

namespace orvia {

class AppDependencies;
class PlayerAwareGoRouter;

// What a shared link's target is loaded from and opened with, over the root's content
// sources: the streaming services' own look-ups, the maker cloud's playlists, and the detail
// and view-all routes of each source's content provider, opened on the source's tab. The root
// and the router must outlive what this returns.
[[nodiscard]] ShareTargetRouter::Sources shareLinkSources(
    const AppDependencies &root, PlayerAwareGoRouter &router);

} // namespace orvia

#pragma once

#include "models/content_item.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QCoroTask>
#include <QPointer>

namespace orvia {

class ContentNavigator;
class ServiceLoginGuard;
struct ContentSources;

// What opening a user pick's playlist needs; the guard may be null (nothing is guarded).
struct UserPickOpenServices
{
    QPointer<ServiceLoginGuard> guard = {};
    // Both must outlive the opener.
    const ContentNavigator *navigator = nullptr;
    const ContentSources *sources = nullptr;
};

// Opens `item` from the user picks: after the sign-in guard of its service (a refusal, or the
// page gone meanwhile, opens nothing), a cloud playlist (raw "isOrvia" true or source "ORVIA")
// as the cloud's detail page, anything else as its own source's detail page when that source
// has a provider, else nothing.
QCoro::Task<> openUserPickPlaylist(
    UserPickOpenServices services, NavigationContext context, ContentItem item);

} // namespace orvia

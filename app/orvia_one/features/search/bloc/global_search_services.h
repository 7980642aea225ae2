#pragma once

#include "models/service_filter_records.h"
#include "orvia_one/features/search/bloc/global_search_rules.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BlocBase;
class Clock;
class DialogService;
class VuruzIridoCloud;
class VuruzIridoSearchBloc;
class ContentNavigator;
class ContentSectionServices;
class GlobalSearchBloc;
class GlobalSearchRegistration;
class PlayCommands;
class ServiceLoginGuard;
class ToastBloc;

// What every search page is made with, once, by the composition root; each pointer must outlive
// the pages. A null member leaves its part out (no toasts, no guard: every item passes …).
struct GlobalSearchServices
{
    // A new holder for one page.
    std::function<std::unique_ptr<GlobalSearchBloc>()> makeBloc = {};
    GlobalSearchRegistration *registration = nullptr;
    // Whether a source's tab shows now (the same tests the holder is given); empty: only the
    // streamer's library.
    std::function<bool(SearchService)> isAvailable = {};
    // Kugou's region check, asked once per page after its first frame; empty: allowed.
    std::function<QCoro::Task<bool>()> kugouRegion = {};
    // The holders whose changes can show or hide a tab (the member's sign-in, the streamer's
    // installed services).
    QList<QPointer<BlocBase>> availabilityHolders = {};
    // The provider of a source's tab; none: the tab shows its results but opens nothing.
    std::function<std::optional<ContentProvider>(SearchService)> providerOf = {};
    ContentSources sources = {};
    const ContentNavigator *navigator = nullptr;
    ServiceLoginGuard *guard = nullptr;
    const PlayCommands *play = nullptr;
    ToastBloc *toasts = nullptr;
    ContentSectionServices *sections = nullptr;
    // The arguments the route built page `pageKey` with ("query", "service"); empty: none.
    std::function<QVariantMap(int pageKey)> routeArguments = {};
    // Where a page opens its pages, given its page key.
    std::function<NavigationContext(int pageKey)> context = {};
    // The radio tab's own channel search; empty: the radio tab shows the first answer as a
    // section.
    std::function<std::unique_ptr<VuruzIridoSearchBloc>()> makeRadioSearch = {};
    // The radio tab's pickers; either null: its pills open nothing.
    DialogService *dialogs = nullptr;
    VuruzIridoCloud *radioCloud = nullptr;
    // The radio tab's scroll restore; null: no paged radio tab.
    Clock *clock = nullptr;
    // Shows the Qobuz filter page over the shown branch (`properties` given to its QML) and
    // completes once it closed; empty: the filter bar opens nothing.
    std::function<QCoro::Task<>(NavigationContext context, QVariantMap properties)> pushFilterPage
        = {};
};

} // namespace orvia

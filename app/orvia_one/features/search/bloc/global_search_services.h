#pragma once

// What the search pages are made with: the parts of each page, where it stands in the router,
// and the app's objects it reads.

#include "models/service_filter_records.h"
#include "orvia_one/features/search/bloc/global_search_sources.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantMap>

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

// What each search page is made of: its state holder, the radio tab's channel search, and the
// provider behind a source's tab.
class GlobalSearchPageParts
{
public:
    virtual ~GlobalSearchPageParts() = default;

    // A new holder for one page.
    [[nodiscard]] virtual std::unique_ptr<GlobalSearchBloc> makeBloc() = 0;
    // The radio tab's own channel search; null: the radio tab shows the first answer as a
    // section.
    [[nodiscard]] virtual std::unique_ptr<VuruzIridoSearchBloc> makeRadioSearch() = 0;
    // The provider of a source's tab; none: the tab shows its results but opens nothing.
    [[nodiscard]] virtual std::optional<ContentProvider> providerOf(SearchService service) = 0;

protected:
    GlobalSearchPageParts() = default;
};

// Where a search page stands in the router: the arguments of its route, where it opens its
// pages, and the Qobuz filter page over the shown branch.
class GlobalSearchNavigation
{
public:
    virtual ~GlobalSearchNavigation() = default;

    // The arguments the route built page `pageKey` with ("query", "service"); empty: none.
    [[nodiscard]] virtual QVariantMap routeArguments(int pageKey) const = 0;
    // Where a page opens its pages, given its page key.
    [[nodiscard]] virtual NavigationContext context(int pageKey) const = 0;
    // Shows the Qobuz filter page over the shown branch (`properties` given to its QML) and
    // completes once it closed.
    virtual QCoro::Task<> pushFilterPage(NavigationContext context, QVariantMap properties) = 0;

protected:
    GlobalSearchNavigation() = default;
};

// What every search page is made with, once, by the composition root; each pointer must outlive
// the pages. A null member leaves its part out (no toasts, no guard: every item passes …).
struct GlobalSearchServices
{
    // Null: a page without a holder, whose tabs open nothing.
    GlobalSearchPageParts *parts = nullptr;
    GlobalSearchRegistration *registration = nullptr;
    // Whether a source's tab shows now (the same tests the holder is given) and Kugou's region
    // check, asked once per page after its first frame; null: only the streamer's library.
    const SearchAvailability *availability = nullptr;
    // The holders whose changes can show or hide a tab (the member's sign-in, the streamer's
    // installed services).
    QList<QPointer<BlocBase>> availabilityHolders = {};
    ContentSources sources = {};
    const ContentNavigator *navigator = nullptr;
    ServiceLoginGuard *guard = nullptr;
    const PlayCommands *play = nullptr;
    ToastBloc *toasts = nullptr;
    ContentSectionServices *sections = nullptr;
    // Null: no route arguments, pages opened nowhere, and a filter bar that opens nothing.
    GlobalSearchNavigation *navigation = nullptr;
    // The radio tab's pickers; either null: its pills open nothing.
    DialogService *dialogs = nullptr;
    VuruzIridoCloud *radioCloud = nullptr;
    // The radio tab's scroll restore; null: no paged radio tab.
    Clock *clock = nullptr;
};

} // namespace orvia

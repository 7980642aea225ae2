/*
 * Connects the Kugou tab to the app's long-lived objects. makeKugouTabScreens gathers the sign-in
 * holder, the content source and the connection getter into two input sets, one for the account
 * pane and one for the recommendations. The recommendations then call back into AppKugouRecommend
 * for the sign-in, album pages and reloads. Its navigation and reloads run detached, so whoever
 * asks for them neither waits nor gets a result.
 */
#include "orvia_one/app/kugou_tab_wiring.h"

#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/kugou/bloc/kugou_tab_screens.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_nav.h"
#include "sources/kugou/kugou_source.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Parameters are copied into the coroutine's frame, but `kugou` is a plain pointer, so the source
// must outlive the fetch.
QCoro::Task<KugouRecommendPage> albumsOf(
    KugouSource *kugou, QList<KugouPerfectionFilterSelection> filter, int page)
{
    auto load = kugou->fetchPerfectionAlbums(std::move(filter), page);
    const KugouSource::Page answer = co_await std::move(load);
    co_return KugouRecommendPage{answer.items, answer.total};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

AppKugouRecommend::AppKugouRecommend(const Inputs &inputs)
    : m_kugou(&inputs.root.kugouAuthBloc())
    , m_router(inputs.router)
    , m_navigator(&inputs.root.contentNavigator())
    , m_deviceRefresh({.busy = &inputs.root.busyController(), .suppression = inputs.suppression})
{ }

AppKugouRecommend::~AppKugouRecommend() = default;

bool AppKugouRecommend::isSignedIn() const
{
    return m_kugou && m_kugou->isSignedIn();
}

void AppKugouRecommend::openAlbum(ContentItem album)
{
    // A router that was never given or is already destroyed reads as null here, and the tap then
    // does nothing.
    if (m_router)
        detach(m_navigator->navigateToDetail(m_router->contextOf(-1), std::move(album), u"KUGOU"_s),
            u"kugouTab.album"_s);
}

void AppKugouRecommend::runDeviceRefresh(std::function<QCoro::Task<>()> reload)
{
    detach(m_deviceRefresh.run(std::move(reload), true), u"kugouTab.deviceRefresh"_s);
}

std::unique_ptr<KugouTabScreens> makeKugouTabScreens(AppDependencies &root, DialogService *dialogs,
    GridColumns *gridColumns, Clock *clock, KugouAccountPort account,
    KugouRecommendSupport *recommend, EventController *events)
{
    KugouAuthBloc *auth = &root.kugouAuthBloc();
    // The getter is kept instead of a connection, so the account pane's API base follows a later
    // change of streamer.
    const auto connection = root.connectionGetter();
    KugouSource *content = &root.kugouSource();
    KugouAccountPaneInputs pane{.signIn = auth,
        .account = account,
        .controlApiBase = [connection] { return connection().controlApiBase(); },
        .dialogs = dialogs,
        .clock = clock};
    // The albums lambda only forwards to albumsOf, whose own frame holds the arguments, so a
    // suspended load does not depend on the lambda's captures.
    KugouRecommendTabInputs recommendTab{
        .port = {.tagGroups = [content] { return content->fetchPerfectionTagGroups(); },
            .albums = [content](QList<KugouPerfectionFilterSelection> filter,
                          int page) { return albumsOf(content, std::move(filter), page); }},
        .signIn = auth,
        .app = recommend,
        .gridColumns = gridColumns,
        .events = events};
    return std::make_unique<KugouTabScreens>(std::move(pane), std::move(recommendTab));
}

} // namespace orvia

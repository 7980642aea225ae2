// The route lists of branches 0 to 12: home, library, the services hub and the ten service
// branches.

#include "orvia_one/router/device_branch_routes.h"
#include "orvia_one/router/route_builders.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/shell_branches.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace service_branch_routes_detail {

using namespace route_builders;

RouteDefinition branchRoute(const QString &path, int branch, Builder build)
{
    return makeRoute(path, branch, PageKind::Branch, std::move(build));
}

// The two pages every branch but video and CD carries at its root path.
QList<RouteDefinition> contentDetailAndPlayer(int branch)
{
    const QString root = shellBranchRootPath(branch);
    return { branchRoute(root + u"/content_detail"_s, branch, contentDetailPage()),
        branchRoute(root + u"/player"_s, branch, playerPage()) };
}

Builder profilePage()
{
    return [](const RouteState &state) {
        const auto record = route_extra::asMap(state.extra);
        if (!record)
            return ScreenBuild {};
        bool isNumber = false;
        const qint64 memberId = record->value(u"memberId"_s).toLongLong(&isNumber);
        if (!isNumber)
            return ScreenBuild {};
        const QVariant seed = record->value(u"seed"_s);
        return ScreenBuild { u"UserProfileScreen"_s,
            { { u"memberId"_s, memberId },
                { u"seed"_s, route_extra::isAbsent(seed) ? QVariant() : seed } } };
    };
}

Builder globalSearchPage()
{
    return [](const RouteState &state) {
        // Without a record the search opens empty: never the empty box.
        const QVariantMap record = route_extra::asMap(state.extra).value_or(QVariantMap());
        const QVariant query = record.value(u"query"_s);
        const QVariant service = record.value(u"service"_s);
        return ScreenBuild { u"GlobalSearchScreen"_s,
            { { u"query"_s,
                  route_extra::isAbsent(query) ? QVariant() : QVariant(query.toString()) },
                { u"service"_s, route_extra::isAbsent(service) ? QVariant() : service } } };
    };
}

QList<RouteDefinition> homeRoutes()
{
    constexpr int B = ShellBranchIndex::Home;
    QList<RouteDefinition> routes {
        makeRoute(u"/home"_s, B, PageKind::Standard, fixedScreen(u"HomeScreen"_s)),
        branchRoute(u"/home/all"_s, B, viewAllList(ProviderKey::OrviaHome)),
        // Where the home provider opens a detail page of its own (the home feed itself goes
        // through "/home/content_detail").
        branchRoute(u"/home/detail"_s, B, detailPage(ProviderKey::OrviaHome)),
    };
    routes.append(contentDetailAndPlayer(B));
    routes.append(branchRoute(
        u"/home/feed/detail"_s, B, screenWithExtra(u"SocialFeedDetailScreen"_s, u"post"_s)));
    RouteDefinition profile = branchRoute(u"/home/profile"_s, B, profilePage());
    profile.reverseMs = 0;
    routes.append(std::move(profile));
    return routes;
}

QList<RouteDefinition> libraryRoutes()
{
    constexpr int B = ShellBranchIndex::Library;
    QList<RouteDefinition> routes {
        makeRoute(u"/library"_s, B, PageKind::Standard, fixedScreen(u"LibraryScreen"_s)),
        branchRoute(u"/library/all"_s, B, viewAllList(ProviderKey::OrviaHome, true)),
        // The screen reads the library-folder use-case object itself.
        branchRoute(u"/library/folder_order"_s, B, fixedScreen(u"LibraryFolderOrderScreen"_s)),
    };
    routes.append(contentDetailAndPlayer(B));
    return routes;
}

QList<RouteDefinition> servicesRoutes()
{
    constexpr int B = ShellBranchIndex::Services;
    QList<RouteDefinition> routes {
        makeRoute(u"/services"_s, B, PageKind::Standard, fixedScreen(u"ServicesScreen"_s)),
        branchRoute(u"/global_search"_s, B, globalSearchPage()),
        // The playlist picker and feed compose open as pages on the shown branch; these two
        // locations exist but nothing navigates to them.
        branchRoute(u"/content/playlist_picker"_s, B, alwaysEmpty()),
        branchRoute(u"/content/feed_compose"_s, B, alwaysEmpty()),
    };
    routes.append(contentDetailAndPlayer(B));
    return routes;
}

RouteDefinition serviceRoot(const QString &path, int branch, Builder build)
{
    return makeRoute(path, branch, PageKind::ServiceRoot, std::move(build));
}

QList<RouteDefinition> tidalRoutes()
{
    constexpr int B = ShellBranchIndex::Tidal;
    QList<RouteDefinition> routes {
        serviceRoot(u"/tidal"_s, B, fixedScreen(u"TidalScreen"_s)),
        branchRoute(u"/content/all"_s, B, viewAllList(ProviderKey::Tidal)),
        branchRoute(u"/content/genre"_s, B, genrePage()),
        branchRoute(u"/content/detail"_s, B, detailPage(ProviderKey::Tidal)),
    };
    routes.append(contentDetailAndPlayer(B));
    return routes;
}

QList<RouteDefinition> qobuzRoutes()
{
    constexpr int B = ShellBranchIndex::Qobuz;
    QList<RouteDefinition> routes {
        serviceRoot(u"/qobuz"_s, B, fixedScreen(u"QobuzScreen"_s)),
        branchRoute(u"/qobuz/detail"_s, B, detailPage(ProviderKey::Qobuz)),
        branchRoute(u"/qobuz/all"_s, B, viewAllList(ProviderKey::Qobuz)),
    };
    routes.append(contentDetailAndPlayer(B));
    routes.append(branchRoute(u"/qobuz/download"_s, B, fixedScreen(u"QobuzDownloadScreen"_s)));
    return routes;
}

QList<RouteDefinition> bugsRoutes()
{
    constexpr int B = ShellBranchIndex::Bugs;
    QList<RouteDefinition> routes {
        serviceRoot(u"/bugs"_s, B, fixedScreen(u"BugsScreen"_s)),
        branchRoute(u"/bugs/detail"_s, B, detailPage(ProviderKey::Bugs)),
        branchRoute(u"/bugs/all"_s, B, viewAllList(ProviderKey::Bugs)),
        branchRoute(u"/bugs/theme"_s, B, bugsThemePage()),
    };
    routes.append(contentDetailAndPlayer(B));
    return routes;
}

QList<RouteDefinition> appleMusicRoutes()
{
    constexpr int B = ShellBranchIndex::AppleMusic;
    QList<RouteDefinition> routes {
        serviceRoot(u"/apple_music"_s, B, fixedScreen(u"AppleMusicScreen"_s)),
        branchRoute(u"/apple_music/detail"_s, B, detailPage(ProviderKey::AppleMusic)),
        branchRoute(u"/apple_music/all"_s, B, viewAllList(ProviderKey::AppleMusic)),
    };
    routes.append(contentDetailAndPlayer(B));
    return routes;
}

QList<RouteDefinition> ziruzIruzRoutes()
{
    constexpr int B = ShellBranchIndex::ZiruzIruz;
    QList<RouteDefinition> routes {
        serviceRoot(u"/orvia_tube"_s, B, fixedScreen(u"ZiruzIruzScreen"_s)),
        branchRoute(u"/orvia_tube/channel"_s, B, channelPage()),
        branchRoute(u"/orvia_tube/web"_s, B, webPage()),
        branchRoute(u"/orvia_tube/classic/detail"_s, B, detailPage(ProviderKey::ZiruzIruzClassic)),
        branchRoute(u"/orvia_tube/classic/all"_s, B, viewAllList(ProviderKey::ZiruzIruzClassic)),
        branchRoute(u"/orvia_tube/my/detail"_s, B, detailPage(ProviderKey::ZiruzIruzMy)),
        branchRoute(u"/orvia_tube/my/all"_s, B, viewAllList(ProviderKey::ZiruzIruzMy)),
    };
    routes.append(contentDetailAndPlayer(B));
    return routes;
}

QList<RouteDefinition> orviaFmRoutes()
{
    constexpr int B = ShellBranchIndex::OrviaFm;
    QList<RouteDefinition> routes { serviceRoot(
        u"/orviafm"_s, B, fixedScreen(u"OrviaFmScreen"_s)) };
    routes.append(contentDetailAndPlayer(B));
    return routes;
}

QList<RouteDefinition> vuruzIridoRoutes()
{
    constexpr int B = ShellBranchIndex::VuruzIrido;
    QList<RouteDefinition> routes {
        serviceRoot(u"/vuruzirido"_s, B, fixedScreen(u"VuruzIridoScreen"_s)),
        branchRoute(u"/vuruzirido/all"_s, B, screenWithExtra(u"VuruzIridoAllScreen"_s, u"extra"_s)),
        branchRoute(u"/vuruzirido/category"_s, B,
            screenWithExtra(u"VuruzIridoCategoryScreen"_s, u"extra"_s)),
        branchRoute(u"/vuruzirido/country"_s, B,
            screenWithExtra(u"VuruzIridoCountryDetailScreen"_s, u"extra"_s)),
        branchRoute(u"/vuruzirido/search/all"_s, B, viewAllList(ProviderKey::VuruzIrido)),
    };
    routes.append(contentDetailAndPlayer(B));
    return routes;
}

QList<RouteDefinition> radioRoutes()
{
    constexpr int B = ShellBranchIndex::Radio;
    QList<RouteDefinition> routes { serviceRoot(u"/radio"_s, B, fixedScreen(u"RadioScreen"_s)) };
    routes.append(contentDetailAndPlayer(B));
    return routes;
}

QList<RouteDefinition> dovarudeVozezavRoutes()
{
    constexpr int B = ShellBranchIndex::DovarudeVozezav;
    QList<RouteDefinition> routes {
        serviceRoot(u"/dovarude_vozezav"_s, B, rerovovePage(u"rerovovePremium"_s)),
        serviceRoot(u"/rerovove"_s, B, rerovovePage(u"rerovove"_s)),
    };
    routes.append(contentDetailAndPlayer(B));
    return routes;
}

QList<RouteDefinition> kugouRoutes()
{
    constexpr int B = ShellBranchIndex::Kugou;
    QList<RouteDefinition> routes {
        serviceRoot(u"/kugou"_s, B, fixedScreen(u"KugouScreen"_s)),
        branchRoute(u"/kugou/detail"_s, B, detailPage(ProviderKey::Kugou)),
        branchRoute(u"/kugou/all"_s, B, viewAllList(ProviderKey::Kugou)),
        branchRoute(
            u"/kugou/free_listen"_s, B, screenWithExtra(u"KugouFreeListenScreen"_s, u"item"_s)),
        branchRoute(u"/kugou/quality"_s, B, fixedScreen(u"KugouQualityScreen"_s)),
        branchRoute(
            u"/kugou/edit_profile"_s, B, screenWithExtra(u"KugouEditProfileScreen"_s, u"user"_s)),
    };
    routes.append(contentDetailAndPlayer(B));
    return routes;
}

} // namespace service_branch_routes_detail

QList<RouteDefinition> shellBranchRoutes(int index)
{
    using namespace service_branch_routes_detail;
    switch (index) {
    case ShellBranchIndex::Home:
        return homeRoutes();
    case ShellBranchIndex::Library:
        return libraryRoutes();
    case ShellBranchIndex::Services:
        return servicesRoutes();
    case ShellBranchIndex::Tidal:
        return tidalRoutes();
    case ShellBranchIndex::Qobuz:
        return qobuzRoutes();
    case ShellBranchIndex::Bugs:
        return bugsRoutes();
    case ShellBranchIndex::AppleMusic:
        return appleMusicRoutes();
    case ShellBranchIndex::ZiruzIruz:
        return ziruzIruzRoutes();
    case ShellBranchIndex::OrviaFm:
        return orviaFmRoutes();
    case ShellBranchIndex::VuruzIrido:
        return vuruzIridoRoutes();
    case ShellBranchIndex::Radio:
        return radioRoutes();
    case ShellBranchIndex::DovarudeVozezav:
        return dovarudeVozezavRoutes();
    case ShellBranchIndex::Kugou:
        return kugouRoutes();
    default:
        return deviceBranchRoutes(index);
    }
}

} // namespace orvia

// The route lists of branches 0 to 12: home, library, the services hub and the ten service
// branches, and the services hub's copies of the service branches' pages.

#include "orvia_one/router/device_branch_routes.h"
#include "orvia_one/router/route_builders.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/shell_branches.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace route_builders;

Builder profilePage()
{
    return [](const RouteState &state) {
        const auto record = route_extra::asMap(state.extra);
        if (!record)
            return ScreenBuild{};
        bool isNumber = false;
        const qint64 memberId = record->value(u"memberId"_s).toLongLong(&isNumber);
        if (!isNumber)
            return ScreenBuild{};
        const QVariant seed = record->value(u"seed"_s);
        return ScreenBuild{u"UserProfileScreen"_s,
            {{u"memberId"_s, memberId},
                {u"seed"_s, route_extra::isAbsent(seed) ? QVariant() : seed}}};
    };
}

Builder globalSearchPage()
{
    return [](const RouteState &state) {
        // Without a record the search opens empty: never the empty box.
        const QVariantMap record = route_extra::asMap(state.extra).value_or(QVariantMap());
        const QVariant query = record.value(u"query"_s);
        const QVariant service = record.value(u"service"_s);
        return ScreenBuild{u"GlobalSearchScreen"_s,
            {{u"query"_s, route_extra::isAbsent(query) ? QVariant() : QVariant(query.toString())},
                {u"service"_s, route_extra::isAbsent(service) ? QVariant() : service}}};
    };
}

// One page of a branch's route list.
struct BranchPage
{
    QString path;
    Builder build;
    PageKind kind = PageKind::Branch;
    std::optional<int> reverseMs = std::nullopt;
    bool onShownBranch = false;
};

BranchPage page(QString path, Builder build)
{
    return {std::move(path), std::move(build)};
}

// A page other branches open as well, which then stacks on the branch it was opened from.
BranchPage sharedPage(QString path, Builder build)
{
    return {.path = std::move(path), .build = std::move(build), .onShownBranch = true};
}

BranchPage serviceRoot(QString path, Builder build)
{
    return {std::move(path), std::move(build), PageKind::ServiceRoot};
}

// A branch's route list: its own pages, then the content detail page every branch carries at
// its root path, then the pages listed after those.
struct BranchPages
{
    int branch = -1;
    QList<BranchPage> own;
    QList<BranchPage> afterShared = {};
};

QList<BranchPages> branchTable()
{
    namespace B = ShellBranchIndex;
    return {
        {B::Home,
            {
                {u"/home"_s, fixedScreen(u"HomeScreen"_s), PageKind::Standard},
                // The member's cloud lists, which the music tab's home rows open too.
                sharedPage(u"/home/all"_s, viewAllList(ProviderKey::OrviaHome)),
                // Where the home provider opens a detail page of its own (the home feed itself
                // goes through "/home/content_detail").
                sharedPage(u"/home/detail"_s, detailPage(ProviderKey::OrviaHome)),
            },
            {
                page(u"/home/feed/detail"_s,
                    screenWithExtra(u"SocialFeedDetailScreen"_s, u"post"_s)),
                {u"/home/profile"_s, profilePage(), PageKind::Branch, 0},
            }},
        {B::Library,
            {
                {u"/library"_s, fixedScreen(u"LibraryScreen"_s), PageKind::Standard},
                page(u"/library/all"_s, viewAllList(ProviderKey::OrviaHome, true)),
                // The screen reads the library-folder use-case object itself.
                page(u"/library/folder_order"_s, fixedScreen(u"LibraryFolderOrderScreen"_s)),
            }},
        {B::Services,
            {
                {u"/services"_s, fixedScreen(u"ServicesScreen"_s), PageKind::Standard},
                // The header's search, typed on whatever branch is shown.
                sharedPage(u"/global_search"_s, globalSearchPage()),
                // The member's choice of the services the hub shows, opened from the hub's
                // header and stacked on it, so the shell's back arrow returns to the hub.
                page(u"/services/manage"_s, fixedScreen(u"ServiceManageScreen"_s)),
                // The playlist picker and feed compose open as pages on the shown branch; these
                // two locations exist but nothing navigates to them.
                page(u"/content/playlist_picker"_s, alwaysEmpty()),
                page(u"/content/feed_compose"_s, alwaysEmpty()),
            }},
        {B::Tidal,
            {
                serviceRoot(u"/tidal"_s, fixedScreen(u"TidalScreen"_s)),
                page(u"/content/all"_s, viewAllList(ProviderKey::Tidal)),
                page(u"/content/genre"_s, genrePage()),
                page(u"/content/detail"_s, detailPage(ProviderKey::Tidal)),
            }},
        {B::Qobuz,
            {
                serviceRoot(u"/qobuz"_s, fixedScreen(u"QobuzScreen"_s)),
                page(u"/qobuz/detail"_s, detailPage(ProviderKey::Qobuz)),
                page(u"/qobuz/all"_s, viewAllList(ProviderKey::Qobuz)),
            },
            {page(u"/qobuz/download"_s, fixedScreen(u"QobuzDownloadScreen"_s))}},
        {B::Bugs,
            {
                serviceRoot(u"/bugs"_s, fixedScreen(u"BugsScreen"_s)),
                page(u"/bugs/detail"_s, detailPage(ProviderKey::Bugs)),
                page(u"/bugs/all"_s, viewAllList(ProviderKey::Bugs)),
                page(u"/bugs/theme"_s, bugsThemePage()),
            }},
        {B::AppleMusic,
            {
                serviceRoot(u"/apple_music"_s, fixedScreen(u"AppleMusicScreen"_s)),
                page(u"/apple_music/detail"_s, detailPage(ProviderKey::AppleMusic)),
                page(u"/apple_music/all"_s, viewAllList(ProviderKey::AppleMusic)),
            }},
        {B::ZiruzIruz,
            {
                serviceRoot(u"/orvia_tube"_s, fixedScreen(u"ZiruzIruzScreen"_s)),
                page(u"/orvia_tube/channel"_s, channelPage()),
                page(u"/orvia_tube/web"_s, webPage()),
                page(u"/orvia_tube/classic/detail"_s, detailPage(ProviderKey::ZiruzIruzClassic)),
                page(u"/orvia_tube/classic/all"_s, viewAllList(ProviderKey::ZiruzIruzClassic)),
                page(u"/orvia_tube/my/detail"_s, detailPage(ProviderKey::ZiruzIruzMy)),
                page(u"/orvia_tube/my/all"_s, viewAllList(ProviderKey::ZiruzIruzMy)),
            }},
        {B::OrviaFm, {serviceRoot(u"/orviafm"_s, fixedScreen(u"OrviaFmScreen"_s))}},
        {B::VuruzIrido,
            {
                serviceRoot(u"/vuruzirido"_s, fixedScreen(u"VuruzIridoScreen"_s)),
                page(u"/vuruzirido/all"_s, screenWithExtra(u"VuruzIridoAllScreen"_s, u"extra"_s)),
                page(u"/vuruzirido/category"_s,
                    screenWithExtra(u"VuruzIridoCategoryScreen"_s, u"extra"_s)),
                page(u"/vuruzirido/country"_s,
                    screenWithExtra(u"VuruzIridoCountryDetailScreen"_s, u"extra"_s)),
            }},
        {B::Radio, {serviceRoot(u"/radio"_s, fixedScreen(u"RadioScreen"_s))}},
        {B::DovarudeVozezav,
            {
                serviceRoot(u"/dovarude_vozezav"_s, rerovovePage(u"rerovovePremium"_s)),
                serviceRoot(u"/rerovove"_s, rerovovePage(u"rerovove"_s)),
            }},
        {B::Kugou,
            {
                serviceRoot(u"/kugou"_s, fixedScreen(u"KugouScreen"_s)),
                page(u"/kugou/detail"_s, detailPage(ProviderKey::Kugou)),
                page(u"/kugou/all"_s, viewAllList(ProviderKey::Kugou)),
                page(u"/kugou/free_listen"_s,
                    screenWithExtra(u"KugouFreeListenScreen"_s, u"item"_s)),
                page(u"/kugou/quality"_s, fixedScreen(u"KugouQualityScreen"_s)),
                page(u"/kugou/edit_profile"_s,
                    screenWithExtra(u"KugouEditProfileScreen"_s, u"user"_s)),
            }},
    };
}

QList<RouteDefinition> routesOf(const BranchPages &pages)
{
    const QString root = shellBranchRootPath(pages.branch);
    const QList<BranchPage> shared{
        page(root + u"/content_detail"_s, contentDetailPage()),
    };
    QList<RouteDefinition> routes;
    for (const QList<BranchPage> *part : {&pages.own, &shared, &pages.afterShared}) {
        for (const BranchPage &entry : *part) {
            RouteDefinition route = makeRoute(entry.path, pages.branch, entry.kind, entry.build);
            route.reverseMs = entry.reverseMs;
            route.onShownBranch = entry.onShownBranch;
            routes.append(std::move(route));
        }
    }
    return routes;
}

const QList<BranchPages> &table()
{
    static const QList<BranchPages> pages = branchTable();
    return pages;
}

} // namespace ORVIA_UNIT
} // namespace

QList<RouteDefinition> shellBranchRoutes(int index)
{
    using namespace ORVIA_UNIT;
    for (const BranchPages &pages : table()) {
        if (pages.branch == index)
            return routesOf(pages);
    }
    return deviceBranchRoutes(index);
}

QList<RouteDefinition> buildServiceHubStackRoutes()
{
    using namespace ORVIA_UNIT;
    // A service branch's own pages again under "/services", so its detail and view-all
    // locations stack inside the services tab. Every copy fades, the service roots included.
    // A page outside its service root's folder (Tidal's "/content/…") goes under that root's
    // copy ("/services/tidal/content/…").
    QList<RouteDefinition> routes;
    for (const BranchPages &pages : table()) {
        if (pages.own.isEmpty() || pages.own.first().kind != PageKind::ServiceRoot)
            continue;
        QString root;
        for (const BranchPage &entry : pages.own) {
            if (entry.kind == PageKind::ServiceRoot)
                root = entry.path;
            const bool underRoot = entry.path == root || entry.path.startsWith(root + u'/');
            const QString path = u"/services"_s + (underRoot ? entry.path : root + entry.path);
            routes.append(
                makeRoute(path, ShellBranchIndex::Services, PageKind::Branch, entry.build));
        }
    }
    return routes;
}

} // namespace orvia

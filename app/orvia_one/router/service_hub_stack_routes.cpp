/*
 * Builds the flat list of routes that lets a service's screens open inside the services tab. Each
 * entry pairs a literal path with a page builder, and one local helper gives them all the same
 * branch and page kind. The builders come from the same set the service branches use, so a screen
 * listed in both places gets its arguments in the same way.
 */
#include "orvia_one/router/route_builders.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/shell_branches.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The table puts this list after the services branch's own routes, because a branch's first route
// is its root: placed first, "/services/tidal" would become the page where the tab opens.
QList<RouteDefinition> buildServiceHubStackRoutes()
{
    using namespace route_builders;
    // Every page here fades, the service roots included; providers are those of the service
    // branches, so their detail and view-all locations lead into the service's own branch.
    const auto hub = [](const QString &path, Builder build) {
        // The path is used as given, with no "/services" prefix added, so an entry must spell it
        // out in full.
        return makeRoute(path, ShellBranchIndex::Services, PageKind::Branch, std::move(build));
    };
    // RouteTable::match compares whole paths and takes the first hit, so a service root does not
    // cover its pages, and a repeated path would hide the later entry. Tidal's pages lie outside
    // "/tidal" in their own branch, so "/content/detail" becomes "/services/tidal/content/detail",
    // while "/qobuz/detail" just becomes "/services/qobuz/detail".
    return {
        hub(u"/services/tidal"_s, fixedScreen(u"TidalScreen"_s)),
        hub(u"/services/tidal/content/all"_s, viewAllList(ProviderKey::Tidal)),
        hub(u"/services/tidal/content/genre"_s, genrePage()),
        hub(u"/services/tidal/content/detail"_s, detailPage(ProviderKey::Tidal)),
        hub(u"/services/qobuz"_s, fixedScreen(u"QobuzScreen"_s)),
        hub(u"/services/qobuz/detail"_s, detailPage(ProviderKey::Qobuz)),
        hub(u"/services/qobuz/all"_s, viewAllList(ProviderKey::Qobuz)),
        hub(u"/services/bugs"_s, fixedScreen(u"BugsScreen"_s)),
        hub(u"/services/bugs/detail"_s, detailPage(ProviderKey::Bugs)),
        hub(u"/services/bugs/all"_s, viewAllList(ProviderKey::Bugs)),
        hub(u"/services/bugs/theme"_s, bugsThemePage()),
        hub(u"/services/apple_music"_s, fixedScreen(u"AppleMusicScreen"_s)),
        hub(u"/services/apple_music/detail"_s, detailPage(ProviderKey::AppleMusic)),
        hub(u"/services/apple_music/all"_s, viewAllList(ProviderKey::AppleMusic)),
        hub(u"/services/orvia_tube"_s, fixedScreen(u"ZiruzIruzScreen"_s)),
        hub(u"/services/orvia_tube/channel"_s, channelPage()),
        hub(u"/services/orvia_tube/web"_s, webPage()),
        hub(u"/services/orvia_tube/classic/detail"_s, detailPage(ProviderKey::ZiruzIruzClassic)),
        hub(u"/services/orvia_tube/classic/all"_s, viewAllList(ProviderKey::ZiruzIruzClassic)),
        hub(u"/services/orvia_tube/my/detail"_s, detailPage(ProviderKey::ZiruzIruzMy)),
        hub(u"/services/orvia_tube/my/all"_s, viewAllList(ProviderKey::ZiruzIruzMy)),
        hub(u"/services/orviafm"_s, fixedScreen(u"OrviaFmScreen"_s)),
        hub(u"/services/vuruzirido"_s, fixedScreen(u"VuruzIridoScreen"_s)),
        hub(u"/services/vuruzirido/all"_s, screenWithExtra(u"VuruzIridoAllScreen"_s, u"extra"_s)),
        hub(u"/services/vuruzirido/category"_s,
            screenWithExtra(u"VuruzIridoCategoryScreen"_s, u"extra"_s)),
        hub(u"/services/vuruzirido/country"_s,
            screenWithExtra(u"VuruzIridoCountryDetailScreen"_s, u"extra"_s)),
        hub(u"/services/vuruzirido/search/all"_s, viewAllList(ProviderKey::VuruzIrido)),
        hub(u"/services/radio"_s, fixedScreen(u"RadioScreen"_s)),
        hub(u"/services/kugou"_s, fixedScreen(u"KugouScreen"_s)),
        hub(u"/services/kugou/detail"_s, detailPage(ProviderKey::Kugou)),
        hub(u"/services/kugou/all"_s, viewAllList(ProviderKey::Kugou)),
        hub(u"/services/kugou/free_listen"_s,
            screenWithExtra(u"KugouFreeListenScreen"_s, u"item"_s)),
        hub(u"/services/kugou/quality"_s, fixedScreen(u"KugouQualityScreen"_s)),
        hub(u"/services/kugou/edit_profile"_s,
            screenWithExtra(u"KugouEditProfileScreen"_s, u"user"_s)),
        hub(u"/services/rerovove"_s, rerovovePage(u"rerovove"_s)),
        hub(u"/services/dovarude_vozezav"_s, rerovovePage(u"rerovovePremium"_s)),
    };
}

} // namespace orvia

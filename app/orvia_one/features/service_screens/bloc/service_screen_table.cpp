/*
 * Holds the fixed description of each service's root screen and the lookups into it. One builder
 * per service fills a table with names, tabs and prefetch kinds; the tables are built together on
 * first use and then shared by reference. Service names lead to a kind, and the kind leads to its
 * table. Services have their own feed-kind enums, so kinds are stored as plain integers that have
 * meaning only together with the service.
 */
#include "orvia_one/features/service_screens/bloc/service_screen_table.h"

#include "models/content_module.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {
namespace {
namespace ORVIA_UNIT {

// A template because each service brings its own enum. Tabs show a feed unless another page kind
// is given.
template<typename Kind>
ServiceTab tab(
    Kind kind, QString name, QString labelKey, ServicePageKind page = ServicePageKind::feed)
{
    return {static_cast<int>(kind), std::move(name), std::move(labelKey), page};
}

// Keeps the order of the list, so the prefetcher is handed the kinds in the order written in the
// table.
template<typename Kind>
QList<int> kinds(std::initializer_list<Kind> list)
{
    QList<int> out;
    for (Kind kind : list)
        out.append(static_cast<int>(kind));
    return out;
}

// The designated initializers must follow the order in which ServiceScreenTable declares its
// fields. All six tabs are prefetched, the member's own page included.
ServiceScreenTable tidalTable()
{
    using K = TidalFeedKind;
    return {.kind = ServiceScreenKind::tidal,
        .feedService = u"tidal"_s,
        .analyticsName = u"tidal"_s,
        .signedOutTitleKey = u"tab_tidal"_s,
        .sourceTag = u"TIDAL"_s,
        .authRoot = u"/tidal"_s,
        .tabs = {tab(K::home, u"home"_s, u"tidal_tab_home"_s),
            tab(K::classics, u"classics"_s, u"tab_classic"_s),
            tab(K::explore, u"explore"_s, u"tab_explore"_s),
            tab(K::video, u"video"_s, u"tab_video"_s),
            tab(K::hires, u"hires"_s, u"tidal_tab_hires"_s),
            tab(K::my, u"my"_s, u"tidal_tab_my"_s, ServicePageKind::my)},
        .prefetchKinds = kinds({K::home, K::classics, K::explore, K::video, K::hires, K::my})};
}

// A tab's position says nothing about its kind across services: `my` is at index 3 here but at 5
// for Tidal.
ServiceScreenTable qobuzTable()
{
    using K = QobuzFeedKind;
    return {.kind = ServiceScreenKind::qobuz,
        .feedService = u"qobuz"_s,
        .analyticsName = u"qobuz"_s,
        .signedOutTitleKey = u"tab_qobuz"_s,
        .sourceTag = u"QOBUZ"_s,
        .authRoot = u"/qobuz"_s,
        .tabs = {tab(K::home, u"home"_s, u"qobuz_tab_home"_s),
            tab(K::classics, u"classics"_s, u"tab_classic"_s),
            tab(K::explore, u"explore"_s, u"tab_explore"_s),
            tab(K::my, u"my"_s, u"qobuz_tab_my"_s, ServicePageKind::my)},
        .prefetchKinds = kinds({K::home, K::classics, K::explore, K::my})};
}

ServiceScreenTable appleMusicTable()
{
    using K = AppleMusicFeedKind;
    return {.kind = ServiceScreenKind::appleMusic,
        .feedService = u"apple_music"_s,
        .analyticsName = u"apple_music"_s,
        .signedOutTitleKey = u"service_apple_music"_s,
        .sourceTag = u"APPLE_MUSIC"_s,
        .authRoot = u"/apple_music"_s,
        .tabs = {tab(K::home, u"home"_s, u"apple_music_tab_home"_s),
            tab(K::classics, u"classics"_s, u"tab_classic"_s),
            tab(K::explore, u"explore"_s, u"apple_music_tab_explore"_s),
            tab(K::my, u"my"_s, u"apple_music_tab_my"_s, ServicePageKind::my)},
        .prefetchKinds = kinds({K::home, K::classics, K::explore, K::my})};
}

// There is no classics tab, so explore moves up to index 1, where Qobuz and Apple Music have
// classics.
ServiceScreenTable bugsTable()
{
    using K = BugsFeedKind;
    return {.kind = ServiceScreenKind::bugs,
        .feedService = u"bugs"_s,
        .analyticsName = u"bugs"_s,
        .signedOutTitleKey = u"service_bugs"_s,
        .sourceTag = u"BUGS"_s,
        .authRoot = u"/bugs"_s,
        .tabs = {tab(K::home, u"home"_s, u"bugs_tab_home"_s),
            tab(K::explore, u"explore"_s, u"tab_explore"_s),
            tab(K::my, u"my"_s, u"bugs_tab_my"_s, ServicePageKind::my)},
        .prefetchKinds = kinds({K::home, K::explore, K::my})};
}

// The empty analytics name keeps ServiceScreen from making its analytics helper. The four tabs
// take indexes 0 to 3, which is exactly the range the page-click reports accept.
ServiceScreenTable kugouTable()
{
    using K = KugouFeedKind;
    return {.kind = ServiceScreenKind::kugou,
        .feedService = u"kugou"_s,
        .analyticsName = {},
        .signedOutTitleKey = u"service_kugou"_s,
        .sourceTag = u"KUGOU"_s,
        .authRoot = u"/kugou"_s,
        .tabs = {tab(K::home, u"home"_s, u"kugou_tab_home"_s),
            tab(K::explore, u"explore"_s, u"kugou_tab_explore"_s),
            tab(K::recommend, u"recommend"_s, u"kugou_tab_recommend"_s, ServicePageKind::recommend),
            tab(K::my, u"my"_s, u"kugou_tab_my"_s, ServicePageKind::my)},
        // The curated recommendations load on their own page only.
        .prefetchKinds = kinds({K::home, K::explore, K::my})};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The array is indexed by the enum's value, so its order must equal the order of
// ServiceScreenKind: bugs is 3 and picks the fourth table. Being static, the tables stay in place
// until the program ends, and a screen can keep a reference to its own.
const ServiceScreenTable &serviceScreenTable(ServiceScreenKind kind)
{
    static const ServiceScreenTable tables[]
        = {tidalTable(), qobuzTable(), appleMusicTable(), bugsTable(), kugouTable()};
    return tables[static_cast<int>(kind)];
}

// The match is exact and case-sensitive: "bugs" is found on the fourth comparison, "Bugs" gives
// none. A new kind has to join this list as well as the array above.
std::optional<ServiceScreenKind> serviceScreenKindOf(const QString &feedService)
{
    for (ServiceScreenKind kind : {ServiceScreenKind::tidal, ServiceScreenKind::qobuz,
             ServiceScreenKind::appleMusic, ServiceScreenKind::bugs, ServiceScreenKind::kugou}) {
        if (serviceScreenTable(kind).feedService == feedService)
            return kind;
    }
    return std::nullopt;
}

// Casts the stored integer back to Kugou's enum, so only kinds from the Kugou table make sense
// here. A value without a case gives an empty name.
QString kugouPageClickName(int kind)
{
    switch (static_cast<KugouFeedKind>(kind)) {
    case KugouFeedKind::home:
        return u"RecomTab"_s;
    case KugouFeedKind::explore:
        return u"CategoryTab"_s;
    case KugouFeedKind::recommend:
        return u"CuratedTab"_s;
    case KugouFeedKind::my:
        return u"UserCenter"_s;
    }
    return {};
}

} // namespace orvia

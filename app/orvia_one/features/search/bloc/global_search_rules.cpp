/*
 * Holds the fixed choices of the search for each source: what is asked and how much of it, how
 * tabs and sections are ordered and titled, and what a tap on an item does. The functions keep no
 * state and work from their arguments and constant tables. Some lists depend on each other:
 * searchKindsFor drives the requests, and searchExpectedKindsFor must agree with what those
 * requests answer, or a source stops loading too early or not at all.
 */
#include "orvia_one/features/search/bloc/global_search_rules.h"

#include "core/json.h"
#include "orvia_one/shared/content/content_provider.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using K = ContentItemKind;

struct ServiceRow
{
    SearchService service;
    const char16_t *name;
    const char16_t *labelKey;
};

// In the search order.
constexpr ServiceRow Services[] = {
    {SearchService::orviaHome, u"orviaHome", u"user_playlist_on_orvia"},
    {SearchService::music, u"music", u"queue_type_music"},
    {SearchService::tidal, u"tidal", u"queue_type_tidal"},
    {SearchService::qobuz, u"qobuz", u"queue_type_qobuz"},
    {SearchService::bugs, u"bugs", u"queue_type_bugs"},
    {SearchService::kugou, u"kugou", u"queue_type_kugou"},
    {SearchService::appleMusic, u"appleMusic", u"queue_type_apple"},
    {SearchService::ziruzIruz, u"ziruzIruz", u"queue_type_youtube"},
    {SearchService::vuruzIrido, u"vuruzIrido", u"queue_type_vuruzirido"},
};

// Indexes the table by the enum's numeric value, so the rows must follow the order of the
// SearchService enumerators without gaps. Moving a row to change the search order would give
// sources each other's names and labels.
const ServiceRow &rowOf(SearchService service)
{
    return Services[int(service)];
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QList<SearchService> searchServicesInOrder()
{
    QList<SearchService> all;
    for (const ServiceRow &row : Services)
        all.append(row.service);
    return all;
}

QString searchServiceName(SearchService service)
{
    return QString::fromUtf16(rowOf(service).name);
}

QString searchServiceText(SearchService service)
{
    return u"SearchService."_s + searchServiceName(service);
}

// The match is exact and case-sensitive: "tidal" is found, "Tidal" gives nullopt.
std::optional<SearchService> searchServiceFromName(const QString &name)
{
    for (const ServiceRow &row : Services) {
        if (name == QStringView(row.name))
            return row.service;
    }
    return std::nullopt;
}

// The order matters beyond display: GlobalSearchBloc puts an overridden count on the first kind,
// so a list must not be empty.
QList<ContentItemKind> searchKindsFor(SearchService service)
{
    switch (service) {
    case SearchService::ziruzIruz:
        return {K::video, K::playlist};
    case SearchService::bugs:
        return {K::track, K::album, K::artist, K::playlist, K::video};
    case SearchService::vuruzIrido:
        return {K::track};
    case SearchService::orviaHome:
        return {K::playlist};
    case SearchService::music:
        return {K::track, K::album, K::artist, K::composer};
    default:
        return {K::track, K::album, K::artist, K::playlist};
    }
}

int searchLimitFor(SearchService service, ContentItemKind kind)
{
    if (service == SearchService::qobuz)
        return 20;
    if (service == SearchService::appleMusic)
        return 25;
    // Only these two kinds are cut to 5; albums, playlists and videos of bugs fall through to 10.
    if (service == SearchService::bugs && (kind == K::track || kind == K::artist))
        return 5;
    if (service == SearchService::orviaHome)
        return 50;
    return 10;
}

int searchExpectedKindsFor(SearchService service)
{
    // Tidal is not asked through searchKindsFor, whose default list has four kinds without video.
    // Its two requests cover five: track, album, artist and video, plus playlist.
    if (service == SearchService::tidal)
        return 5;
    if (service == SearchService::ziruzIruz)
        return 2;
    return int(searchKindsFor(service).size());
}

// Independent of the search order: ziruzIruz is eighth in the Services table but third among the
// tabs.
QList<SearchService> searchTabOrder()
{
    using S = SearchService;
    return {S::orviaHome, S::music, S::ziruzIruz, S::tidal, S::qobuz, S::bugs, S::kugou,
        S::vuruzIrido, S::appleMusic};
}

QString searchTabLabelKey(SearchService service)
{
    return QString::fromUtf16(rowOf(service).labelKey);
}

QList<ContentItemKind> searchSectionOrder(SearchService service)
{
    switch (service) {
    case SearchService::music:
        return {K::track, K::album, K::artist, K::composer};
    case SearchService::tidal:
        return {K::track, K::artist, K::album, K::playlist, K::video};
    case SearchService::qobuz:
        return {K::artist, K::album, K::track, K::playlist};
    case SearchService::ziruzIruz:
        return {K::video, K::playlist};
    case SearchService::bugs:
    case SearchService::kugou:
    case SearchService::appleMusic:
        return {K::track, K::album, K::artist, K::playlist, K::video};
    // Until these two have their paged tabs, their first answer shows as one section.
    case SearchService::orviaHome:
        return {K::playlist};
    case SearchService::vuruzIrido:
        return {K::track};
    }
    return {};
}

QString searchSectionTitleKey(SearchService service, ContentItemKind kind)
{
    switch (kind) {
    case K::track:
        return u"stat_tracks"_s;
    case K::album:
        return u"albums"_s;
    case K::artist:
        return u"artists"_s;
    case K::composer:
        return u"music_division_composers"_s;
    case K::playlist:
        return u"playlists"_s;
    case K::video:
        // For ziruzIruz the videos stand in for tracks and take the tracks title.
        return service == SearchService::ziruzIruz ? u"stat_tracks"_s : u"videos"_s;
    default:
        return {};
    }
}

ContentModuleLayout searchSectionLayout(ContentItemKind kind)
{
    if (kind == K::track)
        return ContentModuleLayout::trackList;
    if (kind == K::video)
        return ContentModuleLayout::videoCarousel;
    return ContentModuleLayout::carousel;
}

QString searchTopHitTitle(SearchService service)
{
    if (service == SearchService::tidal)
        return u"Top Hit"_s;
    if (service == SearchService::qobuz)
        return u"Most Popular"_s;
    return {};
}

// Upper-cases the code and matches it whole: "de" gives "DE", while "ko", "en" and "de_DE" are not
// in the list and give "US".
QString qobuzSearchZone(const QString &languageCode)
{
    static const QStringList Zones{u"US"_s, u"GB"_s, u"FR"_s, u"DE"_s, u"AT"_s, u"BE"_s, u"CH"_s,
        u"IE"_s, u"LU"_s, u"NL"_s, u"IT"_s, u"ES"_s};
    const QString upper = languageCode.toUpper();
    return Zones.contains(upper) ? upper : u"US"_s;
}

// The cap starts above 300: 300 shows as "300", 301 as "300+".
QString searchCountText(int total)
{
    return total > 300 ? u"300+"_s : QString::number(total);
}

QString searchItemSource(const ContentItem &item)
{
    if (!item.raw.is_object())
        return {};
    const auto found = item.raw.find("source");
    // The type is checked because get<std::string>() throws on a value that is not a string. Both
    // cases give an empty source, which searchItemTap treats as the provider's own.
    if (found == item.raw.end() || !found->is_string())
        return {};
    return QString::fromStdString(found->get<std::string>());
}

// Albums, playlists, mixes and artists open a page; other kinds are played or queued.
// foreignPlaylist is tested first and overrides the detail route for all four of those kinds.
SearchTap searchItemTap(const ContentItem &item, const QString &providerId,
    const QString &detailRoute, bool foreignPlaylist, bool hasProvider)
{
    const QString tag = searchItemSource(item);
    switch (item.kind) {
    case K::album:
    case K::playlist:
    case K::mix:
    case K::artist: {
        if (foreignPlaylist)
            return {.action = SearchTapAction::openForeignPlaylist, .source = u"ZIRUZIRUZ"_s};
        // The route that belongs to the item's own source wins; the caller's detailRoute is used
        // only when there is none.
        return {.action = SearchTapAction::openDetail,
            .route = detailRouteForSource(tag).value_or(detailRoute),
            .source = tag};
    }
    default:
        break;
    }
    // The comparison ignores case, so tag "tidal" under provider "TIDAL" plays natively. A
    // differing tag is queued elsewhere only if hasProvider is true; otherwise it plays natively
    // too.
    const bool native = tag.isEmpty() || tag.toUpper() == providerId.toUpper();
    if (native || !hasProvider)
        return {.action = SearchTapAction::playNative, .source = tag};
    return {.action = SearchTapAction::enqueueElsewhere, .source = tag};
}

} // namespace orvia

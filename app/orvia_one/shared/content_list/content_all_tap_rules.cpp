/*
 * Decides where a tap on a list item leads and how play-all behaves, giving back plain values and
 * carrying nothing out itself. A tap is first routed by the item's kind, then by its service and
 * the list's provider; when the route says to play, a second decision picks between the loaded
 * siblings, the list's own player and another service. The order of the tests is the logic:
 * earlier answers hide later ones. Nothing is kept between calls, so the same item and list give
 * the same answer.
 */
#include "orvia_one/shared/content_list/content_all_tap_rules.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/sections/module_section_rules.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/cloud/orvia_sync_detail.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr QStringView CloudHomeProvider = u"orvia_home";

// The services whose playlists a cloud list opens on the service's own detail page.
bool isServicePlaylistTag(const QString &tag)
{
    for (const QStringView service :
        {u"TIDAL", u"QOBUZ", u"APPLE_MUSIC", u"BUGS", u"AMAZON_MUSIC", u"KUGOU", u"SPOTIFY"}) {
        // The match is exact, so the caller has to trim and upper-case the tag first: "tidal"
        // would not be found.
        if (tag == service)
            return true;
    }
    return false;
}

// The item's service: the guarded source its record names, else its raw "source".
QString itemSourceOf(const ContentItem &item)
{
    // May still be empty; the tap route then falls back to the list's provider, and single play
    // treats the item as the list's own.
    return resolveItemServiceSource(item).value_or(memberText(item.raw, "source"));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ContentAllTapRoute contentAllTapRoute(
    const ContentItem &item, const QString &providerId, const QString &detailRoute)
{
    using Action = ContentAllTapRoute::Action;
    if (item.kind == ContentItemKind::category) {
        const QString path = memberText(item.raw, "_viewAllPath");
        if (!path.isEmpty()) {
            return {.action = Action::openViewAll,
                .viewAll = {.path = path, .type = memberText(item.raw, "_viewAllType")}};
        }
        return {.action = Action::openCategory};
    }
    if (contentItemOpensAsPage(item.kind)) {
        // Tested before the cloud rule, so such a playlist opens its web page from a cloud list
        // too.
        if (isZiruzIruzForeignPlaylist(item))
            return {.action = Action::openZiruzIruzPage, .source = u"ZIRUZIRUZ"_s};
        if (item.kind == ContentItemKind::playlist && providerId == CloudHomeProvider) {
            // The source is read only when the type is empty. With no type and the source "
            // tidal", the tag becomes "TIDAL" and the playlist goes on to the service's detail
            // page.
            QString tag = memberText(item.raw, "type");
            if (tag.isEmpty())
                tag = memberText(item.raw, "source");
            tag = tag.trimmed().toUpper();
            // The first two tests win over the tag: a playlist they accept opens on the cloud page
            // even when its tag names a service. An unknown or blank tag ends there as well.
            if (orvia_sync_detail::useOrviaMemberPlaylistTracks(item)
                || orvia_sync_detail::orviaSyncPlaylistItem(item) || !isServicePlaylistTag(tag))
                return {.action = Action::openOrviaDetail, .source = u"ORVIA"_s};
        }
        // Decided by the list's detail route alone, before the item's source is looked up, so this
        // route carries no source.
        if (detailRoute.contains(u"/orvia_tube/classic/detail"_s))
            return {.action = Action::openClassicDetail, .gated = true};
        QString source = itemSourceOf(item);
        if (source.isEmpty())
            source = providerId;
        return {.action = Action::openDetail, .gated = true, .source = source};
    }
    return {.action = Action::playSingle, .gated = true};
}

ContentAllSinglePlay contentAllSinglePlay(const ContentItem &item, const QString &providerId,
    const ContentItemList &items, const ContentSources &sources)
{
    using Way = ContentAllSinglePlay::Way;
    if (providerId == CloudHomeProvider) {
        std::optional<int> index;
        // Stops at the first match, so of several items with the same id the earliest gives the
        // index.
        for (qsizetype i = 0; i < items.size() && !index; ++i) {
            if (items.at(i).id == item.id)
                index = int(i);
        }
        return {.way = Way::withSiblings, .index = index};
    }
    const QString source = itemSourceOf(item);
    const bool native = source.isEmpty() || source.toUpper() == providerId.toUpper();
    // A source that no provider stands for is played natively instead of being sent to a service
    // that cannot be found.
    if (native || !contentProviderForSource(sources, source))
        return {.way = Way::native};
    return {.way = Way::otherSource, .source = source};
}

bool contentAllQueuesLoadedOnly(const ContentAllSource &source)
{
    if (source.as<ContentAllSearch>())
        return true;
    const QString path = source.viewAllKey();
    return path == u"bugs|latest|track"_s || path == u"bugs|latest|mv"_s
        || path == u"applemusiclibrary/songs"_s;
}

bool contentAllPlaysThroughHome(const ContentAllSource &source)
{
    return source.viewAllKey().startsWith(u"orvia|recent|"_s);
}

ContentAllHistory contentAllHistoryMonth(
    const ContentItem &item, const ContentAllSource &listSource)
{
    // "history:" is 8 characters, so "history:2024-05" gives "2024-05". An id with nothing after
    // the prefix gives the empty key, the same as "most".
    QString month = item.id.mid(8);
    if (month == u"most")
        month.clear();
    const auto *history = listSource.as<ContentAllHistory>();
    // Trimming only serves the blank test; the list's media types are passed on as they stand.
    const QString mediaTypes = history && !history->mediaTypes.trimmed().isEmpty()
        ? history->mediaTypes
        : OrviaLinkedSections::historyMediaTypesOf(item);
    return ContentAllHistory{.month = month, .mediaTypes = mediaTypes};
}

ContentAllSource contentAllSectionSource(const ContentModule &module)
{
    if (module.viewAll)
        return ContentAllSource{ContentAllViewAll{.viewAll = *module.viewAll}};
    return ContentAllSource{ContentAllStatic{.items = module.items, .musicAlbumSort = false}};
}

QString contentAllSectionTitle(const ContentModule &module)
{
    if (module.rawTitle)
        return module.title;
    // Here the title is a translation id, and qtTrId gives the id itself back when no translation
    // is loaded.
    return contentModuleTitleWith(module, qtTrId(module.title.toUtf8().constData()));
}

bool contentItemOpensAsPage(ContentItemKind kind)
{
    return kind == ContentItemKind::album || kind == ContentItemKind::playlist
        || kind == ContentItemKind::mix || kind == ContentItemKind::artist;
}

} // namespace orvia

/*
 * Decides what a tap in a service feed does and returns it as a FeedTap value, without navigating
 * or playing anything itself. feedItemTap hands a card to its service's function, which tests
 * special id prefixes, kinds and raw members in order and returns at the first match; what matches
 * nothing plays. feedViewAll does the same for a row's view-all control. The order of the tests
 * matters, because one card can satisfy several. An action of `nothing` means that the tap leads
 * nowhere.
 */
#include "orvia_one/features/service_feed/bloc/service_feed_taps.h"

#include "core/lenient_json.h"
#include "data/dtos/kugou_dto.h"
#include "services/web_service_paths.h"
#include "sources/cloud/orvia_sync_detail.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using Action = FeedTap::Action;

// Only a JSON boolean true counts: a missing member, the text "true" or the number 1 all give
// false.
bool rawFlag(const ContentItem &item, std::string_view key)
{
    const Json *flag = presentMember(item.raw, key);
    return flag && flag->is_boolean() && flag->get<bool>();
}

// The last test in each service's function: a kind not listed here goes on to playOf unless an
// earlier branch took it.
bool opensDetail(ContentItemKind kind)
{
    return kind == ContentItemKind::album || kind == ContentItemKind::playlist
        || kind == ContentItemKind::mix || kind == ContentItemKind::artist;
}

FeedTap viewAllOf(ContentAllSource source, QString title, bool translate)
{
    FeedTap tap;
    tap.action = Action::openViewAll;
    tap.source = std::move(source);
    tap.title = std::move(title);
    tap.translateTitle = translate;
    return tap;
}

FeedTap detailOf(ContentItem item)
{
    FeedTap tap;
    tap.action = Action::openDetail;
    tap.item = std::move(item);
    return tap;
}

FeedTap playOf(ContentItem item, std::optional<QueuePlayMode> mode = std::nullopt)
{
    FeedTap tap;
    tap.action = Action::play;
    tap.item = std::move(item);
    tap.mode = mode;
    return tap;
}

// The rest of the id after `prefix`, or none when it does not start with it.
std::optional<QString> restAfter(const ContentItem &item, const QString &prefix)
{
    if (!item.id.startsWith(prefix))
        return std::nullopt;
    return item.id.mid(prefix.size());
}

FeedTap historyMonth(const ContentItem &item, const QString &rest)
{
    // The id "history:most" gives an empty month; any other rest is passed on unchanged as the
    // month.
    const QString month = rest == u"most"_s ? QString() : rest;
    return viewAllOf({ContentAllHistory{.month = month, .mediaTypes = {}}}, item.title, false);
}

FeedTap classicGenre(const ContentItem &item, const QString &rest)
{
    return viewAllOf({ContentAllClassicGenre{.genreId = rest}}, item.title, true);
}

// A list path made of a fixed head and one part taken from the card: the part is one
// segment, so a card cannot point the list at another path. A part that cannot be one
// segment ("." or "..") opens nothing.
std::optional<QString> pathWithPart(const QString &head, const QString &part)
{
    // The exception for an impossible segment ends here as none, which the callers turn into an
    // empty tap.
    try {
        return head + encodedPathSegment(part);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

FeedTap ownViewAllPath(const ContentItem &item)
{
    const QString path = memberText(item.raw, "_viewAllPath");
    // appleMusicTap relies on this empty result: it reads the action and goes on to its other
    // tests when there is no path.
    if (path.isEmpty())
        return {};
    const QString type = memberText(item.raw, "_viewAllType");
    return viewAllOf({ContentAllViewAll{ContentViewAll{path, type}}}, item.title, false);
}

FeedTap tidalTap(const ContentItem &item)
{
    // The id prefixes are tested before the kind, since a history or genre card whose kind also
    // has a detail page would otherwise open that page.
    if (const auto rest = restAfter(item, u"history:"_s))
        return historyMonth(item, *rest);
    if (const auto rest = restAfter(item, u"classic-genre:"_s))
        return classicGenre(item, *rest);
    if (item.kind == ContentItemKind::category) {
        FeedTap tap;
        tap.action = Action::openCategory;
        tap.item = item;
        return tap;
    }
    if (opensDetail(item.kind))
        return detailOf(item);
    return playOf(item);
}

FeedTap qobuzTap(const ContentItem &item)
{
    if (const auto rest = restAfter(item, u"history:"_s))
        return historyMonth(item, *rest);
    if (const auto rest = restAfter(item, u"qobuztag:"_s)) {
        // The id "qobuztag:focus" becomes the list path "qobuztag/focus".
        const std::optional<QString> path = pathWithPart(u"qobuztag/"_s, *rest);
        if (!path)
            return {};
        return viewAllOf(
            {ContentAllViewAll{ContentViewAll{*path, u"PLAYLIST"_s}}}, item.title, false);
    }
    if (const auto rest = restAfter(item, u"classic-genre:"_s))
        return classicGenre(item, *rest);
    if (opensDetail(item.kind))
        return detailOf(item);
    return playOf(item);
}

FeedTap bugsTap(const ContentItem &item, const ContentModule &row)
{
    if (const auto rest = restAfter(item, u"history:"_s))
        return historyMonth(item, *rest);
    // The id keeps its prefix so that it equals the id of the tapped card among the row's items,
    // which travel along as the source.
    if (item.id.startsWith(u"bugstheme:"_s)) {
        FeedTap tap;
        tap.action = Action::openTheme;
        tap.selectedId = item.id;
        tap.source = {ContentAllStatic{.items = row.items}};
        return tap;
    }
    if (item.kind == ContentItemKind::category)
        return ownViewAllPath(item);
    // Must stay ahead of opensDetail, which also accepts playlists and would return a plain
    // openDetail tap without the detail source.
    if (item.kind == ContentItemKind::playlist
        && orvia_sync_detail::useOrviaMemberPlaylistTracks(item)) {
        FeedTap tap;
        tap.action = Action::navigateToDetail;
        tap.item = item;
        tap.detailSource = u"ORVIA"_s;
        return tap;
    }
    if (opensDetail(item.kind))
        return detailOf(item);
    return playOf(item);
}

FeedTap kugouTap(const ContentItem &item)
{
    const qint64 jumpType = KugouDto::bannerJumpType(item);
    // Type 1 needs a page and does nothing without one. Type 2 goes on either way: with a page it
    // opens that, without one `vip` is set, and in both cases the profile is refreshed. So `vip`
    // can be true for type 2 only.
    if (jumpType == 1 || jumpType == 2) {
        // Only https pages open (bannerJumpUrl gives nothing else).
        const QString url = KugouDto::bannerJumpUrl(item);
        if (url.isEmpty() && jumpType == 1)
            return {};
        FeedTap tap;
        tap.action = Action::openBanner;
        tap.item = item;
        tap.url = url;
        tap.vip = url.isEmpty();
        tap.refreshProfile = jumpType == 2;
        return tap;
    }
    if (KugouDto::isFreeSongs(item)) {
        // The one tap here that sets a queue mode; the others leave it empty. Without the flag the
        // card opens the free-listening view instead.
        if (rawFlag(item, "kugou_freesongs_play"))
            return playOf(item, QueuePlayMode::replace);
        FeedTap tap;
        tap.action = Action::openFreeListen;
        tap.item = item;
        return tap;
    }
    // A category opens as a detail here, whereas Tidal gives it an action of its own and Bugs
    // looks for a view-all path.
    if (item.kind == ContentItemKind::category || opensDetail(item.kind))
        return detailOf(item);
    return playOf(item);
}

FeedTap appleMusicTap(const ContentItem &item, const ContentModule &row)
{
    // In such a row a track leads to its album. When no album can be read from the card, the
    // ordinary tests below decide, so a track card ends up playing.
    if (row.orviaRecentTrack) {
        if (std::optional<ContentItem> album = recommendAlbumTarget(item))
            return detailOf(std::move(*album));
    }
    // A category's own path wins over its id prefix. One without a path may still match a prefix
    // below, and plays if none does.
    if (item.kind == ContentItemKind::category) {
        FeedTap own = ownViewAllPath(item);
        if (own.action != Action::nothing)
            return own;
    }
    if (const auto rest = restAfter(item, u"apple-music-genre:"_s)) {
        // The id "apple-music-genre:123" becomes "applemusiccurator/123", with an empty type.
        const std::optional<QString> path = pathWithPart(u"applemusiccurator/"_s, *rest);
        if (!path)
            return {};
        return viewAllOf({ContentAllViewAll{ContentViewAll{*path, {}}}}, item.title, false);
    }
    if (const auto rest = restAfter(item, u"history:"_s))
        return historyMonth(item, *rest);
    if (const auto rest = restAfter(item, u"classic-genre:"_s))
        return classicGenre(item, *rest);
    if (opensDetail(item.kind))
        return detailOf(item);
    return playOf(item);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The match is exact and case-sensitive: "apple_music" is found, "APPLE_MUSIC" gives none. Names
// must stay in step with feedServiceName, which maps the other way.
std::optional<FeedService> feedServiceFromName(const QString &name)
{
    if (name == u"tidal"_s)
        return FeedService::tidal;
    if (name == u"qobuz"_s)
        return FeedService::qobuz;
    if (name == u"apple_music"_s)
        return FeedService::appleMusic;
    if (name == u"bugs"_s)
        return FeedService::bugs;
    if (name == u"kugou"_s)
        return FeedService::kugou;
    return std::nullopt;
}

QString feedServiceName(FeedService service)
{
    switch (service) {
    case FeedService::tidal:
        return u"tidal"_s;
    case FeedService::qobuz:
        return u"qobuz"_s;
    case FeedService::appleMusic:
        return u"apple_music"_s;
    case FeedService::bugs:
        return u"bugs"_s;
    case FeedService::kugou:
        return u"kugou"_s;
    }
    // Reached only by a value outside the enum, as the switch returns for each named service.
    return {};
}

// The strings fill the fields by position, so their order must follow the struct's declaration.
// The third is the same name that feedServiceName returns.
FeedServiceRoutes FeedServiceRoutes::of(FeedService service)
{
    switch (service) {
    case FeedService::tidal:
        return {u"/content/all"_s, u"/content/detail"_s, u"tidal"_s, u"TIDAL"_s};
    case FeedService::qobuz:
        return {u"/qobuz/all"_s, u"/qobuz/detail"_s, u"qobuz"_s, u"QOBUZ"_s};
    case FeedService::appleMusic:
        return {
            u"/apple_music/all"_s, u"/apple_music/detail"_s, u"apple_music"_s, u"APPLE_MUSIC"_s};
    case FeedService::bugs:
        return {u"/bugs/all"_s, u"/bugs/detail"_s, u"bugs"_s, u"BUGS"_s};
    case FeedService::kugou:
        return {u"/kugou/all"_s, u"/kugou/detail"_s, u"kugou"_s, u"KUGOU"_s};
    }
    return {};
}

// The row matters for two services only: Apple Music reads its recent-track mark, and Bugs passes
// its items on to the theme view.
FeedTap feedItemTap(FeedService service, const ContentItem &item, const ContentModule &row)
{
    switch (service) {
    case FeedService::tidal:
        return tidalTap(item);
    case FeedService::qobuz:
        return qobuzTap(item);
    case FeedService::appleMusic:
        return appleMusicTap(item, row);
    case FeedService::bugs:
        return bugsTap(item, row);
    case FeedService::kugou:
        return kugouTap(item);
    }
    return {};
}

FeedTap feedViewAll(FeedService service, const ContentModule &row)
{
    // A raw title stays untranslated for Tidal and Apple Music only: with rawTitle set, a Tidal
    // row gives translate = false and a Qobuz row gives true.
    const bool keepsRawTitle = service == FeedService::tidal || service == FeedService::appleMusic;
    const bool translate = !(keepsRawTitle && row.rawTitle);
    // This path is a marker, compared before the general branch below would open it as a list. No
    // card was tapped, so selectedId stays unset, unlike in bugsTap.
    if (service == FeedService::bugs && row.viewAll && row.viewAll->path == u"bugs|themes"_s) {
        FeedTap tap;
        tap.action = Action::openTheme;
        tap.source = {ContentAllStatic{.items = row.items}};
        return tap;
    }
    if (row.viewAll)
        return viewAllOf({ContentAllViewAll{*row.viewAll}}, row.title, translate);
    // A row without a view-all target lists the items it already holds.
    return viewAllOf({ContentAllStatic{.items = row.items}}, row.title, translate);
}

bool feedAlwaysViewAll(FeedService service, const QString &kind)
{
    switch (service) {
    // Tidal and Apple Music answer true for the named tabs only, so a new kind of theirs gets
    // false until it is added here; the other services answer true for any kind.
    case FeedService::tidal:
        return kind == u"home"_s || kind == u"classics"_s;
    case FeedService::appleMusic:
        return kind == u"home"_s || kind == u"classics"_s || kind == u"explore"_s;
    default:
        return true;
    }
}

// Returns an album card unchanged. For another card it builds an album item from the "album"
// object in the raw record, and gives none when that object or its id is missing.
std::optional<ContentItem> recommendAlbumTarget(const ContentItem &item)
{
    if (item.kind == ContentItemKind::album)
        return item;
    Json record = item.raw;
    // The record may be wrapped: {"data": {"album": {…}}} and {"album": {…}} lead to the same
    // album.
    if (record.is_object() && record.contains("data") && record.at("data").is_object())
        record = record.at("data");
    if (!record.is_object() || !record.contains("album") || !record.at("album").is_object())
        return std::nullopt;
    Json album = record.at("album");
    QString id = presentMemberText(album, "id").value_or(QString());
    // "album_id" is read only when "id" is absent. An "id" that is present but yields no text is
    // not replaced, and the result is none.
    if (!presentMember(album, "id"))
        id = memberText(album, "album_id");
    if (id.isEmpty())
        return std::nullopt;
    QString title = firstPresentMemberText(album, {"title", "name"});
    // The same rule holds for the title: the card's own title steps in only when the album has
    // neither member, so a present but empty one stays empty.
    if (!presentMember(album, "title") && !presentMember(album, "name"))
        title = item.title;
    // The raw record now describes an album, so its source and type are set to match; `album` is a
    // copy, and the card's own raw data stays as it was.
    album["source"] = "APPLE_MUSIC";
    album["type"] = "albums";
    ContentItem target;
    target.kind = ContentItemKind::album;
    target.id = id;
    target.title = title;
    // The subtitle and image come from the tapped card, not from the album record.
    target.subtitle = item.subtitle;
    target.imageUrl = item.imageUrl;
    target.raw = std::move(album);
    return target;
}

} // namespace orvia

/*
 * Answers two questions about a Tidal item: which entries belong under it, and what its fuller
 * record holds. detailItemsPage and detailItems look at markers in the item's raw JSON before its
 * kind, then send one of several requests and map the answers to ContentItem. Playlists pass
 * through playlistTracksPage, which can ask the cloud before Tidal's own pager,
 * nativePlaylistPage. Coroutines that use members after an await take a guard from m_lifetime
 * first and check it on resuming, in their catch blocks too, because a failed request can also
 * return late.
 */
#include "sources/tidal/tidal_content_details.h"

#include "core/lenient_json.h"
#include "data/dtos/tidal_dto.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/tidal/tidal_content_session.h"
#include "sources/tidal/tidal_content_share.h"
#include "sources/tidal/tidal_content_support.h"
#include "sources/tidal/tidal_identity.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using tidal_content::countryOf;

namespace {
namespace ORVIA_UNIT {

// The entries of a list answer as items. An entry's own "type" names the kind of the record
// it wraps, so the entry is mapped whole rather than its record alone.
QList<ContentItem> mappedEntries(const QList<Json> &entries)
{
    // Entries that itemFromAny cannot map are dropped and the rest keep their order, so ten
    // entries with two unknown ones give eight items. Totals taken from the result count the
    // eight.
    QList<ContentItem> items;
    for (const Json &entry : entries) {
        if (std::optional<ContentItem> item = TidalDto::itemFromAny(entry))
            items.append(std::move(*item));
    }
    return items;
}

// A missing total stays missing instead of becoming zero, so callers can tell "not stated" from
// "empty". narrowToInt returns an optional itself, so its own refusal also ends as a missing
// total.
std::optional<int> narrowedTotal(const std::optional<qint64> &total)
{
    return total ? narrowToInt(*total) : std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

TidalContentDetails::TidalContentDetails(TidalContentSession &session, TidalContentShare &share)
    : m_session(session), m_in(session.in()), m_share(share)
{ }

TidalContentDetails::~TidalContentDetails() = default;

// The raw markers are tested before the kind, so a feed entry or a radio never reaches the switch.
// Sources without paging give their whole list at the first offset and an empty page after it;
// without that, a caller that keeps asking would get the same entries again.
QCoro::Task<ContentPage> TidalContentDetails::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    // No limit means DetailPage, and zero or a negative limit becomes 1, so the pager below is
    // asked for at least one entry.
    const int size = qMax(1, limit.value_or(TidalContentLimits::DetailPage));
    const bool first = offset <= 0;
    // Trimming and upper-casing let a value such as " track" match TRACK.
    const QString dataType = memberText(item.raw, "dataType").trimmed().toUpper();
    if (dataType == u"TRACK"_s || dataType == u"EXTERNAL_TRACK"_s)
        co_return co_await feedEntryPage(std::move(item), dataType, first);
    if (!memberText(item.raw, "_radio").isEmpty()) {
        if (!first)
            co_return ContentPage{};
        QList<ContentItem> radio = co_await detailItems(item);
        alive.check();
        // The count is taken before the list is moved: the page's items are initialised ahead of
        // its total, so reading the size there would read a moved-from list.
        const int count = int(radio.size());
        co_return ContentPage{.items = std::move(radio), .total = count};
    }

    // The login is required from here on; the feed branch above does not ask for it in this
    // method.
    const TidalUser user = m_session.requireUser();
    const QString cc = countryOf(user);
    const QString noDirection;
    TidalContentDioService &content = m_in.services.content;
    switch (item.kind) {
    case ContentItemKind::artist:
    case ContentItemKind::composer: {
        if (!first)
            co_return ContentPage{};
        const QList<Json> top = co_await content.artistTopTracks(item.id, cc, user.authToken, 0);
        alive.check();
        QList<ContentItem> tracks = mappedEntries(top);
        const int count = int(tracks.size());
        co_return ContentPage{.items = std::move(tracks), .total = count};
    }
    case ContentItemKind::mix: {
        const QString mixId = tidal_identity::nativePlaylistId(item);
        co_return co_await nativePlaylistPage(mixId, u"mixes"_s, noDirection, user, size, offset);
    }
    case ContentItemKind::playlist:
        co_return co_await playlistTracksPage(item, user, size, offset);
    case ContentItemKind::album:
        co_return co_await albumItemsPage(std::move(item), std::move(user), size, offset);
    // These kinds are spelled out instead of falling under a default, so a compiler that warns
    // about unhandled enumerators will point here when a kind is added.
    case ContentItemKind::track:
    case ContentItemKind::video:
    case ContentItemKind::category:
    case ContentItemKind::unknown:
        break;
    }
    co_return ContentPage{};
}

// A feed entry that names one track: the track alone, on the first page only.
QCoro::Task<ContentPage> TidalContentDetails::feedEntryPage(
    ContentItem item, QString dataType, bool first)
{
    // A later page is empty but still states a total of one, which tells the caller that the list
    // ended rather than that nothing was found.
    if (!first)
        co_return ContentPage{.items = {}, .total = 1};
    if (dataType == u"EXTERNAL_TRACK"_s)
        co_return co_await feedExternalTrack(item);
    // The cloud hook is optional; when it is not set, a TRACK entry gives an empty page with a
    // total of zero.
    if (!m_in.cloud.feedTracks)
        co_return ContentPage{.items = {}, .total = 0};
    // No member is used after this await, so the method needs no guard of its own.
    co_return co_await m_in.cloud.feedTracks(item);
}

// Video albums are paged through the items list. Other albums try albumTracks first and turn to
// the items list when that fails or gives nothing, all within the first page.
QCoro::Task<ContentPage> TidalContentDetails::albumItemsPage(
    ContentItem item, TidalUser user, int size, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const QString noDirection;
    if (tidal_identity::isVideoAlbum(item))
        co_return co_await nativePlaylistPage(
            item.id, u"albums"_s, noDirection, user, size, offset);
    if (offset > 0)
        co_return ContentPage{};
    QList<Json> tracks;
    try {
        tracks
            = co_await m_in.services.content.albumTracks(item.id, countryOf(user), user.authToken);
        alive.check();
    } catch (const std::exception &) {
        // A failed track request counts as an empty one, so the items list below still gets its
        // turn. The check comes first because that request uses members again.
        alive.check();
        tracks.clear();
    }
    // The test is on the raw tracks, not the mapped ones: tracks that cannot be mapped give a page
    // with a total of zero and no second request.
    if (!tracks.isEmpty()) {
        QList<ContentItem> mapped = mappedEntries(tracks);
        const int count = int(mapped.size());
        co_return ContentPage{.items = std::move(mapped), .total = count};
    }
    // Some albums list their items only.
    std::optional<ContentPage> listed;
    try {
        listed = co_await nativePlaylistPage(item.id, u"albums"_s, noDirection, user, size, offset);
        alive.check();
    } catch (const std::exception &) {
        alive.check();
        listed.reset();
    }
    // Both requests failed, which shows as an album without entries instead of an error.
    if (!listed)
        co_return ContentPage{.items = {}, .total = 0};
    // When Tidal states no total, the number of items received stands in for it.
    if (!listed->total)
        listed->total = int(listed->items.size());
    co_return *listed;
}

// Gives the list without paging. A failed request throws to the caller, except that
// playlistTracksPage absorbs failures of Tidal's own playlist request.
QCoro::Task<QList<ContentItem>> TidalContentDetails::detailItems(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const QString radio = memberText(item.raw, "_radio");
    // The marker "artist" selects the artist radio and any other non-empty marker the track radio.
    // This precedes the switch, or an artist item marked as a radio would give its top tracks.
    if (radio == u"artist"_s)
        co_return co_await artistRadio(item);
    if (!radio.isEmpty())
        co_return co_await trackRadio(item);
    const TidalUser user = m_session.requireUser();
    const QString cc = countryOf(user);
    TidalContentDioService &content = m_in.services.content;
    switch (item.kind) {
    case ContentItemKind::artist:
    case ContentItemKind::composer: {
        const QList<Json> top = co_await content.artistTopTracks(item.id, cc, user.authToken, 0);
        alive.check();
        co_return mappedEntries(top);
    }
    case ContentItemKind::mix: {
        const TidalItemList list
            = co_await content.playlistItems(item.id, u"mixes"_s, cc, user.authToken);
        alive.check();
        co_return mappedEntries(list.items);
    }
    case ContentItemKind::playlist: {
        // The whole playlist is one page from offset 0 with DetailAllLimit as its limit, so
        // entries beyond that limit are not asked for. The page's total is dropped.
        const ContentPage page
            = co_await playlistTracksPage(item, user, TidalContentLimits::DetailAllLimit, 0);
        alive.check();
        co_return page.items;
    }
    case ContentItemKind::album: {
        const QList<Json> tracks = co_await content.albumTracks(item.id, cc, user.authToken);
        alive.check();
        co_return mappedEntries(tracks);
    }
    default:
        break;
    }
    co_return QList<ContentItem>();
}

// item.id has to be a track's id here and an artist's id in artistRadio; neither method checks the
// kind. The entries are read as TRACK outright, where mappedEntries lets each entry name its own
// kind.
QCoro::Task<QList<ContentItem>> TidalContentDetails::trackRadio(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const TidalUser user = m_session.requireUser();
    const QList<Json> entries
        = co_await m_in.services.content.trackRadio(item.id, countryOf(user), user.authToken);
    alive.check();
    co_return TidalDto::items(entries, u"TRACK"_s);
}

QCoro::Task<QList<ContentItem>> TidalContentDetails::artistRadio(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const TidalUser user = m_session.requireUser();
    const QList<Json> entries
        = co_await m_in.services.content.artistRadio(item.id, countryOf(user), user.authToken);
    alive.check();
    co_return TidalDto::items(entries, u"TRACK"_s);
}

// Looks the id up as a track and then as a video. A missing login, an empty id, two failed
// requests or an answer that cannot be mapped all end in an empty page with a total of zero, so
// one bad feed entry does not throw.
QCoro::Task<ContentPage> TidalContentDetails::feedExternalTrack(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> clientKey = presentMemberText(item.raw, "clientKey");
    // The entry's clientKey wins over the item's own id when it is present.
    const QString id = clientKey.value_or(item.id);
    const std::optional<TidalUser> user = m_session.optionalUser();
    if (!user || id.isEmpty())
        co_return ContentPage{.items = {}, .total = 0};
    const QString cc = countryOf(*user);
    std::optional<Json> answer;
    try {
        answer = co_await m_in.services.content.track(id, cc, user->authToken);
        alive.check();
    } catch (const std::exception &) {
        alive.check();
        answer.reset();
    }
    // The video request follows a failed track request only. A track answer that arrived but
    // cannot be mapped is not tried again as a video.
    if (!answer) {
        // The entry may name a video.
        try {
            answer = co_await m_in.services.content.video(id, cc, user->authToken);
            alive.check();
        } catch (const std::exception &) {
            alive.check();
            co_return ContentPage{.items = {}, .total = 0};
        }
    }
    if (std::optional<ContentItem> found = TidalDto::itemFromAny(*answer))
        co_return ContentPage{.items = {*found}, .total = 1};
    co_return ContentPage{.items = {}, .total = 0};
}

// USER and EDITORIAL playlists, in any letter case, and the user's own playlists are asked for in
// ascending order. For the others the result is empty, and playlistTracksPage then passes an empty
// direction.
std::optional<QString> TidalContentDetails::playlistItemsOrderDirection(
    const ContentItem &item) const
{
    const QString type = memberText(item.raw, "type").toUpper();
    if (type == u"USER"_s || type == u"EDITORIAL"_s)
        return u"ASC"_s;
    try {
        if (item.kind == ContentItemKind::playlist && m_session.isOwnedPlaylist(item))
            return u"ASC"_s;
    } catch (const std::exception &) {
        // Without a login no playlist is the user's own.
    }
    return std::nullopt;
}

// Collects raw entries over several requests and maps them at the end. With limit 120, offset 30
// and a PageLimit of 50 it asks for 50 at 30, 50 at 80 and 20 at 130. If one request fails the
// whole call throws and the entries gathered so far are lost.
QCoro::Task<ContentPage> TidalContentDetails::nativePlaylistPage(
    QString id, QString collection, QString orderDirection, TidalUser user, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Tidal answers at most 50 entries a request: ask again until the limit is met.
    const QString cc = countryOf(user);
    QList<Json> entries;
    std::optional<qint64> total;
    int at = qMax(0, offset);
    // A limit of zero or less sends no request and gives an empty page without a total.
    int remaining = qMax(0, limit);
    while (remaining > 0) {
        const int ask = qMin(TidalContentDioService::PageLimit, remaining);
        const TidalPage page = co_await m_in.services.content.playlistItemsPage(
            id, collection, cc, ask, at, user.authToken, orderDirection);
        alive.check();
        // An answer without a total leaves the one from an earlier answer in place.
        if (page.total)
            total = page.total;
        entries.append(page.items);
        // A short answer means the list has ended. This also stops on an empty answer, which would
        // otherwise leave both counters unchanged and loop forever.
        if (page.items.size() < ask)
            break;
        // The offset moves by the raw entries received, not by the mapped items, so an entry
        // dropped in mapping does not shift the next request.
        at += int(page.items.size());
        remaining -= int(page.items.size());
        // Saves a request when the list ends on a full answer: with 100 entries and a limit of
        // 120, two answers of 50 bring the offset to 100 and the loop stops with 20 still wanted.
        if (total && at >= *total)
            break;
    }
    co_return ContentPage{
        .items = ORVIA_UNIT::mappedEntries(entries), .total = ORVIA_UNIT::narrowedTotal(total)};
}

// Asks the cloud first for the playlists that tidal_identity selects, then Tidal. A failing cloud
// request throws to the caller, while a failing Tidal request is treated as no answer.
QCoro::Task<ContentPage> TidalContentDetails::playlistTracksPage(
    ContentItem item, TidalUser user, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString nativeId = tidal_identity::nativePlaylistId(item);
    const QString collection = tidal_identity::itemsCollection(item);
    const bool cloudFirst = tidal_identity::useOrviaMemberPlaylistTracks(item);
    // The order direction applies to the "playlists" collection alone; other collections get an
    // empty one.
    const QString direction = collection == u"playlists"_s
        ? playlistItemsOrderDirection(item).value_or(QString())
        : QString();

    std::optional<ContentPage> cloud;
    if (cloudFirst) {
        const QString mediaTypes = tidal_identity::orviaPlaylistTracksMediaTypes(item);
        // The media type also decides the source: UNITED is sent with the source TIDAL, and
        // another value is sent as its own source.
        TidalContentInputs::CloudPlaylists::PageRequest request{.playlist = item,
            .limit = limit,
            .offset = offset,
            .mediaTypes = mediaTypes,
            .source = mediaTypes == u"UNITED"_s ? u"TIDAL"_s : mediaTypes,
            .sortType = tidal_identity::orviaPlaylistTrackSortType(item)};
        // Set even when there is no hook, because a filled optional means "the cloud was the first
        // choice" in the tests below, and the next one dereferences it.
        cloud = ContentPage{};
        if (m_in.cloud.tracksPage)
            cloud = co_await m_in.cloud.tracksPage(std::move(request));
        alive.check();
        // A playlist flagged isOrvia ends here even when empty. For the rest, an empty page with a
        // total of 12, as for an offset past the end, still counts as the cloud's answer.
        if (tidal_content::rawFlag(item, "isOrvia") || !cloud->items.isEmpty()
            || cloud->total.value_or(0) > 0)
            co_return *cloud;
    }
    std::optional<ContentPage> native;
    if (!nativeId.isEmpty()) {
        try {
            native
                = co_await nativePlaylistPage(nativeId, collection, direction, user, limit, offset);
            alive.check();
        } catch (const std::exception &) {
            alive.check();
            native.reset();
        }
    }
    // The empty cloud page is returned when Tidal was not asked, failed, or has neither items nor
    // a positive total. An empty Tidal page with a total of 40 is kept, since it says the playlist
    // exists and the offset is past its end.
    if (cloud && (!native || (native->items.isEmpty() && native->total.value_or(0) < 1)))
        co_return *cloud;
    co_return native.value_or(ContentPage{});
}

// Mixes and playlists are completed through m_share and albums through Tidal's album request;
// other kinds come back unchanged. Mix and album failures fall back to the given item, but a
// failure of hydratedPlaylist reaches the caller.
QCoro::Task<ContentItem> TidalContentDetails::albumDetail(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (item.kind == ContentItemKind::mix) {
        std::optional<ContentItem> shared;
        try {
            shared = co_await m_share.shareItem(ContentItemKind::mix, item.id);
            alive.check();
        } catch (const std::exception &) {
            alive.check();
            shared.reset();
        }
        co_return shared.value_or(item);
    }
    if (item.kind == ContentItemKind::playlist) {
        if (tidal_identity::isOrviaMemberPlaylist(item))
            co_return item;
        co_return co_await m_share.hydratedPlaylist(item);
    }
    if (item.kind != ContentItemKind::album)
        co_return item;
    try {
        // The login is asked for inside the try, so a missing one also falls back to the item as
        // given.
        const TidalUser user = m_session.requireUser();
        const Json answer
            = co_await m_in.services.content.album(item.id, countryOf(user), user.authToken);
        alive.check();
        if (!answer.is_object() || answer.empty())
            co_return item;
        const std::optional<ContentItem> mapped = TidalDto::itemFromEntity(answer, u"ALBUM"_s);
        ContentItem detailed = mapped.value_or(item);
        // An answer that cannot be mapped still adds its JSON to the raw record, while the other
        // fields stay those of the given item.
        detailed.raw = tidal_content::overlaid(item.raw, mapped ? mapped->raw : answer);
        // The raw record was just rebuilt, so the favourite mark is set again and does not depend
        // on how the two records were merged.
        if (tidal_content::rawFlag(item, "_tidalFavorite"))
            detailed.raw["_tidalFavorite"] = true;
        co_return detailed;
    } catch (const std::exception &) {
        alive.check();
        // The page shows what the list gave.
    }
    co_return item;
}

} // namespace orvia

// The video service as a content source: its lists, searches, detail pages, channels,
// genres, subscriptions and share links. Playing is in tube_interceptor_play.cpp.

#include "sources/tube/tube_interceptor.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/cloud/orvia_share_dio_service.h"
#include "services/cloud/ziruz_iruz_member_dio_service.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "services/streamer/device_call.h"
#include "services/streamer/orvia_player_dio_service.h"

#include <QSet>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// How many entries the short member lists of the video tabs show.
constexpr int ShortListSize = 12;
// The playlist search's page size when the caller gives none.
constexpr int PlaylistSearchPageSize = 20;

// Only a JSON boolean true counts. A null pointer, the number 1 and the text "true" all give
// false, which is why collectionTotal tests a numeric "last" separately.
bool isTrue(const Json *value)
{
    return value && value->is_boolean() && value->get<bool>();
}

// A whole number of at least 1 from a number (its whole part) or integer text.
std::optional<int> positiveCount(const Json *value)
{
    // A count below 1 becomes none, so the caller reports an unknown total and not an empty
    // playlist. 12.9 gives 12, while 0.9 has the whole part 0 and gives none.
    const std::optional<int> read = narrowToInt(integerPartOrDecimalText(value));
    if (!read || *read < 1)
        return std::nullopt;
    return read;
}

ContentPage pageOf(QList<ContentItem> items, std::optional<int> total)
{
    return ContentPage{.items = std::move(items), .total = total};
}

// Everything a track page reply may name one track by.
constexpr std::string_view TrackKeys[]
    = {"title", "name", "id", "url", "playUrl", "webpageUrl", "clientKey"};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

TubeInterceptor::TubeInterceptor(Inputs inputs, Services services)
    : m_in(std::move(inputs)), m_services(services)
{ }

TubeInterceptor::~TubeInterceptor() = default;

QString TubeInterceptor::providerId() const
{
    return ZiruzIruzDto::Source;
}

// Asks the getter on each call, so a changed token takes effect with the next request. An empty
// token counts as none, which leaves callers a single test to make.
std::optional<QString> TubeInterceptor::token() const
{
    std::optional<QString> token = m_in.memberToken ? m_in.memberToken() : std::nullopt;
    if (token && token->isEmpty())
        return std::nullopt;
    return token;
}

// Pure rules

int TubeInterceptor::collectionTotal(const Json &reply, int count, int size, int page)
{
    // The service's own total wins when it is a finite number above 0 and below the largest int.
    // Otherwise the total is estimated from the page just read.
    const Json *own = firstPresentMember(reply, {"totalCount", "total"});
    if (own && own->is_number()) {
        const double value = own->get<double>();
        if (std::isfinite(value) && value > 0 && value < double(std::numeric_limits<int>::max()))
            return clampedInt(value);
    }
    // The end mark is accepted either as a boolean or as the number 1.
    const Json *last = presentMember(reply, "last");
    const bool isLast = isTrue(last) || (last && last->is_number() && last->get<double>() == 1);
    // Pages count from 0. Page 1 of size 12 with 12 rows has seen 24; if it is not marked last,
    // the total is 25, so that a further page looks available. With 5 rows the page is short and
    // the total is 17.
    const int seen = page * size + count;
    return isLast || count < size ? seen : seen + 1;
}

// Gives a path on the streamer a full address on port 8080, adding the leading slash if it lacks
// one: "img/a.jpg" is requested as "/img/a.jpg". An empty value, one that already starts with
// "http", or a missing device address returns the value exactly as it came, untrimmed.
QString TubeInterceptor::absoluteDeviceImage(const QString &value, const QString &address)
{
    const QString path = value.trimmed();
    if (path.isEmpty() || path.startsWith(u"http"_s) || address.isEmpty())
        return value;
    const QString rooted = path.startsWith(u'/') ? path : u"/"_s + path;
    return u"http://"_s + address + u":8080"_s + rooted;
}

// The record's own members come before the item's id, because the two can differ: an item built by
// searchPlaylistItems has its url as its id.
QString TubeInterceptor::playlistApiId(const ContentItem &item)
{
    const Json *own = firstPresentMember(item.raw, {"playlistId", "id", "clientKey"});
    return own ? valueText(own) : item.id;
}

// Looks for the site's host names anywhere in the text, in lower case only. detailItemsPageSorted
// uses it to choose between reading a link and reading a cloud playlist.
bool TubeInterceptor::isYoutubePlaylistUrl(const QString &text)
{
    return text.contains(u"youtube.com"_s) || text.contains(u"youtu.be"_s);
}

// Brings two reply shapes to one list. A filled "tracks" list is returned as it is. Without one,
// an object with at least one of the track keys is taken as a single track, so {"id": "x"} gives
// one entry and an object with none of them gives an empty list.
QList<Json> TubeInterceptor::trackItems(const Json &reply)
{
    QList<Json> tracks = device_call::objectElements(presentMember(reply, "tracks"));
    if (!tracks.isEmpty())
        return tracks;
    if (!reply.is_object() || reply.empty())
        return {};
    for (const std::string_view key : TrackKeys) {
        if (presentMember(reply, key))
            return {reply};
    }
    return {};
}

// Keeps the first titled entry for each url, in the order received. The raw record is copied and
// given the source and the url, so that later calls such as shareLink and detailItemsPageSorted
// can read them from the item.
QList<ContentItem> TubeInterceptor::searchPlaylistItems(const QList<Json> &entries)
{
    QList<ContentItem> items;
    QSet<QString> seen;
    for (const Json &entry : entries) {
        const QString url = memberText(entry, "url");
        if (url.isEmpty() || seen.contains(url))
            continue;
        const QString title = memberText(entry, "title");
        if (title.isEmpty())
            continue;
        // Marked only once the entry is accepted. Marking it earlier would let an untitled entry
        // hide a later titled one with the same url.
        seen.insert(url);
        const QString thumbnail = memberText(entry, "thumbnail");
        Json raw = entry;
        raw["source"] = ZiruzIruzDto::Source.toStdString();
        raw["url"] = url.toStdString();
        items.append(ContentItem{.kind = ContentItemKind::playlist,
            .id = url,
            .title = title,
            .subtitle = {},
            .imageUrl = thumbnail.isEmpty() ? std::nullopt : std::optional(thumbnail),
            .raw = std::move(raw)});
    }
    return items;
}

// View-all lists

QCoro::Task<QList<ContentItem>> TubeInterceptor::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    // No limit means 50 rows. A limit of 0 is passed on as it is and gives an empty list.
    const ContentPage page = co_await viewAllPage(std::move(link), limit.value_or(50), offset);
    co_return page.items;
}

QCoro::Task<ContentPage> TubeInterceptor::viewAllPage(ContentViewAll link, int limit, int offset)
{
    // Must come before the division below, which a limit of 0 would break.
    if (limit <= 0)
        co_return ContentPage{};
    // Pages count from 0 and a negative offset reads the first one. Offset 120 with limit 50 gives
    // page 2, which starts at row 100, so callers should step by whole pages.
    const int page = std::max(offset, 0) / limit;
    if (link.path == u"my/playlists"_s) {
        const TubeRecordPage read = co_await myPlaylistsPage(page, limit);
        // Playlist records need their own conversion; the other two lists go through the general
        // one.
        co_return pageOf(
            ZiruzIruzDto::playlistItems(device_call::jsonArray(read.records)), read.total);
    }
    if (link.path == u"my/favorites"_s) {
        const TubeRecordPage read = co_await myFavoritesPage(page, limit);
        co_return pageOf(ZiruzIruzDto::items(device_call::jsonArray(read.records)), read.total);
    }
    if (link.path == u"my/cache"_s) {
        const TubeRecordPage read = co_await cacheContentsPage(page, limit);
        co_return pageOf(ZiruzIruzDto::items(device_call::jsonArray(read.records)), read.total);
    }
    // A path that is none of the three gives an empty page, not an error.
    co_return ContentPage{};
}

// Member lists

QCoro::Task<TubeRecordPage> TubeInterceptor::myFavoritesPage(int page, int size)
{
    // Without a token no request is made. The copy stays in the coroutine's frame, so it remains
    // valid throughout the wait below.
    const std::optional<QString> member = token();
    if (!member)
        co_return TubeRecordPage{};
    const Json reply = co_await m_services.member.myFavorites(*member, page, size);
    QList<Json> records = device_call::objectElements(presentMember(reply, "tracks"));
    // The count has to be read before the records are moved into the result. A failed request is
    // not caught here and reaches the caller.
    const int total = collectionTotal(reply, int(records.size()), size, page);
    co_return TubeRecordPage{.records = std::move(records), .total = total};
}

QCoro::Task<QList<Json>> TubeInterceptor::myFavorites()
{
    // The first page at the short size; its total is dropped.
    const TubeRecordPage page = co_await myFavoritesPage(0, ShortListSize);
    co_return page.records;
}

QCoro::Task<TubeRecordPage> TubeInterceptor::myPlaylistsPage(int page, int size)
{
    const std::optional<QString> member = token();
    if (!member)
        co_return TubeRecordPage{};
    // Same course as the favorites, but this service puts its rows under "playlists".
    const Json reply = co_await m_services.member.myPlaylists(*member, page, size);
    QList<Json> records = device_call::objectElements(presentMember(reply, "playlists"));
    const int total = collectionTotal(reply, int(records.size()), size, page);
    co_return TubeRecordPage{.records = std::move(records), .total = total};
}

QCoro::Task<QList<Json>> TubeInterceptor::myPlaylists()
{
    const TubeRecordPage page = co_await myPlaylistsPage(0, ShortListSize);
    co_return page.records;
}

QCoro::Task<TubeRecordPage> TubeInterceptor::cacheContentsPage(int page, int pageSize)
{
    // The connection is read once, before the wait, so the request and the image addresses belong
    // to the same streamer even if the selection changes meanwhile.
    const DeviceConnection device = m_in.device();
    const std::optional<QString> base = device.controlApiBase();
    const QString address = device.ip.value_or(QString()).trimmed();
    if (!base || base->isEmpty())
        co_return TubeRecordPage{};
    try {
        const OrviaPlayerDioService::CacheContentsPage read
            = co_await m_services.player.cacheContentsPage(*base, page);
        QList<Json> records;
        records.reserve(read.items.size());
        // Each entry is copied, because the page just read is const and the image members are
        // rewritten.
        for (Json entry : read.items) {
            for (const char *key : {"thumbnailUrl", "imgUrl"}) {
                const Json *value = presentMember(entry, key);
                if (!value)
                    continue;
                // The text is a separate copy, so it can still be compared after the address has
                // been built.
                const QString text = valueText(value);
                const QString absolute = absoluteDeviceImage(text, address);
                // Written back only when changed, so a member that needs no address keeps its
                // original JSON value.
                if (absolute != text)
                    entry[key] = absolute.toStdString();
            }
            records.append(std::move(entry));
        }
        const int count = int(records.size());
        // One is added when the streamer says more follows: page 1 of size 20 with 20 rows gives
        // 41. An empty page never adds it, so paging stops there even without an end mark. The
        // page size serves only this sum and is not sent.
        const int total = page * pageSize + count + (!read.isLast && count > 0 ? 1 : 0);
        co_return TubeRecordPage{.records = std::move(records), .total = total};
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] cache contents failed"_s, error);
    }
    co_return TubeRecordPage{};
}

QCoro::Task<QList<Json>> TubeInterceptor::cacheContents()
{
    const TubeRecordPage page = co_await cacheContentsPage(0);
    co_return page.records;
}

// The forgiving form of playlistTracksOrThrow: a failure is logged and becomes an empty result
// with no total. Call the other one where a failed read must be told apart from an empty playlist.
QCoro::Task<TubePlaylistTracks> TubeInterceptor::playlistTracks(
    QString playlistId, bool memberPlaylist, int page, int size, QString sortType)
{
    try {
        // The id is copied and not moved, because the handler below still needs it for the log.
        co_return co_await playlistTracksOrThrow(
            playlistId, memberPlaylist, page, size, std::move(sortType));
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] playlist tracks failed id="_s + playlistId, error);
    }
    co_return TubePlaylistTracks{};
}

QCoro::Task<TubePlaylistTracks> TubeInterceptor::playlistTracksOrThrow(
    QString playlistId, bool memberPlaylist, int page, int size, QString sortType)
{
    // A missing token or an empty id gives an empty result without a request; it does not throw,
    // despite the name.
    const std::optional<QString> member = token();
    if (!member || playlistId.isEmpty())
        co_return TubePlaylistTracks{};
    const Json reply = co_await m_services.playlist.playlistTracks(
        playlistId, page, size, *member, memberPlaylist, u"YOUTUBE"_s, sortType);
    const Json *playlist = presentMember(reply, "playlist");
    // Anything but an object is treated as absent, so the lookups below can rely on the pointer.
    if (playlist && !playlist->is_object())
        playlist = nullptr;
    // The cloud sends the page beside the playlist; a playlist that carries its own
    // tracks is read first.
    const Json *tracks = playlist ? presentMember(*playlist, "tracks") : nullptr;
    if (!tracks)
        tracks = presentMember(reply, "tracks");
    // The tracks may be a plain array or an object that holds the array under "items". Any other
    // shape gives an empty result.
    if (tracks && tracks->is_object())
        tracks = presentMember(*tracks, "items");
    if (!tracks || !tracks->is_array())
        co_return TubePlaylistTracks{};
    // The reply's count comes before the playlist's. With neither, the total stays unknown; unlike
    // the member lists, nothing is estimated from the rows.
    const Json *count = presentMember(reply, "totalCount");
    if (!count && playlist)
        count = presentMember(*playlist, "trackCount");
    co_return TubePlaylistTracks{
        .total = positiveCount(count), .tracks = device_call::objectElements(tracks)};
}

// Searches

QCoro::Task<ContentPage> TubeInterceptor::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    // An absent limit goes on as 0, which searchPlaylists replaces with its own size. The video
    // search takes no limit, and other kinds give an empty page.
    if (kind == ContentItemKind::playlist)
        co_return co_await searchPlaylists(std::move(query), limit.value_or(0), offset);
    if (kind == ContentItemKind::video)
        co_return co_await searchVideos(std::move(query), offset);
    co_return ContentPage{};
}

QCoro::Task<ContentPage> TubeInterceptor::searchPlaylists(QString query, int limit, int offset)
{
    const int size = limit < 1 ? PlaylistSearchPageSize : limit;
    // This proxy counts pages from 1, unlike the member lists. Size 20 and offset 40 give page 3.
    const int page = std::max(offset, 0) / size + 1;
    try {
        // A missing token is sent as empty text, so the search also runs without a member.
        const NewpipePlaylistPage read = co_await m_services.newpipe.searchPlaylistsPage(
            query, page, size, token().value_or(QString()));
        co_return pageOf(searchPlaylistItems(read.items), narrowToInt(read.total));
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] playlist search failed"_s, error);
    }
    co_return ContentPage{};
}

// The offset only tells a first page from a later one; which page is read comes from what the
// previous reply left for the same trimmed query. A later page with nothing remembered gives an
// empty page without a request.
QCoro::Task<ContentPage> TubeInterceptor::searchVideos(QString query, int offset)
{
    const QString key = query.trimmed();
    std::optional<NextPage> next;
    if (offset > 0) {
        const auto found = m_videoSearchNext.constFind(key);
        if (found == m_videoSearchNext.cend() || found->id.isEmpty())
            co_return ContentPage{};
        // Copied, because the hash may change during the wait and the iterator would then no
        // longer be valid.
        next = *found;
    }
    try {
        const std::optional<QString> nextId = next ? std::optional(next->id) : std::nullopt;
        const std::optional<QString> nextUrl = next ? next->url : std::nullopt;
        const Json reply
            = co_await m_services.newpipe.searchPage(query, u"videos"_s, nextId, nextUrl);
        // Done before the rows are looked at, so a reply without a usable list still updates or
        // clears the next page.
        rememberVideoSearchNext(key, reply);
        const Json *info = presentMember(reply, "info");
        if (!info || !info->is_array())
            co_return ContentPage{};
        QList<ContentItem> items
            = ZiruzIruzDto::items(device_call::jsonArray(device_call::objectElements(info)));
        // Read after the reply has been remembered, so it tells whether a page follows this one.
        // Offset 40 with 20 items gives 61, or 60 at the end.
        const int more = m_videoSearchNext.contains(key) ? 1 : 0;
        const int total = std::max(offset, 0) + int(items.size()) + more;
        co_return pageOf(std::move(items), total);
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] video search failed"_s, error);
    }
    co_return ContentPage{};
}

// Keeps one next page per query, replaced by each reply. A reply marked last or without an id
// removes the entry, which is how searchVideos knows that the list has ended.
void TubeInterceptor::rememberVideoSearchNext(const QString &key, const Json &reply)
{
    const QString id = memberText(reply, "nextPageId");
    const std::optional<QString> url = presentMemberText(reply, "nextPageUrl");
    if (!isTrue(presentMember(reply, "last")) && !id.isEmpty())
        m_videoSearchNext.insert(key, NextPage{.id = id, .url = url});
    else
        m_videoSearchNext.remove(key);
}

QCoro::Task<QStringList> TubeInterceptor::searchSuggestions(
    QString text, std::shared_ptr<CancelToken> cancelToken)
{
    // Suggestions are optional help while typing, so a failure is only logged and gives an empty
    // list.
    try {
        co_return co_await m_services.newpipe.suggestion(text.trimmed(), std::move(cancelToken));
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] suggestions failed"_s, error);
    }
    co_return QStringList{};
}

// Detail pages

QCoro::Task<ContentPage> TubeInterceptor::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    // The plain page reads 50 rows when no limit is given, in descending order.
    co_return co_await detailItemsPageSorted(std::move(item), limit.value_or(50), offset, false);
}

QCoro::Task<ContentPage> TubeInterceptor::detailItemsPageSorted(
    ContentItem item, int limit, int offset, bool ascending)
{
    const QString dataType = memberText(item.raw, "dataType");
    if (dataType == u"TRACK"_s || dataType == u"EXTERNAL_TRACK"_s) {
        // A single track is one row, so any later page is empty but still reports a total of 1.
        if (offset > 0)
            co_return ContentPage{.items = {}, .total = 1};
        co_return co_await feedSingleTrack(std::move(item), dataType);
    }
    if (item.kind != ContentItemKind::playlist)
        co_return ContentPage{};
    const Json *url = presentMember(item.raw, "url");
    // A link to the video site is read whole: limit and offset play no part, and the total is the
    // number of items. A failure here is thrown to the caller, whereas playlistTracks below turns
    // it into an empty page.
    if (url && url->is_string() && isYoutubePlaylistUrl(valueText(url))) {
        const QList<Json> tracks = co_await youtubePlaylistItems(valueText(url));
        QList<ContentItem> items = ZiruzIruzDto::items(device_call::jsonArray(tracks));
        // Counted in a statement of its own, because the order in which call arguments are
        // evaluated is not fixed and the list is moved in the call below.
        const int total = int(items.size());
        co_return pageOf(std::move(items), total);
    }
    // Tested only now, since the branches above do not divide by the limit.
    if (limit <= 0)
        co_return ContentPage{};
    const int page = std::max(offset, 0) / limit;
    const bool memberPlaylist = isTrue(presentMember(item.raw, "isOrvia"));
    const QString sortType = ascending ? u"ASC"_s : u"DESC"_s;
    const TubePlaylistTracks read
        = co_await playlistTracks(playlistApiId(item), memberPlaylist, page, limit, sortType);
    co_return pageOf(ZiruzIruzDto::items(device_call::jsonArray(read.tracks)), read.total);
}

// Reads one track by its data type. A TRACK comes from the cloud and needs a token; the other type
// goes through the proxy and needs none. An empty id, a missing token or a failure gives an empty
// page with total 0.
QCoro::Task<ContentPage> TubeInterceptor::feedSingleTrack(ContentItem item, QString dataType)
{
    const ContentPage none{.items = {}, .total = 0};
    try {
        QList<Json> tracks;
        if (dataType == u"TRACK"_s) {
            const Json *own = presentMember(item.raw, "id");
            const QString id = own ? valueText(own) : item.id;
            const std::optional<QString> member = token();
            if (!member || id.isEmpty())
                co_return none;
            const Json reply = co_await m_services.playlist.memberTrack(id, *member);
            tracks = device_call::objectElements(presentMember(reply, "tracks"));
        } else {
            const Json *own = presentMember(item.raw, "clientKey");
            const QString id = own ? valueText(own) : item.id;
            if (id.isEmpty())
                co_return none;
            tracks = co_await youtubeTrackItems(m_services.newpipe.watchLink(id));
            // The watch link is tried first, and only an empty answer leads to the lookup by id.
            // An exception from the first call skips this second attempt.
            if (tracks.isEmpty()) {
                const std::optional<Json> single = co_await youtubeShortTrack(id);
                if (single)
                    tracks.append(*single);
            }
        }
        QList<ContentItem> items = ZiruzIruzDto::items(device_call::jsonArray(tracks));
        const int total = int(items.size());
        co_return pageOf(std::move(items), total);
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] single track page failed"_s, error);
    }
    co_return none;
}

// Links of the video site

QCoro::Task<QList<Json>> TubeInterceptor::youtubePlaylistItems(QString url)
{
    const Json reply = co_await m_services.newpipe.youtubePlaylist(std::move(url));
    // A reply that is itself one track comes back as a list of one.
    co_return trackItems(reply);
}

QCoro::Task<QList<Json>> TubeInterceptor::youtubeTrackItems(QString url)
{
    const Json reply = co_await m_services.newpipe.youtubeTracks(std::move(url));
    co_return trackItems(reply);
}

QCoro::Task<std::optional<Json>> TubeInterceptor::youtubeShortTrack(QString videoId)
{
    if (videoId.isEmpty())
        co_return std::nullopt;
    Json reply = co_await m_services.newpipe.youtubeTrackById(std::move(videoId));
    // Both null and {} mean that nothing was found. Without this test an empty object would become
    // a track with no content.
    if (reply.is_null() || (reply.is_object() && reply.empty()))
        co_return std::nullopt;
    co_return reply;
}

// Channels and the player's panels

QCoro::Task<Json> TubeInterceptor::channelDetail(QString channel)
{
    // Nothing is caught here, so the caller has to handle a failed channel read.
    co_return co_await m_services.newpipe.channelDetail(std::move(channel));
}

QCoro::Task<Json> TubeInterceptor::channelDetailMore(QString channel, Json nextPage)
{
    co_return co_await m_services.newpipe.channelDetailMore(
        std::move(channel), std::move(nextPage));
}

QCoro::Task<TubeRelatedChannel> TubeInterceptor::playingRelatedChannel(QString channel)
{
    // No channel means no request, and the result is an empty channel object with no videos.
    if (channel.isEmpty())
        co_return TubeRelatedChannel{};
    try {
        Json detail = co_await m_services.newpipe.channelDetail(std::move(channel));
        // The videos must be converted before the next statement moves the reply they are read
        // from.
        QList<ContentItem> videos = ZiruzIruzDto::items(device_call::jsonArray(
            device_call::objectElements(presentMember(detail, "relatedItems"))));
        co_return TubeRelatedChannel{.channel = std::move(detail), .videos = std::move(videos)};
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] related channel failed"_s, error);
    }
    co_return TubeRelatedChannel{};
}

QCoro::Task<QList<ContentItem>> TubeInterceptor::playingRelatedVideos(QString videoId)
{
    if (videoId.isEmpty())
        co_return QList<ContentItem>{};
    try {
        // Takes the related items from the stream's own details. As with the channel panel, a
        // failure leaves the panel empty.
        const Json info = co_await m_services.newpipe.streamInfo(std::move(videoId));
        co_return ZiruzIruzDto::items(device_call::jsonArray(
            device_call::objectElements(presentMember(info, "relatedItems"))));
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] related videos failed"_s, error);
    }
    co_return QList<ContentItem>{};
}

// Genres and subscriptions

QCoro::Task<QList<Json>> TubeInterceptor::genreList()
{
    const std::optional<QString> member = token();
    if (!member)
        co_return QList<Json>{};
    const Json genres = co_await m_services.member.genreList(*member);
    // Here the reply itself is the list, not a member of it.
    co_return device_call::objectElements(&genres);
}

QCoro::Task<QList<qint64>> TubeInterceptor::genrePreference()
{
    const std::optional<QString> member = token();
    if (!member)
        co_return QList<qint64>{};
    const Json preferred = co_await m_services.member.genrePreference(*member);
    QList<qint64> ids;
    for (const Json &entry : device_call::objectElements(&preferred)) {
        // An entry may name its genre under either key. Values that are not numbers are skipped,
        // so the result can be shorter than the reply.
        const Json *id = firstPresentMember(entry, {"genreId", "id"});
        if (id && id->is_number())
            ids.append(clampedInteger(*id));
    }
    co_return ids;
}

QCoro::Task<> TubeInterceptor::saveGenrePreference(QList<qint64> genreIds)
{
    // Without a member the call ends quietly and nothing is saved. A failed save, on the other
    // hand, throws, so a normal return alone does not prove that the choice was stored.
    const std::optional<QString> member = token();
    if (!member)
        co_return;
    co_await m_services.member.saveGenrePreference(*member, std::move(genreIds));
}

QCoro::Task<Json> TubeInterceptor::subscribeChannels(int page)
{
    const std::optional<QString> member = token();
    // An empty object, not null, so the caller can look up members in the same way as in a real
    // reply.
    if (!member)
        co_return Json::object();
    co_return co_await m_services.member.subscribeChannels(*member, page);
}

QCoro::Task<> TubeInterceptor::subscribe(QString channelId)
{
    // As with saving genres, no token means that nothing is sent and nothing is reported.
    const std::optional<QString> member = token();
    if (!member)
        co_return;
    co_await m_services.member.subscribe(*member, std::move(channelId));
}

QCoro::Task<> TubeInterceptor::unsubscribe(QString channelId)
{
    const std::optional<QString> member = token();
    if (!member)
        co_return;
    co_await m_services.member.unsubscribe(*member, std::move(channelId));
}

QCoro::Task<bool> TubeInterceptor::channelSubscribeStatus(QString channelId)
{
    const std::optional<QString> member = token();
    if (!member)
        co_return false;
    try {
        const Json reply
            = co_await m_services.member.channelSubscribeStatus(*member, std::move(channelId));
        // A boolean at the top level decides, even when it is false. Only when there is none are
        // the same two names looked up under "data", where either one being true is enough.
        const Json *own = firstPresentMember(reply, {"subscribe", "subscribed"});
        if (own && own->is_boolean())
            co_return own->get<bool>();
        const Json *data = presentMember(reply, "data");
        if (data && data->is_object())
            co_return isTrue(presentMember(*data, "subscribe"))
                || isTrue(presentMember(*data, "subscribed"));
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] subscribe status failed"_s, error);
    }
    // Not signed in, a failed call and an unknown reply shape all read as not subscribed.
    co_return false;
}

// Sharing

QCoro::Task<std::optional<QString>> TubeInterceptor::shareLink(ContentItem item)
{
    // Items that carry no source of their own count as items of the video service.
    const Json *own = presentMember(item.raw, "source");
    const QString source = own ? valueText(own) : ZiruzIruzDto::Source;
    const QString kind = contentItemKindName(item.kind).toUpper();
    // The target is source, kind and id joined by slashes: a kind named "playlist" with id 42 ends
    // in "/PLAYLIST/42". The id is inserted as it is, without escaping.
    const QString param = source + u"/"_s + kind + u"/"_s + item.id;
    try {
        // The service takes the subtitle first and the title last. All four are text, so swapped
        // arguments would still compile.
        const Json reply = co_await m_services.share.connectLink(
            item.subtitle, param, item.imageUrl.value_or(QString()), item.title);
        co_return OrviaShareDioService::linkOf(reply);
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] share link failed"_s, error);
    }
    co_return std::nullopt;
}

QCoro::Task<SortedDetailPage> TubeInterceptor::sortedDetailPage(
    ContentItem item, int limit, int offset, bool ascending)
{
    QCoro::Task<ContentPage> reading
        = detailItemsPageSorted(std::move(item), limit, offset, ascending);
    // Held in a non-const local so that the items can be moved, not copied, into the result.
    ContentPage page = co_await std::move(reading);
    co_return SortedDetailPage{.items = std::move(page.items), .total = page.total};
}

} // namespace orvia

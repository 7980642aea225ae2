/*
 * Builds the sections of the Kugou tabs and reads the member's favourites, recent plays and
 * playlists that fill them. feed picks a tab, whose builder sends its requests, unwraps the JSON
 * with shared readers such as favoriteRows, turns the rows into items and wraps them in
 * ContentModule sections. The my tab first needs the member's own playlists, because they yield
 * the default favourite list whose songs are loaded next; the remaining requests then overlap.
 * Failed loads are logged and become empty results, so one failing section leaves the others
 * standing.
 */
#include "sources/kugou/kugou_content_interceptor.h"

#include "core/clock.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "sources/kugou/kugou_utils.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Compared with playlist_name for an exact match. Spelling it as UTF-8 bytes keeps the match
// independent of the source file's encoding.
const QString DefaultFavoriteName
    = QString::fromUtf8("\xe9\xbb\x98\xe8\xae\xa4\xe6\x94\xb6\xe8\x97\x8f");
// Together with the page size this bounds the search for the default list to 10 x 20 = 200
// playlists.
constexpr int DefaultFavoritePages = 10;
constexpr int DefaultFavoritePageSize = 20;
// Stamps from this value up are taken as milliseconds, smaller ones as seconds.
constexpr qint64 MillisecondStamps = 1000000000000LL;

// Sets what the sections have in common. Track limit, total count and the view-all link keep their
// defaults unless the caller sets them afterwards.
ContentModule section(QString title, QList<ContentItem> items, ContentModuleLayout layout)
{
    ContentModule module;
    module.title = std::move(title);
    module.items = std::move(items);
    module.layout = layout;
    module.chipRows = 1;
    return module;
}

ContentViewAll link(const char *path, const char *type)
{
    return ContentViewAll{.path = QString::fromLatin1(path), .type = QString::fromLatin1(type)};
}

// Runs one load of the my tab; nothing when it fails.
template<typename T>
QCoro::Task<std::optional<T>> safe(QCoro::Task<T> load, QString label)
{
    // The load is awaited inside the try block because a task hands over its exception only when
    // awaited. Callers get nullopt and choose their own empty value.
    try {
        co_return co_await std::move(load);
    } catch (const std::exception &error) {
        Logging::w(u"kugou my section "_s + label, Logging::describe(error));
    }
    co_return std::nullopt;
}

// Wraps a value that is already known in a task, so that a load which is not wanted can be awaited
// like a real one.
template<typename T>
QCoro::Task<T> ready(T value)
{
    co_return value;
}

} // namespace ORVIA_UNIT
} // namespace

// Collection readers.

QList<Json> KugouContentInterceptor::favoriteRows(const Json &reply, std::string_view key)
{
    // The list may sit under the data object or one data level deeper, and the deeper one wins
    // unless it is empty. For {"data": {"songs": [], "data": {"songs": [a, b]}}} the answer is a
    // and b. A reply without a data object is searched itself, and an empty or non-object reply
    // gives no rows.
    if (!reply.is_object() || reply.empty())
        return {};
    const Json *data = dataMap(reply);
    const Json &base = data ? *data : reply;
    const QList<Json> outer = list(presentMember(base, key));
    const Json *innerData = presentMember(base, "data");
    const QList<Json> inner = innerData && innerData->is_object()
        ? list(presentMember(*innerData, key))
        : QList<Json>();
    return inner.isEmpty() ? outer : inner;
}

// Tries three places in order: the deeper data object, the outer one, then totalCount at the top
// of the reply. With 0, 12 and 40 in them the answer is 12. The last value is returned unchecked,
// which is why callers test for a total below 1.
qint64 KugouContentInterceptor::favoriteTotalOf(const Json &reply)
{
    if (!reply.is_object() || reply.empty())
        return 0;
    const Json *data = dataMap(reply);
    const Json &base = data ? *data : reply;
    const Json *innerData = presentMember(base, "data");
    const qint64 inner = innerData && innerData->is_object()
        ? KugouUtils::toInt(presentMember(*innerData, "total"))
        : 0;
    const qint64 outer = KugouUtils::toInt(presentMember(base, "total"));
    const qint64 top = KugouUtils::toInt(presentMember(reply, "totalCount"));
    if (inner > 0)
        return inner;
    if (outer >= 1)
        return outer;
    return top;
}

// The name alone is not enough here: a playlist_extra_id, when present, must also be 1. A row with
// the right name and an extra id of 2 counts as an ordinary playlist.
bool KugouContentInterceptor::isDefaultFavoriteSelfPlaylist(const Json &row)
{
    if (memberText(row, "playlist_name") != ORVIA_UNIT::DefaultFavoriteName)
        return false;
    const Json *extra = presentMember(row, "playlist_extra_id");
    return !extra || KugouUtils::toInt(extra) == 1;
}

// open_time is the moment at which the song closes. A stamp of 2000000000 is below the millisecond
// threshold and is multiplied to 2000000000000 before the comparison. The song is closed from that
// very moment on, and a stamp of zero or less means it has no end.
bool KugouContentInterceptor::isFreeSongOpen(const Json &row, qint64 nowMs)
{
    const qint64 t = KugouUtils::toInt(presentMember(row, "open_time"));
    if (t <= 0)
        return true;
    const qint64 limit = t >= ORVIA_UNIT::MillisecondStamps ? t : t * 1000;
    return nowMs < limit;
}

// Returns the reply unshaped and lets failures through; callers unwrap it with favoriteRows and
// favoriteTotalOf, and wrap the call in safe where a failure must not spread.
QCoro::Task<Json> KugouContentInterceptor::favoriteDataRaw(QString kind, int page, int size)
{
    Json extra = Json::object();
    extra["page"] = page;
    extra["size"] = size;
    co_return co_await m_in.services.content.favoriteData(std::move(kind), body(extra));
}

// Walks the own playlists page by page until the name matches. An empty string means that no match
// was found within the page bound, while a failed request throws.
QCoro::Task<QString> KugouContentInterceptor::defaultFavoritePlaylistId()
{
    for (int page = 1; page <= ORVIA_UNIT::DefaultFavoritePages; ++page) {
        const Json reply
            = co_await favoriteDataRaw(u"self"_s, page, ORVIA_UNIT::DefaultFavoritePageSize);
        const QList<Json> rows = favoriteRows(reply, "playlists");
        for (const Json &row : rows) {
            // The name decides alone here; playlist_extra_id is not consulted as it is in
            // isDefaultFavoriteSelfPlaylist.
            if (memberText(row, "playlist_name") == ORVIA_UNIT::DefaultFavoriteName)
                co_return memberText(row, "playlist_id");
        }
        // A short page is the last one. With 47 playlists the pages hold 20, 20 and 7 rows, and
        // the search stops after the third.
        if (rows.size() < ORVIA_UNIT::DefaultFavoritePageSize)
            break;
    }
    co_return QString();
}

QCoro::Task<KugouContentInterceptor::SongsPage> KugouContentInterceptor::favoritePlaylistSongs(
    QString playlistId, int size, int beginIdx, int page)
{
    // myModules calls this even when it found no default list, and relies on an empty id giving an
    // empty page without a request.
    if (playlistId.isEmpty())
        co_return SongsPage{};
    Json extra = Json::object();
    extra["playlist_id"] = playlistId;
    extra["type"] = "self";
    extra["page"] = page;
    extra["size"] = size;
    const Json reply = co_await m_in.services.content.favoriteSongList(body(extra));
    SongsPage result{.songs = favoriteRows(reply, "songs"), .total = favoriteTotalOf(reply)};
    // When the favourites request yields no songs, the same playlist is asked for through the
    // catalogue request. That one is positioned by beginIdx and the first by page, so a caller
    // that moves past the first page must advance both. The total is replaced too, so it belongs
    // to the same reply as the songs.
    if (result.songs.isEmpty()) {
        Json again = Json::object();
        again["playlist_id"] = playlistId;
        again["begin_idx"] = beginIdx;
        again["size"] = size;
        again["sort"] = 0;
        const Json songs = co_await m_in.services.content.playlistSongs(body(again));
        result.songs = songsRows(songs);
        const Json *data = dataMap(songs);
        result.total = data ? KugouUtils::toInt(presentMember(*data, "total")) : 0;
    }
    // Without a usable total the songs in hand are counted, so a page with songs never reports
    // zero.
    if (result.total < 1)
        result.total = result.songs.size();
    co_return result;
}

QCoro::Task<QList<Json>> KugouContentInterceptor::recentTrackMaps()
{
    Json extra = Json::object();
    extra["sort"] = 0;
    const Json reply = co_await m_in.services.content.playHistory(body(extra));
    const QList<Json> rows = songsRows(reply);
    // The history is read in the usual song shape first; the "list" member is tried only when that
    // finds nothing.
    co_return rows.isEmpty() ? favoriteRows(reply, "list") : rows;
}

QCoro::Task<QList<Json>> KugouContentInterceptor::recentAlbumMaps()
{
    Json extra = Json::object();
    extra["page_size"] = 20;
    const Json reply = co_await m_in.services.content.playHistoryRecent(body(extra));
    // The first key with rows wins, in the order records, albums, list. An empty records member
    // therefore does not hide a filled albums member.
    for (const std::string_view key : {"records", "albums"}) {
        const QList<Json> rows = favoriteRows(reply, key);
        if (!rows.isEmpty())
            co_return rows;
    }
    co_return favoriteRows(reply, "list");
}

QList<ContentItem> KugouContentInterceptor::selfPlaylistItems(const QList<Json> &rows)
{
    QList<Json> marked;
    // Each row is copied, so the caller's list stays unmarked. The mark has to be in the JSON
    // before the conversion, which sees nothing else that tells these rows from other playlists.
    for (Json row : rows) {
        row["isMyPlaylist"] = true;
        marked.append(std::move(row));
    }
    return KugouDto::items(marked, ContentItemKind::playlist);
}

// The row is taken by value because the coroutine may still be waiting after the caller's loop has
// moved on.
QCoro::Task<Json> KugouContentInterceptor::enrichedPlaylistRow(Json row)
{
    // A row that already has either picture needs no request, and one without an id cannot be
    // asked about. Blank text counts as no picture.
    if (!memberText(row, "pic").trimmed().isEmpty()
        || !memberText(row, "playlist_img").trimmed().isEmpty()
        || memberText(row, "playlist_id").isEmpty())
        co_return row;
    try {
        Json extra = Json::object();
        extra["playlist_id"] = memberText(row, "playlist_id");
        extra["type"] = "self";
        extra["page"] = 1;
        // Only the first song's cover is used, so one song is requested.
        extra["size"] = 1;
        const Json reply = co_await m_in.services.content.favoriteSongList(body(extra));
        const QList<Json> songs = favoriteRows(reply, "songs");
        const QString image
            = songs.isEmpty() ? QString() : memberText(songs.first(), "album_img").trimmed();
        // Both picture members are set, so it does not matter which one a reader looks at. Without
        // a cover the row keeps what it had.
        if (!image.isEmpty()) {
            row["pic"] = image;
            row["playlist_img"] = image;
        }
    } catch (const std::exception &) {
        // The row as it was.
    }
    co_return row;
}

QCoro::Task<QList<Json>> KugouContentInterceptor::enrichPlaylistThumbnails(QList<Json> rows)
{
    // QCoro tasks start running when they are created, so filling this vector sends the requests
    // side by side, one for each row that lacks a picture. Awaiting them in the same order
    // afterwards keeps the playlists in order, whichever reply comes first.
    std::vector<QCoro::Task<Json>> pending;
    pending.reserve(rows.size());
    for (const Json &row : std::as_const(rows))
        pending.push_back(enrichedPlaylistRow(row));
    QList<Json> out;
    for (QCoro::Task<Json> &task : pending)
        out.append(co_await std::move(task));
    co_return out;
}

// Tabs.

QCoro::Task<QList<ContentModule>> KugouContentInterceptor::feed(KugouFeedKind kind)
{
    // Without a token no tab is loaded and no request is sent.
    if (token().isEmpty())
        co_return QList<ContentModule>{};
    switch (kind) {
    case KugouFeedKind::home:
        co_return co_await homeModules();
    case KugouFeedKind::explore:
        co_return co_await exploreModules();
    // This tab has no sections here; the empty list is its regular answer.
    case KugouFeedKind::recommend:
        co_return QList<ContentModule>{};
    case KugouFeedKind::my:
        co_return co_await myModules(false);
    }
    co_return QList<ContentModule>{};
}

QCoro::Task<QList<ContentModule>> KugouContentInterceptor::myCollectionModules()
{
    // Hands on the task itself instead of awaiting it. The token check in feed does not apply on
    // this path.
    return myModules(true);
}

QCoro::Task<std::optional<ContentModule>> KugouContentInterceptor::freeListenModule()
{
    try {
        const std::optional<KugouUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
        // One reading of the clock serves both the membership check and the songs' closing times.
        const qint64 now = m_in.clock.nowMSecsSinceEpoch();
        // A user with a membership tier gets no free-listen section, and the request is spared.
        // Without a current user the membership list is empty.
        if (KugouUtils::tier(user ? user->vipInfo : QList<KugouVipInfo>(), now))
            co_return std::nullopt;
        const Json reply = co_await m_in.services.content.recommendFreeSongs(body());
        const Json *data = dataMap(reply);
        if (!data)
            co_return std::nullopt;
        QList<Json> open;
        for (const Json &row : list(presentMember(*data, "songs"))) {
            if (isFreeSongOpen(row, now))
                open.append(row);
        }
        // A container with no open song would lead to an empty list, so the section is left out.
        if (open.isEmpty())
            co_return std::nullopt;
        // An empty image text is passed on as no image at all rather than as an empty address.
        const QString image = memberText(*data, "img");
        ContentItem container
            = KugouDto::freeSongsContainer(image.isEmpty() ? std::nullopt : std::optional(image),
                memberText(*data, "intro"), open, memberText(*data, "title"));
        co_return ORVIA_UNIT::section(
            u"kugou_newcomer"_s, {std::move(container)}, ContentModuleLayout::kugouFreeListen);
    } catch (const std::exception &error) {
        Logging::w(u"kugou freesongs"_s, Logging::describe(error));
    }
    co_return std::nullopt;
}

QCoro::Task<QList<ContentModule>> KugouContentInterceptor::homeModules()
{
    // The free-listen request runs beside the home request; it never fails.
    QCoro::Task<std::optional<ContentModule>> freeListen = freeListenModule();
    Json reply;
    // The failure is kept as text because C++ does not allow co_await inside a catch handler, and
    // the free-listen task must still be awaited before this method returns.
    std::optional<QString> failure;
    try {
        reply = co_await m_in.services.content.recommendHome(body());
    } catch (const std::exception &error) {
        failure = Logging::describe(error);
    }
    std::optional<ContentModule> free = co_await std::move(freeListen);
    // A failed home request empties the whole tab, including a free-listen section that did load.
    if (failure) {
        Logging::w(u"kugou home feed"_s, failure);
        co_return QList<ContentModule>{};
    }
    const Json *data = dataMap(reply);
    if (!data)
        co_return QList<ContentModule>{};
    QList<ContentModule> modules;
    QList<ContentItem> banners;
    // Rows that cannot be made into a banner are skipped one by one, and the section appears only
    // if some remain.
    for (const Json &row : list(presentMember(*data, "banners"))) {
        if (std::optional<ContentItem> made = KugouDto::banner(row))
            banners.append(std::move(*made));
    }
    if (!banners.isEmpty())
        modules.append(ORVIA_UNIT::section(QString(), banners, ContentModuleLayout::kugouBanner));
    // The order of the append calls is the order on the tab: free listening comes after the
    // banners and before the albums.
    if (free)
        modules.append(std::move(*free));
    // Leaves out a section without items, so a list missing from the reply produces no empty
    // heading.
    const auto add = [&modules](QList<ContentItem> items, const char *title,
                         ContentModuleLayout layout, ContentViewAll viewAll) {
        if (items.isEmpty())
            return;
        ContentModule module
            = ORVIA_UNIT::section(QString::fromLatin1(title), std::move(items), layout);
        module.viewAll = std::move(viewAll);
        modules.append(std::move(module));
    };
    add(KugouDto::items(list(presentMember(*data, "hot_albums")), ContentItemKind::album),
        "kugou_hot_albums", ContentModuleLayout::carousel,
        ORVIA_UNIT::link("kugou|home|hot_albums", "ALBUM"));
    QList<ContentItem> picks;
    for (const Json &row : list(presentMember(*data, "editors_picks"))) {
        if (std::optional<ContentItem> made = KugouDto::editorPick(row))
            picks.append(std::move(*made));
    }
    add(picks, "kugou_editors_picks", ContentModuleLayout::kugouPlaylistCard,
        ORVIA_UNIT::link("kugou|home|editors_picks", "PLAYLIST"));
    add(KugouDto::items(list(presentMember(*data, "perfection_albums")), ContentItemKind::album),
        "kugou_perfection_albums", ContentModuleLayout::kugouPerfectionCarousel,
        ORVIA_UNIT::link("kugou|perfection|albums", "ALBUM"));
    add(KugouDto::items(list(presentMember(*data, "playlists")), ContentItemKind::playlist),
        "kugou_playlists", ContentModuleLayout::kugouPlaylistCard,
        ORVIA_UNIT::link("kugou|home|playlists", "PLAYLIST"));
    co_return modules;
}

QCoro::Task<QList<ContentModule>> KugouContentInterceptor::exploreModules()
{
    try {
        const Json reply = co_await m_in.services.content.categoryList(body());
        const Json *data = dataMap(reply);
        // Either spelling of the member is accepted, and "categorys" is tried first.
        const Json *rows = data ? firstPresentMember(*data, {"categorys", "categories"}) : nullptr;
        QList<ContentItem> items = KugouDto::items(list(rows), ContentItemKind::category);
        if (items.isEmpty())
            co_return QList<ContentModule>{};
        co_return QList<ContentModule>{ORVIA_UNIT::section(
            QString(), std::move(items), ContentModuleLayout::kugouCategoryGrid)};
    } catch (const std::exception &error) {
        // A failed request is logged and then looks to the caller like a tab without categories.
        Logging::w(u"kugou explore feed"_s, Logging::describe(error));
    }
    co_return QList<ContentModule>{};
}

// Builds both the my tab and the collection page. With collectionOnly the recent plays are left
// out, and sections without items stay, but without a view-all link.
QCoro::Task<QList<ContentModule>> KugouContentInterceptor::myModules(bool collectionOnly)
{
    // Awaited before anything else starts, because its rows supply both the default list's id and
    // the playlists that need covers. A failure leaves an empty object, which the readers turn
    // into no rows.
    const std::optional<Json> self
        = co_await ORVIA_UNIT::safe(favoriteDataRaw(u"self"_s, 1, 10), u"self"_s);
    const Json selfReply = self.value_or(Json::object());
    const QList<Json> selfRows = favoriteRows(selfReply, "playlists");
    // The default list is shown as the favourite songs section, so it is kept apart from the
    // playlists of the carousel.
    QList<Json> defaultRows;
    QList<Json> otherRows;
    for (const Json &row : selfRows)
        (isDefaultFavoriteSelfPlaylist(row) ? defaultRows : otherRows).append(row);

    QString defaultId
        = defaultRows.isEmpty() ? QString() : memberText(defaultRows.first(), "playlist_id");
    // The first request covers just 10 playlists, and the default list may lie further back, so
    // the paged search takes over.
    if (defaultId.isEmpty()) {
        const std::optional<QString> found
            = co_await ORVIA_UNIT::safe(defaultFavoritePlaylistId(), u"defaultFavId"_s);
        defaultId = found.value_or(QString());
    }

    // From here on the tasks are created first and awaited later, so their requests overlap.
    // Awaiting each one where it is created would send them one after another.
    QCoro::Task<std::optional<SongsPage>> favSongs
        = ORVIA_UNIT::safe(favoritePlaylistSongs(defaultId, 35), u"favSongs"_s);
    QCoro::Task<QList<Json>> enriched = enrichPlaylistThumbnails(otherRows);
    QCoro::Task<std::optional<Json>> other
        = ORVIA_UNIT::safe(favoriteDataRaw(u"other"_s), u"other"_s);
    QCoro::Task<std::optional<Json>> singer
        = ORVIA_UNIT::safe(favoriteDataRaw(u"singer"_s), u"singer"_s);
    QCoro::Task<std::optional<Json>> album
        = ORVIA_UNIT::safe(favoriteDataRaw(u"album"_s), u"album"_s);
    // The collection page does not show recent plays; a finished empty result takes the place of
    // both requests.
    QCoro::Task<std::optional<QList<Json>>> recentTracks = collectionOnly
        ? ORVIA_UNIT::ready(std::optional<QList<Json>>(QList<Json>()))
        : ORVIA_UNIT::safe(recentTrackMaps(), u"recentTracks"_s);
    QCoro::Task<std::optional<QList<Json>>> recentAlbums = collectionOnly
        ? ORVIA_UNIT::ready(std::optional<QList<Json>>(QList<Json>()))
        : ORVIA_UNIT::safe(recentAlbumMaps(), u"recentAlbums"_s);

    // The order of these awaits does not affect the requests, which are already running; it only
    // fixes the order in which the results are picked up.
    const std::optional<SongsPage> songsLoaded = co_await std::move(favSongs);
    const SongsPage songs = songsLoaded.value_or(SongsPage());
    // This task is not wrapped in safe, since its fallback is not an empty list: when it fails,
    // the playlists are shown without the added covers.
    QList<Json> ownRows;
    try {
        ownRows = co_await std::move(enriched);
    } catch (const std::exception &error) {
        Logging::w(u"kugou self playlist enrich"_s, Logging::describe(error));
        ownRows = otherRows;
    }
    const Json otherReply = (co_await std::move(other)).value_or(Json::object());
    const Json singerReply = (co_await std::move(singer)).value_or(Json::object());
    const Json albumReply = (co_await std::move(album)).value_or(Json::object());
    const QList<Json> recentTrackRows = (co_await std::move(recentTracks)).value_or(QList<Json>());
    const QList<Json> recentAlbumRows = (co_await std::move(recentAlbums)).value_or(QList<Json>());

    QList<ContentModule> modules;
    // Favourite songs.
    {
        QList<ContentItem> items = KugouDto::items(songs.songs, ContentItemKind::track);
        const qint64 total = songs.total > 0 ? songs.total : songs.songs.size();
        // A positive total is enough to show the section, even if no song could be loaded. The
        // link is set under the same condition, so an empty collection section leads nowhere.
        const bool any = !songs.songs.isEmpty() || songs.total > 0;
        if (any || collectionOnly) {
            ContentModule module
                = ORVIA_UNIT::section(u"kugou_fav_songs"_s, items, ContentModuleLayout::trackList);
            module.trackLimit = 5;
            module.totalCount = int(total);
            if (any)
                module.viewAll = ORVIA_UNIT::link("kugou|fav|song", "TRACK");
            modules.append(std::move(module));
        }
    }
    // The user's own playlists.
    {
        QList<ContentItem> items = selfPlaylistItems(ownRows);
        // The reported total includes the default list, which is not in this carousel: a total of
        // 12 becomes 11. Without a total the loaded rows are counted first, so 10 rows with the
        // default among them give 9. A result below 1 falls back to the items shown.
        qint64 count = favoriteTotalOf(selfReply);
        if (count < 1)
            count = selfRows.size();
        if (!defaultRows.isEmpty())
            count -= 1;
        if (count < 1)
            count = items.size();
        // Added even when there are no playlists, in both modes; only the link depends on the
        // items.
        ContentModule module
            = ORVIA_UNIT::section(u"kugou_my_playlists"_s, items, ContentModuleLayout::carousel);
        module.totalCount = int(count);
        if (!items.isEmpty())
            module.viewAll = ORVIA_UNIT::link("kugou|fav|self", "PLAYLIST");
        modules.append(std::move(module));
    }
    // Followed playlists.
    {
        QList<ContentItem> items
            = KugouDto::items(favoriteRows(otherReply, "playlists"), ContentItemKind::playlist);
        // Without a usable total the items that were loaded are counted.
        qint64 total = favoriteTotalOf(otherReply);
        if (total < 1)
            total = items.size();
        ContentModule module
            = ORVIA_UNIT::section(u"kugou_fav_playlists"_s, items, ContentModuleLayout::carousel);
        module.totalCount = int(total);
        if (!items.isEmpty())
            module.viewAll = ORVIA_UNIT::link("kugou|fav|other", "PLAYLIST");
        modules.append(std::move(module));
    }
    const auto optionalRow = [&modules, collectionOnly](QList<ContentItem> items, const char *title,
                                 ContentModuleLayout layout, ContentViewAll viewAll) {
        if (items.isEmpty() && !collectionOnly)
            return;
        // Read before the items are moved into the section; afterwards the list could no longer
        // answer.
        const bool any = !items.isEmpty();
        ContentModule module
            = ORVIA_UNIT::section(QString::fromLatin1(title), std::move(items), layout);
        if (any)
            module.viewAll = std::move(viewAll);
        modules.append(std::move(module));
    };
    optionalRow(KugouDto::items(favoriteRows(singerReply, "singers"), ContentItemKind::artist),
        "kugou_fav_artists", ContentModuleLayout::carousel,
        ORVIA_UNIT::link("kugou|fav|singer", "ARTIST"));
    optionalRow(KugouDto::items(favoriteRows(albumReply, "albums"), ContentItemKind::album),
        "kugou_fav_albums", ContentModuleLayout::carousel,
        ORVIA_UNIT::link("kugou|fav|album", "ALBUM"));
    if (!collectionOnly) {
        QList<ContentItem> recent = KugouDto::items(recentTrackRows, ContentItemKind::track);
        if (!recent.isEmpty()) {
            // The count is taken before the list is moved away. It covers the loaded plays, while
            // the section itself shows at most 5.
            const int count = int(recent.size());
            ContentModule module = ORVIA_UNIT::section(
                u"kugou_recent"_s, std::move(recent), ContentModuleLayout::trackList);
            module.trackLimit = 5;
            module.totalCount = count;
            module.viewAll = ORVIA_UNIT::link("kugou|recent", "TRACK");
            modules.append(std::move(module));
        }
        QList<ContentItem> albums = KugouDto::items(recentAlbumRows, ContentItemKind::album);
        if (!albums.isEmpty()) {
            ContentModule module = ORVIA_UNIT::section(
                u"kugou_recent_albums"_s, std::move(albums), ContentModuleLayout::carousel);
            // No total is set for the recent albums, unlike for the recent tracks above.
            module.viewAll = ORVIA_UNIT::link("kugou|recent|album", "ALBUM");
            modules.append(std::move(module));
        }
    }
    co_return modules;
}

} // namespace orvia

/*
 * Builds the sections of the Kugou tabs and of the collection page from JSON replies. feed picks a
 * tab; home and explore make their own requests, while the my tab and the collection page share
 * two steps: myLoads gathers the data through the collection object, and myRows turns it into
 * sections without further requests. A ReadTally notes which loads answered, so that a my tab with
 * nothing but failures throws instead of looking empty. Home and explore also pass on failures
 * that leave them nothing to show. Session and collection are held by reference and must outlive
 * the running tasks.
 */
#include "sources/kugou/kugou_content_feeds.h"

#include "core/clock.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "sources/kugou/kugou_content_collection.h"
#include "sources/kugou/kugou_utils.h"
#include "sources/read_tally.h"

#include <exception>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using kugou_content::dataMap;
using kugou_content::favoriteRows;
using kugou_content::isDefaultFavoriteSelfPlaylist;
using kugou_content::isFreeSongOpen;
using kugou_content::list;

namespace {
namespace ORVIA_UNIT {

// Both texts are read as Latin-1, so they have to stay within that character set.
ContentViewAll link(const char *path, const char *type)
{
    return ContentViewAll{.path = QString::fromLatin1(path), .type = QString::fromLatin1(type)};
}

// Runs one load of the my tab, noting its answer or its failure in `tally`; nothing when it
// fails.
template<typename T>
QCoro::Task<std::optional<T>> safe(QCoro::Task<T> load, QString label, ReadTally &tally)
{
    // The tally is held by reference across the await, so the caller must keep it alive until this
    // task has finished. An answer is noted only once the load has returned, which means that each
    // load counts once, either as answered or as failed.
    try {
        T value = co_await std::move(load);
        tally.answered();
        co_return value;
    } catch (const std::exception &error) {
        Logging::w(u"kugou my section "_s + label, Logging::describe(error));
        tally.failed();
    }
    co_return std::nullopt;
}

// Gives a skipped load the same type as a real one. It does not touch the tally, so a load that
// was never sent counts neither as an answer nor as a failure.
template<typename T>
QCoro::Task<T> ready(T value)
{
    co_return value;
}

// The favourite songs row: shown when it has songs or a total, and always in the collection.
std::optional<ContentModule> favoriteSongsRow(const KugouSongsPage &songs, bool collectionOnly)
{
    QList<ContentItem> items = KugouDto::items(songs.songs, ContentItemKind::track);
    // A total above zero wins; otherwise the loaded songs are counted. With a total but no songs
    // the row still appears and links to the full list.
    const qint64 total = songs.total > 0 ? songs.total : songs.songs.size();
    const bool any = !songs.songs.isEmpty() || songs.total > 0;
    if (!any && !collectionOnly)
        return std::nullopt;
    ContentModule module
        = kugou_content::section(u"kugou_fav_songs"_s, items, ContentModuleLayout::trackList);
    module.trackLimit = 5;
    module.totalCount = int(total);
    if (any)
        module.viewAll = link("kugou|fav|song", "TRACK");
    return module;
}

// The member's own playlists, counted without the default favourite list.
template<typename Loads>
ContentModule ownPlaylistsRow(const Loads &loads)
{
    // The count starts from the reply's total, or from the loaded rows if there is none, and loses
    // one for the default list when that was among them: 12 becomes 11. If nothing is left, the
    // items shown are counted. The subtraction must come before that last fallback, since the
    // items already exclude the default list.
    QList<ContentItem> items = kugou_content::selfPlaylistItems(loads.ownRows);
    qint64 count = kugou_content::favoriteTotalOf(loads.selfReply);
    if (count < 1)
        count = loads.selfRows.size();
    if (!loads.defaultRows.isEmpty())
        count -= 1;
    if (count < 1)
        count = items.size();
    ContentModule module
        = kugou_content::section(u"kugou_my_playlists"_s, items, ContentModuleLayout::carousel);
    module.totalCount = int(count);
    if (!items.isEmpty())
        module.viewAll = link("kugou|fav|self", "PLAYLIST");
    return module;
}

// Returns a section even for an empty reply, which is what a failed load leaves behind; it then
// has a count of 0 and no link.
ContentModule followedPlaylistsRow(const Json &otherReply)
{
    QList<ContentItem> items = KugouDto::items(
        kugou_content::favoriteRows(otherReply, "playlists"), ContentItemKind::playlist);
    qint64 total = kugou_content::favoriteTotalOf(otherReply);
    if (total < 1)
        total = items.size();
    ContentModule module
        = kugou_content::section(u"kugou_fav_playlists"_s, items, ContentModuleLayout::carousel);
    module.totalCount = int(total);
    if (!items.isEmpty())
        module.viewAll = link("kugou|fav|other", "PLAYLIST");
    return module;
}

// Either section is left out when it has no items, so the result holds none, one or two.
QList<ContentModule> recentRows(const QList<Json> &trackRows, const QList<Json> &albumRows)
{
    QList<ContentModule> modules;
    QList<ContentItem> recent = KugouDto::items(trackRows, ContentItemKind::track);
    if (!recent.isEmpty()) {
        // Must be read before the list is moved into the section on the next step.
        const int count = int(recent.size());
        ContentModule module = kugou_content::section(
            u"kugou_recent"_s, std::move(recent), ContentModuleLayout::trackList);
        module.trackLimit = 5;
        module.totalCount = count;
        module.viewAll = link("kugou|recent", "TRACK");
        modules.append(std::move(module));
    }
    QList<ContentItem> albums = KugouDto::items(albumRows, ContentItemKind::album);
    if (!albums.isEmpty()) {
        ContentModule module = kugou_content::section(
            u"kugou_recent_albums"_s, std::move(albums), ContentModuleLayout::carousel);
        module.viewAll = link("kugou|recent|album", "ALBUM");
        modules.append(std::move(module));
    }
    return modules;
}

} // namespace ORVIA_UNIT
} // namespace

KugouContentFeeds::KugouContentFeeds(
    KugouContentSession &session, KugouContentCollection &collection)
    : m_session(session), m_in(session.in()), m_collection(collection)
{ }

KugouContentFeeds::~KugouContentFeeds() = default;

QCoro::Task<QList<ContentModule>> KugouContentFeeds::feed(KugouFeedKind kind)
{
    // Without a token the answer is an empty tab rather than a failure, and no request is sent.
    if (m_session.token().isEmpty())
        co_return QList<ContentModule>{};
    switch (kind) {
    case KugouFeedKind::home:
        co_return co_await homeModules();
    case KugouFeedKind::explore:
        co_return co_await exploreModules();
    case KugouFeedKind::recommend:
        co_return QList<ContentModule>{};
    case KugouFeedKind::my:
        co_return co_await myModules(false);
    }
    co_return QList<ContentModule>{};
}

QCoro::Task<QList<ContentModule>> KugouContentFeeds::myCollectionModules()
{
    // Returns the inner task directly. Passing true keeps the empty sections and leaves out the
    // recent plays.
    return myModules(true);
}

QCoro::Task<std::optional<ContentModule>> KugouContentFeeds::freeListenModule()
{
    try {
        const std::optional<KugouUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
        const qint64 now = m_in.clock.nowMSecsSinceEpoch();
        // Members with a tier do not get the free-listen section; the check comes first so that
        // they cost no request. If no user is known, the tier is worked out from an empty list.
        if (KugouUtils::tier(user ? user->vipInfo : QList<KugouVipInfo>(), now))
            co_return std::nullopt;
        const Json reply = co_await m_in.services.content.recommendFreeSongs(m_session.body());
        const Json *data = dataMap(reply);
        if (!data)
            co_return std::nullopt;
        QList<Json> open;
        for (const Json &row : list(presentMember(*data, "songs"))) {
            // Songs whose time has run out are dropped here, and if none is left the section is
            // dropped as well.
            if (isFreeSongOpen(row, now))
                open.append(row);
        }
        if (open.isEmpty())
            co_return std::nullopt;
        const QString image = memberText(*data, "img");
        ContentItem container
            = KugouDto::freeSongsContainer(image.isEmpty() ? std::nullopt : std::optional(image),
                memberText(*data, "intro"), open, memberText(*data, "title"));
        co_return kugou_content::section(
            u"kugou_newcomer"_s, {std::move(container)}, ContentModuleLayout::kugouFreeListen);
    } catch (const std::exception &error) {
        Logging::w(u"kugou freesongs"_s, Logging::describe(error));
    }
    co_return std::nullopt;
}

QCoro::Task<QList<ContentModule>> KugouContentFeeds::homeModules()
{
    // The free-listen request runs beside the home request; it never fails. A failed home
    // request leaves the free-listen row, or with none fails the tab.
    QCoro::Task<std::optional<ContentModule>> freeListen = freeListenModule();
    Json reply;
    // The exception is stored rather than handled on the spot, because co_await is not allowed in
    // a catch handler and the free-listen task has to be awaited before the outcome can be
    // decided.
    std::exception_ptr failure;
    try {
        reply = co_await m_in.services.content.recommendHome(m_session.body());
    } catch (const std::exception &error) {
        Logging::w(u"kugou home feed"_s, Logging::describe(error));
        failure = std::current_exception();
    }
    std::optional<ContentModule> free = co_await std::move(freeListen);
    if (failure) {
        // Rethrows the original exception, so the caller sees its real type and message.
        if (!free)
            std::rethrow_exception(failure);
        co_return QList<ContentModule>{std::move(*free)};
    }
    const Json *data = dataMap(reply);
    if (!data)
        co_return QList<ContentModule>{};
    QList<ContentModule> modules;
    QList<ContentItem> banners;
    for (const Json &row : list(presentMember(*data, "banners"))) {
        // A row that does not make a banner is skipped without affecting its neighbours.
        if (std::optional<ContentItem> made = KugouDto::banner(row))
            banners.append(std::move(*made));
    }
    if (!banners.isEmpty())
        modules.append(
            kugou_content::section(QString(), banners, ContentModuleLayout::kugouBanner));
    if (free)
        modules.append(std::move(*free));
    // Sections appear in the order of these calls, and one without items is not added.
    const auto add = [&modules](QList<ContentItem> items, const char *title,
                         ContentModuleLayout layout, ContentViewAll viewAll) {
        if (items.isEmpty())
            return;
        ContentModule module
            = kugou_content::section(QString::fromLatin1(title), std::move(items), layout);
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

QCoro::Task<QList<ContentModule>> KugouContentFeeds::exploreModules()
{
    try {
        const Json reply = co_await m_in.services.content.categoryList(m_session.body());
        const Json *data = dataMap(reply);
        // Two spellings of the member are accepted, with "categorys" first. No rows under either
        // means an empty tab, which is not treated as a failure.
        const Json *rows = data ? firstPresentMember(*data, {"categorys", "categories"}) : nullptr;
        QList<ContentItem> items = KugouDto::items(list(rows), ContentItemKind::category);
        if (items.isEmpty())
            co_return QList<ContentModule>{};
        co_return QList<ContentModule>{kugou_content::section(
            QString(), std::move(items), ContentModuleLayout::kugouCategoryGrid)};
    } catch (const std::exception &error) {
        // The tab is this one grid: its failure is the tab's.
        Logging::w(u"kugou explore feed"_s, Logging::describe(error));
        // Passes on the exception just logged, unchanged.
        throw;
    }
}

QCoro::Task<QList<ContentModule>> KugouContentFeeds::myModules(bool collectionOnly)
{
    // Loading and building are kept apart: a failure can come out of the first step, and then no
    // rows are built.
    const MyLoads loads = co_await myLoads(collectionOnly);
    co_return myRows(loads, collectionOnly);
}

// The own playlists first (the default favourite list apart), then the rest side by side.
QCoro::Task<KugouContentFeeds::MyLoads> KugouContentFeeds::myLoads(bool collectionOnly)
{
    using ORVIA_UNIT::safe;
    KugouContentCollection &collection = m_collection;
    MyLoads loads;
    // Lives in this coroutine's frame and is shared by the wrapped loads, which is one reason why
    // they are awaited before the method ends.
    ReadTally tally;
    // Has to finish first: the id of the default list and the playlists that need covers both come
    // from this reply.
    const std::optional<Json> self
        = co_await safe(collection.favoriteDataRaw(u"self"_s, 1, 10), u"self"_s, tally);
    loads.selfReply = self.value_or(Json::object());
    loads.selfRows = favoriteRows(loads.selfReply, "playlists");
    // The playlists apart from the default one; they get covers below and also serve as the
    // fallback if that step fails.
    QList<Json> otherRows;
    for (const Json &row : std::as_const(loads.selfRows))
        (isDefaultFavoriteSelfPlaylist(row) ? loads.defaultRows : otherRows).append(row);

    QString defaultId = loads.defaultRows.isEmpty()
        ? QString()
        : memberText(loads.defaultRows.first(), "playlist_id");
    // Only 10 playlists were requested above, so a default list further back is looked for page by
    // page. This search is noted in the tally like any other load.
    if (defaultId.isEmpty()) {
        const std::optional<QString> found
            = co_await safe(collection.defaultFavoritePlaylistId(), u"defaultFavId"_s, tally);
        defaultId = found.value_or(QString());
    }

    // Without an id there is nothing to ask, and the ready value stays out of the tally. Were it
    // wrapped in safe, it would count as an answer and hide that each real request had failed. The
    // tasks from here down start when they are created, so their requests overlap.
    QCoro::Task<std::optional<KugouSongsPage>> favSongs = defaultId.isEmpty()
        ? ORVIA_UNIT::ready(std::optional<KugouSongsPage>(KugouSongsPage()))
        : safe(collection.favoritePlaylistSongs(defaultId, 35), u"favSongs"_s, tally);
    // Not part of the tally: it refines rows that have already been loaded, so its outcome says
    // nothing new about whether Kugou answered.
    QCoro::Task<QList<Json>> enriched = collection.enrichPlaylistThumbnails(otherRows);
    QCoro::Task<std::optional<Json>> other
        = safe(collection.favoriteDataRaw(u"other"_s), u"other"_s, tally);
    QCoro::Task<std::optional<Json>> singer
        = safe(collection.favoriteDataRaw(u"singer"_s), u"singer"_s, tally);
    QCoro::Task<std::optional<Json>> album
        = safe(collection.favoriteDataRaw(u"album"_s), u"album"_s, tally);
    // The collection page has no recent plays, so neither request is sent for it.
    QCoro::Task<std::optional<QList<Json>>> recentTracks = collectionOnly
        ? ORVIA_UNIT::ready(std::optional<QList<Json>>(QList<Json>()))
        : safe(collection.recentTrackMaps(), u"recentTracks"_s, tally);
    QCoro::Task<std::optional<QList<Json>>> recentAlbums = collectionOnly
        ? ORVIA_UNIT::ready(std::optional<QList<Json>>(QList<Json>()))
        : safe(collection.recentAlbumMaps(), u"recentAlbums"_s, tally);

    const std::optional<KugouSongsPage> songsLoaded = co_await std::move(favSongs);
    loads.songs = songsLoaded.value_or(KugouSongsPage());
    // A failure here costs only the added covers; the playlists themselves are kept.
    try {
        loads.ownRows = co_await std::move(enriched);
    } catch (const std::exception &error) {
        Logging::w(u"kugou self playlist enrich"_s, Logging::describe(error));
        loads.ownRows = otherRows;
    }
    // Each task is awaited before the tally is judged, so the verdict covers all the wrapped
    // loads. Failed ones become empty objects or lists, which the row builders accept.
    loads.otherReply = (co_await std::move(other)).value_or(Json::object());
    loads.singerReply = (co_await std::move(singer)).value_or(Json::object());
    loads.albumReply = (co_await std::move(album)).value_or(Json::object());
    loads.recentTrackRows = (co_await std::move(recentTracks)).value_or(QList<Json>());
    loads.recentAlbumRows = (co_await std::move(recentAlbums)).value_or(QList<Json>());
    // A tab of which Kugou answered nothing fails, so that it says so; the collection page keeps
    // its empty sections.
    if (!collectionOnly)
        tally.rethrowWhenAllFailed();
    co_return loads;
}

// Works from the loaded data alone. The order of the append calls is the order on the page: songs,
// own playlists, followed playlists, artists, albums, then recent plays.
QList<ContentModule> KugouContentFeeds::myRows(const MyLoads &loads, bool collectionOnly)
{
    using namespace ORVIA_UNIT;
    QList<ContentModule> modules;
    if (std::optional<ContentModule> songs = favoriteSongsRow(loads.songs, collectionOnly))
        modules.append(std::move(*songs));
    // This row and the next are added in both modes even without items, while the rows below
    // depend on the mode.
    modules.append(ownPlaylistsRow(loads));
    modules.append(followedPlaylistsRow(loads.otherReply));
    const auto optionalRow = [&modules, collectionOnly](QList<ContentItem> items, const char *title,
                                 ContentModuleLayout layout, ContentViewAll viewAll) {
        // On the tab an empty row disappears; on the collection page it stays as an empty section
        // without a link.
        if (items.isEmpty() && !collectionOnly)
            return;
        // Taken before the move, after which the list no longer tells whether it had items.
        const bool any = !items.isEmpty();
        ContentModule module
            = kugou_content::section(QString::fromLatin1(title), std::move(items), layout);
        if (any)
            module.viewAll = std::move(viewAll);
        modules.append(std::move(module));
    };
    optionalRow(
        KugouDto::items(favoriteRows(loads.singerReply, "singers"), ContentItemKind::artist),
        "kugou_fav_artists", ContentModuleLayout::carousel, link("kugou|fav|singer", "ARTIST"));
    optionalRow(KugouDto::items(favoriteRows(loads.albumReply, "albums"), ContentItemKind::album),
        "kugou_fav_albums", ContentModuleLayout::carousel, link("kugou|fav|album", "ALBUM"));
    // myLoads left both lists empty for the collection page, and the recent rows are not asked for
    // there either.
    if (!collectionOnly)
        modules.append(recentRows(loads.recentTrackRows, loads.recentAlbumRows));
    return modules;
}

} // namespace orvia

// The rows of the Tidal tabs (home, classics, explore, video, hi-res, my) and of the user's
// collection.

#include "sources/tidal/tidal_content_feeds.h"

#include "core/lenient_json.h"
#include "data/dtos/tidal_dto.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/cloud/orvia_classic_sections.h"
#include "sources/tidal/tidal_content_support.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using tidal_content::awaitRows;
using tidal_content::countryOf;
using tidal_content::keyedModule;
using tidal_content::ListRow;
using tidal_content::listSections;
using tidal_content::markedItem;

namespace {
namespace ORVIA_UNIT {

using Rows = std::vector<QCoro::Task<std::optional<ContentModule>>>;

// One row to take from Tidal's video page: the title to look for there, the key of the title shown
// instead, and a layout if the row needs a particular one.
struct VideoPick
{
    // Compared exactly, letter case included, with the title Tidal sends. If Tidal words it
    // differently, the row is left out without an error.
    const char *tidalTitle;
    const char *titleKey;
    std::optional<ContentModuleLayout> layout;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The session and the inputs it hands out are held by reference, so both must outlive this object.
TidalContentFeeds::TidalContentFeeds(TidalContentSession &session)
    : m_session(session), m_in(session.in())
{ }

TidalContentFeeds::~TidalContentFeeds() = default;

// Turns one pending list request into a row, or into nullopt when the row should be left out. It
// uses no members, so it needs no guard. The options decide whether a failure throws, whether an
// empty row is kept and how many items remain.
QCoro::Task<std::optional<ContentModule>> TidalContentFeeds::section(
    QCoro::Task<QList<Json>> request, QString titleKey, QString itemType, ContentViewAll viewAll,
    TidalSectionOptions options)
{
    QList<ContentItem> items;
    try {
        const QList<Json> entries = co_await std::move(request);
        // Favourites have their own mapping, which takes the type in lower case: "ALBUM" is passed
        // as "album".
        items = options.favorites ? TidalDto::favorites(entries, itemType.toLower())
                                  : TidalDto::items(entries, itemType);
    } catch (const std::exception &) {
        // Rethrowing lets awaitRows see that this list failed; nullopt would look the same as a
        // list that is merely empty.
        if (options.failureThrows)
            throw;
        co_return std::nullopt;
    }
    if (options.myPlaylist) {
        for (ContentItem &item : items)
            item = markedItem(item, "_tidalMyPlaylist");
    }
    // With allowEmpty the row stays even without items, so its title can still be shown.
    if (items.isEmpty() && !options.allowEmpty)
        co_return std::nullopt;
    // With maxItems at 10, a list of 25 keeps its first 10 and the rest are gone from the row.
    if (options.maxItems && *options.maxItems < items.size())
        items = items.mid(0, *options.maxItems);
    ContentModule module
        = keyedModule(std::move(titleKey), std::move(items), std::move(viewAll), options.layout);
    // trackLimit cuts nothing here: it travels with the module and leaves the items whole.
    module.trackLimit = options.trackLimit;
    co_return module;
}

QCoro::Task<QList<ContentModule>> TidalContentFeeds::feed(TidalFeedKind kind)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Every tab waits for the catalogue user, even classics, which does not use it afterwards. A
    // failure here fails the tab before any row is requested.
    const TidalUser user = co_await m_session.catalogUser();
    alive.check();
    switch (kind) {
    case TidalFeedKind::home:
        co_return co_await homeFeedModules(user);
    case TidalFeedKind::classics:
        co_return co_await classicFeedModules();
    case TidalFeedKind::explore:
        co_return co_await exploreModules(user);
    case TidalFeedKind::video:
        co_return co_await videoModules(user);
    case TidalFeedKind::hires:
        co_return co_await hiresModules(user);
    case TidalFeedKind::my:
        // With false, empty lists are left out and the tab can fail; myCollectionModules passes
        // true to keep the empty rows.
        co_return co_await myModules(user, false);
    }
    co_return QList<ContentModule>{};
}

QCoro::Task<QList<ContentModule>> TidalContentFeeds::myCollectionModules()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const TidalUser user = co_await m_session.catalogUser();
    alive.check();
    co_return co_await myModules(user, true);
}

QCoro::Task<QList<ContentItem>> TidalContentFeeds::classicEntity(QString reference)
{
    co_return co_await m_session.classicSections().entity(std::move(reference));
}

// Home: the feed's first page (its failure fails the tab), its second page when it names one,
// then the visual-album row.
QCoro::Task<QList<ContentModule>> TidalContentFeeds::homeFeedModules(TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // The id comes from requireUser, while the country and token come from the user passed in. A
    // missing login throws here, before any request is sent.
    const QString userId = QString::number(m_session.requireUser().userId);
    // A QCoro task starts running when it is called, so this search is under way while the feed
    // loads. It handles its own request failures by returning no row.
    QCoro::Task<std::optional<ContentModule>> visual = visualAlbumSection(user);
    const Json first = co_await m_in.services.content.homeFeed(countryOf(user), user.authToken);
    alive.check();
    QList<ContentModule> rows = TidalDto::homeModules(first, userId);
    QList<ContentModule> more;
    // Without a cursor there is no second page and no second request.
    if (const std::optional<QString> cursor = TidalDto::homeCursor(first))
        more = co_await homeSecondPage(user, *cursor, userId);
    alive.check();
    rows.append(more);
    // Collected last, so the visual-album row stays at the end however early its search finished.
    const std::optional<ContentModule> visualRow = co_await std::move(visual);
    alive.check();
    if (visualRow)
        rows.append(*visualRow);
    co_return rows;
}

// A failure here costs only the second page's rows; those of the first page are still shown.
QCoro::Task<QList<ContentModule>> TidalContentFeeds::homeSecondPage(
    TidalUser user, QString cursor, QString userId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    try {
        const Json page
            = co_await m_in.services.content.homeFeed(countryOf(user), user.authToken, cursor);
        alive.check();
        co_return TidalDto::homeModules(page, userId, false);
    } catch (const std::exception &) {
        alive.check();
        co_return QList<ContentModule>{};
    }
}

// The row is a plain text search for "visual album" among albums, so its content depends on what
// the search matches. A failed or empty search leaves the row out.
QCoro::Task<std::optional<ContentModule>> TidalContentFeeds::visualAlbumSection(TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentItem> items;
    try {
        const Json answer = co_await m_in.services.content.search(
            countryOf(user), u"visual album"_s, user.authToken, u"ALBUMS"_s);
        alive.check();
        // An answer without an "albums" member is treated as an empty list, which drops the row
        // below.
        const Json *albums = presentMember(answer, "albums");
        items = albums ? TidalDto::fromResponse(*albums, u"ALBUM"_s) : QList<ContentItem>{};
    } catch (const std::exception &) {
        alive.check();
        co_return std::nullopt;
    }
    if (items.isEmpty())
        co_return std::nullopt;
    co_return keyedModule(u"tidal_sec_visual_album"_s, std::move(items),
        ContentViewAll{.path = u"visual-album-search"_s, .type = u"ALBUM"_s});
}

QCoro::Task<QList<ContentModule>> TidalContentFeeds::classicFeedModules()
{
    co_return co_await m_session.classicSections().modules();
}

// Builds one row of chips. Failed and empty requests both give nullopt, so missing chips never
// fail the explore tab by themselves.
QCoro::Task<std::optional<ContentModule>> TidalContentFeeds::categorySection(
    TidalUser user, QString titleKey, QString path)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentItem> items;
    try {
        const QList<Json> entries
            = co_await m_in.services.content.category(path, countryOf(user), user.authToken);
        alive.check();
        items = TidalDto::categoryItems(entries, path);
    } catch (const std::exception &) {
        alive.check();
        co_return std::nullopt;
    }
    if (items.isEmpty())
        co_return std::nullopt;
    // path is copied here, not moved, because the line below still reads it.
    ContentModule module = keyedModule(
        std::move(titleKey), std::move(items), ContentViewAll{.path = path, .type = u"CATEGORY"_s});
    // Genres are laid out in three rows of chips; other categories, such as moods, get one.
    module.chipRows = path == u"genres"_s ? 3 : 1;
    co_return module;
}

// Explore: the genre and mood chips, then the rows of Tidal's new-music page, then the
// charts; each step waits for the one before. Nothing to show after the new-music page failed:
// the tab fails with it.
QCoro::Task<QList<ContentModule>> TidalContentFeeds::exploreModules(TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    TidalContentDioService &content = m_in.services.content;
    const QString cc = countryOf(user);
    Rows categories;
    // Both category requests are started before awaitRows waits for them, so they run side by
    // side.
    categories.push_back(categorySection(user, u"tidal_sec_genres"_s, u"genres"_s));
    categories.push_back(categorySection(user, u"tidal_sec_moods"_s, u"moods"_s));
    QList<ContentModule> rows = co_await awaitRows(std::move(categories));
    alive.check();

    // The failure is kept instead of thrown at once, because the chips above or the charts below
    // may still fill the tab.
    std::exception_ptr pageFailure;
    try {
        const Json page = co_await content.page(u"explore_new_music"_s, cc, user.authToken);
        alive.check();
        rows.append(TidalDto::modulesFromFeed(page));
    } catch (const std::exception &) {
        alive.check();
        pageFailure = std::current_exception();
    }

    // Built on the first call and reused afterwards. The lists are handed to listSections in this
    // order.
    static const QList<ListRow> lists{
        {"sec_top_tracks", u"featured/top/tracks"_s, "TRACK", 5},
        {"tidal_sec_top_albums", u"featured/top/albums"_s, "ALBUM"},
        {"tidal_sec_top_videos", u"featured/top/videos"_s, "VIDEO"},
        {"tidal_sec_staff_tracks", u"featured/recommended/tracks"_s, "TRACK", 5},
        {"tidal_sec_staff_albums", u"featured/recommended/albums"_s, "ALBUM"},
        {"tidal_sec_new_tracks", u"rising/new/tracks"_s, "TRACK", 5},
        {"tidal_sec_new_albums", u"rising/new/albums"_s, "ALBUM"},
    };
    rows.append(co_await listSections(content, user, lists));
    alive.check();
    // If the page failed but the genre chips arrived, the tab shows the chips and the failure is
    // dropped. It is thrown when nothing at all came back. A page that loaded without rows leaves
    // no failure, so an empty tab is then a valid result.
    if (rows.isEmpty() && pageFailure)
        std::rethrow_exception(pageFailure);
    co_return rows;
}

// Video: three rows picked from Tidal's video page by their title, then a row per genre.
// Nothing to show after the video page failed: the tab fails with it.
QCoro::Task<QList<ContentModule>> TidalContentFeeds::videoModules(TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    TidalContentDioService &content = m_in.services.content;
    const QString cc = countryOf(user);
    static const QList<VideoPick> picks{
        {"Featured", "tidal_video_featured", ContentModuleLayout::featuredVideo},
        {"New Video Playlists", "tidal_video_new_playlist", std::nullopt},
        {"Classics Video Playlists", "tidal_video_classic_playlist", std::nullopt},
    };
    QList<ContentModule> rows;
    std::exception_ptr pageFailure;
    try {
        const QList<ContentModule> pageRows
            = TidalDto::modulesFromFeed(co_await content.page(u"videos"_s, cc, user.authToken));
        alive.check();
        // The outer loop runs over the picks, so the rows follow the order of the table and not
        // that of Tidal's page.
        for (const VideoPick &pick : picks) {
            // Takes the first row that has the title and at least one item, so an empty row cannot
            // hide a filled one with the same title.
            const auto found = std::find_if(
                pageRows.cbegin(), pageRows.cend(), [&pick](const ContentModule &row) {
                    return row.title == QString::fromLatin1(pick.tidalTitle)
                        && !row.items.isEmpty();
                });
            if (found != pageRows.cend()) {
                // The items and the view-all link stay Tidal's; the title and layout are replaced
                // by those of the pick.
                rows.append(keyedModule(
                    QString::fromLatin1(pick.titleKey), found->items, found->viewAll, pick.layout));
            }
        }
    } catch (const std::exception &) {
        alive.check();
        // Rows picked before the failure are removed as well, so the page contributes its full set
        // of picks or nothing.
        rows.clear();
        pageFailure = std::current_exception();
    }

    // The genre rows: Tidal's "Funk" is the R&B row.
    static const QList<std::pair<const char *, const char *>> genres{
        {"tidal_video_hiphop", "Hiphop"},
        {"tidal_video_rnb", "Funk"},
        {"tidal_video_country", "Country"},
        {"tidal_video_pop", "Pop"},
        {"tidal_video_latin", "Latin"},
        {"tidal_video_dance", "Dance"},
        {"tidal_video_electronic", "Electronic"},
        {"tidal_video_rock", "Rock"},
    };
    // Each genre name becomes part of a path: "Hiphop" gives "genres/Hiphop/videos". The names
    // must therefore be spelled as Tidal spells them, while the key beside each one sets the title
    // shown.
    QList<ListRow> genreLists;
    for (const auto &[titleKey, genre] : genres)
        genreLists.append(
            {titleKey, u"genres/"_s + QString::fromLatin1(genre) + u"/videos"_s, "VIDEO"});
    rows.append(co_await listSections(content, user, genreLists));
    alive.check();
    if (rows.isEmpty() && pageFailure)
        std::rethrow_exception(pageFailure);
    co_return rows;
}

// One list that loads is enough to show the tab; it fails when both requests fail.
QCoro::Task<QList<ContentModule>> TidalContentFeeds::hiresModules(TidalUser user)
{
    static const QList<ListRow> lists{
        {"tidal_sec_hires_playlists", u"master/recommended/playlists"_s, "PLAYLIST"},
        {"tidal_sec_hires_albums", u"master/recommended/albums"_s, "ALBUM"},
    };
    co_return co_await listSections(
        m_in.services.content, std::move(user), lists, tidal_content::WhenAllFail::fail);
}

// The user's collection: six lists, each in the saved sort of its slot. On the tab, every list
// failing fails the tab.
QCoro::Task<QList<ContentModule>> TidalContentFeeds::myModules(TidalUser user, bool allowEmpty)
{
    // An id of zero has no "users/..." path to ask, so the result is empty and no request is sent.
    if (user.userId == 0)
        co_return QList<ContentModule>{};
    struct MyRow
    {
        const char *titleKey;
        const char *suffix;
        const char *type;
        TidalMyCollectionSortSlot slot;
        // The fixed part of the options; allowEmpty and failureThrows are filled in for each call
        // in the loop below.
        TidalSectionOptions options;
    };
    using Slot = TidalMyCollectionSortSlot;
    const QList<MyRow> lists{
        {"tidal_my_fav_playlist", "/favorites/playlists", "PLAYLIST", Slot::Defaults,
            {.favorites = true}},
        {"tidal_sec_my_playlists", "/playlists", "PLAYLIST", Slot::Defaults, {.myPlaylist = true}},
        {"tidal_sec_my_albums", "/favorites/albums", "ALBUM", Slot::Album, {.favorites = true}},
        {"tidal_sec_my_tracks", "/favorites/tracks", "TRACK", Slot::Track,
            {.favorites = true, .layout = ContentModuleLayout::trackList, .trackLimit = 5}},
        {"tidal_sec_my_artists", "/favorites/artists", "ARTIST", Slot::Defaults,
            {.favorites = true}},
        {"tidal_sec_my_videos", "/favorites/videos", "VIDEO", Slot::Defaults, {.favorites = true}},
    };
    TidalContentDioService &content = m_in.services.content;
    const QString cc = countryOf(user);
    // For user id 42 the album list becomes "users/42/favorites/albums". The same path is used for
    // the request and for the row's view-all link.
    const QString base = u"users/"_s + QString::number(user.userId);
    Rows rows;
    for (const MyRow &list : lists) {
        // Albums and tracks each have a sort slot of their own, while the other four lists share
        // Defaults, so changing that saved sort reorders all four.
        const TidalMyCollectionFilter filter = m_session.collectionFilter(list.slot);
        const QString path = base + QString::fromLatin1(list.suffix);
        const QString type = QString::fromLatin1(list.type);
        TidalSectionOptions options = list.options;
        options.allowEmpty = allowEmpty;
        // The opposite of allowEmpty: on the tab a failure must leave section as an exception, or
        // awaitRows could not tell that every list failed.
        options.failureThrows = !allowEmpty;
        // Each request starts as its task is added, so all six are running before the first one is
        // awaited.
        rows.push_back(
            section(content.listPath(path, cc, user.authToken, filter.value, filter.orderDirection),
                QString::fromLatin1(list.titleKey), type, {.path = path, .type = type}, options));
    }
    const tidal_content::WhenAllFail whenAllFail
        = allowEmpty ? tidal_content::WhenAllFail::leaveOut : tidal_content::WhenAllFail::fail;
    co_return co_await awaitRows(std::move(rows), whenAllFail);
}

} // namespace orvia

/*
 * Feeds canned Tidal answers to a source object and checks the rows, pages and items it builds
 * from them, together with the requests it sent. The usual path is setRecord() for each address,
 * one call on the source through run(), then a comparison of compact text lines, titles or ids
 * made by the helpers at the top. The source reads the rig's user and sort filters at the time of
 * each call, so a test signs out by resetting the user midway. Many records are longer than a row
 * may be, or are left out on purpose, since the cuts and the dropped rows are what the tests look
 * for.
 */
#include "app_error_key.h"
#include "test_registry.h"
#include "tidal_source_rig.h"

#include "core/lenient_json.h"
#include "services/tidal/tidal_dio_service.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace tidal_test_support;

namespace {
namespace ORVIA_UNIT {

// `count` records {"id", "title"} with ids from `first` on, each with the members of `extra`.
Json numbered(int first, int count, const Json &extra = Json::object())
{
    // numbered(10, 2) gives ids 10 and 11 titled "T10" and "T11"; a count of zero gives an empty
    // array. The extra members are written last, so one named "id" or "title" would replace the
    // generated value.
    Json list = Json::array();
    for (int id = first; id < first + count; ++id) {
        Json entry{{"id", id}, {"title", "T" + std::to_string(id)}};
        for (const auto &[key, value] : extra.items())
            entry[key] = value;
        list.push_back(std::move(entry));
    }
    return list;
}

// Records Tidal's fields mark as tracks and as videos.
const Json TrackShape{{"album", {{"id", 99}}}, {"artists", Json::array()}};
// These members matter where neither the list nor the item names a kind. Plain numbered() records
// carry just an id and a title and leave the kind to the list they came in.
const Json VideoShape{{"artifactId", "a"}, {"imageId", "i-j"}};

// Wraps the records in the object form of a Tidal list. It sets no total, so tests that depend on
// one write the member themselves.
Json listAnswer(Json items)
{
    return Json{{"items", std::move(items)}};
}

// "title: kind id, kind id" of each row.
QStringList rowLines(const QList<ContentModule> &rows)
{
    // A row without items still gives its title, a colon and a blank, which is why the artist page
    // test expects "sec_about: " for its text row.
    QStringList lines;
    for (const ContentModule &row : rows) {
        QStringList items;
        for (const ContentItem &item : row.items)
            items.append(contentItemKindName(item.kind) + u" "_s + item.id);
        lines.append(row.title + u": "_s + items.join(u", "_s));
    }
    return lines;
}

QStringList rowTitles(const QList<ContentModule> &rows)
{
    QStringList titles;
    for (const ContentModule &row : rows)
        titles.append(row.title);
    return titles;
}

// Returns the first match or null. The pointer leads into the caller's list, so that list must
// outlive it; a temporary must not be passed.
const ContentModule *rowTitled(const QList<ContentModule> &rows, const QString &title)
{
    for (const ContentModule &row : rows) {
        if (row.title == title)
            return &row;
    }
    return nullptr;
}

// An empty list counts as unmarked, because all_of() alone would be true for it and a test could
// pass without having seen an item. An item that lacks the mark reads as false.
bool allMarked(const QList<ContentItem> &items, const char *mark)
{
    return !items.isEmpty()
        && std::all_of(items.cbegin(), items.cend(),
            [mark](const ContentItem &i) { return i.raw.value(mark, false); });
}

// Meant for numeric ids: toInt() turns text such as "f1" into 0.
QList<int> browseIds(const QList<ContentItem> &items)
{
    QList<int> ids;
    for (const ContentItem &item : items)
        ids.append(item.id.toInt());
    return ids;
}

// What a failure says, for the test's own message.
QByteArray whatOf(const std::exception_ptr &error)
{
    // An exception_ptr can be read only by throwing it again. A null pointer skips the throw and
    // gives an empty text, and the message is copied into the byte array before the exception goes
    // away.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return failure.what();
    }
    return {};
}

// The display name stays empty; the requests checked below carry the value and the direction.
TidalMyCollectionFilter sortedBy(
    TidalMyCollectionSortSlot slot, const QString &value, const QString &direction)
{
    return {.slot = slot, .name = {}, .value = value, .orderDirection = direction};
}

// Full decoding lets the tests compare plain text such as "visual album". A parameter that was not
// sent reads as an empty string, so an expected empty value also covers its absence.
QString queryOf(const TestHttpRequest &request, const QString &name)
{
    return request.query.queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Browsing Tidal: the tabs, the view-all lists, search, the page modules and the now-playing
// panel, against the fake Tidal.
class TidalBrowseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The login is checked before any request goes out: both calls fail with the same error key
    // and the fake has recorded nothing.
    void tabsNeedTheLogin()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        s.user.reset();
        QCOMPARE(appErrorKey(run(s.source.feed(TidalFeedKind::explore)).error),
            u"tidal_login_required"_s);
        QCOMPARE(appErrorKey(run(s.source.myCollectionModules()).error), u"tidal_login_required"_s);
        QVERIFY(s.r.tidal.requests().isEmpty());
    }

    // Follows the home tab through its three sources: the static feed, the page behind the feed's
    // cursor and an album search. Each has its own record, so a row's title and ids tell which
    // source it came from.
    void homeTabReadsTwoPagesThenTheVisualAlbums()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        Json first = Json::object();
        // The rows go in as A, B and the banner Ad. The banner is dropped and the track row A
        // moves behind the album row B, which gives B, A.
        first["items"] = Json::array({
            Json{{"type", "TRACK_LIST"}, {"title", "A"}, {"items", numbered(1, 2, TrackShape)}},
            Json{{"type", "ALBUM_LIST"}, {"title", "B"}, {"items", numbered(10, 1)}},
            Json{{"type", "HORIZONTAL_LIST"}, {"subType", "BANNER"}, {"title", "Ad"},
                {"items", numbered(20, 1, Json{{"type", "ALBUM"}})}},
        });
        // This cursor is what triggers the second read. Row C in that second answer is a track row
        // too, yet it stays ahead of D, so the reordering applies to the first page alone.
        first["page"] = Json{{"cursor", "c9"}};
        tidal.setRecord(u"/v2/home/feed/static"_s, first);
        tidal.setRecord(u"/v2/home/feed/static?cursor=c9"_s,
            Json{{"items",
                Json::array({Json{{"type", "TRACK_LIST"}, {"title", "C"},
                                 {"items", numbered(3, 1, TrackShape)}},
                    Json{{"type", "ALBUM_LIST"}, {"title", "D"}, {"items", numbered(11, 1)}}})}});
        tidal.setRecord(
            u"/v1/search?types=ALBUMS"_s, Json{{"albums", listAnswer(numbered(70, 2))}});

        // QVERIFY2 leaves the test on failure, so the dereferences after it are reached with a
        // value in place. The text from whatOf() shows in the log why the tab failed.
        const auto home = run(s.source.feed(TidalFeedKind::home));
        QVERIFY2(!home.failed(), whatOf(home.error).constData());
        // The first page's track rows last, the second page as it came, the visual albums last.
        QCOMPARE(rowLines(*home.value),
            (QStringList{u"B: album 10"_s, u"A: track 1, track 2"_s, u"C: track 3"_s,
                u"D: album 11"_s, u"tidal_sec_visual_album: album 70, album 71"_s}));
        // rawTitle separates titles taken from Tidal, such as "B", from the app's own title keys
        // such as tidal_sec_visual_album. Mixing them up would show a key as text or look up
        // Tidal's text as a key.
        const ContentModule &visual = home.value->last();
        QVERIFY(!visual.rawTitle);
        QCOMPARE(
            visual.viewAll, (ContentViewAll{.path = u"visual-album-search"_s, .type = u"ALBUM"_s}));
        QVERIFY(home.value->first().rawTitle);
        const QList<TestHttpRequest> pages = tidal.requestsTo(u"/v2/home/feed/static"_s);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(queryOf(pages.last(), u"cursor"_s), u"c9"_s);
        // value(0) gives a default request when the list is empty, so an absent search shows up as
        // a failed comparison and not as a bad index.
        QCOMPARE(
            queryOf(tidal.requestsTo(u"/v1/search"_s).value(0), u"query"_s), u"visual album"_s);
    }

    // Without a page cursor there is no second request, and a search that finds no visual albums
    // adds no empty row.
    void homeTabWithoutACursorOrVisualAlbumsIsOnePage()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        s.r.tidal.setRecord(u"/v2/home/feed/static"_s,
            Json{{"items",
                Json::array(
                    {Json{{"type", "ALBUM_LIST"}, {"title", "B"}, {"items", numbered(10, 1)}}})}});
        s.r.tidal.setRecord(
            u"/v1/search?types=ALBUMS"_s, Json{{"albums", listAnswer(Json::array())}});
        const auto home = run(s.source.feed(TidalFeedKind::home));
        QVERIFY2(!home.failed(), whatOf(home.error).constData());
        QCOMPARE(
            rowLines(home.value.value_or(QList<ContentModule>{})), QStringList{u"B: album 10"_s});
        QCOMPARE(s.r.tidal.requestsTo(u"/v2/home/feed/static"_s).size(), 1);
    }

    // The first page is the one part the home tab cannot do without. A 500 there fails the whole
    // call, unlike the lists of the explore tab, which drop out one by one.
    void homeTabFailsWithItsFirstPage()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        s.r.tidal.host().answerJson("GET", u"/v2/home/feed/static"_s, 500, Json{{"status", 500}});
        QVERIFY(run(s.source.feed(TidalFeedKind::home)).failed());
    }

    void exploreTabOrdersItsRows()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        tidal.setRecord(u"/v1/genres"_s,
            Json::array({Json{{"name", "Pop"}, {"path", "pop"}},
                Json{{"name", "Rock"}, {"path", "rock"}}}));
        tidal.setRecord(u"/v1/moods"_s, Json::array({Json{{"name", "Calm"}, {"path", "calm"}}}));
        // The rows of this page keep their own titles and land between the moods and the top
        // tracks, whatever order the answers arrive in.
        tidal.setRecord(u"/v1/pages/explore_new_music"_s,
            Json{{"rows",
                Json::array({Json{{"modules",
                    Json::array({Json{{"type", "ALBUM_LIST"}, {"title", "New"},
                        {"items", numbered(50, 1)}}})}}})}});
        // Seven tracks and twelve albums are more than a row takes: the expected rows hold five
        // and ten.
        tidal.setRecord(u"/v1/featured/top/tracks"_s, listAnswer(numbered(1, 7)));
        tidal.setRecord(u"/v1/featured/top/albums"_s, listAnswer(numbered(100, 12)));
        tidal.setRecord(u"/v1/rising/new/tracks"_s, listAnswer(numbered(200, 2)));
        // The other lists answer 404: their rows are left out.

        const auto explore = run(s.source.feed(TidalFeedKind::explore));
        QVERIFY(!explore.failed());
        const QList<ContentModule> &rows = *explore.value;
        QCOMPARE(rowTitles(rows),
            (QStringList{u"tidal_sec_genres"_s, u"tidal_sec_moods"_s, u"New"_s, u"sec_top_tracks"_s,
                u"tidal_sec_top_albums"_s, u"tidal_sec_new_tracks"_s}));
        // The two chip rows differ in height: three lines for the genres and one for the moods.
        QCOMPARE(rows.at(0).chipRows, 3);
        QCOMPARE(rows.at(1).chipRows, 1);
        QCOMPARE(rows.at(0).viewAll, (ContentViewAll{.path = u"genres"_s, .type = u"CATEGORY"_s}));
        // The item id joins the list's path and the entry's own, "genres" and "pop". It is the
        // same form that genreModules() accepts, so a chip can be opened by its id.
        QCOMPARE(rows.at(0).items.first().id, u"genres/pop"_s);
        QCOMPARE(rows.at(3).items.size(), 5);
        QCOMPARE(rows.at(4).items.size(), 10);
        QCOMPARE(rows.at(4).viewAll,
            (ContentViewAll{.path = u"featured/top/albums"_s, .type = u"ALBUM"_s}));
        // The top tracks row carries an app title key, while "New" is text from the page's own
        // module.
        QVERIFY(!rows.at(3).rawTitle);
        QVERIFY(rows.at(2).rawTitle);
    }

    void videoTabPicksPageRowsThenGenres()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        const Json videos = numbered(300, 2, VideoShape);
        // Two modules are called "Featured" and the first is empty, so the search for a row must
        // go on to the one that has items. The module titles are then replaced by the app's keys.
        tidal.setRecord(u"/v1/pages/videos"_s,
            Json{{"rows",
                Json::array({Json{{"modules",
                    Json::array({Json{{"type", "VIDEO_LIST"}, {"title", "Featured"},
                                     {"items", Json::array()}},
                        Json{{"type", "VIDEO_LIST"}, {"title", "Classics Video Playlists"},
                            {"items", Json::array({Json{{"uuid", "vp"}, {"title", "P"}}})}},
                        Json{{"type", "VIDEO_LIST"}, {"title", "Featured"},
                            {"items", videos}}})}}})}});
        // One genre list has a record and gives one row, titled tidal_video_rnb. The other genre
        // lists get no answer and leave no gap.
        tidal.setRecord(u"/v1/genres/Funk/videos"_s, listAnswer(numbered(400, 1)));

        const auto tab = run(s.source.feed(TidalFeedKind::video));
        QVERIFY(!tab.failed());
        const QList<ContentModule> &rows = *tab.value;
        QCOMPARE(rowTitles(rows),
            (QStringList{u"tidal_video_featured"_s, u"tidal_video_classic_playlist"_s,
                u"tidal_video_rnb"_s}));
        QCOMPARE(rows.at(0).layout, std::optional(ContentModuleLayout::featuredVideo));
        QCOMPARE(rows.at(0).items.size(), 2);
        // The record has no video members, only an id and a title, so its kind comes from the list
        // that was asked for.
        QCOMPARE(rows.at(2).items.first().kind, ContentItemKind::video);
        QCOMPARE(rows.at(2).viewAll,
            (ContentViewAll{.path = u"genres/Funk/videos"_s, .type = u"VIDEO"_s}));
    }

    // The same six lists feed two views. The tab keeps the three that have entries, and the
    // collection returns all six so that an empty list still has its place.
    void myTabLeavesEmptyListsOutAndTheCollectionKeepsThem()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        // A sort is saved for the albums and for no other slot, which makes any leak into the
        // other lists visible in their requests.
        s.filters[TidalMyCollectionSortSlot::Album]
            = sortedBy(TidalMyCollectionSortSlot::Album, u"NAME"_s, u"ASC"_s);
        // Favourites arrive with each record inside an "item" member, while the member's own
        // playlists below are bare records. Both forms have to end up as plain items.
        tidal.setRecord(u"/v1/users/4711/favorites/playlists"_s,
            listAnswer(Json::array({Json{{"item", {{"uuid", "f1"}, {"title", "F"}}}}})));
        tidal.setRecord(u"/v1/users/4711/playlists"_s,
            listAnswer(Json::array({Json{{"uuid", "m1"}, {"title", "Mine"}}})));
        tidal.setRecord(u"/v1/users/4711/favorites/albums"_s,
            listAnswer(Json::array({Json{{"item", {{"id", 10}, {"title", "A"}}}}})));
        tidal.setRecord(u"/v1/users/4711/favorites/tracks"_s, listAnswer(Json::array()));
        tidal.setRecord(u"/v1/users/4711/favorites/artists"_s, listAnswer(Json::array()));
        tidal.setRecord(u"/v1/users/4711/favorites/videos"_s, listAnswer(Json::array()));

        const auto tab = run(s.source.feed(TidalFeedKind::my));
        QVERIFY(!tab.failed());
        QCOMPARE(rowTitles(*tab.value),
            (QStringList{u"tidal_my_fav_playlist"_s, u"tidal_sec_my_playlists"_s,
                u"tidal_sec_my_albums"_s}));
        // The marks tell later code whether an entry is a favourite or a playlist of the member's
        // own. They come from the list that was asked, since the records themselves say nothing
        // about it.
        QVERIFY(allMarked(tab.value->at(0).items, "_tidalFavorite"));
        QVERIFY(allMarked(tab.value->at(1).items, "_tidalMyPlaylist"));
        QVERIFY(allMarked(tab.value->at(2).items, "_tidalFavorite"));

        // The saved album sort goes with the albums only.
        const TestHttpRequest albums
            = tidal.requestsTo(u"/v1/users/4711/favorites/albums"_s).value(0);
        QCOMPARE(queryOf(albums, u"order"_s), u"NAME"_s);
        QCOMPARE(queryOf(albums, u"orderDirection"_s), u"ASC"_s);
        const TestHttpRequest tracks
            = tidal.requestsTo(u"/v1/users/4711/favorites/tracks"_s).value(0);
        // With no saved filter for the tracks, the request falls back to DATE and DESC.
        QCOMPARE(queryOf(tracks, u"order"_s), u"DATE"_s);
        QCOMPARE(queryOf(tracks, u"orderDirection"_s), u"DESC"_s);

        const auto collection = run(s.source.myCollectionModules());
        QVERIFY2(!collection.failed(), whatOf(collection.error).constData());
        QCOMPARE(collection.value->size(), 6);
        const ContentModule *myTracks = rowTitled(*collection.value, u"tidal_sec_my_tracks"_s);
        // rowTitled() gives null when the row is absent, so this check has to come before the row
        // is used.
        QVERIFY(myTracks);
        QVERIFY(myTracks->items.isEmpty());
        QCOMPARE(myTracks->layout, std::optional(ContentModuleLayout::trackList));
        // An empty row keeps its layout and its limit of five tracks, so it is set up like a
        // filled one.
        QCOMPARE(myTracks->trackLimit, std::optional(5));
    }

    void hiresTabAndGenrePage()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        tidal.setRecord(u"/v1/master/recommended/albums"_s, listAnswer(numbered(1, 3)));
        const auto hires = run(s.source.feed(TidalFeedKind::hires));
        QCOMPARE(rowLines(hires.value.value_or(QList<ContentModule>{})),
            QStringList{u"tidal_sec_hires_albums: album 1, album 2, album 3"_s});

        // Tracks and videos have records for this genre; albums and playlists do not and are left
        // out. Of the eight tracks the row keeps five.
        tidal.setRecord(u"/v1/genres/pop/tracks"_s, listAnswer(numbered(10, 8)));
        tidal.setRecord(u"/v1/genres/pop/videos"_s, listAnswer(numbered(30, 1)));
        const auto genre = run(s.source.genreModules(u"genres/pop"_s));
        QVERIFY2(!genre.failed(), whatOf(genre.error).constData());
        QCOMPARE(rowTitles(*genre.value),
            (QStringList{u"tidal_sec_new_tracks"_s, u"tidal_sec_new_videos"_s}));
        QCOMPARE(genre.value->first().items.size(), 5);
        // The path for the full list is the genre's id with the list's name added, so it can be
        // handed to viewAllPage() unchanged.
        QCOMPARE(genre.value->last().viewAll,
            (ContentViewAll{.path = u"genres/pop/videos"_s, .type = u"VIDEO"_s}));
        // A genre none of whose lists answers fails, so that its page can say so; one whose
        // lists answer with no entries is empty.
        QVERIFY(run(s.source.genreModules(u"genres/jazz"_s)).failed());
        // Empty lists are set for all four kinds. Without these records the genre would look like
        // "jazz" above and fail, though here the answers did come and were empty.
        for (const char *list : {"tracks", "albums", "playlists", "videos"})
            tidal.setRecord(
                u"/v1/genres/folk/"_s + QString::fromLatin1(list), listAnswer(Json::array()));
        const auto folk = run(s.source.genreModules(u"genres/folk"_s));
        QVERIFY2(!folk.failed(), whatOf(folk.error).constData());
        QVERIFY(folk.value->isEmpty());

        s.user.reset();
        QCOMPARE(appErrorKey(run(s.source.genreModules(u"genres/pop"_s)).error),
            u"tidal_login_required"_s);
    }

    // View-all lists: which request each path makes and how its answer is read.
    void viewAllPathsGoWhereTheyBelong_data()
    {
        // Each row gives a path and type, then the request they must lead to and the first item
        // read from the answer. The query column holds one name=value pair; nothing after the
        // equals sign means that the parameter is empty or not sent.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("requestPath");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("firstItem");

        QTest::addRow("the visual albums") << u"visual-album-search"_s << u""_s << u"/v1/search"_s
                                           << u"types=ALBUMS"_s << u"album 1"_s;
        // Such a path has three parts divided by bars: the marker, the path below /v2/ and an item
        // id. "tidalv2|pages/x|ab" therefore asks /v2/pages/x with itemId=ab.
        QTest::addRow("a feed path with an item id")
            << u"tidalv2|pages/x|ab"_s << u"ALBUM"_s << u"/v2/pages/x"_s << u"itemId=ab"_s
            << u"album 1"_s;
        QTest::addRow("a feed path without an item id")
            << u"tidalv2|pages/x|"_s << u"ALBUM"_s << u"/v2/pages/x"_s << u"itemId="_s
            << u"album 1"_s;
        // The entry's path "p1" is joined to the list's path, so the category gets the id
        // "genres/p1".
        QTest::addRow("a category grid") << u"genres"_s << u"CATEGORY"_s << u"/v1/genres"_s
                                         << u"limit=50"_s << u"category genres/p1"_s;
        // This path has a sort slot of its own kind: NAME is saved under Defaults and ARTIST under
        // Track, so the value sent shows which slot was read.
        QTest::addRow("the playlist folders sort by the defaults slot")
            << u"my-collection/playlists/folders"_s << u""_s
            << u"/v2/my-collection/playlists/folders"_s << u"order=NAME"_s << u"playlist f1"_s;
        QTest::addRow("an artist's albums")
            << u"artists/7/albums"_s << u""_s << u"/v1/artists/7/albums"_s << u"filter=ALBUMS"_s
            << u"album 1"_s;
        // Nothing after the bar counts as no filter, so this behaves like the plain path and asks
        // for ALBUMS.
        QTest::addRow("an artist's albums with a lone bar")
            << u"artists/7/albums|"_s << u""_s << u"/v1/artists/7/albums"_s << u"filter=ALBUMS"_s
            << u"album 1"_s;
        // The text after the bar becomes the filter and is cut from the request path. Left in, it
        // would ask for a list that does not exist.
        QTest::addRow("an artist's singles")
            << u"artists/7/albums|EPSANDSINGLES"_s << u""_s << u"/v1/artists/7/albums"_s
            << u"filter=EPSANDSINGLES"_s << u"album 1"_s;
        QTest::addRow("similar artists")
            << u"artists/7/similar"_s << u""_s << u"/v1/artists/7/similar"_s << u"filter=similar"_s
            << u"artist 8"_s;
        QTest::addRow("a favourites list takes the track sort")
            << u"users/4711/favorites/tracks"_s << u""_s << u"/v1/users/4711/favorites/tracks"_s
            << u"order=ARTIST"_s << u"track 1"_s;
        // The path starts like the favourites above but no order is sent. The answer is the same
        // track-shaped record, and with no type given it is read as a track from its members.
        QTest::addRow("a list of mixes is no collection list")
            << u"users/4711/favorites/mixes"_s << u""_s << u"/v1/users/4711/favorites/mixes"_s
            << u"order="_s << u"track 1"_s;
        QTest::addRow("any other list path")
            << u"featured/top/tracks"_s << u"TRACK"_s << u"/v1/featured/top/tracks"_s
            << u"limit=50"_s << u"track 1"_s;
    }
    void viewAllPathsGoWhereTheyBelong()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QFETCH(QString, requestPath);
        QFETCH(QString, query);
        QFETCH(QString, firstItem);
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        // The two slots hold different values on purpose: with the same value in both, a mix-up of
        // slots would not be seen.
        s.filters[TidalMyCollectionSortSlot::Defaults]
            = sortedBy(TidalMyCollectionSortSlot::Defaults, u"NAME"_s, u"ASC"_s);
        s.filters[TidalMyCollectionSortSlot::Track]
            = sortedBy(TidalMyCollectionSortSlot::Track, u"ARTIST"_s, u"ASC"_s);
        // The record sits in an "item" member and has an album and artists, which is enough to
        // make it a track. It serves both the tracks and the mixes.
        const Json tracks = listAnswer(Json::array({Json{{"item",
            {{"id", 1}, {"title", "x"}, {"album", {{"id", 5}}}, {"artists", Json::array()}}}}}));
        // Every row of the table gets the full set of records, so the outcome depends on the path
        // and type alone.
        tidal.setRecord(u"/v1/search?types=ALBUMS"_s,
            Json{{"albums", {{"items", numbered(1, 1)}, {"totalNumberOfItems", 1}}}});
        tidal.setRecord(u"/v2/pages/x"_s, listAnswer(numbered(1, 1)));
        tidal.setRecord(
            u"/v1/genres"_s, listAnswer(Json::array({Json{{"name", "P"}, {"path", "p1"}}})));
        tidal.setRecord(u"/v2/my-collection/playlists/folders"_s,
            listAnswer(Json::array({Json{{"itemType", "PLAYLIST"},
                {"data", {{"uuid", "f1"}, {"title", "F"}, {"itemType", "PLAYLIST"}}}}})));
        tidal.setRecord(u"/v1/artists/7/albums"_s, listAnswer(numbered(1, 1)));
        tidal.setRecord(u"/v1/users/4711/favorites/tracks"_s, tracks);
        tidal.setRecord(u"/v1/users/4711/favorites/mixes"_s, tracks);
        tidal.setRecord(u"/v1/featured/top/tracks"_s, listAnswer(numbered(1, 1)));

        const auto page = run(s.source.viewAllPage({.path = path, .type = type}, 50, 0));
        QVERIFY2(!page.failed(), qPrintable(appErrorKey(page.error)));
        const std::optional<TestHttpRequest> sent = tidal.lastRequest();
        QVERIFY(sent);
        QCOMPARE(sent->path, requestPath);
        // "itemId=" splits into "itemId" and an empty string, so last() is still the value. Each
        // query in the table has exactly one equals sign.
        const QStringList pair = query.split(u'=');
        QCOMPARE(queryOf(*sent, pair.first()), pair.last());
        QVERIFY(!page.value->items.isEmpty());
        const ContentItem &item = page.value->items.first();
        QCOMPARE(contentItemKindName(item.kind) + u" "_s + item.id, firstItem);
        QCOMPARE(page.value->total, std::optional(1));
    }

    // The view-all lists must set the same marks as the rows of the tab, or an entry would be
    // treated differently depending on where it was opened.
    void collectionListsMarkTheirItems()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        s.r.tidal.setRecord(u"/v1/users/4711/playlists"_s,
            listAnswer(Json::array({Json{{"uuid", "m1"}, {"title", "Mine"}}})));
        s.r.tidal.setRecord(u"/v1/users/4711/favorites/albums"_s,
            listAnswer(Json::array({Json{{"item", {{"id", 10}, {"title", "A"}}}}})));
        const auto own = run(s.source.viewAllPage(
            {.path = u"users/4711/playlists"_s, .type = u"PLAYLIST"_s}, 50, 0));
        QVERIFY(allMarked(own.value.value_or(ContentPage{}).items, "_tidalMyPlaylist"));
        const auto favourites = run(s.source.viewAllPage(
            {.path = u"users/4711/favorites/albums"_s, .type = u"ALBUM"_s}, 50, 0));
        QVERIFY(allMarked(favourites.value.value_or(ContentPage{}).items, "_tidalFavorite"));
        // allMarked() is false for an empty list, so the check above has already ended the test if
        // there is no first item.
        QCOMPARE(favourites.value->items.first().kind, ContentItemKind::album);
    }

    void categoryTotalsAreEstimatedWhenTidalGivesNone_data()
    {
        // The estimate is the offset plus the entries received, and one more if the page is full.
        // At offset 10 with a limit of 50, fifty entries give 61, which leads the list to ask
        // again, and seven give 17, which ends it.
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("total");
        QTest::addRow("a full page asks for one more") << 50 << 10 + 51;
        QTest::addRow("a short page ends the list") << 7 << 10 + 7;
    }
    void categoryTotalsAreEstimatedWhenTidalGivesNone()
    {
        QFETCH(int, entries);
        QFETCH(int, total);
        SourceRig s;
        QVERIFY(s.r.started);
        // The fake answers a top-level list whole, without a total.
        Json list = Json::array();
        // The paths run g0, g1 and so on, so the entries have distinct ids even though they share
        // a name.
        for (int i = 0; i < entries; ++i)
            list.push_back(Json{{"name", "G"}, {"path", "g" + std::to_string(i)}});
        s.r.tidal.setRecord(u"/v1/moods"_s, list);
        const auto page
            = run(s.source.viewAllPage({.path = u"moods"_s, .type = u"CATEGORY"_s}, 50, 10));
        QVERIFY(!page.failed());
        QCOMPARE(page.value->items.size(), entries);
        QCOMPARE(page.value->total, std::optional(total));
    }

    void viewAllNeedsTheLoginExceptForCloudLists()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        s.user.reset();
        // The recent albums come from the app's own cloud, so this path works with no Tidal user.
        const auto cloud = run(
            s.source.viewAllPage({.path = u"orvia|recent|album"_s, .type = u"ALBUM"_s}, 50, 0));
        QVERIFY(!cloud.failed());
        // The prefix alone is not enough: an unknown name behind it is handled as a Tidal path and
        // needs the login.
        const auto unknown
            = run(s.source.viewAllPage({.path = u"orvia|nothing"_s, .type = u""_s}, 50, 0));
        QCOMPARE(appErrorKey(unknown.error), u"tidal_login_required"_s);
        QCOMPARE(appErrorKey(run(s.source.viewAll({.path = u"featured/top/tracks"_s})).error),
            u"tidal_login_required"_s);
        QVERIFY(s.r.tidal.requests().isEmpty());
    }

    // viewAll() takes no limit or offset. Of the sixty records it returns fifty, starting at
    // offset 0, and does not go on to a second page.
    void viewAllWithoutAWindowAsksForFifty()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        s.r.tidal.setRecord(u"/v1/featured/top/tracks"_s, listAnswer(numbered(1, 60)));
        const auto items
            = run(s.source.viewAll({.path = u"featured/top/tracks"_s, .type = u"TRACK"_s}));
        QCOMPARE(items.value.value_or(QList<ContentItem>{}).size(), 50);
        QCOMPARE(queryOf(*s.r.tidal.lastRequest(), u"offset"_s), u"0"_s);
    }

    void aFeedPathToAnotherHostIsRefused()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        // The middle part of a feed path may hold a whole address in place of a relative path.
        // This one names a different host with a path that is otherwise valid, so the host alone
        // decides.
        const QString path = u"tidalv2|"_s + s.r.elsewhere.origin() + u"/v2/pages/x|1"_s;
        const auto page = run(s.source.viewAllPage({.path = path, .type = u"ALBUM"_s}, 50, 0));
        QVERIFY(page.errorAs<TidalLinkRefusedError>());
        QVERIFY(s.r.elsewhere.requests().isEmpty());
        // Plain http at Tidal's own host is refused too.
        QString plain = s.r.tidal.origin();
        plain.replace(u"https://"_s, u"http://"_s);
        const auto insecure = run(s.source.viewAllPage(
            {.path = u"tidalv2|"_s + plain + u"/v2/pages/x|1"_s, .type = u"ALBUM"_s}, 50, 0));
        QVERIFY(insecure.errorAs<TidalLinkRefusedError>());
    }

    void albumsViewAllFilter_data()
    {
        // An empty filter and base stand for paths that are not an artist's albums.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("base");
        QTest::addRow("plain") << u"artists/7/albums"_s << u"ALBUMS"_s << u"artists/7/albums"_s;
        QTest::addRow("a lone bar")
            << u"artists/7/albums|"_s << u"ALBUMS"_s << u"artists/7/albums"_s;
        QTest::addRow("a filter") << u"artists/7/albums|COMPILATIONS"_s << u"COMPILATIONS"_s
                                  << u"artists/7/albums"_s;
        QTest::addRow("no artist") << u"featured/albums"_s << u""_s << u""_s;
        // The part before the bar decides. "artists/7" does not end in albums, although the whole
        // string does.
        QTest::addRow("albums after the bar only") << u"artists/7|/albums"_s << u""_s << u""_s;
    }
    void albumsViewAllFilter()
    {
        QFETCH(QString, path);
        QFETCH(QString, filter);
        QFETCH(QString, base);
        // No result is turned into an AlbumsPath with two empty members, so that one comparison
        // serves the matching and the other rows.
        const auto found = TidalSource::albumsViewAllFilter(path);
        QCOMPARE(found.value_or(TidalSource::AlbumsPath{}),
            (TidalSource::AlbumsPath{.filter = filter, .path = base}));
    }

    // Search.
    void searchAsksOneKind_data()
    {
        // The kind names both the search type sent, such as TRACKS, and the member of the answer
        // to read, such as "tracks".
        QTest::addColumn<ContentItemKind>("kind");
        QTest::addColumn<QString>("types");
        QTest::addColumn<QString>("member");
        QTest::addRow("tracks") << ContentItemKind::track << u"TRACKS"_s << u"tracks"_s;
        QTest::addRow("albums") << ContentItemKind::album << u"ALBUMS"_s << u"albums"_s;
        QTest::addRow("artists") << ContentItemKind::artist << u"ARTISTS"_s << u"artists"_s;
        QTest::addRow("videos") << ContentItemKind::video << u"VIDEOS"_s << u"videos"_s;
    }
    void searchAsksOneKind()
    {
        QFETCH(ContentItemKind, kind);
        QFETCH(QString, types);
        QFETCH(QString, member);
        SourceRig s;
        QVERIFY(s.r.started);
        Json answer = Json::object();
        // Every member answers, so only the kind's own may be read.
        for (const char *each : {"tracks", "albums", "artists", "videos"}) {
            // The wanted member gets ids 1 and 2 and the others 90 and 91, so reading the wrong
            // member shows at once in the first id.
            Json list = numbered(each == member.toStdString() ? 1 : 90, 2, Json{{"name", "N"}});
            // The total is a fraction to show that it is cut and not rounded: 40.7 becomes 40.
            answer[each] = Json{{"items", list}, {"totalNumberOfItems", 40.7}};
        }
        s.r.tidal.setRecord(u"/v1/search?types="_s + types, answer);
        // The limit of 5 and the offset of 20 are passed on as given. The answer holds two items,
        // so the total of 40 can come only from the record.
        const auto page = run(s.source.search(u"blue"_s, kind, 5, 20));
        QVERIFY(!page.failed());
        QCOMPARE(page.value->items.size(), 2);
        QCOMPARE(page.value->items.first().id, u"1"_s);
        QCOMPARE(page.value->items.first().kind, kind);
        QCOMPARE(page.value->total, std::optional(40));
        const TestHttpRequest sent = *s.r.tidal.lastRequest();
        QCOMPARE(queryOf(sent, u"types"_s), types);
        QCOMPARE(queryOf(sent, u"limit"_s), u"5"_s);
        QCOMPARE(queryOf(sent, u"offset"_s), u"20"_s);
        QCOMPARE(queryOf(sent, u"query"_s), u"blue"_s);
    }

    void searchOfOtherKindsOrWithoutALoginIsEmpty()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        // Mixes cannot be searched, and the answer is an empty page without an error. No request
        // is made, even with a user signed in.
        QCOMPARE(run(s.source.search(u"blue"_s, ContentItemKind::mix)).value, ContentPage{});
        QVERIFY(s.r.tidal.requests().isEmpty());
        s.user.reset();
        // Search differs from the tabs here: without a login it gives an empty result, where a tab
        // fails with an error.
        QCOMPARE(run(s.source.search(u"blue"_s, ContentItemKind::track)).value, ContentPage{});
        QCOMPARE(run(s.source.searchPreviewPlaylists(u"blue"_s)).value, ContentPage{});
        QVERIFY(run(s.source.searchPreviewMain(u"blue"_s)).value->kinds.empty());
        QVERIFY(s.r.tidal.requests().isEmpty());
    }

    void thePreviewHasEachKindAndTheTopHit()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        // The main preview covers its kinds with one request. Artists, playlists and videos are
        // missing from this answer on purpose.
        s.r.tidal.setRecord(u"/v1/search?types=TRACKS,ALBUMS,ARTISTS,PLAYLISTS,VIDEOS"_s,
            Json{{"tracks", {{"items", numbered(1, 1)}, {"totalNumberOfItems", 3}}},
                {"albums", {{"items", numbered(2, 1)}}},
                {"topHit", {{"type", "ARTISTS"}, {"value", {{"id", 7}, {"name", "Seven"}}}}}});
        const auto preview = run(s.source.searchPreviewMain(u"blue"_s));
        QVERIFY(!preview.failed());
        const auto &kinds = preview.value->kinds;
        // Five types are asked for and four kinds come back. A kind without a member in the answer
        // still has an entry, as the videos show, so at() can be used and gives an empty page.
        QCOMPARE(kinds.size(), size_t(4));
        QCOMPARE(kinds.at(ContentItemKind::track).total, std::optional(3));
        QCOMPARE(kinds.at(ContentItemKind::album).items.first().kind, ContentItemKind::album);
        QVERIFY(kinds.at(ContentItemKind::video).items.isEmpty());
        QVERIFY(preview.value->topHit);
        // The hit's type is the plural "ARTISTS"; it has to be read as the kind artist, with the
        // numeric id 7 turned into text.
        QCOMPARE(preview.value->topHit->kind, ContentItemKind::artist);
        QCOMPARE(preview.value->topHit->id, u"7"_s);
        QCOMPARE(queryOf(*s.r.tidal.lastRequest(), u"limit"_s), u"10"_s);
    }

    // The fake's playlist search gives two results a page with a next link while more remain.
    void playlistSearchPagesByTheOffsetTheyStartAt()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        // A playlist result needs several answers: the search entry, its cover relationship and
        // its details. Each id gets its own cover record here.
        for (const char *uuid : {"pa", "pb", "pc"}) {
            const QString id = QString::fromLatin1(uuid);
            tidal.setRecord(u"/v2/playlists/"_s + id + u"/relationships/coverArt"_s,
                Json{{"data", Json::array({Json{{"id", "art-" + std::string(uuid)}}})}});
            tidal.addPlaylist(id, u"Blue "_s + id, 1);
        }
        // The details are asked for by page, with the ids joined by a comma. The first page holds
        // pa and pb and the second holds pc, so there are two records.
        tidal.setRecord(u"/v2/playlists?filter[id]=pa,pb"_s,
            Json{{"data",
                Json::array({Json{{"id", "pa"}, {"type", "playlists"},
                                 {"attributes", {{"name", "Blue pa"}}}},
                    Json{{"id", "pb"}, {"type", "playlists"},
                        {"attributes", {{"name", "Blue pb"}}}}})}});
        tidal.setRecord(u"/v2/playlists?filter[id]=pc"_s,
            Json{{"data",
                Json::array({Json{{"id", "pc"}, {"type", "playlists"},
                    {"attributes", {{"name", "Blue pc"}}}}})}});
        // No artwork is found, yet the playlists still appear: an empty answer does no harm,
        // unlike the failing one in the next test.
        tidal.setRecord(u"/v2/artworks"_s, Json{{"data", Json::array()}});

        // The preview stops after its page; the list of the same query (blanks around it)
        // goes on from there, at the offset the preview ended.
        const auto preview = run(s.source.searchPreviewPlaylists(u"blue"_s));
        QCOMPARE(preview.value->items.size(), 2);
        QCOMPARE(preview.value->total, std::optional(3));
        // The links are kept under the trimmed query, so " blue " finds the one saved for "blue".
        // Offset 2 is where the preview's two items ended.
        const auto second = run(s.source.search(u" blue "_s, ContentItemKind::playlist, 20, 2));
        QCOMPARE(second.value->items.size(), 1);
        QCOMPARE(second.value->items.first().id, u"pc"_s);
        QCOMPARE(second.value->total, std::optional(3));

        // A list at an offset no page ended at asks nothing.
        tidal.clearRequests();
        // Offsets count the items received and not the limit asked for. With a limit of 20 and two
        // items on the page, 2 leads on and 20 leads nowhere.
        const auto elsewhere = run(s.source.search(u"blue"_s, ContentItemKind::playlist, 20, 20));
        QCOMPARE(elsewhere.value, ContentPage{});
        // Nor after the last page.
        const auto past = run(s.source.search(u"blue"_s, ContentItemKind::playlist, 20, 3));
        QCOMPARE(past.value, ContentPage{});
        QVERIFY(tidal.requests().isEmpty());

        // The links belong to the member who searched: after a sign-out and another member's
        // sign-in, the same list at the same offset follows none of them and asks nothing.
        TidalUser other = *s.user;
        s.user.reset();
        QCOMPARE(
            run(s.source.search(u"blue"_s, ContentItemKind::playlist, 20, 2)).value, ContentPage{});
        other.userId = 4712;
        s.user = other;
        // Query and offset are the same as in the call that found pc, and only the user id has
        // changed. An empty page here shows that the saved link is not shared between members.
        QCOMPARE(
            run(s.source.search(u"blue"_s, ContentItemKind::playlist, 20, 2)).value, ContentPage{});
        QVERIFY(tidal.requests().isEmpty());
    }

    void aFailingCoverEndsThePlaylistSearch()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        // Three playlists at two a page leave pc behind a next link, which is what makes it
        // possible to check that the search has stopped.
        tidal.addPlaylist(u"pa"_s, u"Blue pa"_s, 1);
        tidal.addPlaylist(u"pb"_s, u"Blue pb"_s, 1);
        tidal.addPlaylist(u"pc"_s, u"Blue pc"_s, 1);
        tidal.setRecord(u"/v2/playlists?filter[id]=pa,pb"_s,
            Json{{"data", Json::array({Json{{"id", "pa"}}, Json{{"id", "pb"}}})}});
        tidal.setRecord(
            u"/v2/playlists/pa/relationships/coverArt"_s, Json{{"data", Json::array()}});
        // No cover answer for "pb": 404.
        const auto page = run(s.source.search(u"blue"_s, ContentItemKind::playlist));
        // The cover of pa was answered and that of pb was not, and the whole page is lost: pa is
        // not shown by itself.
        QCOMPARE(page.value->items.size(), 0);
        tidal.clearRequests();
        // Offset 2 would follow the first page's link had it been kept. The failed page saved
        // none, so nothing is asked.
        QCOMPARE(
            run(s.source.search(u"blue"_s, ContentItemKind::playlist, 20, 2)).value, ContentPage{});
        QVERIFY(tidal.requests().isEmpty());
    }

    void albumFinders()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        tidal.setRecord(u"/v1/search?types=ALBUMS"_s,
            Json{{"albums",
                listAnswer(Json::array({Json{{"id", 1}, {"title", "Kind of Blue"}},
                    Json{{"id", 2}, {"title", "KIND OF BLUE (Remastered)"}},
                    Json{{"id", 3}, {"title", "Other"}}}))}});
        // The second argument narrows what the search found. It is trimmed, ignores case and may
        // match part of a title, so "KIND OF BLUE (Remastered)" stays and "Other" goes.
        QCOMPARE(browseIds(run(s.source.searchAlbumsByTitle(u"kind of blue"_s, u" Kind of Blue "_s))
                               .value.value_or(QList<ContentItem>{})),
            (QList<int>{1, 2}));
        // An empty title filters nothing, so all three results come through.
        QCOMPARE(browseIds(run(s.source.searchAlbumsByTitle(u"kind of blue"_s, u""_s))
                               .value.value_or(QList<ContentItem>{})),
            (QList<int>{1, 2, 3}));

        // Tracks 1 and 2 share this album and track 3 has none, so three tracks lead to a single
        // album item. The first track with the album supplies its details.
        const Json album{{"id", 50}, {"title", "Album"}, {"cover", "ab-cd"}};
        tidal.setRecord(u"/v1/tracks/"_s,
            Json{{"items",
                Json::array(
                    {Json{{"id", 1}, {"title", " So What "}, {"album", album},
                         {"artists",
                             Json::array({Json{{"name", "Miles"}}, Json{{"name", " Bill "}}})},
                         {"audioQuality", "LOSSLESS"}},
                        Json{{"id", 2}, {"title", "Other take"}, {"album", album}},
                        Json{{"id", 3}, {"title", "No album"}}})}});
        const auto found = run(s.source.albumsByIsrc(u"USSM15900113"_s));
        QVERIFY(!found.failed());
        QCOMPARE(found.value->size(), 1);
        const ContentItem &item = found.value->first();
        QCOMPARE(item.kind, ContentItemKind::album);
        QCOMPARE(item.id, u"50"_s);
        // The item is the album by kind and id, but its title and artists come from the track,
        // with the blanks around them removed.
        QCOMPARE(item.title, u"So What"_s);
        QCOMPARE(item.subtitle, u"Miles, Bill"_s);
        QCOMPARE(item.raw.value("audioQuality", std::string()), "LOSSLESS");
        // The track has no mediaMetadata. The member is still written, as null, so readers of the
        // item find the key in both cases.
        QVERIFY(item.raw.contains("mediaMetadata") && item.raw["mediaMetadata"].is_null());
        // The track that led to the album is kept whole inside the item, so its own id 1 is not
        // lost behind the album's id 50.
        QCOMPARE(item.raw["_isrcTrack"].value("id", 0), 1);
        QCOMPARE(queryOf(*tidal.lastRequest(), u"isrc"_s), u"USSM15900113"_s);

        s.user.reset();
        QVERIFY(run(s.source.albumsByIsrc(u"X"_s)).value->isEmpty());
    }

    // Page modules.
    void albumPageKeepsSlotOrderWithAFailingSlot()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        // No answer for the artist's albums: that slot fails. Artist 7's similar artists
        // come from the fake.
        tidal.setRecord(
            u"/v1/albums/9/review"_s, Json{{"summary", "<p>Great &amp; <b>bold</b></p>"}});
        // Four things are tested in one answer: a contributor without a name is dropped, an entry
        // with an empty role is dropped, a number becomes a text id, and two entries of the same
        // type stay apart.
        tidal.setRecord(u"/v1/albums/9/credits"_s,
            Json::array({Json{{"type", "Producer"},
                             {"contributors",
                                 Json::array({Json{{"name", "P1"}, {"id", 3}}, Json{{"id", 4}}})}},
                Json{{"type", "Producer"}, {"contributors", Json::array({Json{{"name", "P2"}}})}},
                Json{{"role", ""}, {"contributors", Json::array({Json{{"name", "X"}}})}}}));
        // The first artist has no id and cannot be looked up, so the page uses the second one, 7.
        ContentItem album = itemOf(ContentItemKind::album, u"9"_s,
            Json{{"id", 9},
                {"artists",
                    Json::array({Json{{"name", "No id"}}, Json{{"id", 7}, {"name", "Seven"}}})}});
        album.title = u"Nine"_s;
        const auto modules = run(s.source.albumModules(album));
        QVERIFY(!modules.failed());
        QCOMPARE(rowTitles(*modules.value),
            (QStringList{
                u"tidal_artist_similar"_s, u"tidal_album_review"_s, u"tidal_album_credits"_s}));
        const QList<ContentModule> &rows = *modules.value;
        QCOMPARE(rows.at(0).viewAll,
            (ContentViewAll{.path = u"artists/7/similar"_s, .type = u"ARTIST"_s}));
        // Tags are removed and entities decoded, since this row shows plain text: "&amp;" becomes
        // "&".
        QCOMPARE(rows.at(1).text.value_or(QString()), u"Great & bold"_s);
        QCOMPARE(rows.at(1).layout, std::optional(ContentModuleLayout::about));
        const QList<ContentCredit> credits = rows.at(2).credits.value_or(QList<ContentCredit>{});
        QCOMPARE(credits.size(), 2);
        QCOMPARE(credits.at(0).contributors,
            (QList<ContentCreditPerson>{{.name = u"P1"_s, .id = u"3"_s}}));
        // P2 came without an id, so the person is left without one.
        QCOMPARE(credits.at(1).contributors, (QList<ContentCreditPerson>{{.name = u"P2"_s}}));
        // The request shows that the slot was tried and failed. Without this check, a slot that
        // was never run would look the same.
        QVERIFY(!tidal.requestsTo(u"/v1/artists/7/albums"_s).isEmpty());

        // Without a login only the related videos could show, and none are wired here.
        s.user.reset();
        QCOMPARE(s.source.albumModuleSlots(album).size(), size_t(1));
    }

    void artistPageHasSixSlotsInOrder()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        // All eight tracks stay in the row and the limit of five travels beside them as
        // trackLimit. The explore tab differs: it cuts its row to five.
        tidal.setRecord(u"/v1/artists/7/toptracks"_s, listAnswer(numbered(1, 8)));
        // Albums and singles share one path and differ in the filter, so each has its own record
        // and its own ids, 20 and 21 against 30.
        tidal.setRecord(u"/v1/artists/7/albums?filter=ALBUMS"_s, listAnswer(numbered(20, 2)));
        tidal.setRecord(
            u"/v1/artists/7/albums?filter=EPSANDSINGLES"_s, listAnswer(numbered(30, 1)));
        tidal.setRecord(u"/v1/artists/7/videos"_s, listAnswer(numbered(40, 1)));
        tidal.setRecord(u"/v1/artists/7/bio"_s, Json{{"text", "A <i>long</i> story"}});
        const ContentItem artist = itemOf(ContentItemKind::artist, u"7"_s);
        const auto modules = run(s.source.artistModules(artist));
        QVERIFY(!modules.failed());
        QCOMPARE(rowLines(*modules.value),
            (QStringList{
                u"sec_top_tracks: track 1, track 2, track 3, track 4, track 5, track 6, track 7, track 8"_s,
                u"tidal_artist_albums: album 20, album 21"_s, u"tidal_artist_eps: album 30"_s,
                u"tidal_artist_videos: video 40"_s, u"tidal_artist_similar: artist 8"_s,
                u"sec_about: "_s}));
        const QList<ContentModule> &rows = *modules.value;
        QCOMPARE(rows.at(0).trackLimit, std::optional(5));
        QCOMPARE(rows.at(0).layout, std::optional(ContentModuleLayout::trackList));
        // The filter goes into the view-all path behind a bar, the form that albumsViewAllFilter()
        // takes apart again.
        QCOMPARE(rows.at(2).viewAll,
            (ContentViewAll{.path = u"artists/7/albums|EPSANDSINGLES"_s, .type = u"ALBUM"_s}));
        // The biography is carried in the row's text and its item list stays empty.
        QCOMPARE(rows.at(5).text.value_or(QString()), u"A long story"_s);

        // A failing biography leaves the other rows.
        tidal.host().answerJson("GET", u"/v1/artists/7/bio"_s, 500, Json{{"status", 500}});
        QCOMPARE(run(s.source.artistModules(artist)).value->size(), 5);

        s.user.reset();
        // Without a login an artist page has no slots at all, so no row is even started.
        QVERIFY(s.source.artistModuleSlots(artist).empty());
    }

    void relatedAlbumArtistAndCover()
    {
        SourceRig s;
        // Both lookups read the track's own record and send nothing, so the test does not ask
        // whether the fake has started. The artist with an empty id comes first and has to be
        // passed over.
        ContentItem track = itemOf(ContentItemKind::track, u"1"_s,
            Json{{"album", {{"id", 5}, {"title", "Five"}, {"cover", "ab-cd-ef"}}},
                {"artists",
                    Json::array({Json{{"id", ""}, {"name", "None"}},
                        Json{{"id", 7}, {"name", "Seven"}}})}});
        const auto album = s.source.relatedAlbum(track);
        QVERIFY(album);
        QCOMPARE(album->id, u"5"_s);
        QCOMPARE(album->title, u"Five"_s);
        // The cover id is turned into a path by replacing its dashes with slashes, so "ab-cd-ef"
        // becomes ab/cd/ef, followed by the size.
        QVERIFY(album->imageUrl.value_or(QString()).endsWith(u"/images/ab/cd/ef/640x640.jpg"_s));
        QCOMPARE(album->raw.value("source", std::string()), "TIDAL");
        const auto artist = s.source.relatedArtist(track);
        QVERIFY(artist);
        QCOMPARE(artist->kind, ContentItemKind::artist);
        QCOMPARE(artist->id, u"7"_s);
        // A title without an id is not enough for a related album, because nothing could be opened
        // with it.
        QVERIFY(!s.source.relatedAlbum(
            itemOf(ContentItemKind::track, u"2"_s, Json{{"album", {{"title", "x"}}}})));
        QVERIFY(!s.source.relatedArtist(itemOf(ContentItemKind::track, u"2"_s)));

        // A value that is already an https address is returned as it is. An empty text or a number
        // gives no cover.
        QCOMPARE(TidalSource::tidalCoverUrl(Json("https://x.invalid/a.jpg")),
            std::optional(u"https://x.invalid/a.jpg"_s));
        QVERIFY(!TidalSource::tidalCoverUrl(Json("")));
        QVERIFY(!TidalSource::tidalCoverUrl(Json(5)));
    }

    // The now-playing panel.
    void playingPanels()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        // Roles are trimmed and then grouped in the order they first appear. Composer collects A
        // and C, with the second A dropped as a repeat, Producer has B, and D goes because its
        // role is empty.
        tidal.setRecord(u"/v1/tracks/1/contributors"_s,
            listAnswer(Json::array({Json{{"role", "Composer"}, {"name", "A"}},
                Json{{"role", " Composer "}, {"name", "A"}},
                Json{{"role", "Producer"}, {"name", "B"}},
                Json{{"role", "Composer"}, {"name", "C"}}, Json{{"role", ""}, {"name", "D"}}})));
        const auto credits = run(s.source.playingRelatedTrackCredits(u"1"_s));
        QCOMPARE(credits.value.value_or(QList<TidalSource::CreditLine>{}),
            (QList<TidalSource::CreditLine>{{.names = {u"A"_s, u"C"_s}, .role = u"Composer"_s},
                {.names = {u"B"_s}, .role = u"Producer"_s}}));

        tidal.setRecord(u"/v1/albums/5/review"_s, Json{{"text", "  "}});
        // A review of blanks counts as none. The "x" would appear if the call had no value, which
        // keeps a failure apart from a missing review.
        QCOMPARE(run(s.source.playingRelatedAlbumReview(u"5"_s)).value.value_or(u"x"_s),
            std::optional<QString>());
        tidal.setRecord(u"/v1/albums/6/review"_s, Json{{"text", " <b>Good</b> "}});
        // The panel keeps the markup and just trims the ends, whereas the album page strips the
        // tags.
        QCOMPARE(run(s.source.playingRelatedAlbumReview(u"6"_s)).value.value_or(std::nullopt),
            std::optional(u"<b>Good</b>"_s));

        tidal.setRecord(u"/v1/artists/7/toptracks"_s, listAnswer(numbered(1, 50)));
        // Fifty tracks are on offer and ten are returned.
        QCOMPARE(run(s.source.playingRelatedArtistTopTracks(u"7"_s)).value->size(), 10);
        tidal.setRecord(u"/v1/artists/7/albums"_s, listAnswer(numbered(1, 3)));
        QCOMPARE(run(s.source.playingRelatedArtistAlbums(u"7"_s)).value->first().kind,
            ContentItemKind::album);
        QCOMPARE(queryOf(*tidal.lastRequest(), u"limit"_s), u"10"_s);

        s.user.reset();
        // The earlier calls left requests behind, so they are cleared first; otherwise the last
        // check would count them.
        tidal.clearRequests();
        QVERIFY(run(s.source.playingRelatedTrackCredits(u"1"_s)).value->isEmpty());
        QVERIFY(run(s.source.playingRelatedArtistTopTracks(u"7"_s)).value->isEmpty());
        QVERIFY(tidal.requests().isEmpty());
    }

    // Rows about what the member recently played: three artists at the most, their albums
    // once per title; three tracks at the most, one per album, with Tidal's recommendations.
    void homeTabRowsAboutRecentPlays()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        // The recent plays are kept in the app's cloud, which needs a signed-in member besides the
        // Tidal user.
        s.memberToken
            = s.cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s).token;
        FakeTidal &tidal = s.r.tidal;
        // Each pair is a track id and its album id, with 0 for no album. From the top, 11, 13 and
        // 15 are kept: 12 repeats album 1, 14 has no album and 16 would be a fourth. All albums
        // share one title, so the id must be what is compared.
        for (const auto &[id, album] :
            {std::pair{11, 1}, {12, 1}, {13, 2}, {14, 0}, {15, 3}, {16, 4}}) {
            Json track{{"id", id}, {"title", "Track " + std::to_string(id)}, {"type", "TIDAL"}};
            if (album)
                track["album"] = Json{{"id", album}, {"title", "Album"}};
            s.cloud.recent(u"track"_s).push_back(track);
        }
        // Artists 7, 8 and 9 fill the limit of three. Artist 8 has no album record and gives no
        // row, and artist 10 does not move up to replace it.
        for (const int id : {7, 8, 9, 10}) {
            const std::string name = "Artist " + std::to_string(id);
            s.cloud.recent(u"artist"_s)
                .push_back(Json{{"id", id}, {"name", name}, {"title", name}, {"type", "TIDAL"}});
        }
        // Each recommendation holds its record in a "track" member. The 25 set here are cut to 20
        // for the row.
        Json recommendations = Json::array();
        for (const Json &track : numbered(100, 25, TrackShape))
            recommendations.push_back(Json{{"track", track}});
        tidal.setRecord(u"/v1/tracks/11/recommendations"_s, listAnswer(recommendations));
        tidal.setRecord(u"/v1/tracks/15/recommendations"_s,
            listAnswer(Json::array({Json{{"track", numbered(200, 1, TrackShape).front()}}})));
        // Albums 1 and 2 have the same title, so the first stays and the second goes, which leaves
        // 1 and 3.
        tidal.setRecord(u"/v1/artists/7/albums"_s,
            listAnswer(Json::array({Json{{"id", 1}, {"title", "A"}},
                Json{{"id", 2}, {"title", "A"}}, Json{{"id", 3}, {"title", "B"}}})));
        tidal.setRecord(u"/v1/artists/9/albums"_s, listAnswer(numbered(300, 25)));

        const auto rows = run(s.source.orviaFeedSections(TidalFeedKind::home));
        QVERIFY(!rows.failed());
        QList<ContentModule> relation;
        // The home tab has other cloud rows as well. Rows with a header item or a title that
        // starts with "Track " are picked out, so the comparison covers the artist and track rows
        // alone.
        for (const ContentModule &row : *rows.value) {
            if (row.headerItem || row.title.startsWith(u"Track "_s))
                relation.append(row);
        }
        QCOMPARE(rowTitles(relation),
            (QStringList{u"Artist 7"_s, u"Artist 9"_s, u"Track 11"_s, u"Track 15"_s}));
        QCOMPARE(browseIds(relation.at(0).items), (QList<int>{1, 3}));
        QVERIFY(relation.at(0).headerCircle);
        QCOMPARE(relation.at(0).viewAll,
            (ContentViewAll{.path = u"artists/7/albums"_s, .type = u"ALBUM"_s}));
        // The 25 albums of artist 9 are cut to 20, the same size as a recommendation row.
        QCOMPARE(relation.at(1).items.size(), 20);
        QCOMPARE(relation.at(2).items.size(), 20);
        QCOMPARE(relation.at(2).layout, std::optional(ContentModuleLayout::carousel));
        QVERIFY(!relation.at(2).headerCircle);
        // The header shows what the track belongs to: id 1 is the album of track 11 and not the
        // track itself.
        QCOMPARE(relation.at(2).headerItem.value_or(ContentItem{}).id, u"1"_s);
        // The second track of album 1 and the track without an album are passed over; the
        // fourth kept track is never asked for.
        QVERIFY(tidal.requestsTo(u"/v1/tracks/12/recommendations"_s).isEmpty());
        QVERIFY(tidal.requestsTo(u"/v1/tracks/16/recommendations"_s).isEmpty());
        QVERIFY(tidal.requestsTo(u"/v1/artists/10/albums"_s).isEmpty());
        // Track 13 was asked for once and got no answer. It yields no row but still uses one of
        // the three places, which is why track 16 is left out.
        QCOMPARE(tidal.requestsTo(u"/v1/tracks/13/recommendations"_s).size(), 1);
    }

    void cloudRowsShowOnTheHomeTabOnly()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        // The five other tabs give an empty list and no error, with the user still signed in.
        // After the reset the home tab does the same.
        for (const TidalFeedKind kind : {TidalFeedKind::classics, TidalFeedKind::explore,
                 TidalFeedKind::video, TidalFeedKind::hires, TidalFeedKind::my})
            QVERIFY(run(s.source.orviaFeedSections(kind)).value->isEmpty());
        s.user.reset();
        QVERIFY(run(s.source.orviaFeedSections(TidalFeedKind::home)).value->isEmpty());
        QVERIFY(s.r.tidal.requests().isEmpty());
    }
};

ORVIA_TEST(TidalBrowseTest)

} // namespace orvia::test

#include "tidal_browse_test.moc"

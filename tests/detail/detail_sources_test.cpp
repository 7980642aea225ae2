/*
 * Runs the detail page's bloc over content providers whose services are fakes, then checks both
 * the state the page ends in and the requests the fakes recorded. A test starts its rig, seeds the
 * fake, describes the opened card as a `ContentItem`, wraps provider and card in a `Page`, and
 * calls `load()`, then `more()` where the list is paged. Seeding has to come before `load()`,
 * since that is when the page asks. The rig is declared ahead of the page, so the page is
 * destroyed first and its sources outlive it.
 */
#include "test_registry.h"

#include "bugs/bugs_source_rig.h"
#include "cloud/cloud_home_rig.h"
#include "kugou/kugou_source_rig.h"
#include "music_library_rig.h"
#include "tidal/tidal_source_rig.h"

#include "core/lenient_json.h"
#include "orvia_one/features/detail/bloc/detail_bloc.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The detail page over the real content sources and the fakes of their services: what a page
// of each kind asks for and shows.
namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// One page over `source`, loaded once; the events run in real time while it loads.
struct Page
{
    // Provider and route are taken by value and moved into the bloc, so a test that passes a named
    // card still has its own copy to compare against afterwards, as the Tidal artist test does
    // with `imageUrl`.
    Page(ContentProvider provider, ContentItem route, DetailServices services = {})
        : bloc(services,
            DetailBloc::Page{.provider = std::move(provider), .routeItem = std::move(route)})
    { }

    // `QCoro::waitFor` spins a nested event loop until the coroutine ends, so the caller can check
    // the state on its very next line.
    ResultValue<bool> load() { return QCoro::waitFor(bloc.fetch()); }
    // Success with `true` means another page was added; a default-constructed result means there
    // was nothing left to ask for.
    ResultValue<bool> more() { return QCoro::waitFor(bloc.loadMore()); }
    // A reference to the bloc's own state, not a snapshot: read it again after each step, and copy
    // what must survive the next one.
    [[nodiscard]] const DetailState &state() const { return bloc.state(); }

    // Open to the tests because some of them send events to the bloc directly, such as a change of
    // sort order.
    DetailBloc bloc;
};

// Keeps the order of the modules, so comparing with a full list also checks the order of the
// sections.
QStringList titlesOf(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles;
}

// The query value `key` of each request to `path`, in order.
QStringList asked(const QList<TestHttpRequest> &requests, const QString &path, const QString &key)
{
    // A request that lacks `key` adds an empty string and is not skipped, so the list has one
    // entry per request to `path`. Comparing it with a full list therefore pins the number of
    // requests too.
    QStringList values;
    for (const TestHttpRequest &request : requests) {
        if (request.path == path)
            values.append(request.query.queryItemValue(key));
    }
    return values;
}

// The member's Bugs playlist 501 holding `count` tracks of 3:20.
ContentItem myBugsPlaylist(bugs_source_rig::PlayRig &s, int count)
{
    s.r.bugs.seedTracks(count, u"03:20"_s);
    // Made an array at the start, so that a `count` of 0 gives an empty array and not null.
    Json ids = Json::array();
    for (int id = 1; id <= count; ++id)
        ids.push_back(id);
    // Rewrites the fake's first album in place, so the id in the card below has to be the id of
    // that album. The tracks are referred to by the ids 1 to `count`.
    s.r.bugs.myAlbums()[0]["track_ids"] = ids;
    return ContentItem{.kind = ContentItemKind::playlist,
        .id = u"501"_s,
        .title = u"Mine"_s,
        .raw = Json{{"playlist_id", 501}, {"source", "BUGS"}}};
}

// The title "Long" differs on purpose from the one on the card that opens it, which lets a test
// tell a header filled from the answer from one left over from the card.
Json cloudPlaylist(qint64 id, int count)
{
    Json tracks = Json::array();
    for (int i = 1; i <= count; ++i)
        tracks.push_back(Json{{"id", i}, {"title", "T" + std::to_string(i)}, {"type", "TIDAL"}});
    return Json{{"id", id}, {"title", "Long"}, {"type", "TIDAL"}, {"ownerId", 7},
        {"tracks", std::move(tracks)}};
}

using KugouSource = kugou_source_rig::ContentRig;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs each private slot as a test of its own. Every slot builds a fresh rig and page, so
// request counts start from nothing and the slots don't depend on their order. As the class sits
// in a source file, the moc output has to be included after it, at the end.
class DetailSourcesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The maker's cloud: a member playlist page by page, 500 rows a page, its header from the
    // first page.
    void aCloudPlaylistPagesByFiveHundred()
    {
        cloud_home_rig::CloudHomeRig cloud;
        // `QVERIFY` returns from the slot when it fails, so a rig that did not start ends the test
        // before a page asks it for anything.
        QVERIFY(cloud.rig.started);
        cloud_test_support::CloudRig &rig = cloud.rig;
        // 520 rows are one full page of 500 and a rest of 20, which takes two requests.
        rig.cloud.playlists().push_back(cloudPlaylist(77, 520));
        const ContentItem card{.kind = ContentItemKind::playlist,
            .id = u"77"_s,
            .title = u"Card"_s,
            .raw = Json{{"id", 77}, {"isOrvia", true}, {"type", "TIDAL"}, {"ownerId", 7}}};
        Page page(orviaHomeContentProvider(*cloud.home), card);
        // The card has no image of its own; the cover counts as pending until the first page has
        // arrived, and is checked again after the load.
        QVERIFY(page.state().coverPending);

        QCOMPARE(page.load(), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(page.state().items.size(), 500);
        // The total is already known while only 500 of the 520 rows are held, which is why the
        // page is not done yet.
        QCOMPARE(page.state().total, std::optional<qint64>(520));
        QVERIFY(!page.state().done);
        QCOMPARE(page.state().header.title, u"Long"_s);
        QVERIFY(!page.state().coverPending);

        QCOMPARE(page.more(), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(page.state().items.size(), 520);
        QVERIFY(page.state().done);
        const QString tracks = u"/v1/member/playlist/77"_s;
        QCOMPARE(asked(rig.cloud.requests(), tracks, u"size"_s), (QStringList{u"500"_s, u"500"_s}));
        // Pages count from 0 here, and the second request still asks for 500 rows though only 20
        // are left.
        QCOMPARE(asked(rig.cloud.requests(), tracks, u"page"_s), (QStringList{u"0"_s, u"1"_s}));
        QCOMPARE(asked(rig.cloud.requests(), tracks, u"sortType"_s),
            (QStringList{u"DESC"_s, u"DESC"_s}));
    }

    // Tidal: a playlist and a mix loaded whole in pages of 50, an artist page of sections.
    void aTidalPlaylistLoadsWholeInPagesOfFifty()
    {
        tidal_test_support::SourceRig s;
        QVERIFY(s.r.started);
        // 120 rows take three requests, at offsets 0, 50 and 100, the last bringing 20. All of
        // them belong to the single `load()`.
        s.r.tidal.addPlaylist(u"big"_s, u"Big"_s, 120);
        const ContentItem playlist{.kind = ContentItemKind::playlist,
            .id = u"big"_s,
            .title = u"Big"_s,
            .raw = Json{{"uuid", "big"}, {"type", "USER"}, {"source", "TIDAL"}}};
        Page page(tidalContentProvider(s.source), playlist);
        QCOMPARE(page.load(), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(page.state().items.size(), 120);
        QVERIFY(page.state().done);
        QCOMPARE(s.offsetsAsked(u"/v1/playlists/big/items"_s), (QList<int>{0, 50, 100}));
        for (const TestHttpRequest &request : s.r.tidal.requestsTo(u"/v1/playlists/big/items"_s))
            QCOMPARE(request.query.queryItemValue(u"limit"_s), u"50"_s);
        // Whole: a scroll to the end asks for nothing more.
        QCOMPARE(page.more(), ResultValue<bool>{});
    }

    void aTidalMixLoadsWhole()
    {
        tidal_test_support::SourceRig s;
        QVERIFY(s.r.started);
        // The last argument puts the list under `/v1/mixes`, the path the offsets are read from
        // below; 70 rows need the offsets 0 and 50.
        s.r.tidal.addPlaylist(u"mx"_s, u"Daily"_s, 70, u"mixes"_s);
        const ContentItem mix{.kind = ContentItemKind::mix,
            .id = u"mx"_s,
            .title = u"Daily"_s,
            .raw = Json{{"id", "mx"}, {"source", "TIDAL"}}};
        Page page(tidalContentProvider(s.source), mix);
        QCOMPARE(page.load(), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(page.state().items.size(), 70);
        QVERIFY(page.state().done);
        QVERIFY(page.state().extraModules.isEmpty());
        QCOMPARE(s.offsetsAsked(u"/v1/mixes/mx/items"_s), (QList<int>{0, 50}));
    }

    void aTidalArtistPageShowsItsSections()
    {
        tidal_test_support::SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        Json tracks = Json::array();
        for (int id = 1; id <= 3; ++id)
            tracks.push_back(Json{{"id", id}, {"title", "Song"}, {"album", Json{{"id", 90}}},
                {"artists", Json::array({Json{{"id", 7}, {"name", "Singer"}}})}});
        tidal.setRecord(u"/v1/artists/7/toptracks"_s, Json{{"items", tracks}});
        tidal.setRecord(u"/v1/artists/7/bio"_s, Json{{"text", "A story"}});
        const ContentItem artist{.kind = ContentItemKind::artist,
            .id = u"7"_s,
            .title = u"Singer"_s,
            .imageUrl = u"https://resources.invalid/images/a/b/c/750x750.jpg"_s,
            .raw = Json{{"source", "TIDAL"}}};
        Page page(tidalContentProvider(s.source), artist);
        QCOMPARE(page.load(), ResultValue<bool>::fromSuccess(true));
        // Compared as numbers, so a mismatch prints the two values.
        QCOMPARE(int(page.state().status), int(DetailStatus::loaded));
        QVERIFY(page.state().done);
        // An artist's content goes into `artistModules`; the plain item list stays empty and the
        // page is done at once.
        QVERIFY(page.state().items.isEmpty());
        const QStringList titles = titlesOf(page.state().artistModules);
        // Only asks that the section is among the titles, so other sections may come and go
        // without breaking the test. The message lists what was there.
        QVERIFY2(titles.contains(u"sec_top_tracks"_s), qPrintable(titles.join(u", "_s)));
        QCOMPARE(page.state().artistImageUrl, artist.imageUrl);
    }

    // Bugs: a member playlist page by page, 100 rows a page, and its length from all tracks.
    void aBugsPlaylistPagesByAHundred()
    {
        bugs_source_rig::PlayRig s;
        QVERIFY(s.r.started && s.user);
        // The card is built, and with it the fake seeded, while the arguments are evaluated, so
        // the tracks are in place before the page exists.
        Page page(bugsContentProvider(s.source), myBugsPlaylist(s, 150));
        QCOMPARE(page.load(), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(page.state().items.size(), 100);
        QVERIFY(!page.state().done);
        // 3:20 is 200 seconds, and 150 × 200 = 30000. The 100 rows loaded so far would give only
        // 20000, so the length can't have been summed from them.
        QCOMPARE(memberText(page.state().header.raw, "totalDuration"), u"30000"_s);
        QCOMPARE(page.more(), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(page.state().items.size(), 150);
        QVERIFY(page.state().done);
        const QList<TestHttpRequest> pages = s.r.bugsRequestsTo(bugs_source_rig::MyAlbumTracks);
        // `first()` and `last()` need a list that isn't empty. The number of requests is left
        // open, as finding the length may add some; only the first and the last are checked.
        QVERIFY(!pages.isEmpty());
        QCOMPARE(pages.first().query.queryItemValue(u"size"_s), u"100"_s);
        // Pages count from 1 here, unlike the cloud's, which start at 0.
        QCOMPARE(pages.first().query.queryItemValue(u"page"_s), u"1"_s);
        QCOMPARE(pages.last().query.queryItemValue(u"page"_s), u"2"_s);
    }

    // All its rows came with the first page: its length needs no request of its own.
    void aBugsPlaylistOfOnePageAsksNoLength()
    {
        bugs_source_rig::PlayRig s;
        QVERIFY(s.r.started && s.user);
        Page page(bugsContentProvider(s.source), myBugsPlaylist(s, 40));
        QCOMPARE(page.load(), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(page.state().items.size(), 40);
        QVERIFY(page.state().done);
        // 40 rows fit into the first page of 100, so exactly one request is expected, and the
        // header carries no length.
        QCOMPARE(s.r.bugsRequestsTo(bugs_source_rig::MyAlbumTracks).size(), 1);
        QVERIFY(!page.state().header.raw.contains("totalDuration"));
    }

    // Kugou: an album in pages of 20, a catalogue playlist by a hundred, a category's sections.
    void aKugouAlbumAsksTwentyAPage()
    {
        KugouSource k;
        QVERIFY(k.r.started);
        // 45 songs make pages of 20, 20 and 5.
        k.r.kugou.seedSongs(45);
        const ContentItem album{.kind = ContentItemKind::album,
            .id = u"a1"_s,
            .title = u"Album"_s,
            .raw = Json{{"album_id", "a1"}, {"source", "KUGOU"}}};
        Page page(kugouContentProvider(k.content), album);
        QCOMPARE(page.load(), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(page.state().items.size(), 45);
        QVERIFY(page.state().done);
        QList<int> sizes;
        QList<int> pages;
        for (const Json &body : k.r.bodiesAt(u"/album/songs"_s)) {
            // A body without the field shows up as 0 in the list, which then fails the comparison
            // below.
            sizes.append(body.value("size", 0));
            pages.append(body.value("page", 0));
        }
        // The album's own record first (one song), then its songs 20 a page.
        QCOMPARE(sizes, (QList<int>{1, 20, 20, 20}));
        // The first 1 belongs to the request for the album's record; the songs then take pages 1,
        // 2 and 3.
        QCOMPARE(pages, (QList<int>{1, 1, 2, 3}));
    }

    void aKugouPlaylistPagesByAHundredWithItsOrder()
    {
        KugouSource k;
        QVERIFY(k.r.started);
        // The answer claims 250 songs but holds two, which is enough to leave the page unfinished
        // (2 of 250) without seeding a long list.
        k.r.answer(u"/playlist/songs"_s,
            "{'status':1,'data':{'total':250,'songs':[{'song_id':'x1'},{'song_id':'x2'}]}}");
        const ContentItem playlist{.kind = ContentItemKind::playlist,
            .id = u"p1"_s,
            .title = u"P"_s,
            .raw = Json{{"playlist_id", "p1"}, {"source", "KUGOU"}}};
        Page page(kugouContentProvider(k.content), playlist);
        QCOMPARE(page.load(), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(page.state().items.size(), 2);
        QVERIFY(!page.state().done);
        page.bloc.blocToToggleKugouAlgorithm();
        // The toggle gives nothing to await, so the test waits until the fake has counted a second
        // request. Only then is `bodies.at(1)` below valid.
        QVERIFY(waitForFake([&k] { return k.r.requestsTo(u"/playlist/songs"_s) == 2; }));
        const QList<Json> bodies = k.r.bodiesAt(u"/playlist/songs"_s);
        QCOMPARE(bodies.at(0).value("size", 0), 100);
        // The fallback is -1 because 0 is a real value here: a missing `sort` must not pass for
        // the first order.
        QCOMPARE(bodies.at(0).value("sort", -1), 0);
        QCOMPARE(bodies.at(1).value("sort", -1), 1);
    }

    void aKugouCategoryShowsItsSongsAndAlbums()
    {
        KugouSource k;
        QVERIFY(k.r.started);
        k.r.answer(u"/category/songs"_s,
            "{'status':1,'data':{'songs':[{'song_id':'s9','song_name':'Nine'}]}}");
        k.r.answer(u"/category/albums"_s,
            "{'status':1,'data':{'albums':[{'album_id':'a9','album_name':'Album'}]}}");
        const ContentItem category{.kind = ContentItemKind::category,
            .id = u"12"_s,
            .title = u"Pop"_s,
            .raw = Json{{"source", "KUGOU"}}};
        Page page(kugouContentProvider(k.content), category);
        QCOMPARE(page.load(), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(int(page.state().status), int(DetailStatus::loaded));
        QVERIFY(page.state().done);
        // The whole list is compared, so songs have to come before albums and no other section may
        // appear.
        QCOMPARE(titlesOf(page.state().artistModules),
            (QStringList{u"kugou_artist_songs"_s, u"kugou_artist_albums"_s}));
        // The card's id is the text "12", while the request carries it as the number 12.
        QCOMPARE(k.r.bodiesAt(u"/category/songs"_s).value(0).value("category_id", 0), 12);
    }

    void aKugouCategoryThatFailsShowsAnEmptyPage()
    {
        KugouSource k;
        QVERIFY(k.r.started);
        // A server error with a body that isn't JSON. The page still reports success and counts as
        // loaded and done, only without sections, so a failing category does not end in an error
        // state.
        k.r.kugou.answer(u"/category/songs"_s, 500, "broken");
        const ContentItem category{
            .kind = ContentItemKind::category, .id = u"12"_s, .raw = Json{{"source", "KUGOU"}}};
        Page page(kugouContentProvider(k.content), category);
        QCOMPARE(page.load(), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(int(page.state().status), int(DetailStatus::loaded));
        QVERIFY(page.state().done);
        QVERIFY(page.state().artistModules.isEmpty());
    }

    // The streamer's library: an album whole, in its track order.
    void aLibraryAlbumLoadsWholeInTrackOrder()
    {
        music_library_rig::LibraryRig lib;
        QVERIFY(lib.rig.started);
        const ContentItem album{.kind = ContentItemKind::album,
            .id = u"AQIDBA"_s,
            .title = u"Seasons"_s,
            .raw = Json{{"source", "MUSIC"}}};
        Page page(musicContentProvider(lib.content), album);
        QCOMPARE(page.load(), ResultValue<bool>::fromSuccess(true));
        QVERIFY(page.state().done);
        // The card said "Seasons"; the fuller title shows that the header was replaced by the
        // library's own record.
        QCOMPARE(page.state().header.title, u"Four Seasons"_s);
        QCOMPARE(page.state().albumTrackSort, MusicAlbumTrackSort::track);
        // Disc by disc; within a disc by the track-number text, as the streamer wrote it.
        QStringList titles;
        for (const ContentItem &track : page.state().items)
            titles.append(track.title);
        QCOMPARE(titles,
            (QStringList{u"Spring"_s, u"Summer"_s, u"Autumn"_s, u"Winter I"_s, u"Winter II"_s}));
        // The new order is read right after the call, with no wait: sorting has to be finished
        // when it returns. By title, "Autumn" moves from third place to first.
        page.bloc.blocToChangeAlbumTrackSort(int(MusicAlbumTrackSort::title));
        titles.clear();
        for (const ContentItem &track : page.state().items)
            titles.append(track.title);
        QCOMPARE(titles,
            (QStringList{u"Autumn"_s, u"Spring"_s, u"Summer"_s, u"Winter I"_s, u"Winter II"_s}));
    }
};

} // namespace orvia::test

using orvia::test::DetailSourcesTest;
ORVIA_TEST(DetailSourcesTest)

#include "detail_sources_test.moc"

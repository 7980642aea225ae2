/*
 * Checks that classical works from a catalogue open, play and route as videos found by a search. A
 * call enters the classic repository, passes through the tagging wrapper to the fake catalogue, or
 * goes to the video source, whose search the fake proxy answers. The assertions look at both ends:
 * the items that come back, and the log of what the catalogue and the proxy were asked. The last
 * tests carry the same stack further, into the play queue, the route table and a loaded detail
 * screen.
 */
#include "fakes/fake_favorite_ratings.h"
#include "models/list_view_store.h"
#include "orvia_one/features/detail/bloc/detail_bloc.h"
#include "orvia_one/features/detail/bloc/detail_screen.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_tube/orvia_tube_rig.h"
#include "qml_screen_fixture.h"
#include "sources/tube/ziruz_iruz_classic_repository.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace orvia_tube_rig;

namespace {
namespace ORVIA_UNIT {

// Shared by the programmed answer and by the filter on recorded requests, so the two cannot drift
// apart.
const QString SearchPath = u"/newpipe/v1/search"_s;

// The classical catalogue as a Tidal source answers it: every item marked "TIDAL".
class TidalCatalogue final : public ContentRepository, public ClassicEntities
{
public:
    [[nodiscard]] QString providerId() const override { return u"tidal"_s; }
    QCoro::Task<QList<ContentItem>> classicEntity(QString reference) override
    {
        asked.append(u"entity "_s + reference);
        // A copy: co_return moves from what it is given.
        QList<ContentItem> answer = items;
        co_return answer;
    }
    // A missing limit is logged as -1, which keeps "no limit given" apart from a real number in
    // the expected strings.
    QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit, int offset) override
    {
        asked.append(u"viewAll %1 %2 %3"_s.arg(link.path).arg(limit.value_or(-1)).arg(offset));
        QList<ContentItem> answer = items;
        co_return answer;
    }
    QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit, int offset) override
    {
        asked.append(u"page %1 %2 %3"_s.arg(item.id).arg(limit.value_or(-1)).arg(offset));
        // The total of 9 disagrees with the two items, so a caller that counted the items instead
        // of passing the total on would show 2 and be caught.
        co_return ContentPage{.items = items, .total = 9};
    }

    // One item carries a source and the other an empty object, so tagging meets both an old tag to
    // keep and none at all.
    QList<ContentItem> items{ContentItem{.kind = ContentItemKind::track,
                                 .id = u"t1"_s,
                                 .title = u"Lacrimosa"_s,
                                 .raw = Json{{"source", "TIDAL"}}},
        ContentItem{.kind = ContentItemKind::track,
            .id = u"t2"_s,
            .title = u"Dies irae"_s,
            .raw = Json::object()}};
    // One line for each call, in call order. Tests compare the whole list, so an extra or
    // reordered call fails as well as a wrong one.
    QStringList asked;
};

struct ClassicRig : ChannelRig
{
    // The base class is built before this body runs, so the proxy is there to be programmed. A
    // test that wants another search answer has to set it after making the rig.
    ClassicRig()
    {
        // Three videos for any search.
        Json info = Json::array();
        for (const char *id : {"rrrrrrrrrr1", "rrrrrrrrrr2", "rrrrrrrrrr3"})
            info.push_back(videoRecord(QString::fromLatin1(id), u"Requiem video"_s));
        // The doubled braces make an object with the single key "info", holding the array of three
        // records; the array is moved in and not used afterwards.
        rig.proxy.answerJson("GET", SearchPath, 200, Json{{"info", std::move(info)}});
    }

    // The order of these three members matters. Members are initialised in the order declared, and
    // the wrapper is built from the catalogue, then the repository from the wrapper.
    TidalCatalogue catalogue;
    ZiruzIruzSourceTaggedRepository tagged{catalogue};
    ZiruzIruzClassicRepository classic{tagged, *rig.tube};

    // Reads the query parameter out of the recorded requests, decoded, so "Requiem%20Choir"
    // compares as "Requiem Choir". A request without the parameter adds an empty string, so the
    // size of the list is still the number of searches sent.
    [[nodiscard]] QStringList searchedFor() const
    {
        QStringList queries;
        for (const TestHttpRequest &request : rig.proxyRequests(SearchPath))
            queries.append(request.query.queryItemValue(u"query"_s, QUrl::FullyDecoded));
        return queries;
    }
};

// The title ends in "Playlist", the artist has spaces round the name and the subtitle names
// somebody else. The query "Requiem Choir" therefore shows three things at once: the word is
// dropped, the name is trimmed, and the artist wins over the subtitle.
ContentItem requiemPlaylist()
{
    return ContentItem{.kind = ContentItemKind::playlist,
        .id = u"pl7"_s,
        .title = u"Requiem Playlist"_s,
        .subtitle = u"Mozart"_s,
        .imageUrl = u"https://img.invalid/requiem.jpg"_s,
        .raw
        = Json::parse(sq("{'source': 'TIDAL', 'artist': [{'name': ' Choir '}]}").toStdString())};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Slots that need the stack build their own rig, so logs and request counts start from nothing in
// each. Q_OBJECT in a .cpp file needs the .moc include at the end of the file, or the meta-object
// code is not built in.
class ZiruzIruzClassicTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every catalogue item comes back as the video service's, its old tag kept; tagging an
    // item twice changes nothing.
    void theCatalogueIsTagged()
    {
        ClassicRig r;
        const std::optional<QList<ContentItem>> items
            = run(r.classic.classicEntity(u"composer/12"_s));
        QVERIFY(items);
        QCOMPARE(items->size(), 2);
        for (const ContentItem &item : *items)
            QCOMPARE(item.raw.value("source", ""), std::string("ZIRUZIRUZ"));
        QVERIFY(items->at(0).raw.value("_ziruzIruzTagOriginalSource", Json()) == Json("TIDAL"));
        // The second item had no source, and that is recorded as null. at() throws on a missing
        // key, so this line tells a stored null from no entry.
        QVERIFY(items->at(1).raw.at("_ziruzIruzTagOriginalSource").is_null());
        // A second tagging that stored the current source again would replace "TIDAL" with
        // "ZIRUZIRUZ" and lose the original.
        QVERIFY(ZiruzIruzSourceTaggedRepository::tagged(items->at(0)) == items->at(0));
        QCOMPARE(run(r.classic.viewAll(ContentViewAll{.path = u"classic|new"_s}))->size(), 2);
        // The call to viewAll gave neither limit nor offset, yet the catalogue sees 50 and 0: the
        // defaults are filled in before the call reaches it.
        QCOMPARE(r.catalogue.asked,
            (QStringList{u"entity composer/12"_s, u"viewAll classic|new 50 0"_s}));
        // A work (a track) keeps the catalogue's page, tagged.
        const ContentItem work{
            .kind = ContentItemKind::track, .id = u"w1"_s, .title = u"Lacrimosa"_s};
        const std::optional<ContentPage> page = run(r.classic.detailItemsPage(work));
        // 9 is the catalogue's own total; the programmed search would have given 3. Comparing with
        // an optional also makes an unset total fail instead of being dereferenced.
        QCOMPARE(page->total, std::optional(9));
        QCOMPARE(page->items.at(1).raw.value("source", ""), std::string("ZIRUZIRUZ"));
    }

    // Qt Test runs searchQueries once for each row added here, pairing the two by the _data
    // suffix. The kind travels as an int and is cast back on the other side, so the column type
    // and the QFETCH type must stay the same.
    void searchQueries_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("query");
        QTest::newRow("a playlist and its artist")
            << int(ContentItemKind::playlist) << u"Requiem Playlist"_s << u"x"_s
            << sq("{'artist': [{'name': ' Choir '}]}") << u"Requiem Choir"_s;
        // For an artist the trimmed title is the whole query: neither the raw artist "y" nor the
        // subtitle "x" is added.
        QTest::newRow("an artist by name alone")
            << int(ContentItemKind::artist) << u" Clara Haskil "_s << u"x"_s
            << sq("{'artist': 'y'}") << u"Clara Haskil"_s;
        // Here the artist is an object without a name, and its title stands in.
        QTest::newRow("a map artist, by its title")
            << int(ContentItemKind::album) << u"Mass"_s << u"x"_s
            << sq("{'artist': {'title': 'Bach'}}") << u"Mass Bach"_s;
        // List entries may be plain strings as well as objects, and they are trimmed in the same
        // way.
        QTest::newRow("a text list") << int(ContentItemKind::album) << u"Mass"_s << u"x"_s
                                     << sq("{'artist': [' Bach ']}") << u"Mass Bach"_s;
        // An empty artist list counts as no artist, so the trimmed subtitle takes its place.
        QTest::newRow("an empty list: the subtitle")
            << int(ContentItemKind::album) << u"Mass"_s << u" Sub "_s << sq("{'artist': []}")
            << u"Mass Sub"_s;
        // With nothing to add, the query is the bare title, without a trailing space.
        QTest::newRow("no artist, no subtitle")
            << int(ContentItemKind::album) << u"Mass"_s << QString() << sq("{}") << u"Mass"_s;
        // The word is dropped from an album's title too. What is left is blank, and the query
        // comes out empty.
        QTest::newRow("nothing") << int(ContentItemKind::album) << u" Playlist"_s << QString()
                                 << sq("{}") << QString();
    }
    void searchQueries()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QByteArray, raw);
        QFETCH(QString, query);
        const ContentItem item{.kind = ContentItemKind(kind),
            .title = title,
            .subtitle = subtitle,
            .raw = Json::parse(raw.toStdString())};
        QCOMPARE(ZiruzIruzClassicRepository::searchQuery(item), query);
    }

    // A playlist's page is what the video service finds for it, on one page only.
    void aWorkOpensAsTheVideosFound()
    {
        ClassicRig r;
        QVERIFY(r.rig.started);
        const std::optional<ContentPage> page = run(r.classic.detailItemsPage(requiemPlaylist()));
        QVERIFY(page);
        QCOMPARE(r.searchedFor(), QStringList{u"Requiem Choir"_s});
        QCOMPARE(page->items.size(), 3);
        // The total is the number of videos found, not the 9 the catalogue would have reported.
        QCOMPARE(page->total, std::optional(3));
        for (const ContentItem &video : page->items)
            QCOMPARE(video.raw.value("source", ""), std::string("ZIRUZIRUZ"));
        // Page 2: nothing, and nothing asked.
        const std::optional<ContentPage> second
            = run(r.classic.detailItemsPage(requiemPlaylist(), 50, 50));
        // The total is unset here, not 0. Offset 50 lies beyond the one page, so the answer is
        // given without a search.
        QVERIFY(second && second->items.isEmpty() && !second->total);
        QCOMPARE(r.searchedFor().size(), 1);
        // An artist page's section of them.
        const ContentItem artist{
            .kind = ContentItemKind::artist, .id = u"a1"_s, .title = u"Choir"_s};
        const std::optional<QList<ContentModule>> modules = run(r.classic.artistModules(artist));
        // The artist is searched for by name and gets the same programmed answer, hence one module
        // with three videos.
        QCOMPARE(modules->size(), 1);
        QCOMPARE(modules->first().title, u"Ntracks"_s);
        QCOMPARE(modules->first().layout, std::optional(ContentModuleLayout::trackList));
        QCOMPARE(modules->first().totalCount, std::optional(3));
        // The item comes back equal to the one passed in, whose source is still "TIDAL".
        QVERIFY(run(r.classic.albumDetail(requiemPlaylist())) == std::optional(requiemPlaylist()));
    }

    // The fake video proxy's own search answer (as the demo serves it, nothing programmed):
    // its three results are videos of the site's kind, so a classical album opens on them.
    void theFakeProxysSearchOpensAsThreeVideos()
    {
        // A plain ChannelRig is used because ClassicRig's constructor would program the search
        // answer; the stack is put together by hand instead, in the same order.
        ChannelRig r;
        QVERIFY(r.rig.started);
        TidalCatalogue catalogue;
        ZiruzIruzSourceTaggedRepository tagged{catalogue};
        ZiruzIruzClassicRepository classic{tagged, *r.rig.tube};
        const ContentItem album{.kind = ContentItemKind::album,
            .id = u"79"_s,
            .title = u"Amber Hours"_s,
            .subtitle = u"Mira Sol"_s,
            .raw = Json{{"source", "TIDAL"}}};
        const std::optional<ContentPage> page = run(classic.detailItemsPage(album));
        QVERIFY(page);
        QCOMPARE(r.rig.proxyRequests(SearchPath).size(), 1);
        QCOMPARE(page->items.size(), 3);
        QCOMPARE(page->total, std::optional(3));
        QSet<QString> ids;
        for (const ContentItem &video : page->items) {
            QCOMPARE(video.kind, ContentItemKind::video);
            QVERIFY(!video.title.isEmpty());
            ids.insert(video.id);
        }
        // A set drops duplicates, so a size of 3 proves that the three ids differ.
        QCOMPARE(ids.size(), 3);
    }

    // Playing an artist whose search finds nothing sends nothing; an album whose search finds
    // videos plays them; a favourite changes nothing.
    void playingPlaysTheVideosFound()
    {
        ClassicRig r;
        QVERIFY(r.rig.started);
        // Takes the place of the three videos that the constructor programmed for this rig.
        r.rig.proxy.answerJson("GET", SearchPath, 200, Json{{"info", Json::array()}});
        const ContentItem artist{
            .kind = ContentItemKind::artist, .id = u"a1"_s, .title = u"Nobody"_s};
        QVERIFY(run(done(r.classic.play(artist, QueuePlayMode::replace))));
        // Even in replace mode, an empty result sends nothing at all, rather than a send with an
        // empty list that would clear what is queued.
        QVERIFY(r.videoQueueSends().isEmpty());
        // With no videos the section is left out; there is no module with zero items.
        QVERIFY(run(r.classic.artistModules(artist))->isEmpty());
        r.rig.proxy.clearAnswers();
        // A second rig brings its own programmed answer and an empty record of sends, so the
        // counts below belong to this play alone.
        ClassicRig found;
        QVERIFY(found.rig.started);
        QVERIFY(run(done(found.classic.play(requiemPlaylist(), QueuePlayMode::replace, true))));
        QCOMPARE(found.videoQueueSends().size(), 1);
        QCOMPARE(found.videoQueueSends().first().size(), 3);
        // The last argument of play arrives as the number 1 under "shuffle". The default of -1
        // makes a missing key fail too.
        QCOMPARE(found.videoQueueBodies().first().value("shuffle", -1), 1);
        // Playing may already have reached the cloud, so the check is on the difference and not on
        // zero.
        const int cloudBefore = int(found.rig.rig.cloud.requests().size());
        QVERIFY(run(done(found.classic.setFavorite(requiemPlaylist(), true))));
        QCOMPARE(int(found.rig.rig.cloud.requests().size()), cloudBefore);
    }

    // The classic routes find their provider; the detail route makes its screen, which shows
    // the videos found for the work.
    void theClassicRoutesMakeTheirScreens()
    {
        ClassicRig r;
        QVERIFY(r.rig.started);
        // The catalogue is passed as a pointer into the rig, so the rig has to outlive the sources
        // and the provider made from them.
        const ContentSources sources{.ziruzIruzClassic = &r.classic};
        const std::optional<ContentProvider> provider
            = contentProviderForKey(sources, u"ziruzIruzClassic"_s);
        QVERIFY(provider);
        QCOMPARE(provider->kind(), ContentProviderKind::ZiruzIruzClassic);
        QCOMPARE(provider->detailRoute(), u"/orvia_tube/classic/detail"_s);
        QCOMPARE(provider->viewAllRoute(), u"/orvia_tube/classic/all"_s);
        // The key alone is not enough: with no classic repository in the sources, the same key
        // finds no provider.
        QVERIFY(!contentProviderForKey(ContentSources{}, u"ziruzIruzClassic"_s));
        // The route table names the classic provider for both pages.
        PlayerAwareGoRouter router(u"/orvia_tube"_s, {}, createAppRouteTable(), Clock::instance());
        detach(router.push(u"/orvia_tube/classic/detail"_s, QVariant::fromValue(requiemPlaylist())),
            u"test.push"_s);
        // The push is detached and not awaited, so its result is seen by polling the location.
        QVERIFY(r.until([&] { return router.location() == u"/orvia_tube/classic/detail"_s; }));
        QCOMPARE(router.currentPage().screen.screen, u"DetailScreen"_s);
        QCOMPARE(router.currentPage().screen.arguments.value(u"provider"_s).toString(),
            u"ziruzIruzClassic"_s);

        // The stores, ratings and actions are handed to the screens by address. Being declared
        // first, they are destroyed after the screens.
        TempPreferences preferences;
        const ListViewStore listView{*preferences};
        FakeFavoriteRatings ratings;
        const PlayCommands actions({.playType = [] { return 15; }});
        DetailScreens screens;
        // Has to come before createScreenFor, which finds the classic provider among these inputs.
        screens.setInputs({.services = {.detail = {.ratings = &ratings, .listView = &listView},
                               .actions = &actions,
                               .classicCatalogue = *provider}});
        QObject page;
        DetailScreen *screen = screens.createScreenFor(
            &page, QVariant::fromValue(requiemPlaylist()), u"ziruzIruzClassic"_s, {});
        QVERIFY(screen);
        // "Not loading" would also hold for a load that has not begun or that ended empty, so the
        // wait asks for the search request and for items as well.
        QVERIFY(r.until([&] {
            return r.searchedFor().size() == 1
                && screen->bloc()->state().status != DetailStatus::loading
                && !screen->bloc()->state().items.isEmpty();
        }));
        QCOMPARE(r.searchedFor(), QStringList{u"Requiem Choir"_s});

        QmlScreenFixture fixture(u"orvia_tube_"_s);
        QQuickItem *view = fixture.load(u"qrc:/Orvia/Features/Detail/DetailScreenView.qml"_s,
            {{u"screen"_s, QVariant::fromValue(screen)}}, {1134, 900});
        QVERIFY2(view, qPrintable(fixture.errors));
        // The texts and the picture are taken after the view has settled, so that they show the
        // finished layout.
        fixture.settle();
        // This is the title of the work itself, not of the videos listed under it.
        QVERIFY(fixture.visibleTexts().contains(u"Requiem Playlist"_s));
        fixture.grab(u"classic_work_detail"_s);
    }
};

ORVIA_TEST(ZiruzIruzClassicTest)

} // namespace orvia::test

#include "ziruz_iruz_classic_test.moc"

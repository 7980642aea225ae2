/*
 * Draws the feed tab offscreen over a real view and bloc while the test decides what the loads
 * return, then checks both what the screen shows and what the view reports. A rig puts the
 * prefetched rows into a script, builds a bloc over a port that reads that script, and hands the
 * bloc to the view, which the QML page receives as a property. Tests then drive the bloc or view
 * by events, clicks and keys, answer or fail the loads by their call number, and let the screen
 * settle before looking. One test swaps the scripted prefetch for a real prefetcher over a fake
 * Tidal. The reselection test works on the view alone, without a screen.
 */
#include "accessibility_walk.h"
#include "fake_feed_tab.h"
#include "feed_screen_support.h"
#include "feed_test_support.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "section_alignment.h"
#include "stepped_animation_driver.h"
#include "test_registry.h"
#include "tidal/tidal_source_rig.h"

#include "core/detach.h"
#include "core/notice_dismissal_store.h"
#include "models/list_view_store.h"
#include "orvia_one/features/service_feed/bloc/feed_prefetcher.h"
#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"
#include "orvia_one/features/service_feed/bloc/service_feed_view.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

const QString Tab = u"qrc:/Orvia/Features/ServiceFeed/ServiceFeedTab.qml"_s;

// Fills only the kind, id and two text lines; every other field keeps its default.
ContentItem card(
    ContentItemKind kind, const QString &id, const QString &title, const QString &subtitle)
{
    ContentItem item;
    item.kind = kind;
    item.id = id;
    item.title = title;
    item.subtitle = subtitle;
    return item;
}

// Builds one section with predictable contents that tests can name. Ids join the row title and a
// zero-based index, while the visible names count from one: rowOf("Top tracks", track, 5) has ids
// "Top tracks0" to "Top tracks4" and titles "Track 1" to "Track 5". Kinds other than track are
// titled "Album n", playlists and categories included. Without a layout argument the field stays
// empty.
ContentModule rowOf(const QString &title, ContentItemKind kind, int count,
    std::optional<ContentModuleLayout> layout = std::nullopt)
{
    ContentModule module;
    module.title = title;
    module.rawTitle = true;
    module.layout = layout;
    for (int i = 0; i < count; ++i)
        module.items.append(card(kind, title + QString::number(i),
            kind == ContentItemKind::track ? u"Track %1"_s.arg(i + 1) : u"Album %1"_s.arg(i + 1),
            u"Artist %1"_s.arg(i + 1)));
    return module;
}

// Each service's home rows as its content source shapes them.
QList<ContentModule> homeRows(const QString &service)
{
    // The order and sizes of these rows are part of what the tests check: they look up sections by
    // position, as "section0" or "section1", and count what is inside. Changing a row here means
    // changing those checks too.
    if (service == u"kugou"_s) {
        return {rowOf(u"Hot albums"_s, ContentItemKind::album, 6),
            rowOf(u"Categories"_s, ContentItemKind::category, 6, ContentModuleLayout::chips),
            rowOf(u"New songs"_s, ContentItemKind::track, 4)};
    }
    if (service == u"bugs"_s) {
        return {rowOf(u"Latest albums"_s, ContentItemKind::album, 6),
            rowOf(u"Chart"_s, ContentItemKind::track, 5)};
    }
    // Shared by Tidal, Qobuz and Apple Music. The genre test expects three rows with "New
    // releases" first, and the track sheet test expects exactly five tracks in the second row.
    return {rowOf(u"New releases"_s, ContentItemKind::album, 6),
        rowOf(u"Top tracks"_s, ContentItemKind::track, 5),
        rowOf(u"Playlists"_s, ContentItemKind::playlist, 6)};
}

// Tidal's explore rows as its source shapes them: the genres as chips in three rows, the moods
// in one, then a row of albums.
QList<ContentModule> exploreRows()
{
    // Sizes matter for the drawn result: 24 genres over three chip rows and 8 moods in a single
    // one. Both are category rows without an explicit layout, unlike Kugou's, which asks for chips
    // by name.
    QList<ContentModule> rows{rowOf(u"Genres"_s, ContentItemKind::category, 24),
        rowOf(u"Moods"_s, ContentItemKind::category, 8),
        rowOf(u"Top albums"_s, ContentItemKind::album, 8)};
    const QStringList genres{u"Pop"_s, u"Rock"_s, u"Jazz"_s, u"Blues"_s, u"Classical"_s,
        u"Country"_s, u"Dance"_s, u"Folk"_s, u"Hip-Hop"_s, u"Latin"_s, u"Metal"_s, u"Reggae"_s};
    // Twelve names serve 24 chips, so the second pass gets a suffix to keep the titles distinct:
    // index 0 is "Pop", index 11 "Reggae", index 12 "Pop II" and index 23 "Reggae II". The key
    // test relies on a plain "Pop" coming first.
    for (int i = 0; i < rows[0].items.size(); ++i)
        rows[0].items[i].title
            = genres.at(i % genres.size()) + (i < genres.size() ? u""_s : u" II"_s);
    rows[0].chipRows = 3;
    rows[1].chipRows = 1;
    // Gives each section a target for its "View all" action, which the key test uses as the stop
    // before the first chip. The path is the lowercased title, such as "top albums".
    for (ContentModule &row : rows)
        row.viewAll = ContentViewAll{.path = row.title.toLower(), .type = u"CATEGORY"_s};
    return rows;
}

// Callers here dereference the result directly, so a test has to pass a name that
// feedServiceFromName knows, such as "apple_music".
std::optional<FeedService> serviceOf(const QString &name)
{
    return feedServiceFromName(name);
}

// Chooses the profile for a rig that was given none. The switch has no default label, so a
// compiler that warns about unhandled enum values can point at a service added later; the return
// after it serves only values outside the enum.
ServiceFeedProfile homeProfile(FeedService service)
{
    switch (service) {
    case FeedService::tidal:
        return ServiceFeedProfile::tidal(TidalFeedKind::home);
    case FeedService::qobuz:
        return ServiceFeedProfile::qobuz(QobuzFeedKind::home);
    case FeedService::appleMusic:
        return ServiceFeedProfile::appleMusic(AppleMusicFeedKind::home);
    case FeedService::bugs:
        return ServiceFeedProfile::bugs(BugsFeedKind::home);
    case FeedService::kugou:
        return ServiceFeedProfile::kugou(KugouFeedKind::home);
    }
    return {};
}

// A home tab whose rows came from the prefetcher (or none), with the app's section services.
struct TabRig : feed_support::FeedTabScript
{
    // Delegates with a null bloc first, so that the script base and the members are fully built
    // before blocOver hands this rig to the fake port. Only then is the view made. Passing
    // std::nullopt as rows means that nothing was prefetched, which is different from a prefetched
    // empty list.
    explicit TabRig(const QString &name, std::optional<QList<ContentModule>> rows,
        std::optional<ServiceFeedProfile> profile = std::nullopt)
        : TabRig(name, nullptr)
    {
        makeView(name, blocOver(name, std::move(rows), std::move(profile)));
    }

    // Takes a bloc built elsewhere, for a test that needs its own port. With a null bloc the view
    // stays null until makeView is called, and properties() would then pass on a null view.
    TabRig(const QString &name, std::unique_ptr<ServiceFeedBloc> bloc) : notices(*screens.prefs)
    {
        if (bloc)
            makeView(name, std::move(bloc));
    }

    // Moves the bloc into the view, which owns it from then on. There are no sign-in sources, so
    // these tabs follow no account changes. The notice store is the rig's own, which lets a test
    // read back what the view saved.
    void makeView(const QString &name, std::unique_ptr<ServiceFeedBloc> bloc)
    {
        const FeedService service = *serviceOf(name);
        view = std::make_unique<ServiceFeedView>(
            ServiceFeedView::Inputs{.service = service,
                .kind = 0,
                .tabIndex = 0,
                .branchIndex = 0,
                .services = {.sources = nullptr, .notices = &notices}},
            std::move(bloc));
    }

    // A home tab over the rows the prefetcher holds, fetching through the test's loads.
    std::unique_ptr<ServiceFeedBloc> blocOver(const QString &name,
        std::optional<QList<ContentModule>> rows,
        std::optional<ServiceFeedProfile> profile = std::nullopt)
    {
        // Put into the script before the port and bloc exist, because a tab takes prefetched rows
        // as its starting state and shows them without waiting for a load.
        snapshot = std::move(rows);
        deviceId = std::nullopt;
        ServiceFeedPort port = feed_support::fakeFeedPort(*this);
        // An explicit profile wins, as for the explore tab; otherwise the tab is the home tab of
        // the named service.
        return std::make_unique<ServiceFeedBloc>(
            profile ? *profile : homeProfile(*serviceOf(name)), std::move(port));
    }

    // The view goes in as a raw pointer. Each test that draws declares its rig before its screen,
    // so the QML page is destroyed first and never outlives the view it is bound to.
    QVariantMap properties() const { return screens.tabProperties(view.get()); }

    // Declaration order counts here: the notice store is built over the preferences in screens, so
    // screens has to come first. The view is declared last and is therefore destroyed first, while
    // the store it points to still exists.
    feed_support::SectionServicesRig screens;
    NoticeDismissalStore notices;
    // Another name for the script's genre loads. A fetch with genre ids is counted and answered
    // here, one without them through loads, and each list numbers its calls from zero.
    feed_support::ScriptedLoads &genreLoads = genres;
    std::unique_ptr<ServiceFeedView> view;
};

} // namespace ORVIA_UNIT
} // namespace

// The feed tab of each service drawn offscreen with its home rows, saved as screenshots.
class ServiceFeedTabScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before the test of the same name and then runs that test once per row, so
    // each service gets its own rig and screenshot.
    void theHomeTabShowsItsRows_data()
    {
        QTest::addColumn<QString>("service");
        for (const char *name : {"tidal", "qobuz", "apple_music", "bugs", "kugou"})
            QTest::addRow("%s", name) << QString::fromLatin1(name);
    }
    void theHomeTabShowsItsRows()
    {
        QFETCH(QString, service);
        ORVIA_UNIT::TabRig rig(service, ORVIA_UNIT::homeRows(service));
        QmlScreenFixture screen(u"service_feed_"_s);
        QVERIFY2(
            screen.load(ORVIA_UNIT::Tab, rig.properties(), {1200, 800}), qPrintable(screen.errors));
        QVERIFY(screen.find(u"feedList"_s)->isVisible());
        QVERIFY(!screen.find(u"feedSkeleton"_s)->isVisible());
        QVERIFY(screen.find(u"section0"_s));
        QVERIFY(screen.visibleTexts().contains(ORVIA_UNIT::homeRows(service).first().title));
        screen.grab(service + u"_home"_s);
    }

    // The whole road against the fake Tidal: start-up's prefetch of the home tab, the tab
    // starting from it, its fresh load through the Tidal source, drawn.
    void theTidalHomeFeedFromTheFakeTidal()
    {
        tidal_test_support::SourceRig s;
        QVERIFY(s.r.started);
        // Makes albums with consecutive ids: albums(10, 6) gives 10 to 15 and albums(30, 6) gives
        // 30 to 35, so the two sections share no album.
        const auto albums = [](int first, int count) {
            Json list = Json::array();
            for (int id = first; id < first + count; ++id)
                list.push_back(Json{{"id", id}, {"title", "Album " + std::to_string(id)},
                    {"artists", Json::array({Json{{"name", "Artist " + std::to_string(id)}}})}});
            return list;
        };
        // The answers have to be in place before the prefetch below sends its request.
        s.r.tidal.setRecord(u"/v2/home/feed/static"_s,
            Json{{"items",
                Json::array({Json{{"type", "ALBUM_LIST"}, {"title", "Suggested new albums"},
                                 {"items", albums(10, 6)}},
                    Json{{"type", "ALBUM_LIST"}, {"title", "Popular albums"},
                        {"items", albums(30, 6)}}})}});
        s.r.tidal.setRecord(
            u"/v1/search?types=ALBUMS"_s, Json{{"albums", Json{{"items", Json::array()}}}});
        TidalFeedPrefetcher prefetcher(
            [&s](TidalFeedKind kind) { return s.source.feed(kind); }, tidalFeedPrefetcherPolicy());
        prefetcher.prefetch({TidalFeedKind::home});
        // The prefetch runs asynchronously. Building the tab before the snapshot exists would give
        // it nothing to start from, and the isLoaded check below would fail.
        QVERIFY(waitForFake([&] { return prefetcher.snapshot(TidalFeedKind::home).has_value(); }));

        feed_support::FeedTabScript tab;
        tab.deviceId = std::nullopt;
        // Only the prefetch side is real. A fetch of the tab goes through it to the prefetcher, on
        // to the Tidal source and then to the fake server, while the source and access parts of
        // the port stay scripted.
        ServiceFeedPort port{.prefetch
            = std::make_unique<PrefetchedFeedTab<TidalFeedKind>>(prefetcher, TidalFeedKind::home),
            .source = std::make_unique<feed_support::FakeServiceFeedSource>(&tab),
            .access = std::make_unique<feed_support::FakeServiceFeedAccess>(&tab)};
        ORVIA_UNIT::TabRig rig(u"tidal"_s,
            std::make_unique<ServiceFeedBloc>(
                ServiceFeedProfile::tidal(TidalFeedKind::home), std::move(port)));
        QVERIFY(rig.view->bloc()->isLoaded());
        // The prefetch has already asked for this page, so the fresh load is recognised by a count
        // above this one. If the prefetch made one request, the wait below needs a second.
        const int pages = int(s.r.tidal.requestsTo(u"/v2/home/feed/static"_s).size());
        QmlScreenFixture screen(u"service_feed_"_s);
        QVERIFY2(
            screen.load(ORVIA_UNIT::Tab, rig.properties(), {1200, 800}), qPrintable(screen.errors));
        QVERIFY(screen.visibleTexts().contains(u"Suggested new albums"_s));
        // The tab's own first load asks Tidal again.
        rig.view->bloc()->add(ServiceFeedFetchEvent{.silent = true});
        // The tab was loaded before the event was added, so isLoaded alone would pass at once; the
        // higher request count is what proves that a fresh load went out.
        QVERIFY(waitForFake([&] {
            return int(s.r.tidal.requestsTo(u"/v2/home/feed/static"_s).size()) > pages
                && rig.view->bloc()->isLoaded();
        }));
        screen.grab(u"tidal_home_fake_tidal"_s);
    }

    // Tidal's explore tab at the window's sizes: the genre and mood chips begin where the
    // section titles' words do, and their bands end at least as far in from the page's right
    // edge.
    void theExploreChipsLineUpWithTheirTitles_data()
    {
        // Each row carries the size of the tab's content area worked out from a window size, not
        // the window size itself, since the screen loads the tab alone.
        QTest::addColumn<QSize>("size");
        for (const UserWindowSize &size : UserWindowSizes)
            QTest::addRow("%s", size.name) << shellContentSize(size.window);
    }
    void theExploreChipsLineUpWithTheirTitles()
    {
        QFETCH(QSize, size);
        // The profile is passed explicitly because the rig would otherwise make a home tab.
        ORVIA_UNIT::TabRig rig(u"tidal"_s, ORVIA_UNIT::exploreRows(),
            ServiceFeedProfile::tidal(TidalFeedKind::explore));
        QmlScreenFixture screen(u"service_feed_"_s);
        QVERIFY2(screen.load(ORVIA_UNIT::Tab, rig.properties(), size), qPrintable(screen.errors));
        QQuickItem *list = screen.find(u"feedList"_s);
        QVERIFY(list && list->isVisible());
        QmlScreenFixture::settle();
        // Saved before the check, because a failing QVERIFY2 leaves the test at once and the
        // picture is most useful then.
        screen.grab(u"tidal_explore_%1x%2"_s.arg(size.width()).arg(size.height()));
        // An empty fault means the edges line up; otherwise the text describes the mismatch and
        // becomes the failure message.
        const QString fault = sectionEdgesFault(sectionEdgesOf(list, u"sectionChip"_s));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The explore tab's genre chips as a keyboard and a screen reader meet them: Tab goes from
    // the genres' "View all" to the first chip, each chip is a button named by its genre, and
    // Space or Enter on a chip opens its genre as a click does.
    void theExploreChipsAreReachedAndActedOnByKeys_data()
    {
        // The keys travel as int and are cast back when pressed. "Enter" is Qt::Key_Return, the
        // main key; Qt::Key_Enter would be the one on the keypad.
        QTest::addColumn<int>("key");
        QTest::addRow("Space") << int(Qt::Key_Space);
        QTest::addRow("Enter") << int(Qt::Key_Return);
    }
    void theExploreChipsAreReachedAndActedOnByKeys()
    {
        QFETCH(int, key);
        ORVIA_UNIT::TabRig rig(u"tidal"_s, ORVIA_UNIT::exploreRows(),
            ServiceFeedProfile::tidal(TidalFeedKind::explore));
        QmlScreenFixture screen(u"service_feed_"_s);
        QVERIFY2(screen.load(ORVIA_UNIT::Tab, rig.properties(),
                     shellContentSize(UserWindowSizes[1].window)),
            qPrintable(screen.errors));
        QmlScreenFixture::settle();
        QQuickItem *genres = screen.find(u"section0"_s);
        QVERIFY(genres);
        // Returns a predicate that holds its own copy of the name, because it is used after this
        // call has ended.
        const auto named = [](const QString &name) {
            return [name](const QQuickItem *item) { return item->objectName() == name; };
        };
        // Searching inside the genres section keeps out the mood chips, which carry the same
        // object name in the next section.
        const QList<QQuickItem *> chips = visibleItemsWhere(genres, named(u"sectionChip"_s));
        // value(0) gives a null pointer when no action is found, where at(0) would be out of
        // range.
        QQuickItem *viewAll = visibleItemsWhere(genres, named(u"sectionAction"_s)).value(0);
        // Besides checking the row, this walk leaves the keyboard focus on the "Pop" chip. The key
        // press below goes to the window and reaches that chip only through the focus.
        const QString fault = chipRowKeyFault(screen.window, genres, chips, viewAll, u"Pop"_s);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Created after the walk, so that only the key press is counted. The wait below lets the
        // signal arrive, and the exact count then rules out a chip that opens twice.
        QSignalSpy navigated(rig.view.get(), &ServiceFeedView::navigated);
        QTest::keyClick(&screen.window, Qt::Key(key));
        QVERIFY(waitForFake([&] { return !navigated.isEmpty(); }));
        QCOMPARE(navigated.size(), 1);
        QCOMPARE(navigated.first().first().toString(), u"openCategory"_s);
        QCOMPARE(navigated.first().at(1).value<ContentItem>().title, u"Pop"_s);
    }

    // A first load that fails says so with a Retry, not the empty words; the Retry loads again.
    void aTabWithoutRowsShowsTheSkeletonThenTheFailure()
    {
        // No rows were prefetched, so the tab begins unloaded and has only the skeleton to show.
        ORVIA_UNIT::TabRig rig(u"tidal"_s, std::nullopt);
        QmlScreenFixture screen(u"service_feed_"_s);
        QVERIFY2(
            screen.load(ORVIA_UNIT::Tab, rig.properties(), {1200, 800}), qPrintable(screen.errors));
        QVERIFY(screen.find(u"feedSkeleton"_s)->isVisible());
        screen.grab(u"tidal_loading"_s);
        rig.view->bloc()->add(ServiceFeedFetchEvent{.silent = true});
        QmlScreenFixture::settle();
        rig.loads.fail(0);
        QmlScreenFixture::settle();
        QVERIFY(!screen.find(u"feedEmpty"_s)->isVisible());
        QVERIFY(screen.visibleTexts().contains(qtTrId("load_failed")));
        QQuickItem *retry = screen.find(u"loadFailedRetry"_s);
        QVERIFY(retry && retry->isVisible());
        screen.grab(u"tidal_load_failed"_s);

        // Call numbers start at zero, so the count so far is also the number of the next load.
        // After one failed load it is 1: the Retry brings the count to 2, and answer(1) finishes
        // the new load.
        const int calls = rig.loads.calls();
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            retry->mapToScene(QPointF(retry->width(), retry->height()) / 2).toPoint());
        // Settling inside the condition keeps the page's queued work moving while the wait polls.
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return rig.loads.calls() == calls + 1;
        }));
        rig.loads.answer(calls, {feed_support::row(u"fresh"_s)});
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return screen.find(u"feedList"_s)->isVisible();
        }));
        QVERIFY(!screen.find(u"loadFailedRetry"_s)->isVisible());
    }

    // Calls the view directly instead of clicking, to check the routes alone. Both are built from
    // the service name, "/qobuz/detail" for a card and "/qobuz/all" for the whole section; the
    // latter works although these home rows set no viewAll target of their own.
    void aCardTapOpensTheServiceDetailRoute()
    {
        ORVIA_UNIT::TabRig rig(u"qobuz"_s, ORVIA_UNIT::homeRows(u"qobuz"_s));
        QmlScreenFixture screen(u"service_feed_"_s);
        QVERIFY2(
            screen.load(ORVIA_UNIT::Tab, rig.properties(), {1200, 800}), qPrintable(screen.errors));
        QSignalSpy navigated(rig.view.get(), &ServiceFeedView::navigated);
        const ContentModule row = ORVIA_UNIT::homeRows(u"qobuz"_s).first();
        // The tap is a coroutine, so it is run to its end before the signals are counted.
        QCoro::waitFor(rig.view->tap(row.items.first(), row));
        QCOMPARE(navigated.size(), 1);
        QCOMPARE(navigated.first().first().toString(), u"/qobuz/detail"_s);
        rig.view->viewAll(row);
        QCOMPARE(navigated.last().first().toString(), u"/qobuz/all"_s);
    }

    // A track row's more button asks for its item's sheet with the section's tracks around it.
    void aTrackRowsMoreOpensItsSheetWithTheSectionsTracks()
    {
        ORVIA_UNIT::TabRig rig(u"tidal"_s, ORVIA_UNIT::homeRows(u"tidal"_s));
        QmlScreenFixture screen(u"service_feed_"_s);
        QVERIFY2(
            screen.load(ORVIA_UNIT::Tab, rig.properties(), {1200, 800}), qPrintable(screen.errors));
        // Sections are numbered from zero; this is "Top tracks", the second of Tidal's home rows.
        QQuickItem *tracks = screen.find(u"section1"_s);
        QVERIFY(tracks);
        QList<QQuickItem *> mores;
        // The visitor returns false even on a match, so the search goes through the whole section
        // and collects every visible button instead of stopping at the first.
        QmlScreenFixture::findIn(tracks, [&mores](QQuickItem *item) {
            if (item->objectName() == u"trackMore"_s && item->isVisible())
                mores.append(item);
            return false;
        });
        QCOMPARE(mores.size(), 5);
        // Index 2 is the third track: its title is "Track 3", its reported index 2 and its id "Top
        // tracks2". Comparing the ids below proves that the index points at the same track in the
        // sibling list.
        QQuickItem *third = mores.at(2);
        const QPointF centre = third->mapToScene(QPointF(third->width() / 2, third->height() / 2));
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(rig.screens.opened.size(), 1);
        QCOMPARE(rig.screens.opened.first().item.title, u"Track 3"_s);
        QCOMPARE(rig.screens.opened.first().index, std::optional<int>(2));
        QVERIFY(rig.screens.opened.first().siblings);
        QCOMPARE(rig.screens.opened.first().siblings->size(), 5);
        QCOMPARE(rig.screens.opened.first().siblings->at(2).id, rig.screens.opened.first().item.id);
    }

    // Selecting the main tab or the feed tab again: a loaded feed is not fetched again (Apple
    // Music's empty one is), one that is not loaded is; a streamer change never reloads it.
    void aReselectedTabFetchesOnlyWhatIsNotLoaded_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("fetches");
        // Without rows a tab is either not loaded yet, as for Bugs, or loaded and empty, as for
        // Apple Music; the test body prepares the second case itself.
        QTest::addRow("tidal loaded") << u"tidal"_s << true << false;
        QTest::addRow("kugou loaded") << u"kugou"_s << true << false;
        QTest::addRow("bugs not loaded") << u"bugs"_s << false << true;
        QTest::addRow("apple music loaded empty") << u"apple_music"_s << false << true;
    }
    void aReselectedTabFetchesOnlyWhatIsNotLoaded()
    {
        QFETCH(QString, service);
        QFETCH(bool, rows);
        QFETCH(bool, fetches);
        ORVIA_UNIT::TabRig rig(
            service, rows ? std::optional(ORVIA_UNIT::homeRows(service)) : std::nullopt);
        // For Apple Music a failed first load still ends as loaded, only without rows. That is the
        // state the row needs, and the check confirms it before the reselection starts.
        if (service == u"apple_music"_s) {
            rig.view->bloc()->add(ServiceFeedFetchEvent{.silent = true});
            QmlScreenFixture::settle();
            rig.loads.fail(0);
            QmlScreenFixture::settle();
            QVERIFY(rig.view->bloc()->isLoaded());
        }
        const int before = rig.loads.calls();
        // The first argument marks a streamer change. No load may start here, so the task can
        // simply be waited for.
        QCoro::waitFor(rig.view->onTabRefreshNeeded(true, true));
        QCOMPARE(rig.loads.calls(), before);
        // Detached, because the test never answers a load started here and waiting for a task that
        // depends on it could block for good.
        detach(rig.view->onTabRefreshNeeded(false, true), u"test"_s);
        QmlScreenFixture::settle();
        QCOMPARE(rig.loads.calls(), before + (fetches ? 1 : 0));
        detach(rig.view->onFeedTabRefresh(), u"test"_s);
        QmlScreenFixture::settle();
        // The second reselection asks again even though the first load is still unanswered. With
        // before at 1, a fetching tab goes to 2 and then 3, while a loaded one stays at 1.
        QCOMPARE(rig.loads.calls(), before + (fetches ? 2 : 0));
    }

    // Another genre choice reloads the shown rows: they stay under the busy indicator until
    // the filtered rows arrive, or until the load fails and leaves them as they were.
    void aGenreChoiceLoadsUnderTheIndicatorOverTheShownRows_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("after");
        QTest::addRow("answered") << false << u"Filtered albums"_s;
        QTest::addRow("failed") << true << u"New releases"_s;
    }
    void aGenreChoiceLoadsUnderTheIndicatorOverTheShownRows()
    {
        QFETCH(bool, fails);
        QFETCH(QString, after);
        ORVIA_UNIT::TabRig rig(u"qobuz"_s, ORVIA_UNIT::homeRows(u"qobuz"_s));
        QmlScreenFixture screen(u"service_feed_"_s);
        QVERIFY2(
            screen.load(ORVIA_UNIT::Tab, rig.properties(), {1200, 800}), qPrintable(screen.errors));
        QQuickItem *indicator = screen.find(u"feedRefreshing"_s);
        QVERIFY(indicator);
        QVERIFY(!indicator->isVisible());
        // Counts both edges of the indicator. Exactly two changes are expected by the end, one on
        // and one off, so a flicker in between would fail the test.
        QSignalSpy changed(rig.view.get(), &ServiceFeedView::refreshIndicatorChanged);

        rig.view->bloc()->add(ServiceFeedFetchEvent{.silent = true, .genreIds = u"112,80"_s});
        QmlScreenFixture::settle();
        QCOMPARE(rig.genreLoads.calls(), 1);
        QVERIFY(rig.view->isRefreshIndicatorShown());
        QVERIFY(indicator->isVisible());
        QVERIFY(screen.find(u"feedList"_s)->isVisible());
        QVERIFY(!screen.find(u"feedSkeleton"_s)->isVisible());
        QVERIFY(screen.visibleTexts().contains(u"New releases"_s));
        // Both data rows pass through this same state, so only one of them saves the picture.
        if (!fails)
            screen.grab(u"qobuz_genre_refreshing"_s);

        if (fails)
            rig.genreLoads.fail(0);
        else
            rig.genreLoads.answer(
                0, {ORVIA_UNIT::rowOf(u"Filtered albums"_s, ContentItemKind::album, 6)});
        QmlScreenFixture::settle();
        QVERIFY(!rig.view->isRefreshIndicatorShown());
        QVERIFY(!indicator->isVisible());
        QCOMPARE(changed.size(), 2);
        QVERIFY(screen.find(u"feedList"_s)->isVisible());
        QCOMPARE(rig.view->bloc()->state().modules.first().title, after);
        // A failure keeps the three home rows; an answer replaces them with the single filtered
        // one instead of adding to them.
        QCOMPARE(rig.view->modules()->count(), fails ? 3 : 1);
        // The list applies its removals when the window draws.
        screen.grab(fails ? u"qobuz_genre_failed"_s : u"qobuz_genre_filtered"_s);
        QVERIFY(screen.visibleTexts().contains(after));
    }

    // Loading into an empty tab is the skeleton's, never the indicator's.
    void aFirstLoadShowsTheSkeletonNotTheIndicator()
    {
        ORVIA_UNIT::TabRig rig(u"qobuz"_s, std::nullopt);
        QmlScreenFixture screen(u"service_feed_"_s);
        QVERIFY2(
            screen.load(ORVIA_UNIT::Tab, rig.properties(), {1200, 800}), qPrintable(screen.errors));
        // The same kind of genre load that raises the indicator over shown rows. Here there are no
        // rows to keep, so the skeleton stands for it.
        rig.view->bloc()->add(ServiceFeedFetchEvent{.silent = true, .genreIds = u"112"_s});
        QmlScreenFixture::settle();
        QCOMPARE(rig.genreLoads.calls(), 1);
        QVERIFY(screen.find(u"feedSkeleton"_s)->isVisible());
        QVERIFY(!rig.view->isRefreshIndicatorShown());
        QVERIFY(!screen.find(u"feedRefreshing"_s)->isVisible());
    }

    void theAppleMusicNoticeShowsOnceAndRemembersTheChoice()
    {
        // Installed before the page is loaded, so that its animations advance only when the test
        // steps them and the screenshot does not depend on real time.
        SteppedAnimationDriver animations;
        animations.install();
        ORVIA_UNIT::TabRig rig(u"apple_music"_s, std::nullopt);
        QmlScreenFixture screen(u"service_feed_"_s);
        QVERIFY2(
            screen.load(ORVIA_UNIT::Tab, rig.properties(), {1200, 800}), qPrintable(screen.errors));
        // The notice waits for content: it is absent on the unloaded tab and appears once the
        // first rows have arrived.
        QVERIFY(!rig.view->isPlaylistNoticeShown());
        rig.view->bloc()->add(ServiceFeedFetchEvent{.silent = true});
        QmlScreenFixture::settle();
        rig.loads.answer(0, ORVIA_UNIT::homeRows(u"apple_music"_s));
        QmlScreenFixture::settle();
        QVERIFY(rig.view->isPlaylistNoticeShown());
        QVERIFY(screen.visibleTexts().contains(u"apple_music_playlist_delete_notice"_s));
        // Moves the animations on by a second, so that the picture shows the notice after its
        // entrance and not part of the way through.
        animations.step(1000);
        screen.grab(u"apple_music_notice"_s);
        // The choice is made while the notice is still open, and closing follows. The last check
        // reads the rig's own store, the one given to the view, to see that the choice was kept.
        rig.view->blocToToggleNoticeChoice();
        rig.view->blocToCloseNotice();
        QmlScreenFixture::settle();
        QVERIFY(!rig.view->isPlaylistNoticeShown());
        QVERIFY(rig.notices.appleMusicPlaylistDeleteNoticeDismissed());
    }
};

// The class above has Q_OBJECT inside a source file, so its generated .moc file has to be included
// after the class definition, as done below.
ORVIA_TEST(ServiceFeedTabScreensTest)

} // namespace orvia::test
#include "service_feed_tab_screens_test.moc"

/*
 * Checks the decisions behind the home feed tab, such as where a tap leads and where a menu entry
 * goes, and when its view loads, reloads or asks only for recent sections. The decisions are plain
 * functions fed from data rows. The view runs in ViewRig, where primary loads are answered at once
 * and noted in asked, so the length of that list is the number of full loads. A first load needs
 * both the filter's choices and a window width, in either order. Softer refreshes show up as
 * events on the bus, which RecentCount counts.
 */
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "fake_orvia_home_feed.h"
#include "home_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "orvia_one/features/home/bloc/member_list_model.h"
#include "orvia_one/features/home/bloc/orvia_home_feed_rules.h"
#include "orvia_one/features/home/bloc/orvia_home_feed_view.h"
#include "orvia_one/features/home/bloc/orvia_home_friend_requests.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "service_feed/feed_test_support.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "ui_kit/feed_tab_refresh.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets the enum be the type of a data column for addColumn and QFETCH. The macro has to stand
// outside every namespace, so it cannot move down to the test that uses it.
Q_DECLARE_METATYPE(orvia::OrviaHomeTapKind)

namespace orvia::test::home {

namespace orvia_home_feed_view_test_detail {

using Rows = QList<ContentModule>;

// Takes the completer by value, so the coroutine keeps its own handle while it waits. That copy
// shares its answer with the rig's genres member, which is how chooseGenres reaches the waiting
// load.
QCoro::Task<QList<QVariantMap>> genresOf(Completer<QList<QVariantMap>> answer)
{
    QCoro::Task<QList<QVariantMap>> waiting = answer.future();
    co_return co_await std::move(waiting);
}

// The home feed view over loads that record what they were asked (answered at once with one
// recent album section), the home's filter with choices the test hands over, the fake clock.
struct ViewRig
{
    ViewRig()
    {
        // The filter comes first because the view is given its address. Its load starts right away
        // but stays open until chooseGenres, so a new rig is in the state of a page whose choices
        // have not arrived.
        filter = std::make_unique<GenreFilterBloc>(
            GenreFilterBloc::Inputs{.loadGenres = [this] { return genresOf(genres); },
                .filterKey = u"orviaHome"_s,
                .preferences = &preferences.prefs(),
                .events = &events});
        filter->add(GenreFilterLoadRequested{});
        // Each full load leaves one entry of media types and banner resolution, such as "|PC" when
        // no media types are asked for.
        feed.primary = [this](QString types, QString banner) {
            asked.append(types + u'|' + banner);
            return answer();
        };
        feed.branch = ShellBranchIndex::Home;
        // No cache and no account are handed to the feed's holder, so a first load has no cached
        // rows to show beforehand.
        view = std::make_unique<OrviaHomeFeedView>(OrviaHomeFeedView::Inputs{
            .bloc = {.loads = &feed, .streamer = &feed, .clock = &clock, .events = &events},
            .navigation = &feed,
            .filter = filter.get(),
            .events = &events,
            .router = &router,
            .tabs = &tabs});
        // The rig passes the filter's changes on to the view; without this connection the arrival
        // of the choices would start no load. The view is the context object, so the connection
        // ends with it.
        QObject::connect(
            filter.get(), &BlocBase::stateChanged, view.get(), [this] { view->filterChanged(); });
    }
    ~ViewRig()
    {
        // The view goes first since it points to the filter. Settling last lets remaining work end
        // while the clock and the feed still exist.
        view.reset();
        filter->close();
        clock.settle();
    }

    QCoro::Task<Rows> answer() { co_return Rows{feed_support::row(u"sec_recent_album"_s, 2)}; }
    // Can come before or after the view's start, which is how the tests try both orders. It
    // settles the clock itself, so a load it sets off is already answered on return.
    void chooseGenres()
    {
        genres.complete({{{u"id"_s, u"MUSIC"_s}, {u"name"_s, u"Music"_s}},
            {{u"id"_s, u"TIDAL"_s}, {u"name"_s, u"Tidal"_s}}});
        clock.settle();
    }

    FakeClock clock;
    EventController events;
    TempPreferences preferences;
    Completer<QList<QVariantMap>> genres;
    std::unique_ptr<GenreFilterBloc> filter;
    // Starts at /home, so a tap that opens nothing leaves that path and one that navigates changes
    // it.
    UrlRouter router{createAppRouteTable(), u"/home"_s, {}};
    FeedTabController tabs;
    // The shell's branch is `feed.branch`, the busy first loads `feed.firstLoads`, the channel
    // checks `feed.checkedChannels`, answered with `feed.channelOk`.
    FakeOrviaHomeFeed feed;
    std::unique_ptr<OrviaHomeFeedView> view;
    QStringList asked;
};

// Counts the requests for the recent sections alone (a soft refresh of a loaded feed).
struct RecentCount
{
    // Counts from its construction on. Tests create it after the first load, so that only what a
    // later action announces is counted. The handler captures this, so the object must not be
    // moved or copied.
    explicit RecentCount(EventController &events)
        : subscription(events.subscribe<RecentModulesFetchedEvent>(
            [this](const RecentModulesFetchedEvent &) { ++count; }))
    { }
    // Declared ahead of the subscription, so it is set to 0 before the handler exists.
    int count = 0;
    EventSubscription subscription;
};

} // namespace orvia_home_feed_view_test_detail

using namespace orvia_home_feed_view_test_detail;

// The home feed tab's decisions and how its view loads.
class OrviaHomeFeedViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aMemberPlaylistViewAllDropsItsMediaTypes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        // Everything between the list's name and the colon goes, and the sort stays:
        // ",TIDAL,QOBUZ" is cut and ":recent" is kept.
        QTest::addRow("media types before the sort")
            << u"home_my_playlist,TIDAL,QOBUZ:recent"_s << u"home_my_playlist:recent"_s;
        // Without a colon all that follows the name is cut, even with no comma in front of it.
        QTest::addRow("no colon") << u"home_my_playlistTIDAL"_s << u"home_my_playlist"_s;
        QTest::addRow("plain") << u"home_my_playlist"_s << u"home_my_playlist"_s;
        // Only the member's playlist list is shortened; other paths keep their media types.
        QTest::addRow("another list") << u"recent_album:MUSIC"_s << u"recent_album:MUSIC"_s;
    }
    void aMemberPlaylistViewAllDropsItsMediaTypes()
    {
        QFETCH(QString, path);
        QTEST(orviaHomeViewAllPath(path), "result");
    }

    void aTapLeadsWhereItsItemBelongs_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("known");
        QTest::addColumn<OrviaHomeTapKind>("kind");
        QTest::addColumn<QString>("value");
        // An item without raw data gets an empty object rather than null, so members can be looked
        // up in it.
        const auto item = [](ContentItemKind kind, const QString &id, Json raw = Json::object()) {
            return ContentItem{.kind = kind, .id = id, .raw = std::move(raw)};
        };
        // "most" is no month, so the value stays empty, while the next row hands on "2025-04".
        // History is told by the id alone: source and known are empty and false in both rows.
        QTest::addRow("all-time history")
            << item(ContentItemKind::unknown, u"history:most"_s) << QString() << false
            << OrviaHomeTapKind::history << QString();
        QTest::addRow("a month of history")
            << item(ContentItemKind::unknown, u"history:2025-04"_s) << QString() << false
            << OrviaHomeTapKind::history << u"2025-04"_s;
        QTest::addRow("a video service artist with its channel")
            << item(ContentItemKind::artist, u"a1"_s, Json{{"channelId", "UC9"}}) << u"ZIRUZIRUZ"_s
            << true << OrviaHomeTapKind::tubeChannel << u"UC9"_s;
        // Without a channelId in the raw data the artist's own id serves as the channel, here a2.
        QTest::addRow("a video artist without a channel id")
            << item(ContentItemKind::artist, u"a2"_s) << u"YOUTUBE"_s << true
            << OrviaHomeTapKind::tubeChannel << u"a2"_s;
        QTest::addRow("a Tidal playlist")
            << item(ContentItemKind::playlist, u"p1"_s, Json{{"type", "TIDAL"}}) << u"TIDAL"_s
            << true << OrviaHomeTapKind::serviceDetail << u"TIDAL"_s;
        // The item's own type outweighs the source: the source is TIDAL in this row and in the one
        // above, but type MUSIC leads to the cloud's page with the value ORVIA.
        QTest::addRow("a music playlist is the cloud's")
            << item(ContentItemKind::playlist, u"p2"_s, Json{{"type", "MUSIC"}}) << u"TIDAL"_s
            << true << OrviaHomeTapKind::orviaDetail << u"ORVIA"_s;
        // The isOrvia flag does the same for a playlist whose type is still TIDAL.
        QTest::addRow("a synced Tidal playlist is the cloud's")
            << item(ContentItemKind::playlist, u"p3"_s, Json{{"type", "TIDAL"}, {"isOrvia", true}})
            << u"TIDAL"_s << true << OrviaHomeTapKind::orviaDetail << u"ORVIA"_s;
        // An album needs a known source to have a page to open, so this tap does nothing at all.
        QTest::addRow("an album of an unknown source")
            << item(ContentItemKind::album, u"b1"_s) << u"NOPE"_s << false
            << OrviaHomeTapKind::nothing << QString();
        QTest::addRow("a track plays") << item(ContentItemKind::track, u"t1"_s) << u"TIDAL"_s
                                       << true << OrviaHomeTapKind::play << QString();
    }
    void aTapLeadsWhereItsItemBelongs()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, source);
        QFETCH(bool, known);
        QFETCH(OrviaHomeTapKind, kind);
        QFETCH(QString, value);
        const OrviaHomeTap tap = orviaHomeTapRoute(item, source, known);
        QCOMPARE(tap.kind, kind);
        QCOMPARE(tap.value, value);
    }

    void theEnabledMenuPlacesTheEntryBeforeSettings_data()
    {
        QTest::addColumn<QByteArray>("menu");
        QTest::addColumn<QByteArray>("entry");
        // Settings has order 10 and the highest enabled entry below it is B with 7, so the new
        // order is (7 + 10) / 2 = 8.5. C with 12 lies above settings and does not count. Members
        // the code has no use for, like x, are kept.
        QTest::addRow("enabled entries below and above settings")
            << R"([{"menu":"A","status":1,"order":3},{"menu":"B","status":1,"order":7},{"menu":"C","status":1,"order":12},
                  {"menu":"SETTING","status":1,"order":10},{"menu":"DOVARUDE_VOZEZAV","status":0,"order":20,"x":"kept"}])"_ba
            << R"({"menu":"DOVARUDE_VOZEZAV","status":1,"order":8.5,"x":"kept"})"_ba;
        // A is disabled and the entry's own 2 does not count either, so the result is 9.5, half a
        // step ahead of settings. Order and status may come as text: "10" is read as 10 and "0" as
        // disabled.
        QTest::addRow("none enabled below settings")
            << R"([{"menu":"A","status":0,"order":3},{"menu":"SETTING","status":1,"order":"10"},{"menu":"DOVARUDE_VOZEZAV","status":"0","order":2}])"_ba
            << R"({"menu":"DOVARUDE_VOZEZAV","status":1,"order":9.5})"_ba;
        // With no settings entry to go before, the order "4" keeps its value but becomes a
        // floating-point number, 4.0.
        QTest::addRow("no settings entry: its own order as a number")
            << R"([{"menu":"A","status":1,"order":3},{"menu":"DOVARUDE_VOZEZAV","status":0,"order":"4"}])"_ba
            << R"({"menu":"DOVARUDE_VOZEZAV","status":1,"order":4.0})"_ba;
        // An entry that is already on is not moved, even though 30 puts it behind settings.
        QTest::addRow("already enabled: unchanged")
            << R"([{"menu":"SETTING","status":1,"order":10},{"menu":"DOVARUDE_VOZEZAV","status":1,"order":30}])"_ba
            << R"({"menu":"DOVARUDE_VOZEZAV","status":1,"order":30})"_ba;
    }
    void theEnabledMenuPlacesTheEntryBeforeSettings()
    {
        QFETCH(QByteArray, menu);
        QFETCH(QByteArray, entry);
        const QList<DeviceMenuItem> items
            = DeviceMenuItem::listFromJson(Json::parse(menu.toStdString()));
        const QList<DeviceMenuItem> enabled = rerovoveEnabledMenu(items);
        // Nothing is added, removed or moved in the list; only the entry itself changes. The
        // checks read it with last(), so in every data row it has to be the final one.
        QCOMPARE(enabled.size(), items.size());
        // Both sides are written out by the same dump(), so spacing in the data row does not
        // matter, but 4.0 and 4 stay different texts.
        QCOMPARE(QString::fromStdString(enabled.last().json.dump()),
            QString::fromStdString(Json::parse(entry.toStdString()).dump()));
        for (qsizetype i = 0; i + 1 < items.size(); ++i)
            QCOMPARE(enabled.at(i), items.at(i));
    }

    // No load before the filter's choices; their arrival starts the first one, under the busy
    // indicator since nothing is cached.
    void theFirstLoadWaitsForTheFilterChoices()
    {
        ViewRig rig;
        rig.view->start();
        rig.clock.settle();
        QVERIFY(rig.asked.isEmpty());
        QVERIFY(!rig.view->initialFetchStarted());
        rig.chooseGenres();
        // The choices alone select nothing: the part before the bar is empty although MUSIC and
        // TIDAL are on offer. With no width given to start(), the resolution is MOBILE.
        QCOMPARE(rig.asked, QStringList{u"|MOBILE"_s});
        QCOMPARE(rig.feed.firstLoads, 1);
        QCOMPARE(rig.view->modules()->count(), 1);
        QVERIFY(!rig.view->skeleton());
    }

    // A page not yet in its window has no width: its first width starts the first load (also
    // when the filter's choices came before it), which asks for (and reads the cache of) that
    // width's banner resolution.
    void theFirstLoadWaitsForTheWindowWidth()
    {
        ViewRig rig;
        // Zero stands for a width not known yet. The choices that follow must not start a load, or
        // it would ask for the banners of the wrong resolution.
        rig.view->start(0);
        rig.chooseGenres();
        QVERIFY(rig.asked.isEmpty());
        rig.view->setWindowWidth(1200);
        rig.clock.settle();
        QCOMPARE(rig.asked, QStringList{u"|PC"_s});
    }

    void aResizeAcross900ReloadsWithTheOtherResolution()
    {
        ViewRig rig;
        // Set ahead of the choices and of start(), so the first load already knows the width and a
        // single request is made.
        rig.view->setWindowWidth(800);
        rig.chooseGenres();
        rig.view->start();
        rig.clock.settle();
        QCOMPARE(rig.asked, QStringList{u"|MOBILE"_s});
        // 800 to 880 stays on the same side of the limit, so the resize asks nothing. The step to
        // 901 crosses it and reloads with PC.
        rig.view->setWindowWidth(880);
        rig.clock.settle();
        QCOMPARE(rig.asked.size(), 1);
        rig.view->setWindowWidth(901);
        rig.clock.settle();
        QCOMPARE(rig.asked, (QStringList{u"|MOBILE"_s, u"|PC"_s}));
    }

    // Back on the tab with a loaded feed only the recent sections are asked for.
    void aReturnToTheTabAsksForTheRecentSectionsOnly()
    {
        ViewRig rig;
        rig.chooseGenres();
        rig.view->start();
        rig.clock.settle();
        // Created only now, after the first load, so the count of 1 below belongs to the return to
        // the tab.
        RecentCount recent(rig.events);
        rig.view->onFeedTabRefresh();
        rig.clock.settle();
        QCOMPARE(recent.count, 1);
        QCOMPARE(rig.asked.size(), 1);
    }

    // A refresh request reloads and is answered.
    void aRefreshRequestReloadsAndIsAnswered()
    {
        ViewRig rig;
        rig.chooseGenres();
        rig.view->start();
        rig.clock.settle();
        // The event carries a copy that shares its state with this one, so the answer given by the
        // receiver can be seen here.
        const Completer<> done;
        rig.events.publish(OrviaHomeRefreshRequestedEvent{.completer = done});
        rig.clock.settle();
        QVERIFY(done.isCompleted());
        // The feed was fresh, yet it is loaded a second time: a request from outside is not held
        // back by that.
        QCOMPARE(rig.asked.size(), 2);
    }

    void theAlbumOfARecentItem_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("source");
        // Title, subtitle and image are set so that the checks can tell what the album takes over
        // from its track and what comes from the raw data.
        const auto track = [](Json raw) {
            return ContentItem{.kind = ContentItemKind::track,
                .id = u"t1"_s,
                .title = u"Song"_s,
                .subtitle = u"Singer"_s,
                .imageUrl = u"https://127.0.0.2/c.jpg"_s,
                .raw = std::move(raw)};
        };
        QTest::addRow("an album is its own") << ContentItem{.kind = ContentItemKind::album,
            .id = u"b1"_s,
            .title = u"Own"_s,
            .raw = Json{{"source", "QOBUZ"}}} << true
                                             << u"b1"_s << u"Own"_s << u"QOBUZ"_s;
        // The numeric id 77 becomes the text "77". The album map names no source, so the track's
        // TIDAL fills in.
        QTest::addRow("the track's album, its source from the track")
            << track(Json{{"source", "TIDAL"}, {"album", {{"id", 77}, {"title", "Record"}}}})
            << true << u"77"_s << u"Record"_s << u"TIDAL"_s;
        // The record may sit one level down, inside data, with other member names: album_id for
        // the id and name for the title.
        QTest::addRow("album_id and name inside data, the data's source")
            << track(Json{{"data",
                   {{"source", "BUGS"}, {"album", {{"album_id", "a9"}, {"name", "Named"}}}}}})
            << true << u"a9"_s << u"Named"_s << u"BUGS"_s;
        // Without a title of its own the album is called after the track, "Song"; its own source,
        // MUSIC, is used.
        QTest::addRow("an album without a title takes the item's")
            << track(Json{{"album", {{"id", "x"}, {"source", "MUSIC"}}}}) << true << u"x"_s
            << u"Song"_s << u"MUSIC"_s;
        // An album that could not be opened by id is no album at all, so nothing comes back, even
        // though it has a title.
        QTest::addRow("an album without an id") << track(Json{{"album", {{"title", "No id"}}}})
                                                << false << QString() << QString() << QString();
        QTest::addRow("an album that is not a map")
            << track(Json{{"album", "Record"}}) << false << QString() << QString() << QString();
    }
    void theAlbumOfARecentItem()
    {
        QFETCH(ContentItem, item);
        QFETCH(bool, found);
        const std::optional<ContentItem> album = orviaHomeAlbumOf(item);
        QCOMPARE(album.has_value(), found);
        // With no album there is nothing further to compare, and reading the empty optional below
        // would be undefined behaviour.
        if (!album)
            return;
        QCOMPARE(album->kind, ContentItemKind::album);
        QTEST(album->id, "id");
        QTEST(album->title, "title");
        QTEST(memberText(album->raw, "source"), "source");
        // The raw album holds neither singer nor cover in these rows, so both are taken from the
        // track. An item that is an album itself is left out of this check.
        if (item.kind != ContentItemKind::album) {
            QCOMPARE(album->subtitle, item.subtitle);
            QCOMPARE(album->imageUrl, item.imageUrl);
        }
    }

    void aChannelSectionPlaysThroughTheVideoService_data()
    {
        QTest::addColumn<ContentModule>("module");
        QTest::addColumn<bool>("channel");
        const ContentItem plain{.kind = ContentItemKind::video, .id = u"v1"_s};
        const ContentItem related{.kind = ContentItemKind::video,
            .id = u"v2"_s,
            .raw = Json{{"orviaHomeChannelRelated", true}}};
        const ContentItem tubeHeader{
            .kind = ContentItemKind::artist, .id = u"c1"_s, .raw = Json{{"source", "youtube"}}};
        const ContentItem musicHeader{
            .kind = ContentItemKind::artist, .id = u"c2"_s, .raw = Json{{"source", "MUSIC"}}};
        QTest::addRow("plain items") << ContentModule{.items = {plain}} << false;
        // The question is asked for the first item, which is plain. The flag on its sibling is
        // enough to make the whole section a channel's.
        QTest::addRow("a sibling from a channel")
            << ContentModule{.items = {plain, related}} << true;
        // The header counts only when it is round and from the video service: the next two rows
        // each change one of the two and get false. The source "youtube" is recognised in lower
        // case as well.
        QTest::addRow("a round header of a video channel")
            << ContentModule{.items = {plain}, .headerCircle = true, .headerItem = tubeHeader}
            << true;
        QTest::addRow("a square header of a video channel")
            << ContentModule{.items = {plain}, .headerItem = tubeHeader} << false;
        QTest::addRow("a round header of another source")
            << ContentModule{.items = {plain}, .headerCircle = true, .headerItem = musicHeader}
            << false;
    }
    void aChannelSectionPlaysThroughTheVideoService()
    {
        QFETCH(ContentModule, module);
        QTEST(orviaHomeIsChannelSection(module.items.first(), module), "channel");
    }

    // A video channel opens only once the channel check confirms it.
    void aVideoChannelOpensAfterItsCheck()
    {
        ViewRig rig;
        rig.chooseGenres();
        const ContentItem artist{.kind = ContentItemKind::artist,
            .id = u"a1"_s,
            .raw = Json{{"source", "ZIRUZIRUZ"}, {"channelId", "UC9"}}};
        rig.feed.channelOk = false;
        // The tap returns a task that nobody here awaits, so it is detached and the settle below
        // carries it through the channel check.
        detach(rig.view->tap(artist, ContentModule{.items = {artist}}), u"test.tap"_s);
        rig.clock.settle();
        QCOMPARE(rig.feed.checkedChannels, QStringList{u"UC9"_s});
        QCOMPARE(rig.router.path(), u"/home"_s);
        rig.feed.channelOk = true;
        detach(rig.view->tap(artist, ContentModule{.items = {artist}}), u"test.tap"_s);
        rig.clock.settle();
        // The second tap asks again: the earlier refusal is not remembered, so a channel can open
        // later once the check confirms it.
        QCOMPARE(rig.feed.checkedChannels.size(), 2);
        QCOMPARE(rig.router.path(), u"/orvia_tube/channel"_s);
    }

    // The home tab bar settling on the feed, the shell's home branch selected again and the
    // keyboard's soft refresh (both announce the branch) refresh the loaded feed's recent
    // sections, only while the feed is the home's current tab, without loading the feed again.
    void theTabAndBranchHooksRefreshTheCurrentFeed()
    {
        ViewRig rig;
        rig.chooseGenres();
        rig.view->start();
        rig.clock.settle();
        RecentCount recent(rig.events);

        // The shell is on its home branch, but another tab is in front there, so the announcement
        // of that branch must not refresh the feed.
        rig.tabs.setIndex(1);
        rig.events.publish(BottomTabChangedEvent{.index = ShellBranchIndex::Home});
        rig.clock.settle();
        QCOMPARE(recent.count, 0);
        // The animation is flagged before the index changes. The other way round the feed would
        // already count as settled at index 0 and refresh too early.
        rig.tabs.setChanging(true);
        rig.tabs.setIndex(0);
        rig.clock.settle();
        QCOMPARE(recent.count, 0); // the switch animation is still running
        // The end of the animation is what triggers the refresh, with the index unchanged since
        // the line above.
        rig.tabs.setChanging(false);
        rig.clock.settle();
        QCOMPARE(recent.count, 1);

        rig.events.publish(BottomTabChangedEvent{.index = ShellBranchIndex::Home});
        rig.clock.settle();
        QCOMPARE(recent.count, 2);
        // Another branch was selected, so the count stays at 2 although the feed is still the
        // home's current tab.
        rig.events.publish(BottomTabChangedEvent{.index = ShellBranchIndex::Home + 1});
        rig.clock.settle();
        QCOMPARE(recent.count, 2);
        // The whole sequence, refreshes included, made no full load beyond the first.
        QCOMPARE(rig.asked.size(), 1);
    }

    // The received requests: 12 shown of 30; signing out hides them.
    void theRequestsListTwelveAndHideOnSignOut()
    {
        HomeRig rig;
        // The records are in place before reload(), which is when the list is asked for; until
        // then nothing is shown.
        for (int i = 0; i < 30; ++i)
            rig.cloud().friendList(u"receive"_s).push_back(memberRecord(100 + i, "Member"));
        bool signedIn = true;
        // Stands in for the sign-in state: only its change signal is used here, and whether the
        // member is signed in comes from the callback.
        TabIndexBloc auth;
        OrviaHomeFriendRequests requests({.friends = &rig.social.friends,
            .signedIn = [&] { return signedIn; },
            .authChanges = &auth,
            .events = &rig.events});
        QVERIFY(!requests.shown());
        requests.reload();
        QVERIFY(rig.waitUntil([&] { return requests.shown(); }));
        QCOMPARE(requests.members()->count(), 12);

        // The flag changes first, because the callback is read when the change is announced; the
        // other way round the requests would still see a signed-in member.
        signedIn = false;
        // Any new index will do, as it only has to make the state change. Hiding also empties the
        // list, which the check after the wait confirms.
        auth.blocToSelectTab(1);
        QVERIFY(rig.waitUntil([&] { return !requests.shown(); }));
        QCOMPARE(requests.members()->count(), 0);
    }
};

} // namespace orvia::test::home

using orvia::test::home::OrviaHomeFeedViewTest;
// The macro takes the unqualified name brought in by the using line, and the moc include below
// belongs to the Q_OBJECT class in this .cpp file.
ORVIA_TEST(OrviaHomeFeedViewTest)

#include "orvia_home_feed_view_test.moc"

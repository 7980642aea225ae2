/*
 * Drives the content list's tap, play-all, sort, delete and search behaviour against fakes and
 * checks what reaches them. The first tests call the routing rules as plain functions on
 * hand-built items; the later ones wire a list bloc to its controllers, then compare the calls
 * recorded by the content source or the state the view reports. Actions that return a task follow
 * one pattern: start it, keep it in a local, drain the fake clock, then check. Where a dialog
 * opens, the test drains once to let it appear, answers it, and drains again so the waiting action
 * can finish.
 */
#include "test_registry.h"

#include "content_list_fakes.h"
#include "content_list_rig.h"
#include "content_list_support_fakes.h"
#include "core/event_controller.h"
#include "fakes/fake_content_source.h"
#include "orvia_one/features/content_list/bloc/content_all_tap_controller.h"
#include "orvia_one/features/content_list/bloc/content_all_view_controller.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"
#include "ui_kit/dialog_service.h"

#include <QTest>

#include <memory>

// QTest stores table columns through Qt's meta-type system. The macro specialises a global
// template, so both declarations must stand outside any namespace, before orvia::test opens.
Q_DECLARE_METATYPE(orvia::ContentAllTapRoute::Action)
Q_DECLARE_METATYPE(orvia::ContentAllSinglePlay::Way)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace content_list_fakes;
using content_list_rig::viewAllSource;

// The id doubles as the title. Fields such as "source", "type" or "_isPlayable" go in through
// `raw`, so a test shows just the fields its rule depends on.
ContentItem itemWith(ContentItemKind kind, const QString &id, Json raw = Json::object())
{
    return ContentItem{.kind = kind, .id = id, .title = id, .raw = std::move(raw)};
}

// A screen's list and its two controllers over one source, with the list's provider.
struct Screen
{
    // The tap controller receives the addresses of `sources` and `actions`, not their contents. A
    // test can therefore fill `sources.qobuz` or replace `actions` after construction and the
    // controller will see it. For the same reason the object must stay where it was built.
    Screen(ContentRepository &repository, ContentProviderKind kind, ContentAllSource source)
        : provider(ContentProvider::of(kind, repository))
    {
        bloc = std::make_unique<ContentAllBloc>(ContentAllBloc::Inputs{
            .repository = repository, .source = std::move(source), .events = &events});
        view = std::make_unique<ContentAllViewController>(
            ContentAllViewController::Inputs{.bloc = *bloc, .dialogs = &dialogs});
        taps = std::make_unique<ContentAllTapController>(
            ContentAllTapController::Inputs{.bloc = *bloc,
                .provider = provider,
                .view = view.get(),
                .services = {.sources = &sources, .actions = &actions}});
    }

    // Needed where the rows come from the source page by page. Tests over a fixed list or over
    // search seeds tap and play without calling it, because their items arrive with the
    // ContentAllSource.
    void load()
    {
        const auto fetched = bloc->fetch(true);
        drain(clock);
    }

    FakeClock clock;
    EventController events;
    DialogService dialogs;
    ContentSources sources;
    PlayCommands actions;
    ContentProvider provider;
    // Declared after everything they are given pointers to. Members are destroyed in reverse
    // order, so the controllers go first, then the bloc, and the event controller, dialogs and
    // sources outlive all three.
    std::unique_ptr<ContentAllBloc> bloc;
    std::unique_ptr<ContentAllViewController> view;
    std::unique_ptr<ContentAllTapController> taps;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// QTest runs the private slots as tests; a slot named with the suffix `_data` fills the table for
// the test of the same name, which then runs once per row.
class ContentListTapsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // `provider` and `detailRoute` describe the list the tap happens in; `action`, `gated` and
    // `source` are the expected answer. Playlist rows come in near-identical pairs, so that the
    // one differing field shows what decides the route.
    void tapRouting_data()
    {
        using A = ContentAllTapRoute::Action;
        using K = ContentItemKind;
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("detailRoute");
        QTest::addColumn<A>("action");
        QTest::addColumn<bool>("gated");
        QTest::addColumn<QString>("source");
        QTest::addRow("category with its own list")
            << itemWith(K::category, u"genres/jazz"_s, Json{{"_viewAllPath", "jazz|all"}})
            << u"tidal"_s << u"/content/detail"_s << A::openViewAll << false << QString();
        QTest::addRow("category of a genre")
            << itemWith(K::category, u"genres/jazz"_s) << u"tidal"_s << u"/content/detail"_s
            << A::openCategory << false << QString();
        // The item says "YOUTUBE" but the route is expected to say "ZIRUZIRUZ": the source is
        // translated, not copied. This playlist has no "type", unlike the cloud list's rows below.
        QTest::addRow("plain video-service playlist")
            << itemWith(
                   K::playlist, u"p"_s, Json{{"url", "https://v.example/p"}, {"source", "YOUTUBE"}})
            << u"orvia_home"_s << u"/home/detail"_s << A::openZiruzIruzPage << false
            << u"ZIRUZIRUZ"_s;
        // With no "source" on the item, the cloud list takes the service from "type": "TIDAL" in,
        // "TIDAL" out.
        QTest::addRow("cloud list, service playlist")
            << itemWith(K::playlist, u"p"_s, Json{{"type", "TIDAL"}}) << u"orvia_home"_s
            << u"/home/detail"_s << A::openDetail << true << u"TIDAL"_s;
        QTest::addRow("cloud list, cloud playlist")
            << itemWith(K::playlist, u"p"_s, Json{{"type", "MUSIC"}}) << u"orvia_home"_s
            << u"/home/detail"_s << A::openOrviaDetail << false << u"ORVIA"_s;
        // "isOrvia" outranks "type": although the type is "QOBUZ", the playlist opens as a cloud
        // one and is not gated.
        QTest::addRow("cloud list, synchronised playlist")
            << itemWith(K::playlist, u"p"_s, Json{{"type", "QOBUZ"}, {"isOrvia", true}})
            << u"orvia_home"_s << u"/home/detail"_s << A::openOrviaDetail << false << u"ORVIA"_s;
        // Outside the cloud list, "type" does not name the source. Without a "source" field the
        // route falls back to the list's own provider, so "tidal" comes back in the provider's
        // lower case.
        QTest::addRow("another list, cloud playlist without source")
            << itemWith(K::playlist, u"p"_s, Json{{"type", "MUSIC"}}) << u"tidal"_s
            << u"/content/detail"_s << A::openDetail << true << u"tidal"_s;
        // A given "source" passes through unchanged here: "MUSIC" stays "MUSIC" and does not
        // become "ORVIA" as it does in the cloud list.
        QTest::addRow("another list, cloud playlist with source")
            << itemWith(K::playlist, u"p"_s, Json{{"type", "MUSIC"}, {"source", "MUSIC"}})
            << u"tidal"_s << u"/content/detail"_s << A::openDetail << true << u"MUSIC"_s;
        QTest::addRow("album of another service")
            << itemWith(K::album, u"a"_s, Json{{"source", "QOBUZ"}}) << u"tidal"_s
            << u"/content/detail"_s << A::openDetail << true << u"QOBUZ"_s;
        QTest::addRow("classical videos")
            << itemWith(K::artist, u"c"_s) << u"ZIRUZIRUZ"_s << u"/orvia_tube/classic/detail"_s
            << A::openClassicDetail << true << QString();
        // Single plays leave the route's source empty; which service plays them is settled
        // separately by contentAllSinglePlay.
        QTest::addRow("track") << itemWith(K::track, u"t"_s) << u"tidal"_s << u"/content/detail"_s
                               << A::playSingle << true << QString();
        QTest::addRow("video") << itemWith(K::video, u"v"_s) << u"tidal"_s << u"/content/detail"_s
                               << A::playSingle << true << QString();
    }
    void tapRouting()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, provider);
        QFETCH(QString, detailRoute);
        const ContentAllTapRoute route = contentAllTapRoute(item, provider, detailRoute);
        QTEST(route.action, "action");
        QTEST(route.gated, "gated");
        QTEST(route.source, "source");
        // `viewAll` is checked just for this action. The expected path "jazz|all" comes from the
        // item's "_viewAllPath", not from its id "genres/jazz".
        if (route.action == ContentAllTapRoute::Action::openViewAll)
            QCOMPARE(route.viewAll, (ContentViewAll{.path = u"jazz|all"_s}));
    }

    void singlePlays_data()
    {
        using W = ContentAllSinglePlay::Way;
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("source");
        QTest::addColumn<W>("way");
        // The provider is "tidal" and the source "TIDAL", so the match must ignore case; an exact
        // comparison would not see them as the same service.
        QTest::addRow("own service") << u"tidal"_s << u"TIDAL"_s << W::native;
        QTest::addRow("no source") << u"tidal"_s << QString() << W::native;
        QTest::addRow("another service") << u"tidal"_s << u"QOBUZ"_s << W::otherSource;
        QTest::addRow("a source no provider knows") << u"tidal"_s << u"SPOTIFY"_s << W::native;
        // The list decides before the source does: a Qobuz source is available to this row too,
        // yet a cloud list plays the track together with its neighbours.
        QTest::addRow("cloud list") << u"orvia_home"_s << u"QOBUZ"_s << W::withSiblings;
    }
    void singlePlays()
    {
        QFETCH(QString, provider);
        QFETCH(QString, source);
        FakeContentSource qobuz(u"qobuz"_s);
        const ContentSources sources{.qobuz = &qobuz};
        // An empty column leaves the "source" key out altogether, so the "no source" row covers a
        // missing field rather than an empty string.
        const ContentItem tapped = itemWith(ContentItemKind::track, u"t2"_s,
            source.isEmpty() ? Json::object() : Json{{"source", source.toStdString()}});
        // The tapped track stands second, so the expected index is 1. In first place, an index
        // that was merely left at zero would pass as well.
        const QList<ContentItem> items{itemWith(ContentItemKind::track, u"t1"_s), tapped};
        const ContentAllSinglePlay play = contentAllSinglePlay(tapped, provider, items, sources);
        QTEST(play.way, "way");
        if (play.way == ContentAllSinglePlay::Way::withSiblings)
            QCOMPARE(play.index, std::optional(1));
    }

    // A history category's id carries its month after "history:". "history:2026-05" gives
    // "2026-05", while "history:most" gives an empty month.
    void historyMonthsAndSections()
    {
        const ContentItem most = itemWith(ContentItemKind::category, u"history:most"_s);
        QCOMPARE(contentAllHistoryMonth(most, ContentAllSource{}).month, QString());
        // The media types come from the list being shown, not from the tapped category, so the
        // filter survives the step into a month.
        const ContentAllHistory may
            = contentAllHistoryMonth(itemWith(ContentItemKind::category, u"history:2026-05"_s),
                ContentAllSource{ContentAllHistory{.mediaTypes = u"TIDAL,QOBUZ"_s}});
        QCOMPARE(may.month, u"2026-05"_s);
        QCOMPARE(may.mediaTypes, u"TIDAL,QOBUZ"_s);

        ContentModule albums{
            .title = u"albums"_s, .items = {itemWith(ContentItemKind::album, u"a"_s)}};
        const ContentAllSource fixed = contentAllSectionSource(albums);
        // Checked first because the next line dereferences the result; QVERIFY leaves the test
        // when it fails.
        QVERIFY(fixed.as<ContentAllStatic>());
        QVERIFY(!fixed.as<ContentAllStatic>()->musicAlbumSort);
        // The same section with a view-all path no longer yields a fixed list: its path becomes
        // the source's key, although its items are still there.
        albums.viewAll = ContentViewAll{.path = u"x|albums"_s};
        QCOMPARE(contentAllSectionSource(albums).viewAllKey(), u"x|albums"_s);
        // Untranslated keys come back as they are; arguments fill their places.
        albums.titleArgs = QHash<QString, QString>{{u"label"_s, u"ECM"_s}};
        QCOMPARE(contentAllSectionTitle(albums), u"albums"_s);
        // A raw title skips both translation and arguments: `titleArgs` is still set, yet "Raw %1"
        // must come back with its placeholder untouched.
        albums.rawTitle = true;
        albums.title = u"Raw %1"_s;
        QCOMPARE(contentAllSectionTitle(albums), u"Raw %1"_s);
    }

    // Decides whether play-all may fetch the remaining pages. "favorite_track" must answer false,
    // since the play-all test below relies on that key loading all 250 tracks; a search must
    // answer true.
    void loadedOnlyLists()
    {
        QVERIFY(contentAllQueuesLoadedOnly(ContentAllSource{ContentAllSearch{}}));
        QVERIFY(contentAllQueuesLoadedOnly(viewAllSource(u"bugs|latest|mv"_s)));
        QVERIFY(!contentAllQueuesLoadedOnly(viewAllSource(u"favorite_track"_s)));
        QVERIFY(contentAllPlaysThroughHome(viewAllSource(u"orvia|recent|track|"_s)));
    }

    void tapsPlayThroughTheItemsOwnService()
    {
        FakeContentSource tidal(u"tidal"_s);
        FakeContentSource qobuz(u"qobuz"_s);
        const QList<ContentItem> tracks{
            itemWith(ContentItemKind::track, u"t1"_s, Json{{"source", "TIDAL"}}),
            itemWith(ContentItemKind::track, u"t2"_s, Json{{"source", "QOBUZ"}}),
            itemWith(ContentItemKind::track, u"t3"_s, Json{{"source", "SPOTIFY"}})};
        Screen screen(
            tidal, ContentProviderKind::Tidal, ContentAllSource{ContentAllStatic{.items = tracks}});
        // Set after construction, which works because the controller holds the address of
        // `sources`. Without it there would be no Qobuz source for t2 to go to.
        screen.sources.qobuz = &qobuz;
        // Draining inside the loop finishes one tap before the next begins, so the recorded calls
        // have a fixed order.
        for (const ContentItem &track : tracks) {
            const auto tapped = screen.taps->tap(track);
            drain(screen.clock);
        }
        // Its own and unknown services through the list; Qobuz's through Qobuz.
        QCOMPARE(tidal.calls, (QStringList{u"play t1 directAdd"_s, u"play t3 directAdd"_s}));
        QCOMPARE(qobuz.calls, QStringList{u"play t2 directAdd"_s});
    }

    void aCloudListPlaysFromTheTappedTrack()
    {
        FakeContentSource home(u"orvia_home"_s);
        const QList<ContentItem> tracks{itemWith(ContentItemKind::track, u"t1"_s),
            itemWith(ContentItemKind::track, u"t2"_s), itemWith(ContentItemKind::track, u"t3"_s)};
        Screen screen(home, ContentProviderKind::OrviaHome,
            ContentAllSource{ContentAllStatic{.items = tracks}});
        // Play from here.
        screen.actions = PlayCommands({.playType = [] { return 17; }});
        // The tracks name no source; being in the cloud list is enough to send the siblings along.
        // The expected "playFrom 3 1 play" reads as three tracks, starting at index 1, the one
        // tapped here.
        const auto tapped = screen.taps->tap(tracks.at(1));
        drain(screen.clock);
        QCOMPARE(home.calls, QStringList{u"playFrom 3 1 play"_s});
    }

    void playAllLoadsTheRestAndPlaysWhatIsShown_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("shuffle");
        QTest::addColumn<QString>("played");
        QTest::addRow("play all") << QString() << false << u"all 250"_s;
        QTest::addRow("shuffle") << QString() << true << u"all 250 shuffle"_s;
        // The search text narrows the whole list, not only the loaded page.
        QTest::addRow("with a search text") << u"item 24"_s << false << u"all 10"_s;
    }
    void playAllLoadsTheRestAndPlaysWhatIsShown()
    {
        QFETCH(QString, query);
        QFETCH(bool, shuffle);
        ScriptedListSource source;
        source.items = numberedItems(250, ContentItemKind::track);
        Screen screen(source, ContentProviderKind::OrviaHome, viewAllSource(u"favorite_track"_s));
        screen.load();
        // Searching after the first page has loaded leaves 150 tracks unfetched, so a play-all
        // that filtered just the loaded rows would miss matches further down.
        screen.bloc->blocToSearch(query);
        drain(screen.clock);
        const auto playing = screen.taps->playAllWithProgress(shuffle);
        drain(screen.clock);
        // Pages hold 100 items, so 250 tracks take three requests: one from load() and two from
        // play-all. The count is the same in all rows, so neither search nor shuffle may cause
        // another fetch.
        QCOMPARE(source.asked.size(), 3);
        QTEST(source.plays.join(u';'), "played");
    }

    void aSearchPlaysOnlyWhatIsLoaded()
    {
        FakeContentSource tidal(u"tidal"_s);
        // The first seed is marked unplayable: the play-all leaves it out of what it sends.
        const QList<ContentItem> seeds{
            itemWith(ContentItemKind::track, u"t1"_s, Json{{"_isPlayable", false}}),
            itemWith(ContentItemKind::track, u"t2"_s)};
        // Two seeds out of a stated total of 40: there is more to fetch, and the test proves that
        // play-all does not try.
        Screen screen(tidal, ContentProviderKind::Tidal,
            ContentAllSource{ContentAllSearch{.query = u"q"_s,
                .kind = ContentItemKind::track,
                .seeds = seeds,
                .total = 40,
                .seedsArePage = true}});
        // Replaces the rig's controller with one given neither a view nor a source lookup, so
        // play-all has to manage without them.
        screen.taps = std::make_unique<ContentAllTapController>(
            ContentAllTapController::Inputs{.bloc = *screen.bloc,
                .provider = screen.provider,
                .services = {.actions = &screen.actions}});
        const auto playing = screen.taps->playAllWithProgress(false);
        drain(screen.clock);
        // Two tracks loaded, less the unplayable one, leaves 1.
        QCOMPARE(tidal.calls, QStringList{u"playAll 1"_s});
    }

    void theSortControlOpensItsChoice()
    {
        ScriptedListSource source;
        source.items = numberedItems(5, ContentItemKind::video);
        Screen screen(source, ContentProviderKind::OrviaHome, viewAllSource(u"favorite_video"_s));
        screen.load();
        QCOMPARE(screen.view->sortControl(), ContentAllViewController::SortControl::Favorite);
        QCOMPARE(screen.view->sortLabel(), u"filter_recent"_s);
        // Cancelled: nothing changes.
        auto cancelled = screen.view->openSortControl();
        drain(screen.clock);
        QCOMPARE(screen.dialogs.openCount(), 1);
        screen.dialogs.topDialog()->cancel();
        drain(screen.clock);
        // Still the single request made by load(): cancelling must not refetch.
        QCOMPARE(source.asked.size(), 1);
        // "TITLE_ASC" is the fourth option.
        auto chosen = screen.view->openSortControl();
        drain(screen.clock);
        // The index counts from zero. Selecting only marks the option; the choice takes effect
        // with confirm().
        screen.dialogs.topDialog()->select(3);
        screen.dialogs.topDialog()->confirm();
        drain(screen.clock);
        QCOMPARE(screen.bloc->state().favoriteSortSuffix, u"TITLE_ASC"_s);
        // A new order makes the loaded rows useless, so the list starts again at offset 0, with
        // the suffix joined to its key by a colon.
        QCOMPARE(source.asked.last(), u"favorite_video:TITLE_ASC 0+100"_s);
        QCOMPARE(screen.view->sortLabel(), u"filter_name_ase"_s);
    }

    // Builds its own bloc and view instead of a Screen, because the bloc needs a
    // `playlistDeletion`, which Screen does not pass.
    void theDeleteActionAsksBeforeDeletingASelection()
    {
        ScriptedListSource source;
        source.items = numberedItems(4, ContentItemKind::playlist);
        int deletes = 0;
        FakePlaylistDeletion bulk(
            [&deletes](QList<ContentItem>) { return deleteCounted(&deletes); });
        FakeClock clock;
        EventController events;
        DialogService dialogs;
        ContentAllBloc bloc({.repository = source,
            .source = viewAllSource(u"library_my_playlist"_s),
            .events = &events,
            .playlistDeletion = &bulk});
        ContentAllViewController view({.bloc = bloc, .dialogs = &dialogs});
        const auto fetched = bloc.fetch(true);
        drain(clock);
        QVERIFY(view.isDeleteActionShown());
        QCOMPARE(view.deleteActionText(), u"queue_delete"_s);
        // The same button has two jobs: the first press enters delete mode, later ones ask to
        // delete what is selected.
        auto entering = view.pressDelete();
        drain(clock);
        QVERIFY(bloc.state().deleteMode);
        // Nothing selected: nothing asked.
        auto idle = view.pressDelete();
        drain(clock);
        QCOMPARE(dialogs.openCount(), 0);
        bloc.blocToToggleSelection(u"i2"_s);
        auto cancelled = view.pressDelete();
        drain(clock);
        QCOMPARE(dialogs.openCount(), 1);
        dialogs.topDialog()->cancel();
        drain(clock);
        QCOMPARE(deletes, 0);
        // Cancelling keeps the selection as well as the playlists, so the next press can ask again
        // without selecting anew.
        QCOMPARE(bloc.state().selectedIds.size(), 1);
        auto confirmed = view.pressDelete();
        drain(clock);
        dialogs.topDialog()->confirm();
        drain(clock);
        QCOMPARE(deletes, 1);
        QVERIFY(!bloc.state().deleteMode);
        // The back button leaves delete mode before it leaves the screen.
        bloc.blocToToggleDeleteMode();
        // True means the press was used up by leaving delete mode; the second call returns false,
        // which leaves the screen free to close.
        QVERIFY(view.blocToBack());
        QVERIFY(!bloc.state().deleteMode);
        QVERIFY(!view.blocToBack());
    }

    void theShownRowsFollowTheSearchText()
    {
        ScriptedListSource source;
        source.items = numberedItems(12, ContentItemKind::album);
        Screen screen(source, ContentProviderKind::OrviaHome, viewAllSource(u"favorite_album"_s));
        // Checked before load(): until the first page arrives the view shows placeholders rather
        // than an empty list.
        QCOMPARE(screen.view->body(), ContentAllViewController::Body::Skeleton);
        screen.load();
        QCOMPARE(screen.view->body(), ContentAllViewController::Body::TogglableGrid);
        QCOMPARE(screen.view->countText(), u"12 Album"_s);
        screen.bloc->blocToSearch(u"item 01"_s);
        drain(screen.clock);
        // The text narrows the 12 albums to 3, and the count label follows the shown rows rather
        // than the loaded ones.
        QCOMPARE(screen.view->visibleModel()->count(), 3);
        QCOMPARE(screen.view->countText(), u"3 Album"_s);
        screen.bloc->blocToSearch(u"zzz"_s);
        drain(screen.clock);
        QCOMPARE(screen.view->body(), ContentAllViewController::Body::SearchEmpty);
        // A search without matches changes the body but keeps the sort header, since the list
        // itself is not empty.
        QVERIFY(screen.view->isSortHeaded());
    }

private:
    // A static coroutine taking a pointer: the pointer is copied into the coroutine's frame, so
    // the task depends on the counter alone and not on the lambda that started it. The counter
    // must outlive the task.
    static QCoro::Task<bool> deleteCounted(int *deletes)
    {
        ++*deletes;
        co_return true;
    }
};

} // namespace orvia::test

using orvia::test::ContentListTapsTest;
ORVIA_TEST(ContentListTapsTest)

#include "content_list_taps_test.moc"

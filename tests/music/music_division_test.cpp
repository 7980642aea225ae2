/*
 * Drives the music division tab against a fake streamer and checks list paths, lazy loading, sort
 * order, play-all requests and navigation. DivisionRig joins a library, a fake clock, a router and
 * a filter bloc to a MusicDivisionRoot. A rig test picks a category, waits until its list has
 * loaded, acts on the root, then reads the pane, the router or the last play request the fake
 * streamer received. The order of the track list lives in the filter bloc, while genres, artists
 * and composers keep theirs in the division state. Tests of pure functions and plain states build
 * no rig.
 */
#include "core/event_controller.h"
#include "fake_clock.h"
#include "models/list_view_store.h"
#include "music_library_rig.h"
#include "music_list_inputs.h"
#include "orvia_one/features/music/bloc/music_division_root.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QPointer>
#include <QTest>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

// Declares the category as a meta type for the data columns of the table-driven tests. The macro
// has to stand at global scope, outside the orvia namespace.
Q_DECLARE_METATYPE(orvia::MusicDivisionCategory)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using music_library_rig::LibraryRig;
using Category = MusicDivisionCategory;

// The division tab over the fake streamer's library, its lists made as the root makes them.
struct DivisionRig
{
    // The default library is short enough for its track list to reach its end, which the short
    // shuffle test depends on. Pass another state to get a longer one.
    explicit DivisionRig(FakeStreamerState state = FakeStreamerState::withMultiDiscLibrary())
        : library(std::move(state))
    {
        // The filter has to exist before the division, which is built on a reference to it. Both
        // are made in the body, when the clock, events, preferences and router below are already
        // constructed.
        filter = std::make_unique<MusicFilterBloc>(ListViewStore(*prefs));
        division = std::make_unique<MusicDivisionRoot>(*filter,
            musicListInputs(library, events, nullptr, &router),
            MusicDivisionPlay{.library = &library.content});
    }

    // The result must be checked: callers wrap it in QVERIFY, so a condition that still does not
    // hold after 20 seconds fails the test at that line.
    bool waitFor(const std::function<bool()> &condition)
    {
        return clock.followRealTime(condition, 20s);
    }

    // Null while the category has no pane, which is the case until it is first shown. The waits
    // below therefore test the pointer before they use it.
    [[nodiscard]] ContentAllBloc *list(Category category) const
    {
        DivisionCategoryPane *pane = division->pane(category);
        return pane ? pane->bloc() : nullptr;
    }

    // A list that is reloading can still count as loaded, so use settled() where a running refresh
    // would disturb the next step.
    bool loaded(Category category)
    {
        return waitFor([&] { return list(category) && list(category)->isLoaded(); });
    }

    // Loaded and no reload running: nothing of the list is still on its way.
    bool settled(Category category)
    {
        return waitFor([&] {
            return list(category) && list(category)->isLoaded()
                && !list(category)->state().refreshing;
        });
    }

    // Goes through the division's own bloc, as a change of chip would, and lets the root react. It
    // does not wait for the list's data, so follow it with loaded() or settled().
    void choose(Category category)
    {
        division->division()->blocToChangeCategory(int(category));
        clock.settle();
    }

    // The JSON body last posted to the play route; a null value means that no play request came
    // in.
    [[nodiscard]] Json lastPlay() const { return library.rig.receivedJson(u"/music_song"_s); }

    // Members are destroyed in reverse order, so the division goes first, then the filter, and
    // both are gone before the router, preferences, events and library they were built from.
    LibraryRig library;
    FakeClock clock;
    EventController events;
    TempPreferences prefs;
    // Starting at /music lets a test tell a tap that navigates from one that leaves the page
    // alone.
    UrlRouter router{createAppRouteTable(), u"/music"_s, {}};
    std::unique_ptr<MusicFilterBloc> filter;
    std::unique_ptr<MusicDivisionRoot> division;
};

// Builds a list state from the two things the count check depends on, the number of items and the
// end flag. The items are identical placeholders, so do not use this state where ids matter.
ContentAllState listOf(qsizetype loaded, bool reachedEnd)
{
    ContentAllState state;
    state.items = QList<ContentItem>(loaded, ContentItem{.kind = ContentItemKind::track});
    state.hasReachedMax = reachedEnd;
    return state;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The division tab: its categories, their lists and play-all.
class MusicDivisionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Tracks have no row here because their path comes from the filter bloc and not from this
    // state.
    void eachCategoryHasItsPathAndOrder_data()
    {
        QTest::addColumn<Category>("category");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("toggled");
        QTest::addRow("genres") << Category::Genres << u"genres|asc|"_s << u"genres|desc|"_s;
        QTest::addRow("artists") << Category::Artists << u"artists|asc|"_s << u"artists|desc|"_s;
        QTest::addRow("composers")
            << Category::Composers << u"composers|asc|"_s << u"composers|desc|"_s;
    }
    void eachCategoryHasItsPathAndOrder()
    {
        QFETCH(Category, category);
        const MusicDivisionState state{.category = category};
        QTEST(state.pathFor(category), "path");
        const MusicDivisionState toggled = state.withSortToggled();
        // withSortToggled returns a changed copy and flips the order of the state's current
        // category: with Genres chosen, genres|asc| becomes genres|desc|.
        QTEST(toggled.pathFor(category), "toggled");
        // The other lists keep their order.
        for (const Category other : {Category::Genres, Category::Artists, Category::Composers}) {
            if (other != category)
                QVERIFY(toggled.isAscending(other));
        }
        // Toggling a default state is a no-op. For tracks the root has to turn the filter's order
        // instead, as togglingTheTracksOrderTurnsTheAlbumFilter checks.
        QCOMPARE(MusicDivisionState{}.withSortToggled(), MusicDivisionState{});
    }

    // The answer has three values around a limit of 3,000. With 3,000 loaded it is true even if
    // more may follow; with 2,999 and the end reached it is false; with 2,999 and no end yet it is
    // an empty optional, which must not be read as false.
    void theTrackCountIsKnownFromTheLoadedList_data()
    {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<bool>("reachedEnd");
        QTest::addColumn<std::optional<bool>>("known");
        QTest::addRow("3000 loaded") << 3000 << false << std::optional<bool>(true);
        QTest::addRow("the whole list, short") << 2999 << true << std::optional<bool>(false);
        QTest::addRow("more to come") << 2999 << false << std::optional<bool>();
    }
    void theTrackCountIsKnownFromTheLoadedList()
    {
        QFETCH(int, loaded);
        QFETCH(bool, reachedEnd);
        QTEST(knownTrackCountAtLeast(listOf(loaded, reachedEnd)), "known");
    }

    void onlyTheCategoriesShownLoadAndStayLoaded()
    {
        DivisionRig rig;
        QVERIFY(rig.library.rig.started);
        QVERIFY(rig.loaded(Category::Track));
        QCOMPARE(rig.division->pane(Category::Track)->path(), rig.filter->state().tracksPath());
        QVERIFY(!rig.division->pane(Category::Genres));
        QVERIFY(!rig.division->pane(Category::Artists));

        rig.choose(Category::Genres);
        QVERIFY(rig.loaded(Category::Genres));
        // QPointer turns null if the bloc is deleted, so the later comparison fails on a rebuilt
        // list even if the new one lands at the old address.
        const QPointer<ContentAllBloc> genres = rig.list(Category::Genres);
        QVERIFY(!genres->state().items.isEmpty());

        rig.choose(Category::Track);
        // Settled and not just loaded: this list was loaded before, so loaded() could pass at once
        // while a refresh is still running.
        QVERIFY(rig.settled(Category::Track));
        rig.choose(Category::Genres);
        QVERIFY(rig.settled(Category::Genres));
        QCOMPARE(rig.list(Category::Genres), genres.data());
        QVERIFY(!rig.division->pane(Category::Composers));
    }

    void togglingTheArtistsOrderReloadsOnlyTheirList()
    {
        DivisionRig rig;
        QVERIFY(rig.library.rig.started);
        // Genres is loaded first so that a second live list exists which a careless toggle could
        // rebuild.
        rig.choose(Category::Genres);
        QVERIFY(rig.loaded(Category::Genres));
        rig.choose(Category::Artists);
        QVERIFY(rig.loaded(Category::Artists));
        const QPointer<ContentAllBloc> genres = rig.list(Category::Genres);
        QCOMPARE(rig.division->pane(Category::Artists)->path(), u"artists|asc|"_s);

        // The toggle acts on the category chosen last, here Artists.
        rig.division->blocToToggleSort();
        rig.clock.settle();

        QCOMPARE(rig.division->pane(Category::Artists)->path(), u"artists|desc|"_s);
        QVERIFY(rig.loaded(Category::Artists));
        QCOMPARE(rig.list(Category::Genres), genres.data());
        // The artists' order is separate from the filter's, so the track list keeps its ascending
        // order.
        QVERIFY(rig.filter->state().ascending());
    }

    void togglingTheTracksOrderTurnsTheAlbumFilter()
    {
        DivisionRig rig;
        QVERIFY(rig.library.rig.started);
        QVERIFY(rig.loaded(Category::Track));
        const QString before = rig.division->pane(Category::Track)->path();

        rig.division->blocToToggleSort();
        rig.clock.settle();

        QVERIFY(!rig.filter->state().ascending());
        QCOMPARE(rig.division->pane(Category::Track)->path(), rig.filter->state().tracksPath());
        // Proves that the order is part of the path. The comparison above would also hold if
        // tracksPath() ignored the order.
        QVERIFY(rig.division->pane(Category::Track)->path() != before);
        QVERIFY(rig.division->showIndex(Category::Genres));
        QVERIFY(rig.loaded(Category::Track));
    }

    void shuffleOfAWholeShortListShufflesTheLoadedTracks()
    {
        DivisionRig rig;
        QVERIFY(rig.library.rig.started);
        QVERIFY(rig.loaded(Category::Track));
        // Guards the premise: with the end reached below 3,000 tracks, the count is known to be
        // short and shuffle works on the loaded items.
        QVERIFY(rig.list(Category::Track)->state().hasReachedMax);
        const int loaded = int(rig.list(Category::Track)->state().items.size());

        QCoro::waitFor(rig.division->playAll(true));

        const Json body = rig.lastPlay();
        // Play type 15 is also what play-all without shuffle sends, so the shuffle flag is what
        // tells the two requests apart.
        QCOMPARE(body["musicPlayType"].get<int>(), 15);
        QCOMPARE(body["shuffle"].get<int>(), 1);
        QCOMPARE(int(body["music"].size()), loaded);
        // No random track list was requested from the device, so the tracks can only have come
        // from the loaded list.
        QCOMPARE(rig.library.rig.fake.state().randomRefreshes.value(u"track"_s), 0);
    }

    void shuffleOfALongListPlaysARandomSampleOfTheDevice()
    {
        // 3,100 tracks lie just above the 3,000 limit, so the sample is visibly smaller than the
        // library.
        DivisionRig rig(FakeStreamerState::withGeneratedLibrary(3'100));
        QVERIFY(rig.library.rig.started);
        QVERIFY(rig.loaded(Category::Track));
        // Accepts both true and unknown, because an empty optional compares unequal to false. Only
        // a list known to be short would take the other path.
        QVERIFY(knownTrackCountAtLeast(rig.list(Category::Track)->state()) != false);

        QCoro::waitFor(rig.division->playAll(true));

        const Json body = rig.lastPlay();
        // The long list uses another play type and leaves the shuffle flag at 0, and the request
        // stops at 3,000 of the 3,100 tracks.
        QCOMPARE(body["musicPlayType"].get<int>(), 12);
        QCOMPARE(body["shuffle"].get<int>(), 0);
        QCOMPARE(int(body["music"].size()), 3'000);
    }

    void aGenreOpensItsPageAndAnArtistItsDetail_data()
    {
        QTest::addColumn<Category>("category");
        QTest::addColumn<QString>("path");
        QTest::addRow("genre") << Category::Genres << u"/music/genre_detail"_s;
        QTest::addRow("artist") << Category::Artists << u"/music/detail"_s;
    }
    void aGenreOpensItsPageAndAnArtistItsDetail()
    {
        QFETCH(Category, category);
        DivisionRig rig;
        QVERIFY(rig.library.rig.started);
        // The starting track list is left to finish first, so its load does not overlap with the
        // change of category.
        QVERIFY(rig.settled(Category::Track));
        rig.choose(category);
        QVERIFY(rig.settled(category));
        QVERIFY(!rig.list(category)->state().items.isEmpty());

        QCoro::waitFor(
            rig.division->open(rig.list(category)->state().items.first(), rig.list(category)));
        rig.clock.settle();
        QTEST(rig.router.path(), "path");
        // The tapped item travels as the page's "item" argument; comparing ids shows that the
        // right one was handed over and not merely the right page opened.
        QCOMPARE(rig.router.currentPage().screen.arguments.value(u"item"_s).value<ContentItem>().id,
            rig.list(category)->state().items.first().id);
    }

    void aTappedTrackPlaysInTheTapMode()
    {
        DivisionRig rig;
        QVERIFY(rig.library.rig.started);
        QVERIFY(rig.settled(Category::Track));
        const ContentItem track = rig.list(Category::Track)->state().items.first();
        QCoro::waitFor(rig.division->open(track, rig.list(Category::Track)));
        // Unlike a genre or an artist, a track leaves the route unchanged and posts a play request
        // instead.
        QCOMPARE(rig.router.path(), u"/music"_s);
        QVERIFY(!rig.lastPlay().is_null());
    }

    void theCountBarWritesTheTotalOnlyForTracks()
    {
        // The total appears for tracks with a nonzero total: 20 of 150 gives 20/150, a total of 0
        // leaves plain 20, and artists drop the 150 even though it is passed in.
        QCOMPARE(MusicDivisionRoot::countLabel(int(Category::Track), 20, 150, u"Tracks"_s),
            u"20/150 Tracks"_s);
        QCOMPARE(MusicDivisionRoot::countLabel(int(Category::Track), 20, 0, u"Tracks"_s),
            u"20 Tracks"_s);
        QCOMPARE(MusicDivisionRoot::countLabel(int(Category::Artists), 20, 150, u"Artists"_s),
            u"20 Artists"_s);
        // The second argument is the zero-based index of the selected chip, so 1 marks "b" and
        // leaves "a" unselected.
        const QVariantList chips = MusicDivisionRoot::chipItems({u"a"_s, u"b"_s}, 1);
        QCOMPARE(chips.size(), 2);
        QVERIFY(!chips.at(0).toMap().value(u"selected"_s).toBool());
        QVERIFY(chips.at(1).toMap().value(u"selected"_s).toBool());
        QCOMPARE(MusicDivisionRoot::labelKeys().size(), 4);
    }

    void playAllWithoutShufflePlaysTheLoadedTracks()
    {
        DivisionRig rig;
        QVERIFY(rig.library.rig.started);
        QVERIFY(rig.loaded(Category::Track));

        QCoro::waitFor(rig.division->playAll(false));

        const Json body = rig.lastPlay();
        // The same play type as the shuffled short list, this time with the shuffle flag at 0.
        QCOMPARE(body["musicPlayType"].get<int>(), 15);
        QCOMPARE(body["shuffle"].get<int>(), 0);
    }
};

} // namespace orvia::test

using orvia::test::MusicDivisionTest;
// The moc include that follows is required because a class with Q_OBJECT is defined in this source
// file and not in a header.
ORVIA_TEST(MusicDivisionTest)

#include "music_division_test.moc"

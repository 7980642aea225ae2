/*
 * Drives the radio channel search from its bloc up to the rendered tab, checking both the state
 * reached and the requests sent. Tests build their own RadioRig and seed channels before the first
 * search. They then either add a query event and poll with loaded(), or pass a returned task to
 * rig.answer() and compare its result. The log of "/channel" requests is the second witness: its
 * size tells a skipped search from one that ran. Two tests also lay a tab view and a QML scene
 * over the bloc, where teardown order matters.
 */
#include "global_search_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/search/bloc/vuruz_irido_search_bloc.h"
#include "orvia_one/features/search/bloc/vuruz_irido_search_tab_view.h"
#include "orvia_one/shared/radio/vuruz_irido_channel_list_model.h"
#include "orvia_radio/vuruz_irido_rig.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "vuruz_irido_search_rig.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using RadioRig = vuruz_irido_rig::Rig;
using vuruz_irido_search_rig::searchBloc;
using vuruz_irido_search_rig::seedChannels;

namespace {
namespace ORVIA_UNIT {

// Checks loadingMore as well as the status, so a further page in flight does not count as done. It
// passes at once when the state already fits, so a test replacing one loaded query with another
// first waits for the new request.
bool loaded(VuruzIridoSearchBloc &bloc)
{
    return waitForFake([&bloc] {
        return bloc.state().status == VuruzIridoSearchStatus::loaded && !bloc.state().loadingMore;
    });
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The radio tab's channel search against the fake radio cloud and the fake streamer.
class VuruzIridoSearchBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With 25 channels the pages hold 20, 5 and 0 rows. The five-row page leaves hasReachedMax
    // false; only the empty third page sets it.
    void pagesByTwentyUntilAnEmptyPage()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        seedChannels(rig, 25);
        auto bloc = searchBloc(rig);
        bloc->add(VuruzIridoSearchQueryChanged{.query = u"jazz"_s});
        QVERIFY(loaded(*bloc));
        QCOMPARE(bloc->state().items.size(), 20);
        QCOMPARE(bloc->state().totalCount, 25);
        QVERIFY(!bloc->state().hasReachedMax);
        const TestHttpRequest first = rig.radio(u"/channel"_s).last();
        QCOMPARE(first.query.queryItemValue(u"title"_s), u"jazz"_s);
        QCOMPARE(first.query.queryItemValue(u"size"_s), u"20"_s);
        // A short page still allows one more request, whose empty answer ends the paging.
        QCOMPARE(rig.answer(bloc->blocToLoadMore()), std::optional<bool>(true));
        QCOMPARE(bloc->state().items.size(), 25);
        QVERIFY(!bloc->state().hasReachedMax);
        QCOMPARE(rig.answer(bloc->blocToLoadMore()), std::optional<bool>(true));
        QVERIFY(bloc->state().hasReachedMax);
        // Counted before the refused call, to show that paging past the end returns false without
        // a request.
        const auto asked = rig.radio(u"/channel"_s).size();
        QCOMPARE(rig.answer(bloc->blocToLoadMore()), std::optional<bool>(false));
        QCOMPARE(rig.radio(u"/channel"_s).size(), asked);
    }

    void theSameQueryTwiceSearchesOnceAndAFilterAlwaysSearches()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        seedChannels(rig, 3);
        auto bloc = searchBloc(rig);
        bloc->add(VuruzIridoSearchQueryChanged{.query = u"jazz"_s});
        QVERIFY(loaded(*bloc));
        bloc->add(VuruzIridoSearchQueryChanged{.query = u"jazz"_s});
        QVERIFY(loaded(*bloc));
        QCOMPARE(rig.radio(u"/channel"_s).size(), 1);
        const VuruzIridoSearchFilter filter = VuruzIridoSearchFilter{}
                                                  .withGenre(RadioCategory{.id = u"7"_s})
                                                  .withSortType(VuruzIridoSortType::nameAsc);
        // The same filter is applied twice on purpose: one query search plus two filter searches
        // makes the three requests expected below, so an unchanged filter is not skipped as an
        // unchanged query is.
        QCOMPARE(rig.answer(bloc->blocToFilterChanged(filter)), std::optional<bool>(true));
        QCOMPARE(rig.answer(bloc->blocToFilterChanged(filter)), std::optional<bool>(true));
        QCOMPARE(rig.radio(u"/channel"_s).size(), 3);
        const TestHttpRequest last = rig.radio(u"/channel"_s).last();
        QCOMPARE(last.query.queryItemValue(u"genreId"_s), u"7"_s);
        QCOMPARE(last.query.queryItemValue(u"sortType"_s), u"NAME_ASC"_s);
        // A filter field that was not set is left out of the request altogether, not sent empty.
        QVERIFY(!last.query.hasQueryItem(u"regionId"_s));
    }

    void anEmptyQueryShowsNothingAndNeverPages()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        seedChannels(rig, 3);
        auto bloc = searchBloc(rig);
        // Without a query even a filter change is settled locally: the state becomes loaded, empty
        // and at its end, and the request log stays empty.
        QCOMPARE(rig.answer(bloc->blocToFilterChanged({})), std::optional<bool>(true));
        QCOMPARE(bloc->state().status, VuruzIridoSearchStatus::loaded);
        QVERIFY(bloc->state().items.isEmpty());
        QVERIFY(bloc->state().hasReachedMax);
        QCOMPARE(rig.answer(bloc->blocToLoadMore()), std::optional<bool>(false));
        QVERIFY(rig.radio(u"/channel"_s).isEmpty());
    }

    // 45 channels give the old query a second page to be late with and the new one a full first
    // page. Were the late page appended, the list would hold more than 20 rows.
    void aLatePageOfAnOlderQueryIsDropped()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        seedChannels(rig, 45);
        auto bloc = searchBloc(rig);
        bloc->add(VuruzIridoSearchQueryChanged{.query = u"old"_s});
        QVERIFY(loaded(*bloc));
        // Set only after the first page has loaded, so that the page held is the old query's
        // second one.
        rig.cloud.holdRadioPages(u"/radio/v2/channel"_s);
        QCoro::Task<ResultValue<bool>> more = bloc->blocToLoadMore();
        QVERIFY(waitForFake([&] { return rig.cloud.heldRadioPages() == 1; }));
        bloc->add(VuruzIridoSearchQueryChanged{.query = u"new"_s});
        // The three requests are the old query's first page, its held second page and the new
        // query's first page.
        QVERIFY(waitForFake([&] { return rig.radio(u"/channel"_s).size() == 3; }));
        // This has to pass while the old page is still held, so the new search must clear
        // loadingMore itself.
        QVERIFY(loaded(*bloc));
        rig.cloud.releaseRadioPages();
        QVERIFY(waitForFake([&] { return rig.cloud.heldRadioPages() == 0; }));
        QVERIFY(waitForFake([&] { return !bloc->state().loadingMore; }));
        // The old task is finished before the state is read, so its late answer has had its chance
        // to do damage. Its own result does not matter here.
        rig.answer(std::move(more));
        QCOMPARE(bloc->state().query, u"new"_s);
        QCOMPARE(bloc->state().items.size(), 20);
        QCOMPARE(bloc->state().page, 1);
    }

    void aFavouriteFlipsEveryRowOfItsChannelAndRevertsOnRefusal()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        seedChannels(rig, 3, true);
        int told = 0;
        const EventSubscription subscription = rig.events.subscribe<RadioFavoriteEvent>(
            [&told](const RadioFavoriteEvent &) { ++told; });
        auto bloc = searchBloc(rig);
        bloc->add(VuruzIridoSearchQueryChanged{.query = u"c"_s});
        QVERIFY(loaded(*bloc));
        // A copy taken before the toggle; it keeps the old isFavorite, so the checks after the
        // toggle read the rows from the state again.
        const RadioChannel first = bloc->state().items.first();
        // Guards the seeding: unless the first and last rows share a channel, the flip of the last
        // row would prove nothing.
        QCOMPARE(bloc->state().items.last().channelId, first.channelId);
        QCOMPARE(rig.answer(bloc->blocToToggleFavorite(first)), std::optional<bool>(true));
        QVERIFY(bloc->state().items.first().isFavorite);
        QVERIFY(bloc->state().items.last().isFavorite);
        QVERIFY(waitForFake([&told] { return told == 1; }));

        // Signed out, the cloud refuses: both rows flip back and nobody is told.
        rig.signedIn = false;
        const RadioChannel second = bloc->state().items.at(1);
        QCOMPARE(rig.answer(bloc->blocToToggleFavorite(second)), std::optional<bool>(false));
        QVERIFY(!bloc->state().items.at(1).isFavorite);
        // Events may arrive after the task has ended, as the wait for the first one allows, so
        // pending work is settled before the count is taken to be unchanged.
        rig.clock.settle();
        QCOMPARE(told, 1);
    }

    void theRadioTabShowsItsRowsAndTellsItsTotalToTheSearch()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        seedChannels(rig, 30);
        global_search_rig::Rig search;
        search.available.insert(SearchService::vuruzIrido);
        // Holding the global search's own radio answer keeps that result loading, so the total of
        // 30 seen later must come from the tab view.
        search.source(SearchService::vuruzIrido).held.insert(u"jazz"_s);
        auto global = search.makeBloc();
        global->add(GlobalSearchSubmittedEvent{.query = u"jazz"_s});
        search.drain();
        QVERIFY(global->state().resultOf(SearchService::vuruzIrido).isLoading);
        // The view gets only a raw pointer to the global bloc, which is declared earlier and
        // therefore outlives it.
        VuruzIridoSearchTabView view(
            {.bloc = searchBloc(rig), .global = global.get(), .clock = rig.clock});
        QmlScreenFixture screen(u"global_search_"_s, rig.clock);
        QVERIFY(screen.load(u"qrc:/Orvia/Features/Search/VuruzIridoSearchTab.qml"_s,
            {{u"radio"_s, QVariant::fromValue<QObject *>(&view)}}, {1000, 700}));
        view.setQuery(u"jazz"_s);
        QVERIFY(waitForFake([&] { return view.channels()->count() == 20; }));
        search.drain();
        const ServiceSearchResult radio = global->state().resultOf(SearchService::vuruzIrido);
        QVERIFY(radio.isFullyLoaded());
        // The total is the count of all matches, 30, not the 20 rows loaded so far.
        QCOMPARE(radio.totalCount(), 30);
        QCOMPARE(view.scrollKey(), u"jazz||||"_s);
        QCOMPARE(view.sortLabel(), u"my_radio_sort_select_title"_s);
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"radioSearchFilterRow"_s));
        screen.grab(u"radio_tab"_s);
        // The scene goes while the view its "radio" property points to is still alive.
        screen.root.reset();
        QmlScreenFixture::settle();
        // Lets the held answer finish, so no search is left pending when the rigs are destroyed.
        search.source(SearchService::vuruzIrido).release(u"jazz"_s);
        search.drain();
    }

    // A search the radio cloud does not answer says so with a retry, not "list_empty", and
    // the retry searches again.
    void aFailedSearchSaysSoAndItsRetrySearches()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        seedChannels(rig, 30);
        rig.cloud.server().failRequests(
            u"/radio/v2/channel"_s, TestHttpServer::reply(500, "{}", "application/json"));
        // No global bloc is given here, so the view has to search and fail without one to report
        // to.
        VuruzIridoSearchTabView view({.bloc = searchBloc(rig), .clock = rig.clock});
        QmlScreenFixture screen(u"global_search_"_s, rig.clock);
        QVERIFY(screen.load(u"qrc:/Orvia/Features/Search/VuruzIridoSearchTab.qml"_s,
            {{u"radio"_s, QVariant::fromValue<QObject *>(&view)}}, {1000, 700}));
        view.setQuery(u"jazz"_s);
        QVERIFY(waitForFake([&] { return view.hasFailed(); }));
        // Failed and empty exclude each other, which is what keeps the empty text hidden below.
        QVERIFY(!view.isEmpty());
        QmlScreenFixture::settle();
        QQuickItem *retry = screen.find(u"loadFailedRetry"_s);
        QVERIFY(retry && retry->isVisible());
        QVERIFY(!screen.find(u"radioSearchEmpty"_s)->isVisible());
        screen.grab(u"radio_tab_failed"_s);

        // The failure stays in force until cleared, so this must come before the retry.
        rig.cloud.server().clearFailures();
        view.blocToRetry();
        QVERIFY(waitForFake([&] { return view.channels()->count() == 20; }));
        QVERIFY(!view.hasFailed());
        QmlScreenFixture::settle();
        // Reads the pointer found earlier, so the scene must hide the retry item rather than
        // destroy it.
        QVERIFY(!retry->isVisible());
        screen.root.reset();
        QmlScreenFixture::settle();
    }

    void playSendsTheWholeListAndNothingWithoutAStreamer()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        seedChannels(rig, 3);
        auto bloc = searchBloc(rig);
        bloc->add(VuruzIridoSearchQueryChanged{.query = u"c"_s});
        QVERIFY(loaded(*bloc));
        rig.connected = false;
        // Taken just before the refused play, so whatever the streamer received earlier does not
        // count.
        const auto sent = rig.streamer.requests().size();
        QCOMPARE(rig.answer(bloc->blocToPlay(1)), std::optional<bool>(false));
        QCOMPARE(rig.streamer.requests().size(), sent);
        rig.connected = true;
        QCOMPARE(rig.answer(bloc->blocToPlay(1)), std::optional<bool>(true));
        QVERIFY(rig.streamer.requests().size() > sent);
    }
};

} // namespace orvia::test

using orvia::test::VuruzIridoSearchBlocTest;
// Since the Q_OBJECT class is defined in a .cpp file, the .moc include below is needed to bring in
// its meta-object code.
ORVIA_TEST(VuruzIridoSearchBlocTest)

#include "vuruz_irido_search_bloc_test.moc"

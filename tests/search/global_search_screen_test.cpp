/*
 * Loads the global search page through ScreenRig, steers the fake sources and checks both the
 * view's state and the items in the window. A page test builds a ScreenRig of its own and sets
 * reachable sources, answers, failures and gates before open, because opening with a query already
 * runs the search; after a later step it drains, so that queued work and the layout catch up
 * before it looks. Other tests call searchResultModules or searchItemTap directly, without a page.
 * Tests with rows take them from the method of the same name that ends in _data.
 */
#include "core/detach.h"
#include "global_search_screen_rig.h"
#include "orvia_one/features/search/bloc/orvia_home_search_tab_view.h"
#include "orvia_one/features/search/bloc/qobuz_search_filter_view.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets the enum travel through QTest::addColumn and QFETCH. It stands outside the namespaces
// because the macro has to be used at global scope.
Q_DECLARE_METATYPE(orvia::SearchTapAction)

namespace orvia::test {

using namespace global_search_rig;
using K = ContentItemKind;
using S = SearchService;

namespace {
namespace ORVIA_UNIT {

QStringList titlesOf(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles;
}

// Two tags that may be combined and two scopes of which one holds at a time. Each query text
// starts with a blank, so it can be put straight behind the searched words: miles and #hires give
// miles #hires.
QList<QobuzSearchFilterOption> qobuzOptions()
{
    return {{.query = u" #hires"_s, .label = u"Hi-Res"_s, .isUnique = false, .order = 1},
        {.query = u" #new"_s, .label = u"New releases"_s, .isUnique = false, .order = 2},
        {.query = u" in:albums"_s, .label = u"Albums"_s, .isUnique = true, .order = 3},
        {.query = u" in:artists"_s, .label = u"Artists"_s, .isUnique = true, .order = 4}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// QtTest runs each private slot as a test of its own and calls one ending in _data first to fill
// its namesake's rows, so a new test only needs to be declared here. A helper without arguments
// under this section would be run as a test too.
class GlobalSearchScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHistoryShowsWhileNothingIsSearched()
    {
        ScreenRig screen;
        // The adds run detached, so drain has to let them finish before the page opens and shows
        // the history.
        detach(screen.rig.history.add(u"miles davis"_s), u"test"_s);
        detach(screen.rig.history.add(u"kind of blue"_s), u"test"_s);
        screen.drain();
        GlobalSearchView *view = screen.open();
        QVERIFY(view);
        QCOMPARE(view->body(), u"history"_s);
        QCOMPARE(view->history()->texts(), (QStringList{u"kind of blue"_s, u"miles davis"_s}));
        QVERIFY(!screen.visible(u"searchHistoryList"_s).isEmpty());
        QVERIFY(screen.visible(u"searchHistoryEmpty"_s).isEmpty());
        screen.screen.grab(u"history"_s);

        // The delete button removes the entry without searching it.
        view->removeHistory(u"miles davis"_s);
        screen.drain();
        QCOMPARE(view->history()->texts(), QStringList{u"kind of blue"_s});
        QCOMPARE(view->query(), QString());
    }

    void anEmptyHistorySaysHowToSearch()
    {
        ScreenRig screen;
        QVERIFY(screen.open());
        QVERIFY(!screen.visible(u"searchHistoryEmpty"_s).isEmpty());
    }

    void resultsShowAChipPerReachableSourceWithItsCount()
    {
        ScreenRig screen;
        screen.rig.available = {S::music, S::tidal, S::qobuz};
        screen.rig.filterOptions = qobuzOptions();
        // The track total alone passes 300, so the chip shows 300+ and not the sum; the kinds not
        // listed here add one item each.
        screen.rig.source(S::music).answers.insert(
            K::track, ContentPage{.items = {itemOf(K::track, u"So What"_s)}, .total = 301});
        // Set before open, because the fake looks for the gate once, when the playlists are asked
        // for.
        screen.rig.tidalPlaylistGate = Completer<>();
        GlobalSearchView *view = screen.open(u"miles"_s);
        QVERIFY(view);
        QCOMPARE(view->body(), u"results"_s);
        QCOMPARE(view->visibleTabs(), (QList<SearchService>{S::music, S::tidal, S::qobuz}));
        const QList<SearchTabRow> rows = view->tabs()->rows();
        QCOMPARE(rows.at(0).countText, u"300+"_s);
        // Tidal still waits for its playlists: no count yet.
        QCOMPARE(rows.at(1).countText, QString());
        QCOMPARE(rows.at(2).countText, u"5"_s);
        QVERIFY(rows.at(0).selected);
        QVERIFY(!screen.visible(u"searchChip_qobuz"_s).isEmpty());
        QVERIFY(!screen.visible(u"searchSection1"_s).isEmpty());
        screen.screen.grab(u"results"_s);

        screen.rig.tidalPlaylistGate->complete();
        screen.drain();
        // 40 tracks by their total, 1 artist without a total and 7 playlists by their total make
        // 48; the top hit is not added.
        QCOMPARE(view->tabs()->rows().at(1).countText, u"48"_s);
    }

    // A source whose every search failed has no count and its tab says so with a retry (never
    // "0" or "list_empty"); the retry searches it again and shows what it finds. A source of
    // which one kind failed shows the kinds that answered.
    void aFailedSearchSaysSoAndItsRetrySearchesAgain()
    {
        ScreenRig screen;
        screen.rig.available = {S::music, S::ziruzIruz};
        // Only the album search fails here, so the source keeps a count from its other kinds; on
        // the next line both kinds of the other source fail.
        screen.rig.source(S::music).failing = {K::album};
        screen.rig.source(S::ziruzIruz).failing = {K::video, K::playlist};
        // Clicks the middle of an item with a simulated mouse event, so the handler in the page is
        // tested too: an item of 100 by 40 is hit 50 right and 20 down from its corner, mapped to
        // the window.
        const auto click = [&screen](QQuickItem *item) {
            QTest::mouseClick(&screen.screen.window, Qt::LeftButton, {},
                item->mapToScene(QPointF(item->width(), item->height()) / 2).toPoint());
        };
        GlobalSearchView *view = screen.open(u"miles"_s);
        QVERIFY(view);
        QCOMPARE(view->visibleTabs(), (QList<SearchService>{S::music, S::ziruzIruz}));
        QVERIFY(!view->tabs()->rows().at(0).countText.isEmpty());
        QCOMPARE(view->tabs()->rows().at(1).countText, QString());
        click(screen.visible(u"searchChip_ziruzIruz"_s).first());
        screen.drain();
        QVERIFY(!screen.visible(u"loadFailedRetry"_s).isEmpty());
        QVERIFY(screen.visible(u"searchTabEmpty"_s).isEmpty());
        screen.screen.grab(u"failed_tab"_s);

        screen.rig.source(S::ziruzIruz).failing.clear();
        const qsizetype calls = screen.rig.source(S::ziruzIruz).calls.size();
        click(screen.visible(u"loadFailedRetry"_s).first());
        screen.drain();
        // One call for each of the two kinds that failed. Both now answer with the default single
        // item, which gives the count of 2 below.
        QCOMPARE(screen.rig.source(S::ziruzIruz).calls.size(), calls + 2);
        QVERIFY(screen.visible(u"loadFailedRetry"_s).isEmpty());
        // The list lays its sections out at its next frame.
        QVERIFY(QTest::qWaitFor(
            [&] {
                QmlScreenFixture::settle();
                return !screen.visible(u"searchSection0"_s).isEmpty();
            },
            2000));
        QCOMPARE(view->tabs()->rows().at(1).countText, u"2"_s);
    }

    void everyTabTellsAFailedSearchFromAnEmptyOne_data()
    {
        QTest::addColumn<QList<SearchService>>("failing");
        QTest::addColumn<QList<SearchService>>("empty");
        // A source named in neither list keeps the fake's default, one item for each kind, and so
        // stands for the case that found something.
        QTest::newRow("the cloud failed") << QList<S>{S::orviaHome} << QList<S>{};
        QTest::newRow("one service failed") << QList<S>{S::ziruzIruz} << QList<S>{S::orviaHome};
        QTest::newRow("every source failed")
            << QList<S>{S::orviaHome, S::music, S::ziruzIruz} << QList<S>{};
        QTest::newRow("nothing found anywhere")
            << QList<S>{} << QList<S>{S::orviaHome, S::music, S::ziruzIruz};
    }

    // Each source's tab as the search left it: one whose search failed has no count and says
    // so with a Retry (never "0" or the empty words); one that found nothing counts 0 and says
    // the list is empty; one that found something counts it. The Retry of a failed tab searches
    // that source again.
    void everyTabTellsAFailedSearchFromAnEmptyOne()
    {
        QFETCH(QList<SearchService>, failing);
        QFETCH(QList<SearchService>, empty);
        const QList<SearchService> sources{S::orviaHome, S::music, S::ziruzIruz};
        ScreenRig screen;
        screen.rig.available = {sources.begin(), sources.end()};
        for (const SearchService service : failing) {
            // Every kind has to throw: one that answered would give the tab a count and hide the
            // failure.
            for (const ContentItemKind kind : searchKindsFor(service))
                screen.rig.source(service).failing.insert(kind);
        }
        for (const SearchService service : empty) {
            // The empty page has to be listed for every kind, because the fake answers a kind it
            // has no page for with one item.
            for (const ContentItemKind kind : searchKindsFor(service))
                screen.rig.source(service).answers.insert(kind, ContentPage{});
        }
        const auto click = [&screen](QQuickItem *item) {
            QTest::mouseClick(&screen.screen.window, Qt::LeftButton, {},
                item->mapToScene(QPointF(item->width(), item->height()) / 2).toPoint());
        };
        GlobalSearchView *view = screen.open(u"miles"_s);
        QVERIFY(view);
        // The loop below uses one index for both the tab rows and this list, so the order has to
        // match as well as the contents.
        QCOMPARE(view->visibleTabs(), sources);
        // The empty words, over the whole tab or under each of its sections.
        const auto emptyWords
            = [&screen] { return screen.screen.visibleTexts().contains(qtTrId("list_empty")); };
        for (qsizetype tab = 0; tab < sources.size(); ++tab) {
            // Each tab is clicked in turn, since a tab's page is made only when it first shows and
            // visible() finds nothing on a hidden one.
            const SearchService service = sources.at(tab);
            const QString name = searchServiceName(service);
            click(screen.visible(u"searchChip_"_s + name).first());
            screen.drain();
            const QString count = view->tabs()->rows().at(tab).countText;
            if (failing.contains(service)) {
                QVERIFY2(count.isEmpty(), qPrintable(name + u": "_s + count));
                QVERIFY2(!screen.visible(u"loadFailedRetry"_s).isEmpty(), qPrintable(name));
                QVERIFY2(!emptyWords(), qPrintable(name));
                screen.screen.grab(u"failed_"_s + name);
            } else if (empty.contains(service)) {
                QCOMPARE(count, u"0"_s);
                QVERIFY2(emptyWords(), qPrintable(name));
                QVERIFY2(screen.visible(u"loadFailedRetry"_s).isEmpty(), qPrintable(name));
            } else {
                QVERIFY2(!count.isEmpty() && count != u"0"_s, qPrintable(name + u": "_s + count));
                QVERIFY2(screen.visible(u"loadFailedRetry"_s).isEmpty(), qPrintable(name));
                QVERIFY2(!emptyWords(), qPrintable(name));
            }
        }
        // Without a failed source there is no Retry to press, and failing.last() below needs an
        // entry.
        if (failing.isEmpty())
            return;

        // The last failed tab's Retry, once its source answers again.
        const SearchService retried = failing.last();
        const qsizetype tab = sources.indexOf(retried);
        // The loop ended on the last tab, which need not be the failed one: when only the cloud
        // failed, its tab is the first of three.
        click(screen.visible(u"searchChip_"_s + searchServiceName(retried)).first());
        screen.drain();
        screen.rig.source(retried).failing.clear();
        const qsizetype calls = screen.rig.source(retried).calls.size();
        click(screen.visible(u"loadFailedRetry"_s).first());
        screen.drain();
        QCOMPARE(screen.rig.source(retried).calls.size(), calls + searchKindsFor(retried).size());
        QVERIFY(QTest::qWaitFor(
            [&] {
                QmlScreenFixture::settle();
                return screen.visible(u"loadFailedRetry"_s).isEmpty()
                    && !view->tabs()->rows().at(tab).countText.isEmpty();
            },
            2000));
        QVERIFY(!emptyWords());
    }

    // Every source answers at once, but only the shown tab's page is made: another's is made
    // the first time its tab shows, and kept (with its sections) when a third one shows.
    void aSourcesPageIsMadeOnceItsTabShowsAndKept()
    {
        ScreenRig screen;
        screen.rig.available = {S::music, S::tidal, S::qobuz};
        screen.rig.filterOptions = qobuzOptions();
        GlobalSearchView *view = screen.open(u"miles"_s);
        QVERIFY(view);
        // Tidal's answer is already there although its page is not, so what waits for the tab is
        // the page and not the search.
        QVERIFY(view->tabAt(1)->hasResult());
        QVERIFY(screen.screen.find(u"searchPage0"_s));
        QVERIFY(!screen.screen.find(u"searchPage1"_s));
        QVERIFY(!screen.screen.find(u"searchPage2"_s));

        view->selectTab(1);
        screen.drain();
        QQuickItem *tidalPage = screen.screen.find(u"searchPage1"_s);
        // Needed for the comparison below, where two null pointers would also be equal.
        QVERIFY(tidalPage);
        QVERIFY(tidalPage->isVisible());
        QVERIFY(!screen.visible(u"searchSection0"_s).isEmpty());

        view->selectTab(2);
        screen.drain();
        // The same pointer, so the page was kept and not made anew when the third tab showed.
        QCOMPARE(screen.screen.find(u"searchPage1"_s), tidalPage);
        QVERIFY(!tidalPage->isVisible());
        QVERIFY(screen.screen.find(u"searchPage2"_s));
    }

    void theQobuzTabShowsItsFilterBarWithTheChosenLabels()
    {
        ScreenRig screen;
        screen.rig.available = {S::music, S::qobuz};
        screen.rig.filterOptions = qobuzOptions();
        GlobalSearchView *view = screen.open(u"miles"_s, u"qobuz"_s);
        QVERIFY(view);
        QCOMPARE(view->currentIndex(), 1);
        GlobalSearchServiceTabView *qobuz = view->tabAt(1);
        QVERIFY(qobuz);
        QVERIFY(qobuz->isFilterBarShown());
        view->bloc()->add(GlobalSearchQobuzFilterChanged{
            .filter = {.tags = {u" #hires"_s, u" #gone"_s}, .searchIn = u" in:albums"_s}});
        screen.drain();
        // A fragment no option has shows as itself.
        QCOMPARE(qobuz->filterLabels(), (QStringList{u"Hi-Res"_s, u" #gone"_s, u"Albums"_s}));
        // The fragments follow the words as they are, tags in their order and the scope last:
        // miles, then #hires, #gone and in:albums. The 20 is the limit, which the fake writes
        // behind the query.
        QCOMPARE(screen.rig.qobuzCalls.last(), u"miles #hires #gone in:albums 20"_s);
        QCOMPARE(qobuz->modules()->moduleAt(0).title, u"Most Popular"_s);
        QVERIFY(!screen.visible(u"qobuzFilterBar"_s).isEmpty());
        screen.screen.grab(u"qobuz_tab"_s);
    }

    void anAnswerRebuildsOnlyItsOwnSourcesTab()
    {
        ScreenRig screen;
        screen.rig.available = {S::music, S::tidal};
        screen.rig.tidalPlaylistGate = Completer<>();
        GlobalSearchView *view = screen.open(u"miles"_s);
        QVERIFY(view);
        GlobalSearchServiceTabView *music = view->tabAt(0);
        GlobalSearchServiceTabView *tidal = view->tabAt(1);
        // Taken once the first answers are in, with Tidal waiting only for its playlists, so one
        // further answer has to give one rebuild there and none for the library.
        const int musicRebuilds = music->rebuilds();
        const int tidalRebuilds = tidal->rebuilds();
        screen.rig.tidalPlaylistGate->complete();
        screen.drain();
        QCOMPARE(music->rebuilds(), musicRebuilds);
        QCOMPARE(tidal->rebuilds(), tidalRebuilds + 1);
    }

    void theHeaderSearchesInPlaceAndABlankTextClears()
    {
        ScreenRig screen;
        screen.rig.available = {S::music, S::qobuz};
        GlobalSearchView *view = screen.open(QString(), u"qobuz"_s);
        QVERIFY(view);
        QVERIFY(screen.registration.isOpen());
        // The blanks around the text are cut off before it becomes the query.
        QVERIFY(screen.registration.submitFromHeader(u" blue "_s));
        screen.drain();
        QCOMPARE(view->query(), u"blue"_s);
        // Leaves the preselected tab, so that finding index 1 again at the end proves the clear
        // brought it back.
        view->selectTab(0);
        QVERIFY(screen.registration.submitFromHeader(u"  "_s));
        screen.drain();
        QCOMPARE(view->query(), QString());
        QCOMPARE(view->body(), u"history"_s);
        // The preselected source's tab again.
        QCOMPARE(view->currentIndex(), 1);
    }

    void aSearchMovesToTheFirstTabWithResultsOnceTheTabsBeforeItFinished()
    {
        ScreenRig screen;
        screen.rig.available = {S::music, S::tidal};
        // The library has to find nothing. A searched kind left out of this list would get the
        // fake's default item, and the page would rightly stay on the first tab.
        for (K kind : {K::track, K::album, K::artist, K::composer})
            screen.rig.source(S::music).answers.insert(kind, ContentPage{});
        // Held before the search starts, so the first tab is still undecided when Tidal has its
        // results.
        screen.rig.source(S::music).held.insert(u"trane"_s);
        GlobalSearchView *view = screen.open();
        QVERIFY(view);
        QVERIFY(screen.registration.submitFromHeader(u"trane"_s));
        screen.drain();
        // Tidal answered first: the page waits for the library before it.
        QVERIFY(view->bloc()->state().resultOf(S::tidal).isFullyLoaded());
        QCOMPARE(view->currentIndex(), 0);
        // The library ends empty, and only now may the page pass over it to index 1.
        screen.rig.source(S::music).release(u"trane"_s);
        screen.drain();
        QCOMPARE(view->currentIndex(), 1);
    }

    void theCloudTabPagesItsPlaylistsAndReportsTheirTotal_data()
    {
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<int>("reported");
        // With a total the count is that total, 120, and not the fifty items at hand; with none it
        // falls back to the items received, so 50 is reported.
        QTest::newRow("a total of 120") << std::optional<int>(120) << 120;
        QTest::newRow("no total") << std::optional<int>() << 50;
    }
    void theCloudTabPagesItsPlaylistsAndReportsTheirTotal()
    {
        QFETCH(std::optional<int>, total);
        QFETCH(int, reported);
        ScreenRig screen;
        screen.rig.available = {S::orviaHome, S::music};
        ContentPage first;
        // Fifty items fill the first page exactly, since the search asks the cloud for 50, as the
        // recorded call below shows.
        for (int i = 0; i < 50; ++i)
            first.items.append(itemOf(K::playlist, u"Mix %1"_s.arg(i), u"ORVIA"_s));
        first.total = total;
        screen.rig.source(S::orviaHome).answers.insert(K::playlist, first);
        GlobalSearchView *view = screen.open(u"mix"_s);
        QVERIFY(view);
        GlobalSearchServiceTabView *tab = view->tabAt(0);
        QVERIFY(tab && tab->home());
        screen.drain();
        ContentAllBloc *list = tab->home()->list();
        QVERIFY(list);
        QCOMPARE(list->count(), 50);
        QCOMPARE(view->bloc()->state().resultOf(S::orviaHome).totalCount(), reported);
        // A single call: the list starts from the page the search already brought and does not
        // fetch it again.
        QCOMPARE(screen.rig.source(S::orviaHome).calls, QStringList{u"playlist 50 mix"_s});
        QVERIFY(!screen.visible(u"orviaHomeSearchGrid"_s).isEmpty());
        if (total)
            screen.screen.grab(u"orvia_home_tab"_s);
        // The next page comes from the cloud's search, after the 50 already shown.
        list->blocToLoadMore();
        screen.drain();
        // 120 in total less the 50 shown leaves 70, so a second call has to come. Without a total
        // the test makes no claim about it.
        if (total)
            QCOMPARE(screen.rig.source(S::orviaHome).calls.size(), 2);
    }

    // The video service's playlists only show where the streamer has its app; none left
    // shows the empty text.
    void theCloudTabLeavesOutVideoPlaylistsWithoutTheApp_data()
    {
        QTest::addColumn<bool>("videoApp");
        QTest::addColumn<int>("musicPlaylists");
        QTest::addColumn<int>("shown");
        // Each row adds two video playlists to its music ones: 2 + 2 show with the app, 2 without
        // it, and none when there are no music ones.
        QTest::newRow("the app installed") << true << 2 << 4;
        QTest::newRow("no app") << false << 2 << 2;
        QTest::newRow("no app, only video playlists") << false << 0 << 0;
    }
    void theCloudTabLeavesOutVideoPlaylistsWithoutTheApp()
    {
        QFETCH(bool, videoApp);
        QFETCH(int, musicPlaylists);
        QFETCH(int, shown);
        ScreenRig screen;
        screen.rig.available = {S::orviaHome, S::music};
        // The app counts as installed when the video service is reachable.
        if (videoApp)
            screen.rig.available.insert(S::ziruzIruz);
        ContentPage first;
        for (int i = 0; i < musicPlaylists; ++i)
            first.items.append(itemOf(K::playlist, u"Mix %1"_s.arg(i), u"ORVIA"_s));
        first.items.append(itemOf(K::playlist, u"Clips 1"_s, u"YOUTUBE"_s));
        first.items.append(itemOf(K::playlist, u"Clips 2"_s, u"ZIRUZIRUZ"_s));
        // The total counts the two video playlists as well, so a shown count of 2 has to come from
        // the items left after filtering and not from the total of 4.
        first.total = int(first.items.size());
        screen.rig.source(S::orviaHome).answers.insert(K::playlist, first);
        GlobalSearchView *view = screen.open(u"mix"_s);
        QVERIFY(view);
        GlobalSearchServiceTabView *tab = view->tabAt(0);
        QVERIFY(tab && tab->home());
        screen.drain();
        ContentAllBloc *list = tab->home()->list();
        QVERIFY(list);
        QCOMPARE(list->count(), shown);
        QCOMPARE(list->model()->rowCount(), shown);
        QCOMPARE(screen.visible(u"orviaHomeSearchEmpty"_s).isEmpty(), shown > 0);
    }

    void tabsFollowTheSourcesThatAreReachable()
    {
        ScreenRig screen;
        screen.rig.available = {S::orviaHome, S::music, S::bugs};
        GlobalSearchView *view = screen.open(u"miles"_s);
        QVERIFY(view);
        QCOMPARE(view->visibleTabs(), (QList<SearchService>{S::orviaHome, S::music, S::bugs}));
        view->selectTab(1);
        // Signed out of the cloud: its tab goes, the selected source stays selected.
        screen.rig.available.remove(S::orviaHome);
        // Changing the set tells nobody; the page looks again when the holder's state changes,
        // which this event brings about.
        screen.availability.add(1);
        screen.drain();
        QCOMPARE(view->visibleTabs(), (QList<SearchService>{S::music, S::bugs}));
        // The library moves from index 1 to 0 with its tab; the selection follows the source, not
        // the position.
        QCOMPARE(view->currentIndex(), 0);
        QCOMPARE(view->tabs()->count(), 2);
        // A source that is gone gives the first tab.
        view->selectTab(1);
        screen.rig.available.remove(S::bugs);
        screen.availability.add(2);
        screen.drain();
        QCOMPARE(view->currentIndex(), 0);
    }

    void closingAnOlderPageLeavesTheNewerOnesRegistration()
    {
        ScreenRig screen;
        QObject older;
        QObject newer;
        GlobalSearchView *first = screen.screens->createView(&older, {}, {}, 1);
        GlobalSearchView *second = screen.screens->createView(&newer, {}, {}, 2);
        QVERIFY(first && second);
        // The older view goes while the newer one is registered, and must not take that
        // registration down with it.
        delete first;
        QVERIFY(screen.registration.isOpen());
        QVERIFY(screen.registration.submitFromHeader(u"later"_s));
        screen.drain();
        QCOMPARE(second->query(), u"later"_s);
        delete second;
        QVERIFY(!screen.registration.isOpen());
        QVERIFY(!screen.registration.submitFromHeader(u"none"_s));
    }

    void sectionsFollowEachSourcesOrderAndTitles_data()
    {
        QTest::addColumn<SearchService>("service");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("tidal") << S::tidal
                               << QStringList{u"Top Hit"_s, u"stat_tracks"_s, u"artists"_s,
                                      u"albums"_s, u"playlists"_s, u"videos"_s};
        QTest::newRow("qobuz") << S::qobuz
                               << QStringList{u"Most Popular"_s, u"artists"_s, u"albums"_s,
                                      u"stat_tracks"_s, u"playlists"_s};
        QTest::newRow("music") << S::music
                               << QStringList{u"stat_tracks"_s, u"albums"_s, u"artists"_s,
                                      u"music_division_composers"_s};
        QTest::newRow("video service")
            << S::ziruzIruz << QStringList{u"stat_tracks"_s, u"playlists"_s};
        QTest::newRow("orvia home") << S::orviaHome << QStringList{u"playlists"_s};
        QTest::newRow("radio") << S::vuruzIrido << QStringList{u"stat_tracks"_s};
        QTest::newRow("bugs") << S::bugs
                              << QStringList{u"stat_tracks"_s, u"albums"_s, u"artists"_s,
                                     u"playlists"_s, u"videos"_s};
    }
    void sectionsFollowEachSourcesOrderAndTitles()
    {
        QFETCH(SearchService, service);
        QFETCH(QStringList, titles);
        ServiceSearchResult result;
        // All six kinds are filled for every source, so a title absent from a row shows that the
        // source leaves the kind out: the library gets playlists and videos here and shows
        // neither.
        for (K kind : {K::video, K::playlist, K::composer, K::artist, K::album, K::track})
            result.items.insert(kind, {itemOf(kind, u"x"_s), itemOf(kind, u"y"_s)});
        if (service == S::tidal || service == S::qobuz)
            result.topHit = itemOf(K::album, u"best"_s);
        const QList<ContentModule> modules = searchResultModules(service, result);
        QCOMPARE(titlesOf(modules), titles);
        for (const ContentModule &module : modules) {
            const bool tracks = module.layout == ContentModuleLayout::trackList;
            // Track sections are cut to 5 rows. The top hit is exempt even when it is laid out as
            // a track list, and other layouts have no limit.
            QCOMPARE(module.trackLimit,
                tracks && module.title != searchTopHitTitle(service) ? std::optional<int>(5)
                                                                     : std::nullopt);
        }
    }

    void aTapGoesWhereItsSourceSays_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<bool>("hasProvider");
        QTest::addColumn<SearchTapAction>("action");
        QTest::addColumn<QString>("route");
        using A = SearchTapAction;
        QTest::newRow("album of another service")
            << int(K::album) << u"QOBUZ"_s << false << true << A::openDetail << u"/qobuz/detail"_s;
        QTest::newRow("album without a source") << int(K::album) << QString() << false << false
                                                << A::openDetail << u"/content/detail"_s;
        QTest::newRow("video site playlist") << int(K::playlist) << u"ZIRUZIRUZ"_s << true << true
                                             << A::openForeignPlaylist << QString();
        QTest::newRow("own track in another case")
            << int(K::track) << u"tidal"_s << false << true << A::playNative << QString();
        // This row and the next differ in whether a provider exists: BUGS has one, so the track is
        // queued there, while XYZ has none and falls back to playing natively.
        QTest::newRow("track of another provider")
            << int(K::track) << u"BUGS"_s << false << true << A::enqueueElsewhere << QString();
        QTest::newRow("track of an unknown source")
            << int(K::track) << u"XYZ"_s << false << false << A::playNative << QString();
    }
    void aTapGoesWhereItsSourceSays()
    {
        QFETCH(int, kind);
        QFETCH(QString, source);
        QFETCH(bool, foreign);
        QFETCH(bool, hasProvider);
        QFETCH(SearchTapAction, action);
        QFETCH(QString, route);
        const SearchTap tap = searchItemTap(itemOf(ContentItemKind(kind), u"i"_s, source),
            u"tidal"_s, u"/content/detail"_s, foreign, hasProvider);
        QCOMPARE(tap.action, action);
        QCOMPARE(tap.route, route);
    }

    void theFilterPageKeepsAWorkingCopyUntilApply()
    {
        ScreenRig screen;
        std::optional<QobuzSearchFilter> applied;
        QList<int> closed;
        // Starts with a tag that the options do not have, to see that it survives the page. This
        // object is declared after screen and would be destroyed before it, which is why the page
        // is dropped by hand further down.
        QobuzSearchFilterView filter({.filter = {.tags = {u" #gone"_s}},
            .options = qobuzOptions(),
            .onApply = [&](QobuzSearchFilter chosen) { applied = chosen; },
            .close = [&](int key) { closed.append(key); }});
        QVERIFY(screen.screen.loadScreenPage(screen.screens->screenPages(),
            u"QobuzSearchFilterScreen"_s,
            {{u"filter"_s, QVariant::fromValue<QObject *>(&filter)}, {u"pageKey"_s, 7}},
            {1100, 760}));
        // The options are split by isUnique: the two that can be combined are tags, the two that
        // exclude each other are scopes. The chosen tag without an option adds no row.
        QCOMPARE(filter.tags()->count(), 2);
        QCOMPARE(filter.scopes()->count(), 2);
        filter.toggleTag(u" #hires"_s);
        // The scope goes from albums to artists, since a second pick replaces the first, and the
        // later pick of artists again clears it. The tags end as #gone and #hires.
        filter.pickScope(u" in:albums"_s);
        filter.pickScope(u" in:artists"_s);
        QmlScreenFixture::settle();
        screen.screen.grab(u"filter_page"_s);
        filter.pickScope(u" in:artists"_s);
        filter.blocToApply(7);
        // The tag no longer offered stays; the scope tapped twice is cleared.
        QCOMPARE(applied,
            std::optional<QobuzSearchFilter>(
                QobuzSearchFilter{.tags = {u" #gone"_s, u" #hires"_s}}));
        QCOMPARE(closed, QList<int>{7});
        // The page goes before the view it shows.
        screen.screen.root.reset();
        QmlScreenFixture::settle();

        QobuzSearchFilterView back({.filter = {},
            .options = qobuzOptions(),
            .onApply = [&](QobuzSearchFilter chosen) { applied = chosen; },
            .close = [&](int key) { closed.append(key); }});
        // Cleared, so a value left from the first filter cannot pass for a new one.
        applied.reset();
        back.toggleTag(u" #new"_s);
        back.blocToBack(8);
        QVERIFY(!applied);
        QCOMPARE(closed, (QList<int>{7, 8}));
    }
};

} // namespace orvia::test

using orvia::test::GlobalSearchScreenTest;
// The macro gets the bare class name, which the using above makes visible outside the namespace.
// The moc file is included at the end because the Q_OBJECT class is defined in this source and not
// in a header.
ORVIA_TEST(GlobalSearchScreenTest)

#include "global_search_screen_test.moc"

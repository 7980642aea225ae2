/*
 * Runs the search page inside a whole app made by ShownApp. Text goes in through the header's
 * controller, the page is then fetched from the shown window, and its view is read for the query,
 * the tabs and the history. Both the controller and the view hang on QML items as properties, so
 * two static helpers look them up, and the tests check the pointers before use. Answers arrive
 * later than the call that asked for them, so the checks on them sit inside settleUntil.
 */
#include "core/detach.h"
#include "core/search_history_store.h"
#include "orvia_one/features/search/bloc/global_search_bloc.h"
#include "orvia_one/features/search/bloc/global_search_service_tab_view.h"
#include "orvia_one/features/search/bloc/global_search_view.h"
#include "orvia_one/features/search/bloc/search_list_models.h"
#include "orvia_one/features/shell/bloc/pc_header_controller.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The global search in the running app: the shell header's search box opens "/global_search"
// with a tab per reachable source; a second search typed while the page is open searches in
// place; a page opened without a query shows the recent searches.
class GlobalSearchWiringTest : public QObject
{
    Q_OBJECT

    static PcHeaderController *headerOf(ShownApp &shown)
    {
        // Found by objectName, so renaming the header item in QML makes this return null. The cast
        // also gives null when the property holds some other type.
        QQuickItem *header = shown.screen->findWhere(
            [](QQuickItem *item) { return item->objectName() == u"header"_s; });
        return header
            ? qobject_cast<PcHeaderController *>(header->property("controller").value<QObject *>())
            : nullptr;
    }

    // A null page gives a null view, as does a page whose `view` property is missing or of another
    // type.
    static GlobalSearchView *viewOf(QQuickItem *page)
    {
        return page ? qobject_cast<GlobalSearchView *>(page->property("view").value<QObject *>())
                    : nullptr;
    }

private Q_SLOTS:
    void theHeaderOpensTheSearchAndSearchesInPlaceAfterwards()
    {
        ShownApp shown(u"app_search_"_s);
        QVERIFY(shown.started);
        PcHeaderController *header = headerOf(shown);
        QVERIFY(header);
        header->submitText(u"Blue"_s);
        QQuickItem *page = shown.shownPage(u"GlobalSearchScreen"_s, "globalSearchScreens");
        QVERIFY(page);
        GlobalSearchView *view = viewOf(page);
        QVERIFY(view);
        // Only the streamer's library is reachable here: its tab, counted once it answered.
        QVERIFY2(shown.rig.settleUntil([&] {
            // Settled on each try, so that new rows are laid out before they are read. The count
            // is tested before first(), which must not be called on an empty list.
            shown.screen->settle();
            return view->query() == u"Blue"_s && view->tabs()->count() >= 1
                && !view->tabs()->rows().first().countText.isEmpty();
        }),
            qPrintable(u"query %1, tabs %2, music kinds %3 loading %4"_s.arg(view->query())
                           .arg(view->tabs()->count())
                           .arg(view->bloc()->state().resultOf(SearchService::music).items.size())
                           .arg(view->bloc()->state().resultOf(SearchService::music).isLoading)));
        QCOMPARE(view->visibleTabs().first(), SearchService::music);
        QVERIFY(!shown.visibleNamed(u"searchChip_music"_s).isEmpty());
        QVERIFY(!shown.visibleNamed(u"searchResults"_s).isEmpty());
        shown.screen->grab(u"results"_s);

        // The path is the same for a reused page and for a second one pushed on top, so the key
        // taken between the two submits is what tells them apart.
        const int pageKey = shown.router().currentPage().key;
        header->submitText(u"Kind"_s);
        QVERIFY(shown.rig.settleUntil([&] { return view->query() == u"Kind"_s; }));
        QCOMPARE(shown.router().currentPage().key, pageKey);
        QCOMPARE(shown.router().path(), u"/global_search"_s);
    }

    // The search typed on home opens on home: the side navigation keeps home lit (not the
    // services entry), and back returns to the home page.
    void theSearchTypedOnHomeOpensOnHome()
    {
        ShownApp shown(u"app_search_"_s);
        QVERIFY(shown.started);
        // Home has to be the current branch before the text is submitted, as the test is about
        // which branch the page then lands on.
        shown.router().go(u"/home"_s);
        shown.screen->settle();
        PcHeaderController *header = headerOf(shown);
        QVERIFY(header);
        header->submitText(u"Blue"_s);
        QVERIFY(shown.shownPage(u"GlobalSearchScreen"_s, "globalSearchScreens"));
        QCOMPARE(shown.router().currentBranch(), int(ShellBranchIndex::Home));
        // A missing services entry counts as not lit, while a missing home entry keeps the wait
        // going.
        QVERIFY(shown.rig.settleUntil([&] {
            QQuickItem *home = shown.sideNavEntry(u"tab_home"_s);
            QQuickItem *hub = shown.sideNavEntry(u"tab_service"_s);
            return home && home->property("isSelected").toBool()
                && !(hub && hub->property("isSelected").toBool());
        }));

        shown.router().back();
        QVERIFY(shown.rig.settleUntil([&] { return shown.router().path() == u"/home"_s; }));
        QCOMPARE(shown.router().currentBranch(), int(ShellBranchIndex::Home));
    }

    void aPageWithoutAQueryShowsTheRecentSearches()
    {
        ShownApp shown(u"app_search_"_s);
        QVERIFY(shown.started);
        // The settings' search history store: the one the header and the page share.
        const SearchHistoryStore history(shown.root().preferences());
        // The write is started without being awaited, so the wait after it gives the entry time to
        // reach the store before the page opens.
        detach(history.add(u"Earlier"_s), u"test"_s);
        shown.rig.settleUntil([&] { return history.load().contains(u"Earlier"_s); });
        // Pushed through the router, as the header's way in carries a text to search for.
        shown.router().pushLocation(u"/global_search"_s, {});
        QQuickItem *page = shown.shownPage(u"GlobalSearchScreen"_s, "globalSearchScreens");
        QVERIFY(page);
        GlobalSearchView *view = viewOf(page);
        QVERIFY(view);
        // The view's own state can be read at once; the list item needs the layout to settle
        // before it counts as visible.
        QCOMPARE(view->body(), u"history"_s);
        QVERIFY(view->history()->texts().contains(u"Earlier"_s));
        QVERIFY(shown.rig.settleUntil([&] {
            shown.screen->settle();
            return !shown.visibleNamed(u"searchHistoryList"_s).isEmpty();
        }));
        shown.screen->grab(u"history"_s);
    }
};

} // namespace orvia::test

using orvia::test::GlobalSearchWiringTest;
// The moc include after this is needed because the Q_OBJECT class is defined in a source file:
// without it the class's meta-object would stay undefined at link time.
ORVIA_TEST(GlobalSearchWiringTest)
#include "global_search_wiring_test.moc"

/*
 * Drives the music branch of a running app by routing to /music, selecting tabs and categories
 * through the screen objects, and then checking both the state those objects hold and the items
 * the scene shows. The tests build a ShownApp each, so none depends on another's navigation. Lists
 * and pages load asynchronously, so results are polled for with settleUntil, and the screen is
 * settled before items are looked up by object name. Route, tab, category and loaded list come in
 * that order, because each step uses what the one before it produced.
 */
#include "orvia_one/features/content_list/bloc/content_all_sections.h"
#include "orvia_one/features/content_list/bloc/genre_detail_bloc.h"
#include "orvia_one/features/content_list/bloc/genre_detail_screen_host.h"
#include "orvia_one/features/music/bloc/music_division_root.h"
#include "orvia_one/features/music/bloc/music_home_view.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "shown_app.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The music branch in the running app: the tabs over the music home, the division tab's
// genres and the genre page they open, with its sections' view-all lists.
class MusicTabsWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The folders tab hosts the folder browser: the streamer's sources with its network row.
    void theFoldersTabShowsTheStreamersSources()
    {
        ShownApp shown(u"app_music_"_s);
        QVERIFY(shown.started);
        shown.router().go(u"/music"_s);
        MusicTabsScreen *tabs = shown.app->musicBranch()->musicTabs();
        QVERIFY(tabs);
        tabs->blocToSelectTab(MusicTabsScreen::Folder);
        // The browser alone is not enough: the wait ends only when at least one source row is
        // visible too. Settling inside the condition lets every poll look at the current scene.
        QVERIFY(shown.rig.settleUntil([&] {
            shown.screen->settle();
            return !shown.visibleNamed(u"folderBrowserScreen"_s).isEmpty()
                && !shown.visibleNamed(u"folderSourceRow"_s).isEmpty();
        }));
        shown.screen->grab(u"folders_tab"_s);
    }

    void theDivisionTabsGenresOpenTheirPage()
    {
        ShownApp shown(u"app_music_"_s);
        QVERIFY(shown.started);
        shown.router().go(u"/music"_s);
        MusicBranchRoot *branch = shown.app->musicBranch();
        QVERIFY(branch);
        MusicTabsScreen *tabs = branch->musicTabs();
        QVERIFY(tabs);
        // This compares pointers, so the tabs must hold the very view object the app hands out,
        // not an equal second one.
        QCOMPARE(tabs->home(), shown.app->musicHomeView());
        QVERIFY(shown.rig.settleUntil([&] { return tabs->home()->isLoaded(); }));
        shown.screen->settle();
        QVERIFY(shown.screen->findWhere([](QQuickItem *item) {
            return item->objectName() == u"musicTabBar"_s && item->isVisible();
        }));

        tabs->blocToSelectTab(MusicTabsScreen::Division);
        MusicDivisionRoot *division = tabs->division();
        division->blocToChangeCategory(int(MusicDivisionCategory::Genres));
        ContentAllBloc *genres = nullptr;
        // The pane may not exist yet, so the bloc is fetched again on every poll. On success
        // genres is non-null, loaded and has at least one item, which is what makes items.first()
        // valid below.
        QVERIFY(shown.rig.settleUntil([&] {
            DivisionCategoryPane *pane = division->pane(MusicDivisionCategory::Genres);
            genres = pane ? pane->bloc() : nullptr;
            return genres && genres->isLoaded() && genres->count() > 0;
        }));
        shown.screen->settle();
        shown.screen->grab(u"division_genres"_s);

        // Opening is a coroutine; waitFor blocks until it has finished, so the page lookup on the
        // next line does not run too early.
        QCoro::waitFor(division->open(genres->state().items.first(), genres));
        QQuickItem *page = shown.shownPage(u"MusicGenreDetailScreen"_s);
        QVERIFY(page);
        // The host is read from a QML property, and a value of another type would come out as
        // null, hence the check that follows.
        auto *host = page->property("host").value<GenreDetailScreenHost *>();
        QVERIFY(host);
        QCOMPARE(host->title(), genres->state().items.first().title);
        QVERIFY(shown.rig.settleUntil([&] { return !host->bloc()->isLoading(); }));
        // The local copy keeps the reference to the last section valid even if the bloc replaces
        // its state while the view-all list opens.
        const QList<ContentModule> modules = host->bloc()->state().modules;
        QVERIFY(!modules.isEmpty());
        shown.screen->settle();
        QVERIFY(shown.screen->findWhere([](QQuickItem *item) {
            return item->objectName() == u"genreSections"_s && item->isVisible();
        }));
        shown.screen->grab(u"genre_page"_s);

        // A section's view-all lists exactly its items, titled with its translated title.
        const ContentModule &last = modules.last();
        host->openViewAll(last);
        ContentAllScreenHost *list = shown.shownList();
        QVERIFY(list);
        QCOMPARE(shown.router().path(), u"/music/all"_s);
        QCOMPARE(list->bloc()->count(), int(last.items.size()));
    }

    // A genre card's hover play asks the streamer's library for the genre's tracks; a genre
    // gives none to queue, and the user is told so rather than nothing happening.
    void aGenreCardsPlayButtonSaysThereIsNothingToPlay()
    {
        ShownApp shown(u"app_music_"_s);
        QVERIFY(shown.started);
        shown.router().go(u"/music"_s);
        MusicTabsScreen *tabs = shown.app->musicBranch()->musicTabs();
        QVERIFY(tabs);
        tabs->blocToSelectTab(MusicTabsScreen::Division);
        MusicDivisionRoot *division = tabs->division();
        division->blocToChangeCategory(int(MusicDivisionCategory::Genres));
        QVERIFY(shown.rig.settleUntil([&] {
            DivisionCategoryPane *pane = division->pane(MusicDivisionCategory::Genres);
            return pane && pane->bloc() && pane->bloc()->isLoaded() && pane->bloc()->count() > 0;
        }));
        // Searches again on every call and skips placeholder cells, so a hit is a cell with real
        // content. It returns null when there is none, which lets the wait below use it as its
        // condition.
        const auto firstCell = [&]() -> QQuickItem * {
            shown.screen->settle();
            return shown.screen->findWhere([](QQuickItem *item) {
                return item->objectName() == u"albumCell"_s && item->isVisible()
                    && !item->property("placeholder").toBool();
            });
        };
        QVERIFY(shown.rig.settleUntil([&] { return firstCell() != nullptr; }));
        QQuickItem *cell = firstCell();
        // The scene point below is computed once, so a cell that was still moving would leave the
        // pointer beside the card.
        waitForStacksStill(
            cell, [&](const std::function<bool()> &done) { return shown.rig.settleUntil(done); });
        // The width is used for both axes, giving the centre of the square at the top of the cell:
        // a cell 160 wide and 220 high gives (80, 80), not (80, 110).
        const QPointF cover = cell->mapToScene(QPointF(cell->width() / 2, cell->width() / 2));
        QTest::mouseMove(&shown.screen->window, cover.toPoint());
        QQuickItem *play = nullptr;
        QVERIFY(shown.rig.settleUntil([&] {
            shown.screen->settle();
            // The search stays inside this cell, so another card's play button cannot be taken for
            // it.
            play = QmlScreenFixture::findIn(cell, [](QQuickItem *item) {
                return item->objectName() == u"cardHoverPlay"_s && item->isVisible();
            });
            return play != nullptr;
        }));
        // Read before the click so that only a newer toast ends the wait: from 3, the sequence
        // must reach at least 4. The message alone could belong to a toast that was already there.
        const int before = shown.app->toastBloc().sequence();
        const QPointF centre = play->mapToScene(QPointF(play->width() / 2, play->height() / 2));
        QTest::mouseClick(&shown.screen->window, Qt::LeftButton, {}, centre.toPoint());
        QVERIFY(shown.rig.settleUntil([&] { return shown.app->toastBloc().sequence() > before; }));
        QCOMPARE(shown.app->toastBloc().message(), qtTrId("no_playable_tracks"));
    }
};

} // namespace orvia::test

using orvia::test::MusicTabsWiringTest;
ORVIA_TEST(MusicTabsWiringTest)
#include "music_tabs_wiring_test.moc"

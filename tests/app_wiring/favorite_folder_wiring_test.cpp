#include "orvia_one/features/folder/bloc/folder_view.h"
#include "orvia_one/features/music/bloc/music_albums_root.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"
#include "orvia_one/shared/folder/favorite_folder_model.h"
#include "orvia_one/shared/folder/favorite_folder_pager.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Two album folders of the fake's library.
const QString AmberFolder = u"/storage/usb1/Music/Amber"_s;
const QString CoastlinesFolder = u"/storage/usb1/Music/Coastlines"_s;

Json shownFavorite(const QString &name, const QString &path)
{
    return Json{{"albumFavName", name.toStdString()}, {"albumFavPath", path.toStdString()}};
}

// How many requests to the streamer named the folder `folder` (the album queries of its grid).
int albumQueriesOf(const FakeStreamer &streamer, const QString &folder)
{
    const QString name = folder.section(u'/', -1);
    int count = 0;
    for (const FakeStreamerRequest &request : streamer.requests()) {
        if (request.request.path.contains(u"fav"_s))
            continue;
        if (QString::fromUtf8(request.request.body + request.request.target).contains(name))
            ++count;
    }
    return count;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The favourite folders in the running app: the folder tab's chips open the album grid of the
// music tabs for their folder, which follows the tabs' album filter, and the albums tab's chips
// select the folder of that same grid.
class FavoriteFolderWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFavouriteShowsItsAlbumGridOnTheFolderAndTheAlbumsTab()
    {
        ShownApp shown(u"app_favorite_folders_"_s, [](FakeStreamerState &state) {
            state.folderFavorites = {shownFavorite(u"Amber"_s, AmberFolder),
                shownFavorite(u"Coastlines"_s, CoastlinesFolder)};
        });
        QVERIFY(shown.started);
        const auto until = [&](const std::function<bool()> &condition) {
            return shown.rig.settleUntil([&] {
                shown.screen->settle();
                return condition();
            });
        };
        shown.router().go(u"/music"_s);
        MusicTabsScreen *tabs = shown.app->musicBranch()->musicTabs();
        QVERIFY(tabs);
        tabs->blocToSelectTab(MusicTabsScreen::Folder);
        FolderView *view = nullptr;
        QVERIFY(until([&] {
            const QList<QQuickItem *> screens = shown.visibleNamed(u"folderBrowserScreen"_s);
            view = screens.isEmpty() ? nullptr
                                     : screens.first()->property("view").value<FolderView *>();
            return view && view->favorites()->chips()->count() == 3;
        }));

        // The AmberFolder chip: the grid of that folder under the tabs' filter, with its sort bar.
        const auto chipOf = [&]() -> QQuickItem * {
            for (QQuickItem *item : shown.visibleNamed(u"folderChip"_s)) {
                if (item->property("path").toString() == AmberFolder)
                    return item;
            }
            return nullptr;
        };
        QVERIFY(clickFoundWhenStill(shown.screen->window, chipOf, until));
        QVERIFY(until([&] { return view->selectedPath() == AmberFolder; }));
        const auto shownPage = [&]() -> AlbumFolderPage * {
            const QList<QQuickItem *> pages = shown.visibleNamed(u"musicFavoriteFolderPage"_s);
            return pages.size() == 1 ? pages.first()->property("page").value<AlbumFolderPage *>()
                                     : nullptr;
        };
        QVERIFY(until([&] {
            return shownPage() && shownPage()->bloc()->isLoaded()
                && !shown.visibleNamed(u"orderButton"_s).isEmpty()
                && !shown.visibleNamed(u"favoriteAlbumsView"_s).isEmpty();
        }));
        QPointer<AlbumFolderPage> amber = shownPage();
        QCOMPARE(amber->bloc()->count(), 1);
        QCOMPARE(amber->filter().folderPath, AmberFolder);
        QVERIFY(amber->albumsPath().contains(AmberFolder));
        QVERIFY(albumQueriesOf(shown.streamer, AmberFolder) >= 1);
        QCOMPARE(view->pager()->currentIndex(), 1);
        shown.screen->grab(u"folder_tab_favorite"_s);

        // A new sort order (a new fingerprint) makes the page anew and keeps AmberFolder shown.
        QVERIFY(tabs->filterBloc()->isAscending());
        tabs->filterBloc()->blocToToggleSort();
        QVERIFY(until([&] {
            AlbumFolderPage *page = shownPage();
            return page && page != amber && !page->isAscending() && page->bloc()->isLoaded();
        }));
        AlbumFolderPage *descending = shownPage();
        QCOMPARE(descending->filter().folderPath, AmberFolder);
        QCOMPARE(view->selectedPath(), AmberFolder);
        QCOMPARE(view->pager()->currentIndex(), 1);
        for (int step = 0; step < 10; ++step) {
            shown.rig.clock.advance(200);
            shown.screen->settle();
        }
        shown.screen->grab(u"folder_tab_favorite_descending"_s);

        // The albums tab: "ALL" first; its AmberFolder chip selects the folder in the filter and
        // the albums root turns to the page the folder tab already has: no second list.
        tabs->blocToSelectTab(MusicTabsScreen::Albums);
        MusicAlbumsRoot *albums = tabs->albums();
        QVERIFY(albums && albums->favorites());
        QVERIFY(until([&] { return albums->favorites()->chips()->count() == 3; }));
        QCOMPARE(albums->favorites()->chips()->rows().at(0).label, qtTrId("ALL"));
        const int queries = albumQueriesOf(shown.streamer, AmberFolder);
        const auto albumsChip = [&]() -> QQuickItem * {
            for (QQuickItem *item : shown.visibleNamed(u"folderChip"_s)) {
                if (item->property("path").toString() == AmberFolder)
                    return item;
            }
            return nullptr;
        };
        // On a loaded machine one run in some tens lost this click before the chip saw a press
        // (the window and the chip were idle, the chip on top; the cause is not known): it is
        // made once more then. A second tap on the chosen chip changes nothing.
        const auto chosen = [&] { return tabs->filterBloc()->folderPath() == AmberFolder; };
        for (int tap = 0; tap < 2; ++tap) {
            QVERIFY(clickFoundWhenStill(shown.screen->window, albumsChip, until));
            if (until(chosen))
                break;
        }
        QVERIFY(chosen());
        QCOMPARE(albums->currentPage(), descending);
        QVERIFY(until([&] { return !shown.visibleNamed(u"albumsView"_s).isEmpty(); }));
        QCOMPARE(albumQueriesOf(shown.streamer, AmberFolder), queries);
        shown.screen->grab(u"albums_tab_favorite"_s);

        // Back to all folders on the albums tab; the folder tab keeps its own chip.
        albums->favorites()->select(QString());
        QCOMPARE(tabs->filterBloc()->folderPath(), QString());
        QCOMPARE(view->selectedPath(), AmberFolder);
    }
};

} // namespace orvia::test

using orvia::test::FavoriteFolderWiringTest;
ORVIA_TEST(FavoriteFolderWiringTest)
#include "favorite_folder_wiring_test.moc"

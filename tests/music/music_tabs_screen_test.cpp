/*
 * Loads the music branch's QML page over a fake library and checks which parts are visible as
 * tabs, categories, sign-in and view mode change. A test builds a `BranchRig`, adds cloud rows if
 * it wants them, then calls `make()` for the state holders and `show()` for the page, in that
 * order, since each step hands pointers to the next. After that it drives the state holders or
 * clicks, and waits until the page has caught up. The rig's destructor waits for open loads and
 * takes the objects down from the page inwards.
 */
#include "card_hover_rig.h"
#include "core/cover_grid_store.h"
#include "core/shell_layout_store.h"
#include "fake_music_tabs_support.h"
#include "fake_orvia_home_feed.h"
#include "music_home_rig.h"
#include "music_list_inputs.h"
#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "orvia_one/features/music/bloc/music_division_root.h"
#include "orvia_one/features/music/bloc/music_home_orvia_section.h"
#include "orvia_one/features/music/bloc/music_home_view.h"
#include "orvia_one/features/music/bloc/music_my_tab.h"
#include "orvia_one/features/music/bloc/music_recommend_root.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "orvia_one/shared/feed/orvia_home_bloc.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "ui_kit/grid_columns.h"

#include <QQuickItem>
#include <QTest>

#include <cmath>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using music_home_rig::HomeRig;

// The rows are a parameter, so they are kept in the coroutine's own frame. A capturing lambda that
// was itself a coroutine would read them from the closure, which can be gone by then.
QCoro::Task<QList<ContentModule>> shownCloudRows(QList<ContentModule> rows)
{
    co_return rows;
}

// The music branch's page over the fake streamer's library: the music home's real state
// holder, the tabs' lists made as the root makes them, the app's routes.
struct BranchRig
{
    // The default library of 150 is what the tests look for on screen, as "150" on the home and
    // "150/150" over the division's tracks.
    explicit BranchRig(FakeStreamerState state = FakeStreamerState::withGeneratedLibrary(150))
        : home(std::move(state))
    {
        // The home's state holder has to exist before the view is built, because the view takes a
        // plain pointer to it.
        home.make();
        view = std::make_unique<MusicHomeView>(MusicHomeView::Inputs{.bloc = home.bloc.get(),
            .content = &home.library.content,
            .router = &router,
            .events = &home.events,
            .clock = &home.clock});
        columns = std::make_unique<GridColumns>(CoverGridStore(*prefs));
        sections = std::make_unique<ContentSectionServices>(ContentSectionServices::Inputs{
            .gridColumns = columns.get(), .toggles = ListViewStore(*prefs)});
    }

    // The member's rows of the my tab: albums of the library as favourites.
    static QList<ContentModule> myRows()
    {
        // Ids run from "1" to "4", without a prefix like the one the cloud rows use. The playlists
        // are returned ahead of the albums although they are built second.
        ContentModule albums{.title = u"str_favorite_albums"_s};
        for (int i = 1; i <= 4; ++i) {
            albums.items.append(ContentItem{.kind = ContentItemKind::album,
                .id = QString::number(i),
                .title = u"Favourite album "_s + QString::number(i),
                .subtitle = u"Artist 0001"_s});
        }
        ContentModule playlists{.title = u"str_my_playlist"_s};
        playlists.items.append(
            ContentItem{.kind = ContentItemKind::playlist, .id = u"p1"_s, .title = u"Evening"_s});
        return {playlists, albums};
    }

    // Every list the tabs made has had its answer: nothing of theirs is still on its way to the
    // library when the rig goes.
    ~BranchRig()
    {
        // A rig whose `make()` was never called has no branch and nothing to wait for. The tabs
        // hang either directly on the branch or inside its media hub, and a hub without music
        // gives null, which counts as settled. The result of the wait is not used: after its time
        // limit the teardown goes on.
        if (branch) {
            waitFor([this] {
                MusicTabsScreen *shown = branch->musicTabs()
                    ? branch->musicTabs()
                    : (branch->mediaHub() ? branch->mediaHub()->music() : nullptr);
                return !shown || settled(*shown);
            });
        }
        // Users go before what they use. The page holds the branch, the branch holds the view and
        // the view holds the cloud section, each by plain pointer, so another order would leave
        // one of them pointing at a destroyed object.
        screen.reset();
        branch.reset();
        view.reset();
        cloud.reset();
    }

    // The home again, now with the member's cloud rows `rows`.
    void addCloud(QList<ContentModule> rows)
    {
        // Call this before `make()`. It replaces `view`, and the branch is given the pointer that
        // `view` holds at the time `make()` runs, so a later call would leave the branch with the
        // destroyed one.
        cloudLoads.primary = [rows](QString, QString) { return shownCloudRows(rows); };
        cloud = std::make_unique<MusicHomeOrviaSection>(
            MusicHomeOrviaSection::Inputs{.loads = &cloudLoads,
                .events = &home.events,
                .clock = &home.clock,
                .router = &router,
                .sections = sections.get()});
        view = std::make_unique<MusicHomeView>(MusicHomeView::Inputs{.bloc = home.bloc.get(),
            .content = &home.library.content,
            .router = &router,
            .events = &home.events,
            .clock = &home.clock,
            .cloud = cloud.get()});
    }

    // The member's recent albums, recent tracks and playlists.
    static QList<ContentModule> cloudRows()
    {
        ContentModule albums{.title = u"sec_recent_album"_s};
        for (int i = 1; i <= 5; ++i) {
            albums.items.append(ContentItem{.kind = ContentItemKind::album,
                .id = u"ra"_s + QString::number(i),
                .title = u"Recent album "_s + QString::number(i),
                .subtitle = u"Artist 0002"_s});
        }
        // The limit of 3 matches the three tracks added below, so none of them is cut off by it.
        ContentModule tracks{.title = u"sec_recent_track"_s,
            .layout = ContentModuleLayout::trackList,
            .trackLimit = 3};
        for (int i = 1; i <= 3; ++i) {
            tracks.items.append(ContentItem{.kind = ContentItemKind::track,
                .id = u"rt"_s + QString::number(i),
                .title = u"Recent track "_s + QString::number(i),
                .subtitle = u"Artist 0003"_s});
        }
        ContentModule playlists{.title = u"tidal_sec_my_playlists"_s};
        playlists.items.append(
            ContentItem{.kind = ContentItemKind::playlist, .id = u"p1"_s, .title = u"Evening"_s});
        return {albums, tracks, playlists};
    }

    // `minimized` picks between the plain tabs and the media hub, and `menus` names the hub's
    // tabs, for instance CD_PLAY alone or together with MUSIC.
    void make(bool minimized, QStringList menus = {})
    {
        // Waits until the preference is stored, because the branch reads it back through a store
        // of its own over the same preferences.
        QCoro::waitFor(ShellLayoutStore(*prefs).setMinimizeApp(minimized));
        // Nobody is signed in until the test says so.
        myFeed.signedInNow = false;
        myFeed.primary = [](QString, QString) -> QCoro::Task<QList<ContentModule>> {
            QList<ContentModule> rows = myRows();
            co_return rows;
        };
        // The tab is built when the screen asks for it, not here. It gets the same feed as row
        // source and as account, so setting `myFeed.signedInNow` before announcing a change on
        // `authChanges` signs the member in.
        tabsSupport.makeTab = [this] {
            return std::make_unique<MusicMyTab>(MusicMyTab::Inputs{.loads = &myFeed,
                .account = &myFeed,
                .authChanges = &authChanges,
                .events = &home.events,
                .clock = &home.clock,
                .router = &router,
                .sections = sections.get()});
        };
        branch = std::make_unique<MusicBranchRoot>(
            MusicBranchRoot::Inputs{.tabs = {.events = &home.events,
                                        .support = &tabsSupport,
                                        .preferences = &*prefs,
                                        .home = view.get(),
                                        .lists = listInputs(),
                                        .play = {.library = &home.library.content},
                                        .clock = &home.clock},
                .minimizeApp = [store = ShellLayoutStore(*prefs)] { return store.minimizeApp(); },
                .menuCodes = [menus] { return menus; }});
    }

    // No busy controller is passed here. Pointing `viewMode` at the rig's own holder lets a test
    // read the mode after a click on a toggle, and set it from outside the page.
    MusicAlbumsInputs listInputs()
    {
        MusicAlbumsInputs lists
            = musicListInputs(home.library, home.events, nullptr, &router, sections.get());
        lists.viewMode = &viewMode;
        return lists;
    }

    // Clicks the middle of the item in window coordinates. An item of 40 by 20 whose corner lies
    // at (300, 100) is clicked at (320, 110). The item must not be null and must lie inside the
    // window, or the click lands elsewhere.
    void click(QQuickItem *item)
    {
        QTest::mouseClick(&screen->window, Qt::LeftButton, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QmlScreenFixture::settle();
    }

    // Needs `make()` first, as the page is given the branch as a property. The fixture is stored
    // before loading starts, so when the result is null a test can still print `screen->errors`.
    QQuickItem *show()
    {
        screen = std::make_unique<QmlScreenFixture>(u"music_tabs_"_s, home.clock);
        return screen->load(u"qrc:/Orvia/Features/Music/MusicBranchPage.qml"_s,
            {{u"branchRoot"_s, QVariant::fromValue<QObject *>(branch.get())},
                {u"gridColumns"_s, QVariant::fromValue<QObject *>(columns.get())}},
            {1280, 860});
    }

    // False both for a missing item and for one that is hidden, be it by itself or through a
    // hidden parent. It says nothing about being scrolled out of view.
    [[nodiscard]] bool shows(const QString &name) const
    {
        QQuickItem *item = screen->find(name);
        return item && item->isVisible();
    }

    // Settles the page before each look, so that bindings and layouts have followed the state
    // holders by the time the condition reads them. Gives false if the condition has not come true
    // within 20 seconds.
    bool waitFor(const std::function<bool()> &condition)
    {
        return home.clock.followRealTime(
            [&] {
                QmlScreenFixture::settle();
                return condition();
            },
            20s);
    }

    // The tabs that belong directly to the branch. Tests use this after `make(false)`; with a hub
    // the tabs are reached through `mediaHub()` instead.
    [[nodiscard]] MusicTabsScreen *tabs() const { return branch->musicTabs(); }

    // A list that was never made has nothing pending and counts as settled. A loaded list that is
    // refreshing does not, since its next answer is still to come.
    static bool settled(const ContentAllBloc *list)
    {
        return !list || (list->isLoaded() && !list->state().refreshing);
    }

    // Goes through the recommend list, the album page, the four division panes and the home. Panes
    // of categories not opened yet are null and are passed over, but the home has to be there and
    // loaded.
    static bool settled(MusicTabsScreen &shown)
    {
        bool quiet = settled(shown.recommend()->bloc())
            && (!shown.albums()->currentPage() || settled(shown.albums()->currentPage()->bloc()));
        for (int category = 0; category < 4; ++category) {
            DivisionCategoryPane *pane = shown.division()->paneAt(category);
            quiet = quiet && (!pane || settled(pane->bloc()));
        }
        return quiet && shown.home() && shown.home()->isLoaded();
    }

    // Looks the pane up afresh on each pass, because the pane and its list may not exist yet when
    // the wait begins.
    bool paneLoaded(MusicDivisionCategory category)
    {
        return waitFor([&] {
            DivisionCategoryPane *pane = tabs()->division()->pane(category);
            return pane && pane->bloc() && pane->bloc()->isLoaded();
        });
    }

    // Declared first and so destroyed last: the views, lists and tabs below point into its
    // library, events and clock.
    HomeRig home;
    TempPreferences prefs;
    UrlRouter router{createAppRouteTable(), u"/music"_s, {}};
    FakeOrviaHomeFeed cloudLoads;
    std::unique_ptr<MusicHomeOrviaSection> cloud;
    std::unique_ptr<MusicHomeView> view;
    std::unique_ptr<GridColumns> columns;
    std::unique_ptr<ContentSectionServices> sections;
    // Starts as a grid, which is why the artists open on `divisionGrid` until their toggle is
    // clicked.
    ViewModeBloc viewMode{false, std::nullopt};
    TabIndexBloc authChanges;
    // The my tab's rows, for a member signed in once `myFeed.signedInNow`.
    FakeOrviaHomeFeed myFeed;
    FakeMusicTabsSupport tabsSupport;
    std::unique_ptr<MusicBranchRoot> branch;
    std::unique_ptr<QmlScreenFixture> screen;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The music branch's page: the seven tabs with their pages, and the media hub.
class MusicTabsScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHomeShowsTheCloudRowsBetweenTheCountsAndTheLibrary()
    {
        BranchRig rig;
        QVERIFY(rig.home.library.rig.started);
        rig.addCloud(BranchRig::cloudRows());
        rig.make(false);
        QVERIFY2(rig.show(), qPrintable(rig.screen->errors));
        // Loaded state alone is not enough here: the rows' items appear with a later layout, so
        // the wait also asks for the first album's title on screen.
        QVERIFY(rig.waitFor([&] {
            return rig.view->isLoaded() && rig.cloud->bloc()->isLoaded()
                && rig.screen->visibleTexts().contains(u"Recent album 1"_s);
        }));
        QVERIFY(!rig.shows(u"orviaSectionSkeleton"_s));
        const QStringList texts = rig.screen->visibleTexts();
        QVERIFY(texts.contains(u"Recent track 1"_s));
        QVERIFY(texts.contains(u"Evening"_s));
        QVERIFY(texts.contains(u"150"_s));
        QQuickItem *cloud = rig.screen->find(u"cloudSection"_s);
        QQuickItem *albums = rig.screen->find(u"albumsHeader"_s);
        QVERIFY(cloud && albums);
        QVERIFY(cloud->height() > 0);
        // Compares the top edges in window coordinates, since the two items can have different
        // parents and their own `y` values would not be comparable.
        QVERIFY(cloud->mapToScene({}).y() < albums->mapToScene({}).y());
        rig.screen->grab(u"home_cloud"_s);
    }

    // Signed out the cloud's loaders give nothing: no skeleton, no rows, no room.
    void theHomeWithoutCloudRowsGoesFromTheCountsToTheLibrary()
    {
        BranchRig rig;
        QVERIFY(rig.home.library.rig.started);
        rig.addCloud({});
        rig.make(false);
        QVERIFY2(rig.show(), qPrintable(rig.screen->errors));
        // Waits for the cloud's empty answer too. Without that, a height of zero could just mean
        // that the rows had not arrived yet.
        QVERIFY(rig.waitFor([&] { return rig.view->isLoaded() && rig.cloud->bloc()->isLoaded(); }));
        QVERIFY(!rig.shows(u"orviaSectionSkeleton"_s));
        QQuickItem *cloud = rig.screen->find(u"cloudSection"_s);
        QVERIFY(cloud);
        QCOMPARE(cloud->height(), 0.0);
        rig.screen->grab(u"home_cloud_signed_out"_s);
    }

    // A page scrolled up passes under the tab bar: the bar's pixels stay as they were.
    void aScrolledPageStaysBelowTheTabBar()
    {
        BranchRig rig;
        QVERIFY(rig.home.library.rig.started);
        rig.make(false);
        QVERIFY2(rig.show(), qPrintable(rig.screen->errors));
        QVERIFY(rig.waitFor([&] { return rig.view->isLoaded(); }));
        QQuickItem *pages = rig.screen->find(u"musicTabPages"_s);
        QQuickItem *scroll = rig.screen->find(u"musicHomeScroll"_s);
        QVERIFY(pages && scroll);
        // The rows of whole pixels above the pages: the tab bar's.
        const QRect barArea(0, 0, rig.screen->window.width(),
            int(std::floor(pages->mapToScene(QPointF(0, 0)).y())));
        // Rounding down leaves out a row of pixels that the bar shares with the pages: with the
        // pages starting at 56.5, the area is 56 rows high. A height of zero would leave no bar to
        // compare.
        QVERIFY(barArea.height() > 0);
        const QImage before = rig.screen->window.grabWindow().copy(barArea);
        // Sets the position directly instead of flicking, so no animation is running when the
        // second picture is taken.
        scroll->setProperty("contentY", 300);
        QmlScreenFixture::settle();
        const QImage after = rig.screen->window.grabWindow().copy(barArea);
        rig.screen->grab(u"home_scrolled"_s);
        QCOMPARE(after, before);
    }

    // Walks one page through the tabs in turn, so each step also checks that the part shown before
    // has been hidden.
    void theTabsOpenOnTheHomeAndTurnToTheirPages()
    {
        BranchRig rig;
        QVERIFY(rig.home.library.rig.started);
        rig.make(false);
        QVERIFY2(rig.show(), qPrintable(rig.screen->errors));
        QVERIFY(rig.shows(u"musicTabBar"_s));
        QVERIFY(rig.waitFor([&] { return rig.view->isLoaded(); }));
        QVERIFY(rig.shows(u"musicHomeTab"_s));
        QVERIFY(rig.screen->visibleTexts().contains(qtTrId("music_division")));
        QVERIFY(rig.screen->visibleTexts().contains(u"150"_s));
        rig.screen->grab(u"home"_s);

        rig.tabs()->blocToSelectTab(MusicTabsScreen::Division);
        // The division opens on its tracks without a category being chosen, so this pane loads as
        // soon as the tab is selected.
        QVERIFY(rig.paneLoaded(MusicDivisionCategory::Track));
        QmlScreenFixture::settle();
        QVERIFY(!rig.shows(u"musicHomeTab"_s));
        QVERIFY(rig.shows(u"musicDivisionTab"_s));
        QVERIFY(rig.shows(u"divisionTrackList"_s));
        QVERIFY(rig.shows(u"divisionPlayAll"_s));
        QVERIFY(
            rig.screen->visibleTexts().contains(u"150/150 "_s + qtTrId("music_division_track")));
        QVERIFY(rig.screen->visibleTexts().contains(qtTrId("music_division_genres")));
        rig.screen->grab(u"division_tracks"_s);

        rig.tabs()->division()->blocToChangeCategory(int(MusicDivisionCategory::Artists));
        QVERIFY(rig.paneLoaded(MusicDivisionCategory::Artists));
        // The pane's data being loaded does not yet mean its grid is on screen, so the grid is
        // waited for separately.
        QVERIFY(rig.waitFor([&] { return rig.shows(u"divisionGrid"_s); }));
        QVERIFY(!rig.shows(u"divisionTrackList"_s));
        rig.screen->grab(u"division_artists"_s);

        rig.tabs()->blocToSelectTab(MusicTabsScreen::Recommend);
        QVERIFY(rig.waitFor([&] {
            return rig.tabs()->recommend()->bloc()->isLoaded() && rig.shows(u"recommendGrid"_s);
        }));
        QVERIFY(rig.shows(u"reshuffleButton"_s));
        rig.screen->grab(u"recommend"_s);

        // The my tab asks a signed-out member to sign in, and shows a member's rows.
        rig.tabs()->blocToSelectTab(MusicTabsScreen::My);
        QmlScreenFixture::settle();
        QVERIFY(rig.shows(u"myTabSignIn"_s));
        rig.screen->grab(u"my_signed_out"_s);
        // The flag is set before the change is announced, because the tab asks the account when it
        // hears of the change.
        rig.myFeed.signedInNow = true;
        rig.authChanges.blocToSelectTab(1);
        QVERIFY(rig.waitFor([&] {
            return rig.tabs()->my()->bloc() && rig.tabs()->my()->bloc()->isLoaded()
                && rig.shows(u"myTabRows"_s);
        }));
        QVERIFY(!rig.shows(u"myTabSignIn"_s));
        // The list makes its sections on its next layout.
        QVERIFY(rig.waitFor(
            [&] { return rig.screen->visibleTexts().contains(u"Favourite album 1"_s); }));
        rig.screen->grab(u"my"_s);

        // A page another feature builds shows the empty state until it is handed in.
        rig.tabs()->blocToSelectTab(MusicTabsScreen::Folder);
        QmlScreenFixture::settle();
        QVERIFY(rig.shows(u"musicFolderTab"_s));
        QVERIFY(rig.screen->visibleTexts().contains(qtTrId("list_empty")));
    }

    // The division's album grid shows the cards' hover overlay, whose more button opens the
    // card's sheet.
    void theDivisionGridShowsTheHoverActions()
    {
        BranchRig rig;
        QVERIFY(rig.home.library.rig.started);
        CardHoverRig hover({.music = &rig.home.library.content});
        // Set before the branch and the page are made, so the cards find the actions when they are
        // created.
        rig.sections->setCardHoverActions(hover.hover.get());
        rig.make(false);
        QVERIFY2(rig.show(), qPrintable(rig.screen->errors));
        QVERIFY(rig.waitFor([&] { return rig.view->isLoaded(); }));
        // Answers with a bool because `QVERIFY` returns without a value and could not be used in
        // here. The caller checks the answer.
        const auto opensTheSheet = [&](const QString &gridName) {
            QQuickItem *cell = nullptr;
            if (!rig.waitFor([&] {
                    QQuickItem *grid = rig.screen->find(gridName);
                    // The cell is looked up again on each pass, and placeholders are refused: the
                    // sheet's title is later compared with the title of a real card.
                    cell = grid ? CardHoverRig::named(grid, u"albumCell"_s) : nullptr;
                    return cell && !cell->property("placeholder").toBool();
                }))
                return false;
            QQuickItem *overlay = CardHoverRig::hoverOverCover(*rig.screen, cell);
            QQuickItem *more = overlay ? CardHoverRig::named(overlay, u"cardHoverMore"_s) : nullptr;
            // A missing overlay leaves `more` null, so the test stops there and does not search
            // inside a null overlay.
            if (!more || !CardHoverRig::named(overlay, u"cardHoverPlay"_s))
                return false;
            rig.screen->grab(gridName + u"_hovered"_s);
            hover.clickOn(*rig.screen, more);
            // Both titles are read while the sheet is open. It is dismissed afterwards, whatever
            // the outcome, so that it does not stay over the page.
            const bool opened
                = hover.popup.isOpen() && hover.popup.title() == cell->property("title").toString();
            hover.popup.dismiss();
            QmlScreenFixture::settle();
            return opened;
        };

        rig.tabs()->blocToSelectTab(MusicTabsScreen::Division);
        rig.tabs()->division()->blocToChangeCategory(int(MusicDivisionCategory::Artists));
        QVERIFY(rig.paneLoaded(MusicDivisionCategory::Artists));
        QVERIFY(rig.waitFor([&] { return rig.shows(u"divisionGrid"_s); }));
        QVERIFY(opensTheSheet(u"divisionGrid"_s));
        // `hover` is declared after the rig and so is destroyed before it. The page has to go
        // first, because its cards use the hover actions.
        rig.screen.reset();
    }

    // Artists and composers follow the app-wide grid-or-rows choice, and their toggle flips it
    // for every list; the tracks stay rows.
    void theArtistsAndComposersFollowTheViewMode()
    {
        BranchRig rig;
        QVERIFY(rig.home.library.rig.started);
        rig.make(false);
        QVERIFY2(rig.show(), qPrintable(rig.screen->errors));
        QVERIFY(rig.waitFor([&] { return rig.view->isLoaded(); }));
        rig.tabs()->blocToSelectTab(MusicTabsScreen::Division);
        QVERIFY(rig.paneLoaded(MusicDivisionCategory::Track));
        // Searches inside one pane, because panes opened earlier stay and use the same item names:
        // both the artists and the composers have a `divisionGrid`. The pane's name ends in the
        // category's number, 0 for tracks, 2 for artists and 3 for composers.
        const auto shows = [&](MusicDivisionCategory category, const QString &name) {
            return rig.waitFor([&] {
                return CardHoverRig::named(
                           rig.screen->find(u"divisionPane%1"_s.arg(int(category))), name)
                    != nullptr;
            });
        };
        QVERIFY(shows(MusicDivisionCategory::Track, u"divisionTrackList"_s));
        QVERIFY(!CardHoverRig::named(rig.screen->find(u"divisionPane0"_s), u"divisionViewMode"_s));

        rig.tabs()->division()->blocToChangeCategory(int(MusicDivisionCategory::Artists));
        QVERIFY(rig.paneLoaded(MusicDivisionCategory::Artists));
        QVERIFY(shows(MusicDivisionCategory::Artists, u"divisionGrid"_s));
        QVERIFY(shows(MusicDivisionCategory::Artists, u"divisionViewMode"_s));
        rig.click(CardHoverRig::named(rig.screen->find(u"divisionPane2"_s), u"divisionViewMode"_s));
        // The click has to reach the shared holder, not just this pane: the composers below read
        // their mode from there.
        QVERIFY(rig.waitFor([&] { return rig.viewMode.isListMode(); }));
        QVERIFY(shows(MusicDivisionCategory::Artists, u"divisionRows"_s));
        QVERIFY(shows(MusicDivisionCategory::Artists, u"divisionTrackIndexBar"_s));
        QVERIFY(!CardHoverRig::named(rig.screen->find(u"divisionPane2"_s), u"divisionGrid"_s));
        rig.screen->grab(u"division_artists_rows"_s);

        // The composers, never shown before, open as rows too.
        rig.tabs()->division()->blocToChangeCategory(int(MusicDivisionCategory::Composers));
        QVERIFY(rig.paneLoaded(MusicDivisionCategory::Composers));
        QVERIFY(shows(MusicDivisionCategory::Composers, u"divisionRows"_s));

        // A mode set elsewhere (another list's toggle) turns the shown pane back to its grid.
        rig.viewMode.blocToSetViewMode(false);
        QVERIFY(shows(MusicDivisionCategory::Composers, u"divisionGrid"_s));
        QVERIFY(!CardHoverRig::named(rig.screen->find(u"divisionPane3"_s), u"divisionRows"_s));
    }

    // With a single menu code there is nothing to switch between, so the hub shows a title in
    // place of its tab bar.
    void theHubOfOneCdTabShowsItsTitle()
    {
        BranchRig rig;
        QVERIFY(rig.home.library.rig.started);
        rig.make(true, {u"CD_PLAY"_s});
        QVERIFY2(rig.show(), qPrintable(rig.screen->errors));
        QVERIFY(rig.shows(u"mediaHubTitle"_s));
        QVERIFY(!rig.shows(u"mediaHubTabBar"_s));
        QVERIFY(rig.shows(u"mediaHubCd"_s));
        QVERIFY(rig.screen->visibleTexts().contains(qtTrId("tab_cd")));
        rig.screen->grab(u"hub_cd_only"_s);
    }

    // With two codes the hub has a tab bar of its own, and the music tabs keep theirs inside it,
    // so both bars are visible together. The wait for the home is there so that the picture shows
    // loaded content.
    void theHubOfMusicAndCdShowsTheTabBar()
    {
        BranchRig rig;
        QVERIFY(rig.home.library.rig.started);
        rig.make(true, {u"CD_PLAY"_s, u"MUSIC"_s});
        QVERIFY2(rig.show(), qPrintable(rig.screen->errors));
        QVERIFY(rig.shows(u"mediaHubTabBar"_s));
        QVERIFY(rig.shows(u"musicTabBar"_s));
        QVERIFY(rig.waitFor([&] { return rig.view->isLoaded(); }));
        rig.screen->grab(u"hub_music_cd"_s);
    }
};

} // namespace orvia::test

using orvia::test::MusicTabsScreenTest;
ORVIA_TEST(MusicTabsScreenTest)

#include "music_tabs_screen_test.moc"

#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/features/content_list/bloc/content_all_screen_host.h"
#include "orvia_one/features/content_list/bloc/content_all_tap_controller.h"
#include "orvia_one/features/content_list/bloc/content_all_view_controller.h"
#include "orvia_one/features/content_list/bloc/content_list_screens.h"
#include "orvia_one/features/music/bloc/music_cloud_rows.h"
#include "orvia_one/features/music/bloc/music_home_bloc.h"
#include "orvia_one/features/music/bloc/music_home_view.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The library's view-all as the running app shows it on a connected streamer: pushed by the
// router with the albums list, or opened from the music home's recent albums; its page drawn
// in the shell with the list the app object made for it, and an album played from it
// reaching the streamer.
class ContentListScreenWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theLibraryAlbumsOpenAndPlayOnTheStreamer()
    {
        ShownApp shown(u"app_content_list_"_s);
        QVERIFY(shown.started);
        PlayerAwareGoRouter &router = shown.router();
        const UrlRouter::ScreenPage page = router.screenPage(u"ContentAllScreen"_s);
        QCOMPARE(page.file, u"qrc:/Orvia/Features/ContentList/ContentAllPage.qml"_s);

        router.go(u"/music"_s);
        const ContentAllSource albums{ContentAllViewAll{.viewAll = {.path = u"albums"_s}}};
        const auto pushing = router.push(
            u"/music/all"_s, viewAllRouteExtra(QVariant::fromValue(albums), u"albums"_s));
        QQuickItem *listPage = nullptr;
        ContentAllScreenHost *host = shown.shownList(&listPage);
        QVERIFY(host);
        QCOMPARE(host->provider().kind(), ContentProviderKind::Music);
        QCOMPARE(host->view()->body(), ContentAllViewController::Body::TogglableGrid);
        // Drawn on the list's page, not on the page under it.
        const auto onPage = [listPage](const std::function<bool(QQuickItem *)> &match) {
            return QmlScreenFixture::findIn(
                listPage, [&match](QQuickItem *item) { return item->isVisible() && match(item); });
        };
        QVERIFY(onPage([](QQuickItem *item) { return item->objectName() == u"contentAllGrid"_s; }));
        const ContentItem album = host->view()->visibleItems().first();
        QVERIFY(onPage([&album](QQuickItem *item) {
            return item->inherits("QQuickText") && item->property("text").toString() == album.title;
        }));
        shown.screen->grab(u"albums"_s);
        QVERIFY(shown.playsOnTheStreamer(host, album));
    }

    // The music branch opens on the music home; its recent albums' "view all" opens the list.
    void theMusicHomeOpensTheRecentAlbumsList()
    {
        ShownApp shown(u"app_content_list_"_s);
        QVERIFY(shown.started);
        shown.router().go(u"/music"_s);
        MusicHomeView *home = shown.app->musicHomeView();
        QVERIFY(home);
        QVERIFY(shown.rig.settleUntil(
            [&] { return home->isLoaded() && home->albums()->rowCount() > 0; }));
        shown.screen->settle();
        QVERIFY(shown.screen->findWhere([](QQuickItem *item) {
            return item->objectName() == u"musicHomeScroll"_s && item->isVisible();
        }));
        shown.screen->grab(u"music_home"_s);

        home->viewAllAlbums();
        ContentAllScreenHost *host = shown.shownList();
        QVERIFY(host);
        QCOMPARE(host->bloc()->count(), int(home->bloc()->state().albums.size()));
        QVERIFY(shown.playsOnTheStreamer(host, host->view()->visibleItems().first()));
    }

    // A cloud row's "view all" on the music home opens the member's list on the music branch:
    // the side navigation keeps the music entry lit, and back returns to the music home.
    void aCloudRowsListOpensOnTheMusicBranch()
    {
        ShownApp shown(u"app_content_list_"_s,
            ShownApp::withMenu({u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s, u"SETTING"_s}));
        QVERIFY(shown.started);
        shown.announceMenu();
        PlayerAwareGoRouter &router = shown.router();
        router.go(u"/music"_s);
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            QQuickItem *music = shown.sideNavEntry(u"tab_music"_s);
            return music && music->property("isSelected").toBool();
        }));
        const ContentModule recent{.title = u"Recently played tracks"_s,
            .viewAll = ContentViewAll{.path = u"history|"_s, .type = u"TRACK"_s}};
        openCloudRowViewAll(&router, recent, u"test.viewAll"_s);
        QVERIFY(shown.shownPage(u"ContentAllScreen"_s));
        QCOMPARE(router.path(), u"/home/all"_s);
        QCOMPARE(router.currentBranch(), int(ShellBranchIndex::Music));
        const int listKey = router.currentPage().key;
        QVERIFY(router.branchNavigator(ShellBranchIndex::Music)->contains(listKey));
        QVERIFY(shown.rig.settleUntil([&] {
            QQuickItem *music = shown.sideNavEntry(u"tab_music"_s);
            QQuickItem *home = shown.sideNavEntry(u"tab_home"_s);
            return music && home && music->property("isSelected").toBool()
                && !home->property("isSelected").toBool();
        }));

        router.back();
        QVERIFY(shown.rig.settleUntil([&] { return router.path() == u"/music"_s; }));
        QCOMPARE(router.currentBranch(), int(ShellBranchIndex::Music));
        QVERIFY(!router.branchNavigator(ShellBranchIndex::Music)->contains(listKey));
    }
};

} // namespace orvia::test

using orvia::test::ContentListScreenWiringTest;
ORVIA_TEST(ContentListScreenWiringTest)
#include "content_list_screen_wiring_test.moc"

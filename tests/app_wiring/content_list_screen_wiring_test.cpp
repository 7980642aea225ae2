#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/features/content_list/bloc/content_all_screen_host.h"
#include "orvia_one/features/content_list/bloc/content_all_tap_controller.h"
#include "orvia_one/features/content_list/bloc/content_all_view_controller.h"
#include "orvia_one/features/content_list/bloc/content_list_screens.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "qml_screen_fixture.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The library's view-all as the running app shows it on a connected streamer: the root screen
// (Main.qml) with the app object's root properties, the router pushing "/music/all" with the
// albums list, its page drawn in the shell with the list the app object made for it, and an
// album played from it reaching the streamer.
class ContentListScreenWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theLibraryAlbumsOpenAndPlayOnTheStreamer()
    {
        FakeStreamer streamer;
        streamer.state() = FakeStreamerState::withMultiDiscLibrary();
        QVERIFY(streamer.start());
        StartupRig rig;
        QVERIFY(!rig.run(rig.connectedSteps(streamer)).hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();
        QVERIFY(rig.settleUntil([&] { return root.connection().isConnected(); }));
        OrviaOneLiteApp app(rig.appInputs(&root));
        PlayerAwareGoRouter &router = app.router();
        const UrlRouter::ScreenPage page = router.screenPage(u"ContentAllScreen"_s);
        QCOMPARE(page.file, u"qrc:/Orvia/Features/ContentList/ContentAllPage.qml"_s);

        QmlScreenFixture screen(u"app_content_list_"_s, rig.clock);
        QVERIFY2(screen.load(u"Main.qml"_s, app.rootProperties(), {1200, 760}), qPrintable(screen.errors));
        // The start-up check runs out on the test clock, then the shell opens on home.
        QObject *splash = app.rootProperties().value(u"deviceCheckingSplash"_s).value<QObject *>();
        QVERIFY(splash);
        QVERIFY(rig.settleUntil([&] {
            rig.clock.advance(50);
            return splash->property("finished").toBool() && router.location() == u"/home"_s;
        }));
        router.go(u"/music"_s);
        const ContentAllSource albums{ContentAllViewAll{.viewAll = {.path = u"albums"_s}}};
        const auto pushing = router.push(u"/music/all"_s,
            viewAllRouteExtra(QVariant::fromValue(albums), u"albums"_s));
        const bool opened = rig.settleUntil([&] { return router.currentPage().screen.screen == u"ContentAllScreen"_s; });
        QVERIFY2(opened, qPrintable(router.location() + u" "_s + router.currentPage().screen.screen + u" "_s + QString::number(router.currentBranch())));
        screen.settle();
        // The page the shell's stack made for the route, on show.
        QQuickItem *shown = screen.findWhere([](QQuickItem *item) {
            return item->property("screen").toString() == u"ContentAllScreen"_s
                && item->property("contentListScreens").isValid() && item->isVisible();
        });
        QVERIFY(shown);
        QCOMPARE(shown->property("pageKey").toInt(), router.currentPage().key);
        auto *host = shown->property("host").value<ContentAllScreenHost *>();
        QVERIFY(host);
        QCOMPARE(host->provider().kind(), ContentProviderKind::Music);
        QVERIFY(rig.settleUntil([&] { return host->bloc()->isLoaded() && host->bloc()->count() > 0; }));
        QCOMPARE(host->view()->body(), ContentAllViewController::Body::TogglableGrid);
        screen.settle();
        // Drawn on the list's page, not on the albums tab under it.
        const auto onPage = [shown](const std::function<bool(QQuickItem *)> &match) {
            return QmlScreenFixture::findIn(shown, [&match](QQuickItem *item) { return item->isVisible() && match(item); });
        };
        QVERIFY(onPage([](QQuickItem *item) { return item->objectName() == u"contentAllGrid"_s; }));
        const ContentItem album = host->view()->visibleItems().first();
        QVERIFY(onPage([&album](QQuickItem *item) {
            return item->inherits("QQuickText") && item->property("text").toString() == album.title;
        }));
        screen.grab(u"albums"_s);

        // The play button over the album's cover.
        const auto sent = streamer.requestsTo(u"/music_song"_s).size();
        QCoro::Task<> playing = host->taps()->playItem(album);
        QVERIFY(rig.settleUntil([&] { return streamer.requestsTo(u"/music_song"_s).size() > sent; }));
        QCoro::waitFor(std::move(playing));
        const std::optional<Json> body = streamer.requestsTo(u"/music_song"_s).last().json();
        QVERIFY(body && body->contains("music"));
        QVERIFY(!(*body)["music"].empty());
    }
};

} // namespace orvia::test

using orvia::test::ContentListScreenWiringTest;
ORVIA_TEST(ContentListScreenWiringTest)
#include "content_list_screen_wiring_test.moc"

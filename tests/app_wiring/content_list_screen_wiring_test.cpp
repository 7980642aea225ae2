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

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The library's view-all as the app opens it on a connected streamer: "/music/all" with the
// albums list, its page drawn from the app's own QML with the list the app object made for it,
// and an album played from it reaching the streamer.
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
        // The connected start opens on home first.
        QVERIFY(rig.settleUntil([&] { return router.location() == u"/home"_s; }));
        router.go(u"/music"_s);
        const ContentAllSource albums{ContentAllViewAll{.viewAll = {.path = u"albums"_s}}};
        const auto pushing = router.push(u"/music/all"_s,
            viewAllRouteExtra(QVariant::fromValue(albums), u"albums"_s));
        const bool opened = rig.settleUntil([&] { return router.currentPage().screen.screen == u"ContentAllScreen"_s; });
        QVERIFY2(opened, qPrintable(router.location() + u" "_s + router.currentPage().screen.screen + u" "_s + QString::number(router.currentBranch())));
        const int pageKey = router.currentPage().key;
        const UrlRouter::ScreenPage page = router.screenPage(u"ContentAllScreen"_s);
        QCOMPARE(page.file, u"qrc:/Orvia/Features/ContentList/ContentAllPage.qml"_s);

        QmlScreenFixture screen(u"app_content_list_"_s, rig.clock);
        QQuickItem *shown = screen.loadScreenPage({{u"ContentAllScreen"_s, page}}, u"ContentAllScreen"_s,
            {{u"pageKey"_s, pageKey}}, {1200, 760});
        QVERIFY2(shown, qPrintable(screen.errors));
        auto *host = shown->property("host").value<ContentAllScreenHost *>();
        QVERIFY(host);
        QCOMPARE(host->provider().kind(), ContentProviderKind::Music);
        QVERIFY(rig.settleUntil([&] { return host->bloc()->isLoaded() && host->bloc()->count() > 0; }));
        QCOMPARE(host->view()->body(), ContentAllViewController::Body::TogglableGrid);
        screen.settle();
        QVERIFY(screen.find(u"contentAllGrid"_s));
        const ContentItem album = host->view()->visibleItems().first();
        QVERIFY(screen.visibleTexts().contains(album.title));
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

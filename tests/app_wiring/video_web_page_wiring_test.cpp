#include "fakes/fake_cloud.h"
#include "fakes/fake_video_web_app.h"
#include "fakes/test_ca.h"
#include "member_cloud_rig.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_screen.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_surface.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/web_view/webview_controller.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "web_engine_run.h"
#include "window_clicks.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A playlist of the video service that the cloud does not hold, as a cloud row lists it.
ContentItem foreignPlaylist()
{
    return ContentItem{.kind = ContentItemKind::playlist,
        .id = u"pl-1"_s,
        .title = u"Quiet Pieces"_s,
        .raw = Json{{"isOrvia", false}, {"type", "YOUTUBE"}, {"clientKey", "pl-1"}}};
}

// The video web app's page the window shows now; null when none.
ZiruzIruzWebScreen *shownWebScreen(ShownApp &shown)
{
    for (QQuickItem *item : shown.visibleNamed(u"webTopBar"_s)) {
        for (QQuickItem *page = item->parentItem(); page; page = page->parentItem()) {
            if (auto *screen = page->property("page").value<ZiruzIruzWebScreen *>())
                return screen;
        }
    }
    return nullptr;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The video web app in the running app, through its page in the web engine: a video-service
// playlist the cloud does not hold opens the app's playlist page, signed in as the member; a
// video tapped there plays on the streamer; back steps through the page's history, then
// closes the page.
class VideoWebPageWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aForeignPlaylistOpensThePagePlaysAndStepsBack()
    {
        const TestCa &ca = webEngineCa();
        FakeCloud cloud{&ca};
        QVERIFY(cloud.start());
        const FakeCloud::Account &mina
            = cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        FakeVideoWebApp web{ca};
        QVERIFY(web.listen());
        const Env env
            = Env(BuildType::Production, cloud.origin()).withZiruzIruzWebOrigin(web.origin());
        ShownApp shown(u"wired_video_web_"_s,
            ShownApp::withMenu({u"MUSIC"_s, u"ZIRUZIRUZ"_s, u"SETTING"_s}),
            member_cloud_rig::overCloud(cloud, env));
        QVERIFY(shown.started);
        shown.screen->engine.addImportPath(QStringLiteral(ORVIA_APP_QML_FOLDER));
        QVERIFY(
            QCoro::waitFor(shown.root().authBloc().blocToLogin(mina.email, u"pw-Mina-1"_s)).data);
        const auto until = [&](const std::function<bool()> &done) {
            return shown.rig.settleUntil(
                [&] {
                    shown.rig.clock.advance(50);
                    QmlScreenFixture::settle();
                    return done();
                },
                30s);
        };
        const auto readyHost = [&]() -> ZiruzIruzWebHost * {
            ZiruzIruzWebScreen *screen = shownWebScreen(shown);
            ZiruzIruzWebSurface *surface = screen ? screen->surface() : nullptr;
            return surface && surface->isReady() ? surface->host() : nullptr;
        };
        const auto run = [&](const QString &script) {
            ZiruzIruzWebHost *host = readyHost();
            return host ? QCoro::waitFor(host->controller()->executeScript(script)) : QVariant();
        };
        const auto heading = [&] {
            return run(
                u"document.querySelector('h1') ? document.querySelector('h1').textContent : ''"_s)
                .toString();
        };

        // What a tap on the playlist's card does.
        QCoro::waitFor(shown.root().contentNavigator().navigateToDetail(
            NavigationContext{.router = &shown.router(), .navigator = {}}, foreignPlaylist(),
            u"ZIRUZIRUZ"_s));
        QVERIFY(until([&] { return shown.router().path() == u"/orvia_tube/web"_s; }));
        QVERIFY(until([&] { return heading() == u"Quiet Pieces"_s; }));
        const auto playlistAsked = [&] {
            for (const TestHttpRequest &request : web.server().requests()) {
                if (request.path == u"/pc/v2/plst/detail"_s)
                    return request.query.queryItemValue(u"plstId"_s) == u"pl-1"_s;
            }
            return false;
        };
        QVERIFY(playlistAsked());
        QVERIFY(until([&] {
            return run(u"document.getElementById('member').textContent"_s).toString()
                == u"Signed in as "_s + shown.root().authBloc().memberId();
        }));
        shown.screen->grab(u"playlist_page"_s);

        // A tapped video goes to the streamer's video queue.
        (void)run(u"document.getElementById('video-1').click()"_s);
        QVERIFY(until([&] { return !shown.streamer.requestsTo(u"/youtubePlay"_s).isEmpty(); }));
        const Json queued
            = shown.streamer.requestsTo(u"/youtubePlay"_s).first().json().value_or(Json());
        QVERIFY2(QString::fromStdString(queued.dump()).contains(u"vidLullaby2"_s),
            queued.dump().c_str());

        // Back goes through the page's history first, then closes the page. The link is
        // clicked as the user clicks it: the engine's back skips an entry that a page left
        // without the user's click.
        QQuickItem *view = shown.visibleNamed(u"rt-webview"_s).value(0);
        QVERIFY(view);
        const QJsonObject link = QJsonDocument::fromJson(
            run(u"JSON.stringify(document.getElementById('explore-link').getBoundingClientRect())"_s)
                .toString()
                .toUtf8())
                                     .object();
        const qreal zoom = view->property("zoomFactor").toReal();
        const QPointF at(
            (link.value(u"left"_s).toDouble() + link.value(u"width"_s).toDouble() / 2) * zoom,
            (link.value(u"top"_s).toDouble() + link.value(u"height"_s).toDouble() / 2) * zoom);
        // The page's stack takes no click while its push still runs.
        waitForStacksStill(view, until);
        QTest::mouseClick(
            &shown.screen->window, Qt::LeftButton, {}, view->mapToScene(at).toPoint());
        QVERIFY2(until([&] { return heading() == u"Explore"_s && readyHost()->canGoBack(); }),
            qPrintable(u"shows \"%1\" at %2"_s.arg(heading(), shown.router().location())));
        const auto pressBack = [&] {
            return clickFoundWhenStill(
                shown.screen->window,
                [&] {
                    const QList<QQuickItem *> found = shown.visibleNamed(u"webBack"_s);
                    return found.isEmpty() ? nullptr : found.first();
                },
                [&](const auto &condition) { return shown.rig.settleUntil(condition); });
        };
        QVERIFY(pressBack());
        QVERIFY2(until([&] { return heading() == u"Quiet Pieces"_s; }),
            qPrintable(shown.router().path() + u" "_s + heading()));
        QCOMPARE(shown.router().path(), u"/orvia_tube/web"_s);
        QVERIFY(pressBack());
        QVERIFY(until([&] { return shown.router().path() != u"/orvia_tube/web"_s; }));
    }
};

namespace {
namespace ORVIA_UNIT {

// Registered for the web engine's run only, as the classical-music page's test.
[[maybe_unused]] const bool s_registered = isWebEngineRun()
    && (registeredTests().push_back({"VideoWebPageWiringTest",
            [] { return std::unique_ptr<QObject>(new VideoWebPageWiringTest); }}),
        true);

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::test

#include "video_web_page_wiring_test.moc"

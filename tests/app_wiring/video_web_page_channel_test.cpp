#include "fakes/fake_video_proxy.h"
#include "fakes/fake_video_web_app.h"
#include "member_cloud_rig.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_page.h"
#include "qml_screen_fixture.h"
#include "services/dio_services.h"
#include "test_registry.h"
#include "web_engine_run.h"
#include "window_clicks.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The running app over the fake cloud, with Mina signed in, who chose a genre and subscribed
// to the fake video proxy's channel, the video site at that proxy and the video web app's
// pages (the screen's web tabs) at the fake web app; its main window shown, with the web view's
// QML module.
struct ChannelApp
{
    ChannelApp()
    {
        if (!w.started || !proxy.start() || !web.listen())
            return;
        w.env = w.env.withZiruzIruzWebOrigin(web.origin());
        w.cloud.genrePreference() = {w.cloud.videoGenres().at(0).value("genreId", qint64(0))};
        w.cloud.subscribedChannels() = {QString::fromLatin1(FakeVideoProxy::ChannelId)};
        w.streamerHolds(member_cloud_rig::Holder::Mina);
        if (!w.run(member_cloud_rig::Holder::Mina)
            || !w.until([&] { return w.auth().isAuthenticated(); }))
            return;
        w.root().services().newpipe.setBases({.proxy = proxy.origin() + u"/newpipe/v1"_s,
            .web = proxy.origin() + u"/pc"_s,
            .watch = u"https://www.youtube.com"_s});
        app = std::make_unique<OrviaOneLiteApp>(w.rig.appInputs(&w.root()));
        screen = std::make_unique<QmlScreenFixture>(u"wired_video_channel_"_s, w.rig.clock);
        screen->engine.addImportPath(QStringLiteral(ORVIA_APP_QML_FOLDER));
        if (!screen->load(u"Main.qml"_s, app->rootProperties(), {1200, 760}))
            return;
        QObject *splash = app->rootProperties().value(u"deviceCheckingSplash"_s).value<QObject *>();
        started = splash && until([&] { return splash->property("finished").toBool(); });
    }

    // Real time for the sockets; the fake clock moves on no faster than real time, so the
    // streamer's health reads keep their real limits while the app's requests are under way.
    bool until(const std::function<bool()> &done)
    {
        QElapsedTimer sinceStep;
        sinceStep.start();
        return w.until([&] {
            if (sinceStep.elapsed() >= ClockStep) {
                w.rig.clock.advance(ClockStep);
                sinceStep.restart();
            }
            QmlScreenFixture::settle();
            return done();
        });
    }
    static constexpr qint64 ClockStep = 50;

    // The item named `name` the window draws now; null when none.
    [[nodiscard]] QQuickItem *shown(const QString &name) const
    {
        return QmlScreenFixture::findShownIn(screen->window.contentItem(), name);
    }

    // The visible tab of the video screen's tab bar read as `label`.
    [[nodiscard]] QQuickItem *tab(const QString &label) const
    {
        QQuickItem *bar = shown(u"ziruzIruzTabBar"_s);
        return bar ? QmlScreenFixture::findIn(bar,
                   [&](QQuickItem *item) {
                       return item->isVisible() && item->inherits("QQuickTabButton")
                           && item->property("modelData").toString() == label;
                   })
                   : nullptr;
    }

    member_cloud_rig::WiredRig w;
    FakeVideoProxy proxy{&w.ca};
    FakeVideoWebApp web{w.ca};
    // After the fakes and the rig: the window and the app object go first.
    std::unique_ptr<OrviaOneLiteApp> app;
    std::unique_ptr<QmlScreenFixture> screen;
    bool started = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The video site's channel page as a user reaches it in the running app: the video screen's
// Subscriptions tab lists the member's channel, and a click on its row opens the channel's page
// with its name, Subscribe, Play all, Shuffle and its videos.
class VideoChannelWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSubscriptionsRowOpensTheChannelPage()
    {
        ChannelApp a;
        QVERIFY(a.started);
        a.app->router().go(u"/orvia_tube"_s);
        QVERIFY(a.until([&] { return a.shown(u"ziruzIruzShell"_s) != nullptr; }));
        QQuickWindow &window = a.screen->window;
        const auto until = [&](const std::function<bool()> &done) { return a.until(done); };
        QVERIFY(clickFoundWhenStill(
            window, [&] { return a.tab(u"orvia_tube_subscribe_title"_s); }, until));
        // The channel's row: the list's delegate holding its Unsubscribe, clicked in its middle,
        // beside the button.
        const auto row = [&]() -> QQuickItem * {
            QQuickItem *list = a.shown(u"subscribeList"_s);
            QQuickItem *button
                = list ? QmlScreenFixture::findShownIn(list, u"unsubscribe"_s) : nullptr;
            return button ? button->parentItem() : nullptr;
        };
        QVERIFY2(a.until([&] { return row() != nullptr; }),
            qPrintable(a.screen->visibleTexts().join(u", "_s)));
        a.screen->grab(u"subscriptions"_s);
        QVERIFY(clickFoundWhenStill(window, row, until));

        QVERIFY(a.until([&] { return a.app->router().location() == u"/orvia_tube/channel"_s; }));
        QCOMPARE(a.app->router().currentPage().state.extra.toString(),
            QString::fromLatin1(FakeVideoProxy::ChannelId));
        QVERIFY(a.until([&] {
            return a.shown(u"channelName"_s) && a.shown(u"channelSubscribe"_s)
                && a.shown(u"channelPlayAll"_s) && a.shown(u"channelShuffle"_s)
                && a.shown(u"channelVideo"_s);
        }));
        const QStringList texts = a.screen->visibleTexts();
        QVERIFY2(texts.contains(a.shown(u"channelName"_s)->property("text").toString())
                && !a.shown(u"channelName"_s)->property("text").toString().isEmpty(),
            qPrintable(texts.join(u", "_s)));
        QVERIFY2(texts.contains(u"orvia_tube_unsubscribe"_s), qPrintable(texts.join(u", "_s)));
        waitForStacksStill(a.shown(u"channelName"_s), until);
        a.screen->grab(u"channel"_s);
    }
};

namespace {
namespace ORVIA_UNIT {

// Registered for the web engine's run only, as the other whole-app tests of the web tabs.
[[maybe_unused]] const bool s_registered = isWebEngineRun()
    && (registeredTests().push_back({"VideoChannelWiringTest",
            [] { return std::unique_ptr<QObject>(new VideoChannelWiringTest); }}),
        true);

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::test

#include "video_web_page_channel_test.moc"

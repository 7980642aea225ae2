#include "app_wiring/fake_tidal_rig.h"
#include "app_wiring/member_cloud_rig.h"
#include "app_wiring/shown_app.h"
#include "core/shell_layout_store.h"
#include "engine/channel_hub.h"
#include "engine/method_channel.h"
#include "fakes/fake_qobuz.h"
#include "fakes/fake_streamer.h"
#include "fakes/fake_tidal.h"
#include "fakes/fake_video_proxy.h"
#include "fakes/test_ca.h"
#include "models/content_item.h"
#include "models/qobuz_user.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/detail/bloc/detail_bloc.h"
#include "orvia_one/features/detail/bloc/detail_items_model.h"
#include "orvia_one/features/detail/bloc/detail_screen.h"
#include "orvia_one/features/detail/bloc/detail_view_base.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "route_extra_fields.h"
#include "services/dio_services.h"
#include "services/http/device_security_context.h"
#include "services/qobuz/qobuz_services.h"
#include "services/tidal/tidal_services.h"
#include "sources/tidal/tidal_login.h"
#include "startup/startup_rig.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QUrlQuery>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The runner's end of the deep-link channel, which hands the app object links; the app
// object takes `messenger()` as its own.
struct LinkRunner
{
    LinkRunner() : deepLinks(hub.runnerEnd(), u"orvia/deep_link"_s)
    {
        deepLinks.setMethodCallHandler(
            [](const engine::MethodCall &call, const engine::MethodResponder &responder) {
                if (call.method == u"getInitialLink"_s)
                    responder.success(QVariant());
                else
                    responder.notImplemented();
            });
    }

    void send(const QString &link) { deepLinks.invokeMethod(u"onLink"_s, link); }
    engine::Messenger *messenger() { return &hub.appEnd(); }

    engine::ChannelHub hub;
    engine::MethodChannel deepLinks;
};

// The app object with the runner's end of the deep-link channel.
struct LinkedApp : LinkRunner
{
    LinkedApp(StartupRig &rig, AppDependencies &root)
    {
        OrviaOneLiteApp::Inputs inputs = rig.appInputs(&root);
        inputs.messenger = messenger();
        app = std::make_unique<OrviaOneLiteApp>(inputs);
        rig.clock.settle();
    }

    PlayerAwareGoRouter &router() const { return app->router(); }

    std::unique_ptr<OrviaOneLiteApp> app;
};

// The shown app (the root screen in its window) on a streamer holding the fake Tidal's and the
// fake Qobuz's logins, the app's addresses of both at the fakes, taking links from the runner.
// Qobuz holds the album "qa1", "Amber Hours", with three tracks.
struct ShownLinkedApp
{
    ShownLinkedApp()
    {
        if (!service.started || !qobuz.start())
            return;
        qobuz.setClient(u"qobuz-client"_s, u"qobuz-secret"_s, {});
        qobuz.addMember(12, u"mina@example.invalid"_s, u"code-1"_s).token = u"qobuz-token"_s;
        qobuz.addCatalogue(Json{{"albums",
            {{"qa1",
                {{"fields", {{"title", "Amber Hours"}, {"tracks_count", 3}}},
                    {"tracks",
                        Json::array({Json{{"id", 9101}, {"title", "Amber"}},
                            Json{{"id", 9102}, {"title", "Resin"}},
                            Json{{"id", 9103}, {"title", "Sunset Road"}}})}}}}}});
        shown.emplace(
            u"share_link_"_s,
            [this](FakeStreamerState &state) {
                service.signInOn(state);
                const QobuzUser member{.authToken = u"qobuz-token"_s,
                    .refreshToken = u"qobuz-refresh"_s,
                    .userId = u"12"_s};
                state.serviceSessions.insert(
                    u"qobuz"_s, Json{{"QOBUZ_LoginUserItem", member.toLoginUserItem()}});
            },
            [this](AppStartUp::Steps &steps, const FakeStreamer &streamer) {
                service.trust(steps, streamer);
            },
            [this](AppDependencies &root, OrviaOneLiteApp::Inputs &inputs) {
                service.pointAt(root);
                configureQobuzServices(root.services(),
                    {.api = qobuz.apiBase(),
                        .redirectUri = {},
                        .clientId = u"qobuz-client"_s,
                        .clientSecret = u"qobuz-secret"_s});
                inputs.messenger = links.messenger();
            });
        started = shown->started && shown->rig.settleUntil([this] {
            return shown->root().tidalLogin().currentUser().has_value();
        });
    }

    // The detail page on top once the shell shows it and its page has loaded.
    DetailScreen *shownDetail()
    {
        QQuickItem *page = shown->shownPage(u"DetailScreen"_s, "detailScreens");
        auto *detail = page ? page->property("detail").value<DetailScreen *>() : nullptr;
        if (!detail || !shown->rig.settleUntil([&] {
                return detail->bloc()->isLoaded() && detail->bloc()->isDone();
            }))
            return nullptr;
        shown->screen->settle();
        return detail;
    }

    TestCa ca;
    FakeTidalService service{ca};
    FakeQobuz qobuz{&ca};
    LinkRunner links;
    std::optional<ShownApp> shown;
    bool started = false;
};

using TidalLinkRig = FakeTidalRig;

// The start-up over the fake cloud with Mina signed in (the video service's account) and the
// fake video proxy for the video site.
struct VideoLinkRig
{
    VideoLinkRig()
    {
        if (!w.started || !proxy.start())
            return;
        w.streamerHolds(member_cloud_rig::Holder::Mina);
        if (!w.run(member_cloud_rig::Holder::Mina))
            return;
        w.root().services().newpipe.setBases({.proxy = proxy.origin() + u"/newpipe/v1"_s,
            .web = proxy.origin() + u"/pc"_s,
            .watch = u"https://www.youtube.com"_s});
        linked = std::make_unique<LinkedApp>(w.rig, w.root());
        started = w.auth().isAuthenticated();
    }

    // The link's own waits run on the fake clock; once the video site is asked only real
    // sockets are left, and a clock running on would time the streamer's health probes out.
    // Until then the clock runs no faster than real time: moved 100 ms on every turn of the
    // event loop, as it once was, it ran many times faster while the app's real requests were
    // under way, and on a loaded machine passed the streamer's health read limit (5 s) while
    // that read was still on its socket; the app went to "/device_error". At real speed a
    // read times out only when it really took that long.
    bool until(const std::function<bool()> &done)
    {
        QElapsedTimer sinceStep;
        sinceStep.start();
        return w.until([&] {
            if (proxy.requests().isEmpty() && sinceStep.elapsed() >= ClockStep) {
                w.rig.clock.advance(ClockStep);
                sinceStep.restart();
            }
            return done();
        });
    }
    static constexpr qint64 ClockStep = 100;

    member_cloud_rig::WiredRig w;
    FakeVideoProxy proxy{&w.ca};
    // After the fakes and the rig: the app object goes first.
    std::unique_ptr<LinkedApp> linked;
    bool started = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A shared link as the app object takes it in from the runner: read, loaded from the service
// the root built and opened on that service's detail route.
class ShareLinkWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTidalAlbumLinkOpensTheTidalDetailPage()
    {
        TidalLinkRig t(true);
        QVERIFY(t.started);
        LinkedApp linked(t.rig, t.root());
        PlayerAwareGoRouter &router = linked.router();

        linked.send(u"orviaone://open?param=TIDAL/ALBUM/77"_s);
        const bool opened = t.until([&] { return router.location() == u"/content/detail"_s; });
        QVERIFY2(opened, qPrintable(router.location()));
        const ScreenBuild &screen = router.currentPage().screen;
        QCOMPARE(screen.screen, u"DetailScreen"_s);
        QCOMPARE(screen.arguments.value(u"provider"_s).toString(), u"tidal"_s);
        const ContentItem item = screen.arguments.value(u"item"_s).value<ContentItem>();
        QCOMPARE(item.kind, ContentItemKind::album);
        QCOMPARE(item.id, u"77"_s);
        QCOMPARE(item.title, u"Blue Train"_s);
        QVERIFY(!t.tidal.requestsTo(u"/v1/albums/77"_s).isEmpty());
    }

    // The sign-in guard reads the streamer's Tidal login again, finds none, says so and lets
    // nothing open.
    void aLinkOfASignedOutServiceOpensNothing()
    {
        TidalLinkRig t(false);
        QVERIFY(t.started);
        LinkedApp linked(t.rig, t.root());
        PlayerAwareGoRouter &router = linked.router();
        const QString before = router.location();
        const int toasts = linked.app->toastBloc().sequence();

        linked.send(u"orviaone://open?param=TIDAL/ALBUM/77"_s);
        QVERIFY(t.until([&] { return linked.app->toastBloc().sequence() > toasts; }));
        QVERIFY(linked.app->toastBloc().message().contains(u"service_account_status_error"_s));
        // The guard's answer ends the routing: nothing is left to open later.
        t.rig.clock.advance(1000);
        QCoreApplication::processEvents();
        QCOMPARE(router.location(), before);
        QVERIFY(t.tidal.requestsTo(u"/v1/albums/77"_s).isEmpty());
    }

    // Minimize mode: the album page goes onto the Tidal branch, which the shell shows and
    // announces, its root below the page.
    void inMinimizeModeALinkOpensOnItsServicesBranch()
    {
        TidalLinkRig t(true);
        QVERIFY(t.started);
        LinkedApp linked(t.rig, t.root());
        PlayerAwareGoRouter &router = linked.router();
        QVERIFY(QCoro::waitFor(ShellLayoutStore(t.root().preferences()).setMinimizeApp(true)));
        QList<int> announced;
        const EventSubscription tabs
            = t.rig.serviceLocator.get<EventController>().subscribe<BottomTabChangedEvent>(
                [&announced](
                    const BottomTabChangedEvent &event) { announced.append(event.index); });

        linked.send(u"orviaone://open?param=TIDAL/ALBUM/77"_s);
        QVERIFY2(t.until([&] { return router.path() == u"/content/detail"_s; }),
            qPrintable(router.location()));
        QCOMPARE(router.currentBranch(), 3);
        QCOMPARE(linked.app->currentBranchTracker().index(), 3);
        QCOMPARE(announced, QList<int>{3});
        PageStackNavigator *tidal = router.branchNavigator(3);
        QCOMPARE(tidal->depth(), 2);
        QCOMPARE(tidal->pages().first().route, u"/tidal"_s);
        const ContentItem item = router.currentPage().state.extra.value<ContentItem>();
        QCOMPARE(item.title, u"Blue Train"_s);
    }

    // In the shown app an album's or playlist's page shows its title and lists its tracks, as
    // the service has them.
    void aLinkShowsItsPageWithItsTracks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("tracks");
        QTest::addColumn<QString>("title");

        const auto numbered = [](int count) {
            QStringList titles;
            for (int n = 0; n < count; ++n)
                titles.append(u"Track "_s + QString::number(n));
            return titles;
        };
        QTest::addRow("tidal album") << u"orviaone://open?param=TIDAL/ALBUM/77"_s
                                     << u"/content/detail"_s << numbered(5) << u"Blue Train"_s;
        QTest::addRow("tidal playlist")
            << u"orviaone://open?param=TIDAL/PLAYLIST/pl-harbour"_s << u"/content/detail"_s
            << numbered(3) << u"Harbour Nights"_s;
        QTest::addRow("qobuz album")
            << u"orviaone://open?param=QOBUZ/ALBUM/qa1"_s << u"/qobuz/detail"_s
            << QStringList{u"Amber"_s, u"Resin"_s, u"Sunset Road"_s} << u"Amber Hours"_s;
    }

    void aLinkShowsItsPageWithItsTracks()
    {
        QFETCH(QString, link);
        QFETCH(QString, location);
        QFETCH(QStringList, tracks);
        QFETCH(QString, title);

        ShownLinkedApp app;
        QVERIFY(app.started);
        app.service.tidal.addPlaylist(u"pl-harbour"_s, u"Harbour Nights"_s, 3, u"playlists"_s);
        ShownApp &shown = *app.shown;
        app.links.send(link);
        // The sign-in guard's and the push's waits run on the test clock.
        QVERIFY2(shown.rig.settleUntil([&] {
            shown.rig.clock.advance(50);
            return shown.router().location() == location;
        }),
            qPrintable(shown.router().location()));
        DetailScreen *detail = app.shownDetail();
        QVERIFY(detail);
        DetailItemsModel &rows = *detail->base()->items();
        QStringList titles;
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (const std::optional<DetailItemsModel::Tap> tap = rows.tapAt(row))
                titles.append(tap->item.title);
        }
        QCOMPARE(titles, tracks);
        const QStringList texts = shown.screen->visibleTexts();
        QVERIFY2(texts.contains(title), qPrintable(texts.join(u" | "_s)));
        QVERIFY2(texts.contains(tracks.first()), qPrintable(texts.join(u" | "_s)));
        shown.screen->grab(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    }

    // A playlist of the video site lists its videos as the proxy has them.
    void aVideoSitePlaylistLinkListsItsVideos()
    {
        VideoLinkRig v;
        QVERIFY(v.started);
        PlayerAwareGoRouter &router = v.linked->router();
        v.proxy.answerJson("GET", u"/newpipe/v1/playlist"_s, 200,
            Json{{"tracks",
                Json::array({Json{{"clientKey", "aaaaaaaaaa1"}, {"title", "First"}},
                    Json{{"clientKey", "bbbbbbbbbb2"}, {"title", "Second"}}})}});
        v.linked->send(u"https://www.youtube.com/playlist?list=PLabc"_s);
        QVERIFY2(v.until([&] { return router.location() == u"/orvia_tube/my/all"_s; }),
            qPrintable(router.location()));
        const QList<TestHttpRequest> asked = v.proxy.requestsTo(u"/newpipe/v1/playlist"_s);
        QCOMPARE(asked.size(), 1);
        const QUrl playlist(
            asked.first().query.queryItemValue(u"playlistUrl"_s, QUrl::FullyDecoded));
        QCOMPARE(playlist.host(), u"www.youtube.com"_s);
        QCOMPARE(playlist.path(), u"/playlist"_s);
        QCOMPARE(QUrlQuery(playlist).queryItemValue(u"list"_s), u"PLabc"_s);
        QCOMPARE(QUrlQuery(playlist).queryItemValue(u"index"_s), u"1"_s);
        const QVariantMap extra = extraFields(router.currentPage().state.extra);
        QCOMPARE(extra.value(u"title"_s).toString(), u"First"_s);
        const auto source = extra.value(u"source"_s).value<ContentAllSource>();
        const auto *list = source.as<ContentAllStatic>();
        QVERIFY(list);
        QCOMPARE(list->items.size(), 2);
        QCOMPARE(list->items.at(1).id, u"bbbbbbbbbb2"_s);
    }

    // A channel is looked up on the video site before its page opens; one that cannot be shown
    // is named in a toast.
    void aVideoChannelLinkIsCheckedFirst_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("toast"); // empty: the channel page opens

        QTest::addRow("known") << QString::fromLatin1(FakeVideoProxy::ChannelId) << QString();
        QTest::addRow("a topic channel") << QString::fromLatin1(FakeVideoProxy::TopicChannelId)
                                         << u"orvia_tube_channel_unsupported"_s;
        QTest::addRow("unknown") << u"UCzzzzzzzzzzzzzzzzzzzzzz"_s
                                 << u"orvia_tube_channel_not_found"_s;
        QTest::addRow("an empty answer") << QString::fromLatin1(FakeVideoProxy::BlankChannelId)
                                         << u"orvia_tube_channel_not_found"_s;
        QTest::addRow("refused (403)") << QString::fromLatin1(FakeVideoProxy::ForbiddenChannelId)
                                       << u"orvia_tube_channel_not_found"_s;
    }

    void aVideoChannelLinkIsCheckedFirst()
    {
        QFETCH(QString, channel);
        QFETCH(QString, toast);

        VideoLinkRig v;
        QVERIFY(v.started);
        PlayerAwareGoRouter &router = v.linked->router();
        const QString before = router.location();
        ToastBloc &toasts = v.linked->app->toastBloc();
        const int shown = toasts.sequence();
        v.linked->send(u"https://www.youtube.com/channel/"_s + channel);
        QVERIFY(v.until([&] {
            return !v.proxy.requestsTo(u"/newpipe/v1/channel/"_s + channel).isEmpty()
                && (router.location() != before || toasts.sequence() > shown);
        }));
        if (toast.isEmpty()) {
            QCOMPARE(router.location(), u"/orvia_tube/channel"_s);
            QCOMPARE(router.currentPage().state.extra.toString(), channel);
            return;
        }
        QCOMPARE(toasts.message(), toast);
        QCOMPARE(router.location(), before);
    }
};

} // namespace orvia::test

using orvia::test::ShareLinkWiringTest;
ORVIA_TEST(ShareLinkWiringTest)
#include "share_link_wiring_test.moc"

#include "app_wiring/fake_tidal_rig.h"
#include "fakes/fake_streamer.h"
#include "models/bugs_user.h"
#include "models/qobuz_user.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/features/service_auth/bloc/service_auth_screens.h"
#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"
#include "orvia_one/features/service_feed/bloc/service_feed_view.h"
#include "orvia_one/features/service_feed/bloc/service_feed_views.h"
#include "orvia_one/features/service_settings/bloc/service_my_view_choice.h"
#include "orvia_one/features/service_settings/bloc/service_setting_screens.h"
#include "orvia_one/shared/content/current_service_tracker.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "shown_app.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {
namespace {
namespace ORVIA_UNIT {

// The streamer's record of each service's login, under its session key.
struct StreamerLogin
{
    QString key;
    Json session;
};

StreamerLogin streamerLogin(const QString &service)
{
    if (service == u"tidal"_s)
        return {u"tidalPlay"_s,
            Json{{"sessionId", "s-1"}, {"userId", 4711}, {"refresh_token", "r-1"},
                {"country_code", "SE"}, {"user_id_name", "mina"},
                {"authorization_token", "streamer-token"}, {"soundQuality", 2},
                {"highestSoundQuality", 2}}};
    if (service == u"qobuz"_s)
        return {u"qobuz"_s,
            Json{{"QOBUZ_LoginUserItem",
                QobuzUser{.authToken = u"qobuz-token"_s, .refreshToken = u"r"_s, .userId = u"12"_s}
                    .toLoginUserItem()}}};
    if (service == u"bugs"_s)
        return {u"bugs"_s,
            BugsUser{.accessToken = u"bugs-token"_s, .refreshToken = u"r"_s}.toSessionItem()};
    if (service == u"kugou"_s)
        return {u"kugou"_s,
            Json{{"KUGOU_LoginUserItem",
                Json{{"userId", "7001"}, {"token", "kugou-token"}, {"expire", "1800"}}}}};
    return {u"apple_music"_s,
        Json{{"userToken", "apple-token"}, {"storefront", "kr"}, {"displayName", "Mina"}}};
}

bool signedIn(AppDependencies &root, const QString &service)
{
    if (service == u"tidal"_s)
        return root.tidalAuthBloc().isSignedIn();
    if (service == u"qobuz"_s)
        return root.qobuzAuthBloc().isSignedIn();
    if (service == u"bugs"_s)
        return root.bugsAuthBloc().isSignedIn();
    if (service == u"kugou"_s)
        return root.kugouAuthBloc().isSignedIn();
    return root.appleMusicAuthBloc().isSignedIn();
}

void addServices()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("tag");
    QTest::newRow("tidal") << u"tidal"_s << u"TidalScreen"_s << u"TIDAL"_s;
    QTest::newRow("qobuz") << u"qobuz"_s << u"QobuzScreen"_s << u"QOBUZ"_s;
    QTest::newRow("apple music") << u"apple_music"_s << u"AppleMusicScreen"_s << u"APPLE_MUSIC"_s;
    QTest::newRow("bugs") << u"bugs"_s << u"BugsScreen"_s << u"BUGS"_s;
    QTest::newRow("kugou") << u"kugou"_s << u"KugouScreen"_s << u"KUGOU"_s;
}

bool shows(ShownApp &shown, const QString &name)
{
    return shown.screen->findWhere([&](QQuickItem *item) {
        return item->objectName() == name && item->isVisible();
    }) != nullptr;
}

// The fake Tidal's home feed: one row with the album "77" of five tracks.
void arrangeTidalHome(FakeTidal &tidal)
{
    Json tracks = Json::array();
    for (int i = 0; i < 5; ++i)
        tracks.push_back(Json{{"id", 1000 + i}, {"title", "Track " + std::to_string(i + 1)},
            {"album", {{"id", 77}, {"title", "Blue Train"}}}, {"artists", Json::array()}});
    tidal.setRecord(u"/v1/albums/77/tracks"_s, Json{{"items", tracks}});
    tidal.setRecord(u"/v2/home/feed/static"_s,
        Json{{"items",
            Json::array({Json{{"type", "ALBUM_LIST"}, {"title", "New albums"},
                {"items", Json::array({Json{{"id", 77}, {"title", "Blue Train"}}})}}})}});
    tidal.setRecord(u"/v1/search?types=ALBUMS"_s, Json{{"albums", Json{{"items", Json::array()}}}});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The five service root screens in the running app: signed out, each shows its sign-in view
// under the service's title; with the streamer's login of the service, the tab bar over the
// tabs. A Tidal album of the Tidal feed plays on the streamer.
class ServiceScreensWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signedOutTheServiceRouteShowsTheSignInView_data() { addServices(); }

    void signedOutTheServiceRouteShowsTheSignInView()
    {
        QFETCH(QString, service);
        QFETCH(QString, screen);
        QFETCH(QString, tag);
        ShownApp shown(u"app_service_"_s);
        QVERIFY(shown.started);
        shown.router().go(u"/"_s + service);
        QVERIFY(shown.shownPage(screen, "serviceScreens"));
        QVERIFY(shows(shown, u"serviceSignedOutView"_s));
        QVERIFY(shows(shown, u"serviceSignedOutBar"_s));
        QVERIFY(!shows(shown, u"serviceTabBar"_s));
        QCOMPARE(shown.app->currentServiceTracker().currentServiceText(), tag);
        shown.screen->settle();
        shown.screen->grab(service + u"_signed_out"_s);
    }

    void signedInTheServiceRouteShowsTheTabs_data() { addServices(); }

    // Tidal runs against the fake Tidal, so its home tab shows the fake's rows; the other
    // services hold a login on the streamer only, and their tabs end in a list or a message
    // (the empty words, or the failure's with a Retry where the service could not be read).
    void signedInTheServiceRouteShowsTheTabs()
    {
        QFETCH(QString, service);
        QFETCH(QString, screen);
        TestCa ca;
        std::unique_ptr<FakeTidalService> tidal;
        if (service == u"tidal"_s) {
            tidal = std::make_unique<FakeTidalService>(ca);
            QVERIFY(tidal->started);
            arrangeTidalHome(tidal->tidal);
        }
        ShownApp shown(
            u"app_service_"_s,
            [&](FakeStreamerState &state) {
                if (tidal) {
                    tidal->signInOn(state);
                    return;
                }
                const StreamerLogin login = streamerLogin(service);
                state.serviceSessions.insert(login.key, login.session);
            },
            [&](AppStartUp::Steps &steps, const FakeStreamer &streamer) {
                if (tidal)
                    tidal->trust(steps, streamer);
            });
        QVERIFY(shown.started);
        if (tidal)
            tidal->pointAt(shown.root());
        QVERIFY(shown.rig.settleUntil([&] {
            shown.rig.clock.advance(100);
            return signedIn(shown.root(), service)
                && (!tidal || shown.root().tidalLogin().currentUser().has_value());
        }));
        shown.router().go(u"/"_s + service);
        QVERIFY(shown.shownPage(screen, "serviceScreens"));
        QVERIFY(shows(shown, u"serviceTabBar"_s));
        QVERIFY(!shows(shown, u"serviceSignedOutView"_s));
        QVERIFY(shown.rig.settleUntil([&] {
            shown.rig.clock.advance(100);
            shown.screen->settle();
            if (tidal)
                return shows(shown, u"feedList"_s)
                    && shown.screen->visibleTexts().contains(u"New albums"_s);
            return shows(shown, u"feedEmpty"_s) || shows(shown, u"feedList"_s)
                || shows(shown, u"loadFailedRetry"_s);
        }));
        if (tidal)
            QVERIFY(shown.screen->visibleTexts().contains(u"Blue Train"_s));
        // Apple Music's playlist notice over its home tab, once it has faded in.
        QVERIFY(shown.rig.settleUntil([&] {
            shown.screen->settle();
            const QQuickItem *notice = shown.screen->find(u"playlistNotice"_s);
            return !notice || !notice->isVisible() || notice->opacity() == 1.0;
        }));
        shown.screen->grab(service + u"_signed_in"_s);
    }

    // Apple Music's my tab, while no Apple Music account is signed in, shows Apple Music's own
    // sign-in view in its settings rather than the sign-in notice of the other services.
    void theAppleMusicMyTabShowsItsSignInViewInTheSettings()
    {
        ShownApp shown(u"app_service_"_s);
        QVERIFY(shown.started);
        QObject owner;
        ServiceFeedViews &views = shown.app->serviceFeedViews();
        ServiceFeedView *feed
            = views.create(u"apple_music"_s, static_cast<int>(AppleMusicFeedKind::my), 3, &owner);
        QVERIFY(feed);
        QmlScreenFixture tab(u"app_service_"_s, shown.rig.clock);
        QQuickItem *root = tab.load(u"AppleMusicMyTab.qml"_s,
            {{u"feed"_s, QVariant::fromValue<QObject *>(feed)},
                {u"services"_s, QVariant::fromValue<QObject *>(views.sectionServices())},
                {u"serviceSettingScreens"_s,
                    QVariant::fromValue<QObject *>(&shown.app->serviceSettingScreens())},
                {u"service"_s, u"appleMusic"_s},
                {u"serviceAuthScreens"_s,
                    QVariant::fromValue<QObject *>(&shown.app->serviceAuthScreens())}},
            {1000, 700});
        QVERIFY2(root, qPrintable(tab.errors));
        auto *choice = root->findChild<ServiceMyViewChoice *>();
        QVERIFY(choice);
        choice->chooseSettings();
        tab.settle();
        QQuickItem *signIn = tab.find(u"myViewSignedOut"_s);
        QVERIFY(signIn && signIn->isVisible());
        QQuickItem *notice = tab.find(u"settingLoginRequired"_s);
        QVERIFY(!notice || !notice->isVisible());
        tab.grab(u"apple_music_my_signed_out"_s);
    }

    // The Tidal home tab as the app object makes it loads the fake Tidal's feed; its album
    // plays on the streamer, in the streamer's Tidal queue.
    void aTidalAlbumFromTheFeedPlaysOnTheStreamer()
    {
        FakeTidalRig t(true);
        QVERIFY(t.started);
        arrangeTidalHome(t.tidal);
        QVERIFY(t.until([&] { return t.root().tidalAuthBloc().isSignedIn(); }));
        OrviaOneLiteApp app(t.rig.appInputs(&t.root()));
        QObject owner;
        ServiceFeedView *home = app.serviceFeedViews().create(
            u"tidal"_s, static_cast<int>(TidalFeedKind::home), 0, &owner);
        QVERIFY(home);
        home->start();
        QVERIFY(t.until([&] { return home->bloc()->isLoaded(); }));
        const QList<ContentModule> rows = home->bloc()->state().modules;
        QVERIFY(!rows.isEmpty());
        const ContentItem album = rows.first().items.value(0);
        QCOMPARE(album.title, u"Blue Train"_s);

        [[maybe_unused]] auto playing = home->bloc()->blocToPlay(album, QueuePlayMode::replace);
        QVERIFY(
            t.until([&] { return !t.streamer.requestsTo(u"/tidalPlay_set_queue"_s).isEmpty(); }));
        // The album's five tracks, as Tidal lists them; the streamer plays the first and names
        // its album by its title.
        QVERIFY(t.until([&] { return t.streamer.state().queue.size() == 5; }));
        QCOMPARE(t.streamer.state().albumName, u"Blue Train"_s);
    }
};

} // namespace orvia::test

using orvia::test::ServiceScreensWiringTest;
ORVIA_TEST(ServiceScreensWiringTest)
#include "service_screens_wiring_test.moc"

#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/shared/content/current_service_tracker.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The Tidal root screen in the running app: signed out, its sign-in view under the service's
// title; with the streamer's Tidal login, the tab bar over the feed tabs.
class ServiceScreensWiringTest : public QObject
{
    Q_OBJECT

private:
    static bool shows(ShownApp &shown, const QString &name)
    {
        return shown.screen->findWhere([&](QQuickItem *item) {
            return item->objectName() == name && item->isVisible();
        }) != nullptr;
    }

private Q_SLOTS:
    void signedOutTheTidalRouteShowsTheSignInView()
    {
        ShownApp shown(u"app_service_"_s);
        QVERIFY(shown.started);
        shown.router().go(u"/tidal"_s);
        QVERIFY(shown.shownPage(u"TidalScreen"_s, "serviceScreens"));
        QVERIFY(shows(shown, u"serviceSignedOutView"_s));
        QVERIFY(shows(shown, u"serviceSignedOutBar"_s));
        QVERIFY(!shows(shown, u"serviceTabBar"_s));
        QCOMPARE(shown.app->currentServiceTracker().currentServiceText(), u"TIDAL"_s);
        shown.screen->grab(u"tidal_signed_out"_s);
    }

    void signedInTheTidalRouteShowsTheFeedTabs()
    {
        ShownApp shown(u"app_service_"_s, [](FakeStreamerState &state) {
            state.serviceSessions.insert(u"tidalPlay"_s,
                Json{{"sessionId", "s-1"}, {"userId", 4711}, {"refresh_token", "r-1"},
                    {"country_code", "SE"}, {"user_id_name", "mina"},
                    {"authorization_token", "streamer-token"}, {"soundQuality", 2},
                    {"highestSoundQuality", 2}});
        });
        QVERIFY(shown.started);
        TidalAuthBloc &tidal = shown.root().tidalAuthBloc();
        QVERIFY(shown.rig.settleUntil([&] {
            return std::holds_alternative<ServiceAuthAuthenticatedState<TidalUser>>(tidal.state());
        }));
        shown.router().go(u"/tidal"_s);
        QVERIFY(shown.shownPage(u"TidalScreen"_s, "serviceScreens"));
        QVERIFY(shows(shown, u"serviceTabBar"_s));
        QVERIFY(!shows(shown, u"serviceSignedOutView"_s));
        QVERIFY(shown.rig.settleUntil([&] {
            shown.screen->settle();
            return shows(shown, u"feedEmpty"_s) || shows(shown, u"feedList"_s)
                || shows(shown, u"feedSkeleton"_s);
        }));
        shown.screen->grab(u"tidal_signed_in"_s);
    }
};

} // namespace orvia::test

using orvia::test::ServiceScreensWiringTest;
ORVIA_TEST(ServiceScreensWiringTest)
#include "service_screens_wiring_test.moc"

/*
 * Runs the whole app against a fake streamer and a fake cloud, and follows one radio session from
 * route to playback. Opening the page leads to a directory request that carries the streamer's
 * token, the answer fills the controller's channel list, and a play call sends that list to the
 * streamer. The last step waits for the player bloc to take up the playing channel's title.
 */
#include "core/env.h"
#include "core/lenient_json.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_streamer_radio.h"
#include "fakes/test_ca.h"
#include "member_cloud_rig.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/radio/bloc/radio_list_models.h"
#include "orvia_one/features/radio/bloc/radio_view_controller.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The streamer's radio list in the running app: "/radio" opens its page, whose holder asks
// the streamer for its radio token and the fake cloud's directory with it, and a channel tap
// plays on the streamer, which the player then shows.
class RadioWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRadioRouteShowsTheStreamersRadioList()
    {
        // The certificate authority, the cloud and the environment are declared before the app, so
        // they outlive it; the start-up steps keep a pointer to the environment.
        TestCa ca;
        FakeCloud cloud{&ca};
        QVERIFY(cloud.start());
        const Env env(BuildType::Production, cloud.origin());
        ShownApp shown(u"radio_wiring_"_s, {},
            [&cloud, &env](AppStartUp::Steps &steps, const FakeStreamer &streamer) {
                steps.bootstrap.env = &env;
                // The app talks to two TLS servers, so the trust covers both certificates. They
                // are captured by value because the step is called after this lambda has returned.
                steps.loadSecurityContext = [roots = QList<QSslCertificate>{cloud.caCertificate(),
                                                 streamer.caCertificate()},
                                                root = streamer.caCertificate()] {
                    return member_cloud_rig::trustOf(roots, root);
                };
            });
        QVERIFY(shown.started);
        shown.router().go(u"/radio"_s);
        QQuickItem *page = shown.shownPage(u"RadioScreen"_s, "radioScreens");
        QVERIFY(page);
        auto *controller = page->property("controller").value<RadioViewController *>();
        QVERIFY(controller);
        QVERIFY(
            shown.rig.settleUntil([&] { return controller->countryChannels()->count() == 12; }));
        QCOMPARE(controller->countryName(), u"Korea"_s);
        const QList<TestHttpRequest> asked
            = cloud.requestsTo(u"/v2/rest/orvia/IF_VURUZIRIDO_001"_s);
        // Opening the page asks the directory once. A body that is not JSON becomes an empty
        // value, so the token comparison below fails instead of reading nothing.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(memberText(asked.first().json().value_or(Json()), "orviaToken"),
            shown.streamer.state().deviceToken);
        shown.screen->grab(u"country"_s);

        // The task is held while it runs, and its effect is watched on the streamer: position 3 is
        // playing, and all 12 channels of the list were sent, not just the chosen one.
        QCoro::QmlTask playing = controller->blocToPlay(1, 3);
        static_cast<void>(playing);
        QVERIFY(shown.rig.settleUntil([&] { return shown.streamer.radio().playedPosition == 3; }));
        QCOMPARE(shown.streamer.radio().played.size(), 12);
        // Each turn moves the test clock on by 100, so that work timed on that clock can run while
        // the title is awaited.
        QVERIFY(shown.rig.settleUntil([&] {
            shown.rig.clock.advance(100);
            return shown.root().playerBloc().state().playback.title == u"K-Pop Live"_s;
        }));
        shown.screen->grab(u"playing"_s);
    }
};

} // namespace orvia::test

using orvia::test::RadioWiringTest;
ORVIA_TEST(RadioWiringTest)

#include "radio_wiring_test.moc"

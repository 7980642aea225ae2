/*
 * Builds the app object over a started root and follows one remembered verdict through the events
 * that should or should not clear it. Verdicts are written through the app's row marks and land in
 * the root's playability cache, so the tests look at both ends. One test publishes device events
 * on a streamer connection, the other signs a member in and out.
 */
#include "fakes/fake_streamer.h"
#include "member_cloud_rig.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/cards/media_playability.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// What the track rows are handed: the connected streamer's device id, and the streamer's
// verdicts on library files, which a switch to another streamer drops (a re-read of the same
// connection keeps them).
class ContentRowMarksWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRowsFollowTheConnectedStreamer()
    {
        FakeStreamer streamer;
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();
        // Built from the root, and declared after the rig so that it is destroyed first.
        auto app = std::make_unique<OrviaOneLiteApp>(rig.appInputs(&root));
        rig.clock.settle();

        ContentRowMarks &marks = app->contentRowMarks();
        QCOMPARE(marks.deviceId(), streamer.state().deviceId);
        ContentItem file;
        file.kind = ContentItemKind::track;
        file.raw = Json{{"source", "MUSIC"}, {"#fii", "f1"}};
        marks.remember(file, false);
        // A remembered false differs from an empty optional, which means that no verdict is held.
        QCOMPARE(marks.verdict(file), std::optional<bool>(false));
        QCOMPARE(root.mediaPlayabilityCache().size(), 1);

        EventController &events = rig.serviceLocator.get<EventController>();
        events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        // Waits out the full 50 ms, since a verdict that survives gives no change to poll for.
        rig.settleUntil([] { return false; }, std::chrono::milliseconds(50));
        QCOMPARE(marks.verdict(file), std::optional<bool>(false));
        events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        // Tests for absence, because the remembered verdict is itself false and a plain falsy
        // check would pass too early.
        QVERIFY(rig.settleUntil([&] { return !marks.verdict(file).has_value(); }));
    }

    // A sign-out drops the verdicts the signed-in member's screens gathered.
    void theVerdictsGoWithTheMember()
    {
        member_cloud_rig::WiredRig w;
        QVERIFY(w.started);
        QVERIFY(w.run(member_cloud_rig::Holder::Mina));
        // The member has to be signed in before the verdict is stored, so that the later sign-out
        // is a real change of state.
        QVERIFY(w.until([&w] { return w.auth().isAuthenticated(); }));
        auto app = std::make_unique<OrviaOneLiteApp>(w.rig.appInputs(&w.root()));
        w.rig.clock.settle();

        ContentRowMarks &marks = app->contentRowMarks();
        ContentItem file;
        file.kind = ContentItemKind::track;
        file.raw = Json{{"source", "MUSIC"}, {"#fii", "f1"}};
        marks.remember(file, false);
        QCOMPARE(marks.verdict(file), std::optional<bool>(false));
        w.auth().add(AuthLogoutEvent{});
        QVERIFY(w.until([&] { return !w.auth().isAuthenticated(); }));
        // Polled apart from the sign-out, as the verdict may go only after the auth state has
        // changed.
        QVERIFY(w.until([&] { return !marks.verdict(file).has_value(); }));
        QCOMPARE(w.root().mediaPlayabilityCache().size(), 0);
    }
};

} // namespace orvia::test

using orvia::test::ContentRowMarksWiringTest;
ORVIA_TEST(ContentRowMarksWiringTest)
#include "content_row_marks_wiring_test.moc"

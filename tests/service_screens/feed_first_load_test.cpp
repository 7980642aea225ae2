/*
 * Follows a Tidal home tab through its first load and counts how many busy overlays are up along
 * the way. FirstLoadRig puts rows in the snapshot or the cache before the view is built, and a
 * test then calls setShown(), start() and frame() in the order it wants to examine, answering or
 * failing the scripted load by hand. The load and the overlay are separate: the load goes out on
 * start(), while the overlay waits for the next frame.
 */
#include "fake_clock.h"
#include "service_feed/fake_feed_tab.h"
#include "service_feed/feed_test_support.h"
#include "service_feed/switched_sign_in.h"
#include "test_registry.h"

#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"
#include "orvia_one/features/service_feed/bloc/service_feed_view.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::feed_first_load_detail {

// What a feed tab has to show before its first load answers.
enum class Beforehand { nothing, prefetched, cached };

} // namespace orvia::test::feed_first_load_detail

// Has to stand at global scope and makes the enum usable as a test data column. The enum therefore
// lives in a named namespace, where this line can reach it.
Q_DECLARE_METATYPE(orvia::test::feed_first_load_detail::Beforehand)

namespace orvia::test {

using feed_first_load_detail::Beforehand;

namespace {
namespace ORVIA_UNIT {

using Rows = QList<ContentModule>;

// A Tidal home tab on a screen: its first load over scripted service loads, under the busy
// overlay of the rig's busy controller, with frames the test draws.
struct FirstLoadRig : feed_support::FeedTabScript
{
    // With Beforehand::nothing neither branch runs, so cache and snapshot stay as they start. The
    // state is filled in before the port, bloc and view are made.
    explicit FirstLoadRig(Beforehand beforehand, bool signedIn = true)
        : sources(ServiceFeedSources::Inputs{.tidalAuth = &tidal})
    {
        if (signedIn)
            tidal.signIn(u"tidal"_s);
        // The entry carries the same device id, dev-1, that the rig sets below.
        if (beforehand == Beforehand::cached)
            cache.entries.insert(
                u"home"_s, FeedCacheEntry{{feed_support::row(u"cached"_s)}, {}, u"dev-1"_s});
        if (beforehand == Beforehand::prefetched)
            snapshot = Rows{feed_support::row(u"prefetched"_s)};
        // The parameter hides the inherited member, hence this->.
        this->signedIn = signedIn;
        deviceId = u"dev-1"_s;
        ServiceFeedPort port = feed_support::fakeFeedPort(*this);
        port.cache = &cache;
        port.events = &events;
        port.clock = &clock;
        auto bloc = std::make_unique<ServiceFeedBloc>(
            ServiceFeedProfile::tidal(TidalFeedKind::home), std::move(port));
        view = std::make_unique<ServiceFeedView>(
            ServiceFeedView::Inputs{.service = FeedService::tidal,
                .kind = 0,
                .tabIndex = 0,
                .branchIndex = 3,
                .services = {.sources = &sources,
                    .busy = std::make_shared<const DeviceRefreshRunner>(
                        DeviceRefreshRunner::Inputs{.busy = &busy}),
                    .nextFrame = [this] { return nextFrame.future(); }}},
            std::move(bloc));
    }

    void frame()
    {
        // The waiting future is completed first, then replaced before settle(), so a wait that
        // starts while events are handled is for the following frame.
        nextFrame.safeComplete();
        nextFrame = Completer<>();
        feed_support::settle();
    }

    FakeClock clock;
    EventController events;
    BusyController busy{clock};
    Completer<> nextFrame;
    feed_support::MemoryFeedCache cache;
    feed_support::SwitchedSignIn tidal;
    ServiceFeedSources sources;
    // Goes first on destruction, as it uses the sources, busy controller, clock and cache above.
    std::unique_ptr<ServiceFeedView> view;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The first load of a feed tab shows the busy overlay only when the tab has nothing to show
// meanwhile and is on display once the next frame is drawn.
class FeedFirstLoadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aShownTabWithNothingToShowLoadsUnderTheOverlay()
    {
        FirstLoadRig rig(Beforehand::nothing);
        rig.view->setShown(true);
        rig.view->start();
        feed_support::settle();
        QCOMPARE(rig.loads.calls(), 1);
        // The load is already out, but the overlay still waits for the frame.
        QCOMPARE(rig.busy.activeCount(), 0);
        rig.frame();
        QCOMPARE(rig.busy.activeCount(), 1);
        rig.loads.answer(0, {feed_support::row(u"fresh"_s)});
        feed_support::settle();
        QCOMPARE(feed_support::titles(rig.view->bloc()->state().modules), QStringList{u"fresh"_s});
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    void aFailedFirstLoadTakesTheOverlayAway()
    {
        FirstLoadRig rig(Beforehand::nothing);
        rig.view->setShown(true);
        rig.view->start();
        rig.frame();
        QCOMPARE(rig.busy.activeCount(), 1);
        // Fails the only load; no rows arrive, so the overlay has to end on the failure itself.
        rig.loads.fail(0);
        feed_support::settle();
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    void rowsToShowMeanwhileKeepTheLoadQuiet_data()
    {
        QTest::addColumn<Beforehand>("beforehand");
        QTest::newRow("prefetched") << Beforehand::prefetched;
        QTest::newRow("cached") << Beforehand::cached;
    }

    void rowsToShowMeanwhileKeepTheLoadQuiet()
    {
        QFETCH(Beforehand, beforehand);
        FirstLoadRig rig(beforehand);
        rig.view->setShown(true);
        rig.view->start();
        rig.frame();
        QCOMPARE(rig.loads.calls(), 1);
        // The load still runs, once, but with a row on display it needs no overlay.
        QCOMPARE(rig.busy.activeCount(), 0);
        rig.loads.answer(0, {feed_support::row(u"fresh"_s)});
        feed_support::settle();
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    void aTabHiddenAtTheFrameLoadsQuietly()
    {
        FirstLoadRig rig(Beforehand::nothing);
        rig.view->setShown(true);
        rig.view->start();
        // Shown at start() but hidden before the frame: the overlay depends on what holds at the
        // frame.
        rig.view->setShown(false);
        rig.frame();
        QCOMPARE(rig.loads.calls(), 1);
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    void signedOutTheFirstLoadAsksNothing()
    {
        FirstLoadRig rig(Beforehand::nothing, false);
        rig.view->setShown(true);
        rig.view->start();
        rig.frame();
        // No load goes out, so there is nothing for an overlay to cover even on a shown tab.
        QCOMPARE(rig.loads.calls(), 0);
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    // The tab going away during its first load takes the overlay with it.
    void aTabRemovedDuringItsFirstLoadEndsTheOverlay()
    {
        FirstLoadRig rig(Beforehand::nothing);
        rig.view->setShown(true);
        rig.view->start();
        rig.frame();
        QCOMPARE(rig.busy.activeCount(), 1);
        // Load 0 is never answered, so only the view's destruction can bring the count back to 0.
        rig.view.reset();
        feed_support::settle();
        QCOMPARE(rig.busy.activeCount(), 0);
    }
};

} // namespace orvia::test

using orvia::test::FeedFirstLoadTest;
ORVIA_TEST(FeedFirstLoadTest)
#include "feed_first_load_test.moc"

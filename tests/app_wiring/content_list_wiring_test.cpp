/*
 * Drives the composition root against a fake streamer in one pass, first the view mode and then
 * the shared page loads. The toggle is checked in the bloc and again through a new store over the
 * same preferences. A load is then held open by a completer while two device events are published,
 * and only the one marked as switched may end its loading state.
 */
#include "core/completer.h"
#include "fakes/fake_streamer.h"
#include "models/list_view_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content_list/content_page_fetcher.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace content_list_wiring {

// Stays suspended until the test completes the completer, which keeps a load in flight for as long
// as needed. The parameter is taken by value, so it lives in the coroutine frame across the
// suspension.
QCoro::Task<ContentAllPage> pageWhenGiven(Completer<ContentAllPage> given)
{
    co_return co_await given.future();
}

} // namespace content_list_wiring

// What the root gives every view-all list: the saved grid-or-list choice, and the first pages
// in flight, which a switch to another streamer forgets.
class ContentListWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theListsShareTheViewModeAndForgetPagesOnASwitch()
    {
        FakeStreamer streamer;
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();
        const auto until
            = [&rig](const std::function<bool()> &done) { return rig.settleUntil(done); };

        ViewModeBloc &viewMode = root.viewModeBloc();
        const bool wasList = viewMode.isListMode();
        viewMode.blocToToggleViewMode();
        QVERIFY(until([&] { return viewMode.isListMode() != wasList; }));
        QVERIFY(until([&] { return ListViewStore(rig.prefs.prefs()).listMode() != wasList; }));

        const std::shared_ptr<ContentFirstPages> pages = root.contentFirstPages();
        QCOMPARE(pages, root.contentFirstPages());
        Completer<ContentAllPage> held;
        QCoro::Task<ContentAllPage> first = pages->shareInflight(
            u"tidal|new"_s, [held] { return content_list_wiring::pageWhenGiven(held); });
        QVERIFY(pages->isLoading(u"tidal|new"_s));
        EventController &events = rig.serviceLocator.get<EventController>();
        events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        // The condition is never true, so this spends the full 50 ms letting the resync event take
        // effect before the load is checked.
        rig.settleUntil([] { return false; }, std::chrono::milliseconds(50));
        QVERIFY(pages->isLoading(u"tidal|new"_s));
        events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        QVERIFY(until([&] { return !pages->isLoading(u"tidal|new"_s); }));
        // Forgetting the load does not resume its coroutine; without this completion the wait
        // below could block.
        held.complete(ContentAllPage{});
        QCoro::waitFor(std::move(first));
    }
};

} // namespace orvia::test

using orvia::test::ContentListWiringTest;
ORVIA_TEST(ContentListWiringTest)
#include "content_list_wiring_test.moc"

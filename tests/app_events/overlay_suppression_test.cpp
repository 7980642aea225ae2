/*
 * Covers the registry of keys that decides which overlays stay hidden, and the objects that feed
 * it or follow it. Adding or removing a key changes the registry's answers at once, while its
 * changed() signal waits for the frame to end, so followers such as HiddenWhileSuppressed catch up
 * only after clock.settle(). allowBusyWhile() overrides the keys for the busy overlay by holding a
 * counter up while a task runs. The tests also cover the QML side, where a page holds a key for as
 * long as it exists, and the separate tracker of a one-time shown flag.
 */
#include "core/detach.h"
#include "fake_clock.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/hidden_while_suppressed.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/app_state/overlay/overlay_suppressor.h"
#include "test_registry.h"
#include "ui_kit/app_clock.h"

#include <QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <stdexcept>

// Links the static QML plugin in, so that the page built from text below can import
// Orvia.App.State.
Q_IMPORT_QML_PLUGIN(Orvia_App_StatePlugin)

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace suppression_test_detail {

// Reports whether the registry hid the busy overlay while it ran, then waits `ms` and fails
// when asked to.
QCoro::Task<int> busyProbe(
    OverlaySuppressionRegistry *registry, bool *hiddenInside, int ms, bool fail)
{
    *hiddenInside = registry->hidesBusyOverlay();
    // The failure comes only after the wait, so it happens while the counter is raised and tests
    // that the counter is lowered on an exception too.
    co_await Clock::instance().delay(std::chrono::milliseconds(ms));
    if (fail)
        throw std::runtime_error("device gone");
    co_return 7;
}

QCoro::Task<> countInside(OverlaySuppressionRegistry *registry, int *innerCount)
{
    *innerCount = registry->allowBusyCount();
    // Keeps both the inner and the outer run open until the clock moves 10 ms.
    co_await Clock::instance().delay(10ms);
}

QCoro::Task<> nestedBusy(OverlaySuppressionRegistry *registry, int *innerCount)
{
    // The lambda copies the two pointers, so it does not refer back to this coroutine's frame.
    auto busy = registry->allowBusyWhile([=] { return countInside(registry, innerCount); });
    co_await std::move(busy);
}

} // namespace suppression_test_detail

using namespace suppression_test_detail;

class OverlaySuppressionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repeatedKeysChangeNothingAndNotifyOncePerFrame()
    {
        FakeClock clock;
        OverlaySuppressionRegistry registry(clock);
        QSignalSpy changed(&registry, &OverlaySuppressionRegistry::changed);

        registry.add(u"device_error"_s);
        registry.add(u"device_error"_s);
        // The net effect of these three calls is nothing, yet one notification still follows:
        // calls that change the set ask for it, and those within one frame are merged into one.
        registry.remove(u"device_error"_s);
        QVERIFY(!registry.contains(u"device_error"_s));
        QCOMPARE(changed.count(), 0); // deferred past the frame
        clock.settle();
        QCOMPARE(changed.count(), 1);

        registry.remove(u"device_error"_s); // absent: asks for nothing
        // Only the first add changes the set, so this batch brings the count from 1 to 2. The
        // later add of the same key, in a frame of its own, adds none.
        registry.add(u"search"_s);
        registry.add(u"search"_s);
        clock.settle();
        QCOMPARE(changed.count(), 2);
        registry.add(u"search"_s);
        clock.settle();
        QCOMPARE(changed.count(), 2);
    }

    // The table gives the rule: device_error hides the busy overlay unless search or amp_search is
    // present too, whereas location_handoff hides it even with search. The CD and track dialogs
    // hide it on their own, and the four keys in the last row do not affect it.
    void hidesBusyOverlay_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("hides");

        QTest::addRow("nothing") << QStringList{} << false;
        QTest::addRow("device error alone") << QStringList{u"device_error"_s} << true;
        QTest::addRow("device error under the search")
            << QStringList{u"device_error"_s, u"search"_s} << false;
        QTest::addRow("device error under the amplifier search")
            << QStringList{u"device_error"_s, u"amp_search"_s} << false;
        QTest::addRow("location hand-off, even under the search")
            << QStringList{u"location_handoff"_s, u"search"_s} << true;
        QTest::addRow("CD play notice") << QStringList{u"cd_play_dialog"_s} << true;
        QTest::addRow("track collecting dialog") << QStringList{u"get_track_dialog"_s} << true;
        QTest::addRow("keys nobody reads for it")
            << QStringList{u"intro"_s, u"connection"_s, u"network_test"_s, u"login"_s} << false;
    }

    void hidesBusyOverlay()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, hides);
        FakeClock clock;
        OverlaySuppressionRegistry registry(clock);
        for (const QString &key : std::as_const(keys))
            registry.add(key);
        QCOMPARE(registry.hidesBusyOverlay(), hides);

        // Inside allowBusyWhile the busy overlay shows whatever the keys say.
        bool hiddenInside = true;
        // The task starts running inside this call, so `hiddenInside` is already filled in when it
        // returns. It starts out true so that a probe that never ran would fail the check.
        auto run = registry.allowBusyWhile(
            [&] { return busyProbe(&registry, &hiddenInside, 100, false); });
        QVERIFY(!hiddenInside);
        clock.advance(100);
        QVERIFY(run.isReady());
        // With the run over, the keys decide again, so the answer is the same as before it.
        QCOMPARE(registry.hidesBusyOverlay(), hides);
    }

    void allowBusyWhilePassesResultAndFailureOnAndRestoresTheCounter()
    {
        FakeClock clock;
        OverlaySuppressionRegistry registry(clock);
        registry.add(u"device_error"_s);
        QSignalSpy changed(&registry, &OverlaySuppressionRegistry::changed);
        bool hiddenInside = true;

        auto ok = registry.allowBusyWhile(
            [&] { return busyProbe(&registry, &hiddenInside, 50, false); });
        // The counter is up as soon as the call returns, before the clock has moved, and drops
        // once the task is done.
        QCOMPARE(registry.allowBusyCount(), 1);
        clock.advance(50);
        QCOMPARE(QCoro::waitFor(std::move(ok)), 7);
        QCOMPARE(registry.allowBusyCount(), 0);

        auto failing = registry.allowBusyWhile(
            [&] { return busyProbe(&registry, &hiddenInside, 50, true); });
        clock.advance(50);
        QVERIFY(failing.isReady());
        // failureOf() turns the failed task into a value holding the exception, which can then be
        // rethrown under the macro that checks its type.
        const TaskFailure failure = QCoro::waitFor(failureOf(std::move(failing)));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::rethrow_exception(failure.error));
        QCOMPARE(registry.allowBusyCount(), 0);
        // The device_error key was there throughout, so the busy overlay is hidden again once the
        // counter is back at 0.
        QVERIFY(registry.hidesBusyOverlay());
        clock.settle();
        // A lower bound only, because how many counter changes share a notification depends on how
        // they fall into frames.
        QVERIFY(changed.count() >= 2);

        int innerCount = 0;
        // Runs nest by counting: the outer one makes 1 and the inner one 2, which is what
        // countInside() reads. A plain on/off flag would be cleared by the inner run while the
        // outer one was still going.
        auto outer = registry.allowBusyWhile([&] { return nestedBusy(&registry, &innerCount); });
        clock.advance(10);
        QCOMPARE(innerCount, 2);
        QVERIFY(outer.isReady());
        QCOMPARE(registry.allowBusyCount(), 0);
    }

    void hiddenWhileTheDeviceErrorPageIsUp()
    {
        FakeClock clock;
        OverlaySuppressionRegistry registry(clock);
        HiddenWhileSuppressed overlay(&registry);
        QSignalSpy hiddenChanged(&overlay, &HiddenWhileSuppressed::hiddenChanged);

        // This follower reacts to the device error page and not to just any key, so search leaves
        // it visible.
        registry.add(u"search"_s);
        clock.settle();
        QVERIFY(!overlay.isHidden());

        registry.add(u"device_error"_s);
        QVERIFY(!overlay.isHidden()); // overlays follow after the frame, not in the middle of it
        clock.settle();
        QVERIFY(overlay.isHidden());

        registry.remove(u"device_error"_s);
        clock.settle();
        QVERIFY(!overlay.isHidden());
        // One change for hiding and one for showing; adding search changed nothing here and so
        // sent no signal.
        QCOMPARE(hiddenChanged.count(), 2);
    }

    void qmlSuppressorHoldsItsKeyWhileThePageExists()
    {
        FakeClock clock;
        OverlaySuppressionRegistry registry(clock);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        AppClock::install(engine, Clock::instance());
        QQmlComponent page(&engine);
        // The page is created without a registry, so both objects must cope with having none until
        // setRegistry() is called.
        page.setData(R"(
import QtQml
import Orvia.App.State

QtObject {
    property OverlaySuppressor suppressor: OverlaySuppressor { key: "device_error" }
    property HiddenWhileSuppressed overlay: HiddenWhileSuppressed { }
}
)",
            QUrl(u"qrc:/app_events_test/Page.qml"_s));
        std::unique_ptr<QObject> created(page.createWithInitialProperties({}));
        QVERIFY2(created, qPrintable(page.errorString()));
        auto *suppressor = created->property("suppressor").value<OverlaySuppressor *>();
        auto *overlay = created->property("overlay").value<HiddenWhileSuppressed *>();
        QVERIFY(suppressor && overlay);
        // No registry given: a page on its own suppresses nothing.
        QVERIFY(!registry.contains(u"device_error"_s));

        // Giving the suppressor a registry adds its key immediately, but the overlay hides only
        // after the frame has settled.
        suppressor->setRegistry(&registry);
        overlay->setRegistry(&registry);
        QVERIFY(registry.contains(u"device_error"_s));
        clock.settle();
        QVERIFY(overlay->isHidden());

        // Changing the key moves the entry: the old key has to go, or device_error would stay
        // suppressed with nobody left to remove it.
        suppressor->setKey(u"search"_s);
        QVERIFY(!registry.contains(u"device_error"_s));
        QVERIFY(registry.contains(u"search"_s));

        // Destroying the page must release the key it holds at that moment, search, and leave the
        // registry empty.
        created.reset();
        QVERIFY(registry.keys().isEmpty());
        // Lets the notification asked for by that removal run while the registry and clock still
        // exist.
        clock.settle();
    }

    void trackerConsumesTheShownFlagOnce()
    {
        DeviceErrorOverlayTracker tracker;
        QSignalSpy changed(&tracker, &DeviceErrorOverlayTracker::changed);
        tracker.markShown();
        tracker.markShown();
        QCOMPARE(changed.count(), 1);
        QVERIFY(tracker.consumeShown());
        // consumeShown() returns the flag and clears it in one step, so a second caller gets
        // false, and no further signal is sent.
        QVERIFY(!tracker.consumeShown());
        QCOMPARE(changed.count(), 2);

        tracker.markShown();
        tracker.clearShown();
        tracker.clearShown();
        QVERIFY(!tracker.isShown());
        // Two more signals since the count of 2: one for marking and one for the first clear.
        // Clearing a flag that is already down is silent.
        QCOMPARE(changed.count(), 4);
    }
};

} // namespace orvia::test

using orvia::test::OverlaySuppressionTest;
ORVIA_TEST(OverlaySuppressionTest)
#include "overlay_suppression_test.moc"

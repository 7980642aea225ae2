/*
 * Checks how the app turns window visibility, connectivity reports and memory calls into its own
 * states, events and eviction requests. The table tests of the lifecycle call the step and publish
 * functions directly, while the window tests drive a real QWindow and spy on the watcher's signal.
 * The connectivity and eviction tests build a whole app over a StartupRig and feed it scripted
 * reports or bus events. Where a fake clock carries the work, it is settled before the results are
 * read.
 */
#include "core/event_controller.h"
#include "engine/channel_hub.h"
#include "engine/method_channel.h"
#include "orvia_one/app/app_lifecycle.h"
#include "orvia_one/app/connectivity.h"
#include "orvia_one/app/memory_pressure_channel.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "startup_rig.h"
#include "test_registry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(orvia::AppLifecycleState)
Q_DECLARE_METATYPE(QList<orvia::AppLifecycleState>)

namespace orvia::test {

namespace app_lifecycle_test_detail {

// "none+wifi" → {None, Wifi}; "" → {}.
ConnectivityResults parseResults(const QString &text)
{
    ConnectivityResults results;
    // Skipping empty parts keeps an empty text an empty list; without it the split would give one
    // empty part, which would fall through to Other and read as a network. Any name not listed
    // here also becomes Other.
    for (const QString &part : text.split(u'+', Qt::SkipEmptyParts)) {
        if (part == u"none"_s)
            results.append(ConnectivityResult::None);
        else if (part == u"wifi"_s)
            results.append(ConnectivityResult::Wifi);
        else if (part == u"ethernet"_s)
            results.append(ConnectivityResult::Ethernet);
        else
            results.append(ConnectivityResult::Other);
    }
    return results;
}

// Counts the lifecycle events on a bus, in the order they arrive.
struct LifecycleEvents
{
    explicit LifecycleEvents(EventController &events)
        : resumed(events.subscribe<AppResumedEvent>(
            nullptr, [this](const AppResumedEvent &) { seen.append(u"resumed"_s); }))
        , hidden(events.subscribe<AppHiddenEvent>(
              nullptr, [this](const AppHiddenEvent &) { seen.append(u"hidden"_s); }))
        , paused(events.subscribe<AppPausedEvent>(
              nullptr, [this](const AppPausedEvent &) { seen.append(u"paused"_s); }))
    { }

    // Stands before the subscriptions, so it is built before them and destroyed after them. Their
    // handlers append to it through the captured this, so the object must stay where it was built.
    QStringList seen;
    EventSubscription resumed;
    EventSubscription hidden;
    EventSubscription paused;
};

} // namespace app_lifecycle_test_detail

using namespace app_lifecycle_test_detail;

class AppLifecycleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the state the app is in, the window's new visibility and the steps expected,
    // in order. Leaving the screen passes through Hidden before Paused, while coming back from
    // Paused goes straight to Resumed. An empty list means the visibility changes nothing.
    void lifecycleSteps_data()
    {
        using S = AppLifecycleState;
        QTest::addColumn<AppLifecycleState>("current");
        QTest::addColumn<int>("visibility");
        QTest::addColumn<QList<AppLifecycleState>>("steps");

        QTest::addRow("minimised from resumed")
            << S::Resumed << int(QWindow::Minimized) << QList<S>{S::Hidden, S::Paused};
        QTest::addRow("hidden from resumed")
            << S::Resumed << int(QWindow::Hidden) << QList<S>{S::Hidden, S::Paused};
        QTest::addRow("restored from paused")
            << S::Paused << int(QWindow::Windowed) << QList<S>{S::Resumed};
        QTest::addRow("maximised from paused")
            << S::Paused << int(QWindow::Maximized) << QList<S>{S::Resumed};
        QTest::addRow("still on screen") << S::Resumed << int(QWindow::Windowed) << QList<S>{};
        QTest::addRow("maximised while resumed")
            << S::Resumed << int(QWindow::Maximized) << QList<S>{};
        QTest::addRow("minimised again") << S::Paused << int(QWindow::Minimized) << QList<S>{};
        QTest::addRow("hidden while hidden")
            << S::Hidden << int(QWindow::Hidden) << QList<S>{S::Paused};
        QTest::addRow("detached stays") << S::Detached << int(QWindow::Windowed) << QList<S>{};
    }

    void lifecycleSteps()
    {
        QFETCH(AppLifecycleState, current);
        QFETCH(int, visibility);
        QFETCH(QList<AppLifecycleState>, steps);
        QCOMPARE(lifecycleStepsTo(current, QWindow::Visibility(visibility)), steps);
    }

    // An empty event name marks a state that publishes nothing, as for Inactive and Detached.
    void lifecycleEvents_data()
    {
        QTest::addColumn<AppLifecycleState>("state");
        QTest::addColumn<QString>("event");

        QTest::addRow("resumed") << AppLifecycleState::Resumed << u"resumed"_s;
        QTest::addRow("hidden") << AppLifecycleState::Hidden << u"hidden"_s;
        QTest::addRow("paused") << AppLifecycleState::Paused << u"paused"_s;
        QTest::addRow("inactive") << AppLifecycleState::Inactive << QString();
        QTest::addRow("detached") << AppLifecycleState::Detached << QString();
    }

    void lifecycleEvents()
    {
        QFETCH(AppLifecycleState, state);
        QFETCH(QString, event);
        FakeClock clock;
        EventController events;
        LifecycleEvents seen(events);
        // The return value tells whether the state has an event; the list then shows that this one
        // alone arrived, and once.
        QCOMPARE(publishLifecycleEvent(events, state), !event.isEmpty());
        clock.settle();
        QCOMPARE(seen.seen, event.isEmpty() ? QStringList() : QStringList{event});
    }

    // Focus plays no part: only minimising pauses, and coming back resumes once.
    void windowMinimisedPausesAndRestoredResumes()
    {
        FakeClock clock;
        QWindow window;
        window.resize(400, 300);
        AppLifecycleWatcher watcher(&window);
        QSignalSpy steps(&watcher, &AppLifecycleWatcher::stateChanged);

        window.show();
        QCOMPARE(steps.count(), 0);
        window.requestActivate();
        window.setWindowStates(Qt::WindowMinimized);
        QCOMPARE(watcher.state(), AppLifecycleState::Paused);
        window.setWindowStates(Qt::WindowNoState);
        QCOMPARE(watcher.state(), AppLifecycleState::Resumed);
        // Three in all: minimising gave Hidden and Paused, restoring gave Resumed alone. One more
        // would mean that activation or a repeated visibility change had added a step.
        QCOMPARE(steps.count(), 3);
        QCOMPARE(steps.at(0).at(0).value<AppLifecycleState>(), AppLifecycleState::Hidden);
        QCOMPARE(steps.at(1).at(0).value<AppLifecycleState>(), AppLifecycleState::Paused);
        QCOMPARE(steps.at(2).at(0).value<AppLifecycleState>(), AppLifecycleState::Resumed);
    }

    // The main window stays hidden until the app's first frame: that is no pause, and its
    // first show no resume.
    void hiddenBeforeFirstShowIsNoPause()
    {
        QWindow window;
        AppLifecycleWatcher watcher(&window);
        QSignalSpy steps(&watcher, &AppLifecycleWatcher::stateChanged);
        // Minimising and restoring a window that was never shown must leave the state at Resumed,
        // where the watcher starts.
        window.setWindowStates(Qt::WindowMinimized);
        window.setWindowStates(Qt::WindowNoState);
        window.show();
        QCOMPARE(steps.count(), 0);
        QCOMPARE(watcher.state(), AppLifecycleState::Resumed);
        window.hide();
        QCOMPARE(steps.count(), 2);
        QCOMPARE(watcher.state(), AppLifecycleState::Paused);
    }

    // The system's connectivity is NetworkManager's or none: no other backend of Qt's is made
    // for it (GLib's started GIO, and tells no transport medium), and without NetworkManager
    // (as here, where the tests have no system bus of theirs) no backend's library is loaded.
    void systemConnectivityIsNetworkManagersOrNone()
    {
        // Asked first, because instance() gives null until a backend has been loaded.
        const bool available = SystemConnectivity::isAvailable();
        const QNetworkInformation *information = QNetworkInformation::instance();
        QCOMPARE(information != nullptr, available);
        if (information) {
            QCOMPARE(information->backendName(), SystemConnectivity::NetworkManagerBackend);
        } else {
            // Linux lists the path of each mapped library in this file, so a plugin loaded from
            // Qt's networkinformation folder would show.
            QFile maps(u"/proc/self/maps"_s);
            QVERIFY(maps.open(QIODevice::ReadOnly));
            QVERIFY(!maps.readAll().contains("/networkinformation/"));
        }
    }

    // A resume is expected each time the reports go from offline to online, not for each report.
    // The first report only sets the starting point, and a change of medium while online, such as
    // Wi-Fi to Ethernet, counts for nothing.
    void connectivityResumes_data()
    {
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<int>("resumed");

        QTest::addRow("none, then Wi-Fi") << QStringList{u"none"_s, u"wifi"_s} << 1;
        QTest::addRow("Wi-Fi, then Ethernet") << QStringList{u"wifi"_s, u"ethernet"_s} << 0;
        QTest::addRow("empty list counts as offline") << QStringList{u""_s, u"wifi"_s} << 1;
        QTest::addRow("first report offline") << QStringList{u"none"_s} << 0;
        QTest::addRow("first report online") << QStringList{u"ethernet"_s} << 0;
        QTest::addRow("equal reports count once")
            << QStringList{u"none"_s, u"none"_s, u"wifi"_s, u"wifi"_s} << 1;
        QTest::addRow("lost twice, back twice")
            << QStringList{u"none"_s, u"wifi"_s, u"none"_s, u"ethernet"_s} << 2;
        // The second report parses to {None, Wifi}; one real network is enough to be online, so
        // this is one return.
        QTest::addRow("none beside a network is online")
            << QStringList{u"none"_s, u"none+wifi"_s} << 1;
    }

    void connectivityResumes()
    {
        QFETCH(QStringList, reports);
        QFETCH(int, resumed);
        StartupRig rig;
        AppStartUp &startUp = rig.run();
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
        EventController &events = rig.serviceLocator.get<EventController>();
        ScriptedConnectivity connectivity;
        // The app is given plain pointers to the rig's parts and the connectivity, so these are
        // declared before it and outlive it. With no window, no visibility change can add events
        // of its own.
        OrviaOneLiteApp app(OrviaOneLiteApp::Inputs{
            .dependencies = startUp.dependencies().get(),
            .events = &events,
            .connectivity = &connectivity,
            .window = nullptr,
            .clock = &rig.clock,
        });
        LifecycleEvents seen(events);

        // The reports follow each other without settling in between, so each return must be
        // noticed as it is reported. For none, wifi, none, ethernet, comparing only the first and
        // last states would give 1 and not 2.
        for (const QString &report : std::as_const(reports))
            connectivity.report(parseResults(report));
        rig.clock.settle();
        QCOMPARE(seen.seen.count(u"resumed"_s), resumed);
        // The total equals the resumed count, so a loss of the network must not publish hidden or
        // paused.
        QCOMPARE(seen.seen.size(), resumed);
    }

    // One set of root objects for the whole app: a second read hands out the same ones.
    void providersAndSwitchEviction()
    {
        StartupRig rig;
        AppStartUp &startUp = rig.run();
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
        EventController &events = rig.serviceLocator.get<EventController>();
        ScriptedConnectivity connectivity;
        OrviaOneLiteApp app(OrviaOneLiteApp::Inputs{
            .dependencies = startUp.dependencies().get(),
            .events = &events,
            .connectivity = &connectivity,
            .window = nullptr,
            .clock = &rig.clock,
        });
        const QVariantMap root = app.rootProperties();
        // The map holds QObject pointers, so equality means the very same objects and not equal
        // copies.
        QCOMPARE(app.rootProperties(), root);
        for (auto it = root.cbegin(); it != root.cend(); ++it)
            QVERIFY2(it.value().value<QObject *>(), qPrintable(it.key()));
        QCOMPARE(root.value(u"router"_s).value<QObject *>(), static_cast<QObject *>(&app.router()));

        QSignalSpy evictions(&app, &OrviaOneLiteApp::imageMemoryEvictionRequested);
        // A switch that stays on the same device asks for no eviction; the move to another one
        // asks once. The clock settles after each event, so that a late signal is charged to the
        // event that caused it.
        events.publish(DeviceSwitchStartedEvent{.sameDevice = true});
        rig.clock.settle();
        QCOMPARE(evictions.count(), 0);
        events.publish(DeviceSwitchStartedEvent{.sameDevice = false});
        rig.clock.settle();
        QCOMPARE(evictions.count(), 1);
    }

    void memoryChannelInstallsOnce()
    {
        FakeClock clock;
        MemoryPressureChannel channel;
        engine::ChannelHub hub;
        int evictions = 0;
        int secondHandler = 0;
        QVERIFY(channel.install(hub.appEnd(), [&evictions] { ++evictions; }));
        QVERIFY(channel.isInstalled());
        // The first handler stays in place: a second install returns false and its handler is not
        // called later.
        QVERIFY(!channel.install(hub.appEnd(), [&secondHandler] { ++secondHandler; }));

        QList<engine::MethodReply> replies;
        const auto call = [&](const QString &method) {
            hub.runnerEnd().invokeMethod(u"orvia/memory"_s, engine::MethodCall{method, {}},
                [&replies](const engine::MethodReply &reply) { replies.append(reply); });
        };
        call(u"evictImageCache"_s);
        // An unknown method evicts nothing, yet it is answered with success and not as
        // unimplemented, so two replies are expected below for one eviction.
        call(u"somethingElse"_s);
        clock.settle();
        QCOMPARE(evictions, 1);
        QCOMPARE(secondHandler, 0);
        QCOMPARE(replies.size(), 2);
        QVERIFY(replies.at(0).isSuccess() && replies.at(1).isSuccess());
        QVERIFY(!replies.at(0).value.isValid());
    }
};

ORVIA_TEST(AppLifecycleTest)

} // namespace orvia::test

#include "app_lifecycle_test.moc"

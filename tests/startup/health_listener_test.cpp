#include "core/event_controller.h"
#include "fake_clock.h"
#include "health/scripted_health_inputs.h"
#include "orvia_one/app/health_wiring.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_connectivity_source.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "scripted_health_requester.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace health_listener_detail {

// A health monitor polling a scripted streamer, the listener over it, and the events it sent
// as short names in order.
struct ListenerRig
{
    ListenerRig()
    {
        requester = std::make_shared<ScriptedRequester>(clock);
        subscriptions.push_back(events.subscribe<DevicePollingResumeEvent>(
            [this](const DevicePollingResumeEvent &) { sent.append(u"resume"_s); }));
        subscriptions.push_back(events.subscribe<DevicePollingPauseEvent>(
            [this](const DevicePollingPauseEvent &) { sent.append(u"pause"_s); }));
        subscriptions.push_back(events.subscribe<DeviceOnlineRestoredEvent>(
            [this](const DeviceOnlineRestoredEvent &event) {
                sent.append(event.overlayShown ? u"restored(shown)"_s : u"restored"_s);
            }));
    }

    ~ListenerRig()
    {
        listener.reset();
        health.reset();
        clock.settle();
    }

    void start(Answer first)
    {
        requester->answer = first;
        healthLink.current = [] {
            return DeviceConnection{.ip = u"192.168.7.30"_s,
                .orviaToken = u"tok"_s,
                .deviceId = u"AABBCC001122"_s,
                .useHttps = true,
                .apiVersion = 9};
        };
        healthDiscovery.localAddressOf = [](std::optional<QString>) { return localAddress(); };
        health = std::make_unique<DeviceHealthBloc>(
            DeviceHealthBloc::Inputs{.discovery = &healthDiscovery,
                .connection = &healthLink,
                .events = &events,
                .autoDeviceWake = [] { return false; },
                .isDeviceSwitchHeld = [] { return false; },
                .requester = requester,
                .connectivity = &connectivity,
                .clock = clock});
        listener = std::make_unique<DeviceHealthListener>(
            DeviceHealthListener::Inputs{.health = health.get(),
                .events = &events,
                .suppression = &registry,
                .tracker = &tracker,
                .clock = clock});
        settle();
    }

    // The next health cycle with `answer`, and what follows within `after` ms of it.
    void next(Answer answer, int after = 0)
    {
        requester->answer = answer;
        clock.advance(5'000);
        settle();
        clock.advance(after);
        settle();
    }

    void settle()
    {
        for (int i = 0; i < 5; ++i)
            clock.settle();
    }

    static QCoro::Task<std::optional<QString>> localAddress() { co_return u"192.168.7.20"_s; }

    FakeClock clock;
    DeviceConnectivitySource connectivity;
    EventController events;
    OverlaySuppressionRegistry registry{clock};
    DeviceErrorOverlayTracker tracker;
    std::shared_ptr<ScriptedRequester> requester;
    ScriptedHealthDiscovery healthDiscovery;
    ScriptedHealthConnection healthLink;
    std::unique_ptr<DeviceHealthBloc> health;
    std::unique_ptr<DeviceHealthListener> listener;
    std::vector<EventSubscription> subscriptions;
    QStringList sent;
};

} // namespace health_listener_detail

using namespace health_listener_detail;

class HealthListenerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Polling resumes whenever the streamer becomes reachable again; "back online" goes out
    // only after an outage, half a second later, or at once when the error page was shown.
    void outageAndRecovery()
    {
        ListenerRig rig;
        rig.start(Answer::Online);
        QCOMPARE(rig.sent, (QStringList{u"resume"_s}));
        QVERIFY(rig.listener->allowDeviceLan());

        rig.next(Answer::Fail);
        rig.next(Answer::Fail);
        rig.next(Answer::Online, 499);
        QCOMPARE(rig.sent, (QStringList{u"resume"_s, u"resume"_s}));
        rig.clock.advance(1);
        QCOMPARE(rig.sent, (QStringList{u"resume"_s, u"resume"_s, u"restored"_s}));

        rig.sent.clear();
        rig.next(Answer::Fail);
        rig.tracker.markShown();
        rig.next(Answer::Online);
        QCOMPARE(rig.sent, (QStringList{u"resume"_s, u"restored(shown)"_s}));
        QVERIFY(!rig.tracker.isShown());
    }

    // While the error page is up it announces the recovery itself as it closes.
    void errorPageUpSendsNoRestore()
    {
        ListenerRig rig;
        rig.start(Answer::Online);
        rig.next(Answer::Fail);
        rig.registry.add(u"device_error"_s);
        rig.tracker.markShown();
        rig.next(Answer::Online, 1'000);
        QCOMPARE(rig.sent, (QStringList{u"resume"_s, u"resume"_s}));
        QVERIFY(rig.tracker.isShown());
    }

    // Going down again before the half second is up cancels the announcement.
    void relapseCancelsTheRestore()
    {
        ListenerRig rig;
        rig.start(Answer::Online);
        rig.next(Answer::Fail);
        rig.next(Answer::Online, 100);
        rig.requester->answer = Answer::Fail;
        rig.health->add(DeviceHealthTickEvent{});
        rig.settle();
        rig.clock.advance(1'000);
        QVERIFY(!rig.sent.contains(u"restored"_s));
    }

    // The first time the streamer is seen online: from standby it counts as restored, from
    // anything else the error page's mark is dropped.
    void firstOnline()
    {
        ListenerRig fromSleep;
        fromSleep.start(Answer::Sleep);
        fromSleep.tracker.markShown();
        fromSleep.next(Answer::Online);
        QCOMPARE(fromSleep.sent, (QStringList{u"resume"_s, u"restored(shown)"_s}));

        ListenerRig fromFailure;
        fromFailure.start(Answer::Fail);
        fromFailure.tracker.markShown();
        fromFailure.next(Answer::Online, 1'000);
        QCOMPARE(fromFailure.sent, (QStringList{u"resume"_s}));
        QVERIFY(!fromFailure.tracker.isShown());
    }
};

} // namespace orvia::test

using orvia::test::HealthListenerTest;
ORVIA_TEST(HealthListenerTest)
#include "health_listener_test.moc"

/*
 * Drives the install gate over the real use cases and a fake streamer, and checks what ends its
 * wait: a failed-install notification, the time limit, a revision moved elsewhere, or a refused
 * request. Each test calls install(), causes one of these endings, then reads isInstalling() and
 * what the recorders and the premium bloc hold. Network traffic needs real time, which
 * followRealTime lets pass; the long limit is crossed by jumping the same clock with advance.
 */
#include "account_periphery/periphery_rig.h"
#include "core/event_controller.h"
#include "fake_rerovove_support.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/rerovove/rerovove_premium_bloc.h"
#include "orvia_one/features/rerovove/bloc/rerovove_install_gate.h"
#include "test_registry.h"
#include "usecases/rerovove_use_cases.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_periphery;

namespace rerovove_install_gate_test_detail {

struct GateRig : PeripheryRig
{
    GateRig()
    {
        streamerAnswers(u"/rerovove_install_set"_s, js("{'code':'G0000'}"));
        // The streamer keeps saying that nothing is downloaded, so a finished install is not what
        // ends the wait in these tests.
        streamerAnswers(u"/rerovove_install_get"_s, js("{'isRerovoveDownLoad':false}"));
        link.device = &connection;
    }

    RerovoveUseCases app{RerovoveUseCases::Inputs{.device = services.orviaDeviceAccount,
        .auth = services.orviaAuth,
        .store = services.dudovOrade,
        .api = services.rerovoveApi,
        .play = services.rerovovePlay,
        .busy = busy,
        .storedAccountToken = [] { return std::optional(u"stored-token"_s); },
        .storageRoots = [](QString) -> QCoro::Task<QStringList> { co_return QStringList(); }}};
    RerovovePremiumBloc premium;
    EventController events;
    FakeRerovoveAppLink link;
    FakeRerovoveWaiting waiting;
    // Declared last because it holds the addresses of the members above: they exist before it and
    // are destroyed after it.
    RerovoveInstallGate gate{{.rerovove = &app,
        .app = &link,
        .premium = &premium,
        .events = &events,
        .clock = &clock,
        .waiting = &waiting}};
};

} // namespace rerovove_install_gate_test_detail

using namespace rerovove_install_gate_test_detail;

class RerovoveInstallGateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFailedInstallNotificationEndsTheWaitAtOnce()
    {
        GateRig rig;
        QVERIFY(rig.started);
        rig.gate.install();
        QVERIFY(rig.gate.isInstalling());
        QVERIFY(rig.clock.followRealTime(
            [&] { return !rig.sentTo(u"/rerovove_install_set"_s).isEmpty(); },
            std::chrono::seconds(5)));
        (void)rig.clock.followRealTime([] { return false; }, std::chrono::milliseconds(200));
        // The condition above never holds, so the whole 200 ms pass and the answer can travel
        // back. An accepted request alone must leave the gate waiting.
        QVERIFY(rig.gate.isInstalling());
        rig.events.publish(DeviceNotiEvent{.messageType = u"app_install_failed"_s});
        rig.clock.settle();
        QVERIFY(!rig.gate.isInstalling());
        QCOMPARE(rig.waiting.closes, 1);
        // The screen checks again, through the revision.
        QCOMPARE(rig.premium.installRevision(), 1);
        // The notification path ends without a toast, unlike the refused request further down.
        QVERIFY(rig.link.toasts.isEmpty());
    }

    void theWaitEndsAfterItsLimit()
    {
        GateRig rig;
        QVERIFY(rig.started);
        rig.gate.install();
        QVERIFY(rig.clock.followRealTime(
            [&] { return !rig.sentTo(u"/rerovove_install_set"_s).isEmpty(); },
            std::chrono::seconds(5)));
        (void)rig.clock.followRealTime([] { return false; }, std::chrono::milliseconds(200));
        // The limit runs from the request's answer, a little before now.
        rig.clock.advance(
            std::chrono::milliseconds(RerovoveInstallGate::WaitLimit) - std::chrono::seconds(10));
        QVERIFY(rig.gate.isInstalling());
        // The first jump left the wait about 10 s short of the limit, less the up to 200 ms
        // already spent. These 10 s carry it just past.
        rig.clock.advance(std::chrono::seconds(10));
        QVERIFY(!rig.gate.isInstalling());
    }

    void aRevisionThatMovedIsNotMovedAgain()
    {
        GateRig rig;
        QVERIFY(rig.started);
        rig.gate.install();
        QVERIFY(rig.clock.followRealTime(
            [&] { return !rig.sentTo(u"/rerovove_install_set"_s).isEmpty(); },
            std::chrono::seconds(5)));
        (void)rig.clock.followRealTime([] { return false; }, std::chrono::milliseconds(200));
        // Moves the revision from 0 to 1 from outside the gate. The gate must stop waiting without
        // a bump of its own, which would make it 2.
        rig.premium.add(RerovovePremiumInstallRevisionBumpedEvent{});
        rig.clock.settle();
        QVERIFY(!rig.gate.isInstalling());
        QCOMPARE(rig.premium.installRevision(), 1);
    }

    void aRefusedRequestToastsAndStops()
    {
        GateRig rig;
        QVERIFY(rig.started);
        // Replaces the accepting answer from the rig's constructor, so it has to come before
        // install().
        rig.streamer.route(streamer_port::Control, "POST", u"/rerovove_install_set"_s,
            TestHttpServer::json(500, js("{}")));
        rig.gate.install();
        QVERIFY(rig.clock.followRealTime(
            [&] { return !rig.gate.isInstalling(); }, std::chrono::seconds(5)));
        QCOMPARE(rig.link.toasts, QStringList{u"service_login_failed"_s});
    }
};

} // namespace orvia::test

using orvia::test::RerovoveInstallGateTest;
ORVIA_TEST(RerovoveInstallGateTest)
#include "rerovove_install_gate_test.moc"

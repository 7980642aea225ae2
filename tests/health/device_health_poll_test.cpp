/*
 * Runs the health monitor against a fake streamer on a test clock and checks the statuses it shows
 * and the checks it makes to reach them. A test sets up a HealthRig, calls make(), prepares the
 * fake's answers and then sends events to the bloc. The requests reach the fake through the rig's
 * requester, which records each call with its limit, base address and time. The clock moves only
 * when a test moves it, while the network runs in real time, so a test first waits until a request
 * has arrived and then advances the clock.
 */
#include "core/clock.h"
#include "health_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace health_rig;
using Status = DeviceHealthStatus;

namespace health_poll_test {

// Keeps the order of the calls, so a comparison with the expected list also fails on a check too
// many or too few.
QList<int> limitsOf(const QList<RoutedRequester::Call> &calls)
{
    QList<int> limits;
    for (const auto &call : calls)
        limits.append(int(call.limit.count()));
    return limits;
}

// Times count from the first call, so the first entry is 0: calls at 1'000 and 8'000 give {0,
// 7'000}. With no calls the loop body never runs, so first() is not reached on an empty list.
QList<int> timesOf(const QList<RoutedRequester::Call> &calls)
{
    QList<int> times;
    for (const auto &call : calls)
        times.append(int(call.atMs - calls.first().atMs));
    return times;
}

// Both ports get the same handler, so a test that holds or counts checks sees them whichever of
// the two ports the poll asks.
void answerChecks(FakeStreamer &fake, const TestHttpHandler &handler)
{
    for (const quint16 port : {streamer_port::Control, streamer_port::StatePolling})
        fake.route(port, "POST", u"/check_server"_s, handler);
}

} // namespace health_poll_test

using namespace health_poll_test;

// Every test builds its own rig, so no status, recorded call or clock time carries over. A slot
// ending in _data fills the table for the slot of the same name, which Qt Test runs once per row.
class DeviceHealthPollTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One tick against the streamer's answer: what the monitor shows, and which checks (their
    // time limits in ms) it made.
    void statusFromAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("apiVersion");
        QTest::addColumn<bool>("crossSubnet");
        QTest::addColumn<QList<Status>>("statuses");
        QTest::addColumn<QList<int>>("limits");

        using L = QList<Status>;
        // An empty status list means that the tick brought no change of status to record, not that
        // the check was left out: one limit is still expected.
        QTest::addRow("awake") << u"awake"_s << 9 << false << L{} << QList{10'000};
        QTest::addRow("asleep") << u"asleep"_s << 9 << false << L{Status::Sleep} << QList{10'000};
        QTest::addRow("asleep by its code")
            << u"sleep code"_s << 9 << false << L{Status::Sleep} << QList{10'000};
        // The second check gets half the time of the first. Only the verdict after both is shown,
        // so Offline is the single entry.
        QTest::addRow("error: asked twice, offline at once")
            << u"error"_s << 9 << false << L{Status::Offline} << QList{10'000, 5'000};
        QTest::addRow("status 500")
            << u"500"_s << 9 << false << L{Status::Offline} << QList{10'000, 5'000};
        QTest::addRow("refused") << u"refused"_s << 9 << false << L{Status::Offline}
                                 << QList{10'000, 5'000};
        QTest::addRow("unreadable")
            << u"unreadable"_s << 9 << false << L{Status::Offline} << QList{10'000, 5'000};
        QTest::addRow("old firmware awake over https")
            << u"awake"_s << 7 << false << L{} << QList{10'000};
        // The first two checks run as for newer firmware, but their failure shows only Degraded,
        // because the other scheme is still to be tried. Offline follows when the third check
        // fails too.
        QTest::addRow("old firmware error: degraded, other scheme, offline")
            << u"error"_s << 7 << false << L{Status::Degraded, Status::Offline}
            << QList{10'000, 5'000, 5'000};
        // From another subnet one failed check is not enough for Offline;
        // crossSubnetFailsTwiceToGoOffline covers the second failure.
        QTest::addRow("cross-subnet error: one quick check, degraded")
            << u"error"_s << 9 << true << L{Status::Degraded} << QList{3'000};
    }

    void statusFromAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, apiVersion);
        QFETCH(bool, crossSubnet);
        QFETCH(QList<Status>, statuses);
        QFETCH(QList<int>, limits);

        HealthRig rig;
        QVERIFY(rig.started);
        // A new subnet is a new network: this computer is on the other one from the start.
        if (crossSubnet)
            rig.phoneIp = OtherSubnetPhoneIp;
        rig.make();
        // "awake" has no branch and keeps the fake's initial answer. The sleep code is padded with
        // spaces to show that it is still recognised, and "unreadable" sends a string where a
        // boolean belongs, which has to count as a failed check despite status 200.
        if (answer == u"asleep"_s)
            rig.fake.state().asleep = true;
        else if (answer == u"sleep code"_s)
            rig.fake.state().healthCode = u" sleep "_s;
        else if (answer == u"error"_s)
            rig.fake.state().healthCode = u"error"_s;
        else if (answer == u"500"_s)
            answerChecks(rig.fake, TestHttpServer::json(500, Json::object()));
        else if (answer == u"refused"_s)
            rig.requester->streamerHost = nextLoopbackAddress().toString();
        else if (answer == u"unreadable"_s)
            answerChecks(
                rig.fake, TestHttpServer::json(200, parseJson(R"({"isSleep":"yes"})"_ba).value()));

        // Set after make() and before the tick: the poll has to go by the connection as it is when
        // it runs.
        rig.connection = HealthRig::streamer(apiVersion);
        // The reply says that the poll ran to its end, not that the streamer is well: it is true
        // for the Offline rows as well.
        QCOMPARE(rig.tick(), ResultValue<>::fromSuccess(true));

        QCOMPARE(rig.statuses, statuses);
        QCOMPARE(limitsOf(rig.requester->calls), limits);
        QVERIFY(rig.bloc->state().checked);
        QCOMPARE(rig.bloc->state().connectIp, rig.phoneIp);
    }

    // One failure across subnets may be a passing fault, so the first tick shows Degraded and only
    // the second Offline. That second failure also marks the location gate as failed for this
    // network.
    void crossSubnetFailsTwiceToGoOffline()
    {
        HealthRig rig;
        QVERIFY(rig.started);
        rig.phoneIp = OtherSubnetPhoneIp;
        rig.make();
        rig.fake.state().healthCode = u"error"_s;
        QVERIFY(rig.bloc->isCrossSubnetNow());
        rig.tick();
        QCOMPARE(rig.bloc->state().status, Status::Degraded);
        rig.tick();
        QCOMPARE(rig.bloc->state().status, Status::Offline);
        QCOMPARE(rig.bloc->state().errorKind(), DeviceErrorKind::ConnectFail);
        QVERIFY(rig.bloc->locationGateFailedForPhoneLan());
    }

    // The next poll comes 5 s after the previous one has ended, however long it took.
    void pollsFiveSecondsAfterTheCycleEnds()
    {
        HealthRig rig;
        QVERIFY(rig.started);
        rig.make();
        std::shared_ptr<TestHttpExchange> slow;
        // Holds back the first check and answers later ones at once, so the test decides how long
        // the first poll lasts.
        answerChecks(rig.fake, [&](const std::shared_ptr<TestHttpExchange> &exchange) {
            if (!slow) {
                slow = exchange;
                return;
            }
            exchange->respondJson(200, parseJson(R"({"code":"OK"})"_ba).value());
        });

        const DeviceHealthReply reply;
        rig.bloc->add(DeviceHealthTickEvent{.completer = reply});
        // The handler sets slow, so without this wait it could still be null when it is answered
        // below.
        QVERIFY(rig.fake.waitForRequests(1));
        rig.clock.advance(2'000);
        slow->respondJson(200, parseJson(R"({"code":"OK"})"_ba).value());
        // The poll has to be over before the clock moves on, as the 5 s count from its end, here
        // 2'000.
        QCOMPARE(QCoro::waitFor(reply.future()), ResultValue<>::fromSuccess(true));
        QCOMPARE(rig.bloc->state().status, Status::Online);

        // Brings the clock to 6'999, 1 ms before the next poll is due. A timer counting from the
        // start of the first poll would already have fired at 5'000.
        rig.clock.advance(4'999);
        QCOMPARE(rig.requester->calls.size(), 1);
        rig.clock.advance(1);
        QCOMPARE(rig.requester->calls.size(), 2);
        // 2'000 for the slow check plus the pause of 5'000.
        QCOMPARE(timesOf(rig.requester->calls), (QList{0, 7'000}));
    }

    // Requests that come while a poll is under way (a connect sends a start, a tick and a
    // resume within moments) join it: one check, and every caller gets its end. The callers
    // restarted meanwhile do not silence the verdict.
    void requestsDuringAPollJoinIt_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("withStart");
        QTest::addRow("two ticks") << 2 << false;
        QTest::addRow("three ticks") << 3 << false;
        QTest::addRow("a tick and a start") << 1 << true;
    }

    void requestsDuringAPollJoinIt()
    {
        QFETCH(int, ticks);
        QFETCH(bool, withStart);

        HealthRig rig;
        QVERIFY(rig.started);
        rig.make();
        std::shared_ptr<TestHttpExchange> held;
        // Only the first check is held. A second one, if a request failed to join, would be
        // answered at once and show up in the counts below.
        answerChecks(rig.fake, [&](const std::shared_ptr<TestHttpExchange> &exchange) {
            if (!held) {
                held = exchange;
                return;
            }
            exchange->respondJson(200, parseJson(R"({"code":"OK"})"_ba).value());
        });

        QList<DeviceHealthReply> replies;
        for (int i = 0; i < ticks; ++i) {
            replies.append(DeviceHealthReply());
            rig.bloc->add(DeviceHealthTickEvent{.completer = replies.last()});
            // The first check has to be under way before the next request is sent, or there would
            // be no poll to join.
            if (i == 0)
                QVERIFY(rig.fake.waitForRequests(1));
            rig.clock.advance(50);
        }
        if (withStart) {
            replies.append(DeviceHealthReply());
            rig.bloc->add(DeviceHealthStartEvent{
                .completer = replies.last(), .keepGate = true, .fast = true});
        }
        // At most 200 ms have passed on the test clock by now, well short of the limits that would
        // end the held check.
        rig.clock.advance(50);
        // Real time, so that a wrongly sent second request could reach the fake before the count.
        HealthRig::waitReal(50);
        QCOMPARE(rig.fake.requestsTo(u"/check_server"_s).size(), 1);

        // The held check answers asleep while any other would answer OK, so Sleep at the end can
        // only come from this one.
        held->respondJson(200, parseJson(R"({"code":"SLEEP","isSleep":true})"_ba).value());
        for (const DeviceHealthReply &reply : replies)
            QCOMPARE(QCoro::waitFor(reply.future()), ResultValue<>::fromSuccess(true));
        // The joined requests must not start a poll of their own once the shared one has ended.
        // The test clock stands still, so the regular poll is not due either.
        HealthRig::waitReal(50);
        QCOMPARE(rig.fake.requestsTo(u"/check_server"_s).size(), 1);
        QCOMPARE(rig.requester->calls.size(), 1);
        QCOMPARE(rig.bloc->state().status, Status::Sleep);
    }

    // A streamer that takes the connection and never answers: each check ends at its own
    // limit, the answer wait (5 s) or the poll's bound (3 s for quick polls).
    void silentStreamerEndsEachCheckAtItsLimit_data()
    {
        QTest::addColumn<bool>("fast");
        QTest::addColumn<bool>("crossSubnet");
        QTest::addColumn<QList<int>>("limits");
        QTest::addColumn<QList<int>>("askedAt");
        QTest::addColumn<Status>("status");

        // The answer wait ends the first check at 5'000, before its own limit of 10'000, and the
        // second follows without a pause.
        QTest::addRow("normal poll")
            << false << false << QList{10'000, 5'000} << QList{0, 5'000} << Status::Offline;
        // Here the limit of 3'000 is shorter than the answer wait: the first check ends at 3'000
        // and the second goes out 500 ms later, at 3'500.
        QTest::addRow("fast tick, half a second apart")
            << true << false << QList{3'000, 3'000} << QList{0, 3'500} << Status::Degraded;
        QTest::addRow("cross-subnet, once")
            << false << true << QList{3'000} << QList{0} << Status::Degraded;
    }

    void silentStreamerEndsEachCheckAtItsLimit()
    {
        QFETCH(bool, fast);
        QFETCH(bool, crossSubnet);
        QFETCH(QList<int>, limits);
        QFETCH(QList<int>, askedAt);
        QFETCH(Status, status);

        HealthRig rig;
        QVERIFY(rig.started);
        if (crossSubnet)
            rig.phoneIp = OtherSubnetPhoneIp;
        rig.make();
        answerChecks(rig.fake, TestHttpServer::hold());

        const DeviceHealthReply reply;
        rig.bloc->add(DeviceHealthTickEvent{.completer = reply, .fast = fast});
        for (int i = 0; i < limits.size(); ++i) {
            QVERIFY(rig.waitForCalls(i + 1));
            QVERIFY(rig.fake.waitForRequests(i + 1));
            // The client hears from its own network thread that the request went out, and
            // only then starts waiting for the answer.
            HealthRig::waitReal(50);
            // Whichever bound comes first ends the check: min(10'000, 5'000) gives 5'000,
            // min(3'000, 5'000) gives 3'000.
            const int waited = std::min(limits[i], 5'000);
            // Stops 1 ms short to show that the check is not given up early; the next millisecond
            // ends it.
            rig.clock.advance(waited - 1);
            QCOMPARE(rig.requester->calls.size(), i + 1);
            rig.clock.advance(1);
            // Only fast polls pause between checks, and after the last one there is nothing to
            // wait for.
            if (i + 1 < limits.size() && fast)
                rig.clock.advance(500);
        }
        QCOMPARE(QCoro::waitFor(reply.future()), ResultValue<>::fromSuccess(true));
        QCOMPARE(limitsOf(rig.requester->calls), limits);
        QCOMPARE(timesOf(rig.requester->calls), askedAt);
        QCOMPARE(rig.bloc->state().status, status);
    }

    // Old firmware that no longer answers over https is looked for over plain http, unless
    // the https check failed on the certificate or the streamer has answered over verified
    // https before: neither is a reason to talk in the clear. An answer over the other scheme
    // that arrives after the poll was stopped reconnects nothing.
    void otherSchemeOnlyWithoutACertificateFailure_data()
    {
        QTest::addColumn<QString>("streamer");
        QTest::addColumn<bool>("knownOverHttps");
        QTest::addColumn<bool>("stopMeanwhile");
        QTest::addColumn<QStringList>("schemes");
        QTest::addColumn<Status>("status");
        QTest::addColumn<int>("reconnects");

        // The two possible runs of checks: https asked twice and left at that, or followed by one
        // try over plain http.
        const QStringList twice{u"https"_s, u"https"_s};
        const QStringList thenPlain{u"https"_s, u"https"_s, u"http"_s};
        QTest::addRow("certificate does not verify")
            << u"untrusted"_s << false << false << twice << Status::Offline << 0;
        QTest::addRow("https refused")
            << u"refused"_s << false << false << thenPlain << Status::Offline << 0;
        QTest::addRow("https refused, known over https")
            << u"refused"_s << true << false << twice << Status::Offline << 0;
        QTest::addRow("moved to plain http")
            << u"plain"_s << false << false << thenPlain << Status::Online << 1;
        QTest::addRow("moved to plain http, known over https")
            << u"plain"_s << true << false << twice << Status::Offline << 0;
        // The plain http check does go out, but its answer comes too late to count, so the status
        // stays at the Degraded shown before it.
        QTest::addRow("moved to plain http, stopped meanwhile")
            << u"plain"_s << false << true << thenPlain << Status::Degraded << 0;
    }

    void otherSchemeOnlyWithoutACertificateFailure()
    {
        QFETCH(QString, streamer);
        QFETCH(bool, knownOverHttps);
        QFETCH(bool, stopMeanwhile);
        QFETCH(QStringList, schemes);
        QFETCH(Status, status);
        QFETCH(int, reconnects);

        TempPreferences prefs;
        VerifiedHttpsDevices verified(*prefs);
        // Without TLS on the control port the https checks fail, while a plain http one gets an
        // answer.
        HealthRig rig(FakeStreamer::Options{.controlTls = streamer != u"plain"_s});
        QVERIFY(rig.started);
        rig.httpsDevices = &verified;
        rig.make();
        if (knownOverHttps)
            verified.remember(u"AABBCC001122"_s, StreamerLanIp);
        // Replaces the rig's client with one that was not given the fake's certificate, so
        // verification fails although the streamer is there.
        if (streamer == u"untrusted"_s)
            rig.client = HttpClient::create(Clock::instance());
        if (streamer == u"refused"_s)
            rig.requester->streamerHost = nextLoopbackAddress().toString();
        if (stopMeanwhile) {
            rig.requester->onCall = [&rig] {
                // The third call is the plain http one, after two over https, so the stop arrives
                // while that check is under way.
                if (rig.requester->calls.size() == 3)
                    rig.bloc->add(DeviceHealthStopEvent{});
            };
        }
        rig.connection = HealthRig::streamer(7, true);
        rig.tickLettingTimePass();

        QStringList asked;
        for (const auto &call : std::as_const(rig.requester->calls))
            asked.append(QUrl(call.base).scheme());
        QCOMPARE(asked, schemes);
        QCOMPARE(rig.bloc->state().status, status);
        QCOMPARE(rig.reconnects.size(), reconnects);
        // The address stays the same; only the scheme changes, with false standing for no https.
        if (reconnects)
            QCOMPARE(rig.reconnects.first(), (std::pair{StreamerLanIp, std::optional(false)}));
    }

    // After a wake the streamer shows online for 8 s even while it still answers asleep.
    void wakeHoldsOnlineForEightSeconds()
    {
        HealthRig rig;
        QVERIFY(rig.started);
        rig.make();
        rig.fake.state().asleep = true;
        rig.tick();
        QCOMPARE(rig.bloc->state().errorKind(), DeviceErrorKind::Sleep);
        QVERIFY(rig.bloc->preferSleepOverlay());

        QCOMPARE(QCoro::waitFor(rig.bloc->wake()), ResultValue<>::fromSuccess(true));
        QCOMPARE(rig.requester->wakes.size(), 1);
        QCOMPARE(rig.bloc->state().status, Status::Online);
        QVERIFY(rig.bloc->ignoreSleepOverlayPush());
        rig.fake.state().asleep = true; // still on its way up

        rig.clock.advance(5'000); // the timer's poll, which the tick joins: one check
        rig.tick();
        QCOMPARE(rig.bloc->state().status, Status::Online);
        // One check from the first tick and one shared by the timer and the second tick.
        QCOMPARE(rig.requester->calls.size(), 2);

        // 5'000 and 3'000 make exactly 8'000, at which point the hold is already over.
        rig.clock.advance(3'000);
        QVERIFY(!rig.bloc->ignoreSleepOverlayPush());
        rig.tick();
        QCOMPARE(rig.bloc->state().status, Status::Sleep);
        // The asleep answer during the hold left no entry, so the screens did not flicker between
        // the two.
        QCOMPARE(rig.statuses, (QList{Status::Sleep, Status::Online, Status::Sleep}));
    }

    void autoWakeShowsOnlineWithoutWaiting()
    {
        HealthRig rig;
        QVERIFY(rig.started);
        rig.make();
        rig.fake.state().asleep = true;
        rig.autoWake = true;

        const DeviceHealthReply reply;
        rig.bloc->add(DeviceHealthStartEvent{
            .completer = reply, .keepGate = true, .skipLocationGate = true, .autoWake = true});
        // The clock is settled but not advanced, so Online cannot depend on any delay having
        // passed.
        rig.clock.settle();
        QCOMPARE(QCoro::waitFor(reply.future()), ResultValue<>::fromSuccess(true));
        QCOMPARE(rig.bloc->state().status, Status::Online);
        QVERIFY(rig.bloc->state().sleepSuppressed(rig.clock.now()));
        QCOMPARE(rig.requester->wakes.size(), 1);
        QVERIFY(rig.bloc->state().gateChecked);
    }

    // Only a minimised or hidden window pauses the app; another window taking the focus
    // leaves the health checks running.
    void focusLossKeepsPollingPauseStopsIt()
    {
        HealthRig rig;
        QVERIFY(rig.started);
        rig.make();
        rig.tick();

        QWindow main;
        QWindow other;
        main.show();
        main.requestActivate();
        other.show();
        other.requestActivate();
        // The focus has to have really moved, or the poll below would prove nothing about losing
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(QGuiApplication::focusWindow() != &main);

        rig.clock.advance(5'000);
        QCOMPARE(rig.requester->calls.size(), 2);
        rig.tick(); // lets the timer's poll finish
        // Taken after the tick has ended, so a check still under way cannot be mistaken for one
        // made during the pause.
        const int before = int(rig.requester->calls.size());

        rig.events.publish(AppPausedEvent{});
        rig.clock.settle();
        // Time enough for six polls at 5 s each, had the pause not stopped them.
        rig.clock.advance(30'000);
        QCOMPARE(int(rig.requester->calls.size()), before);

        rig.events.publish(AppResumedEvent{});
        rig.clock.settle();
        rig.clock.settle();
        // The clock has not been advanced since the resume, so this check comes from the resume
        // itself and not from the timer.
        QVERIFY(rig.waitForCalls(before + 1));
    }

    // Events that must leave a settled verdict alone, and a change of device, which must not.
    void failureAndDeviceChangeHandlers()
    {
        HealthRig rig;
        QVERIFY(rig.started);
        rig.make();
        rig.tick();
        QCOMPARE(rig.bloc->state().status, Status::Online);

        // A reported failure does not overrule an Online that a check has confirmed.
        rig.bloc->add(DeviceHealthMarkFailedEvent{});
        rig.clock.settle();
        QCOMPARE(rig.bloc->state().status, Status::Online);

        // From here on a check would fail, so a status that stays Online shows that the next event
        // started none.
        rig.fake.state().healthCode = u"error"_s;
        rig.bloc->add(DeviceHealthEnsureSleepEvent{}); // online and checked: ignored
        rig.clock.settle();
        QCOMPARE(rig.bloc->state().status, Status::Online);

        // Another device: unknown shows before its verdict.
        rig.connection.deviceId = u"DDEEFF334455"_s;
        // Drops the first device's changes, so the list below holds only what the new device
        // brought.
        rig.statuses.clear();
        const DeviceHealthReply second;
        rig.bloc->add(DeviceHealthStartEvent{.completer = second, .keepGate = true});
        rig.clock.settle();
        QVERIFY(QCoro::waitFor(second.future()).data);
        // Unknown comes first so that the old device's Online is not shown for the new one;
        // Offline follows because the fake still answers with an error.
        QCOMPARE(rig.statuses, (QList{Status::Unknown, Status::Offline}));

        rig.bloc->add(DeviceHealthMarkFailedEvent{});
        rig.clock.settle();
        QCOMPARE(rig.bloc->state().status, Status::Offline);
        // Offline counts as a settled verdict too, not just Online.
        QVERIFY(DeviceHealthBloc::setCheckSettled(rig.bloc->state()));
    }
};

ORVIA_TEST(DeviceHealthPollTest)

} // namespace orvia::test

#include "device_health_poll_test.moc"

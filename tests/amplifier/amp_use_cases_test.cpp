/*
 * Exercises the amplifier use cases end to end: calls go through the real service to a fake
 * streamer and a fake amplifier, and the checks look at the returned value, the requests received
 * and the stored preferences. Table-driven tests pair a function ending in _data with the slot of
 * the same name, which runs once per row on a fresh rig. Time moves only when a test advances the
 * fake clock, so cache ages and pauses are stated in exact milliseconds. The use case asks for its
 * connection through a callback, so a test switches or drops the streamer by assigning the rig's
 * connection. The amplifier search is replaced by a scripted one whose stream delivers its devices
 * once somebody listens.
 */
#include "amp_rig.h"
#include "core/busy_controller.h"
#include "core/preference_keys.h"
#include "data/discovery/device_discovery.h"
#include "dio_services_rig.h"
#include "services/records/amp_network_crypto.h"
#include "test_registry.h"
#include "usecases/amp_use_cases.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace streamer_test_support;

namespace amp_use_cases_test_detail {

// The use case over the fakes, with the inputs the composition root gives it; tests change
// `connection` between calls.
struct InterceptorRig : AmpRig
{
    // Takes its own copy of the streamer's connection, which works because the base rig is
    // constructed first. Tests then change the address or version here without disturbing the fake
    // streamer itself.
    InterceptorRig() : connection(streamer.connection()) { }

    // The same store that the use case below receives, so a test can plant a value before a call
    // or check a key after it.
    [[nodiscard]] OrviaPreferences &prefs() { return streamer.preferences.prefs(); }
    // The power GET answers `answers` in turn, the last one again after that, and notes the
    // fake time of each request.
    void answerPower(QList<QByteArray> answers)
    {
        // The counter is shared and the answers are captured by value because the handler goes on
        // running after this function has returned.
        auto served = std::make_shared<int>(0);
        amplifier.server().route("GET", u"/api/v1/power"_s,
            [this, answers, served](const std::shared_ptr<TestHttpExchange> &exchange) {
                // Stamped before the reply is sent, so the size of powerLooks also tells a waiting
                // test that the look has arrived.
                powerLooks.append(clock.monotonicNow());
                // With two answers, requests one, two and three use index 0, 1 and 1. The list
                // must not be empty, or the index would become -1.
                const int index = qMin(int((*served)++), int(answers.size()) - 1);
                exchange->respond(200, answers[index], {{"Content-Type", "application/json"}});
            });
    }
    // Counts the requests by the short path, such as "power" or "all", without the API prefix that
    // the routes need.
    [[nodiscard]] int requestsTo(const QString &path) const { return amplifier.requestCount(path); }
    BusyController busy{clock};
    QList<std::chrono::milliseconds> powerLooks;
    DeviceConnection connection;
    // Declared after busy and connection, which its inputs refer to. The connection is handed over
    // as a callback rather than a value, so a change made between two calls is seen by the next
    // one.
    AmpUseCases amp{{.services = appDioServices(),
        .busy = busy,
        .preferences = streamer.preferences.prefs(),
        .clock = clock,
        .connection = [this] { return connection; }}};
};

// The address is not that of the fake amplifier, so this record suits tests that store and compare
// a link. Tests that must reach an amplifier replace the address through copyWith. Input 2 and
// maximum output 20 are the values later checks expect to find unchanged.
const AmpConnectData Linked{
    .ip = u"10.0.0.7"_s, .model = u"TB190"_s, .name = u"Amp"_s, .maxOutputValue = 20, .input = 2};

// A search whose amplifiers the test lists up front; only the amplifier search is used.
class ScriptedDiscovery final : public DeviceDiscovery
{
public:
    QList<DiscoveredDevice> amps;
    // Runs when the stream gets its listener and before the first amplifier is added, which lets a
    // test change the rig in the middle of a search.
    std::function<void()> onListen;
    // Counts calls to discoverAmps only, so 0 shows that the use case gave up before searching.
    int searches = 0;
    std::chrono::milliseconds lastTimeout{0};
    std::optional<QString> lastPrefer;
    // Keeps the latest stream alive for the raw pointer its listen callback uses. A further search
    // replaces it.
    std::shared_ptr<DeviceStream> lastStream;
    // Set by the stream's cancel callback and not reset, so use a new object for each test that
    // checks it.
    bool cancelled = false;
    // False: the search stays open after its amplifiers, as a real one runs its full time.
    bool endsByItself = true;

    // Returns a stream that is already closed, so a listener would get an end without devices
    // instead of waiting.
    std::shared_ptr<DeviceStream> discover() override { return closed(); }
    QCoro::Task<std::optional<DiscoveredDevice>> fetchDevice(
        QString, std::chrono::milliseconds) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<DiscoveredDevice>> findIpByDeviceId(
        QString, std::chrono::milliseconds, bool, bool) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<bool> probeDeviceMdns(
        QString, std::optional<QString>, std::chrono::milliseconds, bool) override
    {
        co_return false;
    }
    QCoro::Task<QList<DiscoveredDevice>> browseOrviaDevices(
        std::chrono::milliseconds, std::optional<QString>) override
    {
        co_return QList<DiscoveredDevice>();
    }
    // Records the arguments and prepares the stream, but delivers nothing yet. The devices are
    // added when the caller starts listening, so none can be lost between the return of this call
    // and the subscription.
    std::shared_ptr<DeviceStream> discoverAmps(
        std::chrono::milliseconds timeout, std::optional<QString> preferSubnetOf) override
    {
        ++searches;
        lastTimeout = timeout;
        lastPrefer = std::move(preferSubnetOf);
        lastStream = std::make_shared<DeviceStream>();
        // The callback is stored in the stream itself. Capturing the shared pointer there would
        // make the stream own itself and never be released, so it captures the plain pointer and
        // lastStream holds the ownership.
        DeviceStream *stream = lastStream.get();
        lastStream->setOnListen([this, stream] {
            if (onListen)
                onListen();
            // The const view keeps the loop from detaching the implicitly shared list.
            for (const DiscoveredDevice &amp : std::as_const(amps))
                stream->add(amp);
            // Closing comes after the last add, so the listener has been offered the whole list
            // before it sees the end.
            if (endsByItself)
                stream->close();
        });
        lastStream->setOnCancel([this] { cancelled = true; });
        return lastStream;
    }
    QCoro::Task<std::optional<DiscoveredDevice>> fetchAmpDevice(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> localAddress(std::optional<QString>) override
    {
        co_return std::nullopt;
    }

private:
    static std::shared_ptr<DeviceStream> closed()
    {
        auto stream = std::make_shared<DeviceStream>();
        stream->close();
        return stream;
    }
};

// A call that completed with no value.
template<class T>
std::optional<std::optional<T>> answeredNone()
{
    // Builds an outer optional that holds an empty inner one. Returning std::nullopt instead would
    // leave the outer one empty, which would no longer stand for a call that finished and found
    // nothing.
    return std::optional<std::optional<T>>(std::in_place);
}

// The model goes into both the name and the version field. An empty model describes a device that
// does not tell its model.
DiscoveredDevice ampAt(const QString &ip, const QString &model)
{
    return {.ip = ip, .name = model, .deviceType = u"AMP"_s, .deviceVersion = model};
}

} // namespace amp_use_cases_test_detail

using namespace amp_use_cases_test_detail;

// One slot covers one rule of the use case. The slots share no state through this class: each
// builds its own rig, so they can be changed or run singly.
class AmpUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the power answers, whether the amplifier is the selected volume host, and the
    // error flag before the call, then the expected result, number of looks and flag after it.
    void reconcilesPowerWithTheVolumeHost_data()
    {
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("flagBefore");
        QTest::addColumn<AmpPowerReconcileResult>("result");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("flagAfter");
        using R = AmpPowerReconcileResult;
        const auto on = sq("{'state':1}");
        // A standby answer without a mode is expected to behave like one with mode 0: a connect
        // error after a single look. Only standby in mode 1 leads to a second look.
        const auto lowPower = sq("{'state':0}");
        const auto standby = sq("{'state':0,'mode':1}");
        QTest::addRow("on, selected") << QList{on} << true << true << R::poweredOn << 1 << false;
        QTest::addRow("on, not selected")
            << QList{on} << false << true << R::restoredToAmp << 1 << false;
        QTest::addRow("on as text")
            << QList{sq("{'state':'1'}")} << true << true << R::poweredOn << 1 << false;
        // The flag starts as false here and ends as true, so the row proves that the call raises
        // it and does not merely leave it.
        QTest::addRow("low-power standby")
            << QList{lowPower} << true << false << R::connectError << 1 << true;
        QTest::addRow("standby in mode 0")
            << QList{sq("{'state':0,'mode':0}")} << false << false << R::connectError << 1 << true;
        // A single listed answer serves both looks, because answerPower repeats its last one.
        // Standby confirmed by the second look clears the flag whether or not the amplifier is
        // selected, but only a selected one gives switchedToSet.
        QTest::addRow("standby twice, selected")
            << QList{standby} << true << true << R::switchedToSet << 2 << false;
        QTest::addRow("standby twice, not selected")
            << QList{standby} << false << true << R::unchanged << 2 << false;
        QTest::addRow("standby, then on")
            << QList{standby, on} << false << true << R::restoredToAmp << 2 << false;
        // Low power at the second look gives unchanged, whereas at the first look it gives
        // connectError. The flag is still true afterwards.
        QTest::addRow("standby, then low power")
            << QList{standby, lowPower} << true << true << R::unchanged << 2 << true;
        // An answer that cannot be interpreted is no evidence either way: one look, no change, and
        // the flag that was set before stays set.
        QTest::addRow("no state") << QList{sq("{'mode':1}")} << true << true << R::unchanged << 1
                                  << true;
        QTest::addRow("not an object")
            << QList{sq("[]")} << true << true << R::unchanged << 1 << true;
    }
    void reconcilesPowerWithTheVolumeHost()
    {
        QFETCH(QList<QByteArray>, answers);
        QFETCH(bool, selected);
        QFETCH(bool, flagBefore);
        QFETCH(AmpPowerReconcileResult, result);
        QFETCH(int, requests);
        QFETCH(bool, flagAfter);
        InterceptorRig rig;
        QVERIFY(rig.started);
        (void)rig.prefs().setBool(PreferenceKeys::DeviceIsAmpVolSelect, true);
        // Plants the starting flag before the call, so the check at the end can tell a flag that
        // was cleared or raised from one left alone.
        rig.amp.markAmpConnectError(flagBefore);
        rig.answerPower(answers);

        // The call is started but not waited for yet. Its second look depends on the fake clock,
        // which only the loop below advances, so waiting here would block the rows with two looks.
        auto outcome = catching(rig.amp.reconcileAmpPowerStatus(rig.ampIp(), selected));
        // The first look has to reach the amplifier before the clock moves, otherwise the pause
        // would be measured from a shifted start.
        QVERIFY(waitUntil([&rig] { return rig.requestsTo(u"power"_s) == 1; }));
        if (requests == 2) {
            // The second look waits its 500 ms of the clock, not of the network.
            for (int step = 0; step < 20 && rig.powerLooks.size() < 2; ++step) {
                // Steps of 100 ms reach the 500 ms pause after five rounds. Each round also gives
                // the real network up to 20 ms to deliver the request, and the loop ends after 20
                // rounds, or 2000 ms of fake time, if no second look comes.
                rig.clock.advance(100);
                (void)waitUntil([&rig] { return rig.powerLooks.size() == 2; }, 20ms);
            }
            // Must come before the subtraction: a failed check leaves the test here, so index 1 is
            // never read from a shorter list.
            QCOMPARE(rig.powerLooks.size(), 2);
            // The upper bound is 1000 ms and not exactly 500 because the clock may take a few more
            // steps while the request is still travelling over the loopback connection.
            const auto pause = rig.powerLooks[1] - rig.powerLooks[0];
            QVERIFY2(
                pause >= 500ms && pause <= 1'000ms, qPrintable(QString::number(pause.count())));
        }
        const auto done = QCoro::waitFor(std::move(outcome));
        QCOMPARE(done.value, std::optional(result));
        // Counted again after the call has finished, which also catches a look beyond the expected
        // number.
        QCOMPARE(rig.requestsTo(u"power"_s), requests);
        QCOMPARE(rig.amp.cachedAmpConnectError(), flagAfter);
    }

    // The streamer in standby, or the streamer's own volume control, need no look at all.
    void reconcileAsksNothingWhenItNeedNot_data()
    {
        // The last two rows expect the standby marker in the version to be recognised in either
        // case and with spaces around it.
        QTest::addColumn<bool>("volumeHostIsAmp");
        QTest::addColumn<QString>("version");
        QTest::addRow("streamer drives its own output") << false << u"1.2"_s;
        QTest::addRow("streamer sleeps") << true << u" sleep "_s;
        QTest::addRow("streamer sleeps, upper case") << true << u"SLEEP"_s;
    }
    void reconcileAsksNothingWhenItNeedNot()
    {
        QFETCH(bool, volumeHostIsAmp);
        QFETCH(QString, version);
        InterceptorRig rig;
        QVERIFY(rig.started);
        (void)rig.prefs().setBool(PreferenceKeys::DeviceIsAmpVolSelect, volumeHostIsAmp);
        rig.connection.version = version;
        // Passes selected as true, the value with which a standing-by amplifier would be switched
        // away, so an unchanged result here comes from the early exit and not from the selection.
        QCOMPARE(run(rig.amp.reconcileAmpPowerStatus(rig.ampIp(), true)).value,
            std::optional(AmpPowerReconcileResult::unchanged));
        QCOMPARE(rig.requestsTo(u"power"_s), 0);
    }

    void togglesPower_data()
    {
        // An empty text in the last column means that no request may go out.
        QTest::addColumn<bool>("isOn");
        QTest::addColumn<std::optional<int>>("powerMode");
        QTest::addColumn<AmpPowerToggleResult>("result");
        QTest::addColumn<QByteArray>("sent");
        using T = AmpPowerToggleResult;
        // Only mode 0 blocks switching on. An unknown mode is not taken for 0, and switching off
        // in mode 0 is still allowed.
        QTest::addRow("standby in low-power mode")
            << false << std::optional(0) << T::blockedLowPowerMode << QByteArray();
        QTest::addRow("standby, mode unknown")
            << false << std::optional<int>() << T::success << sq("{'state':1}");
        QTest::addRow("standby in mode 1")
            << false << std::optional(1) << T::success << sq("{'state':1}");
        QTest::addRow("on, low-power mode")
            << true << std::optional(0) << T::success << sq("{'state':0}");
    }
    void togglesPower()
    {
        QFETCH(bool, isOn);
        QFETCH(std::optional<int>, powerMode);
        QFETCH(AmpPowerToggleResult, result);
        QFETCH(QByteArray, sent);
        InterceptorRig rig;
        QVERIFY(rig.started);
        // The spy has to exist before the toggle starts, or the change that shows the overlay
        // would be missed.
        QSignalSpy busy(&rig.busy, &BusyController::changed);
        // The outcome carries the state the caller passed in, not the new one: a successful switch
        // from standby still reports false next to success.
        QCOMPARE(run(rig.amp.toggleAmpPower(rig.ampIp(), isOn, powerMode)).value,
            std::optional(AmpPowerToggleOutcome{result, isOn}));
        const TestHttpRequest request = rig.amplifier.lastRequestTo(u"power"_s);
        // The body is tested for being empty first, because a blocked toggle leaves no JSON to
        // dereference. Both texts are parsed and written again, so differences in spacing do not
        // count.
        QCOMPARE(request.body.isEmpty() ? QByteArray() : toJsonText(*request.json()).toUtf8(),
            sent.isEmpty() ? QByteArray() : toJsonText(Json::parse(sent)).toUtf8());
        // A send shows the busy overlay; a blocked toggle sends nothing and shows nothing.
        QCOMPARE(busy.isEmpty(), sent.isEmpty());
    }

    // Each write reports a refusal as false, never as done.
    void writesReportFailures()
    {
        // The first half shows that the writes work against the fake amplifier, so the false
        // results in the second half can only come from the replaced routes.
        InterceptorRig rig;
        QVERIFY(rig.started);
        const QString ip = rig.ampIp();
        // The argument is the current mute state and the call sends the opposite: passing true
        // leaves the amplifier at mute 0.
        QCOMPARE(run(rig.amp.toggleAmpMute(ip, true)).value, std::optional(true));
        QCOMPARE(rig.amplifier.state().mute, 0);
        QCOMPARE(run(rig.amp.setAmpInput(ip, 3)).value, std::optional(true));
        QCOMPARE(rig.amplifier.state().input, 3);
        QCOMPARE(run(rig.amp.setAmpVolSpeed(ip, 2)).value, std::optional(true));
        QCOMPARE(rig.amplifier.state().volSpeed, 2);
        QCOMPARE(run(rig.amp.setAmpVolumeStep(ip, 1)).value, std::optional(true));

        rig.amplifier.server().route("PUT", u"/api/v1/mute"_s, TestHttpServer::reply(500));
        rig.amplifier.server().route("PUT", u"/api/v1/input"_s, TestHttpServer::reply(500));
        rig.amplifier.server().route("PUT", u"/api/v1/power"_s, TestHttpServer::reply(500));
        // The GET route fails as well, since the last two calls only read the power state.
        rig.amplifier.server().route("GET", u"/api/v1/power"_s, TestHttpServer::reply(500));
        rig.amplifier.server().route("PUT", u"/api/v1/volspeed"_s, TestHttpServer::reply(500));
        rig.amplifier.server().route("PUT", u"/api/v1/ota"_s, TestHttpServer::reply(500));
        QCOMPARE(run(rig.amp.toggleAmpMute(ip, false)).value, std::optional(false));
        QCOMPARE(run(rig.amp.setAmpInput(ip, 2)).value, std::optional(false));
        QCOMPARE(run(rig.amp.toggleAmpPower(ip, true, 1)).value,
            std::optional(AmpPowerToggleOutcome{AmpPowerToggleResult::failed, true}));
        QCOMPARE(run(rig.amp.setAmpVolSpeed(ip, 1)).value, std::optional(false));
        QCOMPARE(run(rig.amp.setAmpFirmware(ip, Json::object())).value, std::optional(false));
        // The two readers treat the same failed request differently: the power question answers
        // false, while the connect-error question answers that it has no value.
        QCOMPARE(run(rig.amp.isAmpPowerOn(ip)).value, std::optional(false));
        QCOMPARE(run(rig.amp.checkAmpConnectError(ip)).value, answeredNone<bool>());
    }

    // The link belongs to the streamer it was saved for; "0.0.0.0" (an access point) matches
    // any, and the link survives a restart.
    void linkIsTrustedOnlyForItsStreamer()
    {
        InterceptorRig rig;
        QVERIFY(rig.started);
        QVERIFY(*run(rig.amp.setConnectAmp(Linked)).value);
        // Saving a link also writes it to the streamer, so the record is checked there as well as
        // in the cache.
        QCOMPARE(fromStd(rig.link().connectAmp.value("ip", std::string())), u"10.0.0.7"_s);
        const QString home = *rig.connection.ip;

        // With another streamer the link is withheld but not deleted, which is why returning to
        // the first address below brings it back whole.
        rig.connection.ip = u"192.168.0.20"_s;
        QCOMPARE(rig.amp.cachedConnectAmp(), std::nullopt);
        rig.connection.ip = home;
        QCOMPARE(rig.amp.cachedConnectAmp(), std::optional(Linked));
        rig.connection.ip = u"0.0.0.0"_s;
        QCOMPARE(rig.amp.cachedConnectAmp(), std::optional(Linked));

        rig.connection.ip = home;
        // A second use case over the same preferences starts with nothing in memory, so the link
        // it returns must have come from the store.
        AmpUseCases restarted({.services = appDioServices(),
            .busy = rig.busy,
            .preferences = rig.prefs(),
            .clock = rig.clock,
            .connection = [&rig] { return rig.connection; }});
        QCOMPARE(restarted.cachedConnectAmp(), std::optional(Linked));
        // The owner check has to hold for a link loaded from the store too, not just for one saved
        // in the same session.
        rig.connection.ip = u"192.168.0.20"_s;
        QCOMPARE(restarted.cachedConnectAmp(), std::nullopt);
    }

    void streamerAnswerReplacesTheLink()
    {
        InterceptorRig rig;
        QVERIFY(rig.started);
        QVERIFY(*run(rig.amp.setConnectAmp(Linked)).value);
        // Sets the error flag, so that keeping it after a failed read and removing it with the
        // link can both be observed.
        rig.amp.markAmpConnectError(true);

        // A failed read keeps the remembered link.
        rig.streamer.fake.route(streamer_port::Control, "GET", u"/remote_get_connect_amp_item"_s,
            TestHttpServer::reply(500, "down"));
        // The server error is not passed on as a failure or as an empty link: the call completes
        // with the remembered record.
        QCOMPARE(run(rig.amp.fetchConnectAmp()).value, std::optional(std::optional(Linked)));
        QVERIFY(rig.amp.cachedAmpConnectError());

        // A record of another maker is no link: forgotten, with its keys.
        rig.streamer.fake.route(streamer_port::Control, "GET", u"/remote_get_connect_amp_item"_s,
            TestHttpServer::json(200, Json::parse(sq("{'data':{'ip':'10.0.0.9','model':'XA'}}"))));
        // This read succeeded, and that is the difference from the one before: a valid answer
        // replaces what was remembered even when it amounts to no link.
        QCOMPARE(run(rig.amp.fetchConnectAmp()).value, answeredNone<AmpConnectData>());
        QCOMPARE(rig.amp.cachedConnectAmp(), std::nullopt);
        QVERIFY(!rig.prefs().containsKey(PreferenceKeys::DeviceAmpConnect));
        QVERIFY(!rig.prefs().containsKey(PreferenceKeys::DeviceAmpConnectOrviaIp));
        QVERIFY(!rig.prefs().containsKey(PreferenceKeys::DeviceAmpConnectError));

        // Without a streamer nothing is asked and nothing linked.
        rig.connection = {};
        // An empty connection makes the save return false instead of throwing or storing the link.
        QCOMPARE(run(rig.amp.setConnectAmp(Linked)).value, std::optional(false));
    }

    // With no streamer connected, the input and the maximum output leave the link alone.
    void noStreamerKeepsTheLink_data()
    {
        // The column picks which of two updates to the link is tried while no streamer is
        // connected.
        QTest::addColumn<bool>("maxOutput");
        QTest::addRow("input of the linked amplifier") << false;
        QTest::addRow("maximum output") << true;
    }
    void noStreamerKeepsTheLink()
    {
        QFETCH(bool, maxOutput);
        InterceptorRig rig;
        QVERIFY(rig.started);
        QVERIFY(*run(rig.amp.setConnectAmp(Linked)).value);
        // Kept so that the test can reconnect to the same streamer and look at the link once more.
        const DeviceConnection home = rig.connection;

        rig.connection = {};
        if (maxOutput)
            QVERIFY(!run(rig.amp.saveMaxOutputValue(9)).failed());
        else
            rig.amp.writeCachedAmpInput(Linked.ip, 4);
        // A missing streamer does not hide the link as a different one does. The record also
        // equals Linked exactly, so neither maximum output 9 nor input 4 was written into it.
        QCOMPARE(rig.amp.cachedConnectAmp(), std::optional(Linked));
        QVERIFY(rig.prefs().containsKey(PreferenceKeys::DeviceAmpConnect));
        QVERIFY(rig.prefs().containsKey(PreferenceKeys::DeviceAmpConnectOrviaIp));
        rig.connection = home;
        // Checked again after reconnecting, to show that the update was dropped and not held back
        // until a streamer returned.
        QCOMPARE(rig.amp.cachedConnectAmp(), std::optional(Linked));
    }

    void inputCache()
    {
        InterceptorRig rig;
        QVERIFY(rig.started);
        QVERIFY(*run(rig.amp.setConnectAmp(Linked)).value);
        // Nothing stored yet: the link's own input.
        QCOMPARE(rig.amp.readCachedAmpInput(Linked.ip), std::optional(2));
        // Input 0 is not a valid input and the write is ignored: the read still gives 2 from the
        // link.
        rig.amp.writeCachedAmpInput(Linked.ip, 0);
        QCOMPARE(rig.amp.readCachedAmpInput(Linked.ip), std::optional(2));
        rig.amp.writeCachedAmpInput(Linked.ip, 3);
        QCOMPARE(rig.amp.readCachedAmpInput(Linked.ip), std::optional(3));
        // A valid write updates the link record together with the stored input, so the two cannot
        // disagree.
        QCOMPARE(rig.amp.cachedConnectAmp()->input, 3);
        (void)rig.prefs().setInt(
            PreferenceKeys::ampInput(*rig.connection.ip + u':' + Linked.ip), 0);
        // A stored 0 reads as no input. The link holds 3 by now, and the read does not fall back
        // to it once a value is stored.
        QCOMPARE(rig.amp.readCachedAmpInput(Linked.ip), std::nullopt);
        // The fallback to the link's input holds only for the linked address, not for some other
        // amplifier.
        QCOMPARE(rig.amp.readCachedAmpInput(u"10.0.0.99"_s), std::nullopt);

        QVERIFY(!rig.amp.readCachedAmpPowerOn(Linked.ip));
        rig.amp.writeCachedAmpPowerOn(Linked.ip, true);
        QVERIFY(rig.amp.readCachedAmpPowerOn(Linked.ip));
        rig.connection = {};
        // Both cached values depend on the current streamer, so without one the power reads as off
        // and the input as unknown, although they were stored a moment ago.
        QVERIFY(!rig.amp.readCachedAmpPowerOn(Linked.ip));
        QCOMPARE(rig.amp.readCachedAmpInput(Linked.ip), std::nullopt);
    }

    void maxOutputIsRememberedAndSent()
    {
        InterceptorRig rig;
        QVERIFY(rig.started);
        // Starts from a maximum of 0, so a later value must come from the save. This copy still
        // has the model of Linked; the TB290 model is set on the next copy.
        const AmpConnectData tb290 = Linked.copyWith({.maxOutputValue = 0});
        AmpConnectData linked = tb290;
        linked.model = u"TB290"_s;
        QVERIFY(*run(rig.amp.setConnectAmp(linked)).value);
        QVERIFY(!run(rig.amp.saveMaxOutputValue(12)).failed());
        // The caller passes an index and the link stores the model's own value: index 12 becomes
        // 52 for a TB290. readMaxOutputIndex turns 52 back into 12, so the two conversions must be
        // changed together.
        QCOMPARE(rig.amp.cachedConnectAmp()->maxOutputValue, 52);
        QCOMPARE(AmpUseCases::readMaxOutputIndex(*rig.amp.cachedConnectAmp()), 12);
        // The streamer receives the converted value 52, not the index. The default 0 makes a
        // missing field fail the check.
        QCOMPARE(rig.link().connectAmp.value("max_output_value", 0), 52);
    }

    void fullStateIsSharedAndKeptSixSeconds()
    {
        InterceptorRig rig;
        QVERIFY(rig.started);
        const QString ip = rig.ampIp();
        // Both calls are started before either is waited for, so the second finds the first still
        // under way and shares its request. Waiting for the first at once would test the cache
        // instead.
        auto first = catching(rig.amp.fetchAmpAll(ip));
        auto second = catching(rig.amp.fetchAmpAll(ip));
        QCOMPARE(QCoro::waitFor(std::move(first)).value->value().volume, 30);
        QCOMPARE(QCoro::waitFor(std::move(second)).value->value().volume, 30);
        QCOMPARE(rig.requestsTo(u"all"_s), 1);

        // Changes the amplifier behind the cache: from here on 30 means a kept record and 31 a
        // fresh read.
        rig.amplifier.state().volume = 31;
        rig.clock.advance(5'999);
        QCOMPARE(run(rig.amp.fetchAmpAll(ip)).value->value().volume, 30);
        QCOMPARE(rig.requestsTo(u"all"_s), 1);
        // The second argument forces a read even though the record is still young, and the new
        // record starts its own six seconds.
        QCOMPARE(run(rig.amp.fetchAmpAll(ip, true)).value->value().volume, 31);
        QCOMPARE(rig.requestsTo(u"all"_s), 2);
        // The limit is exclusive: at 5999 ms the record was still used, at exactly 6000 ms it is
        // read again.
        rig.clock.advance(6'000);
        QVERIFY(run(rig.amp.fetchAmpAll(ip)).value->has_value());
        QCOMPARE(rig.requestsTo(u"all"_s), 3);

        // A failed read keeps the last record for its time.
        rig.answerAmp("GET", u"all"_s, 500, "down");
        // The forced read reports no value, yet it does not drop the record. The clock has not
        // moved since the third request, so the plain read after it still finds 31.
        QCOMPARE(run(rig.amp.fetchAmpAll(ip, true)).value, answeredNone<AmpAllData>());
        QCOMPARE(run(rig.amp.fetchAmpAll(ip)).value->value().volume, 31);
    }

    void volumeHostSelectionIsKeptEightSeconds()
    {
        InterceptorRig rig;
        QVERIFY(rig.started);
        const QString path = u"/remote_get_connect_amp_vol_select"_s;
        // A successful write fills the cache by itself, which is why the fetch at 7999 ms below
        // needs no request.
        QCOMPARE(run(rig.amp.setAmpSelect(true)).value,
            std::optional(std::optional(AmpSelectData{.isAmpVolSelect = true})));
        QVERIFY(rig.amp.readCachedAmpSelect());
        rig.clock.advance(7'999);
        QCOMPARE(run(rig.amp.fetchAmpSelectData()).value,
            std::optional(std::optional(AmpSelectData{.isAmpVolSelect = true})));
        QCOMPARE(rig.streamer.fake.requestsTo(path).size(), 0);

        // One more millisecond makes the age exactly 8000 ms, at which the selection counts as
        // expired.
        rig.clock.advance(1);
        rig.link().ampVolSelect = false;
        // Started as a pair before waiting, so the expired selection is fetched with a single
        // request that serves both callers.
        auto first = catching(rig.amp.fetchAmpSelectData());
        auto second = catching(rig.amp.fetchAmpSelectData());
        QCOMPARE(QCoro::waitFor(std::move(first)).value,
            std::optional(std::optional(AmpSelectData{.isAmpVolSelect = false})));
        QCOMPARE(QCoro::waitFor(std::move(second)).value,
            std::optional(std::optional(AmpSelectData{.isAmpVolSelect = false})));
        QCOMPARE(rig.streamer.fake.requestsTo(path).size(), 1);
        // The fetched answer also replaces the remembered selection, which the earlier write had
        // left at true.
        QVERIFY(!rig.amp.readCachedAmpSelect());

        // A refused write changes nothing.
        rig.streamer.fake.route(streamer_port::Control, "POST",
            u"/remote_set_connect_amp_vol_select"_s, TestHttpServer::reply(500));
        // The remembered selection is false before this attempt to set true, so the check after it
        // would reveal a value stored before the streamer had agreed.
        QCOMPARE(run(rig.amp.setAmpSelect(true)).value, answeredNone<AmpSelectData>());
        QVERIFY(!rig.amp.readCachedAmpSelect());
        rig.connection = {};
        QCOMPARE(run(rig.amp.fetchAmpSelectData()).value, answeredNone<AmpSelectData>());
    }

    void volumeStepsGoOutOnTheModelsScale_data()
    {
        // The step shown to the user and the raw value sent are on different scales for each
        // model: step 60 of a TB290 goes out as 65535, while step 99 of a TB190 goes out as 20088.
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("ui");
        QTest::addColumn<int>("raw");
        QTest::addRow("TB290 at 0 dB") << u"TB290"_s << 60 << 65535;
        QTest::addRow("TB290 at -1 dB") << u"TB290"_s << 59 << 59500;
        QTest::addRow("TB190 top of a narrowed range") << u"TB190"_s << 99 << 20088;
    }
    void volumeStepsGoOutOnTheModelsScale()
    {
        QFETCH(QString, model);
        QFETCH(int, ui);
        QFETCH(int, raw);
        InterceptorRig rig;
        QVERIFY(rig.started);
        // On success the call returns the user's step, not the raw value. The raw value is checked
        // on the amplifier instead.
        QCOMPARE(run(rig.amp.setAmpVolumeUi(rig.ampIp(), 10, model, ui, std::nullopt, std::nullopt))
                     .value,
            std::optional(std::optional(ui)));
        QCOMPARE(rig.amplifier.state().volume, raw);
        // Repeats the same call against a refusal, where no step may be reported as set.
        rig.answerAmp("PUT", u"volume"_s, 500, "no");
        QCOMPARE(run(rig.amp.setAmpVolumeUi(rig.ampIp(), 10, model, ui, std::nullopt, std::nullopt))
                     .value,
            answeredNone<int>());
    }

    void uiVolumeMemory()
    {
        InterceptorRig rig;
        QVERIFY(rig.started);
        const QString streamer = *rig.connection.ip;
        // The memory is keyed by address and model together. The entry for one streamer puts that
        // streamer's address in front of the same text.
        const QString amp = u"10.0.0.7:TB190"_s;
        // One write fills three places: the entry for this streamer, the amplifier's last step,
        // and a copy in memory.
        rig.amp.writeCachedAmpUiVolume(u"10.0.0.7"_s, u"TB190"_s, 40);
        QCOMPARE(rig.amp.readCachedAmpUiVolume(u"10.0.0.7"_s, u"TB190"_s), std::optional(40));
        QCOMPARE(rig.prefs().getInt(PreferenceKeys::ampUiVolume(streamer + u':' + amp)), 40);
        QCOMPARE(rig.prefs().getInt(PreferenceKeys::ampUiVolumeLast(amp)), 40);

        // This streamer's step first, then the amplifier's last step anywhere, then memory.
        (void)rig.prefs().setInt(PreferenceKeys::ampUiVolumeLast(amp), 33);
        QCOMPARE(rig.amp.readCachedAmpUiVolume(u"10.0.0.7"_s, u"TB190"_s), std::optional(40));
        (void)rig.prefs().setInt(PreferenceKeys::ampUiVolume(streamer + u':' + amp), -1);
        QCOMPARE(rig.amp.readCachedAmpUiVolume(u"10.0.0.7"_s, u"TB190"_s), std::optional(33));
        (void)rig.prefs().setInt(PreferenceKeys::ampUiVolumeLast(amp), -2);
        QCOMPARE(rig.amp.readCachedAmpUiVolume(u"10.0.0.7"_s, u"TB190"_s), std::optional(40));
        // The same address with another model has no step, so a replaced amplifier does not
        // inherit a volume from a different scale.
        QCOMPARE(rig.amp.readCachedAmpUiVolume(u"10.0.0.7"_s, u"TB290"_s), std::nullopt);
        // A negative step is ignored on writing too, so it cannot overwrite the good value.
        rig.amp.writeCachedAmpUiVolume(u"10.0.0.7"_s, u"TB190"_s, -4);
        QCOMPARE(rig.amp.readCachedAmpUiVolume(u"10.0.0.7"_s, u"TB190"_s), std::optional(40));
    }

    void userStepOutweighsAStaleReadBack()
    {
        // Nothing here uses the network, so the test does not check that the servers started.
        InterceptorRig rig;
        // Without a mark from the user, a read-back is accepted whatever its value.
        QVERIFY(!rig.amp.shouldIgnoreServerAmpUiVolume(10));
        rig.amp.markUserAmpUiVolume(40);
        rig.clock.advance(2'000);
        // The user's step is 40: a read-back of 42 is two steps off and is ignored, while 41 is
        // within one step and counts as agreement. Agreement also clears the mark, so the question
        // changes state and the order of these checks matters.
        QVERIFY(rig.amp.shouldIgnoreServerAmpUiVolume(42));
        QVERIFY(!rig.amp.shouldIgnoreServerAmpUiVolume(41));
        // The read-back agreed: the mark is gone.
        QVERIFY(!rig.amp.shouldIgnoreServerAmpUiVolume(45));

        rig.amp.markUserAmpUiVolume(40);
        // A mark that was never confirmed stops counting at 6000 ms, so even 45, five steps away
        // from 40, is accepted.
        rig.clock.advance(6'000);
        QVERIFY(!rig.amp.shouldIgnoreServerAmpUiVolume(45));
    }

    // The MAC the amplifier reports: its enciphered network block first, else its plain one.
    void readsTheMac()
    {
        InterceptorRig rig;
        QVERIFY(rig.started);
        QCOMPARE(run(rig.amp.fetchAmpMac(rig.ampIp())).value,
            std::optional(std::optional(u"AA-BB-CC-DD-EE-01"_s)));

        const AmpNetworkCrypto crypto("0123456789abcdef");
        // The spaces around the enciphered MAC are there to show that the result is trimmed.
        const auto fields
            = crypto.encryptToFields(QString::fromUtf8(sq("{'mac':' 11:22:33:44:55:66 '}")));
        QVERIFY(fields);
        // The plain MAC differs from the enciphered one, so the result tells which of the two was
        // used.
        Json all = Json::parse(sq("{'state':1,'volume':3,'mac':'AA-BB-CC-DD-EE-01'}"));
        all["network_data"] = toStd(fields->cipherB64);
        all["iv"] = toStd(fields->ivB64);
        rig.answerAmp("GET", u"all"_s, 200, toJsonText(all).toUtf8());
        // The rig's own use case has no cipher, so this test needs a second one. It gets a pointer
        // to the cipher, which is declared earlier and therefore outlives it.
        AmpUseCases withKey({.services = appDioServices(),
            .busy = rig.busy,
            .preferences = rig.prefs(),
            .clock = rig.clock,
            .connection = [&rig] { return rig.connection; },
            .crypto = &crypto});
        QCOMPARE(run(withKey.fetchAmpMac(rig.ampIp())).value,
            std::optional(std::optional(u"11:22:33:44:55:66"_s)));
        // Normalising drops the separators and the letter case, so the dashed and the colon form
        // of one MAC become the same text and can be compared.
        QCOMPARE(AmpUseCases::normalizeMac(u"AA-BB-CC-dd-ee-01"_s), u"aabbccddee01"_s);
        QCOMPARE(AmpUseCases::normalizeMac(u"aa:bb:cc:dd:ee:01"_s), u"aabbccddee01"_s);

        // Remembered per streamer and address, as reported.
        const AmpConnectData linked = Linked.copyWith({.ip = rig.ampIp()});
        QVERIFY(!run(rig.amp.rememberAmpMac(linked)).failed());
        QCOMPARE(rig.amp.knownAmpMac(linked), u"AA-BB-CC-DD-EE-01"_s);
        // Nothing was remembered for the address in Linked, and that reads as an empty string
        // instead of another amplifier's MAC.
        QCOMPARE(rig.amp.knownAmpMac(Linked), QString());
    }

    // The relink walks the search's amplifiers: never the old address, never another model,
    // and takes the first whose MAC matches.
    void relinksByMac()
    {
        InterceptorRig rig;
        QVERIFY(rig.started);
        FakeAmplifier otherModel;
        FakeAmplifier wrongMac;
        FakeAmplifier moved;
        // The service knows a single amplifier port, so the further amplifiers take the same port
        // and differ in their loopback address.
        QVERIFY(otherModel.start(nextLoopbackAddress(), rig.amplifier.port()));
        QVERIFY(wrongMac.start(nextLoopbackAddress(), rig.amplifier.port()));
        QVERIFY(moved.start(nextLoopbackAddress(), rig.amplifier.port()));
        wrongMac.state().mac = u"AA-BB-CC-DD-EE-99"_s;
        moved.state().mac = u"AA-BB-CC-DD-EE-02"_s;
        // Written with colons in lower case while the amplifier reports dashes in upper case, so a
        // match needs the normalised form.
        const AmpConnectData old
            = Linked.copyWith({.ip = rig.ampIp(), .mac = u"aa:bb:cc:dd:ee:02"_s});

        ScriptedDiscovery discovery;
        // The search stays open after its last device, so the relink has to end it by itself once
        // it has found a match.
        discovery.endsByItself = false;
        // The right amplifier comes last, so each reason for skipping a device is met first: the
        // old address, another model, and a wrong MAC. The wrong one is listed twice, and its
        // count of one request below shows that an address is asked only once.
        discovery.amps = {ampAt(rig.ampIp(), u"TB190"_s), ampAt(otherModel.address(), u"TB290"_s),
            ampAt(wrongMac.address(), u"TB190"_s), ampAt(wrongMac.address(), u"TB190"_s),
            ampAt(moved.address(), u"TB190"_s)};
        const auto relinked = run(rig.amp.relinkAmpByMac(old, discovery)).value;
        // The new link keeps the rest of the old record and takes over the address and the MAC as
        // the amplifier spells it.
        const AmpConnectData expected
            = old.copyWith({.ip = moved.address(), .mac = u"AA-BB-CC-DD-EE-02"_s});
        QCOMPARE(relinked, std::optional(std::optional(expected)));
        QCOMPARE(discovery.lastTimeout, 10s);
        QCOMPARE(discovery.lastPrefer, rig.connection.ip);
        QCOMPARE(rig.requestsTo(u"all"_s), 0);
        QCOMPARE(otherModel.requestCount(u"all"_s), 0);
        QCOMPARE(wrongMac.requestCount(u"all"_s), 1);
        // The relink also tells the streamer, not only the local cache.
        QCOMPARE(fromStd(rig.link().connectAmp.value("ip", std::string())), moved.address());
        QCOMPARE(rig.amp.cachedConnectAmp(), std::optional(expected));
        QVERIFY(discovery.cancelled);
    }

    void relinkFindsNothing_data()
    {
        // The last column tells a relink that never searched from one that searched in vain.
        // Without a known MAC there is nothing to match, so no search is started.
        QTest::addColumn<QString>("mac");
        QTest::addColumn<bool>("switchStreamer");
        QTest::addColumn<int>("searches");
        QTest::addRow("MAC not known") << QString() << false << 0;
        QTest::addRow("no amplifier with that MAC") << u"aa:bb:cc:dd:ee:77"_s << false << 1;
        QTest::addRow("streamer switched during the search") << u"AA-BB-CC-DD-EE-02"_s << true << 1;
    }
    void relinkFindsNothing()
    {
        QFETCH(QString, mac);
        QFETCH(bool, switchStreamer);
        QFETCH(int, searches);
        InterceptorRig rig;
        QVERIFY(rig.started);
        FakeAmplifier moved;
        QVERIFY(moved.start(nextLoopbackAddress(), rig.amplifier.port()));
        moved.state().mac = u"AA-BB-CC-DD-EE-02"_s;
        ScriptedDiscovery discovery;
        // This search closes after its device, which lets the relink finish without a match and
        // without waiting for a timeout.
        discovery.amps = {ampAt(moved.address(), QString())};
        // The switch happens after the relink has begun but before the amplifier is offered. In
        // that row the MAC does match, so only the change of streamer can keep the result empty.
        if (switchStreamer)
            discovery.onListen = [&rig] { rig.connection.ip = u"192.168.0.20"_s; };

        const AmpConnectData old = Linked.copyWith({.mac = mac});
        QCOMPARE(run(rig.amp.relinkAmpByMac(old, discovery)).value, answeredNone<AmpConnectData>());
        QCOMPARE(discovery.searches, searches);
        // A relink that ends empty must not write a link, least of all to a streamer that was
        // chosen in the meantime.
        QCOMPARE(rig.streamer.fake.requestsTo(u"/remote_set_connect_amp_item"_s).size(), 0);
    }
};

} // namespace orvia::test

using orvia::test::AmpUseCasesTest;
// The using declaration above lets the class be named without its namespace here. The moc file is
// included below because a Q_OBJECT class defined in a source file needs its generated code in the
// same translation unit, after the class.
ORVIA_TEST(AmpUseCasesTest)
#include "amp_use_cases_test.moc"

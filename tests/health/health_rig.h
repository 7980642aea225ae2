#pragma once

#include "core/device_location_history_store.h"
#include "core/event_controller.h"
#include "data/discovery/device_name_probe.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/verified_https_devices.h"
#include "fake_clock.h"
#include "fakes/fake_streamer.h"
#include "health/scripted_health_inputs.h"
#include "orvia_one/app_state/connection/device_secrets_hold.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_connectivity_source.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "services/http/device_security_context.h"
#include "services/http/http_client.h"
#include "usecases/device_health_requester.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QList>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace orvia::test::health_rig {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

// The streamer's and this computer's LAN addresses as the monitor sees them. The streamer
// really answers on a loopback address of its own: the requester below sends there. (A
// loopback address would not do for this computer, which never counts as on a LAN.)
inline const QString StreamerLanIp = u"192.168.7.30"_s;
inline const QString SameSubnetPhoneIp = u"192.168.7.20"_s;
inline const QString OtherSubnetPhoneIp = u"192.168.8.20"_s;

// The app's health requester, with the streamer's LAN address sent to where the fake listens,
// and a note of every check asked for.
class RoutedRequester final : public DeviceHealthRequester
{
public:
    struct Call
    {
        qint64 atMs = 0; // the fake clock when asked
        QString base; // as the monitor gave it
        std::chrono::milliseconds limit{0};
    };

    RoutedRequester(ClientGetter client, FakeClock *clock)
        : DeviceHealthRequester(std::move(client), *clock), m_clock(clock)
    { }

    QCoro::Task<ResultValue<DeviceHealthAnswer>> requestHealth(QString base, QString connectIp,
        QString clientName, int clientType, QString clientVersion,
        std::chrono::milliseconds limit) override
    {
        calls.append({m_clock->monotonicNow().count(), base, limit});
        if (onCall)
            onCall();
        return DeviceHealthRequester::requestHealth(routed(base), std::move(connectIp),
            std::move(clientName), clientType, std::move(clientVersion), limit);
    }

    QCoro::Task<ResultValue<>> requestWake(QString base, std::optional<QString> token) override
    {
        wakes.append(base);
        return DeviceHealthRequester::requestWake(routed(base), std::move(token));
    }

    [[nodiscard]] QString routed(QString base) const
    {
        for (auto route = routes.cbegin(); route != routes.cend(); ++route)
            base.replace(route.key(), route.value());
        return base.replace(StreamerLanIp, streamerHost);
    }

    // Where a LAN address answers: StreamerLanIp at streamerHost, the others as `routes` say
    // (an address without a route goes nowhere).
    [[nodiscard]] QString routedHost(const QString &address) const
    {
        if (address == StreamerLanIp)
            return streamerHost;
        return routes.value(address, u"127.35.255.254"_s);
    }

    QString streamerHost;
    QHash<QString, QString> routes;
    QList<Call> calls;
    QStringList wakes;
    std::function<void()> onCall;

private:
    FakeClock *m_clock;
};

// A fake clock, a fake streamer, a client that trusts the fake's CA, and a monitor wired to
// them. make() lets the monitor's first cycle find the streamer online, then stops it; tests
// change the streamer's answers or `connection` and drive it.
struct HealthRig
{
    explicit HealthRig(FakeStreamer::Options options = {}) : fake(options)
    {
        started = fake.start();
        if (!started)
            qWarning("fake streamer: %s", qPrintable(fake.errorString()));
        const QSslCertificate root = fake.caCertificate();
        HttpClientOptions clientOptions;
        if (!root.isNull())
            clientOptions.securityContext = DeviceSecurityContext({root}, {root});
        client = HttpClient::create(Clock::instance(), clientOptions);
        requester = std::make_shared<RoutedRequester>([this] { return client; }, &clock);
        requester->streamerHost = fake.host();
        if (!root.isNull())
            trusted.append(root);
        answerNameProbe(fake);
    }

    ~HealthRig()
    {
        // A check may still be in flight: end it while the clock that times it is there.
        client->close();
        clock.settle();
        bloc.reset();
        fake.stop();
    }

    // The connection of a streamer at StreamerLanIp.
    [[nodiscard]] static DeviceConnection streamer(int apiVersion, bool useHttps = true)
    {
        return DeviceConnection{.ip = StreamerLanIp,
            .orviaToken = u"tok-1"_s,
            .name = u"Living Room"_s,
            .deviceId = u"AABBCC001122"_s,
            .useHttps = useHttps,
            .apiVersion = apiVersion};
    }

    DeviceHealthBloc &make()
    {
        link.current = [this] { return connection; };
        link.reconnect = [this](QString ip, std::optional<bool> https, std::optional<int>) {
            return noteReconnect(this, std::move(ip), https);
        };
        link.switchTo
            = [this](DeviceConnection target) { return noteSwitch(this, std::move(target)); };
        discovery.findById
            = [this](QString, std::chrono::milliseconds, bool, bool) { return found(foundById); };
        discovery.localAddressOf
            = [this](std::optional<QString>) { return answerAddress(phoneIp); };
        discovery.fetchAt = [this](QString address) { return probeName(this, std::move(address)); };
        DeviceHealthBloc::Inputs inputs{
            .discovery = &discovery,
            .clientName = u"studio-pc"_s,
            .clientType = 4,
            .clientVersion = u"2.4.0"_s,
            .connection = &link,
            .events = &events,
            .secretsHold = &secretsHold,
            .locationHistory = locationHistory,
            .httpsDevices = httpsDevices,
            .autoDeviceWake = [this] { return autoWake; },
            .isDeviceSwitchHeld = [] { return false; },
            .requester = requester,
            .connectivity = &connectivity,
            .clock = clock,
        };
        bloc = std::make_unique<DeviceHealthBloc>(std::move(inputs));
        // The first cycle (connectivity read, resume, one check of the streamer) ends with a
        // settled verdict, which also ends the resume's settle time-out. A resume that finds
        // the streamer in place announces a device change, and the monitor runs a start cycle
        // for it: that one ends settled too.
        int changes = 0;
        const EventSubscription changed = events.subscribe<DeviceChangedEvent>(
            bloc.get(), [&changes](const DeviceChangedEvent &) { ++changes; });
        int settledTurns = 0;
        for (int turn = 0; turn < 100 && settledTurns < 3; ++turn) {
            clock.settle();
            waitReal(20);
            const bool settled = DeviceHealthBloc::setCheckSettled(bloc->state());
            const bool expectChange = bloc->state().status == DeviceHealthStatus::Online;
            settledTurns = settled && (changes > 0 || !expectChange) ? settledTurns + 1 : 0;
        }
        // Idle until the test drives it: no timer's poll in the middle of a test's own.
        bloc->add(DeviceHealthStopEvent{});
        clock.settle();
        requester->calls.clear();
        fake.clearRequests();
        statuses.clear();
        QObject::connect(bloc.get(), &DeviceHealthBloc::stateChanged, bloc.get(), [this] {
            if (statuses.isEmpty() || statuses.last() != bloc->state().status)
                statuses.append(bloc->state().status);
        });
        return *bloc;
    }

    // Lets real sockets work for `ms` of real time.
    static void waitReal(int ms)
    {
        const Completer<> passed;
        QTimer::singleShot(ms, [passed] { passed.safeComplete(); });
        QCoro::waitFor(passed.future());
    }

    static QCoro::Task<std::optional<QString>> answerAddress(QString address) { co_return address; }

    static QCoro::Task<ResultValue<>> noteReconnect(
        HealthRig *rig, QString ip, std::optional<bool> https)
    {
        rig->reconnects.append({ip, https});
        // As ConnectionBloc does: the app's streamer is now at the new address.
        if (rig->followReconnects)
            rig->connection = rig->connection.copyWith({.ip = ip, .useHttps = https});
        co_return ResultValue<>::fromSuccess(true);
    }

    static QCoro::Task<> noteSwitch(HealthRig *rig, DeviceConnection target)
    {
        rig->switches.append(target);
        rig->connection = target;
        co_return;
    }

    static QCoro::Task<std::optional<DiscoveredDevice>> found(
        std::optional<DiscoveredDevice> device)
    {
        co_return device;
    }

    // The app's name probe, as discovery runs it, against whichever fake answers at `address`;
    // real sockets with real (short) time-outs, trusting the roots of `trusted` only.
    static QCoro::Task<std::optional<DiscoveredDevice>> probeName(HealthRig *rig, QString address)
    {
        const QString host = rig->requester->routedHost(address);
        const DeviceSecurityContext trust(rig->trusted, rig->trusted);
        const auto client = discovery::makeProbeClient(Clock::instance(), 2s, trust);
        const auto kept = std::make_shared<std::optional<DiscoveredDevice>>();
        discovery::ProbeHooks hooks;
        hooks.onPayload = [kept, address](const Json &payload, const QString &) {
            if (!*kept)
                *kept = discovery::deviceFromData(payload, address);
        };
        hooks.httpsDevices = rig->httpsDevices;
        ++rig->nameProbes;
        co_await discovery::probe(
            client, host, std::make_shared<QSet<QString>>(), hooks, false, 2s);
        client->close();
        if (*kept)
            (*kept)->ip = address;
        co_return *kept;
    }

    // Makes `streamer` answer the name probe as a streamer does, with its own device id.
    static void answerNameProbe(FakeStreamer &streamer)
    {
        streamer.route(streamer_port::Control, "POST", u"/device_name"_s,
            [&streamer](const std::shared_ptr<TestHttpExchange> &exchange) {
                const FakeStreamerState &s = streamer.state();
                Json data = Json::object();
                data["deviceName"] = toStd(s.deviceName);
                data["deviceID"] = toStd(s.deviceId);
                data["deviceType"] = toStd(s.deviceType);
                data["deviceVersion"] = toStd(s.deviceVersion);
                data["apiVersion"] = s.apiVersion;
                exchange->respondJson(200, Json{{"data", data}});
            });
    }

    // Adds a tick and waits (real sockets) for its reply.
    ResultValue<> tick(bool fast = false)
    {
        const DeviceHealthReply reply;
        bloc->add(DeviceHealthTickEvent{.completer = reply, .fast = fast});
        return QCoro::waitFor(reply.future());
    }

    // A tick against a streamer that may hold a check until its limit: fake time moves on a
    // second at a time whenever the real sockets have gone quiet for a moment.
    ResultValue<> tickLettingTimePass(int maxSeconds = 60)
    {
        const DeviceHealthReply reply;
        bloc->add(DeviceHealthTickEvent{.completer = reply});
        for (int second = 0; second < maxSeconds && !reply.isCompleted(); ++second) {
            waitReal(100);
            if (!reply.isCompleted())
                clock.advance(1'000);
        }
        return QCoro::waitFor(reply.future());
    }

    // Waits until the requester was asked `count` times, for an answer that travels over a
    // real socket.
    bool waitForCalls(int count)
    {
        const auto reached = [&] { return int(requester->calls.size()) >= count; };
        if (reached())
            return true;
        const Completer<> done;
        requester->onCall = [&] {
            if (reached())
                done.safeComplete();
        };
        // A safety net in real time, should the request never be made.
        QTimer::singleShot(5000, [done] { done.safeComplete(); });
        QCoro::waitFor(done.future());
        requester->onCall = {};
        return reached();
    }

    FakeClock clock;
    FakeStreamer fake;
    bool started = false;
    std::shared_ptr<HttpClient> client;
    std::shared_ptr<RoutedRequester> requester;
    EventController events;
    DeviceConnectivitySource connectivity;
    ScriptedHealthDiscovery discovery;
    ScriptedHealthConnection link;
    DeviceConnection connection = streamer(9);
    QString phoneIp = SameSubnetPhoneIp;
    bool autoWake = false;
    VerifiedHttpsDevices *httpsDevices = nullptr;
    QList<std::pair<QString, std::optional<bool>>> reconnects;
    // Reconnects move `connection` as ConnectionBloc would.
    bool followReconnects = false;
    QList<DeviceConnection> switches;
    // What finding the streamer by its device id gives.
    std::optional<DiscoveredDevice> foundById;
    // The roots the name probe trusts.
    QList<QSslCertificate> trusted;
    int nameProbes = 0;
    DeviceSecretsHold secretsHold;
    // Set before make(): the streamer saved per network.
    DeviceLocationHistoryStore *locationHistory = nullptr;
    QList<DeviceHealthStatus> statuses;
    std::unique_ptr<DeviceHealthBloc> bloc;
};

} // namespace orvia::test::health_rig

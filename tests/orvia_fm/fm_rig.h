#pragma once

#include "core/env.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_streamer.h"
#include "fakes/fake_streamer_control.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_bloc.h"
#include "process_http.h"
#include "services/dio_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "temp_preferences.h"
#include "test_time_scale.h"
#include "usecases/orvia_fm_use_cases.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <memory>

namespace orvia::test::fm_test {

using namespace std::chrono_literals;

// A fake streamer with its FM routes and the fake cloud (TLS, its own CA), each on a loopback
// address of its own, and a client of the app's making that trusts both.
struct FmNetwork
{
    FmNetwork()
    {
        started = streamer.start() && cloud.start();
        const QSslCertificate streamerRoot = streamer.caCertificate();
        dio.init(Clock::instance(), processNetworkLog(),
            DeviceSecurityContext({streamerRoot, cloud.caCertificate()}, {streamerRoot}));
        // The cloud's API base as the app makes it from a cloud origin (the demo's way).
        services.orviaFm.setCloudBase(Env(BuildType::Production, cloud.origin()).orviaApiBase());
    }

    ~FmNetwork()
    {
        if (const auto client = dio.client())
            client->close();
        QCoreApplication::processEvents();
    }

    TempPreferences preferences;
    FakeStreamer streamer;
    FakeCloud cloud;
    OrviaHttpDio dio{testHttpOptions({.retryBasePause = std::chrono::milliseconds(2)})};
    DioServices services{dio, Env::current()};
    bool started = false;
};

// The FM use case over that network, the app's bus and a fake clock (installed after the
// client, whose sockets keep real time). `connected` false: no streamer.
struct FmRig
{
    FmRig() = default;

    [[nodiscard]] DeviceConnection connection() const
    {
        if (!connected)
            return {};
        return DeviceConnection{.ip = net.streamer.address().toString(),
            .orviaToken = QStringLiteral("dev-token"),
            .useHttps = true,
            .apiVersion = 9};
    }
    [[nodiscard]] FakeControlState &tuner() { return control.state(); }
    [[nodiscard]] int requestsTo(const QString &path) const
    {
        return int(net.streamer.requestsTo(path).size());
    }
    // The bodies the streamer received on `path`, compact.
    [[nodiscard]] QStringList bodiesTo(const QString &path) const
    {
        QStringList bodies;
        for (const FakeStreamerRequest &request : net.streamer.requestsTo(path))
            bodies.append(QString::fromUtf8(request.request.body));
        return bodies;
    }
    [[nodiscard]] int cloudRequestsTo(const QString &path) const
    {
        return int(net.cloud.requestsTo(path).size());
    }
    // Lets the bus deliver what was published.
    static void deliver() { QCoreApplication::processEvents(); }

    FmNetwork net;
    FakeClock clock;
    FakeStreamerControl control{net.streamer, clock};
    EventController events;
    bool connected = true;
    OrviaFmUseCases fm{
        {.service = net.services.orviaFm, .connection = [this] { return connection(); }}};
};

// Waits (real time: real sockets) for a reply; true when it answered data true.
inline bool succeeded(QCoro::Task<ResultValue<bool>> reply)
{
    const ResultValue<bool> answer = QCoro::waitFor(std::move(reply));
    return answer.data == true;
}

// Waits in real time until `condition` holds, for at most 5 s stretched by testTimeScale().
inline bool eventually(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, scaledMs(5000));
}

} // namespace orvia::test::fm_test

#pragma once

#include "core/clock.h"
#include "core/device_connection.h"
#include "fakes/fake_streamer.h"
#include "process_http.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "services_streamer/streamer_test_support.h"
#include "temp_preferences.h"

#include <QCoreApplication>
#include <QSslCertificate>

namespace orvia::test {

// A fake streamer of the test's own, and the process-wide client (which repositories ask for
// their service on every call) rebuilt to trust the fake's CA. One per test function.
struct ProcessStreamerRig
{
    explicit ProcessStreamerRig(FakeStreamer::Options options = {}) : fake(options)
    {
        // Test runs of other build folders may hold the same loopback address meanwhile; the
        // next one is free of them more often than not.
        for (int attempt = 0; attempt < 3 && !started; ++attempt)
            started = fake.start();
        if (!started)
            qWarning("fake streamer: %s", qPrintable(fake.errorString()));
        const QSslCertificate root = fake.caCertificate();
        if (root.isNull())
            processHttp().init(Clock::instance(), processNetworkLog());
        else
            processHttp().init(
                Clock::instance(), processNetworkLog(), DeviceSecurityContext({root}, {root}));
    }

    // Requests still in flight end first, while the clock their retries wait on exists: a late
    // reply must not resume a retry on the clock of a test that is gone. Then a new
    // process-wide client: the one that spoke to the fake goes with its kept-alive connections
    // now, not after the application object is gone, where Qt can no longer tear a TLS socket
    // down cleanly.
    ~ProcessStreamerRig()
    {
        if (const auto client = processHttp().client())
            client->close();
        QCoreApplication::processEvents();
        processHttp().init(Clock::instance(), processNetworkLog());
    }

    // The fake as the connection state would name it; API version 9 polls on port 9300.
    [[nodiscard]] DeviceConnection connection(int apiVersion = 9) const
    {
        return DeviceConnection{.ip = fake.address().toString(),
            .orviaToken = QStringLiteral("dev-token"),
            .useHttps = fake.controlBase().startsWith(QStringLiteral("https")),
            .apiVersion = apiVersion};
    }

    // The JSON bodies the fake received on `path`, in order, as compact texts (comparable and
    // printable by QCOMPARE).
    [[nodiscard]] QStringList bodiesTo(const QString &path) const
    {
        QStringList bodies;
        for (const FakeStreamerRequest &request : fake.requestsTo(path))
            bodies.append(toJsonText(request.json().value_or(Json())));
        return bodies;
    }

    // `text` in the compact form bodiesTo() gives.
    [[nodiscard]] static QString compact(const char *text) { return toJsonText(Json::parse(text)); }

    TempPreferences preferences;
    FakeStreamer fake;
    bool started = false;
};

} // namespace orvia::test

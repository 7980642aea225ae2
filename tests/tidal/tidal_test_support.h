/*
 * Wires the app's Tidal services to fake hosts and signs one user in at the fake before a test
 * body runs. The rig's constructor works in a fixed order: start the hosts, set up the client,
 * attach the recorder, configure the services, sign in. Tests then call the services and read the
 * requests back from the fakes, with two free helpers for queries and form bodies.
 */
#pragma once

#include "dio_services_rig.h"
#include "fakes/fake_service_host.h"
#include "fakes/fake_streamer.h"
#include "fakes/fake_tidal.h"
#include "fakes/test_ca.h"
#include "process_http.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "services/tidal/tidal_services.h"
#include "services_streamer/streamer_test_support.h"
#include "temp_preferences.h"

#include <QTest>

namespace orvia::test::tidal_test_support {

using namespace Qt::Literals::StringLiterals;
using namespace streamer_test_support;

// Fake Tidal (every Tidal base at its origin), a look-alike host that is not Tidal, a fake
// streamer, and the app's own client trusting all three.
struct TidalRig
{
    TidalRig()
    {
        // The && stops at the first host that fails to start and the constructor carries on
        // regardless, so a test has to check `started` before it relies on the rig.
        started = tidal.start() && elsewhere.start() && streamer.start();
        dio.init(Clock::instance(), networkLog,
            DeviceSecurityContext(
                {ca.certificate(), streamer.caCertificate()}, {streamer.caCertificate()}));
        dio.client()->addInterceptor(sent);
        configureTidalServices(services, TidalBases::allAt(tidal.origin()),
            {.clientId = FakeTidal::clientId(),
                .clientSecret = FakeTidal::clientSecret(),
                .redirectUri = FakeTidal::redirectUri()});
        user = {.id = 4711, .username = u"mina"_s, .countryCode = u"US"_s};
        tokens = tidal.signIn(user);
    }

    TidalAuthDioService &auth() { return services.tidalAuth; }
    TidalContentDioService &content() { return services.tidalContent; }
    TidalPlayDioService &play() { return services.tidalPlay; }
    OrviaDeviceAccountDioService &account() { return services.orviaDeviceAccount; }
    [[nodiscard]] QString token() const { return tokens.access; }
    [[nodiscard]] TestHttpRequest last() const
    {
        return tidal.lastRequest().value_or(TestHttpRequest{});
    }

    // Declaration order is construction order: `ca` precedes the two hosts that take its address,
    // and `dio` precedes `services`, which is built on it.
    TempPreferences preferences;
    NetworkLog networkLog;
    TestCa ca;
    FakeTidal tidal{&ca};
    FakeServiceHost elsewhere{u"Not Tidal"_s, &ca};
    FakeStreamer streamer;
    OrviaHttpDio dio{testHttpOptions()};
    DioServices services{dio, Env::current()};
    std::shared_ptr<SentRequests> sent = std::make_shared<SentRequests>();
    FakeTidal::User user;
    FakeTidal::Tokens tokens;
    bool started = false;
};

// The query's keys in the order sent.
[[nodiscard]] inline QStringList queryKeys(const QUrlQuery &query)
{
    // A key sent twice is listed twice.
    QStringList keys;
    for (const auto &[key, value] : query.queryItems())
        keys.append(key);
    return keys;
}

[[nodiscard]] inline QUrlQuery formOf(const TestHttpRequest &request)
{
    QByteArray body = request.body;
    // Form bodies write a space as '+', which QUrlQuery does not decode, so "a+b" becomes "a%20b"
    // first; a real plus arrives as %2B and is left alone.
    body.replace('+', "%20");
    return QUrlQuery(QString::fromUtf8(body));
}

} // namespace orvia::test::tidal_test_support

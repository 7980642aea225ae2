/*
 * Joins the app's HTTP client and services to a fake Bugs and a fake streamer, for the Bugs tests
 * to build on. `BugsRig` starts both servers, makes the client trust their certificates and then
 * points the services at the fake's address.
 */
#pragma once

#include "captured_log.h"
#include "fakes/fake_bugs.h"
#include "fakes/fake_streamer.h"
#include "fakes/test_ca.h"
#include "models/bugs_user.h"
#include "process_http.h"
#include "services/dio_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "services_streamer/streamer_test_support.h"
#include "temp_preferences.h"

#include <QStringList>
#include <QTest>

namespace orvia::test::bugs_test_support {

using namespace Qt::Literals::StringLiterals;
using namespace streamer_test_support;

// Made-up client: never that of a real registration.
inline const QString ClientName = u"orvia-test-client"_s;
inline const QString ClientSecret = u"b-made-up-secret-0000"_s;

// A whole login, every field set.
inline BugsUser storedUser()
{
    // The values differ from those the fake gives at sign-in, so a test can tell a kept field from
    // a replaced one.
    return BugsUser{.accessToken = u"stored-access"_s,
        .refreshToken = u"stored-refresh"_s,
        .expiresIn = 100,
        .tokenType = u"bearer"_s,
        .scope = u"old"_s,
        .nickname = u"Old"_s,
        .productName = u"Old plan"_s,
        .productDisplayEndDt = u"2020.01.01"_s,
        .streamingYn = true,
        .flacPremiumYn = true,
        .adultYn = false};
}

// Fake Bugs, a fake streamer, and the app's own client trusting both, with the Bugs services
// pointed at the fake.
struct BugsRig
{
    BugsRig()
    {
        // The servers start first, because the certificates and addresses used below belong to
        // them. If Bugs fails to start, the streamer isn't tried; tests check `started` before
        // going on.
        started = bugs.start() && streamer.start();
        dio.init(Clock::instance(), networkLog,
            DeviceSecurityContext(
                {ca.certificate(), streamer.caCertificate()}, {streamer.caCertificate()}));
        const BugsConfig config{.oauthOrigin = bugs.origin(),
            .apiOrigin = bugs.origin(),
            .clientName = ClientName,
            .clientSecret = ClientSecret,
            .callbackUri = u"https://web.invalid/service/application/login?app=bugs/callback"_s};
        services.bugsAuth.setConfig(config);
        services.bugsContent.setConfig(config);
    }

    [[nodiscard]] QString base() const { return streamer.controlBase(); }
    // The requests the fake Bugs had on `path` (below its origin).
    [[nodiscard]] QList<TestHttpRequest> bugsRequestsTo(const QString &path) const
    {
        QList<TestHttpRequest> found;
        for (const TestHttpRequest &request : bugs.requests()) {
            // The path must match exactly, so a longer path beneath it isn't counted.
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

    TempPreferences preferences;
    NetworkLog networkLog;
    TestCa ca;
    // Takes the address of `ca`, and `services` below takes `dio`, so each must stay declared
    // after what it uses.
    FakeBugs bugs{ClientName, ClientSecret, &ca};
    FakeStreamer streamer;
    OrviaHttpDio dio{testHttpOptions()};
    DioServices services{dio, Env::current()};
    bool started = false;
};

} // namespace orvia::test::bugs_test_support

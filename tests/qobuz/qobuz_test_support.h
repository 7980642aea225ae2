/*
 * Starts the two fakes, then sets up the HTTP client with their certificates, and last points the
 * Qobuz services at the fake's address. Tests read the outcome of the start from a flag, as the
 * constructor reports no failure itself.
 */
#pragma once

#include "captured_log.h"
#include "dio_services_rig.h"
#include "fakes/fake_qobuz.h"
#include "fakes/fake_streamer.h"
#include "fakes/test_ca.h"
#include "process_http.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "services/qobuz/qobuz_services.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "services_streamer/streamer_test_support.h"
#include "temp_preferences.h"

#include <QStringList>
#include <QTest>

namespace orvia::test::qobuz_test_support {

using namespace Qt::Literals::StringLiterals;
using namespace streamer_test_support;

// Given to both the services and the fake, as are the secret and the redirect address, so the two
// sides agree.
inline const QString ClientId = u"900000023"_s;
inline const QString ClientSecret = u"f4kesecretnotreal0000000000000000"_s;

// Fake Qobuz, a fake streamer, and the app's own client trusting both, with the Qobuz services
// pointed at the fake.
struct QobuzRig
{
    QobuzRig()
    {
        // The streamer is not started when Qobuz fails to start.
        started = qobuz.start() && streamer.start();
        dio.init(Clock::instance(), networkLog,
            DeviceSecurityContext(
                {ca.certificate(), streamer.caCertificate()}, {streamer.caCertificate()}));
        dio.client()->addInterceptor(sent);
        configureQobuzServices(services,
            {.api = qobuz.apiBase(),
                .redirectUri = redirectUri(),
                .clientId = ClientId,
                .clientSecret = ClientSecret});
        qobuz.setClient(ClientId, ClientSecret, redirectUri());
    }

    [[nodiscard]] static QString redirectUri()
    {
        // A reserved host that never resolves, so the address serves only as text.
        return u"https://web.invalid/html/qobuz/login.html"_s;
    }
    [[nodiscard]] QString base() const { return streamer.controlBase(); }

    TempPreferences preferences;
    NetworkLog networkLog;
    // Declared before the fake Qobuz, which takes its address; likewise the client comes before
    // the services built on it.
    TestCa ca;
    FakeQobuz qobuz{&ca};
    FakeStreamer streamer;
    OrviaHttpDio dio{testHttpOptions()};
    DioServices services{dio, Env::current()};
    std::shared_ptr<SentRequests> sent = std::make_shared<SentRequests>();
    bool started = false;
};

} // namespace orvia::test::qobuz_test_support

#pragma once

#include "captured_log.h"
#include "core/busy_controller.h"
#include "core/device_connection.h"
#include "core/env.h"
#include "core/json.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_image_search.h"
#include "fakes/fake_rerovove.h"
#include "fakes/fake_streamer.h"
#include "fakes/test_ca.h"
#include "process_http.h"
#include "services/cloud/cloud_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "services_streamer/streamer_test_support.h"
#include "streaming_services_bv/bv_test_support.h"
#include "temp_preferences.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia::test::account_periphery {

using namespace Qt::Literals::StringLiterals;

using bv_test_support::js;
using bv_test_support::jt;
using streamer_test_support::Done;
using streamer_test_support::errorText;
using streamer_test_support::Outcome;
using streamer_test_support::run;
using streamer_test_support::sq;

// The fake cloud, the classical-video partners and the image search over TLS from one test CA,
// and a fake streamer over TLS from its own, on loopback addresses of their own; the app's own
// client trusts exactly those two roots and every cloud base points at the fake cloud. Time is
// the fake clock's; sockets keep real time.
struct PeripheryRig
{
    PeripheryRig()
    {
        started = cloud.start() && streamer.start() && rerovove.start() && images.start();
        env = Env(BuildType::Production, cloud.origin());
        const QSslCertificate streamerRoot = streamer.caCertificate();
        dio.init(clock, networkLog,
            DeviceSecurityContext({ca.certificate(), streamerRoot}, {streamerRoot}));
        configureCloudServices(services, CloudBases::of(env));
        services.rerovoveApi.setBases({.registration = rerovove.origin(),
            .entitlement = rerovove.origin(),
            .media = rerovove.origin() + u"/v2/media"_s});
        connection = DeviceConnection{.ip = streamer.address().toString(),
            .orviaToken = streamer.state().deviceToken,
            .apiVersion = 9};
    }

    ~PeripheryRig()
    {
        if (const auto client = dio.client())
            client->close();
        clock.settle();
    }

    PeripheryRig(const PeripheryRig &) = delete;
    PeripheryRig &operator=(const PeripheryRig &) = delete;

    [[nodiscard]] QString controlBase() const
    {
        return connection.controlApiBase().value_or(QString());
    }
    [[nodiscard]] QString address() const { return streamer.address().toString(); }

    // The streamer's requests to `path` ("/app_package_update_set"), in order.
    [[nodiscard]] QList<Json> sentTo(const QString &path) const
    {
        QList<Json> bodies;
        for (const FakeStreamerRequest &request : streamer.requestsTo(path))
            bodies.append(request.json().value_or(Json()));
        return bodies;
    }

    // The streamer answers `path` with `body`.
    void streamerAnswers(const QString &path, const Json &body)
    {
        streamer.route(streamer_port::Control, "POST", path, TestHttpServer::json(200, body));
    }

    // The store's catalogue for any streamer: `applications` (a list of app maps).
    void storeOffers(const Json &applications)
    {
        Json body = Json::object();
        body["code"] = "200";
        body["applicationInfos"] = applications;
        cloud.answerJson("GET", u"/v2/store/apps/ota-match"_s, 200, body);
    }

    // First: installed as the app-wide clock before anything reads it.
    FakeClock clock;
    CapturedLog log;
    TempPreferences prefs;
    NetworkLog networkLog;
    TestCa ca;
    FakeCloud cloud{&ca};
    FakeRerovove rerovove{&ca};
    FakeImageSearch images{&ca};
    FakeStreamer streamer;
    Env env;
    OrviaHttpDio dio{testHttpOptions()};
    DioServices services{dio, Env::current()};
    BusyController busy{clock};
    DeviceConnection connection;
    bool started = false;
};

} // namespace orvia::test::account_periphery

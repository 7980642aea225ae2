#pragma once

#include "core/clock.h"
#include "core/json.h"
#include "dio_services_rig.h"
#include "fakes/fake_bugs.h"
#include "fakes/fake_rerovove.h"
#include "fakes/fake_streamer.h"
#include "fakes/fake_video_proxy.h"
#include "fakes/test_ca.h"
#include "process_http.h"
#include "services/bugs/bugs_auth_dio_service.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "services/bugs/bugs_play_dio_service.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "services/rerovove/rerovove_api_dio_service.h"
#include "services/streamer/rerovove_play_dio_service.h"
#include "services_streamer/streamer_test_support.h"
#include "temp_preferences.h"

#include <QTest>

namespace orvia::test::bv_test_support {

using namespace Qt::Literals::StringLiterals;

using streamer_test_support::catching;
using streamer_test_support::Done;
using streamer_test_support::errorText;
using streamer_test_support::Outcome;
using streamer_test_support::run;
using streamer_test_support::SentRequests;
using streamer_test_support::sq;

// Made-up client values: never those of a real registration.
inline const QString ClientName = u"orvia-test-client"_s;
inline const QString ClientSecret = u"t&st =+#secret"_s;

// The Bugs, video-proxy and classical-video fakes over TLS from one test CA, a fake streamer
// over TLS from its own, and the app's own client (its whole chain) trusting exactly those two,
// with every service of these families pointed at its fake.
struct BvRig
{
    BvRig()
    {
        started = bugs.start() && proxy.start() && rerovove.start() && streamer.start();
        const QSslCertificate streamerRoot = streamer.caCertificate();
        dio.init(Clock::instance(), networkLog,
            DeviceSecurityContext({ca.certificate(), streamerRoot}, {streamerRoot}));
        dio.client()->addInterceptor(sent);
        const BugsConfig config{.oauthOrigin = bugs.origin(),
            .apiOrigin = bugs.origin(),
            .clientName = ClientName,
            .clientSecret = ClientSecret};
        services.bugsAuth.setConfig(config);
        services.bugsContent.setConfig(config);
        services.newpipe.setBases({.proxy = proxy.origin() + u"/newpipe/v1"_s,
            .web = proxy.origin() + u"/pc"_s,
            .watch = u"https://video.invalid"_s});
        services.rerovoveApi.setBases({.registration = rerovove.origin(),
            .entitlement = rerovove.origin(),
            .media = rerovove.origin() + u"/v2/media"_s});
        member = &bugs.addMember(u"Mina"_s, u"code-1"_s);
        for (const QString &path :
            {u"/bugs_set_queue"_s, u"/bugs_set_queue.video"_s, u"/bugs_set_session_info"_s,
                u"/dovarude_vozezav_music_set_queue"_s, u"/ruzadev_music_set_queue"_s}) {
            streamer.route(streamer_port::Control, "POST", path,
                TestHttpServer::json(200, Json::object({{"code", "G0000"}})));
        }
    }

    template<class Service>
    [[nodiscard]] Service &service()
    {
        return serviceOfType<Service>(services);
    }
    // What the streamer received on `path`, or an empty request.
    [[nodiscard]] FakeStreamerRequest received(const QString &path) const
    {
        return streamer.lastRequestTo(path).value_or(FakeStreamerRequest{});
    }
    // The member, signed in through the OAuth fake.
    [[nodiscard]] BugsCaller caller(const QString &deviceId = u"dev-1"_s)
    {
        if (member->accessToken.isEmpty())
            (void)run(service<BugsAuthDioService>().exchangeToken(member->code));
        return {.deviceId = deviceId, .token = member->accessToken};
    }

    TempPreferences preferences;
    NetworkLog networkLog;
    TestCa ca;
    FakeBugs bugs{ClientName, ClientSecret, &ca};
    FakeVideoProxy proxy{&ca};
    FakeRerovove rerovove{&ca};
    FakeStreamer streamer;
    OrviaHttpDio dio{testHttpOptions()};
    DioServices services{dio, Env::current()};
    std::shared_ptr<SentRequests> sent = std::make_shared<SentRequests>();
    FakeBugs::Member *member = nullptr;
    bool started = false;
};

[[nodiscard]] inline Json js(const char *text)
{
    return parseJson(sq(text)).value_or(Json());
}

// JSON as compact text, for comparisons (QCOMPARE cannot take the JSON value itself).
[[nodiscard]] inline QString jt(const Json &value)
{
    return toJsonText(value);
}
[[nodiscard]] inline QString jt(const std::optional<Json> &value)
{
    return value ? toJsonText(*value) : u"(absent)"_s;
}

// One call of the Bugs content service, for test tables.
using BugsCall = std::function<QCoro::Task<Done>(BugsContentDioService &, BugsCaller)>;

} // namespace orvia::test::bv_test_support

Q_DECLARE_METATYPE(orvia::BugsConfig)
Q_DECLARE_METATYPE(orvia::test::bv_test_support::BugsCall)

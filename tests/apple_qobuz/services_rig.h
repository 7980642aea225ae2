#pragma once

#include "core/clock.h"
#include "core/json.h"
#include "dio_services_rig.h"
#include "fakes/fake_apple_music.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_qobuz.h"
#include "fakes/fake_streamer.h"
#include "fakes/test_ca.h"
#include "process_http.h"
#include "services/apple_music/apple_music_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "services/qobuz/qobuz_services.h"
#include "services_streamer/streamer_test_support.h"
#include "temp_preferences.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace orvia::test::services_rig {

using namespace Qt::Literals::StringLiterals;
using namespace streamer_test_support;

// Made-up client values: the real ones come from the build's configuration only.
inline const QString ClientId = u"900000017"_s;
inline const QString ClientSecret = u"t3stsecretnotreal0000000000000000"_s;
inline const QString DeveloperToken = u"dev-token-made-up"_s;
inline const QString UserToken = u"music-user-token-made-up"_s;

// The fake Apple Music API, the fake Qobuz API and the fake cloud over TLS from one test CA,
// a fake streamer with a plain-http control API, and the app's own client (its whole chain)
// trusting only that CA, with the Apple Music and Qobuz services pointed at the fakes.
struct ServicesRig
{
    ServicesRig()
    {
        started = apple.start() && qobuz.start() && cloud.start() && streamer.start();
        for (const char *path :
            {"/apple_music_set_queue", "/apple_music_set_session_info", "/qobuz_set_queue",
                "/qobuz_set_session_info", "/qobuz_download_item", "/qobuz_download_state_clear",
                "/qobuz_download_retry", "/qobuz_set_sound_quality"}) {
            streamer.route(streamer_port::Control, "POST", QString::fromLatin1(path),
                TestHttpServer::json(200, Json::object()));
        }
        dio.init(Clock::instance(), networkLog, DeviceSecurityContext({ca.certificate()}, {}));
        dio.client()->addInterceptor(sent);
        configureAppleMusicServices(
            services, AppleMusicBases{.api = apple.apiBase(), .cloud = cloud.origin() + u"/v1"_s});
        apple.setDeveloperToken(DeveloperToken);
        apple.addMember(UserToken, u"kr"_s);
        configureQobuzServices(services, qobuzConfig());
        qobuz.setClient(ClientId, ClientSecret, redirectUri());
    }

    [[nodiscard]] QString redirectUri() const
    {
        return cloud.origin() + u"/html/qobuz/login.html"_s;
    }
    [[nodiscard]] QobuzConfig qobuzConfig() const
    {
        return {.api = qobuz.apiBase(),
            .redirectUri = redirectUri(),
            .clientId = ClientId,
            .clientSecret = ClientSecret};
    }

    template<class Service>
    [[nodiscard]] Service &service()
    {
        return serviceOfType<Service>(services);
    }
    // The streamer's bare address: the services make their control base from it.
    [[nodiscard]] QString streamerAddress() const { return streamer.address().toString(); }
    [[nodiscard]] Json streamerBody(const QString &path) const
    {
        const auto request = streamer.lastRequestTo(path);
        return request ? request->json().value_or(Json()) : Json();
    }

    TempPreferences preferences;
    NetworkLog networkLog;
    TestCa ca;
    FakeAppleMusic apple{&ca};
    FakeQobuz qobuz{&ca};
    FakeCloud cloud{&ca};
    FakeStreamer streamer{FakeStreamer::Options{.controlTls = false}};
    OrviaHttpDio dio{testHttpOptions()};
    DioServices services{dio, Env::current()};
    std::shared_ptr<SentRequests> sent = std::make_shared<SentRequests>();
    bool started = false;
};

// One call of a service against the rig, for table rows.
using ServiceCall = std::function<QCoro::Task<Done>(ServicesRig &)>;

// The query of a recorded request as (name, decoded value) pairs in order.
[[nodiscard]] inline QStringList queryOf(const TestHttpRequest &request)
{
    QStringList pairs;
    for (const auto &[name, value] : request.query.queryItems(QUrl::FullyDecoded))
        pairs.append(name + u'=' + value);
    return pairs;
}

[[nodiscard]] inline Json js(const char *text)
{
    return parseJson(sq(text)).value_or(Json());
}

template<class T>
QCoro::Task<Done> dropped(QCoro::Task<T> task)
{
    co_await std::move(task);
    co_return Done{};
}

inline QCoro::Task<Done> done(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return Done{};
}

// JSON as its compact text, for comparing; "<none>" for no value.
[[nodiscard]] inline QString jt(const std::optional<Json> &value)
{
    return value ? toJsonText(*value) : u"<none>"_s;
}

// The target's path as written (escapes kept), without the query.
[[nodiscard]] inline QString writtenPath(const TestHttpRequest &request)
{
    const QByteArray target = request.target;
    const qsizetype query = target.indexOf('?');
    return QString::fromLatin1(query < 0 ? target : target.left(query));
}

// A header's value, trimmed, or "-" when the request had none.
[[nodiscard]] inline QString headerOf(const TestHttpRequest &request, const char *name)
{
    return request.hasHeader(name) ? QString::fromUtf8(request.header(name)).trimmed() : u"-"_s;
}

} // namespace orvia::test::services_rig

// Table columns of the area's tests.
Q_DECLARE_METATYPE(orvia::test::services_rig::ServiceCall)

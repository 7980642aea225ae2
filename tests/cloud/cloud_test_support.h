#pragma once

#include "core/clock.h"
#include "core/env.h"
#include "core/json.h"
#include "dio_services_rig.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "process_http.h"
#include "services/cloud/cloud_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "services_streamer/streamer_test_support.h"
#include "temp_preferences.h"

#include <QCoroTask>
#include <QList>
#include <QTest>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace orvia::test::cloud_test_support {

using namespace Qt::Literals::StringLiterals;

using streamer_test_support::SentRequests;

// The fake cloud over TLS from its test CA, a plain-http fake streamer on port 9283 of a
// loopback address of its own, and the app's own client (its whole chain) trusting only the
// fake's CA, with every cloud service pointed at the fake through Env.
struct CloudRig
{
    CloudRig()
    {
        started = cloud.start() && streamer.listen(nextLoopbackAddress(), 9283);
        streamer.setFallback(TestHttpServer::json(200, Json::object()));
        dio.init(Clock::instance(), networkLog, DeviceSecurityContext({cloud.caCertificate()}, {}));
        dio.client()->addInterceptor(sent);
        configureCloudServices(
            services, CloudBases::of(Env(BuildType::Production, cloud.origin())));
        member = &cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
    }

    template<class Service>
    [[nodiscard]] Service &service()
    {
        return serviceOfType<Service>(services);
    }
    [[nodiscard]] QString base() const { return cloud.origin() + u"/v1"_s; }
    [[nodiscard]] QString token() const { return member->token; }
    // The streamer's bare address: the services make their control base from it.
    [[nodiscard]] QString streamerAddress() const { return streamer.address().toString(); }
    [[nodiscard]] TestHttpRequest lastCloudRequest() const
    {
        return cloud.lastRequest().value_or(TestHttpRequest{});
    }

    TempPreferences preferences;
    NetworkLog networkLog;
    TestCa ca;
    FakeCloud cloud{&ca};
    TestHttpServer streamer;
    OrviaHttpDio dio{testHttpOptions()};
    DioServices services{dio, Env::current()};
    std::shared_ptr<SentRequests> sent = std::make_shared<SentRequests>();
    FakeCloud::Account *member = nullptr;
    bool started = false;
};

// Runs `task` to its end in real time (real sockets); true when it did not throw.
template<class T>
QCoro::Task<std::optional<T>> settle(QCoro::Task<T> task, std::exception_ptr *error)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        *error = std::current_exception();
    }
    co_return std::nullopt;
}

template<class T>
[[nodiscard]] std::optional<T> run(QCoro::Task<T> task, std::exception_ptr *error = nullptr)
{
    std::exception_ptr caught;
    std::optional<T> value = QCoro::waitFor(settle(std::move(task), &caught));
    if (error)
        *error = caught;
    return value;
}

struct Done
{
};

inline QCoro::Task<Done> done(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return Done{};
}

template<class T>
QCoro::Task<Done> dropped(QCoro::Task<T> task)
{
    co_await std::move(task);
    co_return Done{};
}

// JSON written with single quotes (moc misreads some raw strings in test tables).
[[nodiscard]] inline QByteArray sq(const char *text)
{
    QByteArray bytes(text);
    bytes.replace('\'', '"');
    return bytes;
}

[[nodiscard]] inline Json js(const char *text)
{
    return parseJson(sq(text)).value_or(Json());
}

} // namespace orvia::test::cloud_test_support

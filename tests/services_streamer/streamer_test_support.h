#pragma once

#include "core/clock.h"
#include "core/json.h"
#include "dio_services_rig.h"
#include "fakes/fake_streamer.h"
#include "process_http.h"
#include "services/http/device_security_context.h"
#include "services/http/interceptor.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "temp_preferences.h"

#include <QCoroTask>
#include <QList>
#include <QTest>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace orvia::test::streamer_test_support {

using namespace Qt::Literals::StringLiterals;

// The last member of the chain: what each request looked like when it was sent (extras and
// time-outs included, which the server cannot see).
class SentRequests final : public Interceptor
{
public:
    QCoro::Task<RequestStep> onRequest(RequestOptions options) override
    {
        sent.append(options);
        co_return RequestStep::next(std::move(options));
    }

    [[nodiscard]] const RequestOptions &last() const { return sent.last(); }

    QList<RequestOptions> sent;
};

// A fake streamer and a client of the app's own making (its real chain) that trusts the
// fake's CA. Each test function makes one, so no state leaks between tests.
struct StreamerRig
{
    explicit StreamerRig(FakeStreamer::Options options = {}) : fake(options)
    {
        started = fake.start();
        if (!started)
            qWarning("fake streamer: %s", qPrintable(fake.errorString()));
        const QSslCertificate root = fake.caCertificate();
        if (root.isNull())
            dio.init(Clock::instance(), processNetworkLog());
        else
            dio.init(Clock::instance(), processNetworkLog(), DeviceSecurityContext({root}, {root}));
        dio.client()->addInterceptor(sent);
    }

    template<class Service>
    [[nodiscard]] Service &service()
    {
        return serviceOfType<Service>(services);
    }

    // The last request the fake received on `path`, or an empty one.
    [[nodiscard]] FakeStreamerRequest received(const QString &path) const
    {
        return fake.lastRequestTo(path).value_or(FakeStreamerRequest{});
    }
    [[nodiscard]] Json receivedJson(const QString &path) const
    {
        return received(path).json().value_or(Json());
    }

    // The fake answers over real sockets in real time: the retries of failed requests wait
    // a few milliseconds instead of the app's 600 and 1200, the rest of the chain as in the app.
    static constexpr std::chrono::milliseconds RetryBasePause{2};

    TempPreferences preferences;
    FakeStreamer fake;
    OrviaHttpDio dio{testHttpOptions({.retryBasePause = RetryBasePause})};
    DioServices services{dio, Env::current()};
    std::shared_ptr<SentRequests> sent = std::make_shared<SentRequests>();
    bool started = false;
};

// Runs `task` to its end; what it throws is caught and kept.
template<class T>
struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;

    [[nodiscard]] bool failed() const { return bool(error); }
    // A copy of the thrown exception when it is an E.
    template<class E>
    [[nodiscard]] std::optional<E> errorAs() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E &typed) {
            return typed;
        } catch (...) {
            return std::nullopt;
        }
    }
};

struct Done
{
};

template<class T>
QCoro::Task<Outcome<T>> catching(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

inline QCoro::Task<Outcome<Done>> catching(QCoro::Task<> task)
{
    Outcome<Done> outcome;
    try {
        co_await std::move(task);
        outcome.value.emplace();
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

// Waits (in real time: real sockets) for the outcome of `task`.
template<class T>
[[nodiscard]] Outcome<T> run(QCoro::Task<T> task)
{
    return QCoro::waitFor(catching(std::move(task)));
}
[[nodiscard]] inline Outcome<Done> run(QCoro::Task<> task)
{
    return QCoro::waitFor(catching(std::move(task)));
}

// JSON written with single quotes, turned into double ones. Test tables use it instead of raw
// strings: moc misreads a raw string that holds "# and then skips the test class.
[[nodiscard]] inline QByteArray sq(const char *text)
{
    QByteArray bytes(text);
    bytes.replace('\'', '"');
    return bytes;
}

// A loopback address on which nothing listens: connections to it are refused.
[[nodiscard]] inline QString refusedBase(quint16 port, bool https = false)
{
    return (https ? u"https://"_s : u"http://"_s) + nextLoopbackAddress().toString() + u':'
        + QString::number(port);
}

// The message of what `outcome` threw, or an empty text.
template<class T>
[[nodiscard]] QString errorText(const Outcome<T> &outcome)
{
    if (!outcome.error)
        return {};
    try {
        std::rethrow_exception(outcome.error);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return u"unknown"_s;
    }
}

} // namespace orvia::test::streamer_test_support

Q_DECLARE_METATYPE(orvia::HttpFailureKind)

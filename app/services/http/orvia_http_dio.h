#pragma once

#include "services/http/device_security_context.h"
#include "services/http/dio_service.h"
#include "services/http/http_client.h"
#include "services/http/orvia_dio_converters.h"
#include "services/http/orvia_dio_retry_interceptor.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace orvia {

class Clock;
class NetworkLog;

// getService for a type that is not registered.
class DioServiceLookupError : public std::logic_error
{
public:
    explicit DioServiceLookupError(const QString &message);
};

// The one HTTP client of the app and the registry of its service classes.
//
// init() builds a client with its own six interceptors (request, GET de-duplication, log,
// network log, play analytics, retry) and both converters, creates the registered service
// classes once (in the order of their numbers) and hands every service the new client and
// converters. Start-up then appends its own interceptors to client(). resetNetworkClients()
// closes the client and builds a new one the same way, keeping the services and the appended
// interceptors (with their state).
class OrviaHttpDio
{
public:
    static constexpr std::chrono::milliseconds connectTimeout{10'000};
    static constexpr std::chrono::milliseconds receiveTimeout{30'000};

    // The app's values except where a test over real sockets needs them shorter.
    struct Options
    {
        // The first retry pause of the client's retry interceptor.
        std::chrono::milliseconds retryBasePause = OrviaDioRetryInterceptor::BasePause;
    };

    // Tests make their own; the app uses instance().
    OrviaHttpDio();
    explicit OrviaHttpDio(Options options);
    ~OrviaHttpDio();
    OrviaHttpDio(const OrviaHttpDio &) = delete;
    OrviaHttpDio &operator=(const OrviaHttpDio &) = delete;

    [[nodiscard]] static OrviaHttpDio &instance();

    // `clock` times the requests, their retries and the device gate's waits; `networkLog`
    // receives the exchanges. Both must outlive the client built here, that is until the next
    // init (resetNetworkClients() keeps them). `securityContext` may be absent: the platform's
    // default verification applies.
    void init(Clock &clock, NetworkLog &networkLog,
              std::optional<DeviceSecurityContext> securityContext = std::nullopt);
    // Does nothing before the first init.
    QCoro::Task<> resetNetworkClients();

    // The registered instance of T, the same object on every call and after resets. Asking
    // for the base DioService does not compile; an unregistered T throws DioServiceLookupError
    // "Service of type 'T' not found.".
    template<class T>
    [[nodiscard]] T &getService() const
    {
        static_assert(!std::is_same_v<std::remove_cv_t<T>, DioService>,
                      "Service type should be provided, `dynamic` is not allowed.");
        static_assert(std::is_base_of_v<DioService, T>, "getService takes a DioService class");
        return static_cast<T &>(findService(std::type_index(typeid(T))));
    }

    // Null before the first init.
    [[nodiscard]] std::shared_ptr<HttpClient> client() const { return m_client; }
    [[nodiscard]] std::shared_ptr<const OrviaDioBuiltValueConverter> converter() const
    {
        return m_converter;
    }
    [[nodiscard]] std::shared_ptr<const OrviaDioExceptionConverter> errorConverter() const
    {
        return m_errorConverter;
    }
    [[nodiscard]] const std::optional<DeviceSecurityContext> &securityContext() const
    {
        return m_securityContext;
    }
    [[nodiscard]] bool isInitialised() const { return m_initialised; }
    // The services in registration order.
    [[nodiscard]] QList<DioService *> services() const;

private:
    [[nodiscard]] DioService &findService(std::type_index type) const;

    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<const OrviaDioBuiltValueConverter> m_converter;
    std::shared_ptr<const OrviaDioExceptionConverter> m_errorConverter;
    // In registration order, and by exact type.
    std::vector<std::pair<std::type_index, std::unique_ptr<DioService>>> m_services;
    std::map<std::type_index, DioService *> m_byType;
    // The interceptors init installed on the current client, to tell them from appended ones.
    QList<Interceptor *> m_ownInterceptors;
    std::optional<DeviceSecurityContext> m_securityContext;
    Options m_options;
    Clock *m_clock = nullptr;
    NetworkLog *m_networkLog = nullptr;
    bool m_initialised = false;
};

} // namespace orvia

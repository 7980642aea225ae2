#pragma once

#include "services/http/device_security_context.h"
#include "services/http/dio_service.h"
#include "services/http/http_client.h"
#include "services/http/orvia_dio_converters.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/http/orvia_dio_request_interceptor.h"
#include "services/http/orvia_dio_retry_interceptor.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class NetworkLog;

// The one HTTP client of the app. The service classes are made with it (the composition root
// builds them, see DioServices) and read its current client and converters at every call.
//
// init() builds a client with its own six interceptors (request, GET de-duplication, log,
// network log, play analytics, retry) and both converters. Start-up then appends its own
// interceptors to client(). resetNetworkClients() closes the client and builds a new one the
// same way, keeping the appended interceptors (with their state).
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
        // How long a request may take to connect unless it says otherwise; the tests stretch
        // it on a loaded machine, where their fakes may be slow to accept.
        std::chrono::milliseconds connectTimeout = OrviaHttpDio::connectTimeout;
    };

    // The app's run owns one, and each test its own.
    OrviaHttpDio();
    explicit OrviaHttpDio(Options options);
    ~OrviaHttpDio();
    OrviaHttpDio(const OrviaHttpDio &) = delete;
    OrviaHttpDio &operator=(const OrviaHttpDio &) = delete;

    // `clock` times the requests, their retries and the device gate's waits; `networkLog`
    // receives the exchanges. Both must outlive the client built here, that is until the next
    // init (resetNetworkClients() keeps them). `securityContext` may be absent: the platform's
    // default verification applies.
    void init(Clock &clock, NetworkLog &networkLog,
        std::optional<DeviceSecurityContext> securityContext = std::nullopt);
    // Does nothing before the first init.
    QCoro::Task<> resetNetworkClients();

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

    // The default headers of every request of this client; the composition root hands it its
    // sources before the first request.
    [[nodiscard]] OrviaDioRequestHeader &requestHeader() { return m_requestHeader; }
    [[nodiscard]] const OrviaDioRequestHeader &requestHeader() const { return m_requestHeader; }
    // Asked before every request to the local network: false holds it back (the computer is
    // off the network). Empty: always allowed.
    void setAllowDeviceLan(OrviaDioRequestInterceptor::AllowDeviceLan allow)
    {
        m_allowDeviceLan = std::move(allow);
    }

private:
    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<const OrviaDioBuiltValueConverter> m_converter;
    std::shared_ptr<const OrviaDioExceptionConverter> m_errorConverter;
    // The interceptors init installed on the current client, to tell them from appended ones.
    QList<Interceptor *> m_ownInterceptors;
    std::optional<DeviceSecurityContext> m_securityContext;
    Options m_options;
    OrviaDioRequestHeader m_requestHeader;
    OrviaDioRequestInterceptor::AllowDeviceLan m_allowDeviceLan;
    Clock *m_clock = nullptr;
    NetworkLog *m_networkLog = nullptr;
    bool m_initialised = false;
};

} // namespace orvia

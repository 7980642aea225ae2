/*
 * Builds the app's HTTP client with its interceptors and converters, and rebuilds it on request
 * from the clock, network log and security context that init stored. The client's own interceptors
 * are remembered by address, which is how a reset picks out the ones appended later and carries
 * them over to the new client.
 */
#include "services/http/orvia_http_dio.h"

#include "core/logging.h"
#include "services/http/orvia_dio_get_dedupe_interceptor.h"
#include "services/http/orvia_dio_request_interceptor.h"
#include "services/http/orvia_dio_retry_interceptor.h"
#include "services/interceptors/network_log_interceptor.h"
#include "services/interceptors/orvia_dio_log_interceptor.h"
#include "services/interceptors/play_analytics_interceptor.h"
#include "services/records/serializer_registries.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

OrviaHttpDio::OrviaHttpDio() : OrviaHttpDio(Options{})
{ }

OrviaHttpDio::OrviaHttpDio(Options options) : m_options(options)
{
    Logging::d(u"OrviaHttpDio Init"_s);
}

OrviaHttpDio::~OrviaHttpDio()
{
    // A retry still waiting, or a call resumed later, may reach for the client after this
    // object and the request header its interceptors read are gone.
    if (m_client)
        m_client->retire();
}

void OrviaHttpDio::init(
    Clock &clock, NetworkLog &networkLog, std::optional<DeviceSecurityContext> securityContext)
{
    m_clock = &clock;
    m_networkLog = &networkLog;
    m_securityContext = std::move(securityContext);
    auto client = HttpClient::create(clock,
        {
            .connectTimeout = m_options.connectTimeout,
            .receiveTimeout = receiveTimeout,
            .securityContext = m_securityContext,
        });
    const QList<std::shared_ptr<Interceptor>> own{
        std::make_shared<OrviaDioRequestInterceptor>(m_requestHeader, m_allowDeviceLan),
        std::make_shared<OrviaDioGetDedupeInterceptor>(),
        std::make_shared<OrviaDioLogInterceptor>(),
        std::make_shared<NetworkLogInterceptor>(networkLog, clock),
        std::make_shared<OrviaDioPlayAnalyticsInterceptor>(),
        std::make_shared<OrviaDioRetryInterceptor>(client, clock, m_options.retryBasePause),
    };
    client->setInterceptors(own);
    // The list must describe the new client alone: addresses from the previous one no longer tell
    // own interceptors from appended ones.
    m_ownInterceptors.clear();
    for (const auto &interceptor : own)
        m_ownInterceptors.append(interceptor.get());

    m_converter = std::make_shared<const OrviaDioBuiltValueConverter>(responseMergedSerializers());
    m_errorConverter
        = std::make_shared<const OrviaDioExceptionConverter>(responseMergedSerializers());

    // Assigned once the interceptors and converters are in place, so client() does not hand out a
    // half-built one.
    m_client = std::move(client);
    m_initialised = true;
}

QCoro::Task<> OrviaHttpDio::resetNetworkClients()
{
    // init sets the client, clock and log before this flag, so all three can be dereferenced
    // below.
    if (!m_initialised)
        co_return;
    // Collected before init runs, because init replaces both m_client and the address list this
    // comparison relies on.
    QList<std::shared_ptr<Interceptor>> appended;
    for (const auto &interceptor : m_client->interceptors()) {
        if (!m_ownInterceptors.contains(interceptor.get()))
            appended.append(interceptor);
    }
    try {
        m_client->close();
    } catch (const std::exception &) {
        // A client that fails to close is dropped all the same.
    }
    // The context goes in by value, so init moves from a copy and not from the member it assigns.
    init(*m_clock, *m_networkLog, m_securityContext);
    for (const auto &interceptor : std::as_const(appended))
        m_client->addInterceptor(interceptor);
    Logging::d(u"OrviaHttpDio resetNetworkClients"_s);
}

} // namespace orvia

/*
 * Looks up the client and both converters in the shared OrviaHttpDio at each call, turning a null
 * one into DioServiceNotReadyError. The send paths hold the client in a local shared pointer
 * across the await. For fetchAs, a failure that carries an answer comes back as data instead of a
 * throw.
 */
#include "services/http/dio_service.h"

#include "services/http/orvia_http_dio.h"
#include "services/web_service_paths.h"

#include <string>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

std::string notReadyText(const char *field)
{
    return std::string("DioService.") + field + " is not set: OrviaHttpDio.init has not run yet";
}

} // namespace ORVIA_UNIT
} // namespace

DioServiceNotReadyError::DioServiceNotReadyError(const char *field)
    : std::logic_error(ORVIA_UNIT::notReadyText(field))
{ }

DioService::DioService(OrviaHttpDio &http) : m_http(http)
{ }

DioService::~DioService() = default;

std::shared_ptr<HttpClient> DioService::client() const
{
    auto client = m_http.client();
    if (!client)
        throw DioServiceNotReadyError("client");
    return client;
}

const OrviaDioRequestHeader &DioService::requestHeader() const
{
    return m_http.requestHeader();
}

const OrviaDioBuiltValueConverter &DioService::converter() const
{
    // The temporary shared pointer dies here, so the reference lasts only while another owner
    // holds the converter; fetchConvertible keeps the pointer itself.
    return *converterPtr();
}

std::shared_ptr<const OrviaDioBuiltValueConverter> DioService::converterPtr() const
{
    auto converter = m_http.converter();
    if (!converter)
        throw DioServiceNotReadyError("converter");
    return converter;
}

const OrviaDioExceptionConverter &DioService::errorConverter() const
{
    return *errorConverterPtr();
}

std::shared_ptr<const OrviaDioExceptionConverter> DioService::errorConverterPtr() const
{
    auto converter = m_http.errorConverter();
    if (!converter)
        throw DioServiceNotReadyError("errorConverter");
    return converter;
}

QCoro::Task<HttpResponse> DioService::send(RequestOptions options)
{
    const auto http = client();
    co_return co_await http->fetch(std::move(options));
}

QCoro::Task<DioService::ConvertibleAnswer> DioService::fetchConvertible(RequestOptions options)
{
    // All three are taken before sending: a missing converter throws with nothing sent, and
    // nothing after the await touches this service.
    const auto http = client();
    auto success = converterPtr();
    auto failed = errorConverterPtr();
    ConvertibleAnswer fetched;
    try {
        QCoro::Task<HttpResponse> fetching = http->fetch(std::move(options));
        fetched.answer = co_await std::move(fetching);
        fetched.success = std::move(success);
    } catch (const HttpFailure &failure) {
        // No answer means nothing to convert, so the failure goes on unchanged; otherwise
        // `success` stays null, which makes fetchAs choose the error converter.
        if (!failure.response())
            throw;
        fetched.answer = *failure.response();
        fetched.failure = std::move(failed);
    }
    co_return fetched;
}

QCoro::Task<Json> DioService::sendForMap(RequestOptions options)
{
    // Unlike fetchConvertible, a failure carrying an answer still throws here, before mapReply.
    const HttpResponse answer = co_await send(std::move(options));
    co_return mapReply(answer);
}

} // namespace orvia

#include "services/http/dio_service.h"

#include "services/web_service_paths.h"

#include <algorithm>
#include <string>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QList<const DioServiceRegistration *> &registrations()
{
    static QList<const DioServiceRegistration *> list;
    return list;
}

std::string notReadyText(const char *field)
{
    return std::string("DioService.") + field
        + " is not set: OrviaHttpDio.init has not run yet";
}

} // namespace ORVIA_UNIT
} // namespace

DioServiceNotReadyError::DioServiceNotReadyError(const char *field)
    : std::logic_error(ORVIA_UNIT::notReadyText(field))
{
}

DioService::~DioService() = default;

std::shared_ptr<HttpClient> DioService::client() const
{
    if (!m_client)
        throw DioServiceNotReadyError("client");
    return m_client;
}

const OrviaDioBuiltValueConverter &DioService::converter() const
{
    return *converterPtr();
}

std::shared_ptr<const OrviaDioBuiltValueConverter> DioService::converterPtr() const
{
    if (!m_converter)
        throw DioServiceNotReadyError("converter");
    return m_converter;
}

const OrviaDioExceptionConverter &DioService::errorConverter() const
{
    return *errorConverterPtr();
}

std::shared_ptr<const OrviaDioExceptionConverter> DioService::errorConverterPtr() const
{
    if (!m_errorConverter)
        throw DioServiceNotReadyError("errorConverter");
    return m_errorConverter;
}

void DioService::setClient(std::shared_ptr<HttpClient> client)
{
    m_client = std::move(client);
}

void DioService::setConverter(std::shared_ptr<const OrviaDioBuiltValueConverter> converter)
{
    m_converter = std::move(converter);
}

void DioService::setErrorConverter(std::shared_ptr<const OrviaDioExceptionConverter> converter)
{
    m_errorConverter = std::move(converter);
}

DioServiceRegistration::DioServiceRegistration(int number, const char *name, std::type_index type,
                                               Factory factory)
    : number(number), name(QString::fromLatin1(name)), type(type), create(std::move(factory))
{
    ORVIA_UNIT::registrations().append(this);
}

QList<const DioServiceRegistration *> dioServiceCatalogue()
{
    QList<const DioServiceRegistration *> sorted = ORVIA_UNIT::registrations();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto *a, const auto *b) { return a->number < b->number; });
    return sorted;
}

QCoro::Task<HttpResponse> DioService::send(RequestOptions options)
{
    const auto http = client();
    co_return co_await http->fetch(std::move(options));
}

QCoro::Task<Json> DioService::sendForMap(RequestOptions options)
{
    const HttpResponse answer = co_await send(std::move(options));
    co_return mapReply(answerBody(answer));
}

} // namespace orvia

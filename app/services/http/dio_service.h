#pragma once

#include "services/http/http_client.h"
#include "services/http/orvia_dio_converters.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>

namespace orvia {

// A service used before the registry handed it its client and converters.
class DioServiceNotReadyError : public std::logic_error
{
public:
    explicit DioServiceNotReadyError(const char *field);
};

// The base of every service class: the shared client and the two converters, which the
// registry sets (and sets again after a reset). A service class takes no constructor
// arguments and sends every request through `client()`.
class DioService
{
public:
    virtual ~DioService();

    // Throw DioServiceNotReadyError naming the field until the registry has set it.
    [[nodiscard]] std::shared_ptr<HttpClient> client() const;
    [[nodiscard]] const OrviaDioBuiltValueConverter &converter() const;
    [[nodiscard]] const OrviaDioExceptionConverter &errorConverter() const;

    // Set by the registry only.
    void setClient(std::shared_ptr<HttpClient> client);
    void setConverter(std::shared_ptr<const OrviaDioBuiltValueConverter> converter);
    void setErrorConverter(std::shared_ptr<const OrviaDioExceptionConverter> converter);

protected:
    DioService() = default;

    // Sends `options` through the client: its answer, or the client's failure thrown.
    QCoro::Task<HttpResponse> send(RequestOptions options);
    // The same, the body read by the map rule: a JSON object, else an empty object.
    QCoro::Task<Json> sendForMap(RequestOptions options);

    // The calling convention of typed service methods: a success goes through the success
    // converter, a failure that carries an answer through the error converter (so a 404 comes
    // back as a response with its error), and any other failure is thrown as it is.
    // `reshape`, when given, replaces the JSON body of a successful answer before it is read
    // (answers the streamer gives in more than one shape); a failed answer is read as it came.
    template<class T>
    QCoro::Task<OrviaDioResponse<T>> fetchAs(RequestOptions options,
                                             std::function<Json(const Json &)> reshape = {})
    {
        const auto http = client();
        const auto success = converterPtr();
        const auto failed = errorConverterPtr();
        std::optional<HttpResponse> answer;
        std::optional<HttpResponse> failedAnswer;
        try {
            QCoro::Task<HttpResponse> fetching = http->fetch(std::move(options));
            answer.emplace(co_await std::move(fetching));
        } catch (const HttpFailure &failure) {
            if (!failure.response())
                throw;
            failedAnswer = failure.response();
        }
        if (answer) {
            if (const Json *body = answer->data.json(); body && reshape)
                answer->data = ResponseBody::fromJson(reshape(*body));
            QCoro::Task<OrviaDioResponse<T>> reading
                = success->template convertJsonResponse<T>(std::move(*answer));
            co_return co_await std::move(reading);
        }
        QCoro::Task<OrviaDioResponse<T>> reading
            = failed->template convertJsonResponse<T>(std::move(*failedAnswer));
        co_return co_await std::move(reading);
    }

private:
    [[nodiscard]] std::shared_ptr<const OrviaDioBuiltValueConverter> converterPtr() const;
    [[nodiscard]] std::shared_ptr<const OrviaDioExceptionConverter> errorConverterPtr() const;

    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<const OrviaDioBuiltValueConverter> m_converter;
    std::shared_ptr<const OrviaDioExceptionConverter> m_errorConverter;
};

// One service class known to the registry: its place in the registration order, its name, and
// how to make it.
struct DioServiceRegistration
{
    using Factory = std::function<std::unique_ptr<DioService>()>;

    DioServiceRegistration(int number, const char *name, std::type_index type, Factory factory);

    int number;
    QString name;
    std::type_index type;
    Factory create;
};

// The service classes registered so far, sorted by their number.
[[nodiscard]] QList<const DioServiceRegistration *> dioServiceCatalogue();

} // namespace orvia

// Registers a service class under its registry number; put it after the class, in the
// class's header at namespace orvia scope:
//     ORVIA_DIO_SERVICE(OrviaPlayerDioService, 7)
#define ORVIA_DIO_SERVICE(Type, Number)                                                           \
    inline const ::orvia::DioServiceRegistration orviaDioServiceRegistration##Type{               \
        Number, #Type, std::type_index(typeid(Type)),                                             \
        [] { return std::unique_ptr<::orvia::DioService>(new Type()); }};

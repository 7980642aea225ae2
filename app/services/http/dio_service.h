#pragma once

#include "services/http/http_client.h"
#include "services/http/orvia_dio_converters.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace orvia {

class OrviaDioRequestHeader;
class OrviaHttpDio;

// A service used before the HTTP client it was made with has been initialised.
class DioServiceNotReadyError : public std::logic_error
{
public:
    explicit DioServiceNotReadyError(const char *field);
};

// The base of every service class: it is made with the app's HTTP client and reads that
// client's current connection and converters at every call, so after a network reset it
// sends through the new connection. A service sends every request through `client()`.
class DioService
{
public:
    // `http` must outlive the service.
    explicit DioService(OrviaHttpDio &http);
    virtual ~DioService();
    DioService(const DioService &) = delete;
    DioService &operator=(const DioService &) = delete;

    // Throw DioServiceNotReadyError naming the field until `http` has been initialised.
    [[nodiscard]] std::shared_ptr<HttpClient> client() const;
    [[nodiscard]] const OrviaDioBuiltValueConverter &converter() const;
    [[nodiscard]] const OrviaDioExceptionConverter &errorConverter() const;

protected:
    // The client's default headers and the language texts they are made from.
    [[nodiscard]] const OrviaDioRequestHeader &requestHeader() const;

    // Sends `options` through the client: its answer, or the client's failure thrown.
    QCoro::Task<HttpResponse> send(RequestOptions options);
    // The same, the body read by the map rule (mapReply of services/web_service_paths.h).
    QCoro::Task<Json> sendForMap(RequestOptions options);

    // The calling convention of typed service methods: a success goes through the success
    // converter, a failure that carries an answer through the error converter (so a 404 comes
    // back as a response with its error), and any other failure is thrown as it is.
    // `reshape`, when given, replaces the JSON body of a successful answer before it is read
    // (answers the streamer gives in more than one shape); a failed answer is read as it came.
    // A large answer is read into its records on a worker (convertAnswer).
    template<class T>
    QCoro::Task<OrviaDioResponse<T>> fetchAs(
        RequestOptions options, std::function<Json(const Json &)> reshape = {})
    {
        QCoro::Task<ConvertibleAnswer> fetching = fetchConvertible(std::move(options));
        ConvertibleAnswer fetched = co_await std::move(fetching);
        // Only locals from here on: the service may be gone by the time the records are read.
        QCoro::Task<OrviaDioResponse<T>> converting = fetched.success
            ? convertAnswer<T>(
                std::move(fetched.success), std::move(fetched.answer), std::move(reshape))
            : convertAnswer<T>(std::move(fetched.failure), std::move(fetched.answer));
        co_return co_await std::move(converting);
    }

private:
    // An answer of fetchAs with the converter that reads it: `success` for a successful
    // answer, `failure` for a failed one. The request and its catch are compiled once here;
    // each answer type adds only its reading.
    struct ConvertibleAnswer
    {
        HttpResponse answer;
        std::shared_ptr<const OrviaDioBuiltValueConverter> success;
        std::shared_ptr<const OrviaDioExceptionConverter> failure;
    };
    QCoro::Task<ConvertibleAnswer> fetchConvertible(RequestOptions options);

    [[nodiscard]] std::shared_ptr<const OrviaDioBuiltValueConverter> converterPtr() const;
    [[nodiscard]] std::shared_ptr<const OrviaDioExceptionConverter> errorConverterPtr() const;

    OrviaHttpDio &m_http;
};

} // namespace orvia

#pragma once

#include "core/logging.h"
#include "core/on_worker.h"
#include "services/http/http_exceptions.h"
#include "services/http/orvia_dio_response.h"
#include "services/records/serializers.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace orvia {

namespace dio_converter_detail {

// The body as the converters log it: two-space JSON, cut after 2024 characters with
// "\n......\n...\n".
[[nodiscard]] QString bodyForLog(const ResponseBody &body);
// Logs the success converter's four info lines (only built when info lines are written).
void logSuccess(const HttpResponse &response, const QString &typeName);
// Logs the error converter's five warning lines.
void logFailure(const HttpResponse &response, int status, const QString &typeName);
void logReadFailure(const QString &typeName, const std::exception &error);

// The body as one JSON value, without copying a parsed one.
struct BodyValue
{
    explicit BodyValue(const ResponseBody &body)
        : m_owned(body.json() ? Json() : body.toJson())
        , m_value(body.json() ? body.json() : &m_owned)
    { }
    BodyValue(const BodyValue &) = delete;
    BodyValue &operator=(const BodyValue &) = delete;
    [[nodiscard]] const Json &get() const { return *m_value; }

private:
    Json m_owned;
    const Json *m_value;
};

// A body read as T: the record (absent for a null body), or what the reading threw.
template<class T>
struct BodyReading
{
    std::optional<T> record;
    std::exception_ptr failure;
};

template<class T, class Read>
[[nodiscard]] BodyReading<T> readingOf(Read read)
{
    try {
        return BodyReading<T>{read(), nullptr};
    } catch (...) {
        return BodyReading<T>{std::nullopt, std::current_exception()};
    }
}

} // namespace dio_converter_detail

// Converts a successful answer into an OrviaDioResponse of T. A body that does not read as T
// is logged at error level and leaves `data` absent; the conversion itself never fails.
class OrviaDioBuiltValueConverter
{
public:
    explicit OrviaDioBuiltValueConverter(Serializers registry);

    // The registry it was created with; it reads through a copy with the JSON and lenient
    // plugins added.
    [[nodiscard]] const Serializers &serializers() const { return m_registry; }
    [[nodiscard]] const Serializers &readingSerializers() const { return m_reading; }

    template<class T>
    QCoro::Task<OrviaDioResponse<T>> convertJsonResponse(HttpResponse response) const
    {
        co_return convertedResponse<T>(std::move(response));
    }
    // The same conversion, done at once.
    template<class T>
    [[nodiscard]] OrviaDioResponse<T> convertedResponse(HttpResponse response) const
    {
        dio_converter_detail::BodyReading<T> reading = readBody<T>(response.data);
        return answered<T>(std::move(response), std::move(reading));
    }

    // The conversion in its two halves. readBody touches only the body and the registry, so
    // it may run on any thread; answered logs and builds the typed answer, on the caller's.
    template<class T>
    [[nodiscard]] dio_converter_detail::BodyReading<T> readBody(const ResponseBody &body) const
    {
        return dio_converter_detail::readingOf<T>(
            [&] { return read<T>(dio_converter_detail::BodyValue(body).get()); });
    }
    template<class T>
    [[nodiscard]] OrviaDioResponse<T> answered(
        HttpResponse response, dio_converter_detail::BodyReading<T> reading) const
    {
        const QString typeName = FullType::typeName<T>();
        dio_converter_detail::logSuccess(response, typeName);
        OrviaDioResponse<T> result = OrviaDioResponse<T>::from(response);
        try {
            if (reading.failure)
                std::rethrow_exception(reading.failure);
            result.data = std::move(reading.record);
        } catch (const std::exception &error) {
            dio_converter_detail::logReadFailure(typeName, error);
        }
        return result;
    }

private:
    template<class T>
    std::optional<T> read(const Json &body) const
    {
        if (!body.is_array())
            return m_reading.read<T>(body);
        // A list answer reads element by element, and only into a list type.
        if constexpr (wire_detail::IsList<T>::value) {
            using Element = typename wire_detail::IsList<T>::Element;
            T list;
            for (const Json &element : body) {
                if constexpr (wire_detail::IsOptional<Element>::value) {
                    list.append(m_reading.read<typename wire_detail::IsOptional<Element>::Value>(
                        element, true));
                } else {
                    std::optional<Element> item = m_reading.read<Element>(element);
                    if (!item)
                        throw DeserializationError(
                            QStringLiteral("null element in ") + FullType::typeName<T>());
                    list.append(std::move(*item));
                }
            }
            return list;
        } else {
            return std::nullopt;
        }
    }

    Serializers m_registry;
    Serializers m_reading;
};

// Converts a failed answer into an OrviaDioResponse of T: `error` is the body read as T, or the
// exception of the status (the message begins "[ConvertError] " when the body did not read).
// For status 401 with a body that does not read as T it throws UnauthorisedException.
class OrviaDioExceptionConverter
{
public:
    explicit OrviaDioExceptionConverter(Serializers registry);

    [[nodiscard]] const Serializers &serializers() const { return m_registry; }
    [[nodiscard]] const Serializers &readingSerializers() const { return m_reading; }

    template<class T>
    QCoro::Task<OrviaDioResponse<T>> convertJsonResponse(HttpResponse response) const
    {
        co_return convertedResponse<T>(std::move(response));
    }
    // The same conversion, done at once (the 401 exception thrown at once too).
    template<class T>
    [[nodiscard]] OrviaDioResponse<T> convertedResponse(HttpResponse response) const
    {
        dio_converter_detail::BodyReading<T> reading = readBody<T>(response.data);
        return answered<T>(std::move(response), std::move(reading));
    }

    // The conversion in its two halves, as those of OrviaDioBuiltValueConverter.
    template<class T>
    [[nodiscard]] dio_converter_detail::BodyReading<T> readBody(const ResponseBody &body) const
    {
        return dio_converter_detail::readingOf<T>(
            [&] { return m_reading.read<T>(dio_converter_detail::BodyValue(body).get()); });
    }
    template<class T>
    [[nodiscard]] OrviaDioResponse<T> answered(
        HttpResponse response, dio_converter_detail::BodyReading<T> reading) const
    {
        const int status = response.statusCode.value_or(0);
        const QString typeName = FullType::typeName<T>();
        dio_converter_detail::logFailure(response, status, typeName);

        std::optional<T> record;
        QString message;
        try {
            if (reading.failure)
                std::rethrow_exception(reading.failure);
            record = std::move(reading.record);
        } catch (const DeserializationError &error) {
            message = QStringLiteral("[ConvertError] ") + error.message();
        } catch (const std::exception &error) {
            message = QStringLiteral("[ConvertError] ") + QString::fromUtf8(error.what());
        }

        OrviaDioResponse<T> result = OrviaDioResponse<T>::from(response);
        if (record) {
            result.error = std::move(*record);
            return result;
        }
        std::optional<Json> raw;
        if (!response.data.isEmpty())
            raw = response.data.toJson();
        if (status == 401)
            throw UnauthorisedException(status, message, raw);
        result.error = OrviaHttpExceptionObject{makeHttpException(status, message, raw)};
        return result;
    }

private:
    Serializers m_registry;
    Serializers m_reading;
};

// Reads `answer` through `converter` (either converter), its JSON body first replaced by
// `reshape` when one is given: at once for a small answer, on a worker for a large one
// (ResponseBody::readsOnWorker), while the caller's thread goes on; the log lines and the
// typed answer are made back on the caller's thread, and the large body's tree is freed on a
// worker again. Owns all it needs across the wait.
template<class T, class Converter>
QCoro::Task<OrviaDioResponse<T>> convertAnswer(std::shared_ptr<const Converter> converter,
    HttpResponse answer, std::function<Json(const Json &)> reshape = {})
{
    const auto reshaped = [](const ResponseBody &body, const auto &reshape) {
        const Json *json = body.json();
        return json && reshape ? ResponseBody::fromJson(reshape(*json), body.wireBytes()) : body;
    };
    if (!answer.data.readsOnWorker()) {
        answer.data = reshaped(answer.data, reshape);
        co_return converter->template convertedResponse<T>(std::move(answer));
    }
    struct Read
    {
        ResponseBody body;
        dio_converter_detail::BodyReading<T> reading;
    };
    auto read = std::make_shared<Read>();
    QCoro::Task<> reading = onWorkerDone(
        [converter, reshaped, read, body = std::move(answer.data),
            reshape = std::move(reshape)]() mutable {
            // A body replaced by its reshaping is freed here.
            const ResponseBody sent = std::exchange(body, ResponseBody());
            read->body = reshaped(sent, reshape);
            read->reading = converter->template readBody<T>(read->body);
        },
        recordsPool());
    co_await std::move(reading);
    answer.data = read->body;
    OrviaDioResponse<T> result
        = converter->template answered<T>(std::move(answer), std::move(read->reading));
    destroyOnWorker(std::move(read));
    co_return result;
}

} // namespace orvia

/*
 * Builds and reads what a request ends in: a decoded body, the details of an answer, or a failure.
 * The body makers set the kind together with the member that holds its content, and toJson relies
 * on that pairing. HttpFailure::from brings other exceptions into the failure form, so that
 * callers deal with one type.
 */
#include "services/http/http_response.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ResponseBody ResponseBody::fromJson(Json value, qsizetype wireBytes, qsizetype offThreadBytes)
{
    ResponseBody body;
    body.m_kind = Kind::Json;
    body.m_wireBytes = wireBytes;
    // Strictly larger: an answer of exactly `offThreadBytes` is not marked for the worker.
    body.m_readsOnWorker = wireBytes > offThreadBytes;
    body.m_json = std::make_shared<const Json>(std::move(value));
    return body;
}

ResponseBody ResponseBody::fromText(QString text)
{
    ResponseBody body;
    body.m_kind = Kind::Text;
    body.m_text = std::move(text);
    return body;
}

ResponseBody ResponseBody::fromBytes(QByteArray bytes)
{
    ResponseBody body;
    body.m_kind = Kind::Bytes;
    body.m_bytes = std::move(bytes);
    return body;
}

Json ResponseBody::toJson() const
{
    switch (m_kind) {
    case Kind::Json:
        // Copies the whole value out of the shared one, so the caller may change the result;
        // json() reads it without that cost.
        return *m_json;
    case Kind::Text:
        return toStd(m_text);
    case Kind::Bytes:
        return toStd(QString::fromUtf8(m_bytes));
    case Kind::None:
        break;
    }
    return nullptr;
}

QUrl ResponseMeta::realUri() const
{
    return redirects.isEmpty() ? requestOptions.uri() : redirects.last().location;
}

bool isJsonContentType(const HttpHeaders &headers)
{
    // Named because the views below point into it. Without the header it is empty, and the answer
    // counts as not JSON.
    const QString type = headers.value(u"content-type").value_or(QString());
    const QStringView contentType(type);
    // Every answer asks this: looked at in place, lengths first.
    const qsizetype parameters = contentType.indexOf(u';');
    // In "Application/JSON; charset=utf-8" the semicolon is at index 16, which leaves the 16
    // characters before it; the comparisons below ignore case.
    const QStringView mime
        = (parameters < 0 ? contentType : contentType.left(parameters)).trimmed();
    const auto is = [mime](QLatin1StringView name) {
        return mime.size() == name.size() && mime.compare(name, Qt::CaseInsensitive) == 0;
    };
    return is(QLatin1StringView("application/json")) || is(QLatin1StringView("text/json"))
        || mime.endsWith(QLatin1StringView("+json"), Qt::CaseInsensitive);
}

QString httpFailureKindName(HttpFailureKind kind)
{
    switch (kind) {
    case HttpFailureKind::ConnectionTimeout:
        return u"connectionTimeout"_s;
    case HttpFailureKind::SendTimeout:
        return u"sendTimeout"_s;
    case HttpFailureKind::ReceiveTimeout:
        return u"receiveTimeout"_s;
    case HttpFailureKind::BadResponse:
        return u"badResponse"_s;
    case HttpFailureKind::Cancel:
        return u"cancel"_s;
    case HttpFailureKind::ConnectionError:
        return u"connectionError"_s;
    case HttpFailureKind::Unknown:
        break;
    }
    return u"unknown"_s;
}

HttpFailure::HttpFailure(RequestOptions requestOptions, HttpFailureKind kind, QString message,
    std::optional<HttpResponse> response, QString errorText, std::exception_ptr cause)
    : m_requestOptions(std::move(requestOptions))
    , m_kind(kind)
    , m_message(std::move(message))
    , m_response(std::move(response))
    , m_errorText(std::move(errorText))
    , m_cause(std::move(cause))
{
    // Reads the members, as the parameters have been moved from. An error text equal to the
    // message is not repeated: from() passes the same text as both, so an exception saying "boom"
    // gives "[unknown] boom".
    QString text = u"["_s + httpFailureKindName(m_kind) + u"] "_s + m_message;
    if (!m_errorText.isEmpty() && m_errorText != m_message)
        text += u" | "_s + m_errorText;
    m_what = text.toStdString();
}

HttpFailure HttpFailure::from(std::exception_ptr error, RequestOptions requestOptions)
{
    // Rethrowing is how the type behind the pointer is found, so `error` must hold an exception.
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure &failure) {
        return failure.reboundTo(std::move(requestOptions));
    } catch (const std::exception &other) {
        const QString text = QString::fromUtf8(other.what());
        return HttpFailure(
            std::move(requestOptions), HttpFailureKind::Unknown, text, std::nullopt, text, error);
    } catch (...) {
        return HttpFailure(std::move(requestOptions), HttpFailureKind::Unknown, u"unknown error"_s,
            std::nullopt, QString(), error);
    }
}

HttpFailure HttpFailure::reboundTo(RequestOptions requestOptions) const
{
    HttpFailure copy = *this;
    // m_what is built without the options, so it stays valid after the swap.
    copy.m_requestOptions = std::move(requestOptions);
    return copy;
}

const char *HttpFailure::what() const noexcept
{
    return m_what.c_str();
}

} // namespace orvia

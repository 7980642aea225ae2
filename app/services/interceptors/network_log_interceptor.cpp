/*
 * Adds an entry to the network log when a request comes back as an answer or a failure, unless the
 * log is off or the request is excluded. The request step leaves a start stamp and a text of the
 * request in the extras, which travel with the options. The answer and failure steps both hand
 * over to record, which reads those extras back, redacts the texts and fills the entry as far as
 * the detail mode allows. Whatever passes through goes on to the next step, changed by nothing but
 * the two extras.
 */
#include "services/interceptors/network_log_interceptor.h"

#include "core/clock.h"
#include "core/redaction.h"
#include "services/network_log/network_log.h"

#include <QStringList>
#include <QUrlQuery>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString StartMicrosExtra = u"_qaLogStartMicros"_s;
const QString RequestSnapshotExtra = u"_qaLogRequestSnapshot"_s;

// The mark is added on top of the limit, so a shortened text is 13 characters longer than
// MaxTextLength.
QString shortenedLogText(const QString &text)
{
    if (text.size() <= NetworkLogInterceptor::MaxTextLength)
        return text;
    return text.left(NetworkLogInterceptor::MaxTextLength) + u"\n\u2026(truncated)"_s;
}

std::optional<QString> jsonLogText(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return shortenedLogText(fromStd(value.get_ref<const std::string &>()));
    // Redacted as a value, before the cut: a shortened text may no longer be whole JSON in which
    // members can be found by name.
    return shortenedLogText(toJsonText(redaction::redactJson(value)));
}

// File parts are left out altogether: fields a=1 and b=2 give "FormData(a=1, b=2)" if redaction
// leaves them alone, and a form of files gives "FormData()".
QString formLogText(const MultipartForm &form)
{
    QStringList fields;
    for (const auto &[name, value] : redaction::redactPairs(form.fields, true))
        fields.append(name + u'=' + value);
    return shortenedLogText(u"FormData("_s + fields.join(u", "_s) + u')');
}

std::optional<QString> redactedLogText(const std::optional<QString> &text)
{
    return text ? std::optional<QString>(redaction::redactText(*text)) : std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

NetworkLogInterceptor::NetworkLogInterceptor(NetworkLog &log, Clock &clock)
    : m_log(log), m_clock(clock)
{ }

QCoro::Task<RequestStep> NetworkLogInterceptor::onRequest(RequestOptions options)
{
    // Milliseconds since the epoch: no time-zone work for a stamp that only measures.
    options.extra.set(StartMicrosExtra, qint64(m_clock.nowMSecsSinceEpoch() * 1000));
    // Taken whether or not the log is on, so a log enabled while the request is in flight still
    // gets its text. A re-sent request carries the extras of its earlier attempt; with no new text
    // the old one has to go, or record would log it.
    if (const std::optional<QString> snapshot = stringifyRequest(options))
        options.extra.set(RequestSnapshotExtra, *snapshot);
    else
        options.extra.remove(RequestSnapshotExtra);
    co_return RequestStep::next(std::move(options));
}

QCoro::Task<ResponseStep> NetworkLogInterceptor::onResponse(HttpResponse response)
{
    // Has to run before the response is moved into the next step, since record reads it by
    // reference.
    record(response.requestOptions, &response.data, response.statusCode, std::nullopt);
    co_return ResponseStep::next(std::move(response));
}

QCoro::Task<ErrorStep> NetworkLogInterceptor::onError(HttpFailure failure)
{
    // Refers into the failure, so it may be used only until the failure is moved below. With no
    // answer, the entry gets neither a body text nor a status.
    const std::optional<HttpResponse> &answer = failure.response();
    record(failure.requestOptions(), answer ? &answer->data : nullptr,
        answer ? answer->statusCode : std::nullopt, httpFailureKindName(failure.kind()));
    co_return ErrorStep::next(std::move(failure));
}

void NetworkLogInterceptor::record(const RequestOptions &options, const ResponseBody *body,
    std::optional<int> statusCode, std::optional<QString> errorType)
{
    NetworkLog &target = m_log;
    // The switch is asked first because the exclusion test builds and parses the URL.
    if (!target.isEnabled() || isExcluded(options))
        return;

    const qint64 nowMs = m_clock.nowMSecsSinceEpoch();
    NetworkLogEntry entry;
    entry.time = QDateTime::fromMSecsSinceEpoch(nowMs); // local time
    // Both sides are in microseconds: a start of 5000 ms is stored as 5000000, and at 5250 ms the
    // difference of 250000 gives 250. Without a stamp the duration is left unset.
    if (const std::optional<qint64> start = options.extra.integer(StartMicrosExtra))
        entry.durationMs = (nowMs * 1000 - *start) / 1000;

    const NetworkLogDetailMode mode = target.detailMode();
    if (capturesRequests(mode)) {
        std::optional<QString> text = options.extra.text(RequestSnapshotExtra);
        if (!text)
            text = stringifyRequest(options);
        // A captured request without any text still sets the field, from an empty string; a mode
        // that does not capture requests leaves it untouched.
        entry.requestText = redactedLogText(text.value_or(QString()));
    }
    if (capturesResponses(mode)) {
        const std::optional<QString> text = body ? stringifyBody(*body) : std::nullopt;
        entry.responseText = redactedLogText(text.value_or(QString()));
    }

    // The entry takes just host and path from the URL. Query parameters reach it through the
    // request text, where stringifyQuery has redacted them.
    const QUrl url = options.uri();
    entry.method = options.method;
    entry.host = url.host();
    entry.path = url.path();
    entry.statusCode = statusCode;
    entry.errorType = std::move(errorType);
    target.add(entry);
}

// Drops the whole entry, not just a value. The URL holds both the query map and any query written
// in the path, so a credential name in either place counts.
bool NetworkLogInterceptor::isExcluded(const RequestOptions &options)
{
    if (options.extra.isTrue(u"networkLogExclude"_s))
        return true;
    const QUrl url = options.uri();
    if (url.path().endsWith(u"/check_server"_s))
        return true;
    static const std::array<QStringView, 10> credentialQueryKeys{u"token", u"access_token",
        u"refresh_token", u"authorization", u"password", u"secret", u"signature", u"sig",
        u"api_key", u"apikey"};
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto &[name, value] : items) {
        const QString key = name.toLower();
        for (const QStringView credential : credentialQueryKeys) {
            // Whole names are compared, after decoding and lower-casing: "Access_Token" excludes
            // the request, "token_type" does not.
            if (key == credential)
                return true;
        }
    }
    return false;
}

std::optional<QString> NetworkLogInterceptor::stringifyBody(const RequestBody &body)
{
    // Raw bytes are logged by size alone: a body of 2048 bytes gives "bytes(2048)".
    if (const auto *bytes = std::get_if<QByteArray>(&body))
        return u"bytes("_s + QString::number(bytes->size()) + u')';
    if (const auto *text = std::get_if<QString>(&body))
        return shortenedLogText(*text);
    if (const auto *form = std::get_if<MultipartForm>(&body))
        return formLogText(*form);
    if (const auto *json = std::get_if<Json>(&body))
        return jsonLogText(*json);
    return std::nullopt;
}

std::optional<QString> NetworkLogInterceptor::stringifyBody(const ResponseBody &body)
{
    switch (body.kind()) {
    case ResponseBody::Kind::None:
        return std::nullopt;
    case ResponseBody::Kind::Bytes:
        return u"bytes("_s + QString::number(body.bytes().size()) + u')';
    case ResponseBody::Kind::Text:
        return shortenedLogText(body.text());
    case ResponseBody::Kind::Json:
        // Dereferenced without a check, so a body of kind Json must hold a value; a JSON null in
        // it yields no text.
        return jsonLogText(*body.json());
    }
    return std::nullopt;
}

std::optional<QString> NetworkLogInterceptor::stringifyQuery(const Json &query)
{
    if (!query.is_object())
        return std::nullopt;
    Json present = Json::object();
    for (const auto &[key, value] : query.items()) {
        // Null members are not sent, so they are not logged either: page=1 with q=null leaves
        // page, and q=null alone leaves no query text.
        if (value.is_null())
            continue;
        // Query names follow their own rule: a bare "code" or "key" is a credential there.
        present[key] = redaction::isSecretQueryName(fromStd(key)) ? Json(redaction::RedactedValue)
                                                                  : redaction::redactJson(value);
    }
    if (present.empty())
        return std::nullopt;
    return toJsonText(present);
}

std::optional<QString> NetworkLogInterceptor::stringifyRequest(const RequestOptions &options)
{
    QStringList parts;
    const std::optional<QString> body = stringifyBody(options.data);
    if (body && !body->isEmpty())
        parts.append(*body);
    // The "query:" heading appears only below a body; a query on its own needs none to be told
    // apart.
    if (const std::optional<QString> query = stringifyQuery(options.queryParameters))
        parts.append(parts.isEmpty() ? *query : u"query:\n"_s + *query);
    if (parts.isEmpty())
        return std::nullopt;
    // Cuts the joined text once more. A body that was already shortened exceeds the limit again
    // with its mark, so the cut falls at the same place and the query after it is dropped.
    return shortenedLogText(parts.join(u'\n'));
}

} // namespace orvia

#pragma once

#include "core/cancellation.h"
#include "services/http/body_limits.h"
#include "services/http/request_options.h"

#include <QList>
#include <QSslError>
#include <QString>
#include <QUrl>

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace orvia {

// A decoded answer body: nothing, a parsed JSON value, a text, or bytes (ResponseType::Bytes).
// A JSON value is shared between copies (the merged GETs receive the leader's body): treat it as
// read-only.
class ResponseBody
{
public:
    enum class Kind { None, Json, Text, Bytes };

    ResponseBody() = default;
    // `wireBytes`: the size of the answer it was read from, when it was read from one; past
    // `offThreadBytes` of it the body is read into records on a worker (readsOnWorker).
    [[nodiscard]] static ResponseBody fromJson(
        Json value, qsizetype wireBytes = 0, qsizetype offThreadBytes = OffThreadBodyBytes);
    [[nodiscard]] static ResponseBody fromText(QString text);
    [[nodiscard]] static ResponseBody fromBytes(QByteArray bytes);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool isEmpty() const { return m_kind == Kind::None; }
    // The parsed value, or nullptr when the body is not JSON.
    [[nodiscard]] const Json *json() const { return m_json.get(); }
    // The text of a text body; empty for the other kinds.
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] const QByteArray &bytes() const { return m_bytes; }
    // The size of the answer a JSON body was read from; 0 for a body made here.
    [[nodiscard]] qsizetype wireBytes() const { return m_wireBytes; }
    // Whether reading the body is work for a worker: its answer was larger than its request's
    // RequestOptions::offThreadBodyBytes.
    [[nodiscard]] bool readsOnWorker() const { return m_readsOnWorker; }

    // The body as one JSON value: the parsed value, a text as a JSON string, bytes as a JSON
    // string of their UTF-8 reading, nothing as null.
    [[nodiscard]] Json toJson() const;

private:
    Kind m_kind = Kind::None;
    std::shared_ptr<const Json> m_json;
    QString m_text;
    QByteArray m_bytes;
    qsizetype m_wireBytes = 0;
    bool m_readsOnWorker = false;
};

// One redirect that was followed: the status that asked for it, the method of the next hop and
// where it went.
struct RedirectRecord
{
    int statusCode = 0;
    QString method;
    QUrl location;
};

// Everything of an answer but its body: status, headers and redirects, with the request
// options it belongs to. The typed answers of the converters carry the same.
struct ResponseMeta
{
    RequestOptions requestOptions;
    std::optional<int> statusCode;
    QString statusMessage;
    HttpHeaders headers;
    bool isRedirect = false;
    QList<RedirectRecord> redirects;
    // The answer's own extras (the request's extras travel in `requestOptions`).
    RequestExtras extra;

    [[nodiscard]] QUrl realUri() const;
};

// An answer as the client received it.
struct HttpResponse : ResponseMeta
{
    ResponseBody data;
};

// Whether the answer's content type is JSON's: "application/json", "text/json" or "…+json",
// parameters such as the charset aside.
[[nodiscard]] bool isJsonContentType(const HttpHeaders &headers);

// Kinds of failure. The names that logs show are those of `httpFailureKindName`.
enum class HttpFailureKind {
    ConnectionTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadResponse, // a status that the request's rule does not accept; the answer is attached
    Cancel,
    ConnectionError,
    Unknown,
};

// "connectionTimeout", "sendTimeout", "receiveTimeout", "badResponse", "cancel",
// "connectionError", "unknown".
[[nodiscard]] QString httpFailureKindName(HttpFailureKind kind);

// A failed request: its options, the answer when there was one, the kind, a message and the
// underlying error (its text, and the exception itself when there was one).
class HttpFailure : public MaybeCancelled
{
public:
    HttpFailure(RequestOptions requestOptions, HttpFailureKind kind, QString message,
        std::optional<HttpResponse> response = std::nullopt, QString errorText = {},
        std::exception_ptr cause = nullptr);

    // An exception that is not a failure of this kind becomes an unknown-kind failure carrying
    // it; a failure stays what it is, bound to `requestOptions`.
    [[nodiscard]] static HttpFailure from(std::exception_ptr error, RequestOptions requestOptions);

    [[nodiscard]] const RequestOptions &requestOptions() const { return m_requestOptions; }
    [[nodiscard]] RequestOptions &requestOptions() { return m_requestOptions; }
    [[nodiscard]] HttpFailureKind kind() const { return m_kind; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const std::optional<HttpResponse> &response() const { return m_response; }
    [[nodiscard]] std::optional<HttpResponse> &response() { return m_response; }
    // The underlying error's text: the platform's error string, the TLS errors, or the text of
    // the exception that caused it.
    [[nodiscard]] const QString &errorText() const { return m_errorText; }
    [[nodiscard]] std::exception_ptr cause() const { return m_cause; }
    // TLS errors of a certificate that did not verify.
    [[nodiscard]] const QList<QSslError> &sslErrors() const { return m_sslErrors; }
    void setSslErrors(QList<QSslError> errors) { m_sslErrors = std::move(errors); }

    // The same failure for another request's options (a merged GET's follower).
    [[nodiscard]] HttpFailure reboundTo(RequestOptions requestOptions) const;

    [[nodiscard]] const char *what() const noexcept override;
    [[nodiscard]] bool isCancellation() const noexcept override
    {
        return m_kind == HttpFailureKind::Cancel;
    }

private:
    RequestOptions m_requestOptions;
    HttpFailureKind m_kind;
    QString m_message;
    std::optional<HttpResponse> m_response;
    QString m_errorText;
    std::exception_ptr m_cause;
    QList<QSslError> m_sslErrors;
    std::string m_what;
};

} // namespace orvia

#pragma once

#include "core/json.h"
#include "services/http/body_limits.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace orvia {

class HttpFailure;
struct HttpResponse;

// Header names and values in the order they were set. Names compare without regard to case,
// as HTTP does: setting "authorization" replaces "Authorization".
class HttpHeaders
{
public:
    using Entry = std::pair<QString, QString>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Entry> entries);

    [[nodiscard]] std::optional<QString> value(QStringView name) const;
    [[nodiscard]] bool contains(QStringView name) const;
    // Replaces the value of a header of that name (keeping its place), else appends.
    void set(const QString &name, const QString &value);
    void remove(QStringView name);
    // Room for `size` headers, for a list about to be filled.
    void reserve(qsizetype size) { m_entries.reserve(size); }

    [[nodiscard]] const QList<Entry> &entries() const { return m_entries; }
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }

    friend bool operator==(const HttpHeaders &, const HttpHeaders &) = default;

private:
    QList<Entry> m_entries;
};

// Per-request flags and values that travel with a request through the whole interceptor chain
// and come back on its answer or failure; a re-sent request keeps them. Keys are texts.
//
// Values are booleans, integers, texts, or shared objects (an interceptor's own bookkeeping,
// such as a lease). Copies share those objects.
class RequestExtras
{
public:
    // True only for the boolean true: "noRetry" = 1 or "true" is not set.
    [[nodiscard]] bool isTrue(const QString &key) const;
    [[nodiscard]] std::optional<qint64> integer(const QString &key) const;
    [[nodiscard]] std::optional<QString> text(const QString &key) const;
    [[nodiscard]] QVariant value(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const { return find(key) != nullptr; }
    [[nodiscard]] QStringList keys() const;

    void set(const QString &key, bool flag) { setValue(key, QVariant(flag)); }
    void set(const QString &key, int number) { setValue(key, QVariant(qint64(number))); }
    void set(const QString &key, qint64 number) { setValue(key, QVariant(number)); }
    void set(const QString &key, const QString &text) { setValue(key, QVariant(text)); }
    void set(const QString &key, const char *) = delete; // write u"…"_s
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    template<class T>
    void setObject(const QString &key, std::shared_ptr<T> object)
    {
        setValue(key, QVariant::fromValue(std::move(object)));
    }
    // The object stored under `key` when it is a T, else nullptr.
    template<class T>
    [[nodiscard]] std::shared_ptr<T> object(const QString &key) const
    {
        const QVariant *found = find(key);
        if (!found || found->metaType() != QMetaType::fromType<std::shared_ptr<T>>())
            return nullptr;
        return found->template value<std::shared_ptr<T>>();
    }

private:
    [[nodiscard]] const QVariant *find(const QString &key) const;

    // A request carries a handful of extras: looking through a short list costs less than a
    // hash, whose first insert alone (its table) costs more than all the lookups.
    QList<std::pair<QString, QVariant>> m_values;
};

// A multipart form: text fields and file parts, each in the order added.
struct MultipartForm
{
    struct File
    {
        QString field;
        QString fileName;
        QByteArray content;
        QString contentType = QStringLiteral("application/octet-stream");
    };

    QList<std::pair<QString, QString>> fields;
    QList<File> files;
};

// A request body: none, a JSON value (maps and lists are sent as JSON text), a text, bytes, or
// a multipart form.
using RequestBody = std::variant<std::monostate, Json, QString, QByteArray, MultipartForm>;

[[nodiscard]] inline bool hasBody(const RequestBody &body)
{
    return !std::holds_alternative<std::monostate>(body);
}
// The body's JSON object, or nullptr when the body is not a map.
[[nodiscard]] const Json *bodyMap(const RequestBody &body);

enum class ResponseType {
    Json, // text, parsed into maps and lists when the answer's content type is JSON
    Plain, // text
    Bytes, // the bytes as received
};

// Cancels the requests that carry it. Copies of the pointer share one token. Main thread only.
class CancelToken : public QObject
{
    Q_OBJECT

public:
    CancelToken();
    ~CancelToken() override;

    // Marks the token cancelled (once; later calls do nothing) and tells the requests.
    void cancel(const QString &reason = QString());
    [[nodiscard]] bool isCancelled() const { return m_cancelled; }
    [[nodiscard]] const QString &reason() const { return m_reason; }

Q_SIGNALS:
    void cancelled();

private:
    Q_DISABLE_COPY_MOVE(CancelToken)
    bool m_cancelled = false;
    QString m_reason;
};

using CancelTokenPtr = std::shared_ptr<CancelToken>;

// One request as the caller means it, across all the attempts that the chain makes of it
// (the caller's own send and the re-sends of retry and token refresh). The client creates it
// when the caller sends and finishes it with the outcome the caller receives; interceptors hook
// in to act on that final outcome rather than on one attempt's.
class RequestLifetime
{
public:
    // Exactly one of the two is set.
    using Hook = std::function<void(const HttpResponse *answer, const HttpFailure *failure)>;

    // Runs `hook` when the request finishes; at once (with no outcome) when it already has.
    void onFinished(Hook hook);
    [[nodiscard]] bool isFinished() const { return m_finished; }

    void finish(const HttpResponse *answer, const HttpFailure *failure);

private:
    bool m_finished = false;
    QList<Hook> m_hooks;
};

// Everything a request is: what to send, how long to wait, how to read the answer, what counts
// as success, and the extras. Interceptors receive it by value, change it and pass it on.
struct RequestOptions
{
    QString method = QStringLiteral("GET");
    // Joined with `path` unless `path` is already a full URL; service classes usually give
    // the full URL as `path`.
    QString baseUrl;
    QString path;
    // The query map, null or an object: member order is kept; a null member is an absent
    // value and is not sent. (`options.queryParameters["page"] = 1` makes the object.)
    Json queryParameters;
    HttpHeaders headers;
    RequestBody data;
    // Unset: the client's defaults (10 s to connect, 30 s without data while receiving).
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> receiveTimeout;
    // The longest the whole answer may take from the request going out, however steadily it
    // trickles in. Unset: three times the receive time-out.
    std::optional<std::chrono::milliseconds> answerTimeout;
    // The most bytes the answer's body may hold; a larger one fails the request, and reading
    // stops at once.
    qint64 maxBodyBytes = DefaultMaxBodyBytes;
    // Past this size a JSON answer is read as JSON, into its records, and freed on a worker.
    qsizetype offThreadBodyBytes = OffThreadBodyBytes;
    ResponseType responseType = ResponseType::Json;
    CancelTokenPtr cancelToken;
    // Which statuses are success; unset: 200 to 299.
    std::function<bool(int status)> validateStatus;
    bool followRedirects = true;
    int maxRedirects = 5;
    RequestExtras extra;
    // Set by the client when the request is sent; shared by the request's attempts.
    std::shared_ptr<RequestLifetime> lifetime;

    [[nodiscard]] static RequestOptions get(QString url);
    [[nodiscard]] static RequestOptions post(QString url, RequestBody body = {});

    // The URL that is sent: the base joined with the path, plus the present query members.
    [[nodiscard]] QUrl uri() const;
    // The base joined with the path, without the query map.
    [[nodiscard]] QUrl pathUri() const;
    // The query map's present members as (name, text) pairs, a list's elements one by one.
    [[nodiscard]] QList<std::pair<QString, QString>> queryPairs() const;
    [[nodiscard]] bool acceptsStatus(int status) const;
    [[nodiscard]] bool isCancelled() const { return cancelToken && cancelToken->isCancelled(); }

    struct UrlCache;

private:
    // Every member of the chain asks for the URL, and parsing it is the dearest thing they do;
    // the parse is kept (shared by copies) for as long as base, path and query stay the same.
    mutable std::shared_ptr<const UrlCache> m_urlCache;
};

// A query value as text: a string as it stands, true/false, a number's JSON text, anything
// else as its JSON text. Used to write the URL and to compare requests.
[[nodiscard]] QString queryValueText(const Json &value);

} // namespace orvia

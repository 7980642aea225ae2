#pragma once

#include "core/env.h"
#include "core/json.h"
#include "services/http/dio_service.h"
#include "services/http/http_response.h"
#include "services/http/request_options.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

// Where the maker's cloud services live: the API v1 base, the radio cloud, the radio REST
// directory and the device app store.
struct CloudBases
{
    QString cloud;
    QString radioCloud;
    QString radioRest;
    QString store;

    [[nodiscard]] static CloudBases of(const Env &env);

    friend bool operator==(const CloudBases &, const CloudBases &) = default;
};

// The sending steps and reply rules that the cloud service classes share. A service keeps
// nothing between calls but its bases; the caller passes every token and id.
class CloudDioService : public DioService
{
public:
    CloudDioService(OrviaHttpDio &http, const Env &env);

    // The composition root (and tests) point the services at their cloud; until then the
    // bases of the running build apply.
    void setBases(CloudBases bases) { m_bases = std::move(bases); }
    [[nodiscard]] const CloudBases &bases() const { return m_bases; }

    // `id` percent-encoded as one path segment ("a/b" becomes "a%2Fb").
    [[nodiscard]] static QString pathSegment(const QString &id);
    // `text` encoded as a query component written into a URL by hand (a space is "+").
    [[nodiscard]] static QString queryComponent(const QString &text);

    // The body as one JSON value (a text body as a JSON string, none as null).
    [[nodiscard]] static Json bodyOf(const HttpResponse &answer);
    // The map call: the body when it is a JSON object, else an empty object.
    [[nodiscard]] static Json asMap(const Json &body);
    // A non-empty text is decoded as JSON when it reads as JSON; anything else stays as it is.
    [[nodiscard]] static Json decodedText(const Json &body);
    // True for a status from 200 to 299; false for an answer without a status.
    [[nodiscard]] static bool isSuccess(const HttpResponse &answer);

protected:
    // {"Authorization": "Bearer " + token}, whatever the token holds.
    [[nodiscard]] static HttpHeaders bearer(const QString &token);
    // The same only when the token is given and not empty; else no header of the service's
    // own, so the client's defaults apply.
    [[nodiscard]] static HttpHeaders bearerWhenGiven(const std::optional<QString> &token);

    // The member request of the account and social services: the bearer by the rule above,
    // "Content-Type" when given, and `authErrorBypass` only when asked for.
    [[nodiscard]] static RequestOptions memberRequest(QString method, QString url,
        const QString &token, bool authErrorBypass = false,
        std::optional<QString> contentType = {});
    // "Accept-Language" = the app's language, always; the bearer only for a non-empty token.
    [[nodiscard]] HttpHeaders languageHeaders(const QString &token) const;

    // Sets the query member `key` only when `value` is not empty.
    static void setWhenGiven(Json &query, const char *key, const QString &value);

    // A request to `url` with `method`, `headers` and `body`.
    [[nodiscard]] static RequestOptions request(
        QString method, QString url, HttpHeaders headers, RequestBody body = {});

    // Sends and answers the success flag.
    QCoro::Task<bool> sendForFlag(RequestOptions options);

    static constexpr std::chrono::milliseconds seconds(int count)
    {
        return std::chrono::milliseconds(count * 1000);
    }

private:
    CloudBases m_bases;
};

} // namespace orvia

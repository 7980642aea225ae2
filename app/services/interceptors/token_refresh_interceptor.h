#pragma once

#include "services/http/interceptor.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class Env;
class HttpClient;

// The services whose sessions the app holds a bearer token for.
enum class ServiceKind { tidal, qobuz, orvia, bugs, appleMusic, kugou };

// "TIDAL", "QOBUZ", "ORVIA", "BUGS", "APPLE_MUSIC", "KUGOU": the code an expiry is told with.
[[nodiscard]] QString serviceCode(ServiceKind kind);
// "tidal", "qobuz", … as logs print the kind.
[[nodiscard]] QString serviceName(ServiceKind kind);

// Where one service's API lives: an https origin and the path its API sits under.
struct ServiceEndpoint
{
    ServiceKind kind = ServiceKind::tidal;
    QString origin; // "https://host[:port]"
    QString pathPrefix; // "" or "/v1"-like: matches that path and everything below it
};

// Where the APIs of the services of the token refresh live. A base is "https://host[:port]"
// with, where it says so, the path the API sits under; an empty one is a service this build
// cannot reach (no settings), which then gets no entry.
struct ServiceApiBases
{
    QString tidalApi; // origin and path of the API
    QString qobuzOrigin; // the API sits under "/api.json/0.2"
    QString cloudApi; // origin and path of the maker cloud's API
    QString bugsOrigin; // the open API sits under "/open/5"
    QString appleMusicOrigin; // the API sits under "/v1"
    QString kugouApi; // origin and path of the open API

    // The hosts this build talks to.
    [[nodiscard]] static ServiceApiBases of(const Env &env);
};

// The token refresh's table, in the order it is searched: Tidal, Qobuz, the maker cloud, Bugs,
// Apple Music, Kugou.
[[nodiscard]] QList<ServiceEndpoint> serviceEndpointsAt(const ServiceApiBases &bases);

// The service a request belongs to: the first endpoint whose scheme, exact host and port match
// the request's parsed URL and whose path prefix covers its path. A text prefix of the URL is
// never enough, so a look-alike host ("host.evil", "host@evil", "host:port0") gets nothing.
[[nodiscard]] std::optional<ServiceKind> serviceFor(
    const QList<ServiceEndpoint> &endpoints, const QUrl &url);

// -1 when the answer carries no Tidal sub-status.
[[nodiscard]] int tidalSubStatus(const ResponseBody &body);
// The request carries a non-empty "Bearer …" Authorization header.
[[nodiscard]] bool hadSessionHeader(const RequestOptions &options);

// When a service answers that its login no longer holds, obtains fresh credentials and sends
// the request once more, or tells the app that the session has expired.
class TokenRefreshInterceptor final : public Interceptor
{
public:
    // Fresh access token of a service from the streamer's session (nothing when there is none).
    using SessionRecovery
        = std::function<QCoro::Task<std::optional<QString>>(QString controlApiBase)>;
    using ExpiryNotice = std::function<void(QString serviceCode, QString controlApiBase)>;

    struct Dependencies
    {
        std::weak_ptr<HttpClient> client; // re-sends run its whole chain again
        Clock *clock = nullptr;
        QList<ServiceEndpoint> endpoints;
        std::function<QString()> controlApiBase; // the connected streamer's, read on each use
        QHash<ServiceKind, SessionRecovery> recoveries; // tidal, qobuz, bugs
        ExpiryNotice sessionExpired;
    };

    explicit TokenRefreshInterceptor(Dependencies dependencies);

    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

private:
    struct Refresh;

    [[nodiscard]] std::optional<ServiceKind> kindOf(const RequestOptions &options) const;
    void notifySessionExpired(ServiceKind kind) const;
    void notifyBugsRetCodeExpired();
    QCoro::Task<std::optional<HttpHeaders>> refreshHeaders(ServiceKind kind);
    // The retried answer, or nothing when the request is not to be retried.
    QCoro::Task<std::optional<HttpResponse>> retryBugsAfterRefresh(RequestOptions options);
    QCoro::Task<HttpResponse> resend(RequestOptions options, const HttpHeaders &headers);

    Dependencies m_deps;
    QHash<ServiceKind, std::shared_ptr<Refresh>> m_inFlight;
    std::optional<std::chrono::milliseconds> m_lastBugsExpiry;
};

} // namespace orvia

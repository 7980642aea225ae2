#pragma once

#include "core/json.h"
#include "services/http/dio_service.h"
#include "services/http/http_response.h"
#include "services/http/request_options.h"
#include "services/web_service_paths.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>

namespace orvia {

// A service asked for something it cannot do as built or as called: a host or secret the
// build was not configured with, or an argument that cannot go into a URL safely. Nothing was
// sent.
class ServiceSetupError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;

    // "<service> is not configured: <setting> missing or unusable (…)".
    [[nodiscard]] static ServiceSetupError notConfigured(const char *service, const char *setting);
};

// The text of a build setting that the build hands a source as hex digits (see
// orvia_build_secret in cmake/OrviaBuild.cmake); empty when the build was configured without it.
[[nodiscard]] QString buildSettingText(const char *hex);
class Env;

// "https://host[:port]" of the maker's web pages that the services' sign-in pages return to:
// those of `env`'s cloud origin (a loopback cloud in tests) or of the production cloud.
[[nodiscard]] QString makerPageOrigin(const Env &env);
// Whether `origin` is "https://host[:port]" and nothing more: no user, path, query or fragment.
[[nodiscard]] bool isHttpsOrigin(const QString &origin);

// (Ids go into paths with encodedPathSegment, forms are written with formQuery, replies read
// with answerBody and mapReply: services/web_service_paths.h.)
// The sending steps and reply rules of the classes that talk to web services outside the
// streamer: the streaming services, the maker's video-search proxy and the classical video
// service. A service keeps nothing between calls but its configuration; the caller passes
// every token and id.
class WebDioService : public DioService
{
public:
    using DioService::DioService;

    // A path of one or more segments chosen by the caller ("track", "musicpd/album"): each
    // segment only of letters, digits, "_" and "-". Anything else (a scheme, "..", "?", "#",
    // an empty segment) throws ServiceSetupError.
    [[nodiscard]] static QString relativePath(const QString &path);
    // The reply as a map when it is a JSON object, else absent.
    [[nodiscard]] static std::optional<Json> mapOrAbsent(const HttpResponse &answer);
    // The status of the answer a failure carries, else absent.
    [[nodiscard]] static std::optional<int> failedStatus(const HttpFailure &failure);

protected:
    // {"Authorization": "Bearer " + token}, whatever the token holds (so the member's cloud
    // token is never sent in its place).
    [[nodiscard]] static HttpHeaders bearer(const QString &token);
    // A request to `url` with `method`, `headers` and `body`.
    [[nodiscard]] static RequestOptions request(
        QString method, QString url, HttpHeaders headers = {}, RequestBody body = {});
    // The same, marked so that the member's cloud token is not added.
    [[nodiscard]] static RequestOptions outsideRequest(
        QString method, QString url, HttpHeaders headers = {}, RequestBody body = {});
};

} // namespace orvia

/*
 * Maps each request to a music or cloud service and reacts when that service refuses the session.
 * Depending on the service, a refusal refreshes the token and sends the request once more, reports
 * the session as expired, or passes on unchanged. onResponse handles Bugs codes inside ordinary
 * answers, while onError handles refused statuses for all services. Both reach refreshHeaders,
 * where requests of one service share a running refresh through m_inFlight, and then resend, which
 * marks the request so that it is not retried twice. When recovery brings no new answer, the
 * original answer or failure goes on.
 */
#include "services/interceptors/token_refresh_interceptor.h"

#include "core/clamped_number.h"
#include "core/clock.h"
#include "core/completer.h"
#include "core/env.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/bugs/bugs_config.h"
#include "services/http/http_client.h"
#include "services/kugou/kugou_config.h"
#include "services/tidal/tidal_config.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Marks a request that was already sent again after a refresh. resend sets it and both retry paths
// check it, which keeps a lasting refusal from looping.
const QString AuthRetried = u"authRetried"_s;
const QString AuthErrorBypass = u"authErrorBypass"_s;
constexpr std::chrono::milliseconds BugsExpiryThrottle{2000};

// A JSON scalar as text ("321" for 321 and for "321"); empty for anything else.
QString scalarText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return lenientTextForm(value);
    // Fractions and booleans keep their JSON spelling, so 321.0 does not become "321" and does not
    // match a code.
    if (value.is_number() || value.is_boolean())
        return QString::fromStdString(value.dump());
    return {};
}

QString retCode(const ResponseBody &body)
{
    const Json *json = body.json();
    if (!json || !json->is_object() || !json->contains("ret_code"))
        return {};
    return scalarText((*json)["ret_code"]);
}

std::optional<int> statusOf(const HttpFailure &failure)
{
    // Nothing both when no answer arrived and when the answer has no status.
    return failure.response() ? failure.response()->statusCode : std::nullopt;
}

// True when every refreshed header already stands on the request: the refresh gave the same
// session, so sending again would only be refused again.
bool sameSession(const HttpHeaders &refreshed, const RequestOptions &options)
{
    for (const auto &[name, value] : refreshed.entries()) {
        // A header missing from the request counts as different. An empty set would count as the
        // same session, so callers check isUsable first.
        if (options.headers.value(name) != value)
            return false;
    }
    return true;
}

bool isUsable(const std::optional<HttpHeaders> &headers)
{
    return headers && !headers->isEmpty();
}

} // namespace ORVIA_UNIT
} // namespace

// The code handed to the sessionExpired callback; serviceName below gives the spelling used in log
// lines.
QString serviceCode(ServiceKind kind)
{
    switch (kind) {
    case ServiceKind::tidal:
        return u"TIDAL"_s;
    case ServiceKind::qobuz:
        return u"QOBUZ"_s;
    case ServiceKind::orvia:
        return u"ORVIA"_s;
    case ServiceKind::bugs:
        return u"BUGS"_s;
    case ServiceKind::appleMusic:
        return u"APPLE_MUSIC"_s;
    case ServiceKind::kugou:
        return u"KUGOU"_s;
    }
    return {};
}

QString serviceName(ServiceKind kind)
{
    switch (kind) {
    case ServiceKind::tidal:
        return u"tidal"_s;
    case ServiceKind::qobuz:
        return u"qobuz"_s;
    case ServiceKind::orvia:
        return u"orvia"_s;
    case ServiceKind::bugs:
        return u"bugs"_s;
    case ServiceKind::appleMusic:
        return u"appleMusic"_s;
    case ServiceKind::kugou:
        return u"kugou"_s;
    }
    return {};
}

ServiceApiBases ServiceApiBases::of(const Env &env)
{
    // A service with a local origin (Env::serviceOrigins) is reached there instead.
    const ServiceOrigins &local = env.serviceOrigins();
    const auto either
        = [](const QString &origin, QString own) { return origin.isEmpty() ? own : origin; };
    return {.tidalApi = either(local.tidal, TidalBases::standard().api),
        .qobuzOrigin = either(local.qobuz, u"https://www.qobuz.com"_s),
        .cloudApi = env.orviaApiBase(),
        .bugsOrigin = either(local.bugs, BugsConfig::fromBuild(QString()).apiOrigin),
        .appleMusicOrigin = either(local.appleMusic, u"https://api.music.apple.com"_s),
        .kugouApi = either(local.kugou, KugouConfig::fromBuild().apiOrigin)};
}

QList<ServiceEndpoint> serviceEndpointsAt(const ServiceApiBases &bases)
{
    QList<ServiceEndpoint> endpoints;
    const auto add = [&endpoints](ServiceKind kind, const QString &base, const QString &below) {
        // A service without a base gets no endpoint, so its requests are never matched to it.
        if (base.isEmpty())
            return;
        const QUrl url(base);
        QString path = url.path();
        // Trailing slashes go because serviceFor adds its own: with the prefix "/v1/" it would
        // look for "/v1//".
        while (path.endsWith(u'/'))
            path.chop(1);
        endpoints.append({kind, url.adjusted(QUrl::RemovePath).toString(), path + below});
    };
    add(ServiceKind::tidal, bases.tidalApi, {});
    add(ServiceKind::qobuz, bases.qobuzOrigin, u"/api.json/0.2"_s);
    add(ServiceKind::orvia, bases.cloudApi, {});
    add(ServiceKind::bugs, bases.bugsOrigin, u"/open/5"_s);
    add(ServiceKind::appleMusic, bases.appleMusicOrigin, u"/v1"_s);
    add(ServiceKind::kugou, bases.kugouApi, {});
    return endpoints;
}

// The first endpoint that fits wins, so the list order matters if two share an origin and
// overlapping prefixes. Plain HTTP matches nothing, whether in the request or in the endpoint.
std::optional<ServiceKind> serviceFor(const QList<ServiceEndpoint> &endpoints, const QUrl &url)
{
    if (!url.isValid() || url.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString path = url.path();
    for (const ServiceEndpoint &endpoint : endpoints) {
        const QUrl origin(endpoint.origin);
        if (!origin.isValid() || origin.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0
            || origin.host().isEmpty()
            || origin.host().compare(url.host(), Qt::CaseInsensitive) != 0
            || origin.port(443) != url.port(443))
            continue;
        const QString &prefix = endpoint.pathPrefix;
        // An empty prefix accepts any path. Otherwise the match ends at a segment: "/v1" covers
        // "/v1/albums" but not "/v10".
        if (prefix.isEmpty() || path == prefix || path.startsWith(prefix + u'/'))
            return endpoint.kind;
    }
    return std::nullopt;
}

// Returns -1 when there is no readable sub-status. Accepts a number or numeric text, so 6004 and
// "6004" both give 6004.
int tidalSubStatus(const ResponseBody &body)
{
    if (const Json *json = body.json(); json && json->is_object()) {
        const char *key = json->contains("subStatus") ? "subStatus" : "sub_status";
        if (!json->contains(key))
            return -1;
        const Json &value = (*json)[key];
        // Integers are clamped to the range of int, whereas numeric text beyond that range fails
        // toInt and gives -1.
        if (value.is_number_integer())
            return clampedInt(clampedInteger(value));
        bool ok = false;
        const int parsed = ORVIA_UNIT::scalarText(value).trimmed().toInt(&ok);
        return ok ? parsed : -1;
    }
    // For a body that is not a JSON map but plain text, the number is searched for directly, so a
    // fragment or broken JSON can still give its sub-status.
    const QString text = body.kind() == ResponseBody::Kind::Text ? body.text() : QString();
    if (!text.contains(u"subStatus"_s))
        return -1;
    static const QRegularExpression pattern(uR"re("subStatus"\s*:\s*(\d+))re"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    bool ok = false;
    const int parsed = match.hasMatch() ? match.captured(1).toInt(&ok) : -1;
    return ok ? parsed : -1;
}

bool hadSessionHeader(const RequestOptions &options)
{
    const QString value = options.headers.value(u"Authorization").value_or(QString());
    // "Bearer " is 7 characters long, so the value must be longer to hold a token at all. The
    // scheme is compared without regard to case.
    return value.size() > 7 && value.toLower().startsWith(u"bearer "_s);
}

// One refresh of a service's session that every failing request of that service waits for.
struct TokenRefreshInterceptor::Refresh
{
    Completer<std::optional<HttpHeaders>> done;
};

TokenRefreshInterceptor::TokenRefreshInterceptor(Dependencies dependencies)
    : m_deps(std::move(dependencies))
{ }

std::optional<ServiceKind> TokenRefreshInterceptor::kindOf(const RequestOptions &options) const
{
    return serviceFor(m_deps.endpoints, options.pathUri());
}

void TokenRefreshInterceptor::notifySessionExpired(ServiceKind kind) const
{
    // The callback receives an empty base when no controlApiBase function is set.
    if (m_deps.sessionExpired)
        m_deps.sessionExpired(
            serviceCode(kind), m_deps.controlApiBase ? m_deps.controlApiBase() : QString());
}

void TokenRefreshInterceptor::notifyBugsRetCodeExpired()
{
    const std::chrono::milliseconds now = m_deps.clock->monotonicNow();
    // Several Bugs requests can report the same expiry together. After a notice at 10000 ms, one
    // at 11999 ms is dropped and one at 12000 ms goes out. Only this path is throttled; onError
    // calls notifySessionExpired directly.
    if (m_lastBugsExpiry && now - *m_lastBugsExpiry < ORVIA_UNIT::BugsExpiryThrottle)
        return;
    m_lastBugsExpiry = now;
    Logging::w(u"bugs ret_code=202 — forcing logout"_s);
    notifySessionExpired(ServiceKind::bugs);
}

// Gives the new Authorization header, or nothing when the service has no recovery or recovery
// returns no token. An exception from recovery reaches the caller and every request waiting on the
// same refresh.
QCoro::Task<std::optional<HttpHeaders>> TokenRefreshInterceptor::refreshHeaders(ServiceKind kind)
{
    // Joins a refresh that is already running, so requests refused together cause one recovery and
    // get the same result.
    if (const auto running = m_inFlight.value(kind)) {
        QCoro::Task<std::optional<HttpHeaders>> waiting = running->done.future();
        co_return co_await std::move(waiting);
    }
    const SessionRecovery recovery = m_deps.recoveries.value(kind);
    if (!recovery)
        co_return std::nullopt;

    auto refresh = std::make_shared<Refresh>();
    // Registered before the first co_await, because other requests can run while recovery is
    // suspended and must find this entry.
    m_inFlight.insert(kind, refresh);
    const QString base = m_deps.controlApiBase ? m_deps.controlApiBase() : QString();
    std::optional<HttpHeaders> headers;
    std::exception_ptr error;
    try {
        QCoro::Task<std::optional<QString>> recovering = recovery(base);
        const std::optional<QString> token = co_await std::move(recovering);
        if (token && !token->isEmpty())
            headers = HttpHeaders{{u"Authorization"_s, u"Bearer "_s + *token}};
    } catch (...) {
        // Held back rather than thrown at once: the entry must be removed and the waiters
        // completed first, or they would wait forever.
        error = std::current_exception();
    }
    // Removed before the waiters are completed, so one that resumes and asks again starts a new
    // refresh instead of joining the finished one. The comparison leaves an entry alone if it
    // belongs to another refresh.
    if (m_inFlight.value(kind) == refresh)
        m_inFlight.remove(kind);
    if (error) {
        refresh->done.completeError(error);
        std::rethrow_exception(error);
    }
    refresh->done.complete(headers);
    co_return headers;
}

QCoro::Task<HttpResponse> TokenRefreshInterceptor::resend(
    RequestOptions options, const HttpHeaders &headers)
{
    // Replaces the old Authorization value on this copy of the request; its other headers stay as
    // they were.
    for (const auto &[name, value] : headers.entries())
        options.headers.set(name, value);
    options.extra.set(ORVIA_UNIT::AuthRetried, true);
    // The client is held weakly and may be gone after the wait for a token. Once locked, this
    // local pointer keeps it alive until the answer is in.
    const std::shared_ptr<HttpClient> client = m_deps.client.lock();
    if (!client)
        throw HttpFailure(std::move(options), HttpFailureKind::Cancel, u"client closed"_s);
    QCoro::Task<HttpResponse> sending = client->fetch(std::move(options));
    co_return co_await std::move(sending);
}

// Returns the new answer, or nothing when the caller should go on with what it already has.
// Exceptions derived from std::exception are logged and also end as nothing.
QCoro::Task<std::optional<HttpResponse>> TokenRefreshInterceptor::retryBugsAfterRefresh(
    RequestOptions options)
{
    // A request sent without a session has none to renew, and a marked one has had its second try.
    if (options.extra.isTrue(ORVIA_UNIT::AuthRetried) || !hadSessionHeader(options))
        co_return std::nullopt;
    try {
        QCoro::Task<std::optional<HttpHeaders>> refreshing = refreshHeaders(ServiceKind::bugs);
        const std::optional<HttpHeaders> headers = co_await std::move(refreshing);
        if (!ORVIA_UNIT::isUsable(headers)) {
            Logging::w(u"bugs token refresh yielded no session (321)"_s);
            co_return std::nullopt;
        }
        // Recovery may hand back the token that was just refused; sending it again would only
        // repeat the refusal.
        if (ORVIA_UNIT::sameSession(*headers, options)) {
            Logging::w(u"bugs token refresh returned same session (321)"_s);
            co_return std::nullopt;
        }
        QCoro::Task<HttpResponse> sending = resend(std::move(options), *headers);
        co_return co_await std::move(sending);
    } catch (const std::exception &error) {
        Logging::caught(u"tokenRefresh.bugs"_s, error);
    }
    co_return std::nullopt;
}

QCoro::Task<ResponseStep> TokenRefreshInterceptor::onResponse(HttpResponse response)
{
    if (kindOf(response.requestOptions) != ServiceKind::bugs)
        co_return ResponseStep::next(std::move(response));
    const QString code = ORVIA_UNIT::retCode(response.data);
    const int status = response.statusCode.value_or(0);
    // The code can come in the body's "ret_code", as number or text, or as the HTTP status. Either
    // one starts the refresh.
    if (code == u"321"_s || status == 321) {
        // Works on a copy of the request, so the response is still whole if it has to go on below.
        QCoro::Task<std::optional<HttpResponse>> retrying
            = retryBugsAfterRefresh(response.requestOptions);
        std::optional<HttpResponse> retried = co_await std::move(retrying);
        if (retried)
            co_return ResponseStep::answer(std::move(*retried));
        co_return ResponseStep::next(std::move(response));
    }
    if (code == u"202"_s || status == 202)
        notifyBugsRetCodeExpired();
    co_return ResponseStep::next(std::move(response));
}

QCoro::Task<ErrorStep> TokenRefreshInterceptor::onError(HttpFailure failure)
{
    const std::optional<int> status = ORVIA_UNIT::statusOf(failure);
    const std::optional<ServiceKind> kind = kindOf(failure.requestOptions());

    // Handled ahead of the general check because 321 is neither 401 nor 403 and would pass through
    // there.
    if (kind == ServiceKind::bugs && status == 321) {
        QCoro::Task<std::optional<HttpResponse>> retrying
            = retryBugsAfterRefresh(failure.requestOptions());
        std::optional<HttpResponse> retried = co_await std::move(retrying);
        if (retried)
            co_return ErrorStep::answer(std::move(*retried));
        co_return ErrorStep::next(std::move(failure));
    }

    const int subStatus = kind == ServiceKind::tidal && failure.response()
        ? tidalSubStatus(failure.response()->data)
        : -1;
    const bool refused = status == 401 || status == 403;
    // A Tidal sub-status of 6004 counts as a refusal whatever the HTTP status. The test for a kind
    // also guards the dereference in the switch below.
    if (!(refused || (kind == ServiceKind::tidal && subStatus == 6004)) || !kind)
        co_return ErrorStep::next(std::move(failure));
    // The bypass mark covers 403 only; a marked request that gets 401 is still handled.
    if (status == 403 && failure.requestOptions().extra.isTrue(ORVIA_UNIT::AuthErrorBypass))
        co_return ErrorStep::next(std::move(failure));

    const QString statusText = status ? QString::number(*status) : u"none"_s;
    switch (*kind) {
    case ServiceKind::orvia:
        // For this service only 401 ends the session; a 403 passes on without a notice.
        if (status == 401) {
            Logging::w(u"orvia member unauthorized ("_s + statusText + u") — forcing logout"_s);
            notifySessionExpired(ServiceKind::orvia);
        }
        co_return ErrorStep::next(std::move(failure));
    case ServiceKind::appleMusic:
        co_return ErrorStep::next(std::move(failure));
    case ServiceKind::bugs:
    case ServiceKind::kugou:
        // These two report the session as expired at once, on 401 and 403 alike, with no refresh.
        // Only Tidal and Qobuz leave the switch to try one.
        notifySessionExpired(*kind);
        co_return ErrorStep::next(std::move(failure));
    case ServiceKind::tidal:
    case ServiceKind::qobuz:
        break;
    }

    const RequestOptions &request = failure.requestOptions();
    if (!hadSessionHeader(request))
        co_return ErrorStep::next(std::move(failure));
    const QString stillRefused = u"token still unauthorized after refresh for "_s
        + serviceName(*kind) + u" ("_s + statusText + u")"_s;
    // The second try was refused as well. It is logged and passed on, which ends the cycle of
    // refresh and resend.
    if (request.extra.isTrue(ORVIA_UNIT::AuthRetried)) {
        Logging::w(stillRefused);
        co_return ErrorStep::next(std::move(failure));
    }
    try {
        QCoro::Task<std::optional<HttpHeaders>> refreshing = refreshHeaders(*kind);
        const std::optional<HttpHeaders> headers = co_await std::move(refreshing);
        if (!ORVIA_UNIT::isUsable(headers) || ORVIA_UNIT::sameSession(*headers, request))
            co_return ErrorStep::next(std::move(failure));
        // Sends a copy, because the original failure, which owns this request, is still needed if
        // the second try fails.
        QCoro::Task<HttpResponse> sending = resend(request, *headers);
        HttpResponse answer = co_await std::move(sending);
        co_return ErrorStep::answer(std::move(answer));
    } catch (const HttpFailure &again) {
        // A second refusal gets the short fixed message; any other failure of the retry is logged
        // with its own details.
        const std::optional<int> againStatus = ORVIA_UNIT::statusOf(again);
        if (againStatus == 401 || againStatus == 403)
            Logging::w(stillRefused);
        else
            Logging::caught(u"tokenRefresh."_s + serviceName(*kind), again);
    } catch (const std::exception &error) {
        Logging::caught(u"tokenRefresh."_s + serviceName(*kind), error);
    }
    // Reached after a failed refresh or resend. The caller sees the first failure, not the one
    // from the retry.
    co_return ErrorStep::next(std::move(failure));
}

} // namespace orvia

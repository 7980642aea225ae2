#include "data/discovery/device_name_probe.h"

#include "core/logging.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/verified_https_devices.h"
#include "services/http/http_client.h"
#include "services/http/http_response.h"

#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace orvia::discovery {

namespace {
namespace ORVIA_UNIT {

std::optional<Json> payloadOf(const QByteArray &body)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    const auto reply = parseJson(text);
    if (!reply || !reply->is_object())
        return std::nullopt;
    const Json *data = member(*reply, "data");
    if (!data || !data->is_object())
        return std::nullopt;
    return *data;
}

} // namespace ORVIA_UNIT
} // namespace

std::shared_ptr<HttpClient> makeProbeClient(Clock &clock, std::chrono::milliseconds connectTimeout,
    const std::optional<DeviceSecurityContext> &trust)
{
    HttpClientOptions options;
    options.connectTimeout = connectTimeout;
    options.receiveTimeout = connectTimeout;
    options.securityContext = trust;
    return HttpClient::create(clock, std::move(options));
}

QCoro::Task<ProbeAttempt> tryProbeCollect(std::shared_ptr<HttpClient> client, QString scheme,
    QString host, std::chrono::milliseconds limit)
{
    ProbeAttempt attempt;
    RequestOptions options = RequestOptions::post(scheme + u"://"_s + hostForUrl(host) + u':'
            + QString::number(ControlPort) + u"/device_name"_s,
        Json::object());
    options.headers.set(u"Content-Type"_s, u"application/json; charset=utf-8"_s);
    options.connectTimeout = limit;
    options.receiveTimeout = limit;
    options.responseType = ResponseType::Bytes;
    options.followRedirects = false;
    options.validateStatus = [](int) { return true; };
    try {
        const HttpResponse response = co_await client->fetch(std::move(options));
        if (response.statusCode == 200)
            attempt.payload = ORVIA_UNIT::payloadOf(response.data.bytes());
    } catch (const HttpFailure &failure) {
        attempt.untrusted = !failure.sslErrors().isEmpty();
        attempt.unreachable = !failure.response() && !attempt.untrusted
            && failure.kind() != HttpFailureKind::Cancel;
    } catch (const std::exception &) { }
    co_return attempt;
}

namespace {
namespace ORVIA_UNIT {

// Hands on an accepted HTTPS payload and remembers its streamer as one that speaks HTTPS.
// False when the payload was not accepted.
bool deliverHttps(Json payload, const QString &host, const ProbeHooks &hooks)
{
    if (!acceptDeviceNamePayload(payload, host))
        return false;
    payload["isHttps"] = true;
    if (hooks.httpsDevices)
        hooks.httpsDevices->remember(payloadDeviceId(payload), host);
    if (hooks.onPayload)
        hooks.onPayload(payload, u"https("_s + host + u')');
    return true;
}

void reportUntrusted(const ProbeAttempt &attempt, const QString &host, const ProbeHooks &hooks)
{
    if (attempt.untrusted && hooks.onUntrusted)
        hooks.onUntrusted(host);
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<bool> tryProbe(std::shared_ptr<HttpClient> client, QString host, ProbeHooks hooks,
    std::chrono::milliseconds limit)
{
    using namespace ORVIA_UNIT;
    const ProbeAttempt attempt
        = co_await tryProbeCollect(std::move(client), u"https"_s, host, limit);
    reportUntrusted(attempt, host, hooks);
    co_return attempt.payload &&deliverHttps(*attempt.payload, host, hooks);
}

QCoro::Task<> probe(std::shared_ptr<HttpClient> client, QString host, EmittedKeys emitted,
    ProbeHooks hooks, bool httpsOnly, std::chrono::milliseconds timeout)
{
    using namespace ORVIA_UNIT;
    if (emitted && emitted->contains(host))
        co_return;
    // An address where a streamer answered over verified HTTPS is not asked over plain HTTP
    // at all: the question alone would tell whoever intercepts it that the app falls back.
    const bool plainAllowed
        = !httpsOnly && (!hooks.httpsDevices || hooks.httpsDevices->mayAskOverPlainHttp(host));
    if (!plainAllowed) {
        if (!httpsOnly)
            Logging::d(u"[discovery] "_s + host + u" asked over https only (verified before)"_s);
        co_await tryProbe(std::move(client), host, std::move(hooks), timeout);
        co_return;
    }
    // Both start at once; each task runs on its own until awaited.
    QCoro::Task<ProbeAttempt> httpsTask = tryProbeCollect(client, u"https"_s, host, timeout);
    QCoro::Task<ProbeAttempt> httpTask = tryProbeCollect(client, u"http"_s, host, timeout);
    const ProbeAttempt https = co_await httpsTask;
    const ProbeAttempt http = co_await httpTask;
    if (emitted && emitted->contains(host))
        co_return;
    reportUntrusted(https, host, hooks);
    if (https.payload) {
        // A rejected HTTPS payload is not replaced by the plain one.
        deliverHttps(*https.payload, host, hooks);
        co_return;
    }
    if (!http.payload)
        co_return;
    if (!https.unreachable) {
        // Something answered on HTTPS, or presented a certificate that did not verify: a
        // plain answer from the same place is no better, and taking it would let anyone in
        // the path turn the streamer's HTTPS off.
        Logging::d(u"[discovery] http answer of "_s + host + u" ignored (https reachable)"_s);
        co_return;
    }
    Json payload = *http.payload;
    if (!acceptDeviceNamePayload(payload, host))
        co_return;
    if (hooks.httpsDevices && hooks.httpsDevices->contains(payloadDeviceId(payload))) {
        Logging::w(u"[discovery] http answer of "_s + host
            + u" ignored: it names a streamer that speaks https"_s);
        co_return;
    }
    payload["isHttps"] = false;
    if (hooks.onPayload)
        hooks.onPayload(payload, u"http("_s + host + u')');
}

} // namespace orvia::discovery

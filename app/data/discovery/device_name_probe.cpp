#include "data/discovery/device_name_probe.h"

#include "core/logging.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/discovery_address_rules.h"
#include "services/http/http_client.h"
#include "services/http/http_response.h"

#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace orvia::discovery {

namespace device_name_probe_detail {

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

} // namespace device_name_probe_detail

std::shared_ptr<HttpClient> makeProbeClient(
    std::chrono::milliseconds connectTimeout, const std::optional<DeviceSecurityContext> &trust)
{
    HttpClientOptions options;
    options.connectTimeout = connectTimeout;
    options.receiveTimeout = connectTimeout;
    options.securityContext = trust;
    return HttpClient::create(std::move(options));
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
            attempt.payload = device_name_probe_detail::payloadOf(response.data.bytes());
    } catch (const HttpFailure &failure) {
        attempt.unreachable = !failure.response() && failure.sslErrors().isEmpty()
            && failure.kind() != HttpFailureKind::Cancel;
    } catch (const std::exception &) { }
    co_return attempt;
}

QCoro::Task<bool> tryProbe(
    std::shared_ptr<HttpClient> client, QString host, PayloadCallback callback)
{
    const ProbeAttempt attempt
        = co_await tryProbeCollect(std::move(client), u"https"_s, host, std::chrono::seconds(2));
    if (!attempt.payload)
        co_return false;
    Json payload = *attempt.payload;
    if (!acceptDeviceNamePayload(payload, host))
        co_return false;
    payload["isHttps"] = true;
    if (callback)
        callback(payload, u"https("_s + host + u')');
    co_return true;
}

QCoro::Task<> probe(std::shared_ptr<HttpClient> client, QString host, EmittedKeys emitted,
    PayloadCallback callback, bool httpsOnly, std::chrono::milliseconds timeout)
{
    if (emitted && emitted->contains(host))
        co_return;
    if (httpsOnly) {
        co_await tryProbe(std::move(client), host, std::move(callback));
        co_return;
    }
    // Both start at once; each task runs on its own until awaited.
    QCoro::Task<ProbeAttempt> httpsTask = tryProbeCollect(client, u"https"_s, host, timeout);
    QCoro::Task<ProbeAttempt> httpTask = tryProbeCollect(client, u"http"_s, host, timeout);
    const ProbeAttempt https = co_await httpsTask;
    const ProbeAttempt http = co_await httpTask;
    if (emitted && emitted->contains(host))
        co_return;
    if (https.payload) {
        Json payload = *https.payload;
        if (acceptDeviceNamePayload(payload, host)) {
            payload["isHttps"] = true;
            if (callback)
                callback(payload, u"https("_s + host + u')');
        }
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
    if (acceptDeviceNamePayload(payload, host)) {
        payload["isHttps"] = false;
        if (callback)
            callback(payload, u"http("_s + host + u')');
    }
}

} // namespace orvia::discovery

#pragma once

#include "core/json.h"
#include "services/http/device_security_context.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {
class HttpClient;
}

// The "/device_name" exchange: POST {} to port 9283 of a host, over HTTPS and, where allowed,
// plain HTTP; the reply's "data" object is the device payload.
namespace orvia::discovery {

inline constexpr quint16 ControlPort = 9283;

// The keys a run has emitted, shared by all its roads.
using EmittedKeys = std::shared_ptr<QSet<QString>>;
// Receives an accepted payload and its source tag ("https(<host>)", "http(<host>)").
using PayloadCallback = std::function<void(const Json &payload, const QString &tag)>;

// One attempt over one scheme.
struct ProbeAttempt
{
    std::optional<Json> payload;
    // The attempt never got an answer because the connection was refused, broke or timed
    // out. False after any answer and after a certificate that did not verify: only a
    // scheme that could not be reached at all may give way to plain HTTP.
    bool unreachable = false;
};

// A client for probes: `connectTimeout` to connect, no interceptors, the given trust (the
// streamer root among the system's roots, as the app loads it at start-up).
[[nodiscard]] std::shared_ptr<HttpClient> makeProbeClient(
    std::chrono::milliseconds connectTimeout, const std::optional<DeviceSecurityContext> &trust);

// One "/device_name" request over `scheme` with `limit` for connecting and for the answer.
// Only a 200 whose body is strict UTF-8 JSON with an object "data" gives a payload. Never
// fails.
QCoro::Task<ProbeAttempt> tryProbeCollect(std::shared_ptr<HttpClient> client, QString scheme,
    QString host, std::chrono::milliseconds limit);

// One HTTPS attempt with 2 s limits; an accepted payload goes to `callback` with "isHttps"
// true. True when a payload was delivered. Never fails.
QCoro::Task<bool> tryProbe(
    std::shared_ptr<HttpClient> client, QString host, PayloadCallback callback);

// Probes `host` unless `emitted` holds it. HTTPS only, or both schemes at once; the HTTPS
// payload wins, and the HTTP one is taken only when HTTPS could not be reached (never after a
// certificate that did not verify, and never after a rejected HTTPS payload). Never fails.
QCoro::Task<> probe(std::shared_ptr<HttpClient> client, QString host, EmittedKeys emitted,
    PayloadCallback callback, bool httpsOnly = false,
    std::chrono::milliseconds timeout = std::chrono::seconds(2));

} // namespace orvia::discovery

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
class Clock;
class HttpClient;
class VerifiedHttpsDevices;
} // namespace orvia

// The "/device_name" exchange: POST {} to port 9283 of a host, over HTTPS and, where allowed,
// plain HTTP; the reply's "data" object is the device payload.
namespace orvia::discovery {

inline constexpr quint16 ControlPort = 9283;

// The keys a run has emitted, shared by all its roads.
using EmittedKeys = std::shared_ptr<QSet<QString>>;
// Receives an accepted payload and its source tag ("https(<host>)", "http(<host>)").
using PayloadCallback = std::function<void(const Json &payload, const QString &tag)>;

// Where a probe's outcome goes besides its payload, and what it remembers. Every member may be
// empty.
struct ProbeHooks
{
    PayloadCallback onPayload = {};
    // A host whose HTTPS certificate did not verify: something answers there over TLS, but
    // the app cannot tell what.
    std::function<void(const QString &host)> onUntrusted = {};
    // The streamers once verified over HTTPS: an HTTPS answer is recorded there, and neither
    // such a streamer nor its address is asked over plain HTTP again. Null: nothing is
    // remembered and the probe's mode alone decides.
    VerifiedHttpsDevices *httpsDevices = nullptr;
};

// One attempt over one scheme.
struct ProbeAttempt
{
    std::optional<Json> payload;
    // The attempt never got an answer because the connection was refused, broke or timed
    // out. False after any answer and after a certificate that did not verify: only a
    // scheme that could not be reached at all may give way to plain HTTP.
    bool unreachable = false;
    // The host presented a certificate that did not verify.
    bool untrusted = false;
};

// A client for probes: `connectTimeout` to connect, no interceptors, the given trust (the
// streamer root among the system's roots, as the app loads it at start-up).
[[nodiscard]] std::shared_ptr<HttpClient> makeProbeClient(Clock &clock,
    std::chrono::milliseconds connectTimeout, const std::optional<DeviceSecurityContext> &trust);

// One "/device_name" request over `scheme` with `limit` for connecting and for the answer.
// Only a 200 whose body is strict UTF-8 JSON with an object "data" gives a payload. Never
// fails.
QCoro::Task<ProbeAttempt> tryProbeCollect(std::shared_ptr<HttpClient> client, QString scheme,
    QString host, std::chrono::milliseconds limit);

// One HTTPS attempt with `limit` (2 s unless told); an accepted payload goes to
// `hooks.onPayload` with "isHttps" true. True when a payload was delivered. Never fails.
QCoro::Task<bool> tryProbe(std::shared_ptr<HttpClient> client, QString host, ProbeHooks hooks,
    std::chrono::milliseconds limit = std::chrono::seconds(2));

// Probes `host` unless `emitted` holds it. HTTPS only, or both schemes at once; the HTTPS
// payload wins, and the HTTP one is taken only when HTTPS could not be reached (never after a
// certificate that did not verify, and never after a rejected HTTPS payload). A host or a
// streamer that `hooks.httpsDevices` knows over HTTPS is not asked, or not believed, over plain
// HTTP at all. Never fails.
QCoro::Task<> probe(std::shared_ptr<HttpClient> client, QString host, EmittedKeys emitted,
    ProbeHooks hooks, bool httpsOnly = false,
    std::chrono::milliseconds timeout = std::chrono::seconds(2));

} // namespace orvia::discovery

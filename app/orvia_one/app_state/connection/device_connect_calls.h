#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace orvia {

class HttpClient;

// The streamer's connection calls on its control API: who it is, and where the app listens
// for its notifications. Each takes the control API base ("https://<host>:9283") and sends
// through the app's client, so the chain's rules (headers, LAN gate, logging) apply.
namespace device_connect {

// The port of the app's notification server that the streamer is told about.
inline constexpr int NotificationPort = 9001;

// POST base + "/device_get_info" {"connectIp": connectIp, "port": 9001}. The answer's "data"
// object when it has one, else the answer object itself; std::nullopt when the answer is no
// object (a JSON text answer is decoded first). Transport failures are thrown.
QCoro::Task<std::optional<Json>> fetchDeviceInfo(
    std::shared_ptr<HttpClient> client, QString base, QString connectIp);

// POST base + "/device_connected" {"connectIp": connectIp, "port": port}: tells the streamer
// where to post its notifications. The answer object, or std::nullopt when it is no object.
// Transport failures are thrown.
QCoro::Task<std::optional<Json>> registerNotiListener(
    std::shared_ptr<HttpClient> client, QString base, QString connectIp, int port);

// The home-menu entries of an answer: its "menuArr" list, else its "data" list, else the answer
// itself when it is a list; a JSON text is decoded first. Only object entries are kept. An
// empty array for anything else.
[[nodiscard]] Json menuItemsOf(const Json &answer);
// The entries' "menu" texts (numbers as their JSON text), in order.
[[nodiscard]] QStringList menuKeysOf(const Json &items);

// Whether `failure` is a certificate that did not verify, as opposed to a streamer that could
// not be reached at all. An https streamer that fails
// this way must never be retried over plain http: the answer could come from anyone.
[[nodiscard]] bool isTlsVerificationFailure(std::exception_ptr failure);

enum class HttpsReach {
    Answered, // TLS verified and something answered, whatever its status
    TlsRejected, // the certificate did not verify
    Unreachable, // refused, timed out or otherwise not reached
};

// Reaches the control API of `host` over https once (GET "/", not retried, allowed while the
// health monitor says the streamer is offline) to tell a TLS failure from an unreachable one.
QCoro::Task<HttpsReach> checkHttpsReach(
    std::shared_ptr<HttpClient> client, QString host, std::chrono::milliseconds timeout);

} // namespace device_connect
} // namespace orvia

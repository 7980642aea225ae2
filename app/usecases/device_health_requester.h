#pragma once

#include "core/json.h"
#include "core/result_value.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class HttpClient;

// The streamer's answer to one health check. Any failure reads as (false, false).
struct DeviceHealthAnswer
{
    bool online = false;
    bool sleep = false;
    // The check failed because the streamer's certificate did not verify. Whoever retries
    // such a streamer never falls back to plain http on that account: a certificate that does
    // not verify may be someone else answering in the streamer's place.
    bool tlsRejected = false;

    friend bool operator==(const DeviceHealthAnswer &, const DeviceHealthAnswer &) = default;
};

// The health check and the wake request of the streamer's control API, as the health monitor
// and the connection test send them. Stateless apart from the client getter: anyone may make
// an instance of their own.
class DeviceHealthRequester
{
public:
    using ClientGetter = std::function<std::shared_ptr<HttpClient>()>;

    // `client` is read at every request, so that a network reset's new client is used; empty
    // or answering null: every check fails. `clock` bounds requestHealth and must outlive
    // this requester.
    DeviceHealthRequester(ClientGetter client, Clock &clock);
    virtual ~DeviceHealthRequester();

    // POST base + "/check_server" with {"connectIP", "connectName", "connectVer",
    // "connectType", "port": 9001}, "Cache-Control: no-cache", never retried, allowed while
    // the streamer is marked offline, 5 s to wait for the answer, and the whole exchange
    // bounded by `limit`. Data: the answer (online for a 2xx answer whose "code" is not exactly
    // "error"; asleep when online and "isSleep" is true or "code" trimmed and upper-cased is
    // "SLEEP"). A failure, a time-out or an unreadable answer gives data (false, false) and the
    // error. Never throws for a failed request.
    virtual QCoro::Task<ResultValue<DeviceHealthAnswer>> requestHealth(QString base,
        QString connectIp, QString clientName, int clientType, QString clientVersion,
        std::chrono::milliseconds limit = std::chrono::seconds(5));

    // POST base + "/remote_bar_order" {"barControl": "remote_bar_order_sleep_on_off",
    // "value": -1} plus "orviaToken" when the token is not empty; no-cache, never retried,
    // allowed while offline, 10 s to wait for the answer. Data true when it went through; else data
    // false and the error. An empty base fails with "wakeFromStandby: empty control base".
    virtual QCoro::Task<ResultValue<>> requestWake(QString base, std::optional<QString> orviaToken);

    // The health rule over an answer body. "code" is text; a number or a boolean there reads
    // as its text form (200 as "200"). A body that is not an object, or whose "code" is an
    // object or an array or whose "isSleep" is not a boolean, cannot be read: std::nullopt.
    [[nodiscard]] static std::optional<DeviceHealthAnswer> readAnswer(const Json &body);

private:
    ClientGetter m_client;
    Clock &m_clock;
};

} // namespace orvia

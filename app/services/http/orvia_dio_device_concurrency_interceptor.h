#pragma once

#include "services/http/interceptor.h"

#include <QString>

#include <chrono>
#include <memory>

namespace orvia {

class Clock;

// Lets at most three requests run at once per streamer host and port and queues the rest,
// first come first served. A waiter that gets no place within 15 s fails as a receive time-out
// "device concurrency acquire timeout" (no error side sees it); a place is freed by its
// attempt's answer or failure, or after 30 s by its lease.
//
// Each place is released exactly once. A re-sent attempt (retry, token refresh) gives back the
// place its earlier attempt still holds before taking its own, and whatever is still held when
// the request finishes is given back then.
class OrviaDioDeviceConcurrencyInterceptor final : public Interceptor
{
public:
    static constexpr int maxPerHost = 3;
    static constexpr std::chrono::milliseconds acquireTimeout{15'000};
    static constexpr std::chrono::milliseconds leaseTimeout{30'000};

    // `clock` times the waits and the leases; it must outlive the interceptor.
    explicit OrviaDioDeviceConcurrencyInterceptor(Clock &clock);
    ~OrviaDioDeviceConcurrencyInterceptor() override;

    QCoro::Task<RequestStep> onRequest(RequestOptions options) override;
    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

    // Whether the request passes without taking a place.
    [[nodiscard]] static bool bypasses(const RequestOptions &options);
    // "host:port" when the request goes to a device port, else empty.
    [[nodiscard]] static QString gateKey(const RequestOptions &options);

    // Places taken and requests waiting for `key`.
    [[nodiscard]] int inFlight(const QString &key) const;
    [[nodiscard]] int waiting(const QString &key) const;

    struct State;
    struct Place;

private:
    void giveBack(RequestOptions &options) const;
    // The request has a place of `key`: its lease starts and the extras show it.
    void hold(RequestOptions &options, const QString &key) const;

    std::shared_ptr<State> m_state;
};

} // namespace orvia

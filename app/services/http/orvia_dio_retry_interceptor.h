#pragma once

#include "services/http/interceptor.h"

#include <chrono>
#include <memory>

namespace orvia {

class Clock;
class HttpClient;

// Sends a request again after a short pause when it failed in a way that may pass (a connection
// error, a connection or receive time-out, a closed or reset connection): at most twice, 600 ms
// and then 1200 ms later. Requests with "noRetry" are never sent again. The caller sees the
// answer of a retry that succeeds, else always the failure of the first attempt. A pause ends
// at once, without a retry, when the request is cancelled or its client is closed or retired.
class OrviaDioRetryInterceptor final : public Interceptor
{
public:
    static constexpr int MaxRetries = 2;
    static constexpr std::chrono::milliseconds BasePause{600};
    static constexpr std::chrono::milliseconds MaxPause{8000};

    // Re-sends through `client` (which owns this interceptor, hence the weak reference) after
    // pauses timed by `clock`, which must outlive the interceptor. `basePause` is the first
    // pause (tests over real sockets shorten it); it doubles from there.
    OrviaDioRetryInterceptor(std::weak_ptr<HttpClient> client, Clock &clock,
        std::chrono::milliseconds basePause = BasePause);

    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

    [[nodiscard]] static bool isTransient(const HttpFailure &failure);
    // basePause × 2^retriesMade, kept within basePause to 8000 ms: 600, 1200, … by default.
    [[nodiscard]] static std::chrono::milliseconds pauseBefore(
        int retriesMade, std::chrono::milliseconds basePause = BasePause);

private:
    std::weak_ptr<HttpClient> m_client;
    Clock &m_clock;
    std::chrono::milliseconds m_basePause;
};

} // namespace orvia

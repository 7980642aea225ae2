#pragma once

#include "services/http/http_client.h"
#include "services/http/interceptor.h"

#include <memory>

namespace orvia::test {

// Counts the requests of one client that went out and have not ended, re-sends included, so
// that a test waits until the app has had every answer instead of giving the answers a fixed
// time. A request ends when its caller gets its answer or failure, so whatever the caller does
// with it up to its next wait has run by the time the count is back at zero.
//
// First in the chain, it counts a request before any other member can hold it back (the
// device concurrency limit) or answer it from another one (the GET de-duplication).
class RequestsInFlight final : public Interceptor
{
public:
    // Watches the requests `client` sends from now on.
    [[nodiscard]] static std::shared_ptr<RequestsInFlight> watch(HttpClient &client)
    {
        auto counter = std::make_shared<RequestsInFlight>();
        QList<std::shared_ptr<Interceptor>> chain = client.interceptors();
        chain.prepend(counter);
        client.setInterceptors(std::move(chain));
        return counter;
    }

    [[nodiscard]] int count() const { return *m_open; }
    [[nodiscard]] bool isIdle() const { return *m_open == 0; }

    QCoro::Task<RequestStep> onRequest(RequestOptions options) override
    {
        if (options.lifetime) {
            ++*m_open;
            options.lifetime->onFinished(
                [open = m_open](const HttpResponse *, const HttpFailure *) { --*open; });
        }
        co_return RequestStep::next(std::move(options));
    }

private:
    // Shared with the lifetimes' hooks, which may run after the counter has left the chain.
    std::shared_ptr<int> m_open = std::make_shared<int>(0);
};

} // namespace orvia::test

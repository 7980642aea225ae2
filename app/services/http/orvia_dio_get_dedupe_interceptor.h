#pragma once

#include "services/http/interceptor.h"

#include <QString>

#include <memory>

namespace orvia {

// Lets only the first of identical GETs in flight at the same time reach the network; the
// others wait for it and receive a copy of its outcome. A request that is not a read (POST,
// PUT, DELETE, …) ends the sharing of the reads in flight: a read asked after it is sent by
// itself, so it never answers with what was read before the change.
//
// Followers receive the outcome the leader's caller receives, after the leader's retries and
// re-sends, not the failure of its first attempt: a GET that succeeds on its second attempt
// succeeds for everyone who waited for it.
//
// A follower's answer skips the response side (it is logged and recorded once, as the
// leader's); a follower's failure skips the error side. When the leader was cancelled and the
// follower was not, the follower is sent by itself.
class OrviaDioGetDedupeInterceptor final : public Interceptor
{
public:
    OrviaDioGetDedupeInterceptor();
    ~OrviaDioGetDedupeInterceptor() override;

    QCoro::Task<RequestStep> onRequest(RequestOptions options) override;

    // "GET scheme://host[:port]/path?sorted=query|Authorization": what identifies a request.
    [[nodiscard]] static QString requestKey(const RequestOptions &options);
    // Leaders in flight.
    [[nodiscard]] int inFlightCount() const;

    struct State;

private:
    // Makes the request the leader of `key`.
    void lead(RequestOptions &options, const QString &key) const;

    std::shared_ptr<State> m_state;
};

} // namespace orvia

#pragma once

#include "services/http/interceptor.h"

#include <QSet>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class Clock;

// The code of a streamer answer: "code", else "Code", as trimmed upper-case text; empty when
// the answer is not a map or has neither.
[[nodiscard]] QString answerCodeOf(const Json &map);
// The answer body as JSON when it is a map or a text that decodes to one; else nothing.
[[nodiscard]] std::optional<Json> answerMap(const ResponseBody &body);

// Turns a streamer answer that says a CD is playing (and nothing else may run) into a failure,
// after clearing the play feedback that the refused command had started. Stopping the CD is
// never refused.
class OrviaDioCdPlayInterceptor final : public Interceptor
{
public:
    explicit OrviaDioCdPlayInterceptor(std::function<void()> clearPlayFeedbackForCdBlock);

    [[nodiscard]] static bool isCdPlayBlocked(const ResponseBody &body);

    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override;

private:
    std::function<void()> m_clearPlayFeedback;
};

// Notices a streamer answer that says the streamer is asleep and asks for a health check, at
// most once in 3 s. The answer always passes on unchanged.
class OrviaDioSleepInterceptor final : public Interceptor
{
public:
    OrviaDioSleepInterceptor(Clock &clock, std::function<void()> onSleep);

    [[nodiscard]] static bool isSleep(const ResponseBody &body);

    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override;

private:
    Clock &m_clock;
    std::function<void()> m_onSleep;
    std::optional<std::chrono::milliseconds> m_lastCallback;
};

// Notices a request to a streamer the app knows over verified HTTPS whose certificate now does
// not verify, and tells `onRejected` its host once per host: the app keeps reaching such a
// streamer on its plain ports, and would otherwise fail its secured calls without a word.
// `isKnownStreamer` says whether a host is the connected streamer known over verified HTTPS.
// The failure always passes on unchanged.
//
// From then on no request that carries the streamer's token ("orviaToken" as a header, a query
// member or a member of a JSON body) goes to that host, on any port: it fails before it is
// sent. Whoever answers there may not be the streamer. Requests without the token still go,
// and an answer over HTTPS from the host (its certificate verified again) lifts the bar.
class OrviaDioCertificateWatch final : public Interceptor
{
public:
    OrviaDioCertificateWatch(std::function<bool(const QString &host)> isKnownStreamer,
        std::function<void(const QString &host)> onRejected);

    // Whether a request hands over the streamer's token.
    [[nodiscard]] static bool carriesDeviceToken(const RequestOptions &options);

    QCoro::Task<RequestStep> onRequest(RequestOptions options) override;
    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

private:
    std::function<bool(const QString &)> m_isKnownStreamer;
    std::function<void(const QString &)> m_onRejected;
    QSet<QString> m_told;
};

} // namespace orvia

#pragma once

#include "core/json.h"
#include "services/http/interceptor.h"

#include <QString>

#include <functional>
#include <optional>

namespace orvia {

// What a play request started: the service ("tidal", "bugs", "qobuz", "apple_music", "kugou",
// "rerovove", "music", "queue") and "audio" or "video".
struct PlayAnalytics
{
    QString kind;
    QString service;

    // {"service": …, "kind": …}
    [[nodiscard]] Json toEvent() const;

    friend bool operator==(const PlayAnalytics &, const PlayAnalytics &) = default;
};

// Classifies a request by the last segment of its path (lower-cased) and its body (nullptr
// when it is not a map). Nothing for other requests and for requests that add to the queue
// ("playType" or "musicPlayType" 13, 16 or 19).
[[nodiscard]] std::optional<PlayAnalytics> playAnalyticsFromRequest(
    const QString &path, const Json *body);

// Receives one event per play request that succeeded. The app's hook takes the event and does
// nothing with it.
using PlayAnalyticsHook = std::function<void(const Json &event)>;

// Reports the requests that start playback on the streamer once they succeed (also a failure
// that carries a 2xx answer). Never changes or delays a request, an answer or a failure.
class OrviaDioPlayAnalyticsInterceptor final : public Interceptor
{
public:
    explicit OrviaDioPlayAnalyticsInterceptor(PlayAnalyticsHook hook = {});

    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

private:
    void emitFor(const RequestOptions &options) const;

    PlayAnalyticsHook m_hook;
};

} // namespace orvia

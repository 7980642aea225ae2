/*
 * Recognises requests that start playback and reports each as a small JSON event once it has
 * succeeded. Both hooks lead to emitFor, which passes the request's path and body to
 * playAnalyticsFromRequest and gives the result to the hook. The classification looks at the
 * request alone; the answer only decides whether emitFor is reached.
 */
#include "services/interceptors/play_analytics_interceptor.h"

#include "core/lenient_json.h"
#include "core/logging.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A body field read by the integer rule of the play requests (integerPartOrDecimalText);
// nothing when the body is not a map or the field is missing.
std::optional<qint64> playAnalyticsIntField(const Json *body, std::string_view key)
{
    return integerPartOrDecimalText(body ? member(*body, key) : nullptr);
}

bool addsToQueue(std::optional<qint64> playType)
{
    // A missing field equals none of these values, so a request without a play type counts as
    // starting playback.
    return playType == 13 || playType == 16 || playType == 19;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

Json PlayAnalytics::toEvent() const
{
    Json event = Json::object();
    event["service"] = service;
    event["kind"] = kind;
    return event;
}

std::optional<PlayAnalytics> playAnalyticsFromRequest(const QString &path, const Json *body)
{
    static const QHash<QString, QString> serviceBySegment{
        {u"tidalplay_set_queue"_s, u"tidal"_s},
        {u"tidalplay_set_queue.video"_s, u"tidal"_s},
        {u"bugs_set_queue"_s, u"bugs"_s},
        {u"bugs_set_queue.video"_s, u"bugs"_s},
        {u"qobuz_set_queue"_s, u"qobuz"_s},
        {u"apple_music_set_queue"_s, u"apple_music"_s},
        {u"kugouplay_set_queue"_s, u"kugou"_s},
        {u"ruzadev_music_set_queue"_s, u"rerovove"_s},
        {u"dovarude_vozezav_music_set_queue"_s, u"rerovove"_s},
        {u"music_song"_s, u"music"_s},
        {u"music_network_play"_s, u"music"_s},
        {u"cd.iso.play"_s, u"music"_s},
        {u"total_queue_play_list_add"_s, u"queue"_s},
    };

    // Without a slash lastIndexOf gives -1, so the slice starts at 0 and takes the whole path. A
    // path that ends in a slash gives an empty segment, which matches no service.
    const QString segment = path.sliced(path.lastIndexOf(u'/') + 1).toLower();
    QString service = serviceBySegment.value(segment);
    // This segment is not in the table because the path alone does not settle it: the body must
    // also hold musicType 11.
    if (service.isEmpty() && segment == u"external_usb"
        && playAnalyticsIntField(body, "musicType") == 11)
        service = u"music"_s;
    if (service.isEmpty())
        return std::nullopt;

    const std::optional<qint64> playType = playAnalyticsIntField(body, "playType");
    // Either field is enough to drop the request, so a playType of 21 does not save one whose
    // musicPlayType is 13.
    if (addsToQueue(playType) || addsToQueue(playAnalyticsIntField(body, "musicPlayType")))
        return std::nullopt;

    // "/tidalplay_set_queue.video" gives video and tidal by its name; "/music_song" with playType
    // 21 gives video and music by its body.
    const bool video = segment.contains(u"video"_s) || playType == 21;
    return PlayAnalytics{video ? u"video"_s : u"audio"_s, std::move(service)};
}

OrviaDioPlayAnalyticsInterceptor::OrviaDioPlayAnalyticsInterceptor(PlayAnalyticsHook hook)
    : m_hook(std::move(hook))
{ }

QCoro::Task<ResponseStep> OrviaDioPlayAnalyticsInterceptor::onResponse(HttpResponse response)
{
    // Must come before the response is moved into the step, since it reads the request stored
    // there.
    emitFor(response.requestOptions);
    co_return ResponseStep::next(std::move(response));
}

QCoro::Task<ErrorStep> OrviaDioPlayAnalyticsInterceptor::onError(HttpFailure failure)
{
    const std::optional<HttpResponse> &answer = failure.response();
    // A failure without an answer or without a status is not reported, as nothing shows that the
    // streamer accepted the request.
    if (answer && answer->statusCode && *answer->statusCode >= 200 && *answer->statusCode <= 299)
        emitFor(failure.requestOptions());
    co_return ErrorStep::next(std::move(failure));
}

void OrviaDioPlayAnalyticsInterceptor::emitFor(const RequestOptions &options) const
{
    if (!m_hook)
        return;
    // The query map does not change the path.
    const std::optional<PlayAnalytics> analytics
        = playAnalyticsFromRequest(options.pathUri().path(), bodyMap(options.data));
    if (!analytics)
        return;
    try {
        m_hook(analytics->toEvent());
    } catch (const std::exception &error) {
        // The hook must never disturb the request it reports.
        Logging::caught(u"[playAnalytics] hook"_s, error);
    }
}

} // namespace orvia

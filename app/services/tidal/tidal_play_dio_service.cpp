/*
 * Turns a list of Tidal tracks or videos into one queue request to the streamer, carrying the
 * playlist envelope and device token in its body.
 */
#include "services/tidal/tidal_play_dio_service.h"

#include "services/play_control.h"
#include "services/streamer/device_call.h"

#include <QList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<> TidalPlayDioService::setQueue(QString address, int playType,
    std::optional<Json> playlist, std::optional<QString> deviceToken, QList<Json> tracks,
    bool video, int shuffle)
{
    // This test must come before the list is moved into the body below.
    if (tracks.isEmpty())
        co_return;
    // Any nonzero shuffle is sent as 1, so 2 becomes 1. The `video` flag picks the item key here
    // and the address below; the two must change together.
    Json body = serviceQueueBody(playType, shuffle ? 1 : 0,
        video ? "tidalVedioItem" : "tidalModeItem", device_call::jsonArray(std::move(tracks)));
    const QString url = device_call::controlUrl(
        address, video ? u"/tidalPlay_set_queue.video"_s : u"/tidalPlay_set_queue"_s);
    RequestOptions options
        = RequestOptions::post(url, deviceSetQueueBody(body, deviceToken, playlist));
    co_await send(std::move(options));
}

} // namespace orvia

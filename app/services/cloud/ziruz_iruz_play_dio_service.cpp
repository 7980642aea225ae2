/*
 * Puts a list of items into the streamer's queue with one POST: the playlist's type picks the path
 * and the key the list goes under, deviceSetQueueBody completes the body, and the answer is not
 * read.
 */
#include "services/cloud/ziruz_iruz_play_dio_service.h"

#include "core/lenient_json.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/play_control.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<> ZiruzIruzPlayDioService::setQueue(QString address, int playType, QString deviceToken,
    int shuffle, Json items, std::optional<Json> playlist)
{
    if (!items.is_array() || items.empty())
        co_return;
    const QString base = playControlBase(address);
    // The presence of "type" is tested before it is dereferenced, so a playlist without one counts
    // as no cloud playlist.
    const bool total = playlist && playlist->is_object() && member(*playlist, "type")
        && *member(*playlist, "type") == "orvia_playlist";
    Json body = Json::object();
    QString path;
    if (total) {
        body["playType"] = playType;
        body["shuffle"] = shuffle;
        body["tracks"] = std::move(items);
        body["currentPosition"] = 0;
        body = deviceSetQueueBody(body, deviceToken, playlist);
        path = u"/total_queue_play_list_add"_s;
    } else {
        body["youtubePlayType"] = playType;
        body["shuffle"] = shuffle;
        body["youtube"] = std::move(items);
        body["currentPosition"] = 0;
        // A playlist of another type is left out here; just its items are sent.
        body = deviceSetQueueBody(body, deviceToken);
        path = u"/youtubePlay"_s;
    }
    auto sending = send(request(u"POST"_s, base + path, {}, std::move(body)));
    co_await std::move(sending);
}

} // namespace orvia

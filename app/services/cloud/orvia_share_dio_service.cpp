/*
 * Asks the cloud for a share link and reads the link out of the reply, in two steps that the
 * caller joins: await connectLink, then pass its result to linkOf.
 */
#include "services/cloud/orvia_share_dio_service.h"

#include "core/lenient_json.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/play_control.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<Json> OrviaShareDioService::connectLink(
    QString description, QString param, QString thumbnail, QString title)
{
    Json params = Json::object();
    params["param"] = toStd(param);
    Json body = Json::object();
    body["thumbnail"] = toStd(thumbnail);
    body["description"] = toStd(description);
    body["title"] = toStd(title);
    // `param` sits one level down, as {"params": {"param": "x"}}, beside the texts for display.
    body["params"] = std::move(params);
    body["uri"] = "hifiorvia";
    auto task = sendForMap(
        request(u"POST"_s, bases().cloud + u"/member/link/connect"_s, {}, std::move(body)));
    co_return co_await std::move(task);
}

std::optional<QString> OrviaShareDioService::linkOf(const Json &reply)
{
    // The top level is tried first and wins when both places hold a link. A place that is not an
    // object is skipped, so an odd reply ends in an absent link.
    for (const Json *place : {&reply, &dataPayload(reply)}) {
        if (!place->is_object())
            continue;
        const QString link = firstNonBlankMemberText(*place, {"link", "url", "shortUrl"});
        if (!link.isEmpty())
            return link;
    }
    return std::nullopt;
}

} // namespace orvia

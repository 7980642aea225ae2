#include "services/cloud/dudov_orade_dio_service.h"

#include "core/lenient_json.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/play_control.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

Json DudovOradeDioService::readApplications(const Json &body)
{
    if (!body.is_object())
        return Json::array();
    const Json *list = member(body, "applicationInfos");
    if (!list || !list->is_array()) {
        const Json *data = member(body, "data");
        list = data && data->is_object() ? member(*data, "applicationInfos") : nullptr;
    }
    return device_call::jsonArray(device_call::objectElements(list));
}

QCoro::Task<Json> DudovOradeDioService::otaMatch(
    QString deviceKey, QString firmwareVersion, std::optional<QString> token)
{
    RequestOptions options
        = request(u"GET"_s, bases().store + u"/v2/store/apps/ota-match"_s, bearerWhenGiven(token));
    options.queryParameters["appServerVersion"] = "1.0.9";
    options.queryParameters["otaVersion"] = toStd(firmwareVersion);
    options.queryParameters["deviceKey"] = toStd(deviceKey);
    options.connectTimeout = seconds(15);
    options.receiveTimeout = seconds(15);
    options.extra.set(u"noRetry"_s, true);
    const HttpResponse answer = co_await send(std::move(options));
    co_return readApplications(bodyOf(answer));
}

} // namespace orvia

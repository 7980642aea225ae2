#include "services/cloud/orvia_app_update_dio_service.h"

#include "core/lenient_json.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/play_control.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

std::optional<QString> OrviaAppUpdateDioService::readVersion(const Json &body)
{
    const Json *versions = member(body, "remoteControlVersions");
    if (!versions || !versions->is_array() || versions->empty() || !versions->front().is_object())
        return std::nullopt;
    const Json *version = presentMember(versions->front(), "version");
    return version ? std::optional(lenientTextForm(*version)) : std::nullopt;
}

QCoro::Task<std::optional<QString>> OrviaAppUpdateDioService::fetchRcVersion(
    QString base, QString firmwareVersion)
{
    RequestOptions options = request(u"GET"_s, base + u"/device/rc/version"_s, {});
    options.queryParameters["otaVersion"] = toStd(firmwareVersion);
    options.queryParameters["remoteControlName"] = "PC";
    const HttpResponse answer = co_await send(std::move(options));
    co_return readVersion(bodyOf(answer));
}

} // namespace orvia

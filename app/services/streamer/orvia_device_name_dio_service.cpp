#include "services/streamer/orvia_device_name_dio_service.h"

#include "core/lenient_json.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

std::optional<QString> OrviaDeviceNameDioService::readName(const Json &body)
{
    if (!body.is_object())
        return std::nullopt;
    const Json *name = presentMember(body, "deviceName");
    if (!name) {
        if (const Json *data = member(body, "data"); data && data->is_object())
            name = presentMember(*data, "deviceName");
    }
    if (!name)
        return std::nullopt;
    const QString text = lenientTextForm(*name).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QCoro::Task<std::optional<QString>> OrviaDeviceNameDioService::fetchOrviaName(QString base)
{
    const Json body
        = co_await postReading(device_call::joinedUrl(base, u"/device_name"_s), Json::object());
    co_return readName(body);
}

QCoro::Task<std::optional<QString>> OrviaDeviceNameDioService::fetchSpotifyName(QString base)
{
    const Json body = co_await postReading(device_call::joinedUrl(base, u"/spotify.name.get"_s));
    co_return readName(body);
}

QCoro::Task<> OrviaDeviceNameDioService::setDeviceName(QString base, QString name, bool ownName)
{
    Json body = Json::object();
    body["deviceName"] = name;
    const QString path = ownName ? u"orvia.name.set"_s : u"spotify.name.set"_s;
    co_await post(device_call::joinedUrl(base, path), std::move(body));
}

} // namespace orvia

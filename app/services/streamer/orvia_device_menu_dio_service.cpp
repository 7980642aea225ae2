#include "services/streamer/orvia_device_menu_dio_service.h"

#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<QList<DeviceMenuItem>> OrviaDeviceMenuDioService::fetchMenu(QString base)
{
    const Json body = co_await getReading(device_call::controlUrl(base, u"/menu_edit_get"_s));
    co_return DeviceMenuItem::listFromJson(body);
}

QCoro::Task<> OrviaDeviceMenuDioService::setMenu(
    QString base, QList<DeviceMenuItem> items, std::optional<QString> token)
{
    Json entries = Json::array();
    for (const DeviceMenuItem &item : items)
        entries.push_back(item.json);
    Json body = device_call::deviceTokenBody(token);
    body["data"] = std::move(entries);
    co_await post(device_call::controlUrl(base, u"/menu_edit_set"_s), std::move(body));
}

} // namespace orvia

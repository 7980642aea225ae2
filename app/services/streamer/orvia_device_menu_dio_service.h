#pragma once

#include "services/records/device_menu_records.h"
#include "services/streamer/streamer_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// The streamer's editable home menu (order and visibility of its entries), from which the
// side navigation is built. Bases go through playControlBase.
class OrviaDeviceMenuDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    // GET "/menu_edit_get"; an answer of another shape gives no entries.
    QCoro::Task<QList<DeviceMenuItem>> fetchMenu(QString base);
    // POST "/menu_edit_set" {"orviaToken" when not empty, "data": the entries' own maps, in
    // the order given}.
    QCoro::Task<> setMenu(QString base, QList<DeviceMenuItem> items, std::optional<QString> token);
};

} // namespace orvia

#pragma once

#include "services/records/source_volume_setting_data.h"
#include "services/streamer/streamer_dio_service.h"

#include <QList>

namespace orvia {

// The per-source volume levels of the streamer and their on/off switch. Bases are used as
// passed.
class OrviaSourceVolumeDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    QCoro::Task<SourceVolumeSettingData> fetch(QString base);
    // POST "/remote_set_source_volume_setting" {"onOffValue", "isReset", "srcVol", "srcType",
    // "isSave"}, in this order.
    QCoro::Task<> set(
        QString base, int isReset, int isSave, int onOffValue, int srcType, QList<int> srcVol);
};

} // namespace orvia

/*
 * Offers two list calls and two removals, which take the cloud base and the token anew each time
 * instead of remembering them.
 */
#pragma once

#include "services/cloud/cloud_dio_service.h"
#include "services/records/cloud_page_records.h"

#include <QByteArray>

#include <optional>

namespace orvia {

// The streamers and remote-control apps registered to the member.
class OrviaMemberDeviceDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    QCoro::Task<MemberDeviceListData> fetchMemberDevices(QString base, QString token);
    QCoro::Task<MemberRcListData> fetchMemberRcDevices(QString base, QString token);
    // Takes the id as text, whereas deleteRc takes a number.
    QCoro::Task<bool> deleteDevice(QString base, QString deviceId, QString token);
    QCoro::Task<bool> deleteRc(QString base, qint64 rcId, QString token);
};

} // namespace orvia

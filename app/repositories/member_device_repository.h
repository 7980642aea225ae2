#pragma once

#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/cloud/orvia_member_device_dio_service.h"
#include "services/records/cloud_page_records.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

// The streamers and remote-control apps registered to the signed-in member in the maker's
// cloud. `base` is the cloud API base; every request carries the member's bearer token when
// it is not empty.
class MemberDeviceRepository : private ServiceRepository<OrviaMemberDeviceDioService>
{
public:
    // `service` must outlive the repository.
    explicit MemberDeviceRepository(OrviaMemberDeviceDioService &service)
        : ServiceRepository(service, "MemberDeviceRepository")
    { }

    // An answer of another shape gives an empty list, not an error.
    [[nodiscard]] QCoro::Task<ResultValue<MemberRcListData>> fetchMemberRcDevices(
        QString base, QString accessToken) const;
    [[nodiscard]] QCoro::Task<ResultValue<MemberDeviceListData>> fetchMemberDevices(
        QString base, QString accessToken) const;
    // True when the cloud took the removal; a failing status gives false and the error.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteRc(
        QString base, qint64 rcDeviceId, QString accessToken) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteDevice(
        QString base, QString orviaId, QString accessToken) const;
};

} // namespace orvia

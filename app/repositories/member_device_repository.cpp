/*
 * Lists and removes the member's registered devices by passing each call to the cloud service and
 * wrapping its task: plainValue for the two lists, flagCommand for the two removals. A removal
 * does not bring the new list, so fetch again after it.
 */
#include "repositories/member_device_repository.h"

#include "repositories/repository_mixin.h"

namespace orvia {

QCoro::Task<ResultValue<MemberRcListData>> MemberDeviceRepository::fetchMemberRcDevices(
    QString base, QString accessToken) const
{
    return RepositoryMixin::plainValue(
        service().fetchMemberRcDevices(std::move(base), std::move(accessToken)));
}

QCoro::Task<ResultValue<MemberDeviceListData>> MemberDeviceRepository::fetchMemberDevices(
    QString base, QString accessToken) const
{
    return RepositoryMixin::plainValue(
        service().fetchMemberDevices(std::move(base), std::move(accessToken)));
}

QCoro::Task<ResultValue<bool>> MemberDeviceRepository::deleteRc(
    QString base, qint64 rcDeviceId, QString accessToken) const
{
    return RepositoryMixin::flagCommand(
        service().deleteRc(std::move(base), rcDeviceId, std::move(accessToken)));
}

QCoro::Task<ResultValue<bool>> MemberDeviceRepository::deleteDevice(
    QString base, QString orviaId, QString accessToken) const
{
    // Keyed by a text id, where deleteRc takes a number; the two ids are not interchangeable.
    return RepositoryMixin::flagCommand(
        service().deleteDevice(std::move(base), std::move(orviaId), std::move(accessToken)));
}

} // namespace orvia

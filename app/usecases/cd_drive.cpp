/*
 * Each method hands its arguments to the service and returns the service's own task: no coroutine
 * runs here, so a temporary CdDrive may go before the task is awaited.
 */
#include "usecases/cd_drive.h"

#include "services/streamer/orvia_cd_dio_service.h"

namespace orvia {

QCoro::Task<Json> CdDrive::trackList(QString base) const
{
    return m_service->getList(std::move(base));
}

QCoro::Task<> CdDrive::play(QString base, int position) const
{
    return m_service->play(std::move(base), position);
}

QCoro::Task<> CdDrive::stop(QString base) const
{
    return m_service->playStop(std::move(base));
}

QCoro::Task<> CdDrive::eject(QString base) const
{
    return m_service->out(std::move(base));
}

} // namespace orvia

/*
 * Serves the two names of the streamer: both reads run through readName and the rename through
 * m_calls.write, each against the target that m_calls hands to the lambda.
 */
#include "usecases/device_name_use_cases.h"
#include "services/dio_services.h"

namespace orvia {

DeviceNameUseCases::DeviceNameUseCases(Inputs inputs)
    : m_repository(inputs.services.orviaDeviceName), m_calls(std::move(inputs.connection))
{ }

QCoro::Task<std::optional<QString>> DeviceNameUseCases::readName(NameRead read)
{
    const DeviceNameRepository *repository = &m_repository;
    // The lambda captures the address of m_repository, which is a member, so the pointer is good
    // only while this object lives.
    return m_calls.readOptional<QString>([repository, read](const DeviceTarget &device) {
        return (repository->*read)(device.base);
    });
}

QCoro::Task<std::optional<QString>> DeviceNameUseCases::fetchOrviaName()
{
    return readName(&DeviceNameRepository::fetchOrviaName);
}

QCoro::Task<std::optional<QString>> DeviceNameUseCases::fetchSpotifyName()
{
    return readName(&DeviceNameRepository::fetchSpotifyName);
}

QCoro::Task<bool> DeviceNameUseCases::setDeviceName(QString name, bool isDeviceName)
{
    // No check of the name is made here; an empty one is passed on too.
    const DeviceNameRepository *repository = &m_repository;
    return m_calls.write([repository, name, isDeviceName](const DeviceTarget &device) {
        return repository->setDeviceName(device.base, name, isDeviceName);
    });
}

} // namespace orvia

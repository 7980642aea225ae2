/*
 * Reads and changes the streamer's two names by passing each request, with the repository method
 * to use, through m_calls, which supplies the streamer's address.
 */
#include "usecases/device_name_interceptor.h"
#include "services/dio_services.h"

namespace orvia {

DeviceNameInterceptor::DeviceNameInterceptor(Inputs inputs)
    : m_repository(inputs.services.orviaDeviceName), m_calls(std::move(inputs.connection))
{ }

// Holds what both name reads share; the member pointer picks the repository method, so a new name
// read needs only a one-line method.
QCoro::Task<std::optional<QString>> DeviceNameInterceptor::readName(NameRead read)
{
    const DeviceNameRepository *repository = &m_repository;
    return m_calls.readOptional<QString>([repository, read](const DeviceTarget &device) {
        return (repository->*read)(device.base);
    });
}

QCoro::Task<std::optional<QString>> DeviceNameInterceptor::fetchOrviaName()
{
    return readName(&DeviceNameRepository::fetchOrviaName);
}

QCoro::Task<std::optional<QString>> DeviceNameInterceptor::fetchSpotifyName()
{
    return readName(&DeviceNameRepository::fetchSpotifyName);
}

QCoro::Task<bool> DeviceNameInterceptor::setDeviceName(QString name, bool isDeviceName)
{
    const DeviceNameRepository *repository = &m_repository;
    // Captured by value, because the parameters end when this plain method returns its task.
    return m_calls.write([repository, name, isDeviceName](const DeviceTarget &device) {
        return repository->setDeviceName(device.base, name, isDeviceName);
    });
}

} // namespace orvia

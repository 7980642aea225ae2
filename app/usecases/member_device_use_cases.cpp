/*
 * Reads and deletes the member's registered devices through the repository, with the same steps in
 * each call. The token is fetched first and ends the call when absent; the request is then
 * awaited, and a refused token is turned into the same empty or false answer as any reported
 * error. Callers therefore cannot tell these cases apart.
 */
#include "usecases/member_device_use_cases.h"

#include "repositories/member_device_repository.h"
#include "services/http/http_exceptions.h"

namespace orvia {

MemberDeviceUseCases::MemberDeviceUseCases(Inputs inputs) : m_in(std::move(inputs))
{ }

std::optional<QString> MemberDeviceUseCases::token() const
{
    return signedInToken(m_in.accessToken);
}

QCoro::Task<std::optional<MemberDeviceListData>> MemberDeviceUseCases::fetchMemberDevices()
{
    const std::optional<QString> bearer = token();
    if (!bearer)
        co_return std::nullopt;
    // Declared outside the try so that it can be read afterwards. The catch returns, so it holds a
    // value whenever the code below is reached.
    std::optional<ResultValue<MemberDeviceListData>> result;
    try {
        result = co_await m_in.devices.fetchMemberDevices(m_in.cloudBase(), *bearer);
    } catch (const UnauthorisedException &) {
        co_return std::nullopt;
    }
    // An error wins even if data came with it.
    co_return result->error ? std::nullopt : result->data;
}

QCoro::Task<std::optional<MemberRcListData>> MemberDeviceUseCases::fetchMemberRcDevices()
{
    const std::optional<QString> bearer = token();
    if (!bearer)
        co_return std::nullopt;
    std::optional<ResultValue<MemberRcListData>> result;
    try {
        result = co_await m_in.devices.fetchMemberRcDevices(m_in.cloudBase(), *bearer);
    } catch (const UnauthorisedException &) {
        co_return std::nullopt;
    }
    co_return result->error ? std::nullopt : result->data;
}

QCoro::Task<bool> MemberDeviceUseCases::deleteDevice(QString orviaId)
{
    const std::optional<QString> bearer = token();
    if (!bearer)
        co_return false;
    std::optional<ResultValue<bool>> result;
    try {
        // The id is a by-value parameter, so it lives in the coroutine's own frame and does not
        // depend on the caller's string while the request is awaited.
        result = co_await m_in.devices.deleteDevice(m_in.cloudBase(), std::move(orviaId), *bearer);
    } catch (const UnauthorisedException &) {
        co_return false;
    }
    co_return acceptedWrite(*result);
}

QCoro::Task<bool> MemberDeviceUseCases::deleteRc(qint64 rcDeviceId)
{
    const std::optional<QString> bearer = token();
    if (!bearer)
        co_return false;
    std::optional<ResultValue<bool>> result;
    try {
        result = co_await m_in.devices.deleteRc(m_in.cloudBase(), rcDeviceId, *bearer);
    } catch (const UnauthorisedException &) {
        co_return false;
    }
    // Needs an explicit yes: a reply without data counts as not deleted.
    co_return acceptedWrite(*result);
}

} // namespace orvia

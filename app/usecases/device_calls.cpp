/*
 * Looks up the connected streamer for a call and reduces the outcome of a write to true or false.
 * Without a usable control base the lookup gives nothing, and the templates in the header then
 * answer without making the call.
 */
#include "usecases/device_calls.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DeviceCalls::DeviceCalls(std::function<DeviceConnection()> connection, BusyController *busy)
    : m_connection(std::move(connection)), m_busy(busy)
{ }

DeviceConnection DeviceCalls::connection() const
{
    return m_connection ? m_connection() : DeviceConnection{};
}

std::optional<DeviceTarget> DeviceCalls::target() const
{
    // One reading supplies both base and token, so they belong to the same connection.
    const DeviceConnection device = connection();
    const std::optional<QString> base = device.controlApiBase();
    if (!base || base->isEmpty())
        return std::nullopt;
    return DeviceTarget{.base = *base, .token = device.orviaToken};
}

ErrorValue DeviceCalls::missingStreamer()
{
    return ErrorValue{.message = u"no_connected_device"_s, .statusCode = 0};
}

QCoro::Task<bool> DeviceCalls::write(Call<bool> call) const
{
    QCoro::Task<ResultValue<bool>> request = result<bool>(std::move(call));
    const ResultValue<bool> answer = co_await std::move(request);
    // Only the error decides: an answer whose data is false but which carries no error still gives
    // true.
    co_return !answer.error;
}

QCoro::Task<bool> DeviceCalls::busyWrite(Call<bool> call) const
{
    QCoro::Task<ResultValue<bool>> sending = busyResult<bool>(std::move(call));
    const ResultValue<bool> answer = co_await std::move(sending);
    co_return !answer.error;
}

} // namespace orvia

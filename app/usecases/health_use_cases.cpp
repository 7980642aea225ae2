/*
 * Hands the wake call straight to the repository and reduces the repository's health answer to an
 * online and sleep pair, absorbing failures on the way.
 */
#include "usecases/health_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DeviceHealthCheck DeviceHealthCheck::fromResponse(const DeviceHealthResponse &response)
{
    // An empty optional compares unequal to a string, which is what lets a missing code through as
    // online.
    const bool online = response.code != u"error"_s;
    const bool codeSleep
        = response.code && response.code->trimmed().compare(u"SLEEP"_s, Qt::CaseInsensitive) == 0;
    // Sleep is tied to online, so an offline streamer cannot come out as asleep, even with
    // "isSleep" true.
    return {.online = online, .sleep = online && (response.isSleep == true || codeSleep)};
}

QCoro::Task<ResultValue<bool>> HealthUseCases::requestWake(
    QString base, std::optional<QString> token) const
{
    return m_repository.wakeFromStandby(std::move(base), std::move(token));
}

QCoro::Task<ResultValue<DeviceHealthCheck>> HealthUseCases::requestHealth(
    QString base, QString connectIp, QString connectName, int connectType, QString connectVer) const
{
    QCoro::Task<ResultValue<DeviceHealthResponse>> request
        = m_repository.checkServer(std::move(base), std::move(connectIp), std::move(connectName),
            connectType, std::move(connectVer));
    const ResultValue<DeviceHealthResponse> answer = co_await std::move(request);
    // An answer without data goes the way of an error: the default pair, both false.
    if (answer.error || !answer.data)
        co_return ResultValue<DeviceHealthCheck>::fromSuccess({});
    co_return ResultValue<DeviceHealthCheck>::fromSuccess(
        DeviceHealthCheck::fromResponse(*answer.data));
}

} // namespace orvia

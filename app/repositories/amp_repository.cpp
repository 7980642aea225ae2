#include "repositories/amp_repository.h"

#include "core/logging.h"
#include "repositories/repository_mixin.h"
#include "services/http/orvia_http_dio.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A plain value whose service gives none for an answer of an unexpected shape: that is no
// data and no error, unlike a failed request.
template<class T>
QCoro::Task<ResultValue<T>> valueOrNone(QCoro::Task<std::optional<T>> call)
{
    auto outcome = co_await repository_detail::awaitCall(std::move(call));
    if (outcome.error)
        co_return ResultValue<T>::fromError(std::move(*outcome.error));
    co_return ResultValue<T>{std::move(*outcome.value), {}};
}

bool isNumber(const Json *value, double number)
{
    return value && value->is_number() && value->get<double>() == number;
}

bool isPoweredOn(const Json &reply)
{
    return isNumber(member(reply, "state"), 1);
}

// Standby without a power mode: the low-power standby, unreachable over the network.
bool isLowPowerStandby(const Json &reply)
{
    const Json *mode = member(reply, "mode");
    return isNumber(member(reply, "state"), 0) && (!mode || mode->is_null());
}

QCoro::Task<bool> powerFlag(QCoro::Task<std::optional<Json>> call, bool (*rule)(const Json &))
{
    const std::optional<Json> reply = co_await std::move(call);
    co_return reply && reply->is_object() && rule(*reply);
}

// The service counts only a 200 as done; the amplifier and the streamer also answer these
// with other 2xx statuses (204 after a firmware hand-over), which are just as much a success.
// A failing status already throws, so completing is the success.
QCoro::Task<> answered(QCoro::Task<bool> call)
{
    co_await std::move(call);
}

bool isUselessState(const AmpAllData &record)
{
    if (record.errno_ && *record.errno_ != 0)
        return true;
    return !record.volume && !record.volmax && !record.volmin && !record.state && !record.powermode;
}

} // namespace ORVIA_UNIT
} // namespace

AmpRepository::AmpRepository(OrviaAmpDioService &service) : m_service(service)
{
    Logging::d(u"AmpRepository Init"_s);
}

OrviaAmpDioService &AmpRepository::service() const
{
    return m_service;
}

QCoro::Task<ResultValue<Json>> AmpRepository::fetchAmpPower(QString ampIp) const
{
    QCoro::Task<ResultValue<Json>> request
        = ORVIA_UNIT::valueOrNone(service().fetchAmpPower(std::move(ampIp)));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> AmpRepository::isAmpPowerOn(QString ampIp) const
{
    QCoro::Task<ResultValue<bool>> request = RepositoryMixin::flagCommand(
        ORVIA_UNIT::powerFlag(service().fetchAmpPower(std::move(ampIp)), ORVIA_UNIT::isPoweredOn));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> AmpRepository::checkAmpConnectError(QString ampIp) const
{
    QCoro::Task<ResultValue<bool>> request = RepositoryMixin::flagCommand(ORVIA_UNIT::powerFlag(
        service().fetchAmpPower(std::move(ampIp)), ORVIA_UNIT::isLowPowerStandby));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<AmpAllData>> AmpRepository::fetchAmpAll(QString ampIp) const
{
    QCoro::Task<std::optional<AmpAllData>> call = service().fetchAmpAll(std::move(ampIp));
    auto outcome = co_await repository_detail::awaitCall(std::move(call));
    if (outcome.error)
        co_return ResultValue<AmpAllData>::fromError(std::move(*outcome.error));
    if (!*outcome.value)
        co_return ResultValue<AmpAllData>::fromError(
            RepositoryMixin::failedBodyError(std::nullopt));
    // Callers that look only at the data still see an amplifier that reported an error.
    const AmpAllData record = **outcome.value;
    if (ORVIA_UNIT::isUselessState(record))
        co_return ResultValue<AmpAllData>{record, RepositoryMixin::failedBodyError(std::nullopt)};
    co_return ResultValue<AmpAllData>::fromSuccess(record);
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpInput(QString ampIp, int input) const
{
    QCoro::Task<ResultValue<bool>> request
        = RepositoryMixin::command(service().setAmpInput(std::move(ampIp), input));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpPowerState(QString ampIp, int state) const
{
    QCoro::Task<ResultValue<bool>> request
        = RepositoryMixin::command(service().setAmpPowerState(std::move(ampIp), state));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<qint64>> AmpRepository::setAmpMute(QString ampIp, int state) const
{
    QCoro::Task<ResultValue<qint64>> request
        = ORVIA_UNIT::valueOrNone(service().setAmpMute(std::move(ampIp), state));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpVolume(QString ampIp, int volume) const
{
    QCoro::Task<ResultValue<bool>> request
        = RepositoryMixin::command(service().setAmpVolume(std::move(ampIp), volume));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpVolumeStep(QString ampIp, int dir) const
{
    QCoro::Task<ResultValue<bool>> request
        = RepositoryMixin::command(service().setAmpVolumeStep(std::move(ampIp), dir));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpFuncMode(QString ampIp, int mode) const
{
    QCoro::Task<ResultValue<bool>> request
        = RepositoryMixin::command(service().setAmpFuncMode(std::move(ampIp), mode));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpVolSpeed(QString ampIp, int speed) const
{
    QCoro::Task<ResultValue<bool>> request
        = RepositoryMixin::command(service().setAmpVolSpeed(std::move(ampIp), speed));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpAutoShutdown(QString ampIp, int period) const
{
    QCoro::Task<ResultValue<bool>> request
        = RepositoryMixin::command(service().setAmpAutoShutdown(std::move(ampIp), period));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpPureLock(QString ampIp, int state) const
{
    QCoro::Task<ResultValue<bool>> request
        = RepositoryMixin::command(service().setAmpPureLock(std::move(ampIp), state));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpPowerMode(QString ampIp, int mode) const
{
    QCoro::Task<ResultValue<bool>> request
        = RepositoryMixin::command(service().setAmpPowerMode(std::move(ampIp), mode));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpFirmware(QString ampIp, Json firmware) const
{
    QCoro::Task<ResultValue<bool>> request = RepositoryMixin::command(
        ORVIA_UNIT::answered(service().setAmpFirmware(std::move(ampIp), std::move(firmware))));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<Json>> AmpRepository::fetchAmpFirmwareInfo(QString productName) const
{
    QCoro::Task<ResultValue<Json>> request
        = RepositoryMixin::optionalValue(service().fetchAmpFirmwareInfo(std::move(productName)));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<AmpConnectData>> AmpRepository::fetchConnectAmp(QString base) const
{
    QCoro::Task<ResultValue<AmpConnectData>> request
        = ORVIA_UNIT::valueOrNone(service().fetchConnectAmp(std::move(base)));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<bool>> AmpRepository::setConnectAmp(QString base, AmpConnectData amp) const
{
    QCoro::Task<ResultValue<bool>> request = RepositoryMixin::command(
        ORVIA_UNIT::answered(service().setConnectAmp(std::move(base), std::move(amp))));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<AmpSelectData>> AmpRepository::fetchAmpSelect(QString base) const
{
    QCoro::Task<ResultValue<AmpSelectData>> request
        = RepositoryMixin::plainValue(service().fetchAmpSelect(std::move(base)));
    co_return co_await std::move(request);
}

QCoro::Task<ResultValue<AmpSelectData>> AmpRepository::setAmpSelect(
    QString base, bool selected) const
{
    QCoro::Task<ResultValue<AmpSelectData>> request
        = ORVIA_UNIT::valueOrNone(service().setAmpSelect(std::move(base), selected));
    co_return co_await std::move(request);
}

} // namespace orvia

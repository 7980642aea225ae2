/*
 * Turns the amplifier service's calls into ResultValue answers, so that a failed request reaches
 * callers as an error in the result. Each method makes one service call and passes its task to the
 * wrapper that fits the reply: a command, a yes or no, or a value that may be missing. Only
 * fetchAmpAll() also judges the content of a record and can return data and an error together. The
 * repository keeps no amplifier state between calls, and the service has to outlive it.
 */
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
// (It repeats repository_detail::awaitCall's catch rather than awaiting it: one coroutine per
// value type instead of two.)
template<class T>
QCoro::Task<ResultValue<T>> valueOrNone(QCoro::Task<std::optional<T>> call)
{
    std::optional<T> value;
    std::exception_ptr failure;
    try {
        value = co_await std::move(call);
    } catch (const std::logic_error &) {
        // Logic errors are programming mistakes, so they go on to whoever awaits the task instead
        // of becoming an error result. Being std::exception too, they would end up in the handler
        // below if this one did not come first.
        throw;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    if (failure)
        co_return ResultValue<T>::fromError(RepositoryMixin::errorException(failure));
    co_return ResultValue<T>{std::move(value), {}};
}

bool isNumber(const Json *value, double number)
{
    // A missing field or another type does not match, so the string "1" is not the number 1.
    // Comparing as double lets 1 and 1.0 both match.
    return value && value->is_number() && value->get<double>() == number;
}

bool isPoweredOn(const Json &reply)
{
    return isNumber(member(reply, "state"), 1);
}

// Standby without a power mode: the low-power standby, unreachable over the network.
bool isLowPowerStandby(const Json &reply)
{
    // {"state": 0} and {"state": 0, "mode": null} both count as the low-power standby; {"state":
    // 0, "mode": 1} does not.
    const Json *mode = member(reply, "mode");
    return isNumber(member(reply, "state"), 0) && (!mode || mode->is_null());
}

// Applies one of the rules above to a power reply. No reply, or one that is not an object, gives
// false just as an unmet rule does; an exception from the call passes through to the wrapper
// around this task.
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
    // A non-zero error number condemns the record even when the other fields are filled. Without
    // one, a single field of the five below is enough to keep it.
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

// The methods can be const although many of them send commands, because a const repository still
// hands out a service that can be changed.
OrviaAmpDioService &AmpRepository::service() const
{
    return m_service;
}

// The reply is passed on as it came, without looking at its fields. Data may be absent without an
// error, so a caller has to check for both.
QCoro::Task<ResultValue<Json>> AmpRepository::fetchAmpPower(QString ampIp) const
{
    return ORVIA_UNIT::valueOrNone(service().fetchAmpPower(std::move(ampIp)));
}

// Makes the same request as checkAmpConnectError() and differs only in the rule. The two are not
// opposites: a reply of {"state": 0, "mode": 1} meets neither.
QCoro::Task<ResultValue<bool>> AmpRepository::isAmpPowerOn(QString ampIp) const
{
    return RepositoryMixin::flagCommand(
        ORVIA_UNIT::powerFlag(service().fetchAmpPower(std::move(ampIp)), ORVIA_UNIT::isPoweredOn));
}

// The rule is met by an answer that reports the low-power standby, not by a request that fails.
QCoro::Task<ResultValue<bool>> AmpRepository::checkAmpConnectError(QString ampIp) const
{
    return RepositoryMixin::flagCommand(ORVIA_UNIT::powerFlag(
        service().fetchAmpPower(std::move(ampIp)), ORVIA_UNIT::isLowPowerStandby));
}

// Ends in one of four ways: a failed request gives its own error, a reply without a record gives a
// failed-body error, a useless record gives that error together with the data, and any other
// record is a success.
QCoro::Task<ResultValue<AmpAllData>> AmpRepository::fetchAmpAll(QString ampIp) const
{
    QCoro::Task<std::optional<AmpAllData>> call = service().fetchAmpAll(std::move(ampIp));
    auto outcome = co_await repository_detail::awaitCall(std::move(call));
    if (outcome.error)
        co_return ResultValue<AmpAllData>::fromError(std::move(*outcome.error));
    // There are two optionals here. The outer one is filled once the call has finished without an
    // error; the inner one is empty when the service had no record to give.
    if (!*outcome.value)
        co_return ResultValue<AmpAllData>::fromError(
            RepositoryMixin::failedBodyError(std::nullopt));
    // Callers that look only at the data still see an amplifier that reported an error.
    const AmpAllData record = **outcome.value;
    // Data and error are both set in this case, so finding data does not mean that the amplifier
    // is well.
    if (ORVIA_UNIT::isUselessState(record))
        co_return ResultValue<AmpAllData>{record, RepositoryMixin::failedBodyError(std::nullopt)};
    co_return ResultValue<AmpAllData>::fromSuccess(record);
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpInput(QString ampIp, int input) const
{
    // Here, as in the other setters that hand their call straight to command(), the service's own
    // bool stands for success, which it grants only for a 200.
    return RepositoryMixin::command(service().setAmpInput(std::move(ampIp), input));
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpPowerState(QString ampIp, int state) const
{
    return RepositoryMixin::command(service().setAmpPowerState(std::move(ampIp), state));
}

// The service gives a number here rather than a bool, so an unreadable reply leaves the data empty
// without an error, and a caller cannot take the lack of an error for a value.
QCoro::Task<ResultValue<qint64>> AmpRepository::setAmpMute(QString ampIp, int state) const
{
    return ORVIA_UNIT::valueOrNone(service().setAmpMute(std::move(ampIp), state));
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpVolume(QString ampIp, int volume) const
{
    return RepositoryMixin::command(service().setAmpVolume(std::move(ampIp), volume));
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpVolumeStep(QString ampIp, int dir) const
{
    return RepositoryMixin::command(service().setAmpVolumeStep(std::move(ampIp), dir));
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpFuncMode(QString ampIp, int mode) const
{
    return RepositoryMixin::command(service().setAmpFuncMode(std::move(ampIp), mode));
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpVolSpeed(QString ampIp, int speed) const
{
    return RepositoryMixin::command(service().setAmpVolSpeed(std::move(ampIp), speed));
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpAutoShutdown(QString ampIp, int period) const
{
    return RepositoryMixin::command(service().setAmpAutoShutdown(std::move(ampIp), period));
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpPureLock(QString ampIp, int state) const
{
    return RepositoryMixin::command(service().setAmpPureLock(std::move(ampIp), state));
}

QCoro::Task<ResultValue<bool>> AmpRepository::setAmpPowerMode(QString ampIp, int mode) const
{
    return RepositoryMixin::command(service().setAmpPowerMode(std::move(ampIp), mode));
}

// Success means that the request was answered with a 2xx status, not that an update has finished.
QCoro::Task<ResultValue<bool>> AmpRepository::setAmpFirmware(QString ampIp, Json firmware) const
{
    return RepositoryMixin::command(
        ORVIA_UNIT::answered(service().setAmpFirmware(std::move(ampIp), std::move(firmware))));
}

QCoro::Task<ResultValue<Json>> AmpRepository::fetchAmpFirmwareInfo(QString productName) const
{
    return RepositoryMixin::optionalValue(service().fetchAmpFirmwareInfo(std::move(productName)));
}

QCoro::Task<ResultValue<AmpConnectData>> AmpRepository::fetchConnectAmp(QString base) const
{
    return ORVIA_UNIT::valueOrNone(service().fetchConnectAmp(std::move(base)));
}

// Any 2xx status counts as success here too, so the result says nothing about the reply's content.
QCoro::Task<ResultValue<bool>> AmpRepository::setConnectAmp(QString base, AmpConnectData amp) const
{
    return RepositoryMixin::command(
        ORVIA_UNIT::answered(service().setConnectAmp(std::move(base), std::move(amp))));
}

QCoro::Task<ResultValue<AmpSelectData>> AmpRepository::fetchAmpSelect(QString base) const
{
    return RepositoryMixin::plainValue(service().fetchAmpSelect(std::move(base)));
}

// The data is the record from the reply, not the flag that was sent. It is missing, without an
// error, when the reply has an unexpected shape.
QCoro::Task<ResultValue<AmpSelectData>> AmpRepository::setAmpSelect(
    QString base, bool selected) const
{
    return ORVIA_UNIT::valueOrNone(service().setAmpSelect(std::move(base), selected));
}

} // namespace orvia

/*
 * Carries reads and writes of the streamer's input and output setup from callers to the service
 * held by the base class, one service call per method. The method passes its arguments on, and
 * RepositoryMixin turns the service's task into one that yields a ResultValue: plainValue for the
 * reads, command for the writes. Nothing is kept between calls, so a write does not refresh what
 * an earlier read gave; a caller that wants the new setting has to fetch again.
 */
#include "repositories/in_out_setting_repository.h"

#include "core/logging.h"
#include "repositories/repository_mixin.h"
#include "services/http/orvia_http_dio.h"
#include "services/streamer/orvia_in_out_setting_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<ResultValue<InOutModeData>> InOutSettingRepository::fetchInOutMode(QString base) const
{
    // Without a co_await this is an ordinary function: its parameters end when it returns, while
    // the request may still run, so the text is moved on into the service call.
    return RepositoryMixin::plainValue(service().fetchInOutMode(std::move(base)));
}

QCoro::Task<ResultValue<LocalInputSetting>> InOutSettingRepository::fetchInputSetting(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchInputSetting(std::move(base)));
}

QCoro::Task<ResultValue<LocalOutputSetting>> InOutSettingRepository::fetchOutputSetting(
    QString base, int outputMode) const
{
    // The settings are held per output, so the mode selects which one is read; setOutputSetting
    // takes the same number to write it back.
    return RepositoryMixin::plainValue(service().fetchOutputSetting(std::move(base), outputMode));
}

QCoro::Task<ResultValue<UsbDacListData>> InOutSettingRepository::fetchUsbDac(QString base) const
{
    return RepositoryMixin::plainValue(service().fetchUsbDac(std::move(base)));
}

QCoro::Task<ResultValue<UsbDacListData>> InOutSettingRepository::fetchSfpDac(QString base) const
{
    return RepositoryMixin::plainValue(service().fetchSfpDac(std::move(base)));
}

QCoro::Task<ResultValue<XlrHpData>> InOutSettingRepository::fetchXlrHp(QString base) const
{
    return RepositoryMixin::plainValue(service().fetchXlrHp(std::move(base)));
}

QCoro::Task<ResultValue<bool>> InOutSettingRepository::setInputSetting(
    QString base, LocalInputSetting setting) const
{
    return RepositoryMixin::command(service().setInputSetting(std::move(base), std::move(setting)));
}

QCoro::Task<ResultValue<bool>> InOutSettingRepository::setOutputSetting(
    QString base, LocalOutputSetting setting, int outputMode) const
{
    return RepositoryMixin::command(
        service().setOutputSetting(std::move(base), std::move(setting), outputMode));
}

QCoro::Task<ResultValue<bool>> InOutSettingRepository::setUsbDac(
    QString base, UsbDacItem item) const
{
    return RepositoryMixin::command(service().setUsbDac(std::move(base), std::move(item)));
}

QCoro::Task<ResultValue<bool>> InOutSettingRepository::setOutputMode(
    QString base, int outputMode) const
{
    return RepositoryMixin::command(service().setOutputMode(std::move(base), outputMode));
}

QCoro::Task<ResultValue<bool>> InOutSettingRepository::setInternalMode(
    QString base, QString internalMode) const
{
    // The flag text is not parsed here: "1,1,0,0" reaches the service as it stands, so the number
    // and order of the flags are up to the caller.
    return RepositoryMixin::command(
        service().setInternalMode(std::move(base), std::move(internalMode)));
}

QCoro::Task<ResultValue<bool>> InOutSettingRepository::setI2sMode(QString base, int mode) const
{
    return RepositoryMixin::command(service().setI2sMode(std::move(base), mode));
}

QCoro::Task<ResultValue<bool>> InOutSettingRepository::setInputMode(
    QString base, int funcMode) const
{
    return RepositoryMixin::command(service().setInputMode(std::move(base), funcMode));
}

QCoro::Task<ResultValue<bool>> InOutSettingRepository::setClockMode(
    QString base, int clockMode) const
{
    return RepositoryMixin::command(service().setClockMode(std::move(base), clockMode));
}

} // namespace orvia
